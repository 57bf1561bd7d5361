#pragma once
// Helpers on stored lines. A stored line ends with its 2-byte terminator:
// CR LF for a hard line end, NUL NUL for the end of the text; a line with
// neither is a soft-wrapped part of a longer line.

#include <concepts>
#include <string>
#include <string_view>

namespace qorvex {

// True when the line is longer than one byte and its second-to-last byte is
// CR or NUL.
constexpr bool HasLineEnd(std::string_view line) noexcept {
    return line.size() > 1 && (line[line.size() - 2] == '\r' || line[line.size() - 2] == '\0');
}

// The line without its terminator. The result views `line`.
constexpr std::string_view StripLineEnd(std::string_view line) noexcept {
    return HasLineEnd(line) ? line.substr(0, line.size() - 2) : line;
}
// A view into a temporary string would dangle.
template <class T>
requires std::same_as<T, std::string> std::string_view StripLineEnd(T&&)
= delete;

// Line-break style of a text file, judged from its first 1024 bytes.
enum class LineBreak : int { CrLf = 0, Cr = 1, Lf = 2, Empty = 4 };

// Reads the start of the file (CP932 name). A file that cannot be read
// raises qorvex::FileError.
LineBreak DetectLineBreak(std::string_view fileName);

} // namespace qorvex
