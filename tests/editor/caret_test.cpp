// The system caret, the IME composition window that follows it, and moving
// the caret to a text position.

#include "support/RenderTest.h"

namespace qorvex::test {
namespace {

using CaretTest = RenderTest;

TEST_F(CaretTest, FocusCreatesTheCaretAtItsPositionAndKillFocusDestroysIt) {
    Open();
    SetNumberedRows(3);
    ed.MoveCaretTo({2, 5}, true); // x 30, y 24
    host.compositionWindow = {};  // what the move told the IME; the focus must tell it again
    ed.HandleSetFocus();
    EXPECT_TRUE(host.CaretVisible());
    EXPECT_EQ(host.caretWidth, 2);
    EXPECT_EQ(host.caretHeight, 12);
    EXPECT_EQ(host.caretPos, (TPoint{40, 28}));
    // The composition window takes the editor's font and stands at the caret.
    EXPECT_EQ(host.compositionFontHeight, 12);
    EXPECT_EQ(host.compositionFontFace, "FixedSys");
    EXPECT_EQ(host.compositionWindow.Style, CfsPoint);
    EXPECT_EQ(host.compositionWindow.Pos, (TPoint{40, 28}));

    ed.HandleKillFocus();
    EXPECT_FALSE(host.caretExists);
}

TEST_F(CaretTest, WithoutAnInputContextTheCompositionIsLeftAlone) {
    host.hasImeContext = false;
    Open();
    ed.HandleSetFocus();
    ed.PlaceCaret();
    EXPECT_TRUE(host.CaretVisible());
    EXPECT_EQ(host.compositionWindowCalls, 0);
    EXPECT_EQ(host.compositionFontFace, "");
}

TEST_F(CaretTest, PlaceCaretFollowsTheRowAndRaisesSelectionChange) {
    Open();
    SetNumberedRows(20);
    ed.HandleSetFocus();
    int changes = 0;
    ed.FOnSelectionChange = [&](TKelEdit&) { ++changes; };
    ed.Doc().FCaret.Row = 5;
    ed.View().FTopRow = 2;
    ed.View().FCaretX = 18;
    ed.PlaceCaret();
    EXPECT_EQ(ed.View().FCaretY, 36);
    EXPECT_EQ(host.caretPos, (TPoint{28, 40}));
    EXPECT_EQ(host.compositionWindow.Pos, (TPoint{28, 40}));
    EXPECT_EQ(changes, 1);
}

TEST_F(CaretTest, CaretScrolledOutToTheLeftIsParkedOutsideTheClientArea) {
    Open();
    ed.HandleSetFocus();
    ed.View().FCaretX = -20;
    ed.PlaceCaret();
    EXPECT_EQ(host.caretPos, (TPoint{-5, 4}));
    // The composition window still follows the caret's x.
    EXPECT_EQ(host.compositionWindow.Pos, (TPoint{-10, 4}));

    // Regaining the focus parks it the same way, not in the left margin.
    ed.HandleKillFocus();
    ed.View().FCaretX = -4;
    ed.HandleSetFocus();
    EXPECT_EQ(host.caretPos, (TPoint{-5, 4}));
    EXPECT_EQ(host.compositionWindow.Pos, (TPoint{6, 4}));
}

TEST_F(CaretTest, MoveCaretToStopsBeforeTheRowEnd) {
    Open();
    SetRows({Hard("a\tb"), "\x82\xa0xyz" /* あxyz, a soft row */, Final("de")});
    ed.HandleSetFocus();
    EXPECT_FALSE(ed.MoveCaretTo({0, 10}, true));
    EXPECT_EQ(ed.Caret(), (DisplayPos{0, 3}));
    EXPECT_EQ(ed.Doc().FPrefCol, 3);
    EXPECT_EQ(ed.Doc().FAnchor.Col, 3);
    EXPECT_EQ(ed.Doc().FSelEnd.Col, 3);
    EXPECT_EQ(ed.Doc().FPrevEnd.Col, 3);
    EXPECT_EQ(ed.View().FCaretX, 42); // "a" and a tab to column 6, then "b"
    EXPECT_EQ(host.caretPos, (TPoint{52, 4}));

    // A soft row has no terminator: its end is a caret position.
    ed.MoveCaretTo({1, 10}, false);
    EXPECT_EQ(ed.Doc().FCaret.Col, 5);
    EXPECT_EQ(ed.View().FCaretX, 12 + 18);
    EXPECT_EQ(host.caretPos, (TPoint{40, 16}));
    EXPECT_EQ(ed.Doc().FAnchor.Col, 3); // not collapsed
    EXPECT_EQ(ed.Doc().FAnchor.Row, 0);

    // Rows past the text are cut to its last row.
    ed.MoveCaretTo({99, 1}, true);
    EXPECT_EQ(ed.Caret(), (DisplayPos{2, 1}));
    EXPECT_EQ(ed.Doc().FAnchor.Row, 2);
    EXPECT_EQ(ed.Doc().FAnchor.Col, 1);

    // A position inside a double-byte character is the character's start.
    ed.MoveCaretTo({1, 1}, true);
    EXPECT_EQ(ed.Doc().FCaret.Col, 0);
    EXPECT_EQ(ed.Doc().FAnchor.Col, 0);
    EXPECT_EQ(ed.View().FCaretX, 0);
}

TEST_F(CaretTest, MoveCaretToWithoutAPositionKeepsTheCaret) {
    Open();
    SetRows({Hard("abc"), Final("de")});
    ed.HandleSetFocus();
    ed.MoveCaretTo({0, 2}, true);
    ed.MoveCaretTo({1, 1}, false); // x 6, anchor left at (0, 2)
    const int placed = host.caretPosCalls;
    EXPECT_FALSE(ed.ScrollCaretIntoView(false));
    EXPECT_EQ(host.caretPosCalls, placed); // nothing moved, nothing placed
    EXPECT_EQ(ed.Doc().FAnchor.Col, 2);
    EXPECT_EQ(ed.Doc().FPrefCol, 1);

    ed.ScrollCaretIntoView(true);
    EXPECT_EQ(ed.Doc().FAnchor.Row, 1);
    EXPECT_EQ(ed.Doc().FAnchor.Col, 1);
    EXPECT_EQ(ed.Doc().FSelEnd.Row, 1);
    EXPECT_EQ(ed.Doc().FPrevEnd.Col, 1);
}

TEST_F(CaretTest, MoveCaretToScrollsSidewaysAndRepaints) {
    Open(500, 10);
    SetRows({Final(std::string(90, 'a'))});
    ed.HandleSetFocus();
    // Column 83 lies at x 498, past the text area's edge less 3 pixels.
    EXPECT_TRUE(ed.MoveCaretTo({0, 83}, true));
    EXPECT_EQ(ed.View().FScrollX, 98);
    EXPECT_EQ(ed.View().FCaretX, 400);
    EXPECT_EQ(host.caretPos, (TPoint{410, 4}));
    EXPECT_TRUE(host.CaretVisible());
    auto rects = Calls(Kind::TextRect);
    ASSERT_FALSE(rects.empty());
    EXPECT_EQ(rects[0].x, 10 - 98);
}

TEST_F(CaretTest, MoveCaretToScrollsRowsIntoView) {
    Open(500, 20);
    SetNumberedRows(100);
    ed.HandleSetFocus();
    EXPECT_TRUE(ed.MoveCaretTo({20, 0}, true));
    EXPECT_EQ(ed.View().FTopRow, 4);
    EXPECT_EQ(ed.View().FCaretY, 16 * 12);
    EXPECT_EQ(host.caretPos, (TPoint{10, 16 * 12 + 4}));
    EXPECT_EQ(host.vertBar.pos, 4);

    EXPECT_TRUE(ed.MoveCaretTo({3, 0}, true));
    EXPECT_EQ(ed.View().FTopRow, 0);
    EXPECT_FALSE(ed.MoveCaretTo({19, 0}, true));
    EXPECT_EQ(ed.View().FTopRow, 0);
}

} // namespace
} // namespace qorvex::test
