// Positions from outside: InsertString keeps them inside the text and on
// character boundaries. Every step keeps the row invariants, and undoing
// everything gives back the original bytes.

#include "EditFixture.h"

#include <gtest/gtest.h>

namespace qorvex::edittest {
namespace {

// Undoes every record and checks the rows after each step.
void UndoAll(EditorFixture& f) {
    while (!f.ed.FUndoList.empty()) {
        f.ed.Undo();
        ASSERT_TRUE(test::CheckRows(f.ed));
    }
}

struct BadPositionCase {
    const char* name;
    std::string text;
    std::string insert;
    std::int32_t fromCol, fromRow, toCol, toRow;
    std::int32_t anchorCol = 0; // anchor before the call, for calls without FromCol
    std::string result;
};

class InsertStringPositions : public ::testing::TestWithParam<BadPositionCase> {};

TEST_P(InsertStringPositions, SnapToTheTextAndUndoRestoresTheBytes) {
    const BadPositionCase& c = GetParam();
    for (bool wrap : {false, true}) {
        SCOPED_TRACE(wrap ? "wrap" : "no wrap");
        EditorFixture f(wrap);
        f.SetText(c.text);
        f.ed.FAnchorCol = c.anchorCol;
        f.ed.InsertString(c.insert, c.fromCol, c.fromRow, c.toCol, c.toRow);
        EXPECT_TRUE(test::CheckRows(f.ed));
        EXPECT_EQ(f.Text(), c.result);
        UndoAll(f);
        EXPECT_EQ(f.Text(), c.text);
    }
}

// "\x82\xa0" is あ, "\x82\xa2" is い.
INSTANTIATE_TEST_SUITE_P(
    BadPositions, InsertStringPositions,
    ::testing::Values(
        BadPositionCase{"StartInsideACharacter", "\x82\xa0\x82\xa2", "x", 1, 0, -1, -1, 0,
                        "x\x82\xa0\x82\xa2"},
        BadPositionCase{"EndInsideACharacter", "\x82\xa0\x82\xa2", "x", 0, 0, 3, 0, 0, "x\x82\xa2"},
        BadPositionCase{"RangeInsideOneCharacter", "\x82\xa0", "x", 1, 0, 1, 0, 0, "x\x82\xa0"},
        BadPositionCase{"StartPastTheRowText", "ab\r\ncd", "x", 9, 0, -1, -1, 0, "abx\r\ncd"},
        BadPositionCase{"EndPastTheRowTextOnTheLastRow", "ab\r\ncd", "x", 1, 1, 9, 1, 0,
                        "ab\r\ncx"},
        BadPositionCase{"OnlyTheStartRowWithAStaleColumn", "abcdef\r\nxy\r\nz", "Q", -1, 1, -1, -1,
                        6, "abcdef\r\nxyQ\r\nz"},
        BadPositionCase{"OnlyTheStartRowWithAStaleColumnAndARange", "abcdef\r\nxy\r\nz", "Q", -1, 1,
                        1, 2, 6, "abcdef\r\nxyQ"},
        BadPositionCase{"RowsOutOfRange", "ab", "x", 1, 7, -1, -1, 0, "axb"}),
    [](const ::testing::TestParamInfo<BadPositionCase>& info) { return info.param.name; });

} // namespace
} // namespace qorvex::edittest
