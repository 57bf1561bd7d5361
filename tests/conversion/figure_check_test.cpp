// The figure check: a horse line whose bytes 50-53 are not a time is counted
// in the plan (by its line), and its record is still written as it stands.
#include "conversion/CommentFile.h"
#include "conversion/ConversionRun.h"
#include "support/MemoFolder.h"

#include <gtest/gtest.h>

namespace qorvex::test {
namespace {

const std::string kSakura = "\x83\x54\x83\x4e\x83\x89"; // サクラ
const std::string kWideBlank = "\x81\x40";              // full-width blank

// The line laid out right: the name, blanks up to byte 49, the figure.
std::string Laid(const std::string& name, const std::string& figure) {
    std::string line = " 1  3 " + name;
    line.resize(49, ' ');
    return line + figure + " 37.2 482";
}

struct FigureCase {
    const char* name;
    std::string line;
    bool time;
};

std::vector<FigureCase> Cases() {
    return {
        {"a time", Laid(kSakura, "35.1"), true},
        {"a one-digit time", Laid(kSakura, " 9.8"), true},
        {"a blank figure", Laid(kSakura, "    "), true},
        {"a name longer by one", Laid(kSakura + "x", "").substr(0, 49) + " 35.1 37.2", false},
        {"a name shorter by one", " 1  3 " + std::string(42, ' ') + "35.1 37.2 482", false},
        {"a name longer by two", Laid(kSakura + "xy", "").substr(0, 49) + "  35.1", false},
        {"a full-width blank", " 1  3 " + kWideBlank + Laid(kSakura, "35.1").substr(6), false},
        {"a tab for the blanks", " 1  3 " + kSakura + "\t35.1 37.2", false},
        {"a lead byte at byte 53", Laid(kSakura, "35.\x83"), false},
        {"a name running into the figure", Laid(kSakura, "").substr(0, 47) + kSakura, false},
        {"a figure of two bytes", Laid(kSakura, "35"), false},
    };
}

TEST(FigureCheck, TakesATimeOrBlanksAndNothingElse) {
    for (const FigureCase& c : Cases())
        EXPECT_EQ(FigureLooksLikeTime(c.line), c.time) << c.name;
}

TEST(FigureCheck, ThePlanNamesTheLinesAndTheRecordsStayAsTheyStand) {
    std::vector<std::string> text{HeaderLine()};
    std::vector<int> odd;
    for (const FigureCase& c : Cases()) {
        text.push_back(c.line);
        if (!c.time)
            odd.push_back(static_cast<int>(text.size()));
    }
    // A skipped horse (byte 6 "/") is no record, whatever its figure.
    text.push_back(" 2 12/" + std::string(60, 'x'));
    MemoFolder folder;
    ConversionRun run;
    const RunPlan plan = run.Plan(folder.Options(), VectorLineSource(text));
    EXPECT_EQ(plan.outcome.oddFigureLines, odd);
    // The bytes are copied as the record format says.
    ASSERT_FALSE(plan.files.empty());
    const std::string records = plan.files.front().Bytes();
    EXPECT_NE(records.find("03135.\x83"), std::string::npos);
}

} // namespace
} // namespace qorvex::test
