// Text deletion and line breaking: the selection, Return, Delete and its
// word-wise form, the character removal Backspace ends in, emptying the
// editor and loading a new text.

#include "editor/model/EditSupport.h"
#include "editor/model/KelDocument.h"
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
std::int32_t SelCol(const TKelDocument& e, std::int32_t col, std::int32_t r) {
    const std::string_view row = e.Lines.Get(r);
    const std::int32_t end =
        r == e.Lines.Count() - 1 ? std::max(0, ByteCount(row) - 2) : ByteCount(row);
    return std::clamp(col, 0, end);
}

// A whole-row selection from the margin ends after its row's CR LF. For
// cutting rows apart that end is the start of the next row; the one case
// the single-row path handles itself is a row taken whole.
void MoveEndsPastLineBreaks(TKelDocument& e) {
    const auto pastBreak = [&](std::int32_t col, std::int32_t r) {
        const std::string_view row = e.Lines.Get(r);
        return r < e.Lines.Count() - 1 && EndsHard(row) && col > ByteCount(row) - 2;
    };
    const bool sameRow = e.FCaret.Row == e.FAnchor.Row;
    if (sameRow && std::min(e.FCaret.Col, e.FAnchor.Col) == 0)
        return;
    for (auto [col, row] :
         {std::pair{&e.FCaret.Col, &e.FCaret.Row}, std::pair{&e.FAnchor.Col, &e.FAnchor.Row}}) {
        if (pastBreak(*col, *row)) {
            *col = 0;
            ++*row;
        }
    }
}

// Removing a line break after a lone lead byte lets that byte pair with the
// first byte of the next line: the caret goes before the new character
// instead of staying between its bytes. Returns whether it moved.
bool KeepCaretOnCharBoundary(TKelDocument& e) {
    const std::string_view T = e.Lines.Get(e.FCaret.Row);
    const std::int32_t c = SnapToCharBoundary(T, e.FCaret.Col);
    if (c == e.FCaret.Col)
        return false;
    e.FCaret.Col = e.FPrefCol = c;
    e.CollapseToCaret();
    e.FChange.Follow(TCaretFollow::Place, true);
    return true;
}

} // namespace

void TKelDocument::GetSelText(std::string& S) {
    S.clear();
    if (FSelAll) {
        FAnchor.Row = 0;
        FAnchor.Col = 0;
        FCaret.Row = Lines.Count() - 1;
        FCaret.Col = std::max(0, ByteCount(Lines.Get(FCaret.Row)) - 2);
    }
    const auto [start, end] = DisplayRange::Between(Anchor(), Caret());
    const std::int32_t a = SelCol(*this, start.Col, start.Row);
    const std::int32_t b = SelCol(*this, end.Col, end.Row);
    if (start.Row == end.Row) {
        S = Lines.Get(start.Row).substr(ByteIndex(a), ByteIndex(b - a));
        return;
    }
    // The rows between are taken a block of the store at a time: a large
    // selection is one copy per block, not one append per row.
    const auto eachBlockBetween = [&](auto take) {
        for (std::int32_t r = start.Row + 1; r < end.Row;) {
            const TKelStrings::Chunk chunk = Lines.ChunkOfRow(r);
            const std::int32_t stop = std::min(end.Row, chunk.FirstRow + chunk.RowCount());
            const std::size_t from = chunk.RowStart(r - chunk.FirstRow);
            take(chunk.Bytes.substr(from, chunk.RowStart(stop - chunk.FirstRow) - from));
            r = stop;
        }
    };
    const std::string_view first = Lines.Get(start.Row).substr(ByteIndex(a));
    const std::string_view last = Lines.Get(end.Row).substr(0, ByteIndex(b));
    std::size_t size = first.size() + last.size();
    eachBlockBetween([&](std::string_view bytes) { size += bytes.size(); });
    S.reserve(size);
    S = first;
    eachBlockBetween([&](std::string_view bytes) { S += bytes; });
    S += last;
}

void TKelDocument::DeleteSelection() {
    // Undo puts text back at the recorded column and must not be moved.
    const bool undoing = FUndoing;
    MoveEndsPastLineBreaks(*this);
    std::string T;
    GetSelText(T);
    if (FSelAll)
        FChange.All(); // every row shown was drawn selected
    FSelActive = false;
    FSelAll = false;
    if (!FUndoing)
        PushUndo(TUndoKind::DeleteSelection, T);

    if (FCaret.Row == FAnchor.Row) {
        const std::int32_t r = FCaret.Row;
        std::string row(Lines.Get(r));
        const DisplayRange sel = DisplayRange::Between(Anchor(), Caret());
        const std::int32_t a = SelCol(*this, sel.Start.Col, r);
        const std::int32_t b = SelCol(*this, sel.End.Col, r);
        row.erase(ByteIndex(a), ByteIndex(b - a));
        // A row taken whole, line break included, goes; the final row never
        // loses its terminator, so it is never empty.
        const bool removed = row.empty() && r < Lines.Count() - 1;
        if (removed)
            Lines.Delete(r);
        else
            Lines.Put(r, row);
        FCaret.Row = r;
        FCaret.Col = a;
        if (FWordWrap) {
            ReflowRows(r, r, T.find(HardRowEnd) != std::string::npos);
        } else {
            if (removed)
                FChange.RowsDown(r);
            else
                FChange.Rows(r, r);
            FChange.Follow(TCaretFollow::Show, true);
        }
    } else {
        // Row p keeps its part before the range and takes row q's part after it.
        const DisplayRange sel = DisplayRange::Between(Anchor(), Caret());
        SetCaret(sel.Start);
        SetAnchor(sel.End);
        const std::int32_t p = FCaret.Row;
        const std::int32_t q = FAnchor.Row;
        FCaret.Col = SelCol(*this, FCaret.Col, p);
        std::string joined(Lines.Get(p).substr(0, ByteIndex(FCaret.Col)));
        joined += Lines.Get(q).substr(ByteIndex(SelCol(*this, FAnchor.Col, q)));
        Lines.Put(p, std::move(joined));
        // The rows between go in one move, not one by one.
        if (q > p)
            Lines.DeleteRows(p + 1, q - p);
        if (FWordWrap) {
            ReflowRows(p, p, true);
        } else {
            FChange.RowsDown(p);
            FChange.Follow(TCaretFollow::Show, true);
        }
    }
    FUndoing = false;
    // No selection remains: the anchor stands on the caret.
    FPrefCol = FCaret.Col;
    CollapseToCaret();
    if (undoing)
        FRemovedText = std::move(T);
    if (!undoing)
        KeepCaretOnCharBoundary(*this);
}

void TKelDocument::DropSelection() {
    if (FSelAll) {
        FChange.All();
    } else if (FSelActive) {
        const DisplayRange sel = Selection().Range();
        FChange.Rows(sel.Start.Row, sel.End.Row);
    }
    FSelActive = false;
    FSelAll = false;
    CollapseToCaret();
    FChange.Follow(TCaretFollow::Place, false);
}

void TKelDocument::InsertLineBreak() {
    if (FReadOnly)
        return;
    const UndoStepScope step(*this);
    if (HasSelection())
        DeleteSelection();
    const std::int32_t r = FCaret.Row;
    const std::string row(Lines.Get(r));
    FCaret.Col = ClampCol(FCaret.Col, row);
    const std::string Right = row.substr(ByteIndex(FCaret.Col));
    Lines.Put(r, row.substr(0, ByteIndex(FCaret.Col)) + std::string(HardRowEnd));
    PushUndo(TUndoKind::LineBreak, std::string(HardRowEnd));

    if (Right.find(HardRowEnd) != std::string::npos || r == Lines.Count() - 1) {
        if (r == Lines.Count() - 1)
            Lines.Add(Right);
        else
            Lines.Insert(r + 1, Right);
    } else {
        // Row r was a soft row: its tail goes in front of the row that continued it.
        Lines.Put(r + 1, Right + std::string(Lines.Get(r + 1)));
    }

    if (FWordWrap)
        ReflowRows(r, r + 1, false);
    ++FCaret.Row;
    FCaret.Col = FPrefCol = 0;
    CollapseToCaret();
    FChange.RowsDown(FCaret.Row - 1);
    FChange.Follow(TCaretFollow::NewLine, true);
}

bool TKelDocument::DeleteReadOnlyOrSelection() {
    if (FReadOnly)
        return true;
    if (HasSelection()) {
        FHistory.SeparateNext(); // a selection deleted is a step of its own
        DeleteSelection();
        return true;
    }
    return false;
}

// Removes the character at the caret (Delete) or, for Backspace after the
// caret moved left onto it, the character there.
bool TKelDocument::RemoveCharAtCaret(TUndoKind Kind) {
    const std::int32_t r = FCaret.Row;
    std::string T(Lines.Get(r));
    const std::int32_t c = FCaret.Col;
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
        if (FWordWrap) {
            Lines.Put(r, T);
            ReflowRows(r, r, false);
        } else {
            T += Lines.Get(r + 1);
            Lines.Put(r, T);
            Lines.Delete(r + 1);
            FChange.RowsDown(r);
            FChange.Follow(TCaretFollow::Place, false);
        }
        KeepCaretOnCharBoundary(*this);
        return true;
    }
    PushUndo(Kind, T.substr(ByteIndex(c), ByteIndex(n)));
    T.erase(ByteIndex(c), ByteIndex(n));
    Lines.Put(r, T);
    if (FWordWrap) {
        ReflowRows(r, r, false);
    } else {
        FChange.Rows(r, r);
        FChange.Follow(TCaretFollow::Place, false);
    }
    return true;
}

void TKelDocument::DeleteChar() {
    const UndoRunScope run(*this, TUndoRun::Delete);
    if (DeleteReadOnlyOrSelection())
        return;
    if (RemoveCharAtCaret(TUndoKind::DeleteChar))
        FChange.RowCount = true;
}

// Caret and selection back at the start of a new text; the view follows.
static void ShowFromTextStart(TKelDocument& e) {
    e.FCaret = {};
    e.CollapseToCaret();
    e.FPrefCol = 0;
    e.FSelActive = e.FSelAll = false;
    e.FChange.All();
    e.FChange.BackToStart = true;
    e.FChange.Follow(TCaretFollow::Place, true);
}

void TKelDocument::ClearText() {
    // The whole text goes as one undo step; the history before it stays.
    std::size_t size = 0;
    for (const std::string_view row : Lines.Items())
        size += row.size();
    size -= FinalRowEnd.size();
    if (size > static_cast<std::size_t>(FHistory.Limit())) {
        // Too long for the history, which goes; the text stays modified.
        ClearUndo();
        FHistory.MarkLost();
        if (!FModified) {
            FModified = true;
            NoteModified(true);
        }
        NoteChanged();
    } else if (size > 0) {
        std::string all;
        all.reserve(size);
        for (const std::string_view row : Lines.Items())
            all += row;
        all.resize(size);
        FHistory.SeparateNext();
        PushUndo(TUndoKind::DeleteSelection, all, DisplayPos{0, 0});
    }
    BreakUndoRun();
    Lines.Clear();
    Lines.Add(std::string(FinalRowEnd));
    ShowFromTextStart(*this);
}

void TKelDocument::LoadRows(TKelStrings::RowBatch&& Rows) {
    ClearUndo();
    Lines.Assign(std::move(Rows));
    if (FWordWrap) {
        // Cut as a paste cuts: a character too wide for a row takes one.
        Lines.CutRows([this](std::string_view rest) {
            bool fits = true;
            return static_cast<std::size_t>(CutRowLength(rest, fits));
        });
    }
    if (!FModified && (Lines.Count() > 1 || Lines.Get(0) != FinalRowEnd)) {
        FModified = true;
        NoteModified(true);
    }
    ShowFromTextStart(*this);
    NoteChanged();
}

} // namespace qorvex
