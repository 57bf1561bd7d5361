// Text deletion and line breaking: the selection, Return, Delete, Backspace,
// their word-wise forms and emptying the editor.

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
    const std::string_view row = e.Lines.Get(r);
    const std::int32_t end =
        r == e.Lines.Count() - 1 ? std::max(0, ByteCount(row) - 2) : ByteCount(row);
    return std::clamp(col, 0, end);
}

// A whole-row selection from the margin ends after its row's CR LF. For
// cutting rows apart that end is the start of the next row; the one case
// the single-row path handles itself is a row taken whole.
void MoveEndsPastLineBreaks(TKelEdit& e) {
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
bool KeepCaretOnCharBoundary(TKelEdit& e) {
    const std::string_view T = e.Lines.Get(e.FCaret.Row);
    const std::int32_t c = SnapToCharBoundary(T, e.FCaret.Col);
    if (c == e.FCaret.Col)
        return false;
    e.FCaret.Col = e.FPrefCol = c;
    e.CollapseToCaret();
    e.FCaretX = PrefixWidth(e, T, c) - e.FScrollX;
    return true;
}

} // namespace

void TKelEdit::GetSelText(std::string& S) {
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

void TKelEdit::DeleteSelection(bool Repaint) {
    // Undo puts text back at the recorded column and must not be moved.
    const bool undoing = FUndoing;
    MoveEndsPastLineBreaks(*this);
    std::string T;
    GetSelText(T);
    FSelActive = false;
    FSelAll = false;
    if (!FUndoing)
        PushUndo(TUndoKind::DeleteSelection, T);
    Host().HideCaret();

    if (FCaret.Row == FAnchor.Row) {
        const std::int32_t r = FCaret.Row;
        std::string row(Lines.Get(r));
        const DisplayRange sel = DisplayRange::Between(Anchor(), Caret());
        const std::int32_t a = SelCol(*this, sel.Start.Col, r);
        const std::int32_t b = SelCol(*this, sel.End.Col, r);
        row.erase(ByteIndex(a), ByteIndex(b - a));
        FAnchor.Col = a;
        // A row taken whole, line break included, goes; the final row never
        // loses its terminator, so it is never empty.
        const bool removed = row.empty() && r < Lines.Count() - 1;
        if (removed)
            Lines.Delete(r);
        else
            Lines.Put(r, row);
        FCaretX = PrefixWidth(*this, row, a) - FScrollX;

        if (FWordWrap) {
            FCaret.Col = a;
            ReflowRows(FCaretX, r, r, T.find(HardRowEnd) != std::string::npos, Repaint || FUndoing);
            FUndoing = false;
        } else {
            FCaretY = (r - FTopRow) * FRowHeight;
            const auto redrawRow = [&] {
                if (removed) {
                    RepaintRows(TRepaintKind::CaretDown, 0, 0);
                } else {
                    DrawRow(FCaretX, FCaretY, Lines.Get(r));
                    ColorizeUrls(r, r);
                }
            };
            FCaret.Row = r;
            FCaret.Col = a;
            if (FUndoing) {
                redrawRow();
                FUndoing = false;
            }
            FAnchor.Row = FPrevEnd.Row = FCaret.Row;
            FAnchor.Col = FPrevEnd.Col = FPrefCol = FCaret.Col;
            if (Repaint && !ScrollCaretIntoView(true)) {
                redrawRow();
                UpdateVertScrollBar(true);
                UpdateHorzScrollBar(true);
                PlaceCaret();
            }
        }
    } else {
        // Row p keeps its part before the range and takes row q's part after it.
        const DisplayRange sel = DisplayRange::Between(Anchor(), Caret());
        const bool caretFirst = sel.Start == Caret();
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

        FCaretX = PrefixWidth(*this, Lines.Get(p), FCaret.Col) - FScrollX;
        FAnchor.Row = FPrevEnd.Row = p;
        FAnchor.Col = FPrevEnd.Col = FPrefCol = FCaret.Col;
        if (!caretFirst) {
            FSelEnd.Row = p;
            FSelEnd.Col = FCaret.Col;
        }
        FCaretY = (p - FTopRow) * FRowHeight;
        if (FWordWrap) {
            ReflowRows(FCaretX, p, p, true, Repaint);
        } else if (Repaint && !ScrollCaretIntoView(true)) {
            DrawRow(FCaretX, FCaretY, Lines.Get(p));
            ColorizeUrls(p, p);
            RepaintRows(TRepaintKind::BelowCaretDown, 0, 0);
            UpdateVertScrollBar(true);
            PlaceCaret();
        }
    }
    // No selection remains: the anchor stands on the caret.
    FAnchor.Row = FCaret.Row;
    FAnchor.Col = FCaret.Col;
    if (undoing)
        FRemovedText = std::move(T);
    if (!undoing && KeepCaretOnCharBoundary(*this))
        PlaceCaret();
    Host().ShowCaret();
}

void TKelEdit::InsertLineBreak() {
    if (FReadOnly)
        return;
    const UndoStepScope step(*this);
    if (HasSelection())
        DeleteSelection(true);
    Host().HideCaret();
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
        ReflowRows(FCaretX, r, r + 1, false, false);
    else
        UpdateVertScrollBar(true);

    if (FCaret.Row - FTopRow + FEdgeRows >= FVisibleRows) {
        FScrollMovesCaret = false;
        HandleVScroll(sb::LineDown, 0);
    }
    ++FCaret.Row;
    if (FScrollX > 0) {
        FScrollX = 0;
        RepaintAll();
    } else {
        RepaintRows(TRepaintKind::AboveCaretDown, 0, 0);
    }
    FCaret.Col = FAnchor.Col = FPrevEnd.Col = FCaretX = FPrefCol = 0;
    FAnchor.Row = FPrevEnd.Row = FCaret.Row;
    PlaceCaret();
    Host().ShowCaret();
}

// The common start of Delete, Backspace and the word deletions: nothing
// happens in a read-only editor, and a selection is what gets deleted.
static bool DeletedReadOnlyOrSelection(TKelEdit& e) {
    if (e.FReadOnly)
        return true;
    if (e.HasSelection()) {
        e.FHistory.SeparateNext(); // a selection deleted is a step of its own
        e.DeleteSelection(true);
        return true;
    }
    return false;
}

// Removes the character at the caret (Delete) or, for Backspace after the
// caret moved left onto it, the character there. Returns false when there was
// nothing to remove.
static bool RemoveCharAtCaret(TKelEdit& e, TUndoKind kind) {
    const std::int32_t r = e.FCaret.Row;
    std::string T(e.Lines.Get(r));
    const std::int32_t c = e.FCaret.Col;
    if (c < 0 || c >= ByteCount(T))
        return false;

    std::int32_t n = 1;
    if (cp932::ByteTypeAt(T, ByteIndex(c + 1)) == cp932::ByteType::Trail) {
        n = 2;
    } else if (T[ByteIndex(c)] == '\0') {
        return false;
    } else if (T[ByteIndex(c)] == '\r') {
        e.PushUndo(kind, std::string(HardRowEnd));
        T.erase(ByteIndex(c), 2);
        if (e.FWordWrap) {
            e.Lines.Put(r, T);
            e.ReflowRows(e.FCaretX, r, r, false, true);
        } else {
            T += e.Lines.Get(r + 1);
            e.Lines.Put(r, T);
            e.Lines.Delete(r + 1);
            e.RepaintRows(TRepaintKind::CaretDown, 0, 0);
            if (kind == TUndoKind::Backspace)
                e.UpdateVertScrollBar(true);
        }
        KeepCaretOnCharBoundary(e);
        return true;
    }
    e.PushUndo(kind, T.substr(ByteIndex(c), ByteIndex(n)));
    T.erase(ByteIndex(c), ByteIndex(n));
    e.Lines.Put(r, T);
    if (e.FWordWrap) {
        e.ReflowRows(e.FCaretX, r, r, false, true);
    } else {
        e.DrawRow(e.FCaretX, (r - e.FTopRow) * e.FRowHeight, T);
        e.ColorizeUrls(r, r);
        if (kind == TUndoKind::Backspace)
            e.UpdateHorzScrollBar(true);
    }
    return true;
}

void TKelEdit::DeleteChar() {
    const UndoRunScope run(*this, TUndoRun::Delete);
    if (DeletedReadOnlyOrSelection(*this))
        return;
    Host().HideCaret();
    if (RemoveCharAtCaret(*this, TUndoKind::DeleteChar)) {
        UpdateVertScrollBar(true);
        if (!FWordWrap)
            UpdateHorzScrollBar(true);
        PlaceCaret();
    }
    Host().ShowCaret();
}

void TKelEdit::BackspaceChar() {
    const UndoRunScope run(*this, TUndoRun::Backspace);
    if (DeletedReadOnlyOrSelection(*this))
        return;
    if (FCaret.Row == 0 && FCaret.Col == 0)
        return;
    MoveLeft(false);
    // The step left is part of the deletion: even with Shift held it must not
    // leave a selection behind.
    FSelActive = false;
    CollapseToCaret();
    Host().HideCaret();
    RemoveCharAtCaret(*this, TUndoKind::Backspace);
    PlaceCaret();
    Host().ShowCaret();
}

void TKelEdit::DeleteWordRight() {
    if (DeletedReadOnlyOrSelection(*this))
        return;
    const std::string_view T = Lines.Get(FCaret.Row);
    const std::int32_t c = FCaret.Col;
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
    FAnchor.Row = FCaret.Row;
    FAnchor.Col = c;
    std::string passed;
    FCaret.Col = FindWordBoundary(true, passed);
    DeleteSelection(true);
}

void TKelEdit::DeleteWordLeft() {
    if (DeletedReadOnlyOrSelection(*this))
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
    DeleteSelection(true);
}

// Caret, selection and scrolling back at the start of a new text, drawn.
static void ShowFromTextStart(TKelEdit& e) {
    e.FCaret.Col = e.FCaret.Row = e.FAnchor.Row = e.FAnchor.Col = e.FSelEnd.Col = e.FSelEnd.Row = 0;
    e.FCaretX = e.FTopRow = e.FScrollX = e.FPrevEnd.Row = e.FPrevEnd.Col = e.FPrefX = e.FPrefXCol =
        e.FPrefCol = 0;
    e.FRepeatCount = 0;
    e.FSelActive = e.FSelAll = e.FMouseTracking = false;
    e.FScrollMovesCaret = true;
    e.UpdateCompositionFont(TextLeftMargin, TextTopMargin);
    e.Host().SetScrollPos(TScrollBarKind::Vert, 0, false);
    e.Host().SetScrollPos(TScrollBarKind::Horz, 0, false);
    e.Host().HideCaret();
    e.RepaintAll();
    e.UpdateVertScrollBar(true);
    e.PlaceCaret();
    e.Host().ShowCaret();
}

void TKelEdit::ClearText() {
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
            DoChangeModify(true);
        }
        DoChange();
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

void TKelEdit::LoadRows(TKelStrings::RowBatch&& Rows) {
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
        DoChangeModify(true);
    }
    ShowFromTextStart(*this);
    DoChange();
}

} // namespace qorvex
