/*
 * Checks the state a TKelEdit holds apart from any editing: what a new control starts with, what
 * ResetState puts back, what the mark setters store, and what becomes of the host's timer when the
 * control goes. The tests read the control's side through Doc, View, Input, Settings and History,
 * and its effect on the surroundings through a HeadlessHost. The host is created before the
 * control and outlives it, so it can still be asked after the control is destroyed.
 */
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
    ASSERT_EQ(ed.Doc().Lines.Count(), 1);
    // An empty text is still one row, holding two NUL bytes. The explicit length 2 is needed
    // because a plain literal would end at the first NUL and compare as an empty string.
    EXPECT_EQ(ed.Doc().Lines.Get(0), std::string("\0\0", 2));
    EXPECT_EQ(ed.Caret(), (DisplayPos{0, 0}));
    EXPECT_EQ(ed.Doc().FAnchor.Row, 0);
    EXPECT_EQ(ed.Doc().FAnchor.Col, 0);
    EXPECT_FALSE(ed.Doc().FModified);
    EXPECT_TRUE(ed.History().Records().empty());
    EXPECT_TRUE(host.timerRunning);
    EXPECT_EQ(host.timerInterval, 40);
    EXPECT_TRUE(host.dragCursorsRegistered);
    EXPECT_EQ(ed.DragCursor, TDragCursor::Move);
}

TEST(EditorState, DefaultsOfTheSettings) {
    HeadlessHost host;
    TKelEdit ed(host);
    EXPECT_EQ(ed.Settings().FFont.Name, "FixedSys");
    EXPECT_EQ(ed.Settings().FFont.Size, 14);
    EXPECT_EQ(ed.Settings().FFont.Color, 0);
    EXPECT_EQ(ed.Settings().FColor, 0xFFFFFF);
    EXPECT_EQ(ed.Settings().FMarkColor, 0x808000);
    EXPECT_EQ(ed.Settings().FURLColor, 0xFF0000);
    EXPECT_EQ(ed.Settings().FInyoColor, 0x808080);
    EXPECT_EQ(ed.Settings().FSelColor, 0);
    EXPECT_TRUE(ed.Doc().FWordWrap);
    EXPECT_FALSE(ed.Doc().FAutoWrap);
    EXPECT_EQ(ed.Doc().FColumn, 72);
    EXPECT_EQ(ed.Doc().FTabWidth, 6);
    EXPECT_EQ(ed.History().Limit(), 1000000);
    EXPECT_EQ(ed.Settings().FInyostr, ">");
    EXPECT_TRUE(ed.Settings().FVertScrollBar);
    EXPECT_FALSE(ed.Settings().FHorzScrollBar);
    EXPECT_TRUE(ed.Settings().FShowEofMark && ed.Settings().FShowReturnMark &&
                ed.Settings().FShowWideSpaceMark);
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
    // Every field checked below first gets a value other than its reset value, so a field that
    // ResetState forgets shows up.
    ed.Doc().FCaret.Row = ed.Doc().FCaret.Col = ed.Doc().FAnchor.Row = ed.Doc().FAnchor.Col = 3;
    ed.Doc().FSelEnd.Row = ed.Doc().FSelEnd.Col = ed.Doc().FPrevEnd.Row = ed.Doc().FPrevEnd.Col = 3;
    ed.View().FTopRow = 5;
    ed.View().FScrollX = 40;
    ed.View().FCaretX = 18;
    ed.Doc().FSelActive = ed.Doc().FSelAll = ed.Input().FMouseTracking = ed.Input().FDblClicked =
        ed.Doc().FUndoing = true;
    ed.Doc().FInsertMode = false;
    ed.View().FScrollMovesCaret = false;
    ed.Input().FRepeatCount = -4;
    ed.Doc().FModified = true;
    ed.PushUndo(TUndoKind::Insert, "abc", DisplayPos{0, 0});
    // The lost mark is set apart from the pushed record, so emptying the record list alone would
    // not pass the check of Lost().
    ed.Doc().FHistory.MarkLost();

    ed.ResetState();
    // Exactly one event, and it carries false: setting FModified directly above raised none.
    EXPECT_EQ(modifyEvents, std::vector<bool>{false});
    EXPECT_EQ(ed.Caret(), DisplayPos{});
    EXPECT_EQ(ed.Selection(), (TSelection{{0, 0}, {0, 0}}));
    EXPECT_EQ(ed.Doc().FPrevEnd.Row + ed.Doc().FPrevEnd.Col, 0);
    // One sum covers four fields. They held 5, 40, 18 and -4, and no selection of these adds up to
    // 0, so a single field left over is enough to fail.
    EXPECT_EQ(ed.View().FTopRow + ed.View().FScrollX + ed.View().FCaretX + ed.Input().FRepeatCount,
              0);
    EXPECT_FALSE(ed.HasSelection() || ed.Input().FMouseTracking || ed.Input().FDblClicked ||
                 ed.Doc().FUndoing || ed.Doc().FModified || ed.History().Lost());
    EXPECT_TRUE(ed.Doc().FInsertMode);
    EXPECT_TRUE(ed.View().FScrollMovesCaret);
    EXPECT_TRUE(ed.History().Records().empty());
    EXPECT_EQ(ed.History().Bytes(), 0);

    // Raised also when nothing had been changed.
    ed.ResetState();
    EXPECT_EQ(modifyEvents, (std::vector<bool>{false, false}));
}

TEST(EditorState, MarkSettersStoreWithoutRepainting) {
    HeadlessEditor e;
    // Drops what was drawn during setup, so that anything in draws afterwards comes from the three
    // setters.
    e.host.ClearLog();
    e.ed.SetShowReturnMark(false);
    e.ed.SetShowEofMark(false);
    e.ed.SetShowWideSpaceMark(false);
    EXPECT_FALSE(e.ed.Settings().FShowReturnMark || e.ed.Settings().FShowEofMark ||
                 e.ed.Settings().FShowWideSpaceMark);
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
