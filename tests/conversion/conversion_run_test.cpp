/*
 * Feeds short race texts to ConversionRun::Exec and compares the resulting memo files byte for
 * byte, along with the counts, the carried lines and the errors it reports. The fixture's two
 * helpers split the cases: Run expects success and keeps the outcome, while RunFailing hands back
 * the RunError for inspection. One ConversionRun object and one folder serve all runs within a
 * test, so a second run starts from the files and state the first one left. The failure tests also
 * check that a stopped run leaves the folder as it was.
 */
#include "conversion/ConversionRun.h"
#include "support/MemoFolder.h"

#include <gtest/gtest.h>

namespace qorvex::test {
namespace {

class ConversionRunTest : public ::testing::Test {
protected:
    // Runs the lines into the memo folder with both options as given.
    void Run(const std::vector<std::string>& lines, bool furlong = true, bool pace = true) {
        // The outcome is assigned only when Exec returns. A RunError is not caught here, so an
        // unexpected failure fails the test.
        outcome = run.Exec(folder.Options(furlong, pace), VectorLineSource(lines));
    }
    // Runs and expects a failure; returns it.
    RunError RunFailing(const std::vector<std::string>& lines, bool furlong = true,
                        bool pace = true) {
        try {
            run.Exec(folder.Options(furlong, pace), VectorLineSource(lines));
        } catch (const RunError& e) {
            return e;
        }
        // FAIL would need a void function, so the failure is recorded and a placeholder error is
        // returned; the caller's own checks then go on and fail too.
        ADD_FAILURE() << "the run did not fail";
        return RunError(RunErrorKind::Input, 0, "", "");
    }

    MemoFolder folder;
    ConversionRun run;
    RunOutcome outcome;
};

// The five lines of the worked example: header, two horses, a pace line
// ending in M, an empty last line.
const std::vector<std::string> kWorkedExample = {HeaderLine(), HorseLine(" 1", " 3", "AAAA"),
                                                 HorseLine(" 2", "12", "BBBB"), PaceLine("M"), ""};

TEST_F(ConversionRunTest, WorkedExampleByteForByteAndAgain) {
    Run(kWorkedExample);
    // The horse number \" 3\" arrives padded with a blank and is stored as 03. The horses keep
    // their input order within one race.
    EXPECT_EQ(folder.Read(kMS), Lines({Record("03", "AAAA"), Record("12", "BBBB"), ""}));
    EXPECT_EQ(folder.Read(kUM), WithMark(BlankMarkFile(), 1, "02Mid "));
    EXPECT_EQ(outcome.races, 1);
    EXPECT_EQ(outcome.horseLines, 2);
    EXPECT_EQ(outcome.paceLines, 1);
    // The one ignored line is the empty last line; it is counted, not treated as an error.
    EXPECT_EQ(outcome.ignoredLines, 1);
    ASSERT_EQ(outcome.files.size(), 2u);
    EXPECT_EQ(outcome.files[0].name, kMS);
    EXPECT_EQ(outcome.files[0].records, 2);
    EXPECT_EQ(outcome.files[1].name, kUM);
    EXPECT_EQ(outcome.files[1].marks, 1);
    // After the pace line has written the carried lines back, the single entry Clear stands for
    // nothing pending.
    EXPECT_EQ(run.CarryLines(), std::vector<std::string>{"Clear"});

    Run(kWorkedExample);
    // A repeated run is not recognised as a duplicate: its records go in front of the earlier
    // ones. The mark line is overwritten in place, so the mark file does not change.
    EXPECT_EQ(folder.Read(kMS), Lines({Record("03", "AAAA"), Record("12", "BBBB"),
                                       Record("03", "AAAA"), Record("12", "BBBB"), ""}));
    EXPECT_EQ(folder.Read(kUM), WithMark(BlankMarkFile(), 1, "02Mid "));
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{kMS, kUM}));
}

TEST_F(ConversionRunTest, JapaneseFileNamesAreRealUnicodeNames) {
    Run({HeaderLine()});
    std::vector<std::u8string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder.Root()))
        names.push_back(e.path().filename().u8string());
    // Directory iteration has no fixed order, so the names are sorted before they are compared.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::u8string>{u8"MS241中.DAT", u8"UM241中.DAT"}));
}

TEST_F(ConversionRunTest, NewMeetingGetsEmptyCommentFileAndBlankMarkFile) {
    Run({HeaderLine(), HorseLine(" 1", " 3", "AAAA"), HorseLine(" 2", " 4", "BBBB"),
         HorseLine(" 3", " 5", "CCCC")});
    EXPECT_EQ(folder.Read(kMS),
              Lines({Record("03", "AAAA"), Record("04", "BBBB"), Record("05", "CCCC"), ""}));
    EXPECT_EQ(folder.Read(kUM), BlankMarkFile());
    // A new comment file counts as one empty carried line, which is why the expected content above
    // ends in an empty entry.
    EXPECT_EQ(run.CarryCount(), 1);
    EXPECT_EQ(run.CarryLines(), std::vector<std::string>{""});
}

// A run stopped inside a race leaves that race's carried lines pending:
// the records in front of the file's own lines, last first, and the count
// that takes in the file's own.
TEST_F(ConversionRunTest, AStoppedRunLeavesTheRaceCarriedLinesPending) {
    folder.Write(kMS, "OLD 1\r\n");
    RunFailing({HeaderLine(), HorseLine(" 1", " 3", "AAAA"), HorseLine(" 2", "12", "BBBB"),
                PaceLine("M"), HeaderLine(kNakayama, "1", "2"), HorseLine(" 1", " 5", "CCCC"),
                HorseLine(" 2", "xx", "DDDD")});
    EXPECT_TRUE(run.CarryPending());
    // Three is made up of the records for AAAA and BBBB from the first race plus the file's own
    // OLD 1. CCCC was read before the stop but belongs to the second race, so it is not counted
    // here.
    EXPECT_EQ(run.CarryCount(), 3);
    EXPECT_EQ(run.CarryLines(),
              (std::vector<std::string>{Record("12", "BBBB"), Record("03", "AAAA")}));
    // The first race had already reached its pace line, yet nothing of it is on disk, because the
    // later error stops the whole run.
    EXPECT_EQ(folder.Read(kMS), "OLD 1\r\n");
}

TEST(CompleteFolderPath, JudgesTheLastCharacterNotTheLastByte) {
    const std::string sep(1, kNativeSeparator);
    EXPECT_EQ(CompleteFolderPath("memo"), "memo" + sep);
    EXPECT_EQ(CompleteFolderPath("memo" + sep), "memo" + sep);
    // ソ ends in the byte 0x5C, which is no backslash there.
    EXPECT_EQ(CompleteFolderPath("memo\x83\x5c"), "memo\x83\x5c" + sep);
}

TEST_F(ConversionRunTest, NoRecognisedLinesStillCompletes) {
    Run({});
    EXPECT_TRUE(outcome.files.empty());
    // Several of these begin with digits as a horse or header line might, but none matches in
    // full. Without a header there is no meeting to name a file after, so the folder stays empty.
    Run({"", "1 not a horse", "19 not a horse", "00", "random text"});
    EXPECT_EQ(outcome.ignoredLines, 5);
    EXPECT_TRUE(outcome.files.empty());
    EXPECT_TRUE(folder.Names().empty());
}

TEST_F(ConversionRunTest, SecondRaceOfTheMeetingStacksInFront) {
    Run({HeaderLine(), HorseLine(" 1", " 3", "AAAA"), PaceLine("H"),
         HeaderLine(kNakayama, "2", "11"), HorseLine(" 1", " 7", "CCCC"), PaceLine("S")});
    EXPECT_EQ(folder.Read(kMS), Lines({Record("07", "CCCC", "11", "2"), Record("03", "AAAA"), ""}));
    // Each meeting day has twelve lines in the mark file, so day 2, race 11 is line (2 - 1) * 12 +
    // 11 = 23.
    EXPECT_EQ(folder.Read(kUM), WithMark(WithMark(BlankMarkFile(), 1, "07High"), 23, "00Slow"));
}

TEST_F(ConversionRunTest, HeaderWithoutPaceLineWritesBackAtTheNextHeader) {
    // With no pace line, the second header is what closes the first race. Its record is written
    // back before the second race starts, so 09 ends up in front of 03.
    Run({HeaderLine(), HorseLine(" 1", " 3", "AAAA"), HeaderLine(kNakayama, "1", "2"),
         HorseLine(" 1", " 9", "DDDD")});
    EXPECT_EQ(folder.Read(kMS), Lines({Record("09", "DDDD", "02"), Record("03", "AAAA"), ""}));
}

TEST_F(ConversionRunTest, LastRaceOfTheDayMarksTheLastLine) {
    Run({HeaderLine(kNakayama, "8", "12"), PaceLine("H")});
    // Day 8, race 12 gives 7 * 12 + 12 = 96, the highest line a mark file has.
    EXPECT_EQ(folder.Read(kUM), WithMark(BlankMarkFile(), 96, "07High"));
}

TEST_F(ConversionRunTest, PaceLineBeforeHorsesPutsTheirRecordsBehind) {
    folder.Write(kMS, Lines({"OLD"}));
    // The first pace line comes while no horse has been read, so OLD is written back alone and the
    // record that follows lands after it.
    Run({HeaderLine(), PaceLine("X"), HorseLine(" 1", " 3", "AAAA"), PaceLine("H")});
    // Written back once, at the first pace line; the later record is appended.
    EXPECT_EQ(folder.Read(kMS), Lines({"OLD", Record("03", "AAAA")}));
    EXPECT_EQ(folder.Read(kUM), WithMark(BlankMarkFile(), 1, "07High"));
}

TEST_F(ConversionRunTest, SkippedHorseAndUncheckedOptions) {
    folder.Write(kUM, WithMark(BlankMarkFile(), 2, "00Slow"));
    // The slash marks a horse to be left out. BBBB has no slash but is skipped as well, because
    // the option is off, which makes two skipped horses.
    Run({HeaderLine(), HorseLine(" 1", " 3", "AAAA", '/'), HorseLine(" 2", " 4", "BBBB"),
         PaceLine("H")},
        false, false);
    // Nothing written but the carried empty line of the new 0-byte file.
    EXPECT_EQ(folder.Read(kMS), "\r\n");
    EXPECT_EQ(folder.Read(kUM), WithMark(BlankMarkFile(), 2, "00Slow"));
    EXPECT_EQ(outcome.skippedHorses, 2);

    Run({HeaderLine(), HorseLine(" 1", " 3", "AAAA", '/'), HorseLine(" 2", " 4", "BBBB")});
    // With the options on, the slash still leaves AAAA out. The empty line from the first run is
    // carried as an ordinary old line, so there is one of it, not two.
    EXPECT_EQ(folder.Read(kMS), Lines({Record("04", "BBBB"), ""}));
}

TEST_F(ConversionRunTest, OldLinesOfAnyFormKeepTheirBytes) {
    // No final line break, a lone LF, a CR inside a line, and a first line
    // "Clear" that must not be mistaken for "nothing pending".
    folder.Write(kMS, "Clear\r\nlf only\nwith\rcr\r\nlast");
    Run({HeaderLine(), HorseLine(" 1", " 3", "AAAA")});
    // A lone LF ends a line just as CR LF does, while a lone CR stays inside its line. The last
    // line is kept although it had no line break.
    EXPECT_EQ(folder.Read(kMS),
              Lines({Record("03", "AAAA"), "Clear", "lf only", "with\rcr", "last"}));
}

TEST_F(ConversionRunTest, ShortMarkFileIsFilledToNinetySixLines) {
    folder.Write(kUM, Lines(std::vector<std::string>(90, Blanks(42))));
    Run({HeaderLine(kNakayama, "8", "10"), PaceLine("M")});
    std::vector<std::string> expected(90, Blanks(42));
    expected.resize(96);
    expected[93] = "02Mid ";
    EXPECT_EQ(folder.Read(kUM), Lines(expected));
}

// --- failures ---------------------------------------------------------------

TEST_F(ConversionRunTest, BadHorseNumberStopsAndWritesNothing) {
    folder.Write(kMS, Lines({"OLD1", "OLD2"}));
    const RunError e = RunFailing({HeaderLine(), HorseLine(" 1", " 3", "AAAA"),
                                   HorseLine(" 2", "1 ", "BBBB"), HorseLine(" 3", " 5", "CCCC")});
    EXPECT_EQ(e.LineNumber(), 3);
    EXPECT_EQ(e.File(), folder.Text() + kNativeSeparator + kMS);
    EXPECT_NE(std::string(e.what()).find("line 3: horse number \"1 \""), std::string::npos)
        << e.what();
    EXPECT_NE(std::string(e.what()).find(kMS), std::string::npos) << e.what();
    EXPECT_EQ(e.LineText(), HorseLine(" 2", "1 ", "BBBB"));
    EXPECT_EQ(e.Kind(), RunErrorKind::HorseNumber);
    EXPECT_EQ(e.Detail(), "1 ");
    EXPECT_EQ(folder.Read(kMS), Lines({"OLD1", "OLD2"}));
    // The header alone would lead to a new mark file; after the failure there must be none.
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{kMS}));
}

TEST_F(ConversionRunTest, MissingFolderIsAFolderErrorNamingTheFolderNotALine) {
    const std::string missing = folder.Text() + kNativeSeparator + "absent";
    try {
        // Both lines are acceptable input, so the absent folder is the only cause of failure, and
        // the message must not blame a line.
        run.Exec({CompleteFolderPath(missing)}, VectorLineSource({"x", HeaderLine()}));
        FAIL() << "no error";
    } catch (const RunError& e) {
        EXPECT_EQ(e.Kind(), RunErrorKind::Folder);
        EXPECT_EQ(e.File(), CompleteFolderPath(missing));
        EXPECT_NE(std::string(e.what()).find("absent"), std::string::npos) << e.what();
        EXPECT_EQ(std::string(e.what()).find("line"), std::string::npos) << e.what();
    }
}

TEST_F(ConversionRunTest, LinesBeforeTheFirstHeaderSaySo) {
    const RunError horse = RunFailing({"text", HorseLine(" 1", " 3", "AAAA")});
    // The unrecognised first line still counts, so the number matches what the user sees in the
    // input.
    EXPECT_EQ(horse.LineNumber(), 2);
    EXPECT_NE(std::string(horse.what()).find("before the first race header line"),
              std::string::npos);
    const RunError pace = RunFailing({PaceLine("H")});
    EXPECT_EQ(pace.LineNumber(), 1);
    EXPECT_NE(std::string(pace.what()).find("pace line before the first race header line"),
              std::string::npos);
    // With the options off these lines have nothing to write.
    Run({HorseLine(" 1", " 3", "AAAA"), PaceLine("H")}, false, false);
    EXPECT_TRUE(folder.Names().empty());
}

TEST_F(ConversionRunTest, DayOrRaceOutsideTheMarkFileIsAnErrorOfItsHeader) {
    for (const auto& [day, race] :
         std::vector<std::pair<std::string, std::string>>{{"9", "1"}, {"1", "13"}, {"0", "5"}}) {
        const std::string marked = WithMark(BlankMarkFile(), 1, "07High");
        folder.Write(kUM, marked);
        folder.Write(kMS, Lines({"OLD"}));
        const RunError e = RunFailing(
            {HeaderLine(kNakayama, day, race), HorseLine(" 1", " 3", "AAAA"), PaceLine("S")});
        EXPECT_EQ(e.LineNumber(), 1);
        EXPECT_NE(std::string(e.what()).find("has no line in the race mark file"),
                  std::string::npos)
            << e.what();
        EXPECT_EQ(e.Kind(), RunErrorKind::NoMarkLine);
        EXPECT_EQ(folder.Read(kUM), marked);
        EXPECT_EQ(folder.Read(kMS), Lines({"OLD"}));
    }
}

TEST_F(ConversionRunTest, DayOrRaceThatIsNoNumberStopsBeforeReplacing) {
    // Builds the header by hand with x in the place of the day number.
    const std::string noDay = "2024" + kNen + "1" + kGatsu + "06" + kNichi + "  1" + kKai +
                              kNakayama + "x" + kNichi + "1" + kRace;
    EXPECT_EQ(RunFailing({noDay, PaceLine("H")}).Kind(), RunErrorKind::MeetingDay);
    EXPECT_TRUE(folder.Names().empty());
    folder.Write(kUM, BlankMarkFile());
    // A text that merely starts with a digit is not accepted as a race number. By this point the
    // mark file exists, so the test can show that it keeps its bytes and that no comment file
    // appears.
    const RunError e = RunFailing({HeaderLine(kNakayama, "1", "1x"), PaceLine("H")});
    EXPECT_NE(std::string(e.what()).find("race number"), std::string::npos) << e.what();
    EXPECT_EQ(folder.Read(kUM), BlankMarkFile());
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{kUM}));
}

TEST_F(ConversionRunTest, UnsafeFileNameStopsAndCreatesNothing) {
    for (const std::string& year : {"2" + std::string("\\"), std::string("2/"), std::string("2:"),
                                    std::string(".."), std::string("2\x01")}) {
        std::string header = HeaderLine();
        // Replaces the last two digits of the year, which become part of the file name, as the 24
        // in MS241中.DAT. A separator, a colon, two dots or a control character there must be
        // refused before any file is made.
        header.replace(2, 2, year);
        const RunError e = RunFailing({header, HorseLine(" 1", " 3", "AAAA")});
        EXPECT_EQ(e.LineNumber(), 1);
        EXPECT_NE(std::string(e.what()).find("cannot be used"), std::string::npos) << e.what();
        EXPECT_TRUE(folder.Names().empty());
    }
}

TEST_F(ConversionRunTest, ALineSourceThatThrowsStopsTheRun) {
    class Broken : public LineSource {
    public:
        int Count() const override { return 2; }
        std::string Line(int index) const override {
            // The first line is a valid header, so the exception comes when a race is already
            // open. The test accepts only RunError, so Exec has to turn the std::out_of_range into
            // one.
            if (index == 1)
                throw std::out_of_range("list index out of bounds");
            return HeaderLine();
        }
    };
    folder.Write(kMS, Lines({"OLD"}));
    EXPECT_THROW(run.Exec(folder.Options(), Broken()), RunError);
    EXPECT_EQ(folder.Read(kMS), Lines({"OLD"}));
}

} // namespace
} // namespace qorvex::test
