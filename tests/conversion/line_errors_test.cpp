// A line error names the line the user sees (from 1, as the status bar
// counts) and quotes it as it was pasted; a header naming a race the mark
// file has no line for is a fault of that header, not of the pace line
// after it.
#include "conversion/ConversionRun.h"
#include "support/MemoFolder.h"

#include <gtest/gtest.h>

namespace qorvex::test {
namespace {

struct LineErrorCase {
    const char* name;
    std::vector<std::string> lines;
    RunErrorKind kind;
    int line; // 1-based
};

// A first race that is fine, so the faults sit further down the text.
std::vector<std::string> GoodRace() {
    return {HeaderLine(), HorseLine(" 1", " 3", "AAAA"), PaceLine("H")};
}

std::vector<std::string> After(std::vector<std::string> tail, bool withRace = true) {
    std::vector<std::string> lines = withRace ? GoodRace() : std::vector<std::string>{};
    lines.insert(lines.end(), tail.begin(), tail.end());
    return lines;
}

std::vector<LineErrorCase> Cases() {
    std::string badName = HeaderLine();
    badName.replace(2, 2, "2/");
    std::string noDay = HeaderLine(kNakayama, "x");
    return {
        {"horse before any header", After({HorseLine(" 1", " 3", "AAAA")}, false),
         RunErrorKind::HorseBeforeHeader, 1},
        {"pace before any header", After({"memo", PaceLine("H")}, false),
         RunErrorKind::PaceBeforeHeader, 2},
        {"horse number no number",
         After({HeaderLine(kNakayama, "1", "2"), HorseLine(" 1", "1x", "A")}),
         RunErrorKind::HorseNumber, 5},
        // One-digit day and race: the run pads its working copy, the message
        // quotes what was pasted.
        {"day 9",
         After({HeaderLine(kNakayama, "9", "1"), HorseLine(" 1", " 3", "AAAA"), PaceLine("S")}),
         RunErrorKind::NoMarkLine, 4},
        {"race 13 without a pace line", After({HeaderLine(kNakayama, "1", "13")}),
         RunErrorKind::NoMarkLine, 4},
        {"day no number", After({noDay, PaceLine("S")}), RunErrorKind::MeetingDay, 4},
        {"race no number", After({HeaderLine(kNakayama, "1", "1x"), PaceLine("S")}),
         RunErrorKind::RaceNumber, 4},
        {"unusable file name", After({badName}), RunErrorKind::UnusableFileName, 4},
    };
}

TEST(LineErrors, NameTheLineAndQuoteItAsPasted) {
    for (const LineErrorCase& c : Cases()) {
        MemoFolder folder;
        ConversionRun run;
        try {
            run.Plan(folder.Options(), VectorLineSource(c.lines));
            ADD_FAILURE() << c.name << ": no error";
        } catch (const RunError& e) {
            EXPECT_EQ(e.Kind(), c.kind) << c.name << ": " << e.what();
            EXPECT_EQ(e.LineNumber(), c.line) << c.name;
            EXPECT_EQ(e.LineText(), c.lines[static_cast<std::size_t>(c.line - 1)]) << c.name;
            EXPECT_EQ(std::string(e.what()).rfind("line " + std::to_string(c.line) + ": ", 0), 0u)
                << c.name;
        }
        EXPECT_TRUE(folder.Names().empty()) << c.name;
    }
}

TEST(LineErrors, ARaceOutsideTheMarkFileIsNoFaultWhenNoMarkIsSet) {
    MemoFolder folder;
    ConversionRun run;
    const RunPlan plan = run.Plan(folder.Options(true, false),
                                  VectorLineSource({HeaderLine(kNakayama, "9", "1"),
                                                    HorseLine(" 1", " 3", "AAAA"), PaceLine("S")}));
    EXPECT_EQ(plan.outcome.records, 1);
}

} // namespace
} // namespace qorvex::test
