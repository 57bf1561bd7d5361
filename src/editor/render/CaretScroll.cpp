// The system caret, the IME composition window that follows it, the scroll
// bars and scrolling the view (FTopRow, FScrollX).

#include "editor/KelEdit.h"
#include "editor/render/RenderUtil.h"
#include "linestore/RowFormat.h"
#include "platform/cp932.h"

#include <algorithm>

namespace qorvex {

namespace {

// Scroll bar ranges stay within 16-bit thumb positions.
constexpr std::int32_t MaxScrollUnits = 32767;

// Pixels the caret may come to either side of the text area before the view
// follows it.
constexpr std::int32_t CaretEdgeMargin = 3;

// Client x of the system caret. A caret scrolled out to the left is parked
// just outside the client area.
std::int32_t CaretClientX(std::int32_t caretX) {
    return caretX < 0 ? -5 : caretX + TextLeftMargin;
}

} // namespace

void TKelEdit::HandleSetFocus() {
    UpdateCompositionFont(FCaretX + TextLeftMargin, FCaretY + TextTopMargin);
    FHost.CreateCaret(2, FCharHeight);
    // Parked like PlaceCaret does, so a caret scrolled out to the left never
    // shows in the margin.
    FHost.SetCaretPos(CaretClientX(FCaretX), FCaretY + TextTopMargin);
    FHost.ShowCaret();
}

void TKelEdit::HandleKillFocus() {
    FHost.HideCaret();
    FHost.DestroyCaret();
}

void TKelEdit::PlaceCaret() {
    FCaretY = (FCaret.Row - FTopRow) * FRowHeight;
    FCompForm.Pos = TPoint{FCaretX + TextLeftMargin, FCaretY + TextTopMargin};
    FHost.SetCompositionWindow(FCompForm);
    FHost.SetCaretPos(CaretClientX(FCaretX), FCaretY + TextTopMargin);
    DoSelectionChange();
}

void TKelEdit::UpdateCompositionFont(std::int32_t X, std::int32_t Y) {
    if (!FHost.HasImeContext()) {
        return;
    }
    // The canvas font is chosen by point size, so its height value is
    // negative; the composition font takes the cell height it stands for.
    FHost.SetCompositionFont(-Canvas().FontHeightValue(), FFont.Name);
    FCompForm.Style = CfsPoint;
    FCompForm.Pos = TPoint{X, Y};
    FHost.SetCompositionWindow(FCompForm);
}

bool TKelEdit::MoveCaretTo(DisplayPos P, bool Collapse) {
    auto [Row, Col] = P;
    std::int32_t x = 0;
    bool moved = false;
    if (Col < 0) {
        x = FCaretX;
        Row = FCaret.Row;
    } else {
        Row = std::clamp(Row, 0, Lines.Count() - 1);
        const std::string_view row = Lines.Get(Row);
        const auto length = static_cast<std::int32_t>(row.size());
        std::int32_t col = std::min(Col, HasLineEnd(row) ? length - 2 : length);
        // A position inside a double-byte character means the character's start.
        if (cp932::ByteTypeAt(row, static_cast<std::size_t>(col)) == cp932::ByteType::Trail)
            --col;
        x = Canvas().TextWidth(ExpandTabs(std::string_view(row).substr(0, col))) - FScrollX;
        FCaretX = x;
        if (Collapse) {
            FAnchor.Col = FPrevEnd.Col = FSelEnd.Col = col;
            FAnchor.Row = FPrevEnd.Row = FSelEnd.Row = Row;
        }
        FCaret.Col = col;
        FCaret.Row = Row;
        moved = true;
    }

    bool scrolled = false;
    if (ScrollToShow(x, Row)) {
        FHost.HideCaret();
        UpdateVertScrollBar(true);
        UpdateHorzScrollBar(true);
        RepaintAll();
        PlaceCaret();
        FHost.ShowCaret();
        scrolled = true;
    } else if (moved) {
        PlaceCaret();
    }
    if (Collapse) {
        FAnchor.Col = FPrevEnd.Col = FSelEnd.Col = FCaret.Col;
        FAnchor.Row = FPrevEnd.Row = FSelEnd.Row = FCaret.Row;
    }
    FPrefCol = FCaret.Col;
    return scrolled;
}

bool TKelEdit::ScrollToShow(std::int32_t X, std::int32_t Row) {
    const std::int32_t oldScrollX = FScrollX;
    const std::int32_t oldTopRow = FTopRow;

    // Sideways the caret lands at four fifths of the text area's width.
    const std::int32_t target = FTextAreaWidth - FTextAreaWidth / 5;
    if (X > FTextAreaWidth - CaretEdgeMargin) {
        FScrollX += X - target;
    } else if (X < CaretEdgeMargin) {
        FScrollX = std::max(0, FScrollX + X - target);
    }
    FCaretX += oldScrollX - FScrollX;

    if (Row < FTopRow) {
        FTopRow = std::max(0, Row - FVisibleRows / 5);
        if (Lines.Count() < FVisibleRows - FEdgeRows) {
            FTopRow = 0;
        }
    } else if (Row - FTopRow >= FVisibleRows) {
        FTopRow = std::max(0, Row - (FVisibleRows - FVisibleRows / 5));
    }
    return FScrollX != oldScrollX || FTopRow != oldTopRow;
}

void TKelEdit::UpdateHorzScrollBar(bool Redraw) {
    // Measured on the visible rows as stored, whether or not the bar is shown.
    FMaxRowWidth = 1;
    const std::int32_t last = std::min(Lines.Count() - 1, FTopRow + FVisibleRows - 1);
    for (std::int32_t row = std::max(0, FTopRow); row <= last; ++row) {
        FMaxRowWidth = std::max(FMaxRowWidth, Canvas().TextWidth(Lines.Get(row)));
    }
    if (!FHorzScrollBar) {
        return;
    }
    FHost.EnableScrollBarArrows(TScrollBarKind::Horz, FMaxRowWidth + FHorzStep > FTextAreaWidth);
    FHScrollScale = std::max(1, render::CeilDiv(FMaxRowWidth, MaxScrollUnits));
    FHost.SetScrollRange(
        TScrollBarKind::Horz, 0,
        std::max(1, render::CeilDiv(FMaxRowWidth, FHScrollScale) - FTextAreaWidth / 3), Redraw);
}

void TKelEdit::UpdateVertScrollBar(bool Redraw) {
    // The view may scroll until the last row stands FEdgeRows - 1 rows above
    // the bottom of the text area. A text the view holds whole never
    // scrolls: its first rows would go out of sight with nothing below.
    const std::int32_t count = Lines.Count();
    FMaxTopRow = count <= FVisibleRows ? 0 : count - FVisibleRows + FEdgeRows - 1;
    if (!FVertScrollBar) {
        return;
    }
    FHost.EnableScrollBarArrows(TScrollBarKind::Vert, Lines.Count() + FEdgeRows > FVisibleRows);
    FVScrollScale = std::max(1, render::CeilDiv(FMaxTopRow, MaxScrollUnits));
    // The range never shrinks to nothing, which would hide the bar and
    // resize the text area.
    FHost.SetScrollRange(TScrollBarKind::Vert, 0,
                         std::max(1, render::CeilDiv(FMaxTopRow, FVScrollScale)), false);
    FHost.SetScrollPos(TScrollBarKind::Vert, render::CeilDiv(FTopRow, FVScrollScale), Redraw);
}

std::int32_t TKelEdit::HandleVScroll(int Code, std::int16_t Thumb) {
    const std::int32_t pageRows = FRowHeight > 0 ? FTextAreaHeight / FRowHeight : 0;
    std::int32_t asked = 0;
    switch (Code) {
    case sb::LineUp:
        asked = FRepeatCount <= -5 ? -static_cast<std::int32_t>(FFastScrollRows) : -1;
        break;
    case sb::LineDown:
        asked = FRepeatCount >= 5 ? static_cast<std::int32_t>(FFastScrollRows) : 1;
        break;
    case sb::PageUp:
        asked = std::min(-1, -pageRows);
        break;
    case sb::PageDown:
        asked = std::max(1, pageRows);
        break;
    case sb::ThumbTrack:
        asked = Thumb * FVScrollScale - FTopRow;
        break;
    case sb::Top:
        asked = -FTopRow;
        break;
    case sb::Bottom:
        asked = FMaxTopRow - FTopRow;
        break;
    default: // the view already followed the thumb; nothing else scrolls
        break;
    }

    FVScrollAsked = asked;
    // Cut to 0..FMaxTopRow. A request for nothing never moves the view, even
    // when a shortened text has left it beyond the limit.
    std::int32_t applied = 0;
    if (asked < 0) {
        applied = std::max(-FTopRow, asked);
    } else if (asked > 0) {
        applied = std::min(asked, FMaxTopRow - FTopRow);
        // Nothing scrolls down while the caret stands on the last row and
        // would be carried along.
        if (FScrollMovesCaret && FCaret.Row == Lines.Count() - 1) {
            applied = 0;
        }
    }
    FVScrollDone = applied;
    FVScrolling = true;
    if (applied != 0) {
        FTopRow += applied;
        FHost.HideCaret();
        FHost.InvalidateRect(FTextRect);
        // The caret keeps its place on the screen while the text moves.
        if (FScrollMovesCaret) {
            MoveVertically(FVScrollAsked);
        }
        FHost.ShowCaret();
        if (FVertScrollBar) {
            FHost.SetScrollPos(TScrollBarKind::Vert,
                               render::CeilDiv(FTopRow, std::max(1, FVScrollScale)), true);
        }
    }
    FVScrolling = false;
    FScrollMovesCaret = true;
    return applied;
}

std::int32_t TKelEdit::ScrollView(int Code, std::int16_t Thumb) {
    FScrollMovesCaret = false;
    const std::int32_t applied = HandleVScroll(Code, Thumb);
    // The system caret follows its row, out of the text area if need be.
    if (applied != 0)
        PlaceCaret();
    return applied;
}

void TKelEdit::BringCaretIntoView() {
    if (FCaret.Row >= FTopRow && FCaret.Row < FTopRow + FVisibleRows)
        return;
    // The column the caret keys aim for stays as it was.
    const std::int32_t prefCol = FPrefCol;
    ScrollCaretIntoView(false);
    FPrefCol = prefCol;
}

std::int32_t TKelEdit::HandleHScroll(int Code, std::int16_t Thumb) {
    std::int32_t asked = 0;
    switch (Code) {
    case sb::LineLeft:
        asked = -FHorzStep;
        break;
    case sb::LineRight:
        asked = FHorzStep;
        break;
    case sb::PageLeft:
        asked = std::min(-1, -(FTextAreaWidth / 3));
        break;
    case sb::PageRight:
        asked = std::max(1, FTextAreaWidth / 3);
        break;
    case sb::ThumbTrack:
        asked = Thumb * FHScrollScale - FScrollX;
        break;
    default: // thumb position, left and right edge, end of scroll
        break;
    }

    // A request for nothing (thumb released, end of scroll) never moves the
    // view, even when it stands beyond the limit of the rows now shown.
    std::int32_t applied = 0;
    if (asked < 0) {
        applied = std::max(-FScrollX, asked);
    } else if (asked > 0) {
        applied = std::min(asked, FMaxRowWidth - FScrollX);
    }
    if (applied == 0) {
        return 0;
    }
    FScrollX += applied;
    if (FHorzScrollBar) {
        FHost.SetScrollPos(TScrollBarKind::Horz,
                           render::CeilDiv(FScrollX, std::max(1, FHScrollScale)), true);
    }
    // Move the pixels already drawn; the uncovered strip is painted later.
    FHost.ScrollWindow(-applied, 0, FTextRect, FTextRect);
    FCaretX -= applied;
    FHost.ShowCaret();
    PlaceCaret();
    return 0;
}

} // namespace qorvex
