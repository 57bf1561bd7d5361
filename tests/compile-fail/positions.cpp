// Built by `make position-check`, never linked. A logical position handed to
// a function that wants a display position must not build; with the display
// position it was converted to, the same code must.

#include "editor/KelEdit.h"

namespace qorvex {

bool MovesToLineStart(TKelEdit& edit, std::int32_t line) {
    const LogicalPos start{line, 0};
#ifdef QORVEX_WRONG_POSITION
    return edit.MoveCaretTo(start, true);
#else
    return edit.MoveCaretTo(edit.LogicalToDisplay(start), true);
#endif
}

} // namespace qorvex
