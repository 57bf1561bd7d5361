// Painting the rows, their marks and the margins. Rows are drawn at once by
// the operation that changed them; each row is one opaque text-rectangle
// call that also clears it, so no separate erase pass is needed.

#include "editor/KelEdit.h"
#include "editor/render/RenderUtil.h"
#include "linestore/RowFormat.h"

#include <algorithm>

namespace qorvex {

namespace {

// Two bytes in code page 932; DrawWideSpaceMarks counts on that length when it steps past a match.
constexpr std::string_view WideSpace = "\x81\x40"; /* 　 */
constexpr std::string_view EofMark = "[EOF]";

// Calls step(x, y) for every point of the line from (x1, y1) up to, but
// excluding, (x2, y2), in the order the platform's line stepper visits them.
template <typename Step> void LineDDA(int x1, int y1, int x2, int y2, Step step) {
    int dx = x2 - x1;
    int dy = y2 - y1;
    int xadd = 1;
    int yadd = 1;
    if (dx < 0) {
        dx = -dx;
        xadd = -1;
    }
    if (dy < 0) {
        dy = -dy;
        yadd = -1;
    }
    int x = x1;
    int y = y1;
    // The longer axis advances at each step and the other one when the error turns positive; equal
    // lengths take the second branch. From (0, 0) to (4, 2) the error starts at 0 and the points
    // are (0, 0), (1, 0), (2, 1) and (3, 1). When both ends coincide, neither loop runs and step
    // is not called.
    if (dx > dy) {
        int err = 2 * dy - dx;
        for (int i = 0; i < dx; ++i) {
            step(x, y);
            if (err > 0) {
                y += yadd;
                err += 2 * dy - 2 * dx;
            } else {
                err += 2 * dy;
            }
            x += xadd;
        }
    } else {
        int err = 2 * dx - dy;
        for (int i = 0; i < dy; ++i) {
            step(x, y);
            if (err > 0) {
                x += xadd;
                err += 2 * dx - 2 * dy;
            } else {
                err += 2 * dx;
            }
            y += yadd;
        }
    }
}

// A quote row begins with a character that occurs in the quote characters.
bool IsQuoteRow(const TKelEdit& e, std::string_view row) {
    // The caller decides whether a leading tab counts as a tab: DrawRow passes the expanded row,
    // DrawRowPart the stored one.
    std::string_view first = render::FirstChar(row);
    return !first.empty() &&
           render::FindOnCharBoundary(e.Settings().FInyostr, first) != std::string_view::npos;
}

// The downward line-break arrow drawn with the current pen, tip at
// (x + 4, y + FView.FMarkBottom).
void DrawReturnArrow(TKelEdit& e, int x, int y) {
    // The caller chooses the pen colour. With marks at 3 and 13 and y = 0, the shaft runs from (x
    // + 4, 3) to (x + 4, 13) and the barbs end at (x + 1, 10) and (x + 7, 10).
    EditorCanvas& canvas = e.Canvas();
    const int top = y + e.View().FMarkTop;
    const int bottom = y + e.View().FMarkBottom;
    canvas.MoveTo(x + 4, top);
    canvas.LineTo(x + 4, bottom);
    canvas.LineTo(x + 1, bottom - 3);
    canvas.MoveTo(x + 4, bottom);
    canvas.LineTo(x + 7, bottom - 3);
}

} // namespace

void TKelEdit::Paint() {
    RepaintAll();
}

void TKelEdit::RepaintAll() {
    // An active selection takes precedence over select-all, and only the last branch draws the
    // rows plain. The margins follow the rows in each branch, because line-end and wide-space
    // marks are not clipped and can spill into the left margin when the view is scrolled sideways.
    if (FDoc.FSelActive) {
        PaintSelection();
        PaintMargins();
    } else if (FDoc.FSelAll) {
        SelectAll();
        PaintMargins();
    } else {
        DrawRows(std::max(0, FView.FTopRow), render::LastVisibleRow(*this));
        PaintMargins();
    }
    if (FSettings.FHorzScrollBar) {
        FHost.SetScrollPos(TScrollBarKind::Horz,
                           render::CeilDiv(FView.FScrollX, std::max(1, FView.FHScrollScale)), true);
    }
    UpdateHorzScrollBar(true);
}

// From counts only for FromRowDown and RowRange, To only for RowRange. With the top row at 10 and
// the last visible row at 29, a RowRange of 5 to 40 draws 10 to 29. The rows are drawn unselected,
// whatever the selection.
void TKelEdit::RepaintRows(TRepaintKind Kind, std::int32_t From, std::int32_t To) {
    const std::int32_t last = render::LastVisibleRow(*this);
    std::int32_t first = 0;
    // Starting at -1 makes the range empty, so a kind without a case draws no rows.
    std::int32_t lastDrawn = -1;
    switch (Kind) {
    case TRepaintKind::AboveCaretDown:
        first = FDoc.FCaret.Row - 1;
        lastDrawn = last;
        break;
    case TRepaintKind::CaretDown:
        first = FDoc.FCaret.Row;
        lastDrawn = last;
        break;
    case TRepaintKind::FromRowDown:
        first = std::max(From, FView.FTopRow);
        lastDrawn = last;
        break;
    case TRepaintKind::BelowCaretDown:
        first = FDoc.FCaret.Row + 1;
        lastDrawn = last;
        break;
    case TRepaintKind::RowRange:
        first = std::max(From, FView.FTopRow);
        lastDrawn = std::min(To, last);
        break;
    }
    // A caret on the first row has no row above it to draw.
    DrawRows(std::max(0, first), lastDrawn);
    PaintMargins();
    if (FSettings.FHorzScrollBar) {
        FHost.SetScrollPos(TScrollBarKind::Horz,
                           render::CeilDiv(FView.FScrollX, std::max(1, FView.FHScrollScale)), true);
    }
    UpdateHorzScrollBar(true);
}

// Both ends are included, and From greater than To draws nothing. URLs are coloured after the
// rows, since DrawRow's opaque text would paint over them.
void TKelEdit::DrawRows(std::int32_t From, std::int32_t To) {
    for (std::int32_t i = From; i <= To; ++i) {
        DrawRow(0, (i - FView.FTopRow) * FView.FRowHeight, FDoc.Lines.Get(i));
    }
    if (From <= To) {
        ColorizeUrls(From, To, nullptr);
    }
}

void TKelEdit::PaintMargins() {
    EditorCanvas& canvas = Canvas();
    canvas.SetBrushColor(FSettings.FColor);
    // Fewer rows than fit are on screen when the text ends inside the view.
    const std::int32_t drawn = std::min(FView.FVisibleRows, FDoc.Lines.Count() - FView.FTopRow);
    const int right = FView.FTextAreaWidth + TextLeftMargin;
    const int bottom = FView.FTextAreaHeight + TextTopMargin;
    // The fill starts right under the last row's characters, so it also covers that row's line
    // spacing. With three rows of 24 and characters of 16 it starts at 72 - 8 = 64 below the top
    // margin, and it reaches down over the partial row at the bottom.
    canvas.FillRect(
        TRect{0, drawn * FView.FRowHeight + TextTopMargin - (FView.FRowHeight - FView.FCharHeight),
              right, bottom});
    canvas.FillRect(TRect{0, 0, TextLeftMargin, bottom});
    canvas.FillRect(TRect{0, 0, right, TextTopMargin});
}

// Draws a whole row in its unselected colours. Y is relative to the text area; the top margin is
// added here, so callers must not add it.
void TKelEdit::DrawRow(std::int32_t X, std::int32_t Y, std::string_view S) {
    EditorCanvas& canvas = Canvas();
    std::string text = ExpandTabs(S);
    canvas.SetTextColor(IsQuoteRow(*this, text) ? FSettings.FInyoColor : FSettings.FFont.Color);
    std::string_view terminator;
    if (HasLineEnd(text)) {
        // The terminator is taken from the constants and not from text, which is about to lose
        // those two bytes. A row without a line end leaves it empty, and DrawLineEndMark then
        // draws nothing.
        terminator =
            std::string_view(text).substr(text.size() - 2) == HardRowEnd ? HardRowEnd : FinalRowEnd;
        text.resize(text.size() - 2);
    }
    canvas.SetBkColor(FSettings.FColor);
    // Measured without the terminator, so this is where the line-end mark goes: a width of 120
    // scrolled by 50 puts it 70 pixels right of the margin.
    const int width = canvas.TextWidth(text);
    Y += TextTopMargin;
    const TRect rect{X + TextLeftMargin, Y, FView.FTextAreaWidth + TextLeftMargin,
                     Y + FView.FRowHeight};
    // The rectangle spans the text area to its right edge, which clears what stood behind a
    // shorter row. The marks must follow, or this call would wipe them.
    canvas.TextRectOut(rect, TextLeftMargin - FView.FScrollX, Y, text);
    DrawLineEndMark(width - FView.FScrollX + TextLeftMargin, Y, terminator);
    DrawWideSpaceMarks(rect, TextLeftMargin - FView.FScrollX, Y, text, false);
}

// Draws the stored bytes from FromCol up to, but excluding, ToCol. The columns count a tab as one
// byte and include the two terminator bytes, so a range reaching the row's end also draws its
// mark.
void TKelEdit::DrawRowPart(std::int32_t Row, std::int32_t FromCol, std::int32_t ToCol,
                           bool Selected, std::string_view S) {
    const auto length = static_cast<std::int32_t>(S.size());
    FromCol = std::clamp(FromCol, 0, length);
    ToCol = std::clamp(ToCol, 0, length);
    if (FromCol >= ToCol) {
        return;
    }
    EditorCanvas& canvas = Canvas();
    // Both prefixes are expanded from the start of the row, so a tab gets the same expansion here
    // as in DrawRow; the part is what the longer prefix adds.
    const std::string before = ExpandTabs(std::string_view(S).substr(0, FromCol));
    std::string part = ExpandTabs(std::string_view(S).substr(0, ToCol)).substr(before.size());

    // This can lie left of the text area when the view is scrolled. The rectangles for the text
    // are cut to the margin, but the text still starts here so that its characters stay in place.
    const int x0 = canvas.TextWidth(before) - FView.FScrollX + TextLeftMargin;
    const int y = (Row - FView.FTopRow) * FView.FRowHeight + TextTopMargin;
    const int right = FView.FTextAreaWidth + TextLeftMargin;
    const bool selected = Selected || FDoc.FSelAll;
    const std::string_view tail =
        part.size() >= 2 ? std::string_view(part).substr(part.size() - 2) : std::string_view();

    if (tail == FinalRowEnd) {
        part.resize(part.size() - 2);
        // This branch clears to the right edge itself. Taking the terminator off ToCol keeps it
        // different from length, so the fill at the end is skipped. The mark and its background
        // keep their plain colours even in a selection.
        ToCol -= 2;
        const int xe = canvas.TextWidth(part) + x0;
        canvas.SetBkColor(FSettings.FColor);
        if (FSettings.FShowEofMark) {
            canvas.SetTextColor(FSettings.FMarkColor);
            canvas.TextRectOut(TRect{xe, y, right, y + FView.FRowHeight}, xe, y, EofMark);
        } else {
            // Without the mark the rest of the row must still be cleared, or
            // a repaint after scrolling leaves old pixels behind the text.
            canvas.SetBrushColor(FSettings.FColor);
            canvas.FillRect(TRect{std::max(TextLeftMargin, xe), y, right, y + FView.FRowHeight});
        }
    } else if (tail == HardRowEnd) {
        part.resize(part.size() - 2);
        ToCol -= 2;
        const int xe = canvas.TextWidth(part) + x0;
        // Eight pixels hold the arrow, which reaches x + 7. Only this cell takes the selection
        // colour; the rest of the row stays plain. Scrolled out to the left, the cell shrinks to
        // zero width.
        const int markRight = std::max(TextLeftMargin, xe + 8);
        canvas.SetBrushColor(selected ? FSettings.FSelColor : FSettings.FColor);
        canvas.FillRect(TRect{std::max(TextLeftMargin, xe), y, markRight, y + FView.FRowHeight});
        canvas.SetPenColor(selected ? InvertColor(FSettings.FMarkColor) : FSettings.FMarkColor);
        if (FSettings.FShowReturnMark) {
            canvas.SetPenStyle(TPenStyle::Solid);
            DrawReturnArrow(*this, xe, y);
        }
        canvas.SetBrushColor(FSettings.FColor);
        canvas.FillRect(TRect{markRight, y, right, y + FView.FRowHeight});
    }

    // Measured again now that the terminator is gone. A part wholly left of the text area gets
    // both edges at the margin, hence an empty rectangle.
    const int partRight = std::max(TextLeftMargin, canvas.TextWidth(part) + x0);
    const TRect rect{std::max(TextLeftMargin, x0), y, partRight, y + FView.FRowHeight};
    if (selected) {
        canvas.SetTextColor(InvertColor(FSettings.FFont.Color));
        canvas.SetBkColor(FSettings.FSelColor);
        canvas.TextRectOut(rect, x0, y, part);
        DrawWideSpaceMarks(rect, x0, y, part, true);
    } else {
        // The stored row decides the quote colour, so a leading tab is
        // tested as a tab here.
        canvas.SetTextColor(IsQuoteRow(*this, S) ? FSettings.FInyoColor : FSettings.FFont.Color);
        canvas.SetBkColor(FSettings.FColor);
        canvas.TextRectOut(rect, x0, y, part);
        DrawWideSpaceMarks(rect, x0, y, part, false);
        // The text just drawn has covered any URL colours here, so they are put back; the selected
        // branch leaves URLs in the selection colours.
        ColorizeUrls(Row, Row, &rect);
    }
    // True only for a part that reaches the end of a row without a terminator, such as a wrapped
    // one; nothing else has cleared the space to its right.
    if (length == ToCol) {
        canvas.SetBrushColor(FSettings.FColor);
        canvas.FillRect(TRect{partRight, y, right, y + FView.FRowHeight});
    }
}

void TKelEdit::DrawLineEndMark(std::int32_t X, std::int32_t Y, std::string_view Terminator) {
    EditorCanvas& canvas = Canvas();
    if (Terminator == FinalRowEnd && FSettings.FShowEofMark) {
        // The cells take the background DrawRow has set.
        canvas.SetTextColor(FSettings.FMarkColor);
        canvas.TextOutAt(X, Y, EofMark);
    } else if (Terminator == HardRowEnd && FSettings.FShowReturnMark) {
        canvas.SetBrushColor(FSettings.FColor);
        canvas.SetPenColor(FSettings.FMarkColor);
        DrawReturnArrow(*this, X, Y);
    }
}

// Text is a copy because the loop eats it from the front. The marks are outlines drawn over
// finished text, so this must run after the row's text call.
void TKelEdit::DrawWideSpaceMarks(const TRect& Clip, std::int32_t X, std::int32_t Y,
                                  std::string Text, bool Selected) {
    if (!FSettings.FShowWideSpaceMark) {
        return;
    }
    EditorCanvas& canvas = Canvas();
    canvas.SetPenColor(Selected ? InvertColor(FSettings.FMarkColor) : FSettings.FMarkColor);
    std::size_t pos = render::FindOnCharBoundary(Text, WideSpace);
    int right = X;
    while (pos != std::string::npos) {
        // Right edge of this full-width space.
        right += canvas.TextWidth(std::string_view(Text).substr(0, pos + 2));
        // Clip only rules out squares wholly outside it; one that is partly inside is drawn whole.
        if (right >= Clip.Left && right - FView.FWideSpaceWidth <= Clip.Right) {
            canvas.SetPenMode(TPenMode::Copy);
            const int l = right - FView.FWideSpaceWidth + 3;
            const int r = right - 3;
            const int t = Y + 2;
            const int b = Y + FView.FWideSpaceHeight - 2;
            // The dash counter lives in FView, so the pattern runs on from side to side and from
            // one square to the next.
            auto step = [this](int px, int py) { DotLineStep(px, py, FView.FDotLine); };
            // The four sides go round clockwise. LineDDA leaves out each end point, which the next
            // side starts with, so no corner is stepped twice.
            LineDDA(r, t, r, b, step);
            LineDDA(r, b, l, b, step);
            LineDDA(l, b, l, t, step);
            LineDDA(l, t, r, t, step);
        }
        // Both bytes of the space must go, or the next search would find the same one again and
        // never end.
        Text.erase(0, pos + 2);
        pos = render::FindOnCharBoundary(Text, WideSpace);
    }
}

// Turns single points into dashes, drawing each as one line once its length is known. With DashOn
// 2 and DashOff 2, counter 0 notes the start, 1 only moves on, 2 draws from the start to the
// current point and 3 is a gap.
void TKelEdit::DotLineStep(int X, int Y, TDotLine& Dot) {
    if (Dot.Counter == 0) {
        Dot.StartX = X;
        Dot.StartY = Y;
        Dot.LastX = X;
        Dot.LastY = Y;
    } else if (Dot.Counter < Dot.DashOn) {
        Dot.LastX = X;
        Dot.LastY = Y;
    } else if (Dot.Counter == Dot.DashOn && Dot.Canvas != nullptr) {
        Dot.Canvas->MoveTo(Dot.StartX, Dot.StartY);
        Dot.Canvas->LineTo(X, Y);
    }
    ++Dot.Counter;
    // With DashOff at 0 the counter would return to 0 before it equals DashOn, and no dash would
    // be drawn.
    if (Dot.Counter >= Dot.DashOn + Dot.DashOff) {
        Dot.Counter = 0;
    }
}

} // namespace qorvex
