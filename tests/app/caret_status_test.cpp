// The status bar's reading of the editor: line and character column from
// 1, counted in logical lines (wrapped rows are one line), the number of
// lines, and the insert mode; and that the editor tells of every caret move.

#include "support/EditorRows.h"
#include "support/HeadlessEditor.h"

#include "app/CaretStatus.h"
#include "app/Messages.h"
#include "editor/EditorConstants.h"
#include "platform/cp932.h"

#include <gtest/gtest.h>

#include <string>

namespace qorvex::test {
namespace {

using app::CaretStatus;
using app::ReadCaretStatus;

// "ab\tcd" / 中山 "x" / "" : three lines; 中山 is two double-byte characters.
const std::string kText = "ab\tcd\r\n\x92\x86\x8e\x52x\r\n";

TEST(CaretStatusTest, CountsLinesAndCharactersFromOne) {
    HeadlessEditor e;
    SetText(e.ed, kText);
    struct Case {
        DisplayPos at;
        CaretStatus expected;
    };
    const Case cases[] = {
        {{0, 0}, {1, 1, 3, true}},
        {{0, 3}, {1, 4, 3, true}}, // after the tab: a tab is one character
        {{1, 4}, {2, 3, 3, true}}, // after 中山: two characters, four bytes
        {{1, 5}, {2, 4, 3, true}},
        {{2, 0}, {3, 1, 3, true}},
    };
    for (const Case& c : cases) {
        e.ed.MoveCaretTo(c.at, true);
        EXPECT_EQ(ReadCaretStatus(e.ed), c.expected) << c.at.Row << "," << c.at.Col;
    }
}

TEST(CaretStatusTest, AWrappedLineIsOneLineAndItsRowsCountInTheColumn) {
    HeadlessEditor e;
    e.ed.SetColumn(10);
    e.ed.SetWordWrap(true);
    SetText(e.ed, std::string(25, 'a') + "\r\nb");
    ASSERT_GT(e.ed.Doc().Lines.Count(), 3) << "the first line takes three rows";
    e.Press(vk::End, true); // Ctrl+End: the end of the text
    EXPECT_EQ(ReadCaretStatus(e.ed), (CaretStatus{2, 2, 2, true}));
    e.ed.MoveCaretTo({2, 2}, true); // third row of the first line
    EXPECT_EQ(ReadCaretStatus(e.ed), (CaretStatus{1, 23, 2, true}));
}

TEST(CaretStatusTest, TheEditorTellsOfEveryCaretMoveAndModeChange) {
    HeadlessEditor e;
    SetText(e.ed, kText);
    int told = 0;
    e.ed.FOnSelectionChange = [&](TKelEdit&) { ++told; };
    e.ed.FOnChangeInsMode = [&](TKelEdit&, bool) { ++told; };
    for (const std::uint16_t key : {vk::Right, vk::End, vk::Home, vk::Insert}) {
        const int before = told;
        e.Press(key);
        EXPECT_GT(told, before) << key;
    }
    EXPECT_FALSE(ReadCaretStatus(e.ed).insert);
}

TEST(CaretStatusTest, TextsOfTheStatusBar) {
    EXPECT_EQ(cp932::ToUtf8(app::messages::StatusCaret(12, 5)), "行 12  列 5");
    EXPECT_EQ(cp932::ToUtf8(app::messages::StatusLineCount(1234567)), "全 1,234,567 行");
    EXPECT_EQ(cp932::ToUtf8(app::messages::StatusInsertMode(true)), "挿入");
    EXPECT_EQ(cp932::ToUtf8(app::messages::StatusInsertMode(false)), "上書");
    // Made again into the string of a longer one, nothing of it stays.
    std::string reused = app::messages::StatusCaret(1234567, 890);
    app::messages::StatusCaret(reused, 3, 1);
    EXPECT_EQ(cp932::ToUtf8(reused), "行 3  列 1");
}

} // namespace
} // namespace qorvex::test
