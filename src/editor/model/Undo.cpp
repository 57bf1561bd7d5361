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
    if (!FModified) {
        FModified = true;
        DoChangeModify(true);
    }
    if (At.Col == NoPosition) {
        // The start of the range between caret and anchor.
        At = DisplayRange::Between(Anchor(), Caret()).Start;
    }
    if (FHistory.Record(Kind, Text, ToLogical(At)) == TUndoHistory::TRecorded::Failed)
        Host().ShowMessage(ErrorUndoRecord);
    DoChange();
}

void TKelEdit::BeginUndoStep() {
    FHistory.BeginStep();
}

void TKelEdit::EndUndoStep() {
    FHistory.EndStep();
}

void TKelEdit::BeginUndoRun(TUndoRun Kind) {
    FHistory.BeginRun(Kind, ToLogical(Caret()));
}

void TKelEdit::EndUndoRun(TUndoRun Kind) {
    FHistory.EndRun(Kind, ToLogical(Caret()));
}

DisplayPos TKelEdit::WalkForward(DisplayPos From, std::int32_t Count) const {
    std::int32_t r = From.Row;
    std::int32_t cc = From.Col + Count;
    const std::int32_t count = Lines.Count();
    while (r < count - 1 && cc >= ByteCount(Lines.Get(r))) {
        cc -= ByteCount(Lines.Get(r));
        ++r;
    }
    return {r, std::min(cc, std::max(0, ByteCount(Lines.Get(r)) - (r == count - 1 ? 2 : 0)))};
}

// Removes the `length` bytes from the display position (col, row) on,
// recording nothing, and leaves the caret where they began.
static void RemoveRecordedText(TKelEdit& e, std::int32_t col, std::int32_t row,
                               std::int32_t length) {
    e.FAnchorRow = row;
    e.FAnchorCol = col;
    // Rows drawn again afterwards: from the start of the anchor's line,
    // since a re-split may change the rows before the anchor's row.
    const std::int32_t c = e.FWordWrap ? LogicalLineStart(e, row) : row;
    e.Host().HideCaret();
    e.SetCaret(e.WalkForward({row, col}, length));
    e.FUndoing = true;
    e.DeleteSelection(false);
    // Still set when the removal spanned rows.
    if (!e.ScrollCaretIntoView(true)) {
        if (e.FUndoing)
            e.RepaintRows(TRepaintKind::FromRowDown, std::min(c, e.FCaretRow), 0);
        else
            e.UpdateHorzScrollBar(true);
        e.UpdateVertScrollBar(true);
        e.PlaceCaret();
    }
    e.FUndoing = false;
    e.Host().ShowCaret();
}

// Ends an undo or redo: the modified state follows the history.
static void AfterHistoryMove(TKelEdit& e) {
    const bool modified = e.History().Modified();
    if (modified != e.FModified) {
        e.FModified = modified;
        e.DoChangeModify(modified);
    }
    e.DoChange();
}

void TKelEdit::Undo() {
    if (FReadOnly || !FHistory.Undo([this](const TUndoRecord& R) { UndoRecord(R); }))
        return;
    AfterHistoryMove(*this);
}

void TKelEdit::Redo() {
    if (FReadOnly || !FHistory.Redo([this](const TUndoRecord& R) { RedoRecord(R); }))
        return;
    AfterHistoryMove(*this);
}

void TKelEdit::RedoRecord(const TUndoRecord& R) {
    if (HasSelection())
        CollapseSelection();
    const auto [row, col] = ToDisplay(R.At);
    FCaretRow = FAnchorRow = row;
    FCaretCol = FAnchorCol = col;
    if (R.Kind == TUndoKind::Insert || R.Kind == TUndoKind::LineBreak)
        InsertAtCaret(R.Text, true);
    else
        RemoveRecordedText(*this, col, row, ByteCount(R.Text));
    FPrefCol = FCaretCol;
}

void TKelEdit::UndoRecord(const TUndoRecord& R) {
    if (HasSelection())
        CollapseSelection();

    const auto [row, col] = ToDisplay(R.At);

    switch (R.Kind) {
    case TUndoKind::Insert:
        RemoveRecordedText(*this, col, row, ByteCount(R.Text));
        break;
    case TUndoKind::DeleteSelection:
    case TUndoKind::Backspace:
        FCaretRow = row;
        FCaretCol = col;
        InsertAtCaret(R.Text, true);
        break;
    case TUndoKind::DeleteChar:
    case TUndoKind::Overwrite: {
        // Undo a Delete: the text comes back with the caret before it. An
        // overwrite record is normally taken back with the insertion above
        // it; should it stand alone, it is restored the same way.
        FCaretRow = row;
        std::string T(Lines.Get(row));
        FCaretCol = std::clamp(col, 0, ByteCount(T));
        Host().HideCaret();
        FCaretX = PrefixWidth(*this, T, FCaretCol) - FScrollX;
        FCaretY = (FCaretRow - FTopRow) * FRowHeight;
        if (R.Text == HardRowEnd) {
            Lines.Insert(FCaretRow + 1, T.substr(ByteIndex(FCaretCol)));
            Lines.Put(FCaretRow, T.substr(0, ByteIndex(FCaretCol)) + std::string(HardRowEnd));
            if (FWordWrap) {
                ReflowRows(FCaretX, FCaretRow, FCaretRow + 1, false, true);
            } else if (!ScrollCaretIntoView(true)) {
                RepaintRows(TRepaintKind::CaretDown, 0, 0);
                UpdateVertScrollBar(true);
                UpdateHorzScrollBar(true);
                PlaceCaret();
            }
        } else {
            T.insert(ByteIndex(FCaretCol), R.Text);
            Lines.Put(FCaretRow, T);
            if (FWordWrap) {
                ReflowRows(FCaretX, FCaretRow, FCaretRow, false, true);
            } else if (!ScrollCaretIntoView(true)) {
                DrawRow(FCaretX, FCaretY, T);
                ColorizeUrls(FCaretRow, FCaretRow);
                UpdateVertScrollBar(true);
                UpdateHorzScrollBar(true);
                PlaceCaret();
            }
        }
        Host().ShowCaret();
        break;
    }
    case TUndoKind::LineBreak: {
        // Undo a Return: join the row with the next one.
        FCaretRow = row;
        const std::string_view current = Lines.Get(row);
        FCaretCol = std::clamp(col, 0, ByteCount(current));
        std::string T(current.substr(0, ByteIndex(FCaretCol)));
        T += current.substr(std::min(current.size(), ByteIndex(FCaretCol) + 2));
        if (FCaretRow + 1 < Lines.Count()) {
            T += Lines.Get(FCaretRow + 1);
            Lines.Put(FCaretRow, T);
            Lines.Delete(FCaretRow + 1);
        } else {
            Lines.Put(FCaretRow, T);
        }
        FCaretX = PrefixWidth(*this, T, FCaretCol) - FScrollX;
        if (FWordWrap)
            ReflowRows(FCaretX, FCaretRow, FCaretRow, false, false);
        if (!ScrollCaretIntoView(true)) {
            Host().HideCaret();
            RepaintRows(TRepaintKind::CaretDown, 0, 0);
            UpdateVertScrollBar(true);
            PlaceCaret();
            Host().ShowCaret();
        }
        break;
    }
    default:
        break;
    }
}

void TKelEdit::ClearUndo() {
    FHistory.Clear();
}

} // namespace qorvex
