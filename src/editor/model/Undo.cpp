// The editor's side of the undo history: every edit records what it is about
// to change, and Undo and Redo carry the history's records out on the text.
// The modified state follows the history.

#include "editor/model/EditSupport.h"
#include "editor/model/KelDocument.h"
#include "linestore/RowFormat.h"

#include <algorithm>

namespace qorvex {

void TKelDocument::PushUndo(TUndoKind Kind, const std::string& Text, DisplayPos At) {
    if (Text.empty())
        return;
    if (!FModified) {
        FModified = true;
        NoteModified(true);
    }
    if (At.Col == NoPosition) {
        // The start of the range between caret and anchor.
        At = DisplayRange::Between(Anchor(), Caret()).Start;
    }
    if (FHistory.Record(Kind, Text, ToLogical(At)) == TUndoHistory::TRecorded::Failed)
        FChange.Failure = ErrorUndoRecord;
    NoteChanged();
}

void TKelDocument::BeginUndoStep() {
    FHistory.BeginStep();
}

void TKelDocument::EndUndoStep() {
    FHistory.EndStep();
}

void TKelDocument::BeginUndoRun(TUndoRun Kind) {
    FHistory.BeginRun(Kind, ToLogical(Caret()));
}

void TKelDocument::EndUndoRun(TUndoRun Kind) {
    FHistory.EndRun(Kind, ToLogical(Caret()));
}

DisplayPos TKelDocument::WalkForward(DisplayPos From, std::int32_t Count) const {
    std::int32_t r = From.Row;
    std::int32_t cc = From.Col + Count;
    const std::int32_t count = Lines.Count();
    // A block of the store the walk passes whole is passed in one step; the
    // last row is never passed.
    while (r < count - 1) {
        const TKelStrings::Chunk chunk = Lines.ChunkOfRow(r);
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
    return {r, std::min(cc, std::max(0, ByteCount(Lines.Get(r)) - (r == count - 1 ? 2 : 0)))};
}

// Removes the `length` bytes from display position `at` on, recording
// nothing, and leaves the caret where they began.
static void RemoveRecordedText(TKelDocument& e, DisplayPos at, std::int32_t length) {
    e.FAnchor = at;
    e.SetCaret(e.WalkForward(at, length));
    e.FUndoing = true;
    e.DeleteSelection();
}

// Ends an undo or redo: the modified state follows the history.
static void AfterHistoryMove(TKelDocument& e) {
    const bool modified = e.History().Modified();
    if (modified != e.FModified) {
        e.FModified = modified;
        e.NoteModified(modified);
    }
    e.NoteChanged();
}

void TKelDocument::Undo() {
    if (FReadOnly || !FHistory.Undo([this](TUndoRecord& R) { UndoRecord(R); }))
        return;
    AfterHistoryMove(*this);
}

void TKelDocument::Redo() {
    if (FReadOnly || !FHistory.Redo([this](TUndoRecord& R) { RedoRecord(R); }))
        return;
    AfterHistoryMove(*this);
}

void TKelDocument::RedoRecord(TUndoRecord& R) {
    if (HasSelection())
        DropSelection();
    const auto [row, col] = ToDisplay(R.At);
    FCaret.Row = FAnchor.Row = row;
    FCaret.Col = FAnchor.Col = col;
    if (R.Kind == TUndoKind::Insert) {
        InsertAtCaret(R.Text);
        // Back in the history the text is the editor's alone.
        std::string().swap(R.Text);
    } else if (R.Kind == TUndoKind::LineBreak) {
        InsertAtCaret(R.Text);
    } else {
        RemoveRecordedText(*this, {row, col}, R.Length);
        std::string().swap(FRemovedText); // the record holds the text already
    }
    FPrefCol = FCaret.Col;
}

void TKelDocument::UndoRecord(TUndoRecord& R) {
    if (HasSelection())
        DropSelection();

    const auto [row, col] = ToDisplay(R.At);

    switch (R.Kind) {
    case TUndoKind::Insert:
        // The inserted text leaves the editor for the record, to be redone.
        RemoveRecordedText(*this, {row, col}, R.Length);
        R.Text = std::move(FRemovedText);
        FRemovedText.clear();
        break;
    case TUndoKind::DeleteSelection:
    case TUndoKind::Backspace:
        FCaret.Row = row;
        FCaret.Col = col;
        InsertAtCaret(R.Text);
        break;
    case TUndoKind::DeleteChar:
    case TUndoKind::Overwrite: {
        // Undo a Delete: the text comes back with the caret before it. An
        // overwrite record is normally taken back with the insertion above
        // it; should it stand alone, it is restored the same way.
        FCaret.Row = row;
        std::string T(Lines.Get(row));
        FCaret.Col = std::clamp(col, 0, ByteCount(T));
        if (R.Text == HardRowEnd) {
            Lines.Insert(FCaret.Row + 1, T.substr(ByteIndex(FCaret.Col)));
            Lines.Put(FCaret.Row, T.substr(0, ByteIndex(FCaret.Col)) + std::string(HardRowEnd));
            if (FWordWrap) {
                ReflowRows(FCaret.Row, FCaret.Row + 1, false);
            } else {
                FChange.RowsDown(FCaret.Row);
                FChange.Follow(TCaretFollow::Show, true);
            }
        } else {
            T.insert(ByteIndex(FCaret.Col), R.Text);
            Lines.Put(FCaret.Row, T);
            if (FWordWrap) {
                ReflowRows(FCaret.Row, FCaret.Row, false);
            } else {
                FChange.Rows(FCaret.Row, FCaret.Row);
                FChange.Follow(TCaretFollow::Show, true);
            }
        }
        FPrefCol = FCaret.Col;
        CollapseToCaret();
        break;
    }
    case TUndoKind::LineBreak: {
        // Undo a Return: join the row with the next one.
        FCaret.Row = row;
        const std::string_view current = Lines.Get(row);
        FCaret.Col = std::clamp(col, 0, ByteCount(current));
        std::string T(current.substr(0, ByteIndex(FCaret.Col)));
        T += current.substr(std::min(current.size(), ByteIndex(FCaret.Col) + 2));
        if (FCaret.Row + 1 < Lines.Count()) {
            T += Lines.Get(FCaret.Row + 1);
            Lines.Put(FCaret.Row, T);
            Lines.Delete(FCaret.Row + 1);
        } else {
            Lines.Put(FCaret.Row, T);
        }
        if (FWordWrap)
            ReflowRows(FCaret.Row, FCaret.Row, false);
        FChange.RowsDown(FCaret.Row);
        FChange.Follow(TCaretFollow::Show, true);
        FPrefCol = FCaret.Col;
        CollapseToCaret();
        break;
    }
    default:
        break;
    }
}

void TKelDocument::ClearUndo() {
    FHistory.Clear();
}

} // namespace qorvex
