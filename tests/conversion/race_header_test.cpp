/*
 * Passes race header lines to DecodeRaceHeader and checks both results of a call: the line, which
 * is normalised in place, and the RaceHeaderFields it fills. CommentFileNameOf and MarkFileNameOf
 * then build file names from those fields. FileNameProblem is tested apart, on fields set by hand,
 * as it judges whether such pieces can go into a name.
 */
#include "conversion/RaceHeader.h"
#include "support/MemoFolder.h"

#include <gtest/gtest.h>

namespace qorvex::test {
namespace {

// The month and the race number gain a leading zero. The year gives its last two digits, so 24,
// meeting 1 and the course mark follow the MS or UM prefix; the course code is not part of the
// name.
TEST(DecodeRaceHeader, WorkedExampleNormalisesAndReadsEveryField) {
    std::string line = HeaderLine(); // 2024年1月06日  1回中山1日1Ｒ
    RaceHeaderFields f;
    DecodeRaceHeader(line, f);
    EXPECT_EQ(line, "2024" + kNen + "01" + kGatsu + "06" + kNichi + "  1" + kKai + kNakayama + "1" +
                        kNichi + "01" + kRace);
    EXPECT_EQ(f.YearDigits, "24");
    EXPECT_EQ(f.MeetingNumber, "1");
    EXPECT_EQ(f.CourseCode, "06");
    EXPECT_EQ(f.CourseMark, kNaka);
    EXPECT_EQ(f.MeetingDay, "1");
    EXPECT_EQ(f.RaceNumber, "01");
    EXPECT_EQ(CommentFileNameOf(f), "MS241" + kNaka + ".DAT");
    EXPECT_EQ(MarkFileNameOf(f), "UM241" + kNaka + ".DAT");
}

TEST(DecodeRaceHeader, TwoDigitNumbersAreLeftAlone) {
    // 2024年12月6日: month already two digits, day-of-month padded; race 11.
    std::string line = "2024" + kNen + "12" + kGatsu + "6" + kNichi + "  3" + kKai + kNakayama +
                       "8" + kNichi + "11" + kRace;
    RaceHeaderFields f;
    // Padding the day lengthens the line by one byte, and the fields behind it must still be read
    // correctly.
    DecodeRaceHeader(line, f);
    EXPECT_EQ(f.MeetingNumber, "3");
    EXPECT_EQ(f.MeetingDay, "8");
    EXPECT_EQ(f.RaceNumber, "11");
    EXPECT_EQ(f.CourseCode, "06");
}

struct CourseCase {
    std::string name, code, mark;
};

// The ends of the course list, the two courses that share their first
// character, and the one whose mark is not its first character.
TEST(DecodeRaceHeader, CourseCodeAndMarkComeFromTheCourseName) {
    const std::vector<CourseCase> cases = {
        {"\x8e\x44\x96\x79", "01", "\x8e\x44"}, // 札幌 札
        {"\x92\x86\x8e\x52", "06", "\x92\x86"}, // 中山 中
        {"\x92\x86\x8b\x9e", "07", "\x96\xbc"}, // 中京 名 (not its first character)
        {"\x8b\x9e\x93\x73", "08", "\x8b\x9e"}, // 京都 京
        {"\x8f\xac\x91\x71", "10", "\x8f\xac"}, // 小倉 小
    };
    for (const auto& c : cases) {
        std::string line = HeaderLine(c.name);
        RaceHeaderFields f;
        DecodeRaceHeader(line, f);
        EXPECT_EQ(f.CourseCode, c.code) << c.code;
        EXPECT_EQ(f.CourseMark, c.mark) << c.code;
    }
}

// One f goes through three lines. On a fresh f the unknown course leaves code and mark empty,
// which shortens the file names; after a known course its 06 and mark stay, while year 25 and
// meeting 2 replace the old values.
TEST(DecodeRaceHeader, UnknownCourseKeepsThePreviousOne) {
    const std::string unknown = "\x91\xe5\x88\xe4"; // 大井
    RaceHeaderFields f;
    std::string first = HeaderLine(unknown);
    DecodeRaceHeader(first, f);
    EXPECT_EQ(f.CourseCode, "");
    EXPECT_EQ(CommentFileNameOf(f), "MS241.DAT");
    EXPECT_EQ(MarkFileNameOf(f), "UM241.DAT");

    std::string nakayama = HeaderLine();
    DecodeRaceHeader(nakayama, f);
    std::string again = HeaderLine(unknown, "1", "1", "2025", "2");
    DecodeRaceHeader(again, f);
    EXPECT_EQ(f.CourseCode, "06");
    EXPECT_EQ(CommentFileNameOf(f), "MS252" + kNaka + ".DAT");
}

TEST(DecodeRaceHeader, ShortLineGivesShortFieldsWithoutError) {
    // With its one-digit month the raw line has the race digit as byte 26, so the cut keeps it;
    // padding the month then moves it to byte 27.
    std::string line = HeaderLine().substr(0, 26); // cut before Ｒ
    RaceHeaderFields f;
    DecodeRaceHeader(line, f);
    EXPECT_EQ(f.MeetingDay, "1");
    EXPECT_EQ(f.RaceNumber, "1"); // byte 27 only: nothing follows the digit, so no padding
    std::string tiny = "2024";
    RaceHeaderFields g;
    DecodeRaceHeader(tiny, g);
    EXPECT_EQ(g.YearDigits, "24");
    EXPECT_EQ(g.MeetingNumber, "");
    EXPECT_EQ(g.RaceNumber, "");
}

struct NameCase {
    const char* label;
    std::string year;
    std::string meeting;
    bool usable;
};

// The kana case ends in 0x5C, the code of a backslash, so the check has to go by whole characters:
// a search for single bytes would refuse a usable name.
TEST(FileNameProblem, RejectsPiecesThatChangeThePathOrAreInvalid) {
    const std::vector<NameCase> cases = {
        {"digits", "24", "1", true},
        {"empty pieces", "", "", true},
        {"kana with backslash trail byte", "\x83\x5c", "1", true}, // ソ
        {"backslash", "2\\", "1", false},
        {"slash", "2/", "1", false},
        {"colon", "2:", "1", false},
        {"star", "24", "*", false},
        {"question", "24", "?", false},
        {"quote", "24", "\"", false},
        {"less", "24", "<", false},
        {"greater", "24", ">", false},
        {"bar", "24", "|", false},
        {"tab", "2\t", "1", false},
        {"nul", std::string("2\0", 2), "1", false},
        {"delete", "24", "\x7f", false},
        {"dot dot", "..", "1", false},
        {"half character", "2\x83", "1", false},
        {"lone lead byte as meeting", "24", "\x92", false},
        {"byte with no character", "2\xa0", "1", false},
    };
    for (const auto& c : cases) {
        RaceHeaderFields f;
        f.YearDigits = c.year;
        f.MeetingNumber = c.meeting;
        // The mark is valid in every case, so a problem can come only from the year or the
        // meeting.
        f.CourseMark = kNaka;
        EXPECT_EQ(!FileNameProblem(f).has_value(), c.usable) << c.label;
    }
}

} // namespace
} // namespace qorvex::test
