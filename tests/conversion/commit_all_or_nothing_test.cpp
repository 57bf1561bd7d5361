// A commit changes every memo file or none: a file that cannot be replaced
// is found before the first write, and a rename that fails part way puts
// back the files already replaced.
#include "conversion/ConversionRun.h"
#include "conversion/RunBackups.h"
#include "conversion/RunCommit.h"
#include "support/MemoFolder.h"
#include "support/RaceSample.h"
#include "support/SequentialRun.h"

#include <gtest/gtest.h>

namespace qorvex::test {
namespace {

using textfile_testing::FileOp;

// Each test starts from a folder with two existing files and a finished plan for six. The tests
// then commit that plan while a hook makes chosen file operations fail, and compare the folder
// with before or after.
class AllOrNothing : public ::testing::Test {
protected:
    void SetUp() override {
        // 中山's files are there already, 京都's and 阪神's are new.
        folder.Write(kMS, "OLD 1\r\n" + Record("01", "ZZZZ", "05", "2") + "\r\n");
        folder.Write(kUM, WithMark(BlankMarkFile(), 7, "00Slow"));
        for (const std::string& course : {kNakayama, kKyoto, kHanshin})
            for (const std::string& line : {HeaderLine(course), HorseLine(" 1", " 3", "AAAA"),
                                            HorseLine(" 2", "12", "BBBB"), PaceLine("H")})
                text.push_back(line);
        // The order matters: before is taken while the folder is untouched, and after starts as a
        // copy of it that SequentialRun brings up to date without touching the folder. That gives
        // an expected result that does not come from the plan under test.
        before = FolderFiles(folder);
        after = before;
        ASSERT_FALSE(SequentialRun(after, text));
        plan = run.Plan(folder.Options(), VectorLineSource(text));
        // Three courses with a comment file and a mark file each make six. The check is fatal
        // because the tests index plan.files directly.
        ASSERT_EQ(plan.files.size(), 6u);
    }

    // The backups live under a root of their own, so they never appear when the memo folder is
    // compared byte for byte.
    RunBackups Backups() const { return RunBackups(backupRoot.Root() / "ExecBackup"); }

    // Cuts the folder prefix off the full path, giving the bare name in the form that CommitError
    // lists.
    std::string NameOf(std::size_t file) const {
        return plan.files[file].path.substr(plan.folder.size());
    }

    MemoFolder folder;
    MemoFolder backupRoot;
    std::vector<std::string> text;
    FolderBytes before;
    FolderBytes after;
    ConversionRun run;
    RunPlan plan;
};

TEST_F(AllOrNothing, AFileThatCannotBeReplacedStopsTheCommitBeforeAnyWrite) {
    // Each file the run would replace, refused in turn; files it makes are
    // not checked, there is nothing to hold.
    for (const std::string& refused : {kMS, kUM}) {
        std::vector<FileOp> ops;
        std::vector<std::string> checked;
        RunBackups backups = Backups();
        try {
            // The hook sees each operation before it takes effect, and throwing from it makes that
            // operation fail. The guard ends with the try block, so the checks below run without
            // it.
            HookGuard guard([&](FileOp op, const std::string& path) {
                ops.push_back(op);
                if (op != FileOp::CheckReplace)
                    return;
                checked.push_back(path.substr(plan.folder.size()));
                if (checked.back() == refused)
                    throw FileError(FileOperation::Replace, path,
                                    "the file is in use by another program");
            });
            CommitPlan(plan, &backups);
            ADD_FAILURE() << "no error";
        } catch (const CommitError& e) {
            EXPECT_EQ(e.Cause().Path(), plan.folder + refused);
            EXPECT_EQ(e.Cause().Operation(), FileOperation::Replace);
            EXPECT_TRUE(e.FolderAsItWas());
            EXPECT_TRUE(e.PutBack().empty());
            EXPECT_NE(std::string(e.what()).find("no memo file was changed"), std::string::npos);
        }
        for (const FileOp op : ops)
            EXPECT_EQ(op, FileOp::CheckReplace) << textfile_testing::OpName(op);
        // Only the two existing files are candidates; when the first one checked is refused, the
        // list stops at one.
        EXPECT_LE(checked.size(), 2u);
        EXPECT_EQ(FolderFiles(folder), before);
        EXPECT_FALSE(backups.CanUndo());
    }
    // Once the holder lets go, the same plan writes everything.
    RunBackups backups = Backups();
    // A refused commit leaves the plan usable, so it can be committed again without planning anew.
    CommitPlan(plan, &backups);
    EXPECT_EQ(FolderFiles(folder), after);
}

TEST_F(AllOrNothing, ARenameFailingPartWayPutsTheReplacedFilesBack) {
    // Every position in the plan gets its turn to fail. With failing = 2, renames 0 and 1 succeed,
    // the third throws, and the expected put-back list is the names of files 0 and 1.
    for (std::size_t failing = 0; failing < plan.files.size(); ++failing) {
        SCOPED_TRACE("rename " + std::to_string(failing + 1));
        RunBackups backups = Backups();
        std::size_t renames = 0;
        try {
            HookGuard guard([&](FileOp op, const std::string& path) {
                // The counter moves on for renames only and matches once, so any rename made later
                // to put a file back goes through.
                if (op == FileOp::Rename && renames++ == failing)
                    throw FileError(FileOperation::Replace, path, "access denied");
            });
            CommitPlan(plan, &backups);
            ADD_FAILURE() << "no error";
        } catch (const CommitError& e) {
            EXPECT_TRUE(e.FolderAsItWas());
            std::vector<std::string> expected;
            for (std::size_t i = 0; i < failing; ++i)
                expected.push_back(NameOf(i));
            EXPECT_EQ(e.PutBack(), expected);
            EXPECT_EQ(e.Cause().Path(), plan.files[failing].path);
        }
        // The next round depends on this as well, because it commits the same plan to the same
        // folder.
        EXPECT_EQ(FolderFiles(folder), before) << "byte-identical, no temporary file left";
        EXPECT_FALSE(backups.CanUndo()) << "a run put back leaves nothing to undo";
    }
    RunBackups backups = Backups();
    CommitPlan(plan, &backups);
    EXPECT_EQ(FolderFiles(folder), after);
}

TEST_F(AllOrNothing, AFileThatCannotBePutBackIsNamedAndUndoExecStillReachesIt) {
    // The fourth rename fails, and so does every change after it: the three
    // files replaced before stay new.
    RunBackups backups = Backups();
    std::size_t renames = 0;
    bool failing = false;
    try {
        HookGuard guard([&](FileOp op, const std::string& path) {
            // Once set, the flag stays set, so the attempts to put files back fail too, unlike in
            // the test above.
            if (op == FileOp::Rename && renames++ == 3)
                failing = true;
            if (failing && (op == FileOp::Rename || op == FileOp::Remove))
                throw FileError(FileOperation::Replace, path, "access denied");
        });
        CommitPlan(plan, &backups);
        ADD_FAILURE() << "no error";
    } catch (const CommitError& e) {
        EXPECT_FALSE(e.FolderAsItWas());
        EXPECT_EQ(e.Replaced(), (std::vector<std::string>{NameOf(0), NameOf(1), NameOf(2)}));
        EXPECT_TRUE(e.PutBack().empty());
        EXPECT_NE(std::string(e.what()).find("already replaced: " + NameOf(0)), std::string::npos);
    }
    // Fatal, because UndoLast below needs a run to undo.
    ASSERT_TRUE(backups.CanUndo());
    // Only two of the six files existed before, so at least one of the three replaced here is new,
    // and undo must remove it as well as restore old bytes.
    backups.UndoLast();
    EXPECT_EQ(FolderFiles(folder), before);
}

} // namespace
} // namespace qorvex::test
