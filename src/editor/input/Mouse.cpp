// Pointer input: clicks, selection by dragging, auto-scroll and the wheel.

#include "editor/KelEdit.h"

namespace qorvex {

void TKelEdit::MouseDown(TMouseButton /*Button*/, TShiftState /*Shift*/, int /*X*/, int /*Y*/) {}

void TKelEdit::MouseMove(TShiftState /*Shift*/, int /*X*/, int /*Y*/) {}

void TKelEdit::MouseUp(TMouseButton /*Button*/, TShiftState /*Shift*/, int /*X*/, int /*Y*/) {}

void TKelEdit::DblClick() {}

int TKelEdit::HandleMouseWheel(std::int16_t /*Delta*/) {
    return 0;
}

void TKelEdit::MoveCaretToPoint(int /*X*/, int /*Y*/) {}

void TKelEdit::TrackPointer(int /*X*/, int /*Y*/) {}

void TKelEdit::AutoScrollTick() {}

bool TKelEdit::GetSelectionRange(std::int32_t& StartCol, std::int32_t& StartRow,
                                 std::int32_t& EndCol, std::int32_t& EndRow) {
    StartCol = EndCol = FCaretCol;
    StartRow = EndRow = FCaretRow;
    return false;
}

} // namespace qorvex
