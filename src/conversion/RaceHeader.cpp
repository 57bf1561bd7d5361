#include "conversion/RaceHeader.h"

#include "conversion/LineRules.h"
#include "platform/cp932.h"

#include <array>
#include <string_view>

namespace qorvex {

namespace {

struct Course {
    std::string_view name;
    std::string_view code;
    std::string_view mark;
};

// Shift-JIS names of the ten courses. 中京's mark is 名, not its first character.
constexpr std::array<Course, 10> kCourses{{
    {"\x8e\x44\x96\x79", "01", "\x8e\x44"}, // 札幌 札
    {"\x94\x9f\x8a\xd9", "02", "\x94\x9f"}, // 函館 函
    {"\x95\x9f\x93\x87", "03", "\x95\x9f"}, // 福島 福
    {"\x90\x56\x8a\x83", "04", "\x90\x56"}, // 新潟 新
    {"\x93\x8c\x8b\x9e", "05", "\x93\x8c"}, // 東京 東
    {"\x92\x86\x8e\x52", "06", "\x92\x86"}, // 中山 中
    {"\x92\x86\x8b\x9e", "07", "\x96\xbc"}, // 中京 名
    {"\x8b\x9e\x93\x73", "08", "\x8b\x9e"}, // 京都 京
    {"\x8d\xe3\x90\x5f", "09", "\x8d\xe3"}, // 阪神 阪
    {"\x8f\xac\x91\x71", "10", "\x8f\xac"}, // 小倉 小
}};

// Inserts "0" before 1-based byte `digitPos` when byte `digitPos + 1` starts
// a double-byte character: a one-digit number followed by a kanji.
void PadDigit(std::string& line, std::size_t digitPos) {
    if (cp932::IsLeadAt(line, digitPos)) // 0-based index of byte digitPos + 1
        line.insert(digitPos - 1, 1, '0');
}

// A piece of a file name: whole characters only (so the pieces cannot merge
// into other characters), and no byte that changes the path or is not allowed
// in a Windows file name.
std::optional<std::string> PieceProblem(std::string_view piece) {
    for (std::size_t i = 0; i < piece.size();) {
        const auto b = static_cast<unsigned char>(piece[i]);
        if (cp932::IsLeadByte(b)) {
            if (i + 1 >= piece.size())
                return "it ends in half of a double-byte character";
            i += 2;
            continue;
        }
        if (b < 0x20 || b == 0x7F)
            return "it holds a control character";
        if (std::string_view("\\/:*?\"<>|").find(static_cast<char>(b)) != std::string_view::npos)
            return std::string("it holds the character '") + static_cast<char>(b) + "'";
        ++i;
    }
    return std::nullopt;
}

} // namespace

void DecodeRaceHeader(std::string& line, RaceHeaderFields& fields) {
    PadDigit(line, 7);
    PadDigit(line, 11);
    PadDigit(line, 27);
    const std::string_view view = line;
    const std::string_view course = BytesAt(view, 20, 4);
    for (const Course& c : kCourses) {
        if (course == c.name) {
            fields.CourseCode = c.code;
            fields.CourseMark = c.mark;
            break;
        }
    }
    fields.YearDigits = BytesAt(view, 3, 2);
    fields.MeetingNumber = BytesAt(view, 17, 1);
    fields.MeetingDay = BytesAt(view, 24, 1);
    fields.RaceNumber = BytesAt(view, 27, 2);
}

std::string CommentFileNameOf(const RaceHeaderFields& f) {
    return "MS" + f.YearDigits + f.MeetingNumber + f.CourseMark + ".DAT";
}

std::string MarkFileNameOf(const RaceHeaderFields& f) {
    return "UM" + f.YearDigits + f.MeetingNumber + f.CourseMark + ".DAT";
}

std::optional<std::string> FileNameProblem(const RaceHeaderFields& f) {
    for (const std::string* piece : {&f.YearDigits, &f.MeetingNumber}) {
        if (auto problem = PieceProblem(*piece))
            return problem;
    }
    const std::string name = CommentFileNameOf(f);
    if (name.find("..") != std::string::npos)
        return std::string("it holds \"..\"");
    try {
        cp932::ToUtf16(name);
    } catch (const cp932::ConversionError&) {
        return std::string("it is not Shift-JIS text");
    }
    return std::nullopt;
}

} // namespace qorvex
