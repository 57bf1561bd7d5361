#include "editor/KelEdit.h"
#include "support/HeadlessEditor.h"
#include "support/HeadlessHost.h"

#include <gtest/gtest.h>

#include <vector>

namespace qorvex::test {
namespace {

TEST(EditorState, NewControlHoldsTheEmptyText) {
    HeadlessHost host;
    TKelEdit ed(host);
    ASSERT_EQ(ed.Lines.Count(), 1);
    EXPECT_EQ(ed.Lines.Get(0), std::string("\0\0", 2));
    EXPECT_EQ(ed.Caret(), (DisplayPos{0, 0}));
    EXPECT_EQ(ed.FAnchor.Row, 0);
    EXPECT_EQ(ed.FAnchor.Col, 0);
    EXPECT_FALSE(ed.FModified);
    EXPECT_TRUE(ed.History().Records().empty());
    EXPECT_TRUE(host.timerRunning);
    EXPECT_EQ(host.timerInterval, 40);
    EXPECT_TRUE(host.dragCursorsRegistered);
    EXPECT_EQ(ed.DragCursor, TDragCursor::Move);
}

TEST(EditorState, DefaultsOfTheSettings) {
    HeadlessHost host;
    TKelEdit ed(host);
    EXPECT_EQ(ed.FFont.Name, "FixedSys");
    EXPECT_EQ(ed.FFont.Size, 14);
    EXPECT_EQ(ed.FFont.Color, 0);
    EXPECT_EQ(ed.FColor, 0xFFFFFF);
    EXPECT_EQ(ed.FMarkColor, 0x808000);
    EXPECT_EQ(ed.FURLColor, 0xFF0000);
    EXPECT_EQ(ed.FInyoColor, 0x808080);
    EXPECT_EQ(ed.FSelColor, 0);
    EXPECT_TRUE(ed.FWordWrap);
    EXPECT_FALSE(ed.FAutoWrap);
    EXPECT_EQ(ed.FColumn, 72);
    EXPECT_EQ(ed.FTabWidth, 6);
    EXPECT_EQ(ed.History().Limit(), 1000000);
    EXPECT_EQ(ed.FInyostr, ">");
    EXPECT_TRUE(ed.FVertScrollBar);
    EXPECT_FALSE(ed.FHorzScrollBar);
    EXPECT_TRUE(ed.FShowEofMark && ed.FShowReturnMark && ed.FShowWideSpaceMark);
    EXPECT_TRUE(ed.TabStop);
    EXPECT_EQ(ed.Width, 185);
    EXPECT_EQ(ed.Height, 89);
}

TEST(EditorState, ResetStateClearsCaretSelectionViewAndHistoryAndReportsUnmodified) {
    HeadlessEditor e;
    TKelEdit& ed = e.ed;
    std::vector<bool> modifyEvents;
    ed.FOnChangeModify = [&](TKelEdit& sender, bool modified) {
        EXPECT_EQ(&sender, &ed);
        modifyEvents.push_back(modified);
    };
    ed.FCaret.Row = ed.FCaret.Col = ed.FAnchor.Row = ed.FAnchor.Col = 3;
    ed.FSelEnd.Row = ed.FSelEnd.Col = ed.FPrevEnd.Row = ed.FPrevEnd.Col = 3;
    ed.FTopRow = 5;
    ed.FScrollX = 40;
    ed.FCaretX = 18;
    ed.FSelActive = ed.FSelAll = ed.FMouseTracking = ed.FDblClicked = ed.FUndoing = true;
    ed.FInsertMode = false;
    ed.FScrollMovesCaret = false;
    ed.FRepeatCount = -4;
    ed.FModified = true;
    ed.PushUndo(TUndoKind::Insert, "abc", DisplayPos{0, 0});
    ed.FHistory.MarkLost();

    ed.ResetState();
    EXPECT_EQ(modifyEvents, std::vector<bool>{false});
    EXPECT_EQ(ed.Caret(), DisplayPos{});
    EXPECT_EQ(ed.Selection(), (TSelection{{0, 0}, {0, 0}}));
    EXPECT_EQ(ed.FPrevEnd.Row + ed.FPrevEnd.Col, 0);
    EXPECT_EQ(ed.FTopRow + ed.FScrollX + ed.FCaretX + ed.FRepeatCount, 0);
    EXPECT_FALSE(ed.HasSelection() || ed.FMouseTracking || ed.FDblClicked || ed.FUndoing ||
                 ed.FModified || ed.History().Lost());
    EXPECT_TRUE(ed.FInsertMode);
    EXPECT_TRUE(ed.FScrollMovesCaret);
    EXPECT_TRUE(ed.History().Records().empty());
    EXPECT_EQ(ed.History().Bytes(), 0);

    // Raised also when nothing had been changed.
    ed.ResetState();
    EXPECT_EQ(modifyEvents, (std::vector<bool>{false, false}));
}

TEST(EditorState, MarkSettersStoreWithoutRepainting) {
    HeadlessEditor e;
    e.host.ClearLog();
    e.ed.SetShowReturnMark(false);
    e.ed.SetShowEofMark(false);
    e.ed.SetShowWideSpaceMark(false);
    EXPECT_FALSE(e.ed.FShowReturnMark || e.ed.FShowEofMark || e.ed.FShowWideSpaceMark);
    EXPECT_TRUE(e.host.draws.empty());
}

TEST(EditorState, DestructionStopsTheTimer) {
    HeadlessHost host;
    {
        TKelEdit ed(host);
        EXPECT_TRUE(host.timerRunning);
    }
    EXPECT_FALSE(host.timerRunning);
    host.FireTimer(); // no tick reaches the destroyed control
}

} // namespace
} // namespace qorvex::test
