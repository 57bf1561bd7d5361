// Whole-text and comma-text forms of the line list.

#include "linestore/Kelstrings.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

namespace qorvex::test {
namespace {

using Lines = std::vector<std::string>;

// Copies the lines into a plain vector, so that a test compares count, order and bytes in one
// EXPECT_EQ and a failure prints both lists.
Lines Contents(const TKelStrings& list) {
    return Lines(list.Items().begin(), list.Items().end());
}

TEST(GetText, EveryLineGetsCrLfEvenWhenItHasOne) {
    TKelStrings list;
    EXPECT_EQ(list.GetText(), "");
    list.Assign(Lines{"a", "", "b\r\n", "\x92\x86" /* 中 */});
    // The CR LF is added whatever the line ends with: "b\r\n" comes out as "b\r\n\r\n". Read back
    // through SetText, that one line would become two, "b" and an empty one.
    EXPECT_EQ(list.GetText(), "a\r\n\r\nb\r\n\r\n\x92\x86\r\n");
}

struct SetTextCase {
    const char* name;
    std::string text;
    Lines expected;
};

void PrintTo(const SetTextCase& c, std::ostream* os) {
    *os << c.name;
}

class SetText : public ::testing::TestWithParam<SetTextCase> {};

TEST_P(SetText, CutsAtEveryBreak) {
    TKelStrings list;
    // A line from before shows that SetText replaces the list instead of adding to it; in the
    // Empty and NulFirst cases it must vanish with nothing in its place.
    list.Assign(Lines{"old"});
    list.SetText(GetParam().text);
    EXPECT_EQ(Contents(list), GetParam().expected);
    // The list must end up with room for exactly the lines that were cut, none to spare.
    EXPECT_EQ(list.Capacity(), list.Count());
}

// Cases holding a NUL pass their length, since a bare literal would end at its first NUL.
// EndsAtFirstNul has 9 bytes, of which only the four before the NUL count: "a", CR LF, "b".
INSTANTIATE_TEST_SUITE_P(
    Cases, SetText,
    ::testing::Values(
        SetTextCase{"EmptyLineBetween", "a\r\n\r\nb\r\n", {"a", "", "b"}},
        SetTextCase{"Empty", "", {}}, SetTextCase{"NoFinalBreak", "a\r\nb", {"a", "b"}},
        SetTextCase{"LoneCrAndLoneLf", "a\rb\nc", {"a", "b", "c"}},
        // LF CR is two breaks, CR LF one.
        SetTextCase{"LfCrIsTwoBreaks", "a\n\rb", {"a", "", "b"}},
        SetTextCase{"OnlyABreak", "\r\n", {""}}, SetTextCase{"TwoBreaks", "\n\n", {"", ""}},
        SetTextCase{"EndsAtFirstNul", std::string("a\r\nb\0c\r\nd", 9), {"a", "b"}},
        SetTextCase{"NulFirst", std::string("\0a", 2), {}},
        SetTextCase{"CrBeforeNul", std::string("a\r\0\n", 4), {"a"}},
        SetTextCase{"ShiftJis", "\x83\x5C\r\n\x92\x86" /* ソ, 中 */, {"\x83\x5C", "\x92\x86"}}),
    [](const auto& info) { return info.param.name; });

TEST(SetText, RoundTripsWithGetText) {
    TKelStrings list;
    // This text comes back unchanged because it uses CR LF throughout and ends with one; "a\r\nb"
    // would return as "a\r\nb\r\n".
    list.SetText("one\r\ntwo\r\n\r\nfour\r\n");
    EXPECT_EQ(list.GetText(), "one\r\ntwo\r\n\r\nfour\r\n");
}

TEST(GetCommaText, QuotesLinesWithBlanksOrCommas) {
    TKelStrings list;
    EXPECT_EQ(list.GetCommaText(), "");
    list.Assign(Lines{"a b", "c", "d,e"});
    EXPECT_EQ(list.GetCommaText(), "\"a b\",c,\"d,e\"");
    // Quotes inside a line are not doubled; an empty line stays empty.
    list.Assign(Lines{"say \"hi\"", "", "x"});
    // Such a line does not survive SetCommaText, which closes a quoted item at the next quote: the
    // first item would be read as "say ".
    EXPECT_EQ(list.GetCommaText(), "\"say \"hi\"\",,x");
}

struct CommaCase {
    const char* name;
    std::string text;
    Lines expected;
};

void PrintTo(const CommaCase& c, std::ostream* os) {
    *os << c.name;
}

class SetCommaText : public ::testing::TestWithParam<CommaCase> {};

TEST_P(SetCommaText, ReadsItems) {
    TKelStrings list;
    list.Assign(Lines{"old"});
    list.SetCommaText(GetParam().text);
    EXPECT_EQ(Contents(list), GetParam().expected);
}

// In "\"a\"xb,c" the quote closes item "a", the x is skipped in the place of a comma, and "b" runs
// to the real comma. In "ab\"cd\"" the quote ends "ab" and at once opens the next item.
INSTANTIATE_TEST_SUITE_P(
    Cases, SetCommaText,
    ::testing::Values(CommaCase{"QuotedItems", "\"a b\",c,\"d,e\"", {"a b", "c", "d,e"}},
                      CommaCase{"Empty", "", {}},
                      CommaCase{"TrailingCommaGivesNoEmptyItem", "a,b,", {"a", "b"}},
                      CommaCase{"LeadingAndDoubleCommas", ",a,,b", {"", "a", "", "b"}},
                      CommaCase{"BlanksKept", " a , b ", {" a ", " b "}},
                      // The byte after a closing quote is skipped whatever it is.
                      CommaCase{"ByteAfterQuoteSkipped", "\"a\"xb,c", {"a", "b", "c"}},
                      CommaCase{"UnclosedQuoteRunsToEnd", "x,\"a,b", {"x", "a,b"}},
                      CommaCase{"QuoteEndsAPlainItem", "ab\"cd\"", {"ab", "cd"}},
                      CommaCase{"CrEndsAnItem", "a\rb,c", {"a", "b", "c"}},
                      CommaCase{"LfIsOrdinary", "a\nb", {"a\nb"}},
                      CommaCase{"ShiftJis",
                                "\x92\x86,\"\x95\xB6 \x8E\x9A\"" /* 中,"文 字" */,
                                {"\x92\x86", "\x95\xB6 \x8E\x9A"}}),
    [](const auto& info) { return info.param.name; });

TEST(CommaText, RoundTripsLinesWithoutQuotes) {
    // The empty line stands in the middle on purpose: as the last one it would be written as a
    // trailing comma, which the reader takes for no item.
    const Lines lines{"a b", "", "c,d", "\x92\x86 x" /* 中 x */, "plain"};
    TKelStrings list;
    list.Assign(lines);
    TKelStrings back;
    back.SetCommaText(list.GetCommaText());
    EXPECT_EQ(Contents(back), lines);
}

} // namespace
} // namespace qorvex::test
