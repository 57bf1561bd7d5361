#pragma once
// Small helpers shared by the painting, caret and selection code.

#include "editor/KelEdit.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

namespace qorvex::render {

// The last row the text area shows: the view's last whole row, or the last
// row of the text when the text ends inside the view.
inline std::int32_t LastVisibleRow(const TKelEdit& e) {
    return std::min(e.View().FTopRow + e.View().FVisibleRows - 1, e.Doc().Lines.Count() - 1);
}

// Ceil(a / b) for a positive divisor, exact for negative a as well.
inline std::int32_t CeilDiv(std::int32_t a, std::int32_t b) {
    std::int32_t q = a / b;
    if (a % b != 0 && a > 0) {
        ++q;
    }
    return q;
}

// Byte offset of the first occurrence of `needle` in `text` that starts on a
// character boundary, or npos. A trail byte is never taken for the start of
// a match.
std::size_t FindOnCharBoundary(std::string_view text, std::string_view needle);

// The first character of a row: two bytes when it starts with a lead byte
// followed by a trail, else one byte; empty for an empty row.
std::string_view FirstChar(std::string_view row);

} // namespace qorvex::render
