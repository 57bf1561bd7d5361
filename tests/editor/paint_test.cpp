// Painting through the headless host: rows, marks, margins and the selected
// style, checked on the recorded drawing calls.

#include "support/RenderTest.h"

#include <utility>

namespace qorvex::test {
namespace {

// Expected colours in the recorded calls: Mark for the end-of-text mark, the line-break arrow and
// the wide-space box, Inyo for rows counted as quotes. Plain text is Black on White, and a
// selected part swaps those two.
constexpr TColor Mark = 0x808000;
constexpr TColor Inyo = 0x808080;
constexpr TColor White = 0xFFFFFF;
constexpr TColor Black = 0x000000;

using PaintTest = RenderTest;

// The rows DrawRows drew (whole-row text rectangles), from their y.
std::vector<int> DrawnRows(const std::vector<HeadlessHost::DrawCall>& calls, int topRow) {
    std::vector<int> rows;
    for (const auto& call : calls) {
        // A whole row's rectangle starts at the left margin, x 10, so parts further right are
        // skipped. The y gives back the row: with topRow 25, y 28 means (28 - 4) / 12 + 25 = 27.
        // This holds for rows of 12 px without line spacing.
        if (call.kind == HeadlessHost::DrawCall::Kind::TextRect && call.rect.Left == 10) {
            rows.push_back((call.y - 4) / HeadlessHost::CharHeight + topRow);
        }
    }
    return rows;
}

// The pixels set by the dotted-line stepper: each dot is a one-step line.
std::vector<TPoint> Dots(const std::vector<HeadlessHost::DrawCall>& calls) {
    std::vector<TPoint> dots;
    // Written as i + 1 < size() because size() - 1 would wrap round to a huge number on an empty
    // log.
    for (std::size_t i = 0; i + 1 < calls.size(); ++i) {
        // The two calls must be direct neighbours in the log. A line-break arrow contains such
        // pairs as well, so the tests that look for boxes use rows built with Final, which draw no
        // arrow.
        if (calls[i].kind == HeadlessHost::DrawCall::Kind::MoveTo &&
            calls[i + 1].kind == HeadlessHost::DrawCall::Kind::LineTo) {
            dots.push_back(TPoint{calls[i].x, calls[i].y});
        }
    }
    return dots;
}

// An empty text still has one row to draw. TextRect clears it from the text origin (10, 4) to the
// right edge with an empty string, and the mark comes as a separate TextOut call at the same
// origin.
TEST_F(PaintTest, EmptyTextShowsEofAtTheTextOrigin) {
    Open();
    ed.Paint();
    auto rects = Calls(Kind::TextRect);
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0].rect, (TRect{10, 4, 510, 16})); // the whole row is cleared
    EXPECT_EQ(rects[0].text, "");
    EXPECT_EQ(rects[0].bkColor, White);
    auto outs = Calls(Kind::TextOut);
    ASSERT_EQ(outs.size(), 1u);
    EXPECT_EQ(outs[0].text, "[EOF]");
    EXPECT_EQ(outs[0].x, 10);
    EXPECT_EQ(outs[0].y, 4);
    EXPECT_EQ(outs[0].textColor, Mark);
    EXPECT_EQ(outs[0].bkColor, White);
}

TEST_F(PaintTest, EofMarkFollowsTheTextAndCanBeSwitchedOff) {
    Open();
    SetRows({Final("ab\x82\xa0") /* abあ */});
    ed.Paint();
    auto outs = Calls(Kind::TextOut);
    ASSERT_EQ(outs.size(), 1u);
    // In Shift-JIS あ takes two bytes and is drawn two 6 px cells wide, so the text measures 4 * 6
    // = 24 px and the mark begins at x 34.
    EXPECT_EQ(outs[0].x, 10 + 24);

    ed.SetShowEofMark(false);
    // The log keeps growing from call to call. Without this the TextOut of the first paint would
    // still be found below.
    host.ClearLog();
    ed.Paint();
    EXPECT_TRUE(Calls(Kind::TextOut).empty());
    ASSERT_EQ(Calls(Kind::TextRect).size(), 1u);
    EXPECT_EQ(Calls(Kind::TextRect)[0].text, "ab\x82\xa0");
}

TEST_F(PaintTest, QuoteRowsAreDrawnInTheQuoteColour) {
    // Nothing here calls SetInyostr, so the test relies on > already counting as a quote
    // character.
    Open();
    // A quoted logical line cut into two rows: only the first row is quoted.
    SetRows({">abcdef", Hard("ghi"), Hard(">x"), Hard(""), Final("plain")});
    ed.Paint();
    auto rects = Calls(Kind::TextRect);
    ASSERT_EQ(rects.size(), 5u);
    EXPECT_EQ(rects[0].text, ">abcdef");
    EXPECT_EQ(rects[0].textColor, Inyo);
    EXPECT_EQ(rects[1].textColor, Black);
    EXPECT_EQ(rects[2].textColor, Inyo);
    EXPECT_EQ(rects[3].textColor, Black); // an empty row is never quoted
    EXPECT_EQ(rects[4].textColor, Black);
}

TEST_F(PaintTest, QuoteCharactersAreMatchedWholeNotByTrailByte) {
    Open();
    // The quote characters are one Shift-JIS string that may hold one-byte and two-byte
    // characters. A plain byte search in it would also hit the second half of a two-byte
    // character, so the lookup has to go character by character.
    ed.SetInyostr("\x82\xb1"); /* こ */
    SetRows({Hard("\x82\xb1x") /* こx */, Final("\xb1x") /* ｱx */});
    ed.Paint();
    auto rects = Calls(Kind::TextRect);
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_EQ(rects[0].textColor, Inyo);
    // The half-width ｱ equals the trail byte of こ but is another character.
    EXPECT_EQ(rects[1].textColor, Black);
}

// DrawRow tests the expanded row, DrawRowPart the stored one: a leading
// tab is a blank for the first and a tab for the second.
TEST_F(PaintTest, LeadingTabIsTestedAsABlankByRowsAndAsATabByParts) {
    Open();
    const std::string row = Hard("\tabc");
    SetRows({row, Final("")});
    struct Case {
        std::string quotes;
        TColor rowColor;
        TColor partColor;
    };
    // For the three strings: > matches neither form of the row. A tab matches the stored first
    // byte, so just DrawRowPart colours the text. A blank matches the first of the six blanks the
    // tab expands to, so just DrawRow does.
    for (const Case& c :
         {Case{">", Black, Black}, Case{"\t", Black, Inyo}, Case{" ", Inyo, Black}}) {
        SCOPED_TRACE(c.quotes);
        ed.SetInyostr(c.quotes);
        host.ClearLog();
        ed.DrawRow(0, 0, row);
        auto rects = Calls(Kind::TextRect);
        ASSERT_EQ(rects.size(), 1u);
        EXPECT_EQ(rects[0].text, "      abc");
        EXPECT_EQ(rects[0].textColor, c.rowColor);
        host.ClearLog();
        // The columns are byte offsets into the stored row, with the end excluded: the tab, "abc"
        // and the two-byte terminator give 0 to 6.
        ed.DrawRowPart(0, 0, 6, false, row);
        rects = Calls(Kind::TextRect);
        ASSERT_EQ(rects.size(), 1u);
        EXPECT_EQ(rects[0].textColor, c.partColor);
    }
}

TEST_F(PaintTest, RowPartsStartWhereTheExpandedTextPutsThem) {
    Open();
    const std::string row = Hard("ab\tcd");
    SetRows({row, Final("")});
    // Bytes 3 to 5 are "cd". The tab at byte 2 fills the columns up to 6, so the part starts at x
    // 10 + 6 * 6 = 46. Taking the byte offset as the column would give 10 + 3 * 6 = 28, inside the
    // tab's blanks.
    ed.DrawRowPart(0, 3, 5, false, row);
    auto rects = Calls(Kind::TextRect);
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0].text, "cd");
    EXPECT_EQ(rects[0].rect, (TRect{46, 4, 58, 16}));

    // The tab itself is drawn as the blanks it expands to.
    host.ClearLog();
    // One stored byte covers four columns here: from column 2 to column 6, or x 22 to 46.
    ed.DrawRowPart(0, 2, 3, false, row);
    rects = Calls(Kind::TextRect);
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0].text, "    ");
    EXPECT_EQ(rects[0].rect, (TRect{22, 4, 46, 16}));
}

TEST_F(PaintTest, LineBreakArrowPoints) {
    Open();
    SetRows({Hard("ab"), Final("")});
    for (int scrollX : {0, 6}) {
        SCOPED_TRACE(scrollX);
        ScrollSidewaysTo(scrollX);
        host.ClearLog();
        ed.Paint();
        // The text "ab" ends at x 22 - scrollX; the arrow stands 4 px right
        // of it, from FMarkTop (2) to its tip at FMarkBottom (10).
        const int x = 22 - scrollX;
        // The stem runs down to the tip and the left barb goes on from there, so it needs no
        // MoveTo. The pen then returns to the tip for the right barb. Unscrolled, x is 22: the
        // stem stands at 26 and the barbs end at 23 and 29.
        std::vector<std::pair<Kind, TPoint>> expected = {
            {Kind::MoveTo, {x + 4, 6}},  {Kind::LineTo, {x + 4, 14}}, {Kind::LineTo, {x + 1, 11}},
            {Kind::MoveTo, {x + 4, 14}}, {Kind::LineTo, {x + 7, 11}},
        };
        std::vector<std::pair<Kind, TPoint>> actual;
        // Calls gives back one kind at a time. The whole log is walked instead, because a LineTo
        // starts where the call before it left the pen, so the mixed order of moves and lines is
        // part of the shape.
        for (const auto& call : host.draws) {
            if (call.kind == Kind::MoveTo || call.kind == Kind::LineTo) {
                actual.push_back({call.kind, TPoint{call.x, call.y}});
                EXPECT_EQ(call.penColor, Mark);
            }
        }
        EXPECT_EQ(actual, expected);
    }
}

TEST_F(PaintTest, NoArrowWhenTheReturnMarkIsOff) {
    Open();
    SetRows({Hard("ab"), Final("")});
    ed.SetShowReturnMark(false);
    ed.Paint();
    EXPECT_TRUE(Calls(Kind::LineTo).empty());
}

// With row 25 on top, five of the 30 rows are left to draw, and the bottom margin starts under
// them at y 5 * 12 + 4 = 64. The fills are counted from the end of the list, because rows may
// record fills of their own before the bottom, left and top margins.
TEST_F(PaintTest, MarginsAreFilledBelowTheLastDrawnRow) {
    Open();
    SetNumberedRowsUnderView(30, 25);
    ed.Paint();
    EXPECT_EQ(DrawnRows(host.draws, 25), (std::vector<int>{25, 26, 27, 28, 29}));
    auto fills = Calls(Kind::FillRect);
    ASSERT_GE(fills.size(), 3u);
    const std::size_t n = fills.size();
    EXPECT_EQ(fills[n - 3].rect, (TRect{0, 5 * 12 + 4, 510, 124}));
    EXPECT_EQ(fills[n - 2].rect, (TRect{0, 0, 10, 124}));
    EXPECT_EQ(fills[n - 1].rect, (TRect{0, 0, 510, 4}));
    for (std::size_t i = n - 3; i < n; ++i) {
        EXPECT_EQ(fills[i].brushColor, White);
    }
}

// A height of 135 px less the top margin of 4 leaves 131, which is 10 rows of 12 px and 11 px
// over. The remainder must not count as an eleventh row, even though it is just one pixel short.
TEST_F(PaintTest, APartlyVisibleRowIsNeverDrawn) {
    Open();
    ed.HandleSize(510, 4 + 10 * 12 + 11); // room for 10 rows and 11 pixels
    ASSERT_EQ(ed.View().FVisibleRows, 10);
    SetNumberedRows(30);
    host.ClearLog();
    ed.Paint();
    EXPECT_EQ(DrawnRows(host.draws, 0), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    // The strip below the tenth row takes the background.
    auto fills = Calls(Kind::FillRect);
    ASSERT_GE(fills.size(), 3u);
    EXPECT_EQ(fills[fills.size() - 3].rect, (TRect{0, 124, 510, 135}));
}

TEST_F(PaintTest, MarginBelowTheRowsStartsAtTheLastRowsSpacing) {
    Open();
    ed.SetLineSpacing(50); // rows of 18 px, 12 of them text
    ed.HandleSize(510, 124);
    ASSERT_EQ(ed.View().FRowHeight, 18);
    ASSERT_EQ(ed.View().FVisibleRows, 6);
    SetNumberedRowsUnderView(30, 25);
    ed.PaintMargins();
    auto fills = Calls(Kind::FillRect);
    ASSERT_EQ(fills.size(), 3u);
    // The gap under the last row's text belongs to the margin. Five rows of 18 px end at y 94, but
    // the text of the fifth ends at 4 + 4 * 18 + 12 = 88, and the fill has to begin there or the
    // last 6 px would keep old pixels.
    EXPECT_EQ(fills[0].rect, (TRect{0, 5 * 18 + 4 - 6, 510, 124}));
}

TEST_F(PaintTest, DrawRowFromTheCaretLeavesTheLeftPartAlone) {
    Open();
    const std::string row = Hard("abcdefgh");
    // DrawRow takes its position relative to the text area, so 30 and 12 become x 40 and y 16 once
    // the margins of 10 and 4 are added. The whole row is still passed as text, and the rectangle
    // cuts off what lies left of the caret.
    ed.DrawRow(30, 12, row);
    auto rects = Calls(Kind::TextRect);
    ASSERT_EQ(rects.size(), 1u);
    // Cleared from the caret's x to the right edge; the text keeps its origin.
    EXPECT_EQ(rects[0].rect, (TRect{40, 16, 510, 28}));
    EXPECT_EQ(rects[0].x, 10);
    EXPECT_EQ(rects[0].y, 16);
    EXPECT_EQ(rects[0].text, "abcdefgh");
    for (const auto& fill : Calls(Kind::FillRect)) {
        EXPECT_GE(fill.rect.Left, 40);
    }

    SetRows({row, Final("")}); // wide enough to scroll
    ScrollSidewaysTo(12);
    host.ClearLog();
    ed.DrawRow(30, 12, row);
    rects = Calls(Kind::TextRect);
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0].rect.Left, 40);
    // Scrolling moves the text origin to 10 - 12 = -2, while the clearing edge stays at 40: the x
    // given to DrawRow is already a position in the view and must not be shifted again.
    EXPECT_EQ(rects[0].x, -2);
}

TEST_F(PaintTest, WideSpaceBoxIsDottedInsideTheSpace) {
    Open();
    ed.SetShowEofMark(false);
    // The wide space covers x 16 to 28 and the box stands 3 px inside it. Its outline has 2 * (6 +
    // 8) = 28 points. Every second one is set and the count runs on round the corners, which gives
    // 14 dots.
    SetRows({Final("a\x81\x40") /* a　 */});
    ed.Paint();
    // The space ends at x 28: the box spans x 19..25 and y 6..14.
    const std::vector<TPoint> expected = {
        {25, 6},  {25, 8},  {25, 10}, {25, 12}, // right edge, downwards
        {25, 14}, {23, 14}, {21, 14},           // bottom edge, leftwards
        {19, 14}, {19, 12}, {19, 10}, {19, 8},  // left edge, upwards
        {19, 6},  {21, 6},  {23, 6},            // top edge, rightwards
    };
    EXPECT_EQ(Dots(host.draws), expected);
    for (const auto& call : Calls(Kind::LineTo)) {
        EXPECT_EQ(call.penColor, Mark);
        EXPECT_EQ(call.penMode, TPenMode::Copy);
    }
}

TEST_F(PaintTest, WideSpacesOutsideTheClipGetNoBox) {
    Open();
    SetRows({Final("a\x81\x40"
                   "bcd\x81\x40") /* a　bcd　 */});
    // Redrawn from x 30: the first space (right edge 28) lies left of the clip.
    ed.DrawRow(30, 0, ed.Doc().Lines.Get(0));
    auto dots = Dots(host.draws);
    // One box is 14 dots, so 28 here would mean that both spaces were boxed. The first dot is the
    // top right corner of the box, which tells which space it belongs to: 58 - 3 = 55.
    ASSERT_EQ(dots.size(), 14u);
    EXPECT_EQ(dots[0].X, 10 + 6 + 12 + 18 + 12 - 3); // right edge of the second space, less 3

    ed.SetShowWideSpaceMark(false);
    host.ClearLog();
    ed.Paint();
    EXPECT_TRUE(Dots(host.draws).empty());
}

// The counter lives in TDotLine, not in the line being drawn, so one object must be kept for a
// whole outline. Points 0 to 4 set dots at 0, 2 and 4 and leave the counter at 1. The next point,
// (4, 1), is therefore skipped and brings it back to 0.
TEST_F(PaintTest, DotPatternCarriesOverBetweenLines) {
    HeadlessHost canvas;
    TDotLine dot;
    dot.Canvas = &canvas;
    // Every second point of a run is set, wherever a line starts.
    for (int x = 0; x < 5; ++x) {
        TKelEdit::DotLineStep(x, 0, dot);
    }
    EXPECT_EQ(dot.Counter, 1);
    TKelEdit::DotLineStep(4, 1, dot);
    auto dots = Dots(canvas.draws);
    EXPECT_EQ(dots, (std::vector<TPoint>{{0, 0}, {2, 0}, {4, 0}}));
    EXPECT_EQ(dot.Counter, 0);
}

TEST_F(PaintTest, SelectedLineBreakIsAnInvertedCell) {
    Open();
    const std::string row = Hard("ab");
    SetRows({row, Final("")});
    // Column 4 takes in the two-byte terminator after "ab", and that makes the line break part of
    // the selection. It shows as a cell of 8 px behind the text. The rest of the row, from x 30,
    // keeps the normal background.
    ed.DrawRowPart(0, 0, 4, true, row);
    auto fills = Calls(Kind::FillRect);
    ASSERT_EQ(fills.size(), 2u);
    EXPECT_EQ(fills[0].rect, (TRect{22, 4, 30, 16})); // 8 px after the text
    EXPECT_EQ(fills[0].brushColor, Black);
    EXPECT_EQ(fills[1].rect, (TRect{30, 4, 510, 16}));
    EXPECT_EQ(fills[1].brushColor, White);
    auto lines = Calls(Kind::LineTo);
    ASSERT_EQ(lines.size(), 3u);
    // The arrow stands on the selection colour here, so its pen is inverted too. Three LineTo
    // calls make up one arrow.
    EXPECT_EQ(lines[0].penColor, InvertColor(Mark));
    auto rects = Calls(Kind::TextRect);
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0].rect, (TRect{10, 4, 22, 16}));
    EXPECT_EQ(rects[0].text, "ab");
    EXPECT_EQ(rects[0].textColor, White);
    EXPECT_EQ(rects[0].bkColor, Black);

    host.ClearLog();
    ed.DrawRowPart(0, 0, 4, false, row);
    fills = Calls(Kind::FillRect);
    ASSERT_GE(fills.size(), 1u);
    EXPECT_EQ(fills[0].brushColor, White);
    EXPECT_EQ(Calls(Kind::LineTo)[0].penColor, Mark);
    EXPECT_EQ(Calls(Kind::TextRect)[0].textColor, Black);
}

TEST_F(PaintTest, RowPartDrawsOnlyItsBytes) {
    Open();
    const std::string row = "abcdef"; // a soft row
    SetRows({row, Final("")});
    // The part ends before the row does, so nothing to the right of x 34 may be touched. A caller
    // can redraw the middle of a row without painting what follows it.
    ed.DrawRowPart(0, 2, 4, false, row);
    auto rects = Calls(Kind::TextRect);
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0].rect, (TRect{22, 4, 34, 16}));
    EXPECT_EQ(rects[0].x, 22);
    EXPECT_EQ(rects[0].text, "cd");
    EXPECT_TRUE(Calls(Kind::FillRect).empty()); // the rest of the row stays

    // A part reaching the end of a soft row clears the rest of the row;
    // columns beyond the row are cut to it.
    host.ClearLog();
    // The end column 99 is cut to the 6 bytes of the row. "ef" then ends at x 10 + 36 = 46, where
    // the clearing fill starts.
    ed.DrawRowPart(0, 4, 99, false, row);
    auto fills = Calls(Kind::FillRect);
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].rect, (TRect{46, 4, 510, 16}));

    host.ClearLog();
    // Equal start and end columns make an empty part, which draws nothing even when asked for as
    // selected.
    ed.DrawRowPart(0, 3, 3, true, row);
    EXPECT_TRUE(host.draws.empty());
}

TEST_F(PaintTest, RowPartScrolledLeftNeverEntersTheLeftMargin) {
    Open();
    const std::string row = Hard("abcdef");
    SetRows({row, Final("")});
    // Unclipped, byte 0 would lie at x 10 - 30 = -20. Text and fills have to be cut at the margin,
    // x 10, because a part drawn alone has no later margin fill to cover what it spills.
    ScrollSidewaysTo(30);
    ed.DrawRowPart(0, 0, 8, false, row);
    for (const auto& call : host.draws) {
        if (call.kind == Kind::TextRect || call.kind == Kind::FillRect) {
            EXPECT_GE(call.rect.Left, 10);
        }
    }
}

TEST_F(PaintTest, FinalRowPartClearsTheRestOfTheRow) {
    Open();
    const std::string row = Final("ab");
    SetRows({row});
    ed.DrawRowPart(0, 0, 4, false, row);
    auto rects = Calls(Kind::TextRect);
    ASSERT_EQ(rects.size(), 2u);
    // In a row part the mark is a TextRect, not the TextOut of a whole row: its rectangle clears
    // everything behind the text in the same call. It is also recorded before the text "ab", so
    // the mark is found at index 0.
    EXPECT_EQ(rects[0].rect, (TRect{22, 4, 510, 16}));
    EXPECT_EQ(rects[0].text, "[EOF]");
    EXPECT_EQ(rects[0].textColor, Mark);

    // Without the mark the rest of the row is still cleared, so that no
    // old pixels stay behind the text after a scroll.
    ed.SetShowEofMark(false);
    host.ClearLog();
    ed.DrawRowPart(0, 0, 4, false, row);
    auto fills = Calls(Kind::FillRect);
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].rect, (TRect{22, 4, 510, 16}));
    EXPECT_EQ(fills[0].brushColor, White);
}

TEST_F(PaintTest, SelectionIsPaintedInThreeParts) {
    Open();
    SetRows({Hard("abcdef"), Final("xy")});
    // The second pass sets the anchor behind the end of the selection. The painted parts must be
    // the same, so the two ends have to be put in order before the row is cut.
    for (bool reversed : {false, true}) {
        SCOPED_TRACE(reversed);
        Select(0, reversed ? 4 : 2, 0, reversed ? 2 : 4);
        host.ClearLog();
        ed.Paint();
        auto rects = Calls(Kind::TextRect);
        EXPECT_EQ(rects[0].text, "ab");
        EXPECT_EQ(rects[0].bkColor, White);
        EXPECT_EQ(rects[1].text, "cd");
        EXPECT_EQ(rects[1].rect, (TRect{22, 4, 34, 16}));
        EXPECT_EQ(rects[1].bkColor, Black);
        EXPECT_EQ(rects[1].textColor, White);
        EXPECT_EQ(rects[2].text, "ef");
        EXPECT_EQ(rects[2].bkColor, White);
        ASSERT_EQ(rects.size(), 5u);
        EXPECT_EQ(rects[3].text, "[EOF]"); // the mark clears the row before its text
        EXPECT_EQ(rects[4].text, "xy");
        EXPECT_EQ(rects[4].bkColor, White);
    }
}

TEST_F(PaintTest, SelectionOverARowEndSelectsTheLineBreak) {
    Open();
    SetRows({Hard("abcdef"), Final("xy")});
    // From row 0, column 4 to row 1, column 1: the selection takes "ef" with its line break and
    // then "x". The cell of the line break follows six characters, so it spans x 46 to 54.
    Select(0, 4, 1, 1);
    host.ClearLog();
    ed.Paint();
    auto rects = Calls(Kind::TextRect);
    std::vector<std::pair<std::string, TColor>> parts;
    for (const auto& r : rects) {
        parts.push_back({r.text, r.bkColor});
    }
    const std::vector<std::pair<std::string, TColor>> expected = {
        {"abcd", White}, {"ef", Black}, {"x", Black}, {"[EOF]", White}, {"y", White}};
    EXPECT_EQ(parts, expected);
    // The line-break cell of row 0 is filled in the selection colour.
    bool cellSelected = false;
    for (const auto& fill : Calls(Kind::FillRect)) {
        if (fill.rect == TRect{46, 4, 54, 16}) {
            // A later fill of the same cell overwrites the answer of an earlier one, just as it
            // would cover it on the screen.
            cellSelected = fill.brushColor == Black;
        }
    }
    EXPECT_TRUE(cellSelected);
}

TEST_F(PaintTest, EveryRepaintOfTheWholeSelectionRaisesSelectionChange) {
    Open();
    SetRows({Hard("abc"), Final("de")});
    int changes = 0;
    ed.FOnSelectionChange = [&](TKelEdit&) { ++changes; };
    ed.SelectAll();
    EXPECT_TRUE(ed.Doc().FSelAll);
    EXPECT_EQ(changes, 1);
    ed.Paint();
    ed.Paint();
    // One event comes from SelectAll and one from each Paint. A handler therefore has to expect
    // calls during painting, with no change in the selection.
    EXPECT_EQ(changes, 3);
    for (const auto& r : Calls(Kind::TextRect)) {
        // The mark is no part of the selected text and keeps its own colours, so it is left out of
        // the check.
        if (r.text != "[EOF]") {
            EXPECT_EQ(r.bkColor, Black) << r.text;
        }
    }
}

TEST_F(PaintTest, SelectAllOfTheEmptyTextDoesNothing) {
    Open();
    int changes = 0;
    ed.FOnSelectionChange = [&](TKelEdit&) { ++changes; };
    ed.SelectAll();
    EXPECT_FALSE(ed.Doc().FSelAll);
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(host.draws.empty());
}

TEST_F(PaintTest, CollapseSelectionRedrawsOnlyTheSelectedTextUnselected) {
    Open();
    SetRows({Hard("abcdef"), Hard("ghij"), Final("xy")});
    // The fields are set directly so that no selection is painted beforehand. Caret and selection
    // end are set together, since the collapse is expected to leave the ends at the caret, (2, 1).
    ed.Doc().FSelActive = true;
    ed.Doc().FAnchor.Row = 0;
    ed.Doc().FAnchor.Col = 4;
    ed.Doc().FSelEnd.Row = ed.Doc().FCaret.Row = 2;
    ed.Doc().FSelEnd.Col = ed.Doc().FCaret.Col = 1;
    int changes = 0;
    ed.FOnSelectionChange = [&](TKelEdit&) { ++changes; };
    host.ClearLog();
    ed.CollapseSelection();
    std::vector<std::pair<std::string, TColor>> parts;
    for (const auto& r : Calls(Kind::TextRect)) {
        parts.push_back({r.text, r.bkColor});
    }
    const std::vector<std::pair<std::string, TColor>> expected = {
        {"ef", White}, {"ghij", White}, {"x", White}};
    EXPECT_EQ(parts, expected);
    EXPECT_FALSE(ed.Doc().FSelActive);
    // Anchor, end and previous end must all meet at the caret. If one stayed behind, a range of
    // the old selection would survive in the state although FSelActive is off.
    EXPECT_EQ(std::tie(ed.Doc().FAnchor.Row, ed.Doc().FAnchor.Col), std::make_tuple(2, 1));
    EXPECT_EQ(std::tie(ed.Doc().FSelEnd.Row, ed.Doc().FSelEnd.Col), std::make_tuple(2, 1));
    EXPECT_EQ(std::tie(ed.Doc().FPrevEnd.Row, ed.Doc().FPrevEnd.Col), std::make_tuple(2, 1));
    EXPECT_EQ(changes, 1);
}

TEST_F(PaintTest, CollapseSelectionOfTheWholeTextAndOfNothing) {
    Open();
    SetRows({Hard("abc"), Final("de")});
    int changes = 0;
    ed.FOnSelectionChange = [&](TKelEdit&) { ++changes; };
    ed.SelectAll();
    host.ClearLog();
    ed.CollapseSelection();
    EXPECT_FALSE(ed.Doc().FSelAll);
    const auto rects = Calls(Kind::TextRect);
    ASSERT_FALSE(rects.empty());
    for (const auto& r : rects) {
        EXPECT_EQ(r.bkColor, White) << r.text;
    }
    EXPECT_EQ(changes, 2);

    // Nothing selected: nothing is drawn, the event still comes.
    host.ClearLog();
    ed.CollapseSelection();
    EXPECT_TRUE(Calls(Kind::TextRect).empty());
    EXPECT_EQ(changes, 3);
}

// One call of RepaintRows and the rows it must draw. For RowRange, from and to are both included.
// The name becomes part of the test's name, so googletest requires it to be unique and made of
// letters, digits or underscores.
struct RowsCase {
    const char* name;
    TRepaintKind kind;
    int from;
    int to;
    int topRow;
    std::vector<int> rows;
};

class RepaintRowsTest : public RenderTest, public ::testing::WithParamInterface<RowsCase> {};

TEST_P(RepaintRowsTest, DrawsTheRowsOfItsKind) {
    const RowsCase& c = GetParam();
    Open();
    SetNumberedRowsUnderView(8, c.topRow);
    // The caret on row 3 fixes the start for the caret kinds: row 2 for AboveCaretDown, 3 for
    // CaretDown and 4 for BelowCaretDown.
    ed.MoveCaretTo({3, 0}, true);
    ed.RepaintRows(c.kind, c.from, c.to);
    EXPECT_EQ(DrawnRows(host.draws, c.topRow), c.rows);
    // The margins follow the rows.
    auto fills = Calls(Kind::FillRect);
    ASSERT_GE(fills.size(), 3u);
    EXPECT_EQ(fills.back().rect, (TRect{0, 0, 510, 4}));
}

// The text has rows 0 to 7, so a range of 6 to 20 ends at 7. A start above the view is raised to
// the top row: from 0 with row 2 on top draws 2 to 7.
INSTANTIATE_TEST_SUITE_P(
    Kinds, RepaintRowsTest,
    ::testing::Values(
        RowsCase{"AboveCaretDown", TRepaintKind::AboveCaretDown, 0, 0, 0, {2, 3, 4, 5, 6, 7}},
        RowsCase{"CaretDown", TRepaintKind::CaretDown, 0, 0, 0, {3, 4, 5, 6, 7}},
        RowsCase{"FromRowDown", TRepaintKind::FromRowDown, 5, 0, 0, {5, 6, 7}},
        RowsCase{"FromRowDownAboveView", TRepaintKind::FromRowDown, 0, 0, 2, {2, 3, 4, 5, 6, 7}},
        RowsCase{"BelowCaretDown", TRepaintKind::BelowCaretDown, 0, 0, 0, {4, 5, 6, 7}},
        RowsCase{"RowRange", TRepaintKind::RowRange, 1, 2, 0, {1, 2}},
        RowsCase{"RowRangeCutToText", TRepaintKind::RowRange, 6, 20, 0, {6, 7}}),
    [](const auto& info) { return std::string(info.param.name); });

// The row above the caret would be -1 here, so the start has to be cut to 0.
TEST_F(PaintTest, RepaintAboveTheCaretOnTheFirstRowStartsAtRowZero) {
    Open();
    SetNumberedRows(3);
    ed.MoveCaretTo({0, 0}, true);
    ed.RepaintRows(TRepaintKind::AboveCaretDown, 0, 0);
    EXPECT_EQ(DrawnRows(host.draws, 0), (std::vector<int>{0, 1, 2}));
}

// The widest row counts its two-byte terminator: (200 + 2) * 6 = 1212 px. The offset of 61 goes to
// the bar unchanged, and it moves the text origin left to x -51.
TEST_F(PaintTest, RepaintSetsTheHorizontalBarToTheScrollOffset) {
    ed.SetHorzScrollBar(true);
    Open();
    SetRows({Final(std::string(200, 'a'))});
    ed.View().FScrollX = 61;
    ed.Paint();
    EXPECT_EQ(host.horzBar.pos, 61);
    EXPECT_TRUE(host.horzBar.lastPosRedraw);
    EXPECT_EQ(ed.View().FMaxRowWidth, 202 * 6);
    EXPECT_EQ(Calls(Kind::TextRect)[0].x, 10 - 61);
}

} // namespace
} // namespace qorvex::test
