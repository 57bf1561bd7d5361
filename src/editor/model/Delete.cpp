// Text deletion and line breaking: the selection, Return, Delete and its
// word-wise form, the character removal Backspace ends in, emptying the
// editor and loading a new text.

#include "editor/KelEdit.h"
#include "editor/model/EditSupport.h"
#include "linestore/RowFormat.h"
#include "platform/cp932.h"

#include <algorithm>

namespace qorvex {

namespace {

std::int32_t ClampCol(std::int32_t col, std::string_view row) {
    return std::clamp(col, 0, ByteCount(row));
}

// Columns a selection may reach in row `r`: everything, except the
// end-of-text terminator of the final row.
std::int32_t SelCol(const TKelEdit& e, std::int32_t col, std::int32_t r) {
    const std::string_view row = e.Doc().Lines.Get(r);
    const std::int32_t end =
        r == e.Doc().Lines.Count() - 1 ? std::max(0, ByteCount(row) - 2) : ByteCount(row);
    return std::clamp(col, 0, end);
}

// A whole-row selection from the margin ends after its row's CR LF. For
// cutting rows apart that end is the start of the next row; the one case
// the single-row path handles itself is a row taken whole.
void MoveEndsPastLineBreaks(TKelEdit& e) {
    const auto pastBreak = [&](std::int32_t col, std::int32_t r) {
        const std::string_view row = e.Doc().Lines.Get(r);
        return r < e.Doc().Lines.Count() - 1 && EndsHard(row) && col > ByteCount(row) - 2;
    };
    const bool sameRow = e.Doc().FCaret.Row == e.Doc().FAnchor.Row;
    if (sameRow && std::min(e.Doc().FCaret.Col, e.Doc().FAnchor.Col) == 0)
        return;
    for (auto [col, row] : {std::pair{&e.Doc().FCaret.Col, &e.Doc().FCaret.Row},
                            std::pair{&e.Doc().FAnchor.Col, &e.Doc().FAnchor.Row}}) {
        if (pastBreak(*col, *row)) {
            *col = 0;
            ++*row;
        }
    }
}

// Removing a line break after a lone lead byte lets that byte pair with the
// first byte of the next line: the caret goes before the new character
// instead of staying between its bytes. Returns whether it moved.
bool KeepCaretOnCharBoundary(TKelEdit& e) {
    const std::string_view T = e.Doc().Lines.Get(e.Doc().FCaret.Row);
    const std::int32_t c = SnapToCharBoundary(T, e.Doc().FCaret.Col);
    if (c == e.Doc().FCaret.Col)
        return false;
    e.Doc().FCaret.Col = e.Doc().FPrefCol = c;
    e.CollapseToCaret();
    e.Doc().FChange.Follow(TCaretFollow::Place, true);
    return true;
}

} // namespace

void TKelEdit::GetSelText(std::string& S) {
    S.clear();
    if (FDoc.FSelAll) {
        FDoc.FAnchor.Row = 0;
        FDoc.FAnchor.Col = 0;
        FDoc.FCaret.Row = FDoc.Lines.Count() - 1;
        FDoc.FCaret.Col = std::max(0, ByteCount(FDoc.Lines.Get(FDoc.FCaret.Row)) - 2);
    }
    const auto [start, end] = DisplayRange::Between(Anchor(), Caret());
    const std::int32_t a = SelCol(*this, start.Col, start.Row);
    const std::int32_t b = SelCol(*this, end.Col, end.Row);
    if (start.Row == end.Row) {
        S = FDoc.Lines.Get(start.Row).substr(ByteIndex(a), ByteIndex(b - a));
        return;
    }
    // The rows between are taken a block of the store at a time: a large
    // selection is one copy per block, not one append per row.
    const auto eachBlockBetween = [&](auto take) {
        for (std::int32_t r = start.Row + 1; r < end.Row;) {
            const TKelStrings::Chunk chunk = FDoc.Lines.ChunkOfRow(r);
            const std::int32_t stop = std::min(end.Row, chunk.FirstRow + chunk.RowCount());
            const std::size_t from = chunk.RowStart(r - chunk.FirstRow);
            take(chunk.Bytes.substr(from, chunk.RowStart(stop - chunk.FirstRow) - from));
            r = stop;
        }
    };
    const std::string_view first = FDoc.Lines.Get(start.Row).substr(ByteIndex(a));
    const std::string_view last = FDoc.Lines.Get(end.Row).substr(0, ByteIndex(b));
    std::size_t size = first.size() + last.size();
    eachBlockBetween([&](std::string_view bytes) { size += bytes.size(); });
    S.reserve(size);
    S = first;
    eachBlockBetween([&](std::string_view bytes) { S += bytes; });
    S += last;
}

void TKelEdit::DeleteSelection() {
    const TEditScope edit(*this);
    // Undo puts text back at the recorded column and must not be moved.
    const bool undoing = FDoc.FUndoing;
    MoveEndsPastLineBreaks(*this);
    std::string T;
    GetSelText(T);
    if (FDoc.FSelAll)
        FDoc.FChange.All(); // every row shown was drawn selected
    FDoc.FSelActive = false;
    FDoc.FSelAll = false;
    if (!FDoc.FUndoing)
        PushUndo(TUndoKind::DeleteSelection, T);

    if (FDoc.FCaret.Row == FDoc.FAnchor.Row) {
        const std::int32_t r = FDoc.FCaret.Row;
        std::string row(FDoc.Lines.Get(r));
        const DisplayRange sel = DisplayRange::Between(Anchor(), Caret());
        const std::int32_t a = SelCol(*this, sel.Start.Col, r);
        const std::int32_t b = SelCol(*this, sel.End.Col, r);
        row.erase(ByteIndex(a), ByteIndex(b - a));
        // A row taken whole, line break included, goes; the final row never
        // loses its terminator, so it is never empty.
        const bool removed = row.empty() && r < FDoc.Lines.Count() - 1;
        if (removed)
            FDoc.Lines.Delete(r);
        else
            FDoc.Lines.Put(r, row);
        FDoc.FCaret.Row = r;
        FDoc.FCaret.Col = a;
        if (FDoc.FWordWrap) {
            ReflowRows(r, r, T.find(HardRowEnd) != std::string::npos);
        } else {
            if (removed)
                FDoc.FChange.RowsDown(r);
            else
                FDoc.FChange.Rows(r, r);
            FDoc.FChange.Follow(TCaretFollow::Show, true);
        }
    } else {
        // Row p keeps its part before the range and takes row q's part after it.
        const DisplayRange sel = DisplayRange::Between(Anchor(), Caret());
        SetCaret(sel.Start);
        SetAnchor(sel.End);
        const std::int32_t p = FDoc.FCaret.Row;
        const std::int32_t q = FDoc.FAnchor.Row;
        FDoc.FCaret.Col = SelCol(*this, FDoc.FCaret.Col, p);
        std::string joined(FDoc.Lines.Get(p).substr(0, ByteIndex(FDoc.FCaret.Col)));
        joined += FDoc.Lines.Get(q).substr(ByteIndex(SelCol(*this, FDoc.FAnchor.Col, q)));
        FDoc.Lines.Put(p, std::move(joined));
        // The rows between go in one move, not one by one.
        if (q > p)
            FDoc.Lines.DeleteRows(p + 1, q - p);
        if (FDoc.FWordWrap) {
            ReflowRows(p, p, true);
        } else {
            FDoc.FChange.RowsDown(p);
            FDoc.FChange.Follow(TCaretFollow::Show, true);
        }
    }
    FDoc.FUndoing = false;
    // No selection remains: the anchor stands on the caret.
    FDoc.FPrefCol = FDoc.FCaret.Col;
    CollapseToCaret();
    if (undoing)
        FDoc.FRemovedText = std::move(T);
    if (!undoing)
        KeepCaretOnCharBoundary(*this);
}

void TKelEdit::DropSelection() {
    if (FDoc.FSelAll) {
        FDoc.FChange.All();
    } else if (FDoc.FSelActive) {
        const DisplayRange sel = Selection().Range();
        FDoc.FChange.Rows(sel.Start.Row, sel.End.Row);
    }
    FDoc.FSelActive = false;
    FDoc.FSelAll = false;
    CollapseToCaret();
    FDoc.FChange.Follow(TCaretFollow::Place, false);
}

void TKelEdit::InsertLineBreak() {
    if (FSettings.FReadOnly)
        return;
    const TEditScope edit(*this);
    const UndoStepScope step(*this);
    if (HasSelection())
        DeleteSelection();
    const std::int32_t r = FDoc.FCaret.Row;
    const std::string row(FDoc.Lines.Get(r));
    FDoc.FCaret.Col = ClampCol(FDoc.FCaret.Col, row);
    const std::string Right = row.substr(ByteIndex(FDoc.FCaret.Col));
    FDoc.Lines.Put(r, row.substr(0, ByteIndex(FDoc.FCaret.Col)) + std::string(HardRowEnd));
    PushUndo(TUndoKind::LineBreak, std::string(HardRowEnd));

    if (Right.find(HardRowEnd) != std::string::npos || r == FDoc.Lines.Count() - 1) {
        if (r == FDoc.Lines.Count() - 1)
            FDoc.Lines.Add(Right);
        else
            FDoc.Lines.Insert(r + 1, Right);
    } else {
        // Row r was a soft row: its tail goes in front of the row that continued it.
        FDoc.Lines.Put(r + 1, Right + std::string(FDoc.Lines.Get(r + 1)));
    }

    if (FDoc.FWordWrap)
        ReflowRows(r, r + 1, false);
    ++FDoc.FCaret.Row;
    FDoc.FCaret.Col = FDoc.FPrefCol = 0;
    CollapseToCaret();
    FDoc.FChange.RowsDown(FDoc.FCaret.Row - 1);
    FDoc.FChange.Follow(TCaretFollow::NewLine, true);
}

bool TKelEdit::DeleteReadOnlyOrSelection() {
    if (FSettings.FReadOnly)
        return true;
    if (HasSelection()) {
        FDoc.FHistory.SeparateNext(); // a selection deleted is a step of its own
        DeleteSelection();
        return true;
    }
    return false;
}

// Removes the character at the caret (Delete) or, for Backspace after the
// caret moved left onto it, the character there.
bool TKelEdit::RemoveCharAtCaret(TUndoKind Kind) {
    const std::int32_t r = FDoc.FCaret.Row;
    std::string T(FDoc.Lines.Get(r));
    const std::int32_t c = FDoc.FCaret.Col;
    if (c < 0 || c >= ByteCount(T))
        return false;

    std::int32_t n = 1;
    if (cp932::ByteTypeAt(T, ByteIndex(c + 1)) == cp932::ByteType::Trail) {
        n = 2;
    } else if (T[ByteIndex(c)] == '\0') {
        return false;
    } else if (T[ByteIndex(c)] == '\r') {
        PushUndo(Kind, std::string(HardRowEnd));
        T.erase(ByteIndex(c), 2);
        if (FDoc.FWordWrap) {
            FDoc.Lines.Put(r, T);
            ReflowRows(r, r, false);
        } else {
            T += FDoc.Lines.Get(r + 1);
            FDoc.Lines.Put(r, T);
            FDoc.Lines.Delete(r + 1);
            FDoc.FChange.RowsDown(r);
            FDoc.FChange.Follow(TCaretFollow::Place, false);
        }
        KeepCaretOnCharBoundary(*this);
        return true;
    }
    PushUndo(Kind, T.substr(ByteIndex(c), ByteIndex(n)));
    T.erase(ByteIndex(c), ByteIndex(n));
    FDoc.Lines.Put(r, T);
    if (FDoc.FWordWrap) {
        ReflowRows(r, r, false);
    } else {
        FDoc.FChange.Rows(r, r);
        FDoc.FChange.Follow(TCaretFollow::Place, false);
    }
    return true;
}

void TKelEdit::DeleteChar() {
    const TEditScope edit(*this);
    const UndoRunScope run(*this, TUndoRun::Delete);
    if (DeleteReadOnlyOrSelection())
        return;
    if (RemoveCharAtCaret(TUndoKind::DeleteChar))
        FDoc.FChange.RowCount = true;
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

// Caret and selection back at the start of a new text; the view follows.
static void ShowFromTextStart(TKelEdit& e) {
    e.Doc().FCaret = {};
    e.CollapseToCaret();
    e.View().FPrefX = e.View().FPrefXCol = e.Doc().FPrefCol = 0;
    e.Input().FRepeatCount = 0;
    e.Doc().FSelActive = e.Doc().FSelAll = e.Input().FMouseTracking = false;
    e.View().FScrollMovesCaret = true;
    e.Doc().FChange.All();
    e.Doc().FChange.BackToStart = true;
    e.Doc().FChange.Follow(TCaretFollow::Place, true);
}

void TKelEdit::ClearText() {
    const TEditScope edit(*this);
    // The whole text goes as one undo step; the history before it stays.
    std::size_t size = 0;
    for (const std::string_view row : FDoc.Lines.Items())
        size += row.size();
    size -= FinalRowEnd.size();
    if (size > static_cast<std::size_t>(FDoc.FHistory.Limit())) {
        // Too long for the history, which goes; the text stays modified.
        ClearUndo();
        FDoc.FHistory.MarkLost();
        if (!FDoc.FModified) {
            FDoc.FModified = true;
            DoChangeModify(true);
        }
        DoChange();
    } else if (size > 0) {
        std::string all;
        all.reserve(size);
        for (const std::string_view row : FDoc.Lines.Items())
            all += row;
        all.resize(size);
        FDoc.FHistory.SeparateNext();
        PushUndo(TUndoKind::DeleteSelection, all, DisplayPos{0, 0});
    }
    BreakUndoRun();
    FDoc.Lines.Clear();
    FDoc.Lines.Add(std::string(FinalRowEnd));
    ShowFromTextStart(*this);
}

void TKelEdit::LoadRows(TKelStrings::RowBatch&& Rows) {
    const TEditScope edit(*this);
    ClearUndo();
    FDoc.Lines.Assign(std::move(Rows));
    if (FDoc.FWordWrap) {
        // Cut as a paste cuts: a character too wide for a row takes one.
        FDoc.Lines.CutRows([this](std::string_view rest) {
            bool fits = true;
            return static_cast<std::size_t>(CutRowLength(rest, fits));
        });
    }
    if (!FDoc.FModified && (FDoc.Lines.Count() > 1 || FDoc.Lines.Get(0) != FinalRowEnd)) {
        FDoc.FModified = true;
        DoChangeModify(true);
    }
    ShowFromTextStart(*this);
    DoChange();
}

} // namespace qorvex
