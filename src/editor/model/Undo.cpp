// The undo history.

#include "editor/KelEdit.h"

namespace qorvex {

bool TKelEdit::PushUndo(std::uint8_t /*Kind*/, const std::string& /*Text*/, std::int32_t /*Col*/,
                        std::int32_t /*Row*/) {
    return true;
}

void TKelEdit::Undo() {
    UndoStep(FUndoList, FUndoBytes);
}

void TKelEdit::UndoStep(std::deque<TUndoRecord>& /*List*/, std::int32_t& /*Bytes*/) {}

void TKelEdit::ClearUndo() {
    FUndoList.clear();
    FUndoBytes = 0;
}

} // namespace qorvex
