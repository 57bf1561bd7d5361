// Fails every file operation of a run in turn, once as an error the run
// sees and once as a process that died at that instant (every operation
// from there on fails), and checks that no memo file ever lost an earlier
// line.
#include "conversion/ConversionRun.h"
#include "conversion/RunCommit.h"
#include "platform/textfile.h"
#include "support/MemoFolder.h"

#include <map>

#include <gtest/gtest.h>

#ifndef _WIN32
#include <csignal>
#include <sys/resource.h>
#endif

namespace qorvex::test {

using textfile_testing::FileOp;

namespace {

const std::string kOldComments = Lines({"OLD 1", "OLD 2", "OLD 3"});

// Two races of one meeting with records, pace marks and a write-back at
// each pace line, at the second header and at the end.
const std::vector<std::string> kText = {HeaderLine(),
                                        HorseLine(" 1", " 3", "AAAA"),
                                        HorseLine(" 2", " 4", "BBBB"),
                                        PaceLine("H"),
                                        HorseLine(" 3", " 5", "CCCC"),
                                        HeaderLine(kNakayama, "1", "2"),
                                        HorseLine(" 1", " 6", "DDDD"),
                                        PaceLine("M"),
                                        HeaderLine(kNakayama, "1", "3"),
                                        HorseLine(" 1", " 7", "EEEE")};

class DataSafety : public ::testing::Test {
protected:
    void SetUp() override {
        oldMarks = WithMark(BlankMarkFile(), 7, "00Slow");
        folder.Write(kMS, kOldComments);
        folder.Write(kUM, oldMarks);
    }

    // Runs the text with operation `failAt` (1-based) failing, and all later
    // ones too when `crash`. Returns the number of operations seen.
    int RunWithFailure(int failAt, bool crash, bool* failed) {
        int seen = 0;
        HookGuard guard([&](FileOp op, const std::string& path) {
            ++seen;
            if (seen == failAt || (crash && failAt > 0 && seen > failAt))
                throw FileError(FileOperation::Write, path,
                                std::string("injected failure of ") + textfile_testing::OpName(op));
        });
        ConversionRun run;
        *failed = false;
        try {
            run.Exec(folder.Options(), VectorLineSource(kText));
        } catch (const std::runtime_error&) {
            // RunError while planning, CommitError while writing.
            *failed = true;
        }
        return seen;
    }

    // Every earlier line of the horse comment file is there, in order and
    // together; the race mark file holds 96 lines and everything behind the
    // marks as before.
    void ExpectNothingLost(const std::string& context) {
        const std::string comments = folder.Read(kMS);
        const std::size_t at = comments.find(kOldComments);
        EXPECT_TRUE(at != std::string::npos && (at == 0 || comments[at - 1] == '\n'))
            << context << ": " << comments;
        const std::string marks = folder.Read(kUM);
        ASSERT_EQ(marks.size(), oldMarks.size()) << context;
        for (std::size_t line = 0; line < 96; ++line)
            EXPECT_EQ(marks.substr(line * 44 + 6, 38), oldMarks.substr(line * 44 + 6, 38))
                << context << ", line " << line + 1;
        EXPECT_EQ(marks.substr(6 * 44, 6), "00Slow") << context;
    }

    MemoFolder folder;
    std::string oldMarks;
};

TEST_F(DataSafety, SuccessfulRunGivesTheExpectedFiles) {
    bool failed = true;
    RunWithFailure(0, false, &failed);
    EXPECT_FALSE(failed);
    EXPECT_EQ(folder.Read(kMS),
              Lines({Record("07", "EEEE", "03"), Record("06", "DDDD", "02"), Record("03", "AAAA"),
                     Record("04", "BBBB"), "OLD 1", "OLD 2", "OLD 3", Record("05", "CCCC")}));
    EXPECT_EQ(folder.Read(kUM), WithMark(WithMark(oldMarks, 1, "07High"), 2, "02Mid "));
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{kMS, kUM}));
}

TEST_F(DataSafety, EveryOperationFailingOnceLosesNoEarlierLine) {
    bool failed = false;
    const int total = RunWithFailure(0, false, &failed);
    ASSERT_GT(total, 5);
    for (int n = 1; n <= total; ++n) {
        folder.Write(kMS, kOldComments);
        folder.Write(kUM, oldMarks);
        RunWithFailure(n, false, &failed);
        const std::string context = "operation " + std::to_string(n) + " failed";
        EXPECT_TRUE(failed) << context;
        ExpectNothingLost(context);
        // A failed replacement cleans up its temporary file.
        EXPECT_EQ(folder.Names(), (std::vector<std::string>{kMS, kUM})) << context;
    }
}

TEST_F(DataSafety, DyingAtAnyOperationLosesNoEarlierLine) {
    bool failed = false;
    const int total = RunWithFailure(0, false, &failed);
    for (int n = 1; n <= total; ++n) {
        folder.Write(kMS, kOldComments);
        folder.Write(kUM, oldMarks);
        RunWithFailure(n, true, &failed);
        ExpectNothingLost("died at operation " + std::to_string(n));
    }
}

TEST_F(DataSafety, AnErrorWhilePlanningWritesNothing) {
    // Records are pending and other races are done when line 3 fails: no
    // file operation but the two reads happens.
    std::vector<FileOp> seen;
    HookGuard guard([&](FileOp op, const std::string&) { seen.push_back(op); });
    ConversionRun run;
    try {
        run.Exec(folder.Options(), VectorLineSource({HeaderLine(), HorseLine(" 1", " 3", "AAAA"),
                                                     PaceLine("H"), HeaderLine(kNakayama, "1", "2"),
                                                     HorseLine(" 2", "1 ", "BBBB")}));
        FAIL() << "no error";
    } catch (const RunError& e) {
        EXPECT_EQ(e.LineNumber(), 5);
        EXPECT_NE(std::string(e.what()).find("horse number"), std::string::npos) << e.what();
    }
    EXPECT_EQ(seen, (std::vector<FileOp>{FileOp::Read, FileOp::Read}));
    EXPECT_EQ(folder.Read(kMS), kOldComments);
    EXPECT_EQ(folder.Read(kUM), oldMarks);
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{kMS, kUM}));
}

TEST_F(DataSafety, AStaleTemporaryFileIsRemovedWhenTheFolderIsNextWritten) {
    // What a run killed between writing and renaming leaves behind.
    folder.Write(kMS + ".qorvex-tmp", Lines({Record("09", "ZZZZ")}));
    folder.Write(kUM + ".qorvex-tmp", "half a mark file");
    folder.Write("notes.tmp", "the user's own file");
    bool failed = true;
    RunWithFailure(0, false, &failed);
    EXPECT_FALSE(failed);
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{kMS, kUM, "notes.tmp"}));
}

TEST_F(DataSafety, NoTemporaryFileIsLeftAfterAReportedError) {
    // Each kind of operation failing at every one of its occurrences.
    for (FileOp failing : {FileOp::WriteTemp, FileOp::Flush, FileOp::Rename, FileOp::SyncFolder}) {
        for (int occurrence = 1; occurrence <= 4; ++occurrence) {
            folder.Write(kMS, kOldComments);
            folder.Write(kUM, oldMarks);
            int seen = 0;
            HookGuard guard([&](FileOp op, const std::string& path) {
                if (op == failing && ++seen == occurrence)
                    throw FileError(FileOperation::Write, path, "injected failure");
            });
            ConversionRun run;
            try {
                run.Exec(folder.Options(), VectorLineSource(kText));
            } catch (const std::runtime_error&) {
            }
            const std::string context =
                std::string(textfile_testing::OpName(failing)) + " #" + std::to_string(occurrence);
            EXPECT_EQ(folder.Names(), (std::vector<std::string>{kMS, kUM})) << context;
            ExpectNothingLost(context);
        }
    }
}

TEST_F(DataSafety, EveryFileIsReplacedOncePerMeeting) {
    std::map<std::string, int> renames;
    HookGuard guard([&](FileOp op, const std::string& path) {
        if (op == FileOp::Rename)
            ++renames[path];
    });
    // The text's three races are all of one meeting; another meeting follows.
    std::vector<std::string> text = kText;
    text.push_back(HeaderLine("\x8b\x9e\x93\x73", "1", "1")); // 京都
    text.push_back(HorseLine(" 1", " 2", "FFFF"));
    text.push_back(PaceLine("S"));
    ConversionRun run;
    run.Exec(folder.Options(), VectorLineSource(text));
    EXPECT_EQ(renames.size(), 4u);
    for (const auto& [path, count] : renames)
        EXPECT_EQ(count, 1) << path;
}

#ifndef _WIN32
// The disk fills up in the middle of a write: the file size limit makes a
// write stop part-way, as a full disk does.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }

private:
    rlimit old_{};
    void (*oldHandler_)(int) = nullptr;
};

TEST_F(DataSafety, ADiskFullWhileWritingLeavesNoPartialRecord) {
    // Records after the pace line used to be appended in place: the full
    // disk cut one short and left it in the file for every later run.
    const std::vector<std::string> text = {HeaderLine(), PaceLine("H"),
                                           HorseLine(" 1", " 3", "AAAA")};
    // Older lines enough to make the horse comment file the larger one.
    std::string old = kOldComments;
    while (old.size() <= oldMarks.size())
        old += Lines({Record("01", "OLD!")});
    folder.Write(kMS, old);
    ConversionRun run;
    {
        FileSizeLimit limit(old.size() + 55);
        EXPECT_THROW(run.Exec(folder.Options(), VectorLineSource(text)), CommitError);
    }
    EXPECT_EQ(folder.Read(kMS), old);
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{kMS, kUM}));
    ExpectNothingLost("disk full");
}
#endif

} // namespace
} // namespace qorvex::test
