// Scrolling arithmetic: bringing the caret into view, the scroll bars'
// ranges and scaling, and the vertical and horizontal scroll requests.

#include "support/RenderTest.h"

#include <utility>

namespace qorvex::test {
namespace {

using ScrollTest = RenderTest;

// Caret and scroll offset before and after ScrollToShow. In each case the sum of scrollX and
// caretX stays the same, because scrolling must not move the caret within the text: 0 + 498 = 98 +
// 400.
struct SidewaysCase {
    int caretX;
    int scrollX;
    bool scrolls;
    int newScrollX;
    int newCaretX;
};

class ScrollToShowSideways : public RenderTest,
                             public ::testing::WithParamInterface<SidewaysCase> {};

TEST_P(ScrollToShowSideways, CaretLandsAtFourFifthsOfTheWidth) {
    const SidewaysCase& c = GetParam();
    Open(500, 10);
    // The row is far narrower than the offsets in the cases, so the test also shows that
    // ScrollToShow does not cut its result to the width of the text.
    SetRows({Final("x")});
    ed.View().FScrollX = c.scrollX;
    ed.View().FCaretX = c.caretX;
    EXPECT_EQ(ed.ScrollToShow(c.caretX, 0), c.scrolls);
    EXPECT_EQ(ed.View().FScrollX, c.newScrollX);
    EXPECT_EQ(ed.View().FCaretX, c.newCaretX);
    EXPECT_EQ(ed.View().FTopRow, 0);
}

// The view scrolls once the caret is less than 3 px from an edge of the 500 px area: at 498 but
// not 497, at 2 but not 3. The target is x 400, so 1000 + 2 gives an offset of 602. With the
// offset already 0, a caret at 2 has nowhere to scroll to.
INSTANTIATE_TEST_SUITE_P(TextArea500, ScrollToShowSideways,
                         ::testing::Values(SidewaysCase{498, 0, true, 98, 400},
                                           SidewaysCase{497, 0, false, 0, 497},
                                           SidewaysCase{2, 1000, true, 602, 400},
                                           SidewaysCase{2, 0, false, 0, 2},
                                           SidewaysCase{3, 1000, false, 1000, 3},
                                           // cut at 0: the caret keeps its text position
                                           SidewaysCase{-50, 100, true, 0, 50}));

// A fifth of 20 rows is 4. Going down, the row lands 4 rows from the bottom edge: 20 - (20 - 4) =
// 4 becomes the top row, and rows 4 to 23 are then visible. Going up, it lands 4 rows below the
// top: 30 - 4 = 26, and 3 - 4 is cut to 0.
TEST_F(ScrollTest, RowsScrollIntoViewWithAFifthOfTheViewToSpare) {
    Open(500, 20);
    SetNumberedRows(100);
    EXPECT_FALSE(ed.ScrollToShow(0, 19));
    EXPECT_EQ(ed.View().FTopRow, 0);
    EXPECT_TRUE(ed.ScrollToShow(0, 20));
    EXPECT_EQ(ed.View().FTopRow, 4);
    EXPECT_FALSE(ed.ScrollToShow(0, 23));
    EXPECT_TRUE(ed.ScrollToShow(0, 3));
    EXPECT_EQ(ed.View().FTopRow, 0);
    ScrollTo(50);
    EXPECT_TRUE(ed.ScrollToShow(0, 30));
    EXPECT_EQ(ed.View().FTopRow, 26);
}

TEST_F(ScrollTest, AShortTextScrollsBackToItsFirstRow) {
    Open(500, 20);
    SetNumberedRowsUnderView(10, 8);
    // Four spare rows above row 7 would make row 3 the top. All ten rows fit into the view of 20,
    // however, so it goes back to row 0.
    EXPECT_TRUE(ed.ScrollToShow(0, 7));
    EXPECT_EQ(ed.View().FTopRow, 0);
}

TEST_F(ScrollTest, VerticalBarRangeReachesPastTheLastRow) {
    Open(500, 20); // 20 visible rows, 4 edge rows
    SetNumberedRows(100);
    ed.UpdateVertScrollBar(true);
    // The limit is 100 - 20 + 4 - 1 = 83. With row 83 on top, 17 rows of text are shown and 3
    // empty rows follow them.
    EXPECT_EQ(ed.View().FMaxTopRow, 83);
    EXPECT_EQ(ed.View().FVScrollScale, 1);
    EXPECT_EQ(host.vertBar.min, 0);
    EXPECT_EQ(host.vertBar.max, 83);
    EXPECT_TRUE(host.vertBar.arrowsEnabled);
    EXPECT_FALSE(host.vertBar.lastRangeRedraw);
    EXPECT_TRUE(host.vertBar.lastPosRedraw);
}

// The thumb position arrives as a signed 16-bit number, so 99983 rows do not fit. Divided by 32767
// they come to just over 3, hence a scale of 4. The limit and top row 10 then become 24996 and 3,
// both rounded upwards.
TEST_F(ScrollTest, VerticalBarIsScaledWithinSixteenBits) {
    Open(500, 20);
    SetNumberedRows(100000);
    ScrollTo(10); // the caret rides down to row 10
    ed.UpdateVertScrollBar(false);
    EXPECT_EQ(ed.View().FMaxTopRow, 99983);
    EXPECT_EQ(ed.View().FVScrollScale, 4);
    EXPECT_EQ(host.vertBar.max, 24996);
    EXPECT_EQ(host.vertBar.pos, 3);
    EXPECT_FALSE(host.vertBar.lastPosRedraw);

    // The thumb reaches the last rows through the scale.
    EXPECT_EQ(ed.HandleVScroll(sb::ThumbTrack, 24996), 99983 - 10);
    EXPECT_EQ(ed.View().FTopRow, 99983);
}

TEST_F(ScrollTest, VerticalArrowsFollowTheTextLength) {
    Open(500, 20);
    SetNumberedRows(10);
    ed.UpdateVertScrollBar(true);
    EXPECT_EQ(ed.View().FMaxTopRow, 0) << "a text that fits never scrolls";
    EXPECT_EQ(host.vertBar.max, 1) << "the bar keeps a range, so it stays";
    EXPECT_FALSE(host.vertBar.arrowsEnabled);
    // Seventeen rows would fit into the view of 20, but with the 4 edge rows they come to 21, and
    // the arrows are on.
    SetNumberedRows(17);
    ed.UpdateVertScrollBar(true);
    EXPECT_TRUE(host.vertBar.arrowsEnabled);

    // Without the bar only the limit is computed.
    ed.SetVertScrollBar(false);
    SetNumberedRows(100);
    // Read after the bar is switched off and the rows are set, so that the comparison covers the
    // update call alone.
    const int calls = host.vertBar.rangeCalls;
    ed.UpdateVertScrollBar(true);
    EXPECT_EQ(ed.View().FMaxTopRow, 83);
    EXPECT_EQ(host.vertBar.rangeCalls, calls);
}

// Rows outside the view do not count, so the limit changes with vertical scrolling. It is 102 * 6
// = 612 while row 5 is visible, and 302 * 6 = 1812 once rows 10 to 19 bring row 15 into view.
TEST_F(ScrollTest, HorizontalLimitIsTheWidestVisibleRow) {
    Open(500, 10);
    std::vector<std::string> rows(30, Hard("ab"));
    rows[5] = Hard(std::string(100, 'x'));  // visible
    rows[15] = Hard(std::string(300, 'y')); // below the view
    rows.back() = Final("");
    SetRows(rows);
    ed.UpdateHorzScrollBar(true);
    // Measured as stored, terminator included.
    EXPECT_EQ(ed.View().FMaxRowWidth, 102 * 6);
    EXPECT_EQ(host.horzBar.rangeCalls, 0); // the bar is off

    ed.SetHorzScrollBar(true);
    ed.UpdateHorzScrollBar(true);
    EXPECT_TRUE(host.horzBar.arrowsEnabled);
    EXPECT_EQ(ed.View().FHScrollScale, 1);
    EXPECT_EQ(host.horzBar.max, 612 - 500 / 3);
    EXPECT_TRUE(host.horzBar.lastRangeRedraw);

    ScrollTo(10);
    ed.UpdateHorzScrollBar(false);
    EXPECT_EQ(ed.View().FMaxRowWidth, 302 * 6);
}

TEST_F(ScrollTest, HorizontalBarIsScaledAndDisabledForNarrowText) {
    ed.SetHorzScrollBar(true);
    Open(500, 10);
    SetRows({Final(std::string(6000, 'a'))});
    ed.UpdateHorzScrollBar(true);
    EXPECT_EQ(ed.View().FMaxRowWidth, 36012);
    EXPECT_EQ(ed.View().FHScrollScale, 2);
    // The third of the width, 500 / 3 = 166 in whole numbers, is taken off after scaling: 36012 /
    // 2 - 166 = 17840.
    EXPECT_EQ(host.horzBar.max, 18006 - 166);

    // 66 bytes (396 px) and a 100 px step stay within 500: no arrows.
    SetRows({Final(std::string(64, 'a'))});
    ed.UpdateHorzScrollBar(true);
    EXPECT_FALSE(host.horzBar.arrowsEnabled);
    EXPECT_EQ(host.horzBar.max, 396 - 166);
}

// asked is the request before it is cut to the range, applied what the view really moves; negative
// is upwards. The sign of repeatCount gives the direction of the earlier line steps.
struct VScrollCase {
    const char* name;
    int code;
    int thumb;
    int repeatCount;
    int asked;
    int applied;
};

class VScrollCodes : public RenderTest, public ::testing::WithParamInterface<VScrollCase> {};

TEST_P(VScrollCodes, ScrollsTheRequestedRowsWithinTheRange) {
    const VScrollCase& c = GetParam();
    Open(500, 20); // 240 px of text area: a page is 20 rows
    SetNumberedRows(100);
    // Computes FMaxTopRow = 83, the limit to which HandleVScroll cuts its requests.
    ed.UpdateVertScrollBar(false);
    ed.HandleSetFocus();
    ScrollTo(10);
    // The caret is kept off the last row, because there the editor refuses to scroll down at all.
    ed.MoveCaretTo({15, 0}, true);
    host.ClearLog();
    ed.Input().FRepeatCount = static_cast<std::int16_t>(c.repeatCount);
    // Set to false on purpose: the check for true below then proves that HandleVScroll restores
    // the flag.
    ed.View().FScrollMovesCaret = false;

    EXPECT_EQ(ed.HandleVScroll(c.code, static_cast<std::int16_t>(c.thumb)), c.applied);
    EXPECT_EQ(ed.View().FVScrollAsked, c.asked);
    EXPECT_EQ(ed.View().FVScrollDone, c.applied);
    EXPECT_EQ(ed.View().FTopRow, 10 + c.applied);
    EXPECT_FALSE(ed.View().FVScrolling);
    EXPECT_TRUE(ed.View().FScrollMovesCaret);
    EXPECT_TRUE(host.CaretVisible());
    if (c.applied != 0) {
        ASSERT_EQ(host.invalidated.size(), 1u);
        EXPECT_EQ(host.invalidated[0], ed.View().FTextRect);
        EXPECT_EQ(host.vertBar.pos, 10 + c.applied);
        EXPECT_TRUE(host.vertBar.lastPosRedraw);
    } else {
        EXPECT_TRUE(host.invalidated.empty());
    }
}

// From top row 10, a thumb at 500 asks for 490 rows and gets 83 - 10 = 73. Line steps double at a
// repeat count of 5, not yet at 4, and a count of the opposite sign does not speed them up.
INSTANTIATE_TEST_SUITE_P(
    Codes, VScrollCodes,
    ::testing::Values(VScrollCase{"LineUp", sb::LineUp, 0, 0, -1, -1},
                      VScrollCase{"LineDown", sb::LineDown, 0, 0, 1, 1},
                      VScrollCase{"LineUpFast", sb::LineUp, 0, -5, -2, -2},
                      VScrollCase{"LineDownFast", sb::LineDown, 0, 5, 2, 2},
                      VScrollCase{"LineDownNotYetFast", sb::LineDown, 0, 4, 1, 1},
                      VScrollCase{"LineUpAfterDownSteps", sb::LineUp, 0, 7, -1, -1},
                      VScrollCase{"PageUpCutAtTop", sb::PageUp, 0, 0, -20, -10},
                      VScrollCase{"PageDown", sb::PageDown, 0, 0, 20, 20},
                      VScrollCase{"ThumbTrack", sb::ThumbTrack, 30, 0, 20, 20},
                      VScrollCase{"ThumbTrackPastEnd", sb::ThumbTrack, 500, 0, 490, 73},
                      VScrollCase{"Top", sb::Top, 0, 0, -10, -10},
                      VScrollCase{"Bottom", sb::Bottom, 0, 0, 73, 73},
                      VScrollCase{"ThumbPosition", sb::ThumbPosition, 40, 0, 0, 0},
                      VScrollCase{"EndScroll", sb::EndScroll, 0, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScrollTest, NothingScrollsDownWhileTheCaretIsOnTheLastRow) {
    Open(500, 20);
    SetNumberedRows(100);
    ed.UpdateVertScrollBar(false);
    ed.View().FTopRow = 10;
    // Set directly, because this state has the caret on row 99 while the view shows rows 10 to 29.
    ed.Doc().FCaret.Row = 99;
    for (auto [code, thumb] : {std::pair{sb::LineDown, 0}, std::pair{sb::PageDown, 0},
                               std::pair{sb::Bottom, 0}, std::pair{sb::ThumbTrack, 50}}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(ed.HandleVScroll(code, static_cast<std::int16_t>(thumb)), 0);
        EXPECT_EQ(ed.View().FTopRow, 10);
        EXPECT_EQ(ed.View().FVScrollDone, 0);
    }
    EXPECT_TRUE(host.invalidated.empty());
    // Upwards the view still moves.
    EXPECT_EQ(ed.HandleVScroll(sb::LineUp, 0), -1);
    EXPECT_EQ(ed.View().FTopRow, 9);
}

// A shortened text can leave the view beyond its limits; releasing the
// thumb or ending a scroll must not make it jump.
TEST_F(ScrollTest, ARequestForNothingLeavesAViewBeyondTheLimitAlone) {
    Open(500, 20);
    SetNumberedRowsUnderView(40, 30);
    ed.UpdateVertScrollBar(false);
    ASSERT_EQ(ed.View().FMaxTopRow, 23);
    for (int code : {sb::ThumbPosition, sb::EndScroll}) {
        EXPECT_EQ(ed.HandleVScroll(code, 0), 0);
        EXPECT_EQ(ed.View().FTopRow, 30);
    }
    // A real request is cut to the limit.
    EXPECT_EQ(ed.HandleVScroll(sb::LineDown, 0), -7);
    EXPECT_EQ(ed.View().FTopRow, 23);

    // A row cut short under a view scrolled sideways.
    ed.MoveCaretTo({0, 0}, true);
    SetRows({Final(std::string(100, 'x'))});
    ScrollSidewaysTo(300);
    SetRows({Final("short")});
    ed.UpdateHorzScrollBar(false);
    host.ClearLog();
    for (int code : {sb::ThumbPosition, sb::LeftEdge, sb::RightEdge, sb::EndScroll}) {
        ed.HandleHScroll(code, 0);
        EXPECT_EQ(ed.View().FScrollX, 300);
    }
    EXPECT_TRUE(host.scrolls.empty());
    // "short" and its terminator are 7 bytes, or 42 px. The step asks for 300 + 100 = 400 and is
    // cut to that width, so the view jumps back to the left.
    ed.HandleHScroll(sb::LineRight, 0);
    EXPECT_EQ(ed.View().FScrollX, 7 * 6);
}

TEST_F(ScrollTest, PageDownNearTheEndAppliesFewerRowsThanAsked) {
    Open(500, 20);
    SetNumberedRows(100);
    ScrollTo(80);
    ed.MoveCaretTo({90, 0}, true);
    // Row 80 + 20 is cut to the limit of 83. FVScrollAsked keeps the full page, so the request can
    // still be told from the 3 rows applied.
    EXPECT_EQ(ed.HandleVScroll(sb::PageDown, 0), 3);
    EXPECT_EQ(ed.View().FVScrollAsked, 20);
    EXPECT_EQ(ed.View().FTopRow, 83);
    EXPECT_EQ(ed.HandleVScroll(sb::LineDown, 0), 0);
}

struct HScrollCase {
    const char* name;
    int code;
    int thumb;
    int scrollX;
    int applied;
};

class HScrollCodes : public RenderTest, public ::testing::WithParamInterface<HScrollCase> {};

TEST_P(HScrollCodes, ScrollsPixelsWithinTheWidestRow) {
    const HScrollCase& c = GetParam();
    Open(500, 10); // a line step is 100 px, a page 166
    SetRows({Final(std::string(1000, 'a'))});
    ed.UpdateHorzScrollBar(false);
    ASSERT_EQ(ed.View().FMaxRowWidth, 6012);
    ed.HandleSetFocus();
    ed.View().FScrollX = c.scrollX;
    ed.View().FCaretX = 300;

    // The result is 0 even when the view moves. Unlike HandleVScroll, the distance has to be read
    // from FScrollX.
    EXPECT_EQ(ed.HandleHScroll(c.code, static_cast<std::int16_t>(c.thumb)), 0);
    EXPECT_EQ(ed.View().FScrollX, c.scrollX + c.applied);
    EXPECT_EQ(ed.View().FCaretX, 300 - c.applied);
    if (c.applied != 0) {
        // The drawn pixels move; the uncovered strip is left to the repaint.
        ASSERT_EQ(host.scrolls.size(), 1u);
        EXPECT_EQ(host.scrolls[0].dx, -c.applied);
        EXPECT_EQ(host.scrolls[0].dy, 0);
        EXPECT_EQ(host.scrolls[0].scroll, ed.View().FTextRect);
        EXPECT_EQ(host.scrolls[0].clip, ed.View().FTextRect);
        // FCaretX is relative to the text area, so the margin of 10 is added for the caret's place
        // in the window.
        EXPECT_EQ(host.caretPos, (TPoint{300 - c.applied + 10, 4}));
    } else {
        EXPECT_TRUE(host.scrolls.empty());
    }
}

// The offset is limited to the full width of the row, 6012, so a step from 5990 moves just 22 px.
// A thumb at 50 means that offset itself: from 20 it moves 30.
INSTANTIATE_TEST_SUITE_P(
    Codes, HScrollCodes,
    ::testing::Values(HScrollCase{"LineRight", sb::LineRight, 0, 0, 100},
                      HScrollCase{"LineLeft", sb::LineLeft, 0, 250, -100},
                      HScrollCase{"LineLeftAtZero", sb::LineLeft, 0, 0, 0},
                      HScrollCase{"LineLeftCutAtZero", sb::LineLeft, 0, 40, -40},
                      HScrollCase{"LineRightCutAtWidestRow", sb::LineRight, 0, 5990, 22},
                      HScrollCase{"PageRight", sb::PageRight, 0, 0, 166},
                      HScrollCase{"PageLeft", sb::PageLeft, 0, 200, -166},
                      HScrollCase{"ThumbTrack", sb::ThumbTrack, 50, 20, 30},
                      HScrollCase{"ThumbPosition", sb::ThumbPosition, 50, 20, 0},
                      HScrollCase{"LeftEdge", sb::LeftEdge, 0, 20, 0},
                      HScrollCase{"RightEdge", sb::RightEdge, 0, 20, 0},
                      HScrollCase{"EndScroll", sb::EndScroll, 0, 20, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// At a scale of 2 the thumb position 1000 stands for offset 2000. Steps are in pixels and are not
// scaled: 2000 + 100 + 100 - 166 = 2034, and the bar then gets half of it, 1017.
TEST_F(ScrollTest, HorizontalScrollMovesTheBarThumbByItsScale) {
    ed.SetHorzScrollBar(true);
    Open(500, 10);
    SetRows({Final(std::string(6000, 'a'))});
    ed.UpdateHorzScrollBar(false);
    ASSERT_EQ(ed.View().FHScrollScale, 2);
    ed.HandleHScroll(sb::ThumbTrack, 1000);
    EXPECT_EQ(ed.View().FScrollX, 2000);
    EXPECT_EQ(host.horzBar.pos, 1000);
    ed.HandleHScroll(sb::LineRight, 0);
    EXPECT_EQ(ed.View().FScrollX, 2100);
    EXPECT_EQ(host.horzBar.pos, 1050);
    ed.HandleHScroll(sb::LineRight, 0);
    ed.HandleHScroll(sb::PageLeft, 0);
    EXPECT_EQ(ed.View().FScrollX, 2034);
    EXPECT_EQ(host.horzBar.pos, 1017);
    EXPECT_TRUE(host.horzBar.lastPosRedraw);
}

} // namespace
} // namespace qorvex::test
