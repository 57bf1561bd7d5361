// The line list: index checks, growth, insertion, deletion and bulk fills.

#include "linestore/Kelstrings.h"

#include <gtest/gtest.h>

#include <ostream>

#include <functional>
#include <string>
#include <vector>

#include "FailingAllocator.h"

namespace qorvex::test {
namespace {

using Lines = std::vector<std::string>;

// Copies each row into a string of its own, so a snapshot taken before an edit stays comparable
// after the list has changed or moved its storage.
Lines Contents(const TKelStrings& list) {
    return Lines(list.Items().begin(), list.Items().end());
}

// Adds line by line, so capacity follows Add's growth rule: one to 32 lines leave 32 slots, and an
// empty argument leaves none. Several tests below count on that 32.
TKelStrings ListOf(const Lines& lines) {
    TKelStrings list;
    for (const auto& line : lines) {
        list.Add(line);
    }
    return list;
}

// "インデックスがリストの範囲を超えています" in CP932.
const char* const kIndexErrorText = "\x83\x43\x83\x93\x83\x66\x83\x62\x83\x4e\x83\x58\x82\xaa"
                                    "\x83\x8a\x83\x58\x83\x67\x82\xcc\x94\xcd\x88\xcd\x82\xf0"
                                    "\x92\xb4\x82\xa6\x82\xc4\x82\xa2\x82\xdc\x82\xb7";

TEST(ListIndexError, CarriesTheCp932Message) {
    TKelStrings list;
    try {
        // On an empty list the count is 0, so index 0 is already one past the last valid index.
        list.Get(0);
        FAIL() << "no error";
    } catch (const EListError& e) {
        EXPECT_STREQ(e.what(), kIndexErrorText);
    }
}

// One rejected call. The name is used both for failure output and as the test's suffix, so it must
// be unique within the table and made of characters GoogleTest accepts in test names.
struct BadIndexCase {
    const char* name;
    std::function<void(TKelStrings&)> operation;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct. Without it a failing case would be printed as raw bytes.
void PrintTo(const BadIndexCase& c, std::ostream* os) {
    *os << c.name;
}

class BadIndex : public ::testing::TestWithParam<BadIndexCase> {};

// Every rejected index or size leaves lines and capacity exactly as they were.
TEST_P(BadIndex, RaisesBeforeAnythingChanges) {
    // Three lines fix the limits that the table's numbers are chosen against; changing this count
    // means changing the table as well.
    TKelStrings list = ListOf({"a", "b", "c"});
    const Lines before = Contents(list);
    const std::int32_t capacity = list.Capacity();
    EXPECT_THROW(GetParam().operation(list), EListError);
    EXPECT_EQ(Contents(list), before);
    EXPECT_EQ(list.Capacity(), capacity);
}

// With three lines, Get, Put and Delete accept 0 to 2, so 3 is the first bad index. Insert and
// InsertText also accept the count itself, so their first bad index is 4. Sizes are tried one past
// each limit: capacity 2 under a count of 3, and kMaxListSize + 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadIndex,
    ::testing::Values(
        BadIndexCase{"GetAtCount", [](TKelStrings& l) { l.Get(3); }},
        BadIndexCase{"GetBelowZero", [](TKelStrings& l) { l.Get(-1); }},
        BadIndexCase{"PutAtCount", [](TKelStrings& l) { l.Put(3, "x"); }},
        BadIndexCase{"PutBelowZero", [](TKelStrings& l) { l.Put(-1, "x"); }},
        BadIndexCase{"InsertPastCount", [](TKelStrings& l) { l.Insert(4, "x"); }},
        BadIndexCase{"InsertBelowZero", [](TKelStrings& l) { l.Insert(-1, "x"); }},
        BadIndexCase{"DeleteAtCount", [](TKelStrings& l) { l.Delete(3); }},
        BadIndexCase{"DeleteBelowZero", [](TKelStrings& l) { l.Delete(-1); }},
        BadIndexCase{"SetCountNegative", [](TKelStrings& l) { l.SetCount(-1); }},
        BadIndexCase{"SetCountAboveMaximum",
                     [](TKelStrings& l) { l.SetCount(TKelStrings::kMaxListSize + 1); }},
        BadIndexCase{"SetCapacityBelowCount", [](TKelStrings& l) { l.SetCapacity(2); }},
        BadIndexCase{"SetCapacityAboveMaximum",
                     [](TKelStrings& l) { l.SetCapacity(TKelStrings::kMaxListSize + 1); }},
        BadIndexCase{"InsertTextPastCount",
                     [](TKelStrings& l) {
                         // InsertText takes its index by reference and may update it, so the call
                         // needs a named variable instead of a literal.
                         std::int32_t index = 4;
                         l.InsertText(index, "x\r\ny");
                     }},
        BadIndexCase{"InsertTextBelowZero",
                     [](TKelStrings& l) {
                         std::int32_t index = -1;
                         l.InsertText(index, "x");
                     }}),
    [](const auto& info) { return info.param.name; });

TEST(ListGrowth, AddsThirtyTwoSlotsWhileSmall) {
    TKelStrings list;
    EXPECT_EQ(list.Capacity(), 0);
    list.Add("0");
    EXPECT_EQ(list.Capacity(), 32);
    // Fills the other 31 slots; the 32nd line still fits without growing.
    for (int i = 1; i < 32; ++i) {
        list.Add(std::to_string(i));
    }
    EXPECT_EQ(list.Capacity(), 32);
    // Add returns the index of the new line, so the 33rd line gives 32. It is also the first one
    // to find the list full, which takes capacity from 32 to 64.
    EXPECT_EQ(list.Add("32"), 32);
    EXPECT_EQ(list.Capacity(), 64);
    EXPECT_EQ(list.Count(), 33);
}

TEST(ListGrowth, LargeListGrowsByCountDiv128) {
    TKelStrings list;
    // Count and capacity are made equal so that the next Add has to grow: 12800 + 12800 / 128 =
    // 12900.
    list.SetCapacity(12800);
    list.SetCount(12800);
    list.Add("x");
    EXPECT_EQ(list.Capacity(), 12900);
    // Insert follows the same rule.
    list.SetCapacity(list.Count());
    list.Insert(0, "y");
    // The Add above left 12801 lines and the capacity was cut to match, so Insert also starts from
    // a full list. Integer division gives 100 more slots, 12901 in all.
    EXPECT_EQ(list.Capacity(), 12801 + 12801 / 128);
    EXPECT_EQ(list.Get(0), "y");
}

// Both sides of the point where the two rules part: 4223 / 128 rounds down to 32, the same as the
// fixed step, while 4224 / 128 is exactly 33.
TEST(ListGrowth, SwitchesRuleAtFourThousandTwoHundredTwentyFour) {
    TKelStrings list;
    list.SetCount(4223);
    // Trims any spare slots, so that the list is full whatever capacity SetCount chose.
    list.SetCapacity(4223);
    list.Add("x");
    EXPECT_EQ(list.Capacity(), 4223 + 32);
    list.SetCount(4224);
    // The last growth left 4255 slots for 4224 lines. Without this cut the next Add would fit and
    // the rule would not be exercised.
    list.SetCapacity(4224);
    list.Add("x");
    EXPECT_EQ(list.Capacity(), 4224 + 33);
}

// The lines go from a c to a c d, then a b c d, then _ a b c d. Index 2 equals the count at the
// first call, so that one appends.
TEST(ListEdit, InsertAtCountAppendsAndInsertShiftsLinesUp) {
    TKelStrings list = ListOf({"a", "c"});
    list.Insert(2, "d");
    list.Insert(1, "b");
    list.Insert(0, "_");
    EXPECT_EQ(Contents(list), (Lines{"_", "a", "b", "c", "d"}));
}

TEST(ListEdit, DeleteMovesLinesDownAndKeepsCapacity) {
    TKelStrings list = ListOf({"a", "b", "c"});
    list.Delete(0);
    // After the first deletion the list is b c, so index 1 now means "c" and not the original "b".
    list.Delete(1);
    EXPECT_EQ(Contents(list), (Lines{"b"}));
    EXPECT_EQ(list.Capacity(), 32);
    list.Delete(0);
    EXPECT_EQ(list.Count(), 0);
}

TEST(ListEdit, PutReplacesOneLine) {
    TKelStrings list = ListOf({"a", "b"});
    // The terminator is part of the stored row: Put neither strips CR LF nor splits the row at it.
    list.Put(1, std::string("\x92\x86\r\n", 4) /* 中 CR LF */);
    EXPECT_EQ(Contents(list), (Lines{"a", "\x92\x86\r\n"}));
}

// Unlike SetCount(0), which keeps the slots, Clear takes capacity down to 0. A second Clear on the
// empty list is harmless, and the list can be filled again.
TEST(ListEdit, ClearEmptiesAndReleasesSlots) {
    TKelStrings list = ListOf({"a", "b"});
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.Capacity(), 0);
    list.Clear();
    EXPECT_EQ(list.Capacity(), 0);
    list.Add("again");
    EXPECT_EQ(Contents(list), (Lines{"again"}));
}

TEST(ListSize, SetCountGrowsWithEmptyLinesAndShrinksDroppingLines) {
    TKelStrings list = ListOf({"a", "b", "c"});
    list.SetCount(1);
    EXPECT_EQ(Contents(list), (Lines{"a"}));
    list.SetCount(40);
    EXPECT_EQ(list.Count(), 40);
    // SetCount past the capacity of 32 allocates exactly what is asked for, 40, and not the 64
    // that Add's step would give.
    EXPECT_EQ(list.Capacity(), 40);
    EXPECT_EQ(list.Get(1), ""); // the dropped "b" does not come back
    EXPECT_EQ(list.Get(39), "");
    list.SetCount(0);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.Capacity(), 40);
}

TEST(ListSize, SetCapacityReallocatesAndIgnoresTheCurrentValue) {
    TKelStrings list = ListOf({"a", "b"});
    list.SetCapacity(32);
    EXPECT_EQ(list.Capacity(), 32);
    // The count is the smallest capacity accepted, so 2 is the tightest fit for two lines.
    list.SetCapacity(2);
    EXPECT_EQ(list.Capacity(), 2);
    EXPECT_EQ(Contents(list), (Lines{"a", "b"}));
    list.Add("c"); // full at 2: grows by 32
    EXPECT_EQ(list.Capacity(), 34);
    list.SetCapacity(1000);
    EXPECT_EQ(list.Capacity(), 1000);
    EXPECT_EQ(Contents(list), (Lines{"a", "b", "c"}));
}

TEST(ListSearch, IndexOfFindsTheFirstExactMatch) {
    const TKelStrings list = ListOf({"x", "Ab", "ab", "ab", ""});
    EXPECT_EQ(list.IndexOf("ab"), 2);
    EXPECT_EQ(list.IndexOf("Ab"), 1);
    EXPECT_EQ(list.IndexOf(""), 4);
    EXPECT_EQ(list.IndexOf("a"), TKelStrings::NotFound);
    // The length is part of the match: three bytes ending in NUL differ from "ab", so the
    // comparison must not stop at the NUL as a C string comparison would.
    EXPECT_EQ(list.IndexOf(std::string_view("ab\0", 3)), TKelStrings::NotFound);
    EXPECT_EQ(TKelStrings().IndexOf("x"), TKelStrings::NotFound);
}

TEST(ListBulk, AddStringsReservesExactlyTheAddedLines) {
    TKelStrings list = ListOf({"a"});
    list.AddStrings(Lines{"b", "c"});
    EXPECT_EQ(Contents(list), (Lines{"a", "b", "c"}));
    // One line plus two gives exactly 3, although ListOf had left 32 slots. The bulk add therefore
    // fits capacity to the new count and can lower it.
    EXPECT_EQ(list.Capacity(), 3);
    list.AddStrings(Lines{});
    EXPECT_EQ(list.Capacity(), 3);
}

// The source rows come from the list being changed, so they must all be read correctly even though
// adding them relocates the storage.
TEST(ListBulk, AddStringsOfTheListItself) {
    TKelStrings list = ListOf({"a long line that lives on the heap", "b"});
    list.SetCapacity(2); // full: adding must move the storage
    list.AddStrings(list.Items());
    EXPECT_EQ(Contents(list), (Lines{"a long line that lives on the heap", "b",
                                     "a long line that lives on the heap", "b"}));
    // Replacing the contents with the list's own rows must not drop them before they have been
    // taken over.
    list.Assign(list.Items());
    EXPECT_EQ(list.Count(), 4);
}

TEST(ListBulk, AssignReplacesTheList) {
    TKelStrings list = ListOf({"a", "b", "c"});
    list.Assign(Lines{"x", "y"});
    EXPECT_EQ(Contents(list), (Lines{"x", "y"}));
    // Assign fits capacity to the new count, so three lines in 32 slots become two in 2, and an
    // empty source leaves 0.
    EXPECT_EQ(list.Capacity(), 2);
    list.Assign(Lines{});
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.Capacity(), 0);
}

TEST(ListCopy, CopiesAreIndependentAndMovedFromListsAreEmpty) {
    TKelStrings original = ListOf({"a", "b"});
    TKelStrings copy = original;
    copy.Put(0, "changed");
    EXPECT_EQ(original.Get(0), "a");
    // A copy takes over the spare slots too, here 32 for two lines.
    EXPECT_EQ(copy.Capacity(), original.Capacity());
    TKelStrings moved = std::move(original);
    EXPECT_EQ(Contents(moved), (Lines{"a", "b"}));
    EXPECT_EQ(original.Count(), 0); // NOLINT(bugprone-use-after-move): moved-from state is defined
    EXPECT_EQ(original.Capacity(), 0);
    original.Add("usable");
    EXPECT_EQ(original.Get(0), "usable");
}

// InsertText: pieces end after a CR or NUL and the byte behind it.
struct InsertTextCase {
    const char* name;
    std::string text;
    // Where the first piece goes, from 0 up to and including the count of 3.
    std::int32_t index;
    Lines expected;
    // The index of the last inserted piece: start plus pieces minus one. Two pieces put in at 1
    // give 2, and a single piece leaves the index where it was.
    std::int32_t indexAfter;
};

void PrintTo(const InsertTextCase& c, std::ostream* os) {
    *os << c.name;
}

class InsertText : public ::testing::TestWithParam<InsertTextCase> {};

TEST_P(InsertText, CutsAtStoredTerminators) {
    const auto& c = GetParam();
    TKelStrings list = ListOf({"L0", "L1", "L2"});
    std::int32_t index = c.index;
    list.InsertText(index, c.text);
    EXPECT_EQ(Contents(list), c.expected);
    EXPECT_EQ(index, c.indexAfter);
    // Capacity is fitted to the count after an insertion, for example from 32 down to 5 when two
    // pieces join three lines.
    EXPECT_EQ(list.Capacity(), list.Count());
}

// Texts holding NUL bytes are built with an explicit length, since a plain literal would end at
// the first NUL. In the first case the cut falls after CR LF and again after the two NULs, giving
// two pieces. A CR as the very last byte ends its piece there, with nothing behind it to take.
INSTANTIATE_TEST_SUITE_P(
    Cases, InsertText,
    ::testing::Values(
        InsertTextCase{"TwoLinesInTheMiddle",
                       std::string("ab\r\ncd\0\0", 8),
                       1,
                       {"L0", "ab\r\n", std::string("cd\0\0", 4), "L1", "L2"},
                       2},
        InsertTextCase{
            "NoTerminatorInsertsOneLineAndKeepsIndex", "plain", 2, {"L0", "L1", "plain", "L2"}, 2},
        InsertTextCase{"AtCountAppends", "x\r\ny", 3, {"L0", "L1", "L2", "x\r\n", "y"}, 4},
        InsertTextCase{"AtZero", "x\r\n", 0, {"x\r\n", "L0", "L1", "L2"}, 0},
        InsertTextCase{"TrailingCrAlone", "x\r", 3, {"L0", "L1", "L2", "x\r"}, 3},
        // The byte behind a CR belongs to the piece whatever it is.
        InsertTextCase{"LoneCrTakesTheNextByte", "a\rbc", 3, {"L0", "L1", "L2", "a\rb", "c"}, 4},
        // LF alone is an ordinary byte; double-byte text passes untouched.
        InsertTextCase{"LfIsOrdinary",
                       "a\nb\x92\x86\r\n" /* 中 */,
                       3,
                       {"L0", "L1", "L2", "a\nb\x92\x86\r\n"},
                       3},
        InsertTextCase{"ShortLinesBeyondTheReservation",
                       "a\r\nb\r\nc\r\nd",
                       3,
                       {"L0", "L1", "L2", "a\r\n", "b\r\n", "c\r\n", "d"},
                       6}),
    [](const auto& info) { return info.param.name; });

// Kept apart from the table because empty text leaves capacity at 32 with one line, whereas the
// table's test expects capacity to equal the count.
TEST(InsertTextEmpty, ChangesNothing) {
    TKelStrings list = ListOf({"a"});
    std::int32_t index = 1;
    list.InsertText(index, "");
    EXPECT_EQ(index, 1);
    EXPECT_EQ(Contents(list), (Lines{"a"}));
    EXPECT_EQ(list.Capacity(), 32);
}

TEST(InsertTextLarge, KeepsOrderForManyPieces) {
    TKelStrings list = ListOf({"first", "last"});
    std::string text;
    Lines expected{"first"};
    for (int i = 0; i < 5000; ++i) {
        const std::string line = "line " + std::to_string(i) + "\r\n";
        text += line;
        expected.push_back(line);
    }
    expected.push_back("last");
    std::int32_t index = 1;
    list.InsertText(index, text);
    EXPECT_EQ(Contents(list), expected);
    // 5000 pieces starting at index 1 end at 1 + 5000 - 1, just before "last".
    EXPECT_EQ(index, 5000);
}

// Running out of memory at any allocation inside an operation leaves the
// list as it was.
struct OutOfMemoryCase {
    const char* name;
    std::function<void(TKelStrings&)> operation;
};

void PrintTo(const OutOfMemoryCase& c, std::ostream* os) {
    *os << c.name;
}

class OutOfMemory : public ::testing::TestWithParam<OutOfMemoryCase> {};

TEST_P(OutOfMemory, LeavesTheListAsItWas) {
    // A full list of long lines, so that growing must allocate.
    TKelStrings list;
    // Exactly 32 adds use up the 32 slots of the first growth, so one more line cannot fit without
    // an allocation.
    for (int i = 0; i < 32; ++i) {
        list.Add("a line long enough to live on the heap " + std::to_string(i));
    }
    const Lines before = Contents(list);
    const std::int32_t capacity = list.Capacity();
    // The first callback performs the operation and the second compares the list with the
    // snapshot. The ASSERT macros return only from that callback, not from the test itself.
    const std::size_t failures =
        RunUnderEveryAllocationFailure([&] { GetParam().operation(list); },
                                       [&] {
                                           ASSERT_EQ(Contents(list), before);
                                           ASSERT_EQ(list.Capacity(), capacity);
                                       });
    // Guards against a case that passes without testing anything: if the operation never hit a
    // failed allocation, the count would be 0.
    EXPECT_GT(failures, 0u);
}

const std::string kLongLine(100, 'x');
// Rewriting a row in place allocates only when its block has no room left:
// this one is longer than any room a block keeps.
const std::string kLineLongerThanABlock(8192, 'x');

// The sizes are picked to outgrow the full list of 32: 100 lines, 1000 slots, or three lines added
// to 32.
INSTANTIATE_TEST_SUITE_P(
    Cases, OutOfMemory,
    ::testing::Values(
        OutOfMemoryCase{"Add", [](TKelStrings& l) { l.Add(kLongLine); }},
        OutOfMemoryCase{"Insert", [](TKelStrings& l) { l.Insert(3, kLongLine); }},
        OutOfMemoryCase{"Put", [](TKelStrings& l) { l.Put(3, kLineLongerThanABlock); }},
        OutOfMemoryCase{"SetCount", [](TKelStrings& l) { l.SetCount(100); }},
        OutOfMemoryCase{"SetCapacity", [](TKelStrings& l) { l.SetCapacity(1000); }},
        OutOfMemoryCase{"AddStrings", [](TKelStrings& l) { l.AddStrings(Lines(3, kLongLine)); }},
        OutOfMemoryCase{"Assign", [](TKelStrings& l) { l.Assign(Lines(3, kLongLine)); }},
        OutOfMemoryCase{"InsertText",
                        [](TKelStrings& l) {
                            // Local to the operation, so each repeated run starts from 5 again
                            // whatever an earlier failed run did to it.
                            std::int32_t index = 5;
                            l.InsertText(index, kLongLine + "\r\n" + kLongLine + "\r\n");
                        }},
        OutOfMemoryCase{"SetText",
                        [](TKelStrings& l) { l.SetText(kLongLine + "\r\n" + kLongLine); }},
        OutOfMemoryCase{"SetCommaText",
                        [](TKelStrings& l) { l.SetCommaText(kLongLine + "," + kLongLine); }}),
    [](const auto& info) { return info.param.name; });

} // namespace
} // namespace qorvex::test
