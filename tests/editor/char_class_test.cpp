// Character classes, word boundaries and the caret's step to the left.

#include "support/EditorFixture.h"

#include <gtest/gtest.h>

namespace qorvex::test {
namespace {

// A single byte is its own code, and a double-byte character has its lead byte in the high half:
// 0x92 0x86 is 0x9286, class 2. Neighbouring codes pin both sides of a range's edge, as 0x39 in
// class 6 and 0x3A in class 7.
TEST(CharClass, EdgesOfEveryRange) {
    struct Case {
        std::uint32_t code;
        int cls;
    };
    const Case cases[] = {
        {0x00, 7},   {0x09, 7},   {0x20, 7},   {0x2F, 7},   {0x30, 6},   {0x39, 6},   {0x3A, 7},
        {0x3F, 7},   {0x40, 6},   {0x5F, 6},   {0x7F, 6},   {0x80, 2},   {0xA1, 2},   {0xA5, 2},
        {0xA6, 5},   {0xDF, 5},   {0xE0, 7},   {0xFF, 7},   {0x0100, 2}, {0x813F, 2}, {0x8140, 4},
        {0x824E, 4}, {0x824F, 3}, {0x829E, 3}, {0x829F, 0}, {0x82FF, 0}, {0x8300, 2}, {0x833F, 2},
        {0x8340, 1}, {0x8396, 1}, {0x8397, 4}, {0x889E, 4}, {0x889F, 2}, {0x9286, 2}, {0xFC4B, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TKelEdit::CharClass(c.code), c.cls) << std::hex << c.code;
}

// One search in a single row. The caret and the expected stop are byte offsets, so a double-byte
// character counts as two.
struct WordCase {
    const char* name;
    std::string row;
    int caret;
    bool forward;
    int expected;
};

// GoogleTest finds this overload through the namespace of WordCase, so it must stay beside the
// struct; without it a failure would print the raw bytes of the object.
void PrintTo(const WordCase& c, std::ostream* os) {
    *os << c.name;
}

class WordBoundary : public ::testing::TestWithParam<WordCase> {};

TEST_P(WordBoundary, StopsWhereTheClassChanges) {
    const WordCase& c = GetParam();
    EditorFixture f;
    f.SetText(c.row);
    f.Caret(0, c.caret);
    std::string passed;
    EXPECT_EQ(f.ed.FindWordBoundary(c.forward, passed), c.expected);
    // The passed text is in row order for both directions, so it starts at the smaller offset.
    // BackwardLetters goes from 7 to 4 and must yield the three bytes at 4, "def"; a search that
    // does not move yields an empty string.
    const int from = std::min(c.caret, c.expected);
    EXPECT_EQ(passed, c.row.substr(from, std::abs(c.expected - c.caret)));
}

// Tabs and blanks are both class 7, yet only the backward search runs through a tab; forward it
// stops in front of one, even when the caret already stands there. The case names become part of
// the test names, so they must be unique and hold no blanks or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, WordBoundary,
    ::testing::Values(
        WordCase{"LettersThenBlank", "abc def", 0, true, 3},
        WordCase{"BlankRun", "abc  def", 3, true, 5},
        WordCase{"LettersDigitsUnderscoreAt", "a1_@b c", 0, true, 5},
        WordCase{"KanjiThenHiragana", "\x92\x86\x8a\xd4\x82\xcc\x82\xe0" /* 中間のも */, 0, true,
                 4},
        WordCase{"HiraganaRun", "\x92\x86\x8a\xd4\x82\xcc\x82\xe0" /* 中間のも */, 4, true, 8},
        WordCase{"FullWidthSpaceIsPunctuation", "\x81\x40\x81\x41x" /* 　、x */, 0, true, 4},
        WordCase{"ForwardStopsBeforeATab", "ab\tcd", 0, true, 2},
        WordCase{"ForwardNeverPassesATab", "ab\tcd", 2, true, 2},
        WordCase{"ForwardStopsAtTheTerminator", "abc", 1, true, 3},
        WordCase{"BackwardLetters", "abc def", 7, false, 4},
        WordCase{"BackwardPassesTabsWithBlanks", "ab \t def", 5, false, 2},
        WordCase{"BackwardKanji", "\x82\xa0\x92\x86\x8a\xd4" /* あ中間 */, 6, false, 2},
        WordCase{"BackwardAtRowStart", "abc", 0, false, 0},
        // A trail byte that equals a letter is never read as a letter.
        WordCase{"BackwardTrailLooksLikeALetter", "a\x83\x41" /* aア */, 3, false, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MoveLeft, StepsOverWholeCharactersAndWords) {
    EditorFixture f;
    f.SetText("ab\x92\x86" /* ab中 */ "cd ef");
    f.Caret(0, 4);
    f.ed.MoveLeft(false);
    EXPECT_EQ(f.ed.Doc().FCaret.Col, 2);
    EXPECT_EQ(f.ed.View().FCaretX, 2 * HeadlessHost::SingleWidth);
    EXPECT_EQ(f.ed.Doc().FPrefCol, 2);
    // From the end at 9 the word steps pass "ef" to 7, the blank to 6 and "cd" to 4, where the
    // kanji's class differs from that of the letters.
    f.Caret(0, 9);
    f.ed.MoveLeft(true);
    EXPECT_EQ(f.ed.Doc().FCaret.Col, 7);
    f.ed.MoveLeft(true);
    EXPECT_EQ(f.ed.Doc().FCaret.Col, 6);
    f.ed.MoveLeft(true);
    EXPECT_EQ(f.ed.Doc().FCaret.Col, 4);
    EXPECT_EQ(f.ed.View().FCaretX, 4 * HeadlessHost::SingleWidth);
}

// A tab's width depends on where it starts. Here it fills columns 1 to 5, so the caret's x drops
// from six character widths to one, which subtracting a fixed width would miss.
TEST(MoveLeft, AcrossATabMeasuresTheRowAgain) {
    EditorFixture f;
    f.SetText("a\tb");
    f.Caret(0, 2);
    f.ed.MoveLeft(false);
    EXPECT_EQ(f.ed.Doc().FCaret.Col, 1);
    EXPECT_EQ(f.ed.View().FCaretX, HeadlessHost::SingleWidth);
}

TEST(MoveLeft, FromARowStartToTheEndOfTheRowAbove) {
    EditorFixture f;
    f.SetText("abc\r\ndef");
    f.Caret(1, 0);
    f.ed.MoveLeft(false);
    EXPECT_EQ(f.ed.Caret(), (DisplayPos{0, 3}));
    EXPECT_EQ(f.ed.View().FCaretX, 3 * HeadlessHost::SingleWidth);
    // At the very start of the text there is no row above, and the caret stays.
    f.Caret(0, 0);
    f.ed.MoveLeft(false);
    EXPECT_EQ(f.ed.Caret(), (DisplayPos{0, 0}));
}

// The Shift state is read from the host, not passed to MoveLeft. With it the anchor stays at 3
// while the caret goes to 2; without it the anchor follows the caret to 1.
TEST(MoveLeft, WithShiftExtendsTheSelectionWithoutShiftCollapsesIt) {
    EditorFixture f;
    f.SetText("abc");
    f.Caret(0, 3);
    f.host.SetShift(true);
    f.ed.MoveLeft(false);
    EXPECT_TRUE(f.ed.Doc().FSelActive);
    EXPECT_EQ(f.ed.Doc().FAnchor.Col, 3);
    EXPECT_EQ(f.ed.Doc().FCaret.Col, 2);
    f.host.SetShift(false);
    f.ed.MoveLeft(false);
    EXPECT_FALSE(f.ed.Doc().FSelActive);
    EXPECT_EQ(f.ed.Doc().FAnchor.Col, 1);
}

TEST(MoveLeftWrapped, FromAContinuationRowLandsBeforeTheLastCharacterOfTheSoftRow) {
    EditorFixture f(true, 10);
    f.SetText("abcdefgh\x92\x86" /* abcdefgh中 */ "xyz");
    // The kanji fills columns 8 and 9 of the ten, so the row breaks right behind it. The end of
    // this row and the start of the next are the same place in the text, so a step left has to
    // pass the kanji and land on 8, not on 10.
    ASSERT_EQ(f.RowList(), (Rows{"abcdefgh\x92\x86" /* abcdefgh中 */, Final("xyz")}));
    f.Caret(1, 0);
    f.ed.MoveLeft(false);
    EXPECT_EQ(f.ed.Caret(), (DisplayPos{0, 8}));
}

} // namespace
} // namespace qorvex::test
