// The editor's side of the undo history: every edit records what it is about
// to change, and Undo and Redo carry the history's records out on the text.
// The modified state follows the history.

#include "editor/KelEdit.h"
#include "editor/model/EditSupport.h"
#include "linestore/RowFormat.h"

#include <algorithm>

namespace qorvex {

void TKelEdit::PushUndo(TUndoKind Kind, const std::string& Text, DisplayPos At) {
    if (Text.empty())
        return;
    if (!FDoc.FModified) {
        FDoc.FModified = true;
        DoChangeModify(true);
    }
    if (At.Col == NoPosition) {
        // The start of the range between caret and anchor.
        At = DisplayRange::Between(Anchor(), Caret()).Start;
    }
    if (FDoc.FHistory.Record(Kind, Text, ToLogical(At)) == TUndoHistory::TRecorded::Failed)
        FDoc.FChange.Failure = ErrorUndoRecord;
    DoChange();
}

void TKelEdit::BeginUndoStep() {
    FDoc.FHistory.BeginStep();
}

void TKelEdit::EndUndoStep() {
    FDoc.FHistory.EndStep();
}

void TKelEdit::BeginUndoRun(TUndoRun Kind) {
    FDoc.FHistory.BeginRun(Kind, ToLogical(Caret()));
}

void TKelEdit::EndUndoRun(TUndoRun Kind) {
    FDoc.FHistory.EndRun(Kind, ToLogical(Caret()));
}

DisplayPos TKelEdit::WalkForward(DisplayPos From, std::int32_t Count) const {
    std::int32_t r = From.Row;
    std::int32_t cc = From.Col + Count;
    const std::int32_t count = FDoc.Lines.Count();
    // A block of the store the walk passes whole is passed in one step; the
    // last row is never passed.
    while (r < count - 1) {
        const TKelStrings::Chunk chunk = FDoc.Lines.ChunkOfRow(r);
        const std::int32_t stop = std::min(count - 1, chunk.FirstRow + chunk.RowCount());
        const auto rowStart = [&](std::int32_t row) {
            return static_cast<std::int64_t>(chunk.RowStart(row - chunk.FirstRow));
        };
        if (cc >= rowStart(stop) - rowStart(r)) {
            cc -= static_cast<std::int32_t>(rowStart(stop) - rowStart(r));
            r = stop;
            continue;
        }
        while (cc >= rowStart(r + 1) - rowStart(r)) {
            cc -= static_cast<std::int32_t>(rowStart(r + 1) - rowStart(r));
            ++r;
        }
        break;
    }
    return {r, std::min(cc, std::max(0, ByteCount(FDoc.Lines.Get(r)) - (r == count - 1 ? 2 : 0)))};
}

// Removes the `length` bytes from display position `at` on, recording
// nothing, and leaves the caret where they began.
static void RemoveRecordedText(TKelEdit& e, DisplayPos at, std::int32_t length) {
    e.Doc().FAnchor = at;
    e.SetCaret(e.WalkForward(at, length));
    e.Doc().FUndoing = true;
    e.DeleteSelection();
}

// Ends an undo or redo: the modified state follows the history.
static void AfterHistoryMove(TKelEdit& e) {
    const bool modified = e.History().Modified();
    if (modified != e.Doc().FModified) {
        e.Doc().FModified = modified;
        e.DoChangeModify(modified);
    }
    e.DoChange();
}

void TKelEdit::Undo() {
    const TEditScope edit(*this);
    if (FSettings.FReadOnly || !FDoc.FHistory.Undo([this](TUndoRecord& R) { UndoRecord(R); }))
        return;
    AfterHistoryMove(*this);
}

void TKelEdit::Redo() {
    const TEditScope edit(*this);
    if (FSettings.FReadOnly || !FDoc.FHistory.Redo([this](TUndoRecord& R) { RedoRecord(R); }))
        return;
    AfterHistoryMove(*this);
}

void TKelEdit::RedoRecord(TUndoRecord& R) {
    if (HasSelection())
        DropSelection();
    const auto [row, col] = ToDisplay(R.At);
    FDoc.FCaret.Row = FDoc.FAnchor.Row = row;
    FDoc.FCaret.Col = FDoc.FAnchor.Col = col;
    if (R.Kind == TUndoKind::Insert) {
        InsertAtCaret(R.Text);
        // Back in the history the text is the editor's alone.
        std::string().swap(R.Text);
    } else if (R.Kind == TUndoKind::LineBreak) {
        InsertAtCaret(R.Text);
    } else {
        RemoveRecordedText(*this, {row, col}, R.Length);
        std::string().swap(FDoc.FRemovedText); // the record holds the text already
    }
    FDoc.FPrefCol = FDoc.FCaret.Col;
}

void TKelEdit::UndoRecord(TUndoRecord& R) {
    if (HasSelection())
        DropSelection();

    const auto [row, col] = ToDisplay(R.At);

    switch (R.Kind) {
    case TUndoKind::Insert:
        // The inserted text leaves the editor for the record, to be redone.
        RemoveRecordedText(*this, {row, col}, R.Length);
        R.Text = std::move(FDoc.FRemovedText);
        FDoc.FRemovedText.clear();
        break;
    case TUndoKind::DeleteSelection:
    case TUndoKind::Backspace:
        FDoc.FCaret.Row = row;
        FDoc.FCaret.Col = col;
        InsertAtCaret(R.Text);
        break;
    case TUndoKind::DeleteChar:
    case TUndoKind::Overwrite: {
        // Undo a Delete: the text comes back with the caret before it. An
        // overwrite record is normally taken back with the insertion above
        // it; should it stand alone, it is restored the same way.
        FDoc.FCaret.Row = row;
        std::string T(FDoc.Lines.Get(row));
        FDoc.FCaret.Col = std::clamp(col, 0, ByteCount(T));
        if (R.Text == HardRowEnd) {
            FDoc.Lines.Insert(FDoc.FCaret.Row + 1, T.substr(ByteIndex(FDoc.FCaret.Col)));
            FDoc.Lines.Put(FDoc.FCaret.Row,
                           T.substr(0, ByteIndex(FDoc.FCaret.Col)) + std::string(HardRowEnd));
            if (FDoc.FWordWrap) {
                ReflowRows(FDoc.FCaret.Row, FDoc.FCaret.Row + 1, false);
            } else {
                FDoc.FChange.RowsDown(FDoc.FCaret.Row);
                FDoc.FChange.Follow(TCaretFollow::Show, true);
            }
        } else {
            T.insert(ByteIndex(FDoc.FCaret.Col), R.Text);
            FDoc.Lines.Put(FDoc.FCaret.Row, T);
            if (FDoc.FWordWrap) {
                ReflowRows(FDoc.FCaret.Row, FDoc.FCaret.Row, false);
            } else {
                FDoc.FChange.Rows(FDoc.FCaret.Row, FDoc.FCaret.Row);
                FDoc.FChange.Follow(TCaretFollow::Show, true);
            }
        }
        FDoc.FPrefCol = FDoc.FCaret.Col;
        CollapseToCaret();
        break;
    }
    case TUndoKind::LineBreak: {
        // Undo a Return: join the row with the next one.
        FDoc.FCaret.Row = row;
        const std::string_view current = FDoc.Lines.Get(row);
        FDoc.FCaret.Col = std::clamp(col, 0, ByteCount(current));
        std::string T(current.substr(0, ByteIndex(FDoc.FCaret.Col)));
        T += current.substr(std::min(current.size(), ByteIndex(FDoc.FCaret.Col) + 2));
        if (FDoc.FCaret.Row + 1 < FDoc.Lines.Count()) {
            T += FDoc.Lines.Get(FDoc.FCaret.Row + 1);
            FDoc.Lines.Put(FDoc.FCaret.Row, T);
            FDoc.Lines.Delete(FDoc.FCaret.Row + 1);
        } else {
            FDoc.Lines.Put(FDoc.FCaret.Row, T);
        }
        if (FDoc.FWordWrap)
            ReflowRows(FDoc.FCaret.Row, FDoc.FCaret.Row, false);
        FDoc.FChange.RowsDown(FDoc.FCaret.Row);
        FDoc.FChange.Follow(TCaretFollow::Show, true);
        FDoc.FPrefCol = FDoc.FCaret.Col;
        CollapseToCaret();
        break;
    }
    default:
        break;
    }
}

void TKelEdit::ClearUndo() {
    FDoc.FHistory.Clear();
}

} // namespace qorvex
