// The system caret, the scroll bars and scrolling the view.

#include "editor/KelEdit.h"

namespace qorvex {

void TKelEdit::HandleSetFocus() {}

void TKelEdit::HandleKillFocus() {}

void TKelEdit::PlaceCaret() {
    FCaretY = (FCaretRow - FTopRow) * FRowHeight;
    DoSelectionChange();
}

void TKelEdit::UpdateCompositionFont(std::int32_t /*X*/, std::int32_t /*Y*/) {}

bool TKelEdit::MoveCaretTo(std::int32_t /*Col*/, std::int32_t /*Row*/, bool /*Collapse*/) {
    return false;
}

bool TKelEdit::ScrollToShow(std::int32_t /*X*/, std::int32_t /*Row*/) {
    return false;
}

void TKelEdit::UpdateHorzScrollBar(bool /*Redraw*/) {}

void TKelEdit::UpdateVertScrollBar(bool /*Redraw*/) {}

std::int32_t TKelEdit::HandleVScroll(int /*Code*/, std::int16_t /*Thumb*/) {
    return 0;
}

std::int32_t TKelEdit::HandleHScroll(int /*Code*/, std::int16_t /*Thumb*/) {
    return 0;
}

} // namespace qorvex
