// Dragging the selected text to another place in the editor: released
// without Ctrl it moves there, with Ctrl it is copied there.

#include "editor/KelEdit.h"
#include "editor/model/EditSupport.h"

#include <optional>

namespace qorvex {

namespace {

// Where a position after a removed range lands once the range is gone.
// Positions are logical: the removed line breaks join the range's lines.
LogicalPos AfterRemoval(LogicalPos p, const LogicalRange& removed) {
    if (p < removed.End)
        return p;
    if (p.Line == removed.End.Line)
        return {removed.Start.Line, removed.Start.Offset + (p.Offset - removed.End.Offset)};
    return {p.Line - (removed.End.Line - removed.Start.Line), p.Offset};
}

// A row selected from the margin has its anchor after the row's line break:
// that is the start of the next row, where the deletion and the mapping of
// the drop expect it.
DisplayPos PastLineBreak(const TKelEdit& e, DisplayPos p) {
    const std::string_view stored = e.Doc().Lines.Get(p.Row);
    if (p.Col >= ByteCount(stored) && p.Row + 1 < e.Doc().Lines.Count() && EndsHard(stored))
        return {p.Row + 1, 0};
    return p;
}

} // namespace

void TKelEdit::DoStartDrag() {
    if (OnStartDrag)
        OnStartDrag(*this);
    FInput.FMouseTracking = true;
    // The caret before the click that started the drag: the selection's
    // moving end.
    FInput.FDrag.Col = FDoc.FPrevEnd.Col;
    FInput.FDrag.Row = FDoc.FPrevEnd.Row;
}

void TKelEdit::DragOver(const void* Source, int X, int Y, TDragState State, bool& Accept) {
    if (OnDragOver)
        OnDragOver(*this, Source, X, Y, State, Accept);
    if (State == TDragState::dsDragMove)
        TrackPointer(X, Y);
    else if (State == TDragState::dsDragLeave)
        FInput.FAutoScrollDir = TAutoScroll::None; // no scrolling while the pointer says "no drop"
    Accept = Source == this;
}

void TKelEdit::DragDrop(const void* Source, int X, int Y) {
    if (OnDragDrop)
        OnDragDrop(*this, Source, X, Y);
}

void TKelEdit::DoEndDrag(const void* Target, int X, int Y) {
    if (OnEndDrag)
        OnEndDrag(*this, Target, X, Y);
    const bool wasDragging = FInput.FTextDragging;
    FInput.FMouseTracking = false;
    FInput.FTextDragging = false;
    FInput.FAutoScrollDir = TAutoScroll::None;
    FInput.FRepeatCount = 0;

    const std::optional<DisplayRange> selected = GetSelectionRange();
    // A release inside the selection (a click that was not dragged) only
    // places the caret. So does a drag that ends anywhere but on this
    // editor: the user was shown that nothing would be dropped.
    if (!wasDragging || !selected || FDoc.FSelAll || Selection().Empty() || Target != this ||
        selected->Contains(Caret())) {
        CollapseSelection();
    } else {
        const bool copy = Host().IsKeyDown(vk::Control);
        const DisplayPos dropAt = Caret();
        // Anchor and caret span the selection again.
        FDoc.FCaret.Col = FInput.FDrag.Col;
        FDoc.FCaret.Row = FInput.FDrag.Row;
        FDoc.FCaret = PastLineBreak(*this, FDoc.FCaret);
        FDoc.FAnchor = PastLineBreak(*this, FDoc.FAnchor);
        // The dropped text is taken from here, not read back from the
        // clipboard: a failed or lossy clipboard never changes it.
        std::string text;
        GetSelText(text);
        CopyToClipboard();

        // A move is one undo step, drawn once.
        const TEditScope edit(*this);
        const UndoStepScope step(FDoc);
        // The removal re-wraps rows; logical positions survive it.
        const DisplayRange moved = DisplayRange::Between(Anchor(), Caret());
        const LogicalRange removed{ToLogical(moved.Start), ToLogical(moved.End)};
        LogicalPos drop = ToLogical(dropAt);
        if (copy) {
            DropSelection();
        } else {
            DeleteSelection();
            drop = AfterRemoval(drop, removed);
        }
        SetCaret(ToDisplay(drop));
        SetAnchor(Caret());
        PushUndo(TUndoKind::Insert, text);
        InsertAtCaret(text);
        FDoc.FPrefCol = FDoc.FCaret.Col;
        CollapseToCaret();
        // Text removed above the view can leave the caret outside it.
        FDoc.FChange.All();
        FDoc.FChange.Follow(TCaretFollow::Show, true);
    }
    if (DragCursor != TDragCursor::Move) {
        Host().ShowScreenCursor(TDragCursor::Move);
        DragCursor = TDragCursor::Move;
    }
}

bool TKelEdit::WndProc(std::uint32_t Msg, std::uint32_t WParam) {
    if (!FInput.FTextDragging)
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
