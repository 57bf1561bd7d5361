// Pointer input: clicks, selection by dragging, auto-scroll and the wheel.

#include "editor/KelEdit.h"
#include "editor/model/EditSupport.h"
#include "linestore/RowFormat.h"
#include "platform/cp932.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace qorvex {

namespace {

// A click this close to the left edge, with the view not scrolled sideways,
// selects the whole row.
constexpr int MarginStripWidth = 5;

// One wheel notch.
constexpr int WheelDelta = 120;

} // namespace

void TKelEdit::SelectWordAt(int X, int Y) {
    const std::int32_t oldScrollX = FView.FScrollX;
    Host().HideCaret();
    // The pointer aims at the text the view showed at the first press: that
    // press, or finding this one's column, may have scrolled it since.
    FView.FScrollX = FView.FPressScrollX;
    const std::int32_t pointX = FView.FScrollX + X - TextLeftMargin;
    MoveCaretToPoint(X, Y);
    FInput.FMouseTracking = false;
    const std::string_view text = StripLineEnd(FDoc.Lines.Get(FDoc.FCaret.Row));
    // The character starts of the row, judged from its start.
    std::vector<std::int32_t> starts;
    for (std::size_t i = 0; i < text.size(); i += cp932::PairsAt(text, i) ? 2 : 1)
        starts.push_back(static_cast<std::int32_t>(i));
    const auto codeAt = [&](std::size_t k) {
        const auto at = static_cast<std::size_t>(starts[k]);
        const auto lead = static_cast<unsigned char>(text[at]);
        return cp932::PairsAt(text, at) ? lead * 256u + static_cast<unsigned char>(text[at + 1])
                                        : static_cast<std::uint32_t>(lead);
    };
    // The character under the pointer: the one after the boundary the
    // click found, or the one before it when the pointer lies left of it.
    std::size_t k = static_cast<std::size_t>(
        std::lower_bound(starts.begin(), starts.end(), FDoc.FCaret.Col) - starts.begin());
    const bool leftOfBoundary = pointX < FView.FCaretX + FView.FScrollX;
    if (k > 0 && (k == starts.size() || leftOfBoundary))
        --k;
    if (k >= starts.size()) {
        // An empty row: the click only places the caret.
        CollapseSelection();
        if (FView.FScrollX != oldScrollX)
            RepaintAll();
        PlaceCaret();
        Host().ShowCaret();
        return;
    }
    const int word = CharClass(codeAt(k));
    std::size_t first = k;
    while (first > 0 && CharClass(codeAt(first - 1)) == word)
        --first;
    std::size_t last = k + 1;
    while (last < starts.size() && CharClass(codeAt(last)) == word)
        ++last;
    const std::int32_t end = last < starts.size() ? starts[last] : ByteCount(text);
    if (FView.FScrollX != oldScrollX)
        RepaintAll();
    Host().ShowCaret();
    SelectRange({FDoc.FCaret.Row, starts[first]}, {FDoc.FCaret.Row, end});
}

void TKelEdit::MoveCaretToPoint(int X, int Y) {
    FDoc.FPrevEnd.Row = FDoc.FCaret.Row;
    FDoc.FPrevEnd.Col = FDoc.FCaret.Col;
    // Before the font is measured there are no rows to divide by: every
    // point hits the top row.
    const std::int32_t down =
        FView.FRowHeight > 0 ? std::max(0, Y - TextTopMargin) / FView.FRowHeight : 0;
    std::int32_t row = FView.FTopRow + down;
    row = std::min(row, FView.FTopRow + FView.FVisibleRows - 1);
    row = std::clamp(row, 0, FDoc.Lines.Count() - 1);
    FDoc.FCaret.Row = row;
    FDoc.FCaret.Col = ColumnAtX(FDoc.Lines.Get(row), FView.FScrollX + X - TextLeftMargin);
    FDoc.FPrefCol = FDoc.FCaret.Col;

    // The view follows by thirds of the text area, at least a pixel at a time.
    const std::int32_t step = std::max(1, FView.FTextAreaWidth / 3);
    if (FView.FCaretX - FView.FScrollX > FView.FTextAreaWidth) {
        const std::int32_t over = FView.FCaretX - FView.FScrollX - FView.FTextAreaWidth;
        FView.FScrollX += (over + step - 1) / step * step;
    }
    if (FView.FCaretX - FView.FScrollX < 0) {
        const std::int32_t under = FView.FScrollX - FView.FCaretX;
        FView.FScrollX = std::max(0, FView.FScrollX - (under + step - 1) / step * step);
    }
    FView.FCaretX -= FView.FScrollX;
}

void TKelEdit::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (OnMouseDown)
        OnMouseDown(*this, Button, Shift, X, Y);
    // A left click always gives the editor the keyboard, also the one that
    // completes a double click: keys typed after it must never reach the
    // control that had the focus before.
    if (Button == TMouseButton::mbLeft)
        Host().SetFocus();
    const bool shift = Host().IsKeyDown(vk::Shift);
    if (FInput.FDblClicked) {
        FInput.FDblClicked = false;
        // A double click selects the word under the pointer; in the margin
        // it selects the row, as a click does.
        if (Button == TMouseButton::mbLeft && !shift &&
            !(X <= MarginStripWidth && FView.FScrollX == 0)) {
            SelectWordAt(X, Y);
            return;
        }
        if (Button != TMouseButton::mbLeft || shift)
            return;
    }
    const std::int32_t oldScrollX = FView.FScrollX;

    if (Button == TMouseButton::mbRight) {
        ShowPopupMenu(X, Y);
        return;
    }
    if (Button != TMouseButton::mbLeft)
        return;

    Host().HideCaret();
    FView.FPressScrollX = FView.FScrollX;
    MoveCaretToPoint(X, Y);
    BreakUndoRun();
    FInput.FMouseTracking = true;
    const std::optional<DisplayRange> selected = GetSelectionRange();
    if (shift) {
        FDoc.FSelActive = true;
        ExtendSelectionTo(Caret());
    } else if (X <= MarginStripWidth && FView.FScrollX == 0) {
        if (HasSelection())
            CollapseSelection();
        std::string_view T = FDoc.Lines.Get(FDoc.FCaret.Row);
        if (T.size() >= 2 && T.substr(T.size() - 2) == FinalRowEnd)
            T.remove_suffix(2);
        if (!T.empty()) {
            FDoc.FAnchor.Row = FDoc.FPrevEnd.Row = FDoc.FCaret.Row;
            FDoc.FAnchor.Col = FDoc.FPrevEnd.Col = ByteCount(T);
            FDoc.FSelActive = true;
            ExtendSelectionTo(Caret());
        }
    } else if (selected && !FDoc.FSelAll && !Selection().Empty()) {
        if (selected->Contains(Caret())) {
            // In a read-only editor the caret stays at the click and the
            // selection stays as it is.
            if (!FDoc.FReadOnly) {
                FInput.FTextDragging = true;
                Host().BeginDrag();
            }
        } else {
            CollapseSelection();
        }
    } else {
        CollapseSelection();
    }
    if (FView.FScrollX != oldScrollX)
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
    FInput.FAutoScrollDir = TAutoScroll::None;
    if (FInput.FMouseTracking) {
        FInput.FMouseTracking = false;
        FInput.FRepeatCount = 0;
    }
}

void TKelEdit::DblClick() {
    if (OnDblclick)
        OnDblclick(*this);
    FInput.FDblClicked = true;
}

int TKelEdit::HandleMouseWheel(std::int16_t Delta) {
    // Fine-grained wheels and touchpads send parts of a notch; they add up
    // until they make one. A turn the other way drops what was left over.
    if ((Delta > 0 && FInput.FWheelRest < 0) || (Delta < 0 && FInput.FWheelRest > 0))
        FInput.FWheelRest = 0;
    FInput.FWheelRest += Delta;
    const std::int32_t notches = FInput.FWheelRest / WheelDelta;
    FInput.FWheelRest -= notches * WheelDelta;
    // A notch scrolls the lines the system asks for, or a page.
    const int lines = Host().WheelScrollLines();
    const bool page = lines == WheelScrollsPage;
    const int code = page ? (notches > 0 ? sb::PageUp : sb::PageDown)
                          : (notches > 0 ? sb::LineUp : sb::LineDown);
    const int perNotch = page ? 1 : std::max(0, lines);
    // The wheel moves the view only, as the scroll bar does.
    for (std::int32_t n = std::abs(notches); n > 0; --n)
        for (int i = 0; i < perNotch; ++i)
            ScrollView(code, 0);
    return 0;
}

void TKelEdit::TrackPointer(int X, int Y) {
    FInput.FAutoScrollDir = TAutoScroll::None;
    FInput.FMouseX = X;
    FInput.FMouseY = Y;
    if (!FInput.FMouseTracking)
        return;
    Host().HideCaret();
    const std::int32_t oldScrollX = FView.FScrollX;
    // Outside the text the timer moves the caret, one step per tick.
    if (Y > FView.FVisibleRows * FView.FRowHeight + TextTopMargin) {
        FInput.FAutoScrollDir = TAutoScroll::Down;
    } else if (Y <= TextTopMargin) {
        FInput.FAutoScrollDir = TAutoScroll::Up;
    } else if (X > FView.FTextAreaWidth + TextLeftMargin) {
        FInput.FAutoScrollDir = TAutoScroll::Right;
    } else if (X <= TextLeftMargin && FView.FScrollX > 0) {
        FInput.FAutoScrollDir = TAutoScroll::Left;
    } else {
        MoveCaretToPoint(X, Y);
        if (FDoc.FCaret.Row != FDoc.FPrevEnd.Row || FDoc.FCaret.Col != FDoc.FPrevEnd.Col) {
            if (!FInput.FTextDragging) {
                // A row selected from the margin and dragged downwards starts
                // at the beginning of its row.
                if (X < TextLeftMargin && FDoc.FAnchor.Row < FDoc.FCaret.Row)
                    FDoc.FAnchor.Col = 0;
                FDoc.FSelActive = true;
                ExtendSelectionTo(Caret());
            }
            PlaceCaret();
        }
        if (FView.FScrollX != oldScrollX) {
            RepaintAll();
            PlaceCaret();
        }
    }
    Host().ShowCaret();
}

void TKelEdit::AutoScrollTick() {
    switch (FInput.FAutoScrollDir) {
    case TAutoScroll::Left:
        if (FDoc.FCaret.Col > 0)
            MoveLeft(false);
        break;
    case TAutoScroll::Up:
        MoveUpDown(-1);
        break;
    case TAutoScroll::Down:
        MoveUpDown(1);
        break;
    case TAutoScroll::Right: {
        const std::string_view row = FDoc.Lines.Get(FDoc.FCaret.Row);
        if (FDoc.FCaret.Col < ByteCount(StripLineEnd(row)))
            MoveRight(false);
        break;
    }
    default:
        break;
    }
}

std::optional<DisplayRange> TKelEdit::GetSelectionRange() const {
    if (FDoc.FSelActive) {
        DisplayRange range = Selection().Range();
        // An end at the start of a row is the end of the row before it, line
        // break included.
        if (range.End.Row > 0 && range.End.Col == 0) {
            --range.End.Row;
            range.End.Col = ByteCount(FDoc.Lines.Get(range.End.Row));
        }
        return range;
    }
    if (FDoc.FSelAll) {
        const std::int32_t last = FDoc.Lines.Count() - 1;
        return DisplayRange{{0, 0}, {last, ByteCount(FDoc.Lines.Get(last))}};
    }
    return std::nullopt;
}

} // namespace qorvex
