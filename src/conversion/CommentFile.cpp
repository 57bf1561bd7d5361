#include "conversion/CommentFile.h"

#include "conversion/LineRules.h"

namespace qorvex {

std::optional<std::string> HorseNumberOf(std::string_view horseLine) {
    const std::string_view raw = BytesAt(horseLine, 4, 2);
    const std::optional<int> value = StrictToInt(raw);
    if (!value)
        return std::nullopt;
    if (*value < 10) {
        std::string number(1, '0');
        number.append(std::to_string(*value));
        number.resize(2);
        return number;
    }
    return std::string(raw);
}

std::string HorseRecord(const RaceHeaderFields& f, const std::string& horseNumber,
                        std::string_view horseLine) {
    const std::string_view result = BytesAt(horseLine, 50, 4);
    std::string record;
    // One allocation a record: a run writes one for every horse line.
    record.reserve(f.CourseCode.size() + f.YearDigits.size() + f.MeetingNumber.size() +
                   f.MeetingDay.size() + f.RaceNumber.size() + horseNumber.size() + 1 +
                   result.size() + 56);
    for (const std::string* piece : {&f.CourseCode, &f.YearDigits, &f.MeetingNumber, &f.MeetingDay,
                                     &f.RaceNumber, &horseNumber})
        record += *piece;
    record += '1';
    record += result;
    record.append(56, ' ');
    return record;
}

bool FigureLooksLikeTime(std::string_view horseLine) {
    const std::string_view figure = BytesAt(horseLine, 50, 4);
    if (figure.size() < 4)
        return false;
    if (figure == "    ")
        return true;
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    // "35.1", or " 9.8": seconds and tenths. A line shifted by a byte
    // moves the point, so only this shape is taken. No byte of it can be
    // half of a double-byte character.
    return (digit(figure[0]) || figure[0] == ' ') && digit(figure[1]) && figure[2] == '.' &&
           digit(figure[3]);
}

std::string JoinFileLines(const std::vector<std::string>& lines, std::size_t count) {
    std::string out;
    for (std::size_t i = 0; i < count && i < lines.size(); ++i) {
        out += lines[i];
        out += "\r\n";
    }
    return out;
}

} // namespace qorvex
