// The sample race text of the examples folder, converted into an empty memo
// folder once and a second time.
#include "conversion/ConversionRun.h"
#include "platform/cp932.h"
#include "platform/textfile.h"
#include "support/RaceSample.h"

#include <gtest/gtest.h>

namespace qorvex::test {
namespace {

TEST(SampleText, IsShiftJisWithCrLfLines) {
    const std::string bytes = SampleBytes();
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
    EXPECT_EQ(bytes.find("\r\n"), bytes.find('\n') - 1);
    EXPECT_FALSE(cp932::IsValidUtf8(bytes));
    EXPECT_NO_THROW(cp932::ToUtf16(bytes));
}

TEST(SampleText, TwoRunsGiveTheExpectedMemoFiles) {
    MemoFolder folder;
    const VectorLineSource lines(SplitFileLines(SampleBytes()));
    ConversionRun run;
    run.Exec(folder.Options(), lines);
    EXPECT_EQ(FolderFiles(folder), SampleFilesAfterOneRun());
    run.Exec(folder.Options(), lines);
    EXPECT_EQ(FolderFiles(folder), SampleFilesAfterTwoRuns());
}

} // namespace
} // namespace qorvex::test
