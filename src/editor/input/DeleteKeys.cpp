// The deletion keys that find their range as the caret keys move: Backspace
// steps left as the Left key does, the word-wise deletions go to the next
// word boundary.

#include "editor/KelEdit.h"
#include "editor/model/EditSupport.h"

namespace qorvex {

void TKelEdit::BackspaceChar() {
    const TEditScope edit(*this);
    const UndoRunScope run(FDoc, TUndoRun::Backspace);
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

void TKelEdit::DeleteWordRight() {
    const TEditScope edit(*this);
    if (DeleteReadOnlyOrSelection())
        return;
    const std::string_view T = FDoc.Lines.Get(FDoc.FCaret.Row);
    const std::int32_t c = FDoc.FCaret.Col;
    // At the very end of a soft row there is nothing to the right in this
    // row; like Delete, nothing happens there.
    if (c < 0 || c >= ByteCount(T))
        return;
    if (c + 1 < ByteCount(T) && T[ByteIndex(c)] == '\0' && T[ByteIndex(c + 1)] == '\0')
        return;
    if (T[ByteIndex(c)] == '\r' || T[ByteIndex(c)] == '\t') {
        DeleteChar();
        return;
    }
    FDoc.FAnchor.Row = FDoc.FCaret.Row;
    FDoc.FAnchor.Col = c;
    std::string passed;
    FDoc.FCaret.Col = FindWordBoundary(true, passed);
    DeleteSelection();
}

} // namespace qorvex
