#pragma once
// The row format of the line store. Every stored row carries its own end as
// its last two bytes:
//
//   hard row   ends with CR LF    the last row of a logical line that has a
//                                 line break
//   final row  ends with NUL NUL  the last row of the text, there exactly once
//   soft row   no end             a row a wrap cut off: its logical line goes
//                                 on in the next row (only with WordWrap on)
//
// A logical line is a run of rows up to and including the next row that ends
// its line, a hard row or the final row. CR and NUL occur only in row ends,
// and LF only after CR. An empty text is the one row NUL NUL.

#include <concepts>
#include <string>
#include <string_view>

namespace qorvex {

inline constexpr std::string_view HardRowEnd{"\r\n", 2};
inline constexpr std::string_view FinalRowEnd{"\0\0", 2};

// The first byte of a row end: CR or NUL.
constexpr bool IsRowEndByte(char c) noexcept {
    return c == '\r' || c == '\0';
}

// The row ends its logical line (a hard row or the final row): it is longer
// than one byte and its second-to-last byte is CR or NUL.
constexpr bool HasLineEnd(std::string_view row) noexcept {
    return row.size() > 1 && IsRowEndByte(row[row.size() - 2]);
}

// The row is a hard row: its second-to-last byte is CR. Text in row form
// holds CR only before LF, so this is the same as ending with CR LF.
constexpr bool EndsHard(std::string_view row) noexcept {
    return row.size() > 1 && row[row.size() - 2] == '\r';
}

// The row without its end. The result views `row`.
constexpr std::string_view StripLineEnd(std::string_view row) noexcept {
    return HasLineEnd(row) ? row.substr(0, row.size() - 2) : row;
}
// A view into a temporary string would dangle.
template <class T>
requires std::same_as<T, std::string> std::string_view StripLineEnd(T&&)
= delete;

} // namespace qorvex
