#include "conversion/CommentFile.h"
#include "conversion/LineRules.h"
#include "conversion/MarkFile.h"
#include "support/MemoFolder.h"

#include <gtest/gtest.h>

namespace qorvex::test {
namespace {

TEST(StrictToInt, BlanksAndSignOnlyInFront) {
    const std::vector<std::pair<std::string, std::optional<int>>> cases = {
        {" 5", 5},
        {"05", 5},
        {"12", 12},
        {"-3", -3},
        {"+7", 7},
        {"  ", std::nullopt},
        {"5 ", std::nullopt},
        {"", std::nullopt},
        {"1a", std::nullopt},
        {"-", std::nullopt},
        {"\t5", std::nullopt},
        {"0", 0},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(StrictToInt(text), expected) << '"' << text << '"';
}

TEST(LineRules, HorseLineIsOneToEighteen) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {" 1 rest", true}, {"01", true}, {"18", true},  {"5", true},   {"19", false}, {"00", false},
        {"1 ", false},     {"", false},  {" 0", false}, {"-1", false}, {"ab", false},
    };
    for (const auto& [line, horse] : cases)
        EXPECT_EQ(IsHorseLine(line), horse) << '"' << line << '"';
}

TEST(LineRules, HeaderAndPaceLinesByTheirFirstBytes) {
    EXPECT_TRUE(IsRaceHeaderLine("2"));
    EXPECT_TRUE(IsRaceHeaderLine("2 horse-like"));
    EXPECT_FALSE(IsRaceHeaderLine(" 2"));
    EXPECT_TRUE(IsPaceLine(kPace));
    EXPECT_TRUE(IsPaceLine(PaceLine("H")));
    EXPECT_FALSE(IsPaceLine(kPace.substr(0, 5)));
    EXPECT_FALSE(IsPaceLine("\x83\x79\x81\x5b")); // ペー
}

TEST(HorseNumber, BelowTenIsPaddedOtherwiseAsItStands) {
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
        {HorseLine(" 3", " 5", "ABCD"), "05"},
        {HorseLine(" 3", "05", "ABCD"), "05"},
        {HorseLine(" 3", "12", "ABCD"), "12"},
        {HorseLine(" 3", "+5", "ABCD"), "05"},
        {HorseLine(" 3", "1 ", "ABCD"), std::nullopt},
        {" 1 3", "03"},
        {" 1", std::nullopt},
    };
    for (const auto& [line, expected] : cases)
        EXPECT_EQ(HorseNumberOf(line), expected) << '"' << line << '"';
}

TEST(HorseRecord, WorkedExampleAndShortLines) {
    RaceHeaderFields f{"24", "1", "1", "01", "06", kNaka};
    EXPECT_EQ(HorseRecord(f, "05", HorseLine(" 3", " 5", "ABCD")), "06241101051ABCD" + Blanks(56));
    // Fewer than 50 bytes: the key directly followed by the blanks.
    EXPECT_EQ(HorseRecord(f, "05", " 3  5 short"), "06241101051" + Blanks(56));
    // A figure cut by the line's end shifts nothing in, pads nothing.
    EXPECT_EQ(HorseRecord(f, "05", Blanks(49) + "AB"), "06241101051AB" + Blanks(56));
    // An empty course code shortens the record.
    f.CourseCode.clear();
    EXPECT_EQ(HorseRecord(f, "05", HorseLine(" 3", " 5", "ABCD")), "241101051ABCD" + Blanks(56));
}

TEST(PaceMark, TakenFromTheLastSingleByte) {
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
        {PaceLine("H"), "07High"},
        {PaceLine("M"), "02Mid "},
        {PaceLine("S"), "00Slow"},
        {PaceLine("X"), std::nullopt},
        {PaceLine("H "), std::nullopt},       // not trimmed
        {PaceLine("\x82\x67"), std::nullopt}, // Ｈ
        {kPace + " \x83\x48", std::nullopt},  // ォ: its trail byte is "H"
        {kPace + "\x83\x4d", std::nullopt},   // ギ: its trail byte is "M"
    };
    for (const auto& [line, mark] : cases)
        EXPECT_EQ(PaceMarkOf(line), mark);
}

TEST(RaceSlot, EightDaysOfTwelveRaces) {
    EXPECT_EQ(RaceSlot(1, 1), 1);
    EXPECT_EQ(RaceSlot(2, 11), 23);
    EXPECT_EQ(RaceSlot(8, 12), 96);
    EXPECT_EQ(RaceSlot(0, 13), std::nullopt); // would alias line 1
    EXPECT_EQ(RaceSlot(1, 13), std::nullopt); // would alias day 2, race 1
    EXPECT_EQ(RaceSlot(9, 1), std::nullopt);
    EXPECT_EQ(RaceSlot(1, 0), std::nullopt);
    EXPECT_EQ(RaceSlot(-1, 5), std::nullopt);
}

TEST(MarkedFileContent, ReplacesSixBytesAndKeepsNinetySixLines) {
    EXPECT_EQ(MarkedFileContent(BlankMarkFile(), 1, "07High"),
              WithMark(BlankMarkFile(), 1, "07High"));
    EXPECT_EQ(MarkedFileContent(BlankMarkFile(), 96, "02Mid "),
              WithMark(BlankMarkFile(), 96, "02Mid "));
    // Marking again replaces the earlier mark.
    EXPECT_EQ(MarkedFileContent(WithMark(BlankMarkFile(), 5, "07High"), 5, "00Slow"),
              WithMark(BlankMarkFile(), 5, "00Slow"));
    // No mark: rewritten unchanged.
    EXPECT_EQ(MarkedFileContent(BlankMarkFile(), 5, std::nullopt), BlankMarkFile());
}

TEST(MarkedFileContent, ShortFilesAreFilledLongOnesCut) {
    std::vector<std::string> ninety(90, Blanks(42));
    std::vector<std::string> expected = ninety;
    expected.resize(96);
    expected[92] = "07High"; // a missing line holds only the mark
    EXPECT_EQ(MarkedFileContent(Lines(ninety), 93, "07High"), Lines(expected));

    std::vector<std::string> long_(100, "x");
    long_[0] = "abc"; // six bytes or fewer: the mark alone
    std::vector<std::string> cut(long_.begin(), long_.begin() + 96);
    cut[0] = "00Slow";
    EXPECT_EQ(MarkedFileContent(Lines(long_), 1, "00Slow"), Lines(cut));
    // A lone LF ends a line too; the file is written with CR LF.
    EXPECT_EQ(MarkedFileContent("a\nbcdefghij\n", 2, "07High"),
              Lines({"a", "07Highhij"}) + Lines(std::vector<std::string>(94, "")));
}

// Marking in place gives the bytes a fresh marking gives, whether the file
// is already in marked form (changed in place) or not (rebuilt).
TEST(MarkFileContent, MatchesMarkedFileContent) {
    std::vector<std::string> oddLines(96, Blanks(42));
    oddLines[4] = "abc";    // shorter than a mark
    oddLines[5] = "x\r";    // a CR of its own before the line's CR LF
    oddLines[6] = "";       // empty
    oddLines[7] = "123456"; // exactly a mark's length
    const std::string contents[] = {
        BlankMarkFile(),
        WithMark(BlankMarkFile(), 5, "07High"),
        Lines(oddLines),
        Lines(std::vector<std::string>(90, "y")),  // short
        Lines(std::vector<std::string>(100, "z")), // long
        "a\nbcdefghij\n",                          // lone LFs
        Lines(oddLines) + "tail",                  // no break at the end
        "",
    };
    const std::optional<std::string> marks[] = {"07High", "00Slow", std::nullopt};
    for (const std::string& content : contents)
        for (const int slot : {1, 5, 6, 7, 8, 96})
            for (const auto& mark : marks) {
                std::string inPlace = content;
                MarkFileContent(inPlace, slot, mark);
                EXPECT_EQ(inPlace, MarkedFileContent(content, slot, mark))
                    << "slot " << slot << ", content " << content.size() << " bytes";
            }
}

// A run marks the same file race after race, keeping the line starts: each
// step gives the bytes a fresh marking of the step before gives, short lines
// that grow under a mark included.
TEST(MarkFileContent, KeptLineStartsFollowEveryMarking) {
    std::vector<std::string> oddLines(96, Blanks(42));
    oddLines[1] = "ab";
    oddLines[2] = "";
    for (const std::string& start :
         {BlankMarkFile(), Lines(oddLines), std::string("a\nbc\n"), std::string()}) {
        std::string kept = start;
        std::string fresh = start;
        MarkLineStarts starts;
        const std::pair<int, std::optional<std::string>> steps[] = {
            {2, "07High"},  {3, "00Slow"}, {1, std::nullopt}, {2, "02Mid "},
            {96, "07High"}, {3, "07High"}, {4, "00Slow"},
        };
        for (const auto& [slot, mark] : steps) {
            MarkFileContent(kept, slot, mark, &starts);
            fresh = MarkedFileContent(fresh, slot, mark);
            ASSERT_EQ(kept, fresh) << "slot " << slot << ", from " << start.size() << " bytes";
        }
    }
}

} // namespace
} // namespace qorvex::test
