// Find and replace on Shift-JIS text: character boundaries, case, the way
// round at the end of the text, soft row ends and Replace All's undo step.

#include "editor/model/TextSearch.h"
#include "support/EditorFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qorvex::test {
namespace {

// Every match of `what` in the text, as (row, column).
std::vector<TTextMatch> AllMatches(const TKelStrings& rows, const std::string& what,
                                   bool matchCase) {
    // The end of the range is the row behind the last one, column 0. Each search resumes one byte
    // after the start of the last match, so overlapping matches are listed too, and the resume
    // point may lie inside a double-byte character: in AA 94 AA 94 AA the match at 1 makes the
    // next search start on the trail byte at 2, and it must find 3.
    const TextSearch search(what, matchCase);
    std::vector<TTextMatch> found;
    std::int32_t row = 0;
    std::int32_t col = 0;
    while (const auto m = search.First(rows, row, col, rows.Count(), 0)) {
        found.push_back(*m);
        row = m->Row;
        col = m->Col + 1;
    }
    return found;
}

// Expected columns count bytes, not characters: ソ fills 0 and 1, so the backslash behind it is at
// 2. name also becomes the test's name, so it must be unique and made of letters and digits.
struct MatchCase {
    const char* name;
    std::string text;
    std::string what;
    bool matchCase;
    std::vector<TTextMatch> expected;
};

const MatchCase kMatches[] = {
    // "\x83\x5c" is ソ, whose trail byte is '\'; "\x8a\x41" is 環, trail 'A'.
    {"ASingleByteNeverMatchesATrailByte", "\x83\x5c" /* ソ */ "\\", "\\", true, {{0, 2}}},
    {"ALetterNeverMatchesATrailByte", "\x8a\x41" /* 環 */ "a", "a", false, {{0, 2}}},
    {"ADoubleByteTextStartsOnABoundary",
     // 八 is 0x94 0xAA, ｪ is 0xAA: "ｪ八" holds the bytes AA 94 AA.
     "\xaa\x94\xaa" /* ｪ八 */ "\x94\xaa" /* 八 */,
     "\x94\xaa",
     true,
     {{0, 1}, {0, 3}}},
    {"AsciiCaseIsIgnored", "Abc aBC abc", "abc", false, {{0, 0}, {0, 4}, {0, 8}}},
    {"AsciiCaseWhenAsked", "Abc aBC abc", "abc", true, {{0, 8}}},
    {"FullWidthLettersIgnoreCase",
     "\x82\x60\x82\x61" /* ＡＢ */ " \x82\x81\x82\x82" /* ａｂ */,
     "\x82\x81\x82\x61" /* ａＢ */,
     false,
     {{0, 0}, {0, 5}}},
    {"FullWidthLettersWhenAsked",
     "\x82\x60\x82\x61" /* ＡＢ */ " \x82\x81\x82\x82" /* ａｂ */,
     "\x82\x81\x82\x82" /* ａｂ */,
     true,
     {{0, 5}}},
    {"KanaHaveNoCase", "\x83\x41\x82\x9f" /* アぁ */, "\x82\xa0" /* あ */, false, {}},
    {"MatchesOnEveryRow", "ab\r\nxab\r\nab", "AB", false, {{0, 0}, {1, 1}, {2, 0}}},
    {"NeverAcrossAHardLineEnd", "ab\r\ncd", "bc", false, {}},
    {"ALoneLeadByteAtTheEndIsLeftOut", "ab", "b\x82", true, {{0, 1}}},
    {"AnEmptyTextNeverMatches", "ab", "", true, {}},
};

class FindMatches : public ::testing::TestWithParam<MatchCase> {};

TEST_P(FindMatches, FindsEveryMatchAndNothingElse) {
    const MatchCase& c = GetParam();
    EditorFixture f;
    f.SetText(c.text);
    EXPECT_EQ(AllMatches(f.ed.Doc().Lines, c.what, c.matchCase), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Text, FindMatches, ::testing::ValuesIn(kMatches),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Find, AMatchRunsAcrossSoftRowEnds) {
    EditorFixture f(true, 10);
    f.SetText("0123456789abcdefghij"
              "\x82\xa0\x82\xa2" /* あい */);
    ASSERT_EQ(f.RowList(), (Rows{"0123456789", "abcdefghij", Final("\x82\xa0\x82\xa2")}));
    // The match takes the end of row 0, all of row 1 and the first character of row 2, and is
    // reported where it starts.
    EXPECT_EQ(AllMatches(f.ed.Doc().Lines, "89ABCDEFGHIJ\x82\xa0", false),
              (std::vector<TTextMatch>{{0, 8}}));
    EXPECT_EQ(f.ed.FindText("9a", true, false), TFindResult::Found);
    std::string selected;
    f.ed.GetSelText(selected);
    EXPECT_EQ(selected, "9a");
}

TEST(Find, AMatchRunsAcrossTheStoresBlocks) {
    // Enough soft rows that the store keeps them in several blocks.
    EditorFixture f(true, 10);
    std::string text;
    // Each piece is ten bytes and fills one row. A match for "-abc" starts at column 9 and ends on
    // the next row; the last piece is followed by XYZ instead, which leaves 2999 matches for 3000
    // pieces.
    for (int i = 0; i < 3000; ++i)
        text += "abcdefghi-";
    text += "XYZ";
    f.SetText(text);
    const auto all = AllMatches(f.ed.Doc().Lines, "-abc", true);
    EXPECT_EQ(all.size(), 2999u);
    for (std::size_t i = 0; i < all.size(); ++i) {
        ASSERT_EQ(all[i].Row, static_cast<std::int32_t>(i)) << i;
        ASSERT_EQ(all[i].Col, 9) << i;
    }
    // The last piece is row 2999, with its i at column 8; XY is already on row 3000.
    const TextSearch last("i-XY", true);
    EXPECT_EQ(last.Last(f.ed.Doc().Lines, 0, 0, f.ed.Doc().Lines.Count(), 0),
              (TTextMatch{2999, 8}));
}

TEST(Find, NextSelectsTheMatchAfterTheSelectionAndWrapsAround) {
    EditorFixture f;
    f.SetText("cat dog\r\ncat");
    // Column 1 is inside the first cat, which starts before the caret and is therefore passed
    // over. The match on row 1 is found without wrapping; from there only the first cat is left,
    // so the second call reports Wrapped.
    f.Caret(0, 1);
    EXPECT_EQ(f.ed.FindText("CAT", true, false), TFindResult::Found);
    EXPECT_EQ(f.ed.Doc().FAnchor.Row, 1);
    EXPECT_EQ(f.ed.Doc().FAnchor.Col, 0);
    EXPECT_EQ(f.ed.Doc().FCaret.Col, 3);
    EXPECT_TRUE(f.ed.Doc().FSelActive);
    EXPECT_EQ(f.ed.FindText("cat", true, false), TFindResult::Wrapped);
    EXPECT_EQ(f.ed.Doc().FAnchor.Row, 0);
    EXPECT_EQ(f.ed.Doc().FAnchor.Col, 0);
    EXPECT_EQ(f.ed.FindText("bird", true, false), TFindResult::NotFound);
    EXPECT_EQ(f.ed.Doc().FAnchor.Row, 0); // the selection stays
    EXPECT_TRUE(f.ed.Doc().FSelActive);
}

TEST(Find, PreviousSelectsTheMatchBeforeTheSelectionAndWrapsAround) {
    EditorFixture f;
    f.SetText("cat dog\r\ncat dog");
    // The caret stands inside the dog at columns 4 to 6. Searching backwards still finds that one,
    // so what counts is that a match starts before the caret, not that it ends there.
    f.Caret(1, 5);
    EXPECT_EQ(f.ed.FindText("dog", false, false), TFindResult::Found);
    EXPECT_EQ(f.ed.Doc().FAnchor.Row, 1);
    EXPECT_EQ(f.ed.Doc().FAnchor.Col, 4);
    EXPECT_EQ(f.ed.FindText("dog", false, false), TFindResult::Found);
    EXPECT_EQ(f.ed.Doc().FAnchor.Row, 0);
    EXPECT_EQ(f.ed.FindText("dog", false, false), TFindResult::Wrapped);
    EXPECT_EQ(f.ed.Doc().FAnchor.Row, 1);
}

TEST(Find, TheMatchIsScrolledIntoView) {
    EditorFixture f;
    std::string text;
    for (int i = 0; i < 100; ++i)
        text += "row\r\n";
    text += "needle";
    f.SetText(text);
    EXPECT_EQ(f.ed.FindText("needle", true, true), TFindResult::Found);
    // Rows count from 0, so needle is on row 100. The two bounds together say that it lies between
    // the top row and the last visible one.
    EXPECT_LE(f.ed.View().FTopRow, 100);
    EXPECT_GE(f.ed.View().FTopRow + f.ed.View().FVisibleRows, 101);
}

TEST(Find, TheSelectionOnOneRowFillsTheSearchBox) {
    EditorFixture f;
    f.SetText("abc def\r\nxyz");
    f.Select(0, 4, 0, 7);
    EXPECT_EQ(f.ed.SelectedRowText(), "def");
    f.Select(0, 4, 1, 1);
    EXPECT_EQ(f.ed.SelectedRowText(), "");
}

TEST(Replace, ReplacesTheSelectedMatchAndFindsTheNext) {
    EditorFixture f;
    f.SetText("a\x82\xa0" /* あ */ "b\x82\xa0" /* あ */ "c");
    // Nothing is selected yet, so the first call only finds. Each later call replaces the selected
    // match and moves on, and its result tells about the next match: the last call replaces one
    // and still returns NotFound.
    EXPECT_EQ(f.ed.ReplaceText("\x82\xa0", "--", true), TFindResult::Found); // selects only
    EXPECT_EQ(f.Text(), "a\x82\xa0"
                        "b\x82\xa0"
                        "c");
    EXPECT_EQ(f.ed.ReplaceText("\x82\xa0", "--", true), TFindResult::Found);
    EXPECT_EQ(f.Text(), "a--b\x82\xa0"
                        "c");
    EXPECT_EQ(f.ed.Doc().FAnchor.Col, 4);
    EXPECT_EQ(f.ed.ReplaceText("\x82\xa0", "--", true), TFindResult::NotFound);
    EXPECT_EQ(f.Text(), "a--b--c");
    f.ed.Undo();
    EXPECT_EQ(f.Text(), "a--b\x82\xa0"
                        "c");
}

TEST(Replace, AllIsOneUndoStepAndSaysHowMany) {
    for (const bool wrap : {false, true}) {
        EditorFixture f(wrap, 8);
        f.SetText("Cat cat\r\n\x83\x5c" /* ソ */ "\\cAT cats");
        // The typed character adds a record before Replace All, so the undo steps below show that
        // taking back the replacements stops short of it.
        f.Type("!");
        // The new text contains cat itself, so the search has to go on behind what was put in;
        // four matches must stay four replacements.
        EXPECT_EQ(f.ed.ReplaceAllText("cat", "\x94\x4c" /* 猫 */ "cat", false), 4);
        EXPECT_EQ(f.Text(), "!\x94\x4c"
                            "cat \x94\x4c"
                            "cat\r\n\x83\x5c\\\x94\x4c"
                            "cat \x94\x4c"
                            "cats");
        EXPECT_TRUE(CheckRows(f.ed));
        EXPECT_EQ(f.ed.ReplaceAllText("\\", "/", true), 1); // not the trail of ソ
        f.ed.Undo();
        f.ed.Undo();
        EXPECT_EQ(f.Text(), "!Cat cat\r\n\x83\x5c\\cAT cats");
        f.ed.Undo();
        EXPECT_EQ(f.Text(), "Cat cat\r\n\x83\x5c\\cAT cats");
        // Without a match no record may be added: after the three undos the history is still
        // empty.
        EXPECT_EQ(f.ed.ReplaceAllText("dog", "x", false), 0);
        EXPECT_TRUE(f.ed.History().Records().empty());
    }
}

TEST(Replace, NothingInAReadOnlyEditor) {
    EditorFixture f;
    f.SetText("aaa");
    f.ed.SetReadOnly(true);
    EXPECT_EQ(f.ed.ReplaceAllText("a", "b", true), 0);
    EXPECT_EQ(f.Text(), "aaa");
}

} // namespace
} // namespace qorvex::test
