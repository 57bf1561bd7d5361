#pragma once
// What the text operations changed since the control last showed it: the
// rows whose text changed, whether the number of rows changed, and how the
// caret, now standing where the edit left it, is to be followed. The
// operations only add to it; the control shows it all at once when the
// outermost operation ends, so edits grouped into one action draw once.

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string_view>

namespace qorvex {

// How the view follows the caret after an edit. A later edit of the same
// action decides for the earlier ones: its caret is the one shown.
enum class TCaretFollow : std::uint8_t {
    None,    // the caret stayed; nothing to place
    Place,   // placed where it stands, the view stays
    Show,    // brought into view, scrolling as far as needed
    Typed,   // typed text: the view steps sideways after the caret
    NewLine, // a line break: the view follows down one row at its edge
};

struct TTextChange {
    static constexpr std::int32_t NoRow = std::numeric_limits<std::int32_t>::max();

    // Rows whose text changed: FirstRow to LastRow, or on to the end of the
    // text when rows moved up or down (ToEnd).
    std::int32_t FirstRow = NoRow;
    std::int32_t LastRow = -1;
    bool ToEnd = false;
    // The whole text is new or laid out again.
    bool Everything = false;
    // The view goes back to the start of the text (a new text).
    bool BackToStart = false;
    // The view goes back to the left edge (the layout changed).
    bool BackToLeft = false;
    // Rows went in or out: the vertical scroll range follows.
    bool RowCount = false;
    TCaretFollow Caret = TCaretFollow::None;
    // No selection remains: the anchor and the selection end meet the caret.
    bool Collapse = false;
    // A failure to report once the text is shown; empty when none.
    std::string_view Failure;

    // Rows From..To changed in place.
    void Rows(std::int32_t From, std::int32_t To) {
        FirstRow = std::min(FirstRow, std::max(0, From));
        LastRow = std::max(LastRow, To);
    }
    // Rows from From on changed or moved.
    void RowsDown(std::int32_t From) {
        FirstRow = std::min(FirstRow, std::max(0, From));
        ToEnd = true;
        RowCount = true;
    }
    void All() {
        Everything = true;
        RowCount = true;
    }
    void Follow(TCaretFollow How, bool EndSelection) {
        Caret = How;
        Collapse = Collapse || EndSelection;
    }
    bool AnyRows() const { return Everything || FirstRow != NoRow; }
    bool Empty() const {
        return !AnyRows() && !BackToStart && !BackToLeft && !RowCount &&
               Caret == TCaretFollow::None && Failure.empty();
    }
};

} // namespace qorvex
