// The system caret, the IME composition window that follows it, the scroll
// bars and scrolling the view (FView.FTopRow, FView.FScrollX).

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
    UpdateCompositionFont(FView.FCaretX + TextLeftMargin, FView.FCaretY + TextTopMargin);
    FHost.CreateCaret(2, FView.FCharHeight);
    // Parked like PlaceCaret does, so a caret scrolled out to the left never
    // shows in the margin.
    FHost.SetCaretPos(CaretClientX(FView.FCaretX), FView.FCaretY + TextTopMargin);
    FHost.ShowCaret();
}

void TKelEdit::HandleKillFocus() {
    FHost.HideCaret();
    FHost.DestroyCaret();
}

void TKelEdit::PlaceCaret() {
    FView.FCaretY = (FDoc.FCaret.Row - FView.FTopRow) * FView.FRowHeight;
    FView.FCompForm.Pos = TPoint{FView.FCaretX + TextLeftMargin, FView.FCaretY + TextTopMargin};
    FHost.SetCompositionWindow(FView.FCompForm);
    FHost.SetCaretPos(CaretClientX(FView.FCaretX), FView.FCaretY + TextTopMargin);
    DoSelectionChange();
}

void TKelEdit::UpdateCompositionFont(std::int32_t X, std::int32_t Y) {
    if (!FHost.HasImeContext()) {
        return;
    }
    // The canvas font is chosen by point size, so its height value is
    // negative; the composition font takes the cell height it stands for.
    FHost.SetCompositionFont(-Canvas().FontHeightValue(), FSettings.FFont.Name);
    FView.FCompForm.Style = CfsPoint;
    FView.FCompForm.Pos = TPoint{X, Y};
    FHost.SetCompositionWindow(FView.FCompForm);
}

bool TKelEdit::MoveCaretTo(DisplayPos P, bool Collapse) {
    auto [Row, Col] = P;
    std::int32_t x = 0;
    bool moved = false;
    if (Col < 0) {
        x = FView.FCaretX;
        Row = FDoc.FCaret.Row;
    } else {
        Row = std::clamp(Row, 0, FDoc.Lines.Count() - 1);
        const std::string_view row = FDoc.Lines.Get(Row);
        const auto length = static_cast<std::int32_t>(row.size());
        std::int32_t col = std::min(Col, HasLineEnd(row) ? length - 2 : length);
        // A position inside a double-byte character means the character's start.
        if (cp932::ByteTypeAt(row, static_cast<std::size_t>(col)) == cp932::ByteType::Trail)
            --col;
        x = Canvas().TextWidth(ExpandTabs(std::string_view(row).substr(0, col))) - FView.FScrollX;
        FView.FCaretX = x;
        if (Collapse) {
            FDoc.FAnchor.Col = FDoc.FPrevEnd.Col = FDoc.FSelEnd.Col = col;
            FDoc.FAnchor.Row = FDoc.FPrevEnd.Row = FDoc.FSelEnd.Row = Row;
        }
        FDoc.FCaret.Col = col;
        FDoc.FCaret.Row = Row;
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
        FDoc.FAnchor.Col = FDoc.FPrevEnd.Col = FDoc.FSelEnd.Col = FDoc.FCaret.Col;
        FDoc.FAnchor.Row = FDoc.FPrevEnd.Row = FDoc.FSelEnd.Row = FDoc.FCaret.Row;
    }
    FDoc.FPrefCol = FDoc.FCaret.Col;
    return scrolled;
}

bool TKelEdit::ScrollToShow(std::int32_t X, std::int32_t Row) {
    const std::int32_t oldScrollX = FView.FScrollX;
    const std::int32_t oldTopRow = FView.FTopRow;

    // Sideways the caret lands at four fifths of the text area's width.
    const std::int32_t target = FView.FTextAreaWidth - FView.FTextAreaWidth / 5;
    if (X > FView.FTextAreaWidth - CaretEdgeMargin) {
        FView.FScrollX += X - target;
    } else if (X < CaretEdgeMargin) {
        FView.FScrollX = std::max(0, FView.FScrollX + X - target);
    }
    FView.FCaretX += oldScrollX - FView.FScrollX;

    if (Row < FView.FTopRow) {
        FView.FTopRow = std::max(0, Row - FView.FVisibleRows / 5);
        if (FDoc.Lines.Count() < FView.FVisibleRows - FView.FEdgeRows) {
            FView.FTopRow = 0;
        }
    } else if (Row - FView.FTopRow >= FView.FVisibleRows) {
        FView.FTopRow = std::max(0, Row - (FView.FVisibleRows - FView.FVisibleRows / 5));
    }
    return FView.FScrollX != oldScrollX || FView.FTopRow != oldTopRow;
}

void TKelEdit::UpdateHorzScrollBar(bool Redraw) {
    // Measured on the visible rows as stored, whether or not the bar is shown.
    FView.FMaxRowWidth = 1;
    const std::int32_t last =
        std::min(FDoc.Lines.Count() - 1, FView.FTopRow + FView.FVisibleRows - 1);
    for (std::int32_t row = std::max(0, FView.FTopRow); row <= last; ++row) {
        FView.FMaxRowWidth = std::max(FView.FMaxRowWidth, Canvas().TextWidth(FDoc.Lines.Get(row)));
    }
    if (!FSettings.FHorzScrollBar) {
        return;
    }
    FHost.EnableScrollBarArrows(TScrollBarKind::Horz,
                                FView.FMaxRowWidth + FView.FHorzStep > FView.FTextAreaWidth);
    FView.FHScrollScale = std::max(1, render::CeilDiv(FView.FMaxRowWidth, MaxScrollUnits));
    FHost.SetScrollRange(TScrollBarKind::Horz, 0,
                         std::max(1, render::CeilDiv(FView.FMaxRowWidth, FView.FHScrollScale) -
                                         FView.FTextAreaWidth / 3),
                         Redraw);
}

void TKelEdit::UpdateVertScrollBar(bool Redraw) {
    // The view may scroll until the last row stands FView.FEdgeRows - 1 rows above
    // the bottom of the text area. A text the view holds whole never
    // scrolls: its first rows would go out of sight with nothing below.
    const std::int32_t count = FDoc.Lines.Count();
    FView.FMaxTopRow =
        count <= FView.FVisibleRows ? 0 : count - FView.FVisibleRows + FView.FEdgeRows - 1;
    if (!FSettings.FVertScrollBar) {
        return;
    }
    FHost.EnableScrollBarArrows(TScrollBarKind::Vert,
                                FDoc.Lines.Count() + FView.FEdgeRows > FView.FVisibleRows);
    FView.FVScrollScale = std::max(1, render::CeilDiv(FView.FMaxTopRow, MaxScrollUnits));
    // The range never shrinks to nothing, which would hide the bar and
    // resize the text area.
    FHost.SetScrollRange(TScrollBarKind::Vert, 0,
                         std::max(1, render::CeilDiv(FView.FMaxTopRow, FView.FVScrollScale)),
                         false);
    FHost.SetScrollPos(TScrollBarKind::Vert, render::CeilDiv(FView.FTopRow, FView.FVScrollScale),
                       Redraw);
}

std::int32_t TKelEdit::HandleVScroll(int Code, std::int16_t Thumb) {
    const std::int32_t pageRows =
        FView.FRowHeight > 0 ? FView.FTextAreaHeight / FView.FRowHeight : 0;
    std::int32_t asked = 0;
    switch (Code) {
    case sb::LineUp:
        asked =
            FInput.FRepeatCount <= -5 ? -static_cast<std::int32_t>(FSettings.FFastScrollRows) : -1;
        break;
    case sb::LineDown:
        asked = FInput.FRepeatCount >= 5 ? static_cast<std::int32_t>(FSettings.FFastScrollRows) : 1;
        break;
    case sb::PageUp:
        asked = std::min(-1, -pageRows);
        break;
    case sb::PageDown:
        asked = std::max(1, pageRows);
        break;
    case sb::ThumbTrack:
        asked = Thumb * FView.FVScrollScale - FView.FTopRow;
        break;
    case sb::Top:
        asked = -FView.FTopRow;
        break;
    case sb::Bottom:
        asked = FView.FMaxTopRow - FView.FTopRow;
        break;
    default: // the view already followed the thumb; nothing else scrolls
        break;
    }

    FView.FVScrollAsked = asked;
    // Cut to 0..View().FMaxTopRow. A request for nothing never moves the view, even
    // when a shortened text has left it beyond the limit.
    std::int32_t applied = 0;
    if (asked < 0) {
        applied = std::max(-FView.FTopRow, asked);
    } else if (asked > 0) {
        applied = std::min(asked, FView.FMaxTopRow - FView.FTopRow);
        // Nothing scrolls down while the caret stands on the last row and
        // would be carried along.
        if (FView.FScrollMovesCaret && FDoc.FCaret.Row == FDoc.Lines.Count() - 1) {
            applied = 0;
        }
    }
    FView.FVScrollDone = applied;
    FView.FVScrolling = true;
    if (applied != 0) {
        FView.FTopRow += applied;
        FHost.HideCaret();
        FHost.InvalidateRect(FView.FTextRect);
        // The caret keeps its place on the screen while the text moves.
        if (FView.FScrollMovesCaret) {
            MoveVertically(FView.FVScrollAsked);
        }
        FHost.ShowCaret();
        if (FSettings.FVertScrollBar) {
            FHost.SetScrollPos(TScrollBarKind::Vert,
                               render::CeilDiv(FView.FTopRow, std::max(1, FView.FVScrollScale)),
                               true);
        }
    }
    FView.FVScrolling = false;
    FView.FScrollMovesCaret = true;
    return applied;
}

std::int32_t TKelEdit::ScrollView(int Code, std::int16_t Thumb) {
    FView.FScrollMovesCaret = false;
    const std::int32_t applied = HandleVScroll(Code, Thumb);
    // The system caret follows its row, out of the text area if need be.
    if (applied != 0)
        PlaceCaret();
    return applied;
}

void TKelEdit::BringCaretIntoView() {
    if (FDoc.FCaret.Row >= FView.FTopRow && FDoc.FCaret.Row < FView.FTopRow + FView.FVisibleRows)
        return;
    // The column the caret keys aim for stays as it was.
    const std::int32_t prefCol = FDoc.FPrefCol;
    ScrollCaretIntoView(false);
    FDoc.FPrefCol = prefCol;
}

std::int32_t TKelEdit::HandleHScroll(int Code, std::int16_t Thumb) {
    std::int32_t asked = 0;
    switch (Code) {
    case sb::LineLeft:
        asked = -FView.FHorzStep;
        break;
    case sb::LineRight:
        asked = FView.FHorzStep;
        break;
    case sb::PageLeft:
        asked = std::min(-1, -(FView.FTextAreaWidth / 3));
        break;
    case sb::PageRight:
        asked = std::max(1, FView.FTextAreaWidth / 3);
        break;
    case sb::ThumbTrack:
        asked = Thumb * FView.FHScrollScale - FView.FScrollX;
        break;
    default: // thumb position, left and right edge, end of scroll
        break;
    }

    // A request for nothing (thumb released, end of scroll) never moves the
    // view, even when it stands beyond the limit of the rows now shown.
    std::int32_t applied = 0;
    if (asked < 0) {
        applied = std::max(-FView.FScrollX, asked);
    } else if (asked > 0) {
        applied = std::min(asked, FView.FMaxRowWidth - FView.FScrollX);
    }
    if (applied == 0) {
        return 0;
    }
    FView.FScrollX += applied;
    if (FSettings.FHorzScrollBar) {
        FHost.SetScrollPos(TScrollBarKind::Horz,
                           render::CeilDiv(FView.FScrollX, std::max(1, FView.FHScrollScale)), true);
    }
    // Move the pixels already drawn; the uncovered strip is painted later.
    FHost.ScrollWindow(-applied, 0, FView.FTextRect, FView.FTextRect);
    FView.FCaretX -= applied;
    FHost.ShowCaret();
    PlaceCaret();
    return 0;
}

} // namespace qorvex
