// Backspace and Ctrl+Backspace: the caret steps left as the Left key moves
// it, then what it passed over is deleted.

#include "editor/KelEdit.h"
#include "editor/model/EditSupport.h"

namespace qorvex {

void TKelEdit::BackspaceChar() {
    const TEditScope edit(*this);
    const UndoRunScope run(*this, TUndoRun::Backspace);
    if (DeleteReadOnlyOrSelection())
        return;
    if (FDoc.FCaret.Row == 0 && FDoc.FCaret.Col == 0)
        return;
    MoveLeft(false);
    // The step left is part of the deletion: even with Shift held it must not
    // leave a selection behind.
    FDoc.FSelActive = false;
    CollapseToCaret();
    RemoveCharAtCaret(TUndoKind::Backspace);
    FDoc.FChange.Follow(TCaretFollow::Place, false);
}

void TKelEdit::DeleteWordLeft() {
    const TEditScope edit(*this);
    if (DeleteReadOnlyOrSelection())
        return;
    if (FDoc.FCaret.Row == 0 && FDoc.FCaret.Col == 0)
        return;
    const std::string_view T = FDoc.Lines.Get(FDoc.FCaret.Row);
    if (FDoc.FCaret.Col == 0 ||
        (FDoc.FCaret.Col <= ByteCount(T) && T[ByteIndex(FDoc.FCaret.Col - 1)] == '\t')) {
        BackspaceChar();
        return;
    }
    FDoc.FAnchor.Row = FDoc.FCaret.Row;
    FDoc.FAnchor.Col = FDoc.FCaret.Col;
    std::string passed;
    FDoc.FCaret.Col = FindWordBoundary(false, passed);
    DeleteSelection();
}

} // namespace qorvex
