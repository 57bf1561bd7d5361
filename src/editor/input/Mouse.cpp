// Pointer input: clicks, selection by dragging, auto-scroll and the wheel.

#include "editor/KelEdit.h"
#include "editor/model/EditSupport.h"
#include "linestore/RowFormat.h"

#include <algorithm>
#include <cstdlib>

namespace qorvex {

namespace {

// A click this close to the left edge, with the view not scrolled sideways,
// selects the whole row.
constexpr int MarginStripWidth = 5;

// One wheel notch.
constexpr int WheelDelta = 120;

// Rows scrolled per wheel notch, as line requests.
constexpr int WheelRowsPerNotch = 2;

} // namespace

void TKelEdit::MoveCaretToPoint(int X, int Y) {
    FPrevEndRow = FCaretRow;
    FPrevEndCol = FCaretCol;
    // Before the font is measured there are no rows to divide by: every
    // point hits the top row.
    const std::int32_t down = FRowHeight > 0 ? std::max(0, Y - TextTopMargin) / FRowHeight : 0;
    std::int32_t row = FTopRow + down;
    row = std::min(row, FTopRow + FVisibleRows - 1);
    row = std::clamp(row, 0, Lines.Count() - 1);
    FCaretRow = row;
    FCaretCol = ColumnAtX(Lines.Get(row), FScrollX + X - TextLeftMargin);
    FPrefCol = FCaretCol;

    // The view follows by thirds of the text area, at least a pixel at a time.
    const std::int32_t step = std::max(1, FTextAreaWidth / 3);
    if (FCaretX - FScrollX > FTextAreaWidth) {
        const std::int32_t over = FCaretX - FScrollX - FTextAreaWidth;
        FScrollX += (over + step - 1) / step * step;
    }
    if (FCaretX - FScrollX < 0) {
        const std::int32_t under = FScrollX - FCaretX;
        FScrollX = std::max(0, FScrollX - (under + step - 1) / step * step);
    }
    FCaretX -= FScrollX;
}

void TKelEdit::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (OnMouseDown)
        OnMouseDown(*this, Button, Shift, X, Y);
    // A left click always gives the editor the keyboard, also the one that
    // completes a double click: keys typed after it must never reach the
    // control that had the focus before.
    if (Button == TMouseButton::mbLeft)
        Host().SetFocus();
    if (FDblClicked) {
        FDblClicked = false;
        return;
    }
    const bool shift = Host().IsKeyDown(vk::Shift);
    const std::int32_t oldScrollX = FScrollX;

    if (Button == TMouseButton::mbRight) {
        if (Host().HasPopupMenu())
            Host().PopupMenuAt(X, Y);
        return;
    }
    if (Button != TMouseButton::mbLeft)
        return;

    Host().HideCaret();
    MoveCaretToPoint(X, Y);
    FMouseTracking = true;
    const std::optional<DisplayRange> selected = GetSelectionRange();
    if (shift) {
        FSelActive = true;
        ExtendSelectionTo(Caret());
    } else if (X <= MarginStripWidth && FScrollX == 0) {
        if (HasSelection())
            CollapseSelection();
        std::string_view T = Lines.Get(FCaretRow);
        if (T.size() >= 2 && T.substr(T.size() - 2) == FinalRowEnd)
            T.remove_suffix(2);
        if (!T.empty()) {
            FAnchorRow = FPrevEndRow = FCaretRow;
            FAnchorCol = FPrevEndCol = ByteCount(T);
            FSelActive = true;
            ExtendSelectionTo(Caret());
        }
    } else if (selected && !FSelAll && !Selection().Empty()) {
        if (selected->Contains(Caret())) {
            // In a read-only editor the caret stays at the click and the
            // selection stays as it is.
            if (!FReadOnly) {
                FTextDragging = true;
                Host().BeginDrag();
            }
        } else {
            CollapseSelection();
        }
    } else {
        CollapseSelection();
    }
    if (FScrollX != oldScrollX)
        RepaintAll();
    PlaceCaret();
    Host().ShowCaret();
}

void TKelEdit::MouseMove(TShiftState Shift, int X, int Y) {
    if (OnMouseMove)
        OnMouseMove(*this, Shift, X, Y);
    TrackPointer(X, Y);
}

void TKelEdit::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (OnMouseUp)
        OnMouseUp(*this, Button, Shift, X, Y);
    FAutoScrollDir = TAutoScroll::None;
    if (FMouseTracking) {
        FMouseTracking = false;
        FRepeatCount = 0;
    }
}

void TKelEdit::DblClick() {
    if (OnDblclick)
        OnDblclick(*this);
    FDblClicked = true;
}

int TKelEdit::HandleMouseWheel(std::int16_t Delta) {
    // Fine-grained wheels and touchpads send parts of a notch; they add up
    // until they make one. A turn the other way drops what was left over.
    if ((Delta > 0 && FWheelRest < 0) || (Delta < 0 && FWheelRest > 0))
        FWheelRest = 0;
    FWheelRest += Delta;
    const std::int32_t notches = FWheelRest / WheelDelta;
    FWheelRest -= notches * WheelDelta;
    const int code = notches > 0 ? sb::LineUp : sb::LineDown;
    for (std::int32_t n = std::abs(notches); n > 0; --n)
        for (int i = 0; i < WheelRowsPerNotch; ++i)
            HandleVScroll(code, 0);
    return 0;
}

void TKelEdit::TrackPointer(int X, int Y) {
    FAutoScrollDir = TAutoScroll::None;
    FMouseX = X;
    FMouseY = Y;
    if (!FMouseTracking)
        return;
    Host().HideCaret();
    const std::int32_t oldScrollX = FScrollX;
    // Outside the text the timer moves the caret, one step per tick.
    if (Y > FVisibleRows * FRowHeight + TextTopMargin) {
        FAutoScrollDir = TAutoScroll::Down;
    } else if (Y <= TextTopMargin) {
        FAutoScrollDir = TAutoScroll::Up;
    } else if (X > FTextAreaWidth + TextLeftMargin) {
        FAutoScrollDir = TAutoScroll::Right;
    } else if (X <= TextLeftMargin && FScrollX > 0) {
        FAutoScrollDir = TAutoScroll::Left;
    } else {
        MoveCaretToPoint(X, Y);
        if (FCaretRow != FPrevEndRow || FCaretCol != FPrevEndCol) {
            if (!FTextDragging) {
                // A row selected from the margin and dragged downwards starts
                // at the beginning of its row.
                if (X < TextLeftMargin && FAnchorRow < FCaretRow)
                    FAnchorCol = 0;
                FSelActive = true;
                ExtendSelectionTo(Caret());
            }
            PlaceCaret();
        }
        if (FScrollX != oldScrollX) {
            RepaintAll();
            PlaceCaret();
        }
    }
    Host().ShowCaret();
}

void TKelEdit::AutoScrollTick() {
    switch (FAutoScrollDir) {
    case TAutoScroll::Left:
        if (FCaretCol > 0)
            MoveLeft(false);
        break;
    case TAutoScroll::Up:
        MoveUpDown(-1);
        break;
    case TAutoScroll::Down:
        MoveUpDown(1);
        break;
    case TAutoScroll::Right: {
        const std::string_view row = Lines.Get(FCaretRow);
        if (FCaretCol < ByteCount(StripLineEnd(row)))
            MoveRight(false);
        break;
    }
    default:
        break;
    }
}

std::optional<DisplayRange> TKelEdit::GetSelectionRange() const {
    if (FSelActive) {
        DisplayRange range = Selection().Range();
        // An end at the start of a row is the end of the row before it, line
        // break included.
        if (range.End.Row > 0 && range.End.Col == 0) {
            --range.End.Row;
            range.End.Col = ByteCount(Lines.Get(range.End.Row));
        }
        return range;
    }
    if (FSelAll) {
        const std::int32_t last = Lines.Count() - 1;
        return DisplayRange{{0, 0}, {last, ByteCount(Lines.Get(last))}};
    }
    return std::nullopt;
}

} // namespace qorvex
