#pragma once
// Positions in the editor's text. A display position names a display row of
// the line store and a byte column in it; a logical position names a logical
// line (a run of rows up to a hard line end) and a byte offset in its text.
// With WordWrap off the two hold the same numbers, with it on they differ, so
// they are distinct types: one never passes for the other.

#include "editor/EditorConstants.h"

#include <algorithm>
#include <compare>
#include <cstdint>

namespace qorvex {

// (row, col): Row indexes Lines, Col counts bytes from the row's start.
struct DisplayPos {
    std::int32_t Row = 0;
    std::int32_t Col = 0;
    friend constexpr auto operator<=>(const DisplayPos&, const DisplayPos&) = default;
};

// A position argument left out (see NoPosition).
inline constexpr DisplayPos NoDisplayPos{NoPosition, NoPosition};

// (line, offset): Line counts the hard line ends above, Offset the bytes
// from the logical line's start.
struct LogicalPos {
    std::int32_t Line = 0;
    std::int32_t Offset = 0;
    friend constexpr auto operator<=>(const LogicalPos&, const LogicalPos&) = default;
};

// The text between two positions, Start never after End.
template <class Pos> struct PosRange {
    Pos Start;
    Pos End;

    // The range between a and b, whichever comes first.
    static constexpr PosRange Between(Pos a, Pos b) { return {std::min(a, b), std::max(a, b)}; }
    constexpr bool Empty() const { return Start == End; }
    // Both ends included.
    constexpr bool Contains(Pos p) const { return Start <= p && p <= End; }
    friend constexpr bool operator==(const PosRange&, const PosRange&) = default;
};

using DisplayRange = PosRange<DisplayPos>;
using LogicalRange = PosRange<LogicalPos>;

// A selection: the anchor stays where selecting began, the moving end follows
// the caret. Either may come first in the text.
struct TSelection {
    DisplayPos Anchor;
    DisplayPos End;

    constexpr DisplayRange Range() const { return DisplayRange::Between(Anchor, End); }
    // Anchor and moving end meet: no text is selected.
    constexpr bool Empty() const { return Anchor == End; }
    friend constexpr bool operator==(const TSelection&, const TSelection&) = default;
};

} // namespace qorvex
