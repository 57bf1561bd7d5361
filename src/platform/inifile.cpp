/*
 * Looks up and edits entries in INI text. The functions in `ini` work on the whole content in
 * memory: they split it into line views, locate the first section of the wanted name and scan the
 * lines up to the next header. The IniFile methods load the file again on each call and pass its
 * content to them; a write rebuilds the full text with SetValue and replaces the file. Failures do
 * not reach the caller as file errors: reads fall back to the default value and writes return
 * false.
 */
#include "platform/inifile.h"

#include "platform/cp932.h"
#include "platform/textfile.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

namespace qorvex {
namespace ini {
namespace {

constexpr std::string_view kCrLf = "\r\n";

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// Blank and tab lie below the range of trail bytes, so trimming from the back cannot cut a
// double-byte character in half.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

char FoldAscii(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// Names compare without regard to ASCII case, like the profile functions; a
// trail byte of a double-byte character is never folded.
bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Both bytes of a pair must match exactly: 83 61 and 83 41 are different characters,
        // although 61 and 41 alone would fold to the same letter.
        if (cp932::IsLeadByte(a[i]) && i + 1 < a.size()) {
            if (a[i] != b[i] || a[i + 1] != b[i + 1])
                return false;
            ++i;
            continue;
        }
        if (FoldAscii(a[i]) != FoldAscii(b[i]))
            return false;
    }
    return true;
}

// The lines are views into `content`, which must outlive them, and hold no break bytes. A break at
// the very end opens no further line, while "a\r\n\r\nb" gives a, an empty line and b.
std::vector<std::string_view> SplitLines(std::string_view content) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < content.size()) {
        std::size_t end = content.find_first_of("\r\n", start);
        if (end == std::string_view::npos) {
            lines.push_back(content.substr(start));
            break;
        }
        lines.push_back(content.substr(start, end - start));
        start =
            end + ((content[end] == '\r' && end + 1 < content.size() && content[end + 1] == '\n')
                       ? 2
                       : 1);
    }
    return lines;
}

// The name of a "[name]" line, or nullopt for other lines. The closing
// bracket is searched character by character: 0x5D is also a trail byte.
std::optional<std::string_view> SectionName(std::string_view line) {
    line = Trim(line);
    if (line.empty() || line.front() != '[')
        return std::nullopt;
    for (std::size_t i = 1; i < line.size(); ++i) {
        if (cp932::IsLeadByte(line[i]) && i + 1 < line.size()) {
            ++i;
            continue;
        }
        // The first closing bracket ends the name, and whatever follows it on the line is ignored.
        if (line[i] == ']')
            return Trim(line.substr(1, i - 1));
    }
    return std::nullopt;
}

// Blank lines count as comments too, so the callers skip both with one test.
bool IsComment(std::string_view line) {
    line = Trim(line);
    return line.empty() || line.front() == ';';
}

struct Entry {
    std::string_view key;
    std::string_view value;
};

// '=' (0x3D) is never a trail byte, so a plain search is safe.
Entry SplitEntry(std::string_view line) {
    const std::size_t eq = line.find('=');
    // A line without '=' is a key with an empty value. Otherwise the first '=' divides the line:
    // "a=b=c" has the key a and the value b=c.
    if (eq == std::string_view::npos)
        return {Trim(line), {}};
    return {Trim(line.substr(0, eq)), Trim(line.substr(eq + 1))};
}

// A value in matching quotes reads without them.
std::string_view Unquote(std::string_view v) {
    // The length test keeps a lone quote character, which is its own front and back, from being
    // taken for a pair.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

// Index range [first, last) of the lines in the first section of that name;
// first is the header line itself.
struct SectionRange {
    std::size_t header;
    // Index of the next section's header, or the number of lines when the section is the last.
    std::size_t end;
};

std::optional<SectionRange> Locate(const std::vector<std::string_view>& lines,
                                   std::string_view section) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto name = SectionName(lines[i]);
        if (!name || !SameName(*name, section))
            continue;
        std::size_t end = i + 1;
        while (end < lines.size() && !SectionName(lines[end]))
            ++end;
        return SectionRange{i, end};
    }
    return std::nullopt;
}

// A value ends at the first line break: a stored line break would split
// the entry and corrupt the file.
std::string_view FirstLine(std::string_view v) {
    // Without a break, find_first_of returns npos and the minimum picks the full length.
    return v.substr(0, std::min(v.find_first_of("\r\n"), v.size()));
}

} // namespace

// A header followed by nothing but blank lines and comments does not count as an existing section.
bool HasSection(std::string_view content, std::string_view section) {
    const auto lines = SplitLines(content);
    const auto range = Locate(lines, section);
    if (!range)
        return false;
    for (std::size_t i = range->header + 1; i < range->end; ++i) {
        if (!IsComment(lines[i]))
            return true;
    }
    return false;
}

// The first matching key wins. An entry "key=" yields an empty string, not nullopt, so callers can
// tell an empty value from a missing one.
std::optional<std::string> FindValue(std::string_view content, std::string_view section,
                                     std::string_view key) {
    const auto lines = SplitLines(content);
    const auto range = Locate(lines, section);
    if (!range)
        return std::nullopt;
    for (std::size_t i = range->header + 1; i < range->end; ++i) {
        if (IsComment(lines[i]))
            continue;
        const Entry e = SplitEntry(lines[i]);
        // Copied into a string of its own, since the views end with the caller's content.
        if (SameName(e.key, key))
            return std::string(Unquote(e.value));
    }
    return std::nullopt;
}

// Returns the whole new text. Other lines keep their bytes, but every line now ends with CR LF,
// whatever break it had before. Empty content gives just the new header and the entry.
std::string SetValue(std::string_view content, std::string_view section, std::string_view key,
                     std::string_view value) {
    const auto lines = SplitLines(content);
    std::string entry = std::string(key) + "=" + std::string(FirstLine(value));

    // The copies have the same indexes as `lines`, so the located range applies to both until
    // something is inserted.
    std::vector<std::string> out(lines.begin(), lines.end());
    if (const auto range = Locate(lines, section)) {
        bool replaced = false;
        // Stops at the first match, the same entry FindValue would return; later duplicates stay
        // as they are.
        for (std::size_t i = range->header + 1; i < range->end && !replaced; ++i) {
            if (!IsComment(lines[i]) && SameName(SplitEntry(lines[i]).key, key)) {
                out[i] = entry;
                replaced = true;
            }
        }
        if (!replaced) {
            // After the section's last non-blank line, before blank separators.
            std::size_t at = range->end;
            // For the lines [a], x=1, a blank one and [b], `at` moves from 3 to 2, so the entry
            // lands right below x=1. The lower bound keeps it behind the header.
            while (at > range->header + 1 && Trim(lines[at - 1]).empty())
                --at;
            out.insert(out.begin() + static_cast<std::ptrdiff_t>(at), entry);
        }
    } else {
        std::string header;
        header.reserve(section.size() + 2);
        header += '[';
        header.append(section);
        header += ']';
        out.push_back(std::move(header));
        out.push_back(entry);
    }

    std::string result;
    for (const auto& line : out) {
        result += line;
        result += kCrLf;
    }
    return result;
}

// Accepts an optional sign, then decimal digits or 0x with hexadecimal ones. The whole trimmed
// text must fit that form: "12abc" gives nullopt, not 12.
std::optional<int> ParseInteger(std::string_view text) {
    text = Trim(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // A bare "0x" is not taken as hexadecimal; it then fails as decimal at the x.
    const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    if (hex)
        text.remove_prefix(2);
    if (text.empty())
        return std::nullopt;

    const unsigned base = hex ? 16 : 10;
    // Hexadecimal may use all 32 bits (0xFFFFFFFF is -1); decimal must fit.
    const std::uint64_t limit =
        hex ? 0xFFFFFFFFull
            : static_cast<std::uint64_t>(std::numeric_limits<int>::max()) + (negative ? 1 : 0);
    std::uint64_t value = 0;
    for (char c : text) {
        unsigned digit;
        if (c >= '0' && c <= '9')
            digit = static_cast<unsigned>(c - '0');
        else if (hex && c >= 'a' && c <= 'f')
            digit = static_cast<unsigned>(c - 'a' + 10);
        else if (hex && c >= 'A' && c <= 'F')
            digit = static_cast<unsigned>(c - 'A' + 10);
        else
            return std::nullopt;
        value = value * base + digit;
        // Checked after each digit, so `value` never grows past 32 bits before the next
        // multiplication and cannot overflow its 64 bits.
        if (value > limit)
            return std::nullopt;
    }
    const auto bits = static_cast<std::uint32_t>(value);
    // Hexadecimal is reinterpreted as signed 32-bit before the sign applies, so "-0xFFFFFFFF" is
    // 1. The 64-bit result leaves room to negate the lowest int: "-0x80000000" becomes 2147483648
    // and is refused below.
    std::int64_t result = hex ? static_cast<std::int32_t>(bits) : static_cast<std::int64_t>(value);
    if (negative)
        result = -result;
    if (result < std::numeric_limits<int>::min() || result > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(result);
}

} // namespace ini

// The read methods turn nullopt into empty content and so end at their defaults; WriteString takes
// it as a reason to stop.
std::optional<std::string> IniFile::Load() const {
    // A missing file, a folder of that name or a file held by another
    // program: none of them has values to give.
    try {
        return ReadNativeFileBytes(path_);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

bool IniFile::SectionExists(std::string_view section) const {
    return ini::HasSection(Load().value_or(std::string()), section);
}

std::string IniFile::ReadString(std::string_view section, std::string_view key,
                                std::string_view defaultValue) const {
    auto value = ini::FindValue(Load().value_or(std::string()), section, key);
    return value ? std::move(*value) : std::string(defaultValue);
}

int IniFile::ReadInteger(std::string_view section, std::string_view key, int defaultValue) const {
    const auto value = ini::FindValue(Load().value_or(std::string()), section, key);
    if (!value)
        return defaultValue;
    // A value that is present but is not an integer gives the default as well.
    return ini::ParseInteger(*value).value_or(defaultValue);
}

// Any non-zero integer is true. A word such as "true" does not parse and yields the default.
bool IniFile::ReadBool(std::string_view section, std::string_view key, bool defaultValue) const {
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

bool IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
    // A file that exists but cannot be read right now (held by another
    // program) is left alone: rewriting it from nothing would lose its
    // other values.
    std::optional<std::string> content;
    std::error_code ec;
    const bool exists = std::filesystem::exists(path_, ec);
    // With an error set, `exists` does not tell whether there is a file to preserve, so nothing is
    // written.
    if (ec)
        return false;
    if (exists) {
        content = Load();
        if (!content)
            return false;
    }
    try {
        // For a missing file the new text starts from nothing and holds only this section and
        // entry.
        ReplaceNativeFile(path_,
                          ini::SetValue(content.value_or(std::string()), section, key, value));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool IniFile::WriteInteger(std::string_view section, std::string_view key, int value) {
    return WriteString(section, key, std::to_string(value));
}

// Stored as a digit because ReadBool reads the value back through ReadInteger.
bool IniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
    return WriteString(section, key, value ? "1" : "0");
}

} // namespace qorvex
