#include "editor/KelEdit.h"
#include "support/EditorRows.h"
#include "support/HeadlessEditor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qorvex::test {
namespace {

using Rows = std::vector<std::string>;

const std::string kEnd("\0\0", 2);
const std::string kA = "\x82\xa0"; /* あ */
// A lead byte (0x81) with a tab byte behind it: one double-byte character
// with no glyph.
const std::string kLeadTab = "\x81\t";

Rows RowsOf(const TKelEdit& ed) {
    return Rows(ed.Doc().Lines.Items().begin(), ed.Doc().Lines.Items().end());
}

// ---- Tab expansion and the cut rule ------------------------------------------

TEST(ExpandTabs, TabsReachTheNextMultipleOfSixCountedFromTheStart) {
    HeadlessEditor e;
    EXPECT_EQ(e.ed.ExpandTabs("\tx"), "      x");
    EXPECT_EQ(e.ed.ExpandTabs("abcd\tx"), "abcd  x");
    EXPECT_EQ(e.ed.ExpandTabs("abcdef\t"), "abcdef      ");
    EXPECT_EQ(e.ed.ExpandTabs(kA + "\t"), kA + "    ");
    // A tab byte after a lead byte is that character's trail byte, as the
    // byte classes pair them: the pair stays, and the next tab counts from
    // column 3.
    EXPECT_EQ(e.ed.ExpandTabs(kLeadTab + "x\t"), kLeadTab + "x   ");
}

struct CutCase {
    const char* name;
    int column;
    std::string line; // one logical line with its terminator
    Rows rows;
};

class CutRule : public ::testing::TestWithParam<CutCase> {};

TEST_P(CutRule, SplitsTheLogicalLine) {
    const CutCase& c = GetParam();
    HeadlessEditor e;
    e.ed.SetColumn(c.column);
    Rows rows;
    EXPECT_TRUE(e.ed.CutLogicalLine(c.line, rows));
    EXPECT_EQ(rows, c.rows);
}

INSTANTIATE_TEST_SUITE_P(
    Column, CutRule,
    ::testing::Values(
        CutCase{"Seventy", 72, std::string(70, 'a') + "\r\n", {std::string(70, 'a') + "\r\n"}},
        // The last row is measured with its terminator: 71 and 72 characters
        // leave the line break on a row of its own, never split.
        CutCase{"SeventyOne", 72, std::string(71, 'a') + "\r\n", {std::string(71, 'a'), "\r\n"}},
        CutCase{"SeventyTwo", 72, std::string(72, 'a') + "\r\n", {std::string(72, 'a'), "\r\n"}},
        CutCase{"DoubleByteOnTheBoundary",
                72,
                std::string(71, 'a') + kA + "\r\n",
                {std::string(71, 'a'), kA + "\r\n"}},
        CutCase{"FinalRowKeepsItsTerminator", 4, "abcdef" + kEnd, {"abcd", "ef" + kEnd}},
        CutCase{"TabAtRowStartCountsSix", 8, "\tab\r\n", {"\tab", "\r\n"}},
        CutCase{"TabAfterFourBytesCountsTwo", 8, "abcd\tef\r\n", {"abcd\tef", "\r\n"}},
        CutCase{"TabsCountFromEachRowStart", 8, "abcdefg\tb\r\n", {"abcdefg", "\tb", "\r\n"}},
        // Two columns, not a tab: six columns fit a row of six.
        CutCase{
            "TabAfterALeadByteIsItsTrail", 6, kLeadTab + "abcd\r\n", {kLeadTab + "abcd", "\r\n"}},
        CutCase{"EmptyText", 2, kEnd, {kEnd}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CutRuleAutoWrap, ThePixelWidthOfTheTextAreaCutsToo) {
    // 500 pixels hold 83 single-byte characters of 6 pixels.
    HeadlessEditor e;
    e.ed.SetAutoWrap(true);
    e.ed.SetColumn(200);
    Rows rows;
    EXPECT_TRUE(e.ed.CutLogicalLine(std::string(100, 'b') + "\r\n", rows));
    EXPECT_EQ(rows, (Rows{std::string(83, 'b'), std::string(17, 'b') + "\r\n"}));
}

// ---- Whole-text layout --------------------------------------------------------

TEST(WrapLayout, EveryRowOfALogicalLineGivesTheSameGetLine) {
    HeadlessEditor e;
    e.ed.SetColumn(4);
    SetText(e.ed, "abcdefghij\r\nxy");
    ASSERT_EQ(RowsOf(e.ed), (Rows{"abcd", "efgh", "ij\r\n", "xy" + kEnd}));
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(e.ed.GetLine(row), "abcdefghij") << row;
    }
    EXPECT_EQ(e.ed.GetLine(3), "xy");
}

TEST(WrapLayout, GetLineClampsTheIndexAndGivesTheEmptyLastLine) {
    for (bool wrap : {false, true}) {
        HeadlessEditor e;
        e.ed.SetWordWrap(wrap);
        SetText(e.ed, "first\r\nsecond\r\n");
        ASSERT_EQ(e.ed.Doc().Lines.Count(), 3);
        EXPECT_EQ(e.ed.GetLine(-5), "first");
        EXPECT_EQ(e.ed.GetLine(1), "second");
        EXPECT_EQ(e.ed.GetLine(2), "");
        EXPECT_EQ(e.ed.GetLine(e.ed.Doc().Lines.Count() + 10), "");
    }
}

TEST(WrapLayout, EmptyTextStaysOneRowInEveryMode) {
    HeadlessEditor e(12, 100); // a text area two pixels wide
    e.ed.SetAutoWrap(true);
    e.ed.SetWordWrap(false);
    e.ed.SetWordWrap(true);
    e.ed.SetColumn(2);
    EXPECT_EQ(RowsOf(e.ed), Rows{kEnd});
    EXPECT_TRUE(e.host.messages.empty());
}

// ---- Positions ----------------------------------------------------------------

TEST(PositionConversion, LogicalAndDisplayPositionsRoundTrip) {
    HeadlessEditor e;
    e.ed.SetColumn(4);
    SetText(e.ed, "ab\r\nabcdefghij\r\nxy");
    // Rows: "ab\r\n", "abcd", "efgh", "ij\r\n", "xy\0\0".
    struct Case {
        int offset, line, col, row;
    };
    for (Case c : {Case{1, 0, 1, 0}, Case{0, 1, 0, 1}, Case{3, 1, 3, 1}, Case{4, 1, 0, 2},
                   Case{9, 1, 1, 3}, Case{2, 2, 2, 4}}) {
        const DisplayPos shown = e.ed.LogicalToDisplay({c.line, c.offset});
        EXPECT_EQ(shown, (DisplayPos{c.row, c.col})) << c.offset << "," << c.line;
        EXPECT_EQ(e.ed.DisplayToLogical(shown), (LogicalPos{c.line, c.offset}));
    }
    // The end of a soft row is the same text position as the next row's start.
    EXPECT_EQ(e.ed.DisplayToLogical({1, 4}), (LogicalPos{1, 4}));
}

TEST(WrapSwitch, OffAndOnRestoresRowsAndKeepsPositionsOnTheirCharacters) {
    HeadlessEditor e;
    e.ed.SetColumn(6);
    SetText(e.ed, "0123456789abcdef\r\n\r\nxyz" + kA + "uvw");
    const Rows wrapped = RowsOf(e.ed);
    ASSERT_EQ(wrapped,
              (Rows{"012345", "6789ab", "cdef\r\n", "\r\n", "xyz" + kA + "u", "vw" + kEnd}));
    e.ed.Doc().FCaret.Row = 1, e.ed.Doc().FCaret.Col = 2;   // before '8'
    e.ed.Doc().FAnchor.Row = 4, e.ed.Doc().FAnchor.Col = 3; // before あ
    e.ed.Doc().FSelEnd.Row = 2, e.ed.Doc().FSelEnd.Col = 4; // before the line break
    e.ed.Doc().FSelActive = true;

    e.ed.SetWordWrap(false);
    EXPECT_EQ(RowsOf(e.ed), (Rows{"0123456789abcdef\r\n", "\r\n", "xyz" + kA + "uvw" + kEnd}));
    EXPECT_EQ(std::pair(e.ed.Doc().FCaret.Col, e.ed.Doc().FCaret.Row), std::pair(8, 0));
    EXPECT_EQ(std::pair(e.ed.Doc().FAnchor.Col, e.ed.Doc().FAnchor.Row), std::pair(3, 2));
    EXPECT_EQ(std::pair(e.ed.Doc().FSelEnd.Col, e.ed.Doc().FSelEnd.Row), std::pair(16, 0));
    EXPECT_TRUE(CheckRows(e.ed));

    e.ed.SetWordWrap(true);
    EXPECT_EQ(RowsOf(e.ed), wrapped);
    EXPECT_EQ(std::pair(e.ed.Doc().FCaret.Col, e.ed.Doc().FCaret.Row), std::pair(2, 1));
    EXPECT_EQ(std::pair(e.ed.Doc().FAnchor.Col, e.ed.Doc().FAnchor.Row), std::pair(3, 4));
    EXPECT_EQ(std::pair(e.ed.Doc().FSelEnd.Col, e.ed.Doc().FSelEnd.Row), std::pair(4, 2));
    EXPECT_EQ(e.ed.View().FCaretX, 12);
    EXPECT_TRUE(e.ed.Doc().FSelActive);
    EXPECT_TRUE(e.host.messages.empty());
}

TEST(ColumnSetter, StoresAtLeastTwoAndReLaysOutOnlyWithWrapping) {
    HeadlessEditor e;
    SetText(e.ed, "abcdef");
    e.ed.SetWordWrap(false);
    e.ed.SetColumn(3);
    EXPECT_EQ(e.ed.Doc().FColumn, 3);
    EXPECT_EQ(RowsOf(e.ed), Rows{"abcdef" + kEnd});
    for (int value : {1, 0, -7}) {
        e.ed.SetColumn(value);
        EXPECT_EQ(e.ed.Doc().FColumn, 2) << value;
    }
    e.ed.SetWordWrap(true);
    EXPECT_EQ(RowsOf(e.ed), (Rows{"ab", "cd", "ef", kEnd}));
    e.ed.SetColumn(4);
    EXPECT_EQ(RowsOf(e.ed), (Rows{"abcd", "ef" + kEnd}));
}

// ---- A row that cannot hold one character --------------------------------------

TEST(RelayoutFailure, ALeadingTabWiderThanColumnReportsAndKeepsTheText) {
    HeadlessEditor e;
    e.ed.SetWordWrap(false);
    SetText(e.ed, "ab\r\n\tcd");
    e.ed.SetColumn(4);
    e.ed.SetWordWrap(true);
    EXPECT_EQ(e.host.messages, std::vector<std::string>{"Error:OC004"});
    EXPECT_FALSE(e.ed.Doc().FWordWrap);
    EXPECT_EQ(RowsOf(e.ed), (Rows{"ab\r\n", "\tcd" + kEnd}));
}

TEST(RelayoutFailure, AutoWrapNarrowerThanACharacterReportsAndKeepsTheText) {
    HeadlessEditor e(20, 100); // 10 pixels: no double-byte character fits
    e.ed.SetWordWrap(false);
    SetText(e.ed, "a" + kA);
    e.ed.SetAutoWrap(true);
    e.ed.SetWordWrap(true);
    EXPECT_EQ(e.host.messages, std::vector<std::string>{"Error:OC004"});
    EXPECT_FALSE(e.ed.Doc().FWordWrap);
    EXPECT_EQ(RowsOf(e.ed), Rows{"a" + kA + kEnd});
}

TEST(RelayoutFailure, AnEditWhereNothingFitsGivesRowsOfOneCharacter) {
    HeadlessEditor e;
    e.ed.SetColumn(4);
    SetText(e.ed, "ab");
    // The edit puts a tab at the start: six columns never fit into four.
    e.ed.Doc().Lines.Put(0, "\t\tab" + kEnd);
    e.ed.Doc().FCaret.Row = 0, e.ed.Doc().FCaret.Col = 2;
    e.ed.ReflowRows(0, 0, false);
    EXPECT_EQ(RowsOf(e.ed), (Rows{"\t", "\t", "ab" + kEnd}));
    EXPECT_EQ(std::pair(e.ed.Doc().FCaret.Col, e.ed.Doc().FCaret.Row), std::pair(0, 2));
    EXPECT_TRUE(CheckRows(e.ed));
}

// ---- Re-split after an edit -----------------------------------------------------

// What an insertion does before it asks for the re-split: put the text into
// the row at the caret and move the caret behind it.
void InsertIntoRow(TKelEdit& ed, int row, int col, const std::string& text) {
    std::string s(ed.Doc().Lines.Get(row));
    s.insert(static_cast<std::size_t>(col), text);
    ed.Doc().Lines.Put(row, s);
    ed.Doc().FCaret.Row = row;
    ed.Doc().FCaret.Col = col + static_cast<int>(text.size());
}

TEST(Reflow, AnEditAtAContinuationRowReCutsTheRowAbove) {
    HeadlessEditor e;
    e.ed.SetColumn(4);
    SetText(e.ed, "abc" + kA);
    ASSERT_EQ(RowsOf(e.ed), (Rows{"abc", kA + kEnd}));
    InsertIntoRow(e.ed, 1, 0, "d");
    e.ed.ReflowRows(1, 1, false);
    e.ed.Refresh();
    EXPECT_EQ(RowsOf(e.ed), (Rows{"abcd", kA + kEnd}));
    // Offset 4 in the line lies on the soft cut: the start of the next row.
    EXPECT_EQ(std::pair(e.ed.Doc().FCaret.Col, e.ed.Doc().FCaret.Row), std::pair(0, 1));
    EXPECT_EQ(std::pair(e.ed.Doc().FAnchor.Col, e.ed.Doc().FAnchor.Row), std::pair(0, 1));
    EXPECT_TRUE(CheckRows(e.ed));
}

TEST(Reflow, GrowingAndShrinkingLinesMoveTheRowsBelow) {
    HeadlessEditor e;
    e.ed.SetColumn(4);
    SetText(e.ed, "ab\r\ncd\r\nef");
    InsertIntoRow(e.ed, 1, 1, "123456");
    e.ed.ReflowRows(1, 1, false);
    e.ed.Refresh();
    EXPECT_EQ(RowsOf(e.ed), (Rows{"ab\r\n", "c123", "456d", "\r\n", "ef" + kEnd}));
    EXPECT_EQ(std::pair(e.ed.Doc().FCaret.Col, e.ed.Doc().FCaret.Row), std::pair(3, 2));
    EXPECT_EQ(e.ed.View().FCaretX, 18);

    e.ed.Doc().Lines.Put(2, "d");
    e.ed.Doc().FCaret.Row = 2, e.ed.Doc().FCaret.Col = 0;
    e.ed.ReflowRows(2, 2, false);
    EXPECT_EQ(RowsOf(e.ed), (Rows{"ab\r\n", "c123", "d\r\n", "ef" + kEnd}));
    EXPECT_EQ(std::pair(e.ed.Doc().FCaret.Col, e.ed.Doc().FCaret.Row), std::pair(0, 2));
    EXPECT_TRUE(CheckRows(e.ed));
}

TEST(Reflow, SeveralInsertedLinesAreEachCut) {
    HeadlessEditor e;
    e.ed.SetColumn(4);
    SetText(e.ed, "xy");
    // A paste of three lines at the caret (0, 1), as the insertion leaves it.
    e.ed.Doc().Lines.Delete(0);
    std::int32_t index = 0;
    e.ed.Doc().Lines.InsertText(index, "x12345\r\nab\r\ncdefgy" + kEnd);
    e.ed.Doc().FCaret.Row = index, e.ed.Doc().FCaret.Col = 5;
    e.ed.ReflowRows(0, index, false);
    EXPECT_EQ(RowsOf(e.ed), (Rows{"x123", "45\r\n", "ab\r\n", "cdef", "gy" + kEnd}));
    EXPECT_EQ(std::pair(e.ed.Doc().FCaret.Col, e.ed.Doc().FCaret.Row), std::pair(1, 4));
    EXPECT_TRUE(CheckRows(e.ed));
}

TEST(Reflow, APasteOfManyLongLinesIsLaidOutLikeAFreshText) {
    HeadlessEditor e;
    e.ed.SetColumn(10);
    SetText(e.ed, "tail");
    std::string pasted;
    for (int i = 0; i < 300; ++i) {
        pasted += std::string(static_cast<std::size_t>(i % 37), 'a' + i % 26) + "\r\n";
    }
    e.ed.Doc().Lines.Delete(0);
    std::int32_t index = 0;
    e.ed.Doc().Lines.InsertText(index, pasted + "tail" + kEnd);
    e.ed.Doc().FCaret.Row = index, e.ed.Doc().FCaret.Col = 0;
    e.ed.ReflowRows(0, index, false);
    EXPECT_TRUE(CheckRows(e.ed));
    EXPECT_EQ(PlainText(e.ed), pasted + "tail");
    EXPECT_EQ(e.ed.GetLine(e.ed.Doc().FCaret.Row), "tail");
    EXPECT_EQ(e.ed.Doc().FCaret.Col, 0);
}

TEST(Reflow, TheRedrawStartsAtTheFirstRowThatChanged) {
    HeadlessEditor e;
    e.ed.SetColumn(4);
    SetText(e.ed, "abc" + kA);
    InsertIntoRow(e.ed, 1, 0, "d");
    e.host.ClearLog();
    e.ed.ReflowRows(1, 1, false);
    e.ed.Refresh();
    const auto texts = e.host.Calls(HeadlessHost::DrawCall::Kind::TextRect);
    ASSERT_GE(texts.size(), 2u);
    // Row 0 is drawn whole, then the row below it.
    EXPECT_EQ(texts[0].text, "abcd");
    EXPECT_EQ(texts[0].rect, (TRect{10, 4, 510, 16}));
    EXPECT_EQ(texts[1].text, kA);
    EXPECT_EQ(texts[1].rect.Top, 16);
    EXPECT_GT(e.host.caretPosCalls, 0);
}

} // namespace
} // namespace qorvex::test
