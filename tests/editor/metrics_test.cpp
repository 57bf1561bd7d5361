/*
 * Checks how the editor turns the host's font height and client size into its row, margin and wrap
 * figures, and which property writers and window calls make it measure, repaint, lay out or
 * recreate the window. The tests drive a TKelEdit over a HeadlessHost, whose settable fields stand
 * in for the system and whose counters and draw log record what the editor asked for. HandleCreate
 * does the font measuring, so a test that varies the height sets it on the host first; a
 * HeadlessEditor arrives with that step done. The expected numbers rest on a left margin of 10
 * pixels, a top margin of 4, and 12 pixel rows unless a test changes them.
 */
#include "editor/KelEdit.h"
#include "support/EditorRows.h"
#include "support/HeadlessEditor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qorvex::test {
namespace {

TEST(FontMetrics, MarkOffsetsAndWideSpaceFollowTheFontHeight) {
    struct Case {
        int height, markTop, markBottom;
    };
    // The two marks lie equally far from the top and bottom of the character: 12 - 2 = 10 and 16 -
    // 3 = 13. Two heights are needed to show that they follow the font, while the wide space keeps
    // its width of 12.
    for (Case c : {Case{12, 2, 10}, Case{16, 3, 13}}) {
        HeadlessHost host;
        host.fontHeight = c.height;
        TKelEdit ed(host);
        ed.HandleCreate();
        EXPECT_EQ(ed.View().FCharHeight, c.height);
        EXPECT_EQ(ed.View().FRowHeight, c.height);
        EXPECT_EQ(ed.View().FMarkTop, c.markTop) << c.height;
        EXPECT_EQ(ed.View().FMarkBottom, c.markBottom) << c.height;
        EXPECT_EQ(ed.View().FWideSpaceWidth, 12);
        EXPECT_EQ(ed.View().FWideSpaceHeight, c.height);
    }
}

TEST(FontMetrics, CanvasGetsFaceSizeAndDrawingDefaults) {
    HeadlessEditor e;
    EXPECT_EQ(e.host.fontFace, "FixedSys");
    EXPECT_EQ(e.host.fontSize, 14);
    EXPECT_EQ(e.host.penWidth, 1);
    EXPECT_EQ(e.ed.View().FDotLine.Canvas, &e.host.Canvas());
    EXPECT_EQ(e.ed.View().FDotLine.DashOn, 1);
    EXPECT_EQ(e.ed.View().FDotLine.DashOff, 1);
    EXPECT_EQ(e.ed.View().FDotLine.Counter, 0);
}

TEST(FontMetrics, LineSpacingIsClampedAndRoundsHalvesToEven) {
    HeadlessHost host;
    host.fontHeight = 10;
    TKelEdit ed(host);
    ed.HandleCreate();
    struct Case {
        int percent, stored, rowHeight;
    };
    // With a 10 pixel font, 25% gives 12.5 and 35% gives 13.5; both go to the even neighbour, 12
    // and 14, where plain rounding up would give 13 for the first. 15% gives 11.5, so 12. The
    // percentage is clamped to 0..100 before it is stored, so 150 doubles the row to 20.
    for (Case c : {Case{-5, 0, 10}, Case{25, 25, 12}, Case{35, 35, 14}, Case{15, 15, 12},
                   Case{150, 100, 20}}) {
        ed.SetLineSpacing(c.percent);
        EXPECT_EQ(ed.View().FLineSpacing, c.stored) << c.percent;
        EXPECT_EQ(ed.View().FRowHeight, c.rowHeight) << c.percent;
    }
}

TEST(Geometry, WholeRowsEdgeRowsAndTheTextRectangle) {
    // The client is 135 pixels high, which leaves 131 below the top margin: ten rows of 12 and 11
    // pixels over. The text rectangle ends at 4 + 120 = 124, so it leaves that remainder out.
    HeadlessEditor e(513, 4 + 10 * 12 + 11);
    EXPECT_EQ(e.ed.View().FTextAreaWidth, 503);
    EXPECT_EQ(e.ed.View().FTextAreaHeight, 131);
    EXPECT_EQ(e.ed.View().FVisibleRows, 10); // the partly visible eleventh row does not count
    EXPECT_EQ(e.ed.View().FEdgeRows, 2);
    EXPECT_EQ(e.ed.View().FHorzStep, 101);
    EXPECT_EQ(e.ed.View().FHorzMargin, 10);
    EXPECT_EQ(e.ed.View().FTextRect, (TRect{10, 4, 513, 124}));

    // Edge rows are a fifth of the visible rows, rounded up: 24 / 5 = 4.8 and 25 / 5 both give 5,
    // and 26 / 5 = 5.2 gives 6.
    for (auto [rows, edge] : {std::pair(24, 5), std::pair(25, 5), std::pair(26, 6)}) {
        e.ed.HandleSize(510, 4 + rows * 12);
        EXPECT_EQ(e.ed.View().FVisibleRows, rows);
        EXPECT_EQ(e.ed.View().FEdgeRows, edge) << rows;
    }
}

TEST(Geometry, AClientSmallerThanTheMarginsShowsNoRows) {
    // The margins are subtracted without a floor at zero: 6 - 10 = -4 and 3 - 4 = -1. Code that
    // uses these sizes must therefore cope with negative values.
    HeadlessEditor e(6, 3);
    EXPECT_EQ(e.ed.View().FTextAreaWidth, -4);
    EXPECT_EQ(e.ed.View().FTextAreaHeight, -1);
    EXPECT_LE(e.ed.View().FVisibleRows, 0);
}

TEST(WindowCreation, SetsScrollPositionsAndTheCompositionWindow) {
    HeadlessHost host;
    TKelEdit ed(host);
    // Both bars start away from zero, so the zeros below can only come from HandleCreate.
    host.vertBar.pos = host.horzBar.pos = 7;
    EXPECT_EQ(ed.HandleCreate(), 0);
    EXPECT_EQ(host.vertBar.pos, 0);
    EXPECT_EQ(host.horzBar.pos, 0);
    EXPECT_FALSE(host.vertBar.lastPosRedraw);
    EXPECT_FALSE(host.horzBar.lastPosRedraw);
    EXPECT_EQ(host.compositionFontHeight, 12);
    EXPECT_EQ(host.compositionFontFace, "FixedSys");
    EXPECT_EQ(host.compositionWindow.Pos, (TPoint{10, 4}));
    EXPECT_EQ(host.compositionWindow.Style, CfsPoint);
}

TEST(WindowCreation, CreateParamsAskForBorderAndScrollBars) {
    struct Case {
        bool ctl3d;
        TBorderStyle border;
        bool vert, horz;
        TCreateParams want;
    };
    const Case cases[] = {
        {true, TBorderStyle::bsSingle, true, false, {false, true, true, false}},
        {false, TBorderStyle::bsSingle, true, true, {false, false, true, true}},
        {true, TBorderStyle::bsNone, false, true, {false, false, false, true}},
        {false, TBorderStyle::bsNone, false, false, {false, false, false, false}},
    };
    for (const Case& c : cases) {
        HeadlessHost host;
        // HandleCreate is not called here: CreateParams works from the properties alone, before
        // there is a window.
        TKelEdit ed(host);
        ed.Ctl3D = c.ctl3d;
        ed.SetBorderStyle(c.border);
        ed.SetVertScrollBar(c.vert);
        ed.SetHorzScrollBar(c.horz);
        TCreateParams params;
        ed.CreateParams(params);
        EXPECT_EQ(params.Border, c.want.Border);
        EXPECT_EQ(params.ClientEdge, c.want.ClientEdge);
        EXPECT_EQ(params.VScroll, c.want.VScroll);
        EXPECT_EQ(params.HScroll, c.want.HScroll);
    }
}

TEST(Resize, AutoWrapLaysTheTextOutForTheNewWidth) {
    HeadlessEditor e;
    // A column setting far above what fits leaves the window width to decide the wrap.
    e.ed.SetColumn(200);
    e.ed.SetAutoWrap(true);
    SetText(e.ed, std::string(90, 'x'));
    ASSERT_EQ(e.ed.Doc().Lines.Count(), 2); // 83 characters fill 500 pixels
    e.host.vertBar.rangeCalls = 0;
    // 300 pixels of text hold 50 characters, so 90 characters still make two rows. The row count
    // alone would not show the new layout; the length of the first row does.
    e.ed.HandleSize(310, 244);
    EXPECT_EQ(e.ed.Doc().Lines.Count(), 2);
    EXPECT_EQ(e.ed.Doc().Lines.Get(0), std::string(50, 'x'));
    EXPECT_TRUE(CheckRows(e.ed));
    EXPECT_GT(e.host.vertBar.rangeCalls, 0);

    e.ed.SetAutoWrap(false); // a plain property: nothing moves until the next re-layout
    // 600 pixels would hold all 90 characters, so a first row still 50 long proves that no new
    // layout took place.
    e.ed.HandleSize(610, 244);
    EXPECT_EQ(e.ed.Doc().Lines.Get(0), std::string(50, 'x'));
}

TEST(Resize, EraseBackgroundErasesNothing) {
    HeadlessEditor e;
    e.host.ClearLog();
    EXPECT_EQ(e.ed.HandleEraseBkgnd(), 0);
    EXPECT_TRUE(e.host.draws.empty());
}

TEST(PropertyWriters, BorderStyleRecreatesAnExistingWindowOnAChange) {
    HeadlessEditor e;
    // bsNone is already the value in force, so this write counts as no change.
    e.ed.SetBorderStyle(TBorderStyle::bsNone);
    EXPECT_EQ(e.host.recreateCalls, 0);
    e.ed.SetBorderStyle(TBorderStyle::bsSingle);
    EXPECT_EQ(e.host.recreateCalls, 1);
    // Without a window the new style is only stored; there is nothing to recreate, and the count
    // stays at 1.
    e.host.windowExists = false;
    e.ed.SetBorderStyle(TBorderStyle::bsNone);
    EXPECT_EQ(e.host.recreateCalls, 1);
    EXPECT_EQ(e.ed.Settings().FBorderStyle, TBorderStyle::bsNone);
}

TEST(PropertyWriters, LoadedRecreatesTheWindowSoStreamedValuesTakeEffect) {
    HeadlessEditor e;
    e.ed.Loaded();
    EXPECT_EQ(e.host.recreateCalls, 1);
}

TEST(PropertyWriters, ColorRepaintsAtOnceEvenWhenUnchanged) {
    HeadlessEditor e;
    e.host.ClearLog();
    // Unlike the border and scroll bar writers, this one does not compare the old value with the
    // new.
    e.ed.SetColor(e.ed.Settings().FColor);
    EXPECT_FALSE(e.host.draws.empty());
    e.host.ClearLog();
    e.ed.SetColor(0x00FFFF);
    ASSERT_FALSE(e.host.draws.empty());
    EXPECT_EQ(e.host.draws.front().bkColor, 0x00FFFF);
}

TEST(PropertyWriters, FontIsOnlyCopiedUntilTheWindowIsCreatedAgain) {
    HeadlessEditor e;
    TFont font{"MS Gothic", 9, 0x0000FF, true};
    // The host now reports another height, so any measuring done by SetFont would show up as 16
    // instead of 12.
    e.host.fontHeight = 16;
    e.host.ClearLog();
    e.ed.SetFont(font);
    EXPECT_EQ(e.ed.Settings().FFont, font);
    EXPECT_EQ(e.ed.View().FCharHeight, 12);
    EXPECT_EQ(e.host.fontFace, "FixedSys");
    EXPECT_TRUE(e.host.draws.empty());
    e.ed.HandleCreate();
    EXPECT_EQ(e.ed.View().FCharHeight, 16);
    EXPECT_EQ(e.host.fontFace, "MS Gothic");
    EXPECT_EQ(e.host.fontSize, 9);
}

TEST(PropertyWriters, ScrollBarWritersRefreshOnlyOnAChange) {
    HeadlessEditor e;
    const int vert = e.host.vertBar.rangeCalls;
    // The vertical bar is on from the start, so this write must not touch its range.
    e.ed.SetVertScrollBar(true);
    EXPECT_EQ(e.host.vertBar.rangeCalls, vert);
    e.ed.SetHorzScrollBar(true);
    EXPECT_TRUE(e.ed.Settings().FHorzScrollBar);
    EXPECT_EQ(e.host.horzBar.rangeCalls, 1);
    EXPECT_FALSE(e.host.horzBar.lastRangeRedraw);
    e.ed.SetVertScrollBar(false);
    EXPECT_FALSE(e.ed.Settings().FVertScrollBar);
}

TEST(Resize, AutoWrapNarrowerThanACharacterReportsAndLeavesTheTextUnwrapped) {
    HeadlessEditor e;
    e.ed.SetAutoWrap(true);
    SetText(e.ed, "ab\r\n\x82\xa0"); /* ab, あ */
    // Single-byte characters need 6 pixels and double-byte ones 12. When a character cannot fit,
    // wrapping turns itself off and the text keeps its two original lines.
    e.ed.HandleSize(19, 244);        // 9 pixels: single-byte characters fit, あ does not
    EXPECT_EQ(e.host.messages, std::vector<std::string>{"Error:OC004"});
    EXPECT_FALSE(e.ed.Doc().FWordWrap);
    EXPECT_EQ(e.ed.Doc().Lines.Count(), 2);
    EXPECT_EQ(e.ed.Doc().Lines.Get(0), "ab\r\n");
    EXPECT_TRUE(CheckRows(e.ed));
}

} // namespace
} // namespace qorvex::test
