/*
 * Builds a TKelEdit on a HeadlessHost and reads its state straight after construction, before any
 * other call. One test looks at the text, the caret and what the constructor asked of the host,
 * the other at the property values a new control starts with.
 */
#include "editor/KelEdit.h"
#include "support/HeadlessHost.h"

#include <gtest/gtest.h>

namespace qorvex {
namespace {

using test::HeadlessHost;

TEST(EditorState, NewControlHoldsTheEmptyText) {
    HeadlessHost host;
    TKelEdit ed(host);
    ASSERT_EQ(ed.Lines.Count(), 1);
    // The length is given because a string made from the literal alone would stop at the first NUL
    // and be empty.
    EXPECT_EQ(ed.Lines.Get(0), std::string("\0\0", 2));
    EXPECT_EQ(ed.FCaretRow, 0);
    EXPECT_EQ(ed.FCaretCol, 0);
    EXPECT_EQ(ed.FAnchorRow, 0);
    EXPECT_EQ(ed.FAnchorCol, 0);
    EXPECT_FALSE(ed.FModified);
    EXPECT_TRUE(ed.FUndoList.empty());
    EXPECT_TRUE(host.timerRunning);
    EXPECT_EQ(host.timerInterval, 40);
    EXPECT_TRUE(host.dragCursorsRegistered);
    EXPECT_EQ(ed.DragCursor, 1);
}

TEST(EditorState, DefaultsOfThePublishedProperties) {
    HeadlessHost host;
    TKelEdit ed(host);
    EXPECT_EQ(ed.FVersion, "TKelEdit Ver1.04");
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
    EXPECT_EQ(ed.FUndoLimit, 1000000);
    EXPECT_EQ(ed.FInyostr, ">");
    EXPECT_TRUE(ed.FVertScrollBar);
    EXPECT_FALSE(ed.FHorzScrollBar);
    // The three flags share one check, so a failure here does not tell which of them is off.
    EXPECT_TRUE(ed.FShowEofMark && ed.FShowReturnMark && ed.FShowWideSpaceMark);
    EXPECT_TRUE(ed.TabStop);
    EXPECT_EQ(ed.Width, 185);
    EXPECT_EQ(ed.Height, 89);
    EXPECT_EQ(ed.Cursor, TCursor::crIBeam);
}

} // namespace
} // namespace qorvex
