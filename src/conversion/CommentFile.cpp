/*
 * Builds the record text for one horse from the decoded race header and the raw bytes of its line.
 * HorseNumberOf has to succeed first, since its result goes into the key; AppendHorseRecord then
 * joins the parts, without a line break. FigureLooksLikeTime only judges the figure, and an odd
 * one is copied into the record as it stands.
 */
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
        // A value of 7 gives "07" unchanged; a negative one such as -3 would give "0-3" and is cut
        // to "0-", keeping the field two characters wide.
        number.resize(2);
        return number;
    }
    return std::string(raw);
}

namespace {

std::size_t RecordSize(const RaceHeaderFields& f, const std::string& horseNumber,
                       std::string_view horseLine) {
    // This sum has to follow AppendHorseRecord piece by piece; a mismatch costs memory or a second
    // allocation, not a wrong record.
    return f.CourseCode.size() + f.YearDigits.size() + f.MeetingNumber.size() +
           f.MeetingDay.size() + f.RaceNumber.size() + horseNumber.size() + 1 +
           BytesAt(horseLine, 50, 4).size() + 56;
}

} // namespace

std::string HorseRecord(const RaceHeaderFields& f, const std::string& horseNumber,
                        std::string_view horseLine) {
    std::string record;
    // One allocation a record.
    record.reserve(RecordSize(f, horseNumber, horseLine));
    AppendHorseRecord(record, f, horseNumber, horseLine);
    return record;
}

void AppendHorseRecord(std::string& out, const RaceHeaderFields& f, const std::string& horseNumber,
                       std::string_view horseLine) {
    for (const std::string* piece : {&f.CourseCode, &f.YearDigits, &f.MeetingNumber, &f.MeetingDay,
                                     &f.RaceNumber, &horseNumber})
        out += *piece;
    out += '1';
    out += BytesAt(horseLine, 50, 4);
    out.append(56, ' ');
}

bool FigureLooksLikeTime(std::string_view horseLine) {
    const std::string_view figure = BytesAt(horseLine, 50, 4);
    // A line too short to hold the whole figure counts as odd, unlike four blanks.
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
    // A count above the number of lines is harmless: the loop stops at whichever ends first.
    for (std::size_t i = 0; i < count && i < lines.size(); ++i) {
        out += lines[i];
        out += "\r\n";
    }
    return out;
}

} // namespace qorvex
