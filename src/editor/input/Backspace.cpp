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
    if (FCaret.Row == 0 && FCaret.Col == 0)
        return;
    MoveLeft(false);
    // The step left is part of the deletion: even with Shift held it must not
    // leave a selection behind.
    FSelActive = false;
    CollapseToCaret();
    RemoveCharAtCaret(TUndoKind::Backspace);
    FChange.Follow(TCaretFollow::Place, false);
}

void TKelEdit::DeleteWordLeft() {
    const TEditScope edit(*this);
    if (DeleteReadOnlyOrSelection())
        return;
    if (FCaret.Row == 0 && FCaret.Col == 0)
        return;
    const std::string_view T = Lines.Get(FCaret.Row);
    if (FCaret.Col == 0 || (FCaret.Col <= ByteCount(T) && T[ByteIndex(FCaret.Col - 1)] == '\t')) {
        BackspaceChar();
        return;
    }
    FAnchor.Row = FCaret.Row;
    FAnchor.Col = FCaret.Col;
    std::string passed;
    FCaret.Col = FindWordBoundary(false, passed);
    DeleteSelection();
}

} // namespace qorvex
