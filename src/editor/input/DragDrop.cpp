// Dragging the selected text to another place in the editor: released
// without Ctrl it moves there, with Ctrl it is copied there.

#include "editor/KelEdit.h"
#include "editor/model/EditSupport.h"

#include <tuple>

namespace qorvex {

namespace {

struct TextPos {
    std::int32_t Col = 0;
    std::int32_t Row = 0;
};

bool Before(const TextPos& a, const TextPos& b) {
    return std::tie(a.Row, a.Col) < std::tie(b.Row, b.Col);
}

// Where a position after a removed range lands once the range is gone.
// Positions are logical: the removed line breaks join the range's lines.
TextPos AfterRemoval(TextPos p, const TextPos& start, const TextPos& end) {
    if (Before(p, end))
        return p;
    if (p.Row == end.Row)
        return TextPos{start.Col + (p.Col - end.Col), start.Row};
    return TextPos{p.Col, p.Row - (end.Row - start.Row)};
}

// A row selected from the margin has its anchor after the row's line break:
// that is the start of the next row, where the deletion and the mapping of
// the drop expect it.
void PastLineBreak(const TKelEdit& e, std::int32_t& col, std::int32_t& row) {
    const std::string_view stored = e.Lines.Get(row);
    if (col >= ByteCount(stored) && row + 1 < e.Lines.Count() && stored.ends_with(HardRowEnd)) {
        col = 0;
        ++row;
    }
}

} // namespace

void TKelEdit::DoStartDrag() {
    if (OnStartDrag)
        OnStartDrag(*this);
    FMouseTracking = true;
    // The caret before the click that started the drag: the selection's
    // moving end.
    FDragCol = FPrevEndCol;
    FDragRow = FPrevEndRow;
}

void TKelEdit::DragOver(const void* Source, int X, int Y, TDragState State, bool& Accept) {
    if (OnDragOver)
        OnDragOver(*this, Source, X, Y, State, Accept);
    if (State == TDragState::dsDragMove)
        TrackPointer(X, Y);
    else if (State == TDragState::dsDragLeave)
        FAutoScrollDir = TAutoScroll::None; // no scrolling while the pointer says "no drop"
    Accept = Source == this;
}

void TKelEdit::DragDrop(const void* Source, int X, int Y) {
    if (OnDragDrop)
        OnDragDrop(*this, Source, X, Y);
}

void TKelEdit::DoEndDrag(const void* Target, int X, int Y) {
    if (OnEndDrag)
        OnEndDrag(*this, Target, X, Y);
    const bool wasDragging = FTextDragging;
    FMouseTracking = false;
    FTextDragging = false;
    FAutoScrollDir = TAutoScroll::None;
    FRepeatCount = 0;

    std::int32_t startCol = 0;
    std::int32_t startRow = 0;
    std::int32_t endCol = 0;
    std::int32_t endRow = 0;
    const bool selected = GetSelectionRange(startCol, startRow, endCol, endRow);
    // A release inside the selection (a click that was not dragged) only
    // places the caret. So does a drag that ends anywhere but on this
    // editor: the user was shown that nothing would be dropped.
    if (!wasDragging || !selected || FSelAll || SelectionEmpty() || Target != this ||
        InSelection(FCaretCol, FCaretRow, startCol, startRow, endCol, endRow)) {
        CollapseSelection();
    } else {
        const bool copy = Host().IsKeyDown(vk::Control);
        TextPos drop{FCaretCol, FCaretRow};
        // Anchor and caret span the selection again.
        FCaretCol = FDragCol;
        FCaretRow = FDragRow;
        PastLineBreak(*this, FCaretCol, FCaretRow);
        PastLineBreak(*this, FAnchorCol, FAnchorRow);
        // The dropped text is taken from here, not read back from the
        // clipboard: a failed or lossy clipboard never changes it.
        std::string text;
        GetSelText(text);
        CopyToClipboard();
        Host().HideCaret();

        TextPos start{FAnchorCol, FAnchorRow};
        TextPos end{FCaretCol, FCaretRow};
        if (Before(end, start))
            std::swap(start, end);
        // The removal re-wraps rows; logical positions survive it.
        if (FWordWrap) {
            DisplayToLogical(drop.Col, drop.Row);
            DisplayToLogical(start.Col, start.Row);
            DisplayToLogical(end.Col, end.Row);
        }
        if (copy) {
            CollapseSelection();
        } else {
            DeleteSelection(false);
            drop = AfterRemoval(drop, start, end);
        }
        if (FWordWrap)
            LogicalToDisplay(drop.Col, drop.Row);
        FCaretCol = FAnchorCol = drop.Col;
        FCaretRow = FAnchorRow = drop.Row;
        PushUndo(TUndoKind::Insert, text);
        InsertAtCaret(text, false);
        FPrefCol = FCaretCol;
        FAnchorCol = FPrevEndCol = FSelEndCol = FCaretCol;
        FAnchorRow = FPrevEndRow = FSelEndRow = FCaretRow;
        RepaintAll();
        UpdateVertScrollBar(true);
        PlaceCaret();
        // Text removed above the view can leave the caret outside it.
        ScrollCaretIntoView(true);
        Host().ShowCaret();
    }
    if (DragCursor != TDragCursor::Move) {
        Host().ShowScreenCursor(TDragCursor::Move);
        DragCursor = TDragCursor::Move;
    }
}

bool TKelEdit::WndProc(std::uint32_t Msg, std::uint32_t WParam) {
    if (!FTextDragging)
        return false;
    switch (Msg) {
    case wm::KeyDown:
        if (Host().IsKeyDown(vk::Control) && DragCursor != TDragCursor::Copy) {
            Host().ShowScreenCursor(TDragCursor::Copy);
            DragCursor = TDragCursor::Copy;
        }
        // Only the modifier keys pass: nothing edits or moves the caret
        // under the dragged text.
        return WParam != vk::Control && WParam != vk::Shift && WParam != vk::Menu;
    case wm::KeyUp:
        if (!Host().IsKeyDown(vk::Control) && DragCursor != TDragCursor::Move) {
            Host().ShowScreenCursor(TDragCursor::Move);
            DragCursor = TDragCursor::Move;
        }
        return false;
    case wm::Char:
    case wm::SysChar:
    case wm::ImeComposition:
    case wm::ImeChar:
        return true;
    default:
        return false;
    }
}

} // namespace qorvex
