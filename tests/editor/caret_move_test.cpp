// Caret movement: right, row start and end, up and down with the remembered
// x, text start and end, and the pixel-to-column mapping.

#include "support/EditorFixture.h"

#include <gtest/gtest.h>

namespace qorvex::test {
namespace {

constexpr int W = HeadlessHost::SingleWidth;

TEST(MoveRight, StepsOverWholeCharactersAndAcrossALineBreak) {
    EditorFixture f;
    f.SetText("a\x92\x86" /* a中 */ "\r\nb");
    f.Caret(0, 1);
    f.ed.MoveRight(false);
    EXPECT_EQ(f.ed.Doc().FCaret.Col, 3);
    EXPECT_EQ(f.ed.View().FCaretX, 3 * W);
    f.ed.MoveRight(false); // before CR LF: to the next row
    EXPECT_EQ(f.ed.Caret(), (DisplayPos{1, 0}));
    EXPECT_EQ(f.ed.View().FCaretX, 0);
    EXPECT_EQ(f.ed.Doc().FPrefCol, 0);
}

TEST(MoveRight, AtTheEndOfTheTextNothingChangesEvenWithShift) {
    EditorFixture f;
    f.SetText("ab");
    f.Caret(0, 0);
    f.ed.MoveCaretTo({0, 2}, false); // the anchor stays at 0, nothing selected
    f.host.SetShift(true);
    f.ed.MoveRight(false);
    EXPECT_EQ(f.ed.Doc().FCaret.Col, 2);
    EXPECT_EQ(f.ed.Doc().FAnchor.Col, 0);
    EXPECT_FALSE(f.ed.Doc().FSelActive);
}

TEST(MoveRight, ByWordStopsAtClassChangesAndNeverPassesATab) {
    EditorFixture f;
    f.SetText("abc def\t\txy");
    f.Caret(0, 0);
    f.ed.MoveRight(true);
    EXPECT_EQ(f.ed.Doc().FCaret.Col, 3);
    f.ed.MoveRight(true);
    EXPECT_EQ(f.ed.Doc().FCaret.Col, 4);
    f.ed.MoveRight(true);
    EXPECT_EQ(f.ed.Doc().FCaret.Col, 7);
    f.ed.MoveRight(true); // a tab alone
    EXPECT_EQ(f.ed.Doc().FCaret.Col, 8);
    EXPECT_EQ(f.ed.View().FCaretX, 12 * W);
    f.ed.MoveRight(true);
    EXPECT_EQ(f.ed.Doc().FCaret.Col, 9);

    f.SetText("\x92\x86\x8a\xd4\x82\xcc\x82\xe0" /* 中間のも */);
    f.Caret(0, 0);
    f.ed.MoveRight(true);
    EXPECT_EQ(f.ed.Doc().FCaret.Col, 4);
}

TEST(MoveRightWrapped, PassingTheLastCharacterOfASoftRowLandsOnTheNextRow) {
    EditorFixture f(true, 10);
    f.SetText("abcdefghijklm");
    f.Caret(0, 9);
    f.ed.MoveRight(false);
    EXPECT_EQ(f.ed.Caret(), (DisplayPos{1, 0}));
    // After End on the soft row, Right goes to the start of the next row.
    f.Caret(0, 0);
    f.ed.MoveLineEnd();
    EXPECT_EQ(f.ed.Doc().FCaret.Col, 10);
    f.ed.MoveRight(false);
    EXPECT_EQ(f.ed.Caret(), (DisplayPos{1, 0}));
}

TEST(MoveLine, EndScrollsALongRowAndHomeScrollsBack) {
    EditorFixture f;
    f.SetText(std::string(100, 'x'));
    f.Caret(0, 3);
    f.host.ClearLog();
    f.ed.MoveLineEnd();
    EXPECT_EQ(f.ed.Doc().FCaret.Col, 100);
    EXPECT_EQ(f.ed.View().FScrollX, 100 * W - f.ed.View().FTextAreaWidth + f.ed.View().FHorzMargin);
    EXPECT_EQ(f.ed.View().FCaretX, 100 * W - f.ed.View().FScrollX);
    EXPECT_FALSE(f.host.draws.empty()); // repainted: the view moved
    f.ed.MoveLineStart();
    EXPECT_EQ(f.ed.Doc().FCaret.Col, 0);
    EXPECT_EQ(f.ed.View().FScrollX, 0);
    EXPECT_EQ(f.ed.View().FCaretX, 0);
    EXPECT_EQ(f.ed.Doc().FPrefCol, 0);
}

TEST(MoveVertical, KeepsTheRememberedXAcrossTabsAndDoubleByteRows) {
    EditorFixture f;
    f.SetText("abcdefgh\r\n\tx\r\n\x92\x86\x92\x86\x92\x86\x92\x86" /* 中中中中 */ "\r\nab");
    f.Caret(0, 7); // x = 42
    f.ed.MoveUpDown(1);
    EXPECT_EQ(f.ed.Caret(), (DisplayPos{1, 2})); // "\tx" ends at 42
    EXPECT_EQ(f.ed.View().FCaretX, 7 * W);
    f.ed.MoveUpDown(1);
    EXPECT_EQ(f.ed.Caret(),
              (DisplayPos{2, 6})); // x 42 is the middle of the fourth kanji: before it
    f.ed.MoveUpDown(1);
    EXPECT_EQ(f.ed.Caret(), (DisplayPos{3, 2})); // a short row: its end
    f.ed.MoveUpDown(-1);
    f.ed.MoveUpDown(-1);
    f.ed.MoveUpDown(-1);
    EXPECT_EQ(f.ed.Caret(), (DisplayPos{0, 7})); // the preferred column survived the short rows
}

TEST(MoveVertical, DownInTheBottomEdgeZoneScrollsAndCountsRepeats) {
    EditorFixture f;
    std::string text;
    for (int i = 0; i < 60; ++i)
        text += "row\r\n";
    f.SetText(text);
    f.ed.UpdateVertScrollBar(true);
    f.Caret(16, 0);
    f.ed.MoveUpDown(1);
    EXPECT_EQ(f.ed.View().FTopRow, 1);
    EXPECT_EQ(f.ed.Doc().FCaret.Row, 17);
    EXPECT_EQ(f.ed.Input().FRepeatCount, 1);
    f.ed.MoveUpDown(1);
    EXPECT_EQ(f.ed.Input().FRepeatCount, 2);
    f.ed.MoveUpDown(-1); // away from the edge: an ordinary step
    EXPECT_EQ(f.ed.Doc().FCaret.Row, 17);
    EXPECT_EQ(f.ed.Input().FRepeatCount, 2);
}

TEST(ColumnAtX, NearestCharacterBoundary) {
    EditorFixture f;
    const std::string row = "a\x92\x86" /* a中 */ "bc\r\n";
    struct Case {
        int x;
        int col;
        int caretX;
    };
    for (const Case& c :
         {Case{-3, 0, 0}, Case{0, 0, 0}, Case{3, 0, 0}, Case{4, 1, 6}, Case{12, 1, 6},
          Case{13, 3, 18}, Case{18, 3, 18}, Case{27, 4, 24}, Case{28, 5, 30}, Case{500, 5, 30}}) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(f.ed.ColumnAtX(row, c.x), c.col);
        EXPECT_EQ(f.ed.View().FCaretX, c.caretX);
    }
}

TEST(MoveText, CtrlEndGoesToTheEndOfTheLastRowAndCtrlHomeBack) {
    EditorFixture f;
    f.SetText("abc\r\nxyz");
    f.Caret(1, 0);
    f.ed.MoveTextEnd();
    EXPECT_EQ(f.ed.Caret(), (DisplayPos{1, 3}));
    EXPECT_EQ(f.ed.View().FTopRow, f.ed.View().FMaxTopRow);
    f.ed.SelectAll();
    f.ed.MoveTextStart(); // without Shift any selection collapses
    EXPECT_EQ(f.ed.Caret(), (DisplayPos{0, 0}));
    EXPECT_EQ(f.ed.View().FTopRow, 0);
    EXPECT_FALSE(f.ed.Doc().FSelAll);
    EXPECT_FALSE(f.ed.Doc().FSelActive);
}

TEST(MoveText, ShiftCtrlHomeSelectsFromTheAnchor) {
    EditorFixture f;
    f.SetText("abc\r\nxyz");
    f.Caret(1, 2);
    f.host.SetShift(true);
    f.ed.MoveTextStart();
    EXPECT_TRUE(f.ed.Doc().FSelActive);
    EXPECT_EQ(f.ed.Doc().FAnchor.Row, 1);
    EXPECT_EQ(f.ed.Doc().FAnchor.Col, 2);
    std::string s;
    f.ed.GetSelText(s);
    EXPECT_EQ(s, "abc\r\nxy");
}

} // namespace
} // namespace qorvex::test
