// Malformed Shift-JIS in the rows and positions from outside: a lead byte
// with no trail before a line break stays a character of its own, and
// InsertString keeps its positions inside the text and on character
// boundaries. Every step keeps the row invariants, and undoing everything
// gives back the original bytes.

#include "support/EditorFixture.h"

#include <gtest/gtest.h>

namespace qorvex::test {
namespace {

// Undoes every record and checks the rows after each step.
void UndoAll(EditorFixture& f) {
    // The loop ends only because each Undo takes records off the history.
    while (!f.ed.History().Records().empty()) {
        f.ed.Undo();
        // A fatal failure here leaves only this helper. The calling test goes on to compare its
        // text.
        ASSERT_TRUE(CheckRows(f.ed));
    }
}

// The operation a case runs. None checks the layout by itself.
enum class Step { None, DeleteChar, Backspace, MoveRight, MoveLeft };

// One text with a lead byte that has no trail, one step from a given caret, and the rows and caret
// expected afterwards. Columns count bytes, so in "a\x81\r\n" column 2 lies between the lead byte
// and the line break.
struct LoneLeadCase {
    const char* name;
    std::string text; // CR LF line breaks; 0x81 is a lead byte with no trail
    bool wrap;
    std::int32_t column;
    std::int32_t row, col; // caret before the step
    Step step;
    Rows rows;                       // after the step
    std::int32_t caretRow, caretCol; // after the step
};

class LoneLeadByte : public ::testing::TestWithParam<LoneLeadCase> {};

TEST_P(LoneLeadByte, CountsAsOneByteAndNeverSplitsALineBreak) {
    const LoneLeadCase& c = GetParam();
    EditorFixture f(c.wrap, c.column);
    f.SetText(c.text);
    // Checked before the step too, so that a fault in the first layout is not blamed on the step.
    ASSERT_TRUE(CheckRows(f.ed));
    f.Caret(c.row, c.col);
    switch (c.step) {
    case Step::None:
        break;
    case Step::DeleteChar:
        f.ed.DeleteChar();
        break;
    case Step::Backspace:
        f.ed.BackspaceChar();
        break;
    case Step::MoveRight:
        f.ed.MoveRight(false);
        break;
    case Step::MoveLeft:
        f.ed.MoveLeft(false);
        break;
    }
    EXPECT_TRUE(CheckRows(f.ed));
    EXPECT_EQ(f.RowList(), c.rows);
    EXPECT_EQ(f.ed.Caret(), (DisplayPos{c.caretRow, c.caretCol}));
    // The move cases and None record nothing, so for them the comparison below shows that the text
    // was left alone. For the deletions it shows that the lone byte comes back unchanged.
    UndoAll(f);
    EXPECT_EQ(f.Text(), c.text);
}

// In the wrap cases the column is 2: "ab" fills a row, and 0x81 with CR LF would need three
// columns, so the break gets a row of its own. If the lead byte took CR as its trail, the break
// would be torn apart.
INSTANTIATE_TEST_SUITE_P(
    Rows, LoneLeadByte,
    ::testing::Values(LoneLeadCase{"DeleteTakesTheLeadByteAlone", "a\x81\r\nb", false, 72, 0, 1,
                                   Step::DeleteChar, Rows{"a\r\n", Final("b")}, 0, 1},
                      LoneLeadCase{"DeleteAtTheRowStart", "\x81\r\nb", false, 72, 0, 0,
                                   Step::DeleteChar, Rows{"\r\n", Final("b")}, 0, 0},
                      LoneLeadCase{"DeleteBeforeTheEndOfText", "a\x81", false, 72, 0, 1,
                                   Step::DeleteChar, Rows{Final("a")}, 0, 1},
                      LoneLeadCase{"RightStopsBeforeTheLineBreak", "a\x81\r\nb", false, 72, 0, 1,
                                   Step::MoveRight, Rows{"a\x81\r\n", Final("b")}, 0, 2},
                      LoneLeadCase{"RightBeforeTheLineBreakGoesDown", "a\x81\r\nb", false, 72, 0, 2,
                                   Step::MoveRight, Rows{"a\x81\r\n", Final("b")}, 1, 0},
                      LoneLeadCase{"LeftPassesTheLeadByteAlone", "a\x81\r\nb", false, 72, 0, 2,
                                   Step::MoveLeft, Rows{"a\x81\r\n", Final("b")}, 0, 1},
                      LoneLeadCase{"BackspaceTakesTheLeadByteAlone", "a\x81\r\nb", false, 72, 0, 2,
                                   Step::Backspace, Rows{"a\r\n", Final("b")}, 0, 1},
                      LoneLeadCase{"BackspaceJoiningAnEmptyRow", "a\x81\r\n", false, 72, 1, 0,
                                   Step::Backspace, Rows{Final("a\x81")}, 0, 2},
                      LoneLeadCase{"WrapCutsBeforeTheLineBreak", "ab\x81\r\ncd", true, 2, 0, 0,
                                   Step::None, Rows{"ab", "\x81", "\r\n", "cd", Final("")}, 0, 0},
                      LoneLeadCase{"WrapDeleteTheLeadByte", "ab\x81\r\ncd", true, 2, 1, 0,
                                   Step::DeleteChar, Rows{"ab", "\r\n", "cd", Final("")}, 1, 0},
                      LoneLeadCase{"WrapRightFromTheLeadByte", "ab\x81\r\ncd", true, 2, 1, 0,
                                   Step::MoveRight, Rows{"ab", "\x81", "\r\n", "cd", Final("")}, 2,
                                   0}),
    [](const ::testing::TestParamInfo<LoneLeadCase>& info) { return info.param.name; });

// Joining a row that ends in a lone lead byte to the next row lets the two
// bytes pair; the caret must not stay between them.
TEST(LoneLeadByte, JoiningRowsLeavesTheCaretOnACharacterBoundary) {
    // The same line break is removed in three ways, with Delete, Backspace and a selection.
    // Undoing after each one gives the next the same starting text.
    for (bool wrap : {false, true}) {
        SCOPED_TRACE(wrap ? "wrap" : "no wrap");
        EditorFixture f(wrap);
        const std::string text = "a\x81\r\nbc";
        f.SetText(text);
        // Column 2 lies behind the lone lead byte and in front of the line break. Once the break
        // is gone, 0x81 and 'b' form one character and this column falls inside it.
        f.Caret(0, 2);
        f.ed.DeleteChar();
        EXPECT_TRUE(CheckRows(f.ed));
        // The literal is split so that b and c are not read as more digits of the hex escape.
        EXPECT_EQ(f.RowList(), (Rows{Final("a\x81"
                                           "bc")}));
        // Undo has to put the break back between two bytes that now count as one character, so it
        // cannot rely on the new character boundaries.
        UndoAll(f);
        EXPECT_EQ(f.Text(), text);

        f.Caret(1, 0);
        f.ed.BackspaceChar();
        EXPECT_TRUE(CheckRows(f.ed));
        UndoAll(f);
        EXPECT_EQ(f.Text(), text);

        // The selection runs from the end of row 0 to the start of row 1 and so covers the line
        // break alone.
        f.Select(0, 2, 1, 0);
        f.ed.DeleteSelection();
        EXPECT_TRUE(CheckRows(f.ed));
        UndoAll(f);
        EXPECT_EQ(f.Text(), text);
    }
}

// One InsertString call with the text it should give. NoPosition marks a coordinate that the call
// leaves out, and without an end nothing is replaced.
struct BadPositionCase {
    const char* name;
    std::string text;
    std::string insert;
    // Columns come before rows here, the reverse of the order in which the call below takes them.
    std::int32_t fromCol, fromRow, toCol, toRow;
    std::int32_t anchorCol = 0; // anchor before the call, for calls without FromCol
    std::string result;
};

class InsertStringPositions : public ::testing::TestWithParam<BadPositionCase> {};

TEST_P(InsertStringPositions, SnapToTheTextAndUndoRestoresTheBytes) {
    const BadPositionCase& c = GetParam();
    // Both modes must give the same plain text, since wrapping adds no bytes to it.
    for (bool wrap : {false, true}) {
        SCOPED_TRACE(wrap ? "wrap" : "no wrap");
        EditorFixture f(wrap);
        f.SetText(c.text);
        // Sets the column used when a case gives only a start row. With 6 here and a start on row
        // 1, "xy" is shorter, so the column is cut back to 2 and the result is "xyQ".
        f.Caret(0, c.anchorCol);
        // A column inside a character moves back to its first byte: an end of 3 in two double-byte
        // characters becomes 2, so only the first is replaced. A range from 1 to 1 inside one
        // character becomes an empty range at 0, and the text is inserted without removing
        // anything. A row past the end falls back to the last one, so row 7 of "ab" gives "axb".
        f.ed.InsertString(c.insert, {c.fromRow, c.fromCol}, {c.toRow, c.toCol});
        EXPECT_TRUE(CheckRows(f.ed));
        EXPECT_EQ(f.Text(), c.result);
        UndoAll(f);
        // Compares with the original bytes, so a replaced double-byte character must come back
        // whole.
        EXPECT_EQ(f.Text(), c.text);
    }
}

// "\x82\xa0" is あ, "\x82\xa2" is い.
INSTANTIATE_TEST_SUITE_P(
    BadPositions, InsertStringPositions,
    ::testing::Values(
        BadPositionCase{"StartInsideACharacter", "\x82\xa0\x82\xa2", "x", 1, 0, NoPosition,
                        NoPosition, 0, "x\x82\xa0\x82\xa2"},
        BadPositionCase{"EndInsideACharacter", "\x82\xa0\x82\xa2", "x", 0, 0, 3, 0, 0, "x\x82\xa2"},
        BadPositionCase{"RangeInsideOneCharacter", "\x82\xa0", "x", 1, 0, 1, 0, 0, "x\x82\xa0"},
        BadPositionCase{"StartPastTheRowText", "ab\r\ncd", "x", 9, 0, NoPosition, NoPosition, 0,
                        "abx\r\ncd"},
        BadPositionCase{"EndPastTheRowTextOnTheLastRow", "ab\r\ncd", "x", 1, 1, 9, 1, 0,
                        "ab\r\ncx"},
        BadPositionCase{"OnlyTheStartRowWithAStaleColumn", "abcdef\r\nxy\r\nz", "Q", NoPosition, 1,
                        NoPosition, NoPosition, 6, "abcdef\r\nxyQ\r\nz"},
        BadPositionCase{"OnlyTheStartRowWithAStaleColumnAndARange", "abcdef\r\nxy\r\nz", "Q",
                        NoPosition, 1, 1, 2, 6, "abcdef\r\nxyQ"},
        BadPositionCase{"RowsOutOfRange", "ab", "x", 1, 7, NoPosition, NoPosition, 0, "axb"}),
    [](const ::testing::TestParamInfo<BadPositionCase>& info) { return info.param.name; });

} // namespace
} // namespace qorvex::test
