/*
 * Checks reading, creating and replacing files whose names are given as CP932 strings, with the
 * real file system as the judge. A hook, called with the operation and its path at each step, lets
 * tests record the order of steps or make one fail by throwing. Together they fix the replacing
 * sequence: write a temporary file beside the target, flush it, rename it over the target, and
 * remove it if a step fails. The hook is shared state outside the fixture, so it has to be cleared
 * before the variables it captures go out of scope or another test runs.
 */
#include "platform/nativepath.h"
#include "platform/textfile.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace qorvex::test {

using textfile_testing::FileOp;

namespace {

class TextFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = std::filesystem::temp_directory_path() /
                ("qorvex-textfile-" +
                 std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        std::filesystem::create_directories(root_);
    }
    void TearDown() override {
        // A test that stops early may leave its hook set, and that hook refers to local variables
        // that are gone by now. Clearing it comes first, before anything else can call it.
        textfile_testing::SetHook(nullptr);
        std::error_code ec;
        // The error_code form is used so that a folder that cannot be removed does not throw out
        // of the teardown.
        std::filesystem::remove_all(root_, ec);
    }
    // CP932 path of a file in the test folder.
    std::string P(const std::string& name) const {
        return Cp932FromPath(root_) + kNativeSeparator + name;
    }
    std::string Contents(const std::string& name) const {
        // Reads with a plain stream instead of ReadFileBytes, so a fault in the code under test
        // cannot hide itself. Binary mode keeps CR LF as stored.
        std::ifstream in(root_ / NativePath(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::size_t FileCount() const {
        // Counts the direct entries of the folder, subfolders included; a leftover temporary file
        // shows up as one too many.
        return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(root_),
                                                      std::filesystem::directory_iterator()));
    }

    std::filesystem::path root_;
};

const std::string kName = "MS241\x92\x86.DAT"; // MS241中.DAT

TEST(SplitFileLines, CrLfOrLoneLfEndsALine) {
    // The result has at least one line, so an empty file and a lone CR LF both give one empty
    // line. A final line end does not open another line, and only the CR directly before the LF
    // belongs to the break: "a\r\r\n" keeps its first CR.
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {"", {""}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\r\nb", {"a", "b"}},
        {"a\nb\n", {"a", "b"}},
        {"a\rb\r\n", {"a\rb"}},
        {"\r\n", {""}},
        {"\r\n\r\n", {"", ""}},
        {"a\r\r\n", {"a\r"}},
    };
    for (const auto& [bytes, lines] : cases)
        EXPECT_EQ(SplitFileLines(bytes), lines);
}

TEST_F(TextFileTest, JapaneseNameIsAUnicodeFileName) {
    ASSERT_TRUE(CreateNewFile(P(kName), "x\r\n"));
    EXPECT_TRUE(std::filesystem::exists(root_ / std::filesystem::path(u8"MS241中.DAT")));
    EXPECT_TRUE(FileExists(P(kName)));
    EXPECT_EQ(ReadFileBytes(P(kName)), "x\r\n");
}

TEST_F(TextFileTest, CreateNewFileNeverOverwrites) {
    ASSERT_TRUE(CreateNewFile(P(kName), "first"));
    EXPECT_FALSE(CreateNewFile(P(kName), "second"));
    EXPECT_EQ(Contents(kName), "first");
}

TEST_F(TextFileTest, ReplaceLeavesOnlyTheNewContent) {
    // The target does not exist yet, so this also covers replacing as a way to create.
    ReplaceFile(P(kName), "new file");
    EXPECT_EQ(Contents(kName), "new file");
    ReplaceFile(P(kName), "replaced");
    EXPECT_EQ(Contents(kName), "replaced");
    EXPECT_EQ(FileCount(), 1u);
}

TEST_F(TextFileTest, PiecesAreWrittenOneAfterAnotherWhateverTheirNumberAndSize) {
    // More pieces than one gathered write takes, empty ones among them, and
    // one larger than a single write of the Windows build.
    std::vector<std::string> texts;
    for (int i = 0; i < 1500; ++i)
        texts.push_back(i % 7 == 3 ? std::string() : std::to_string(i) + "\r\n");
    // 3 << 20 is 3145728 bytes, placed among the small pieces so that both the data before it and
    // the data after it must keep their order.
    texts.insert(texts.begin() + 700, std::string(3 << 20, 'x'));
    texts.push_back({});
    // The views point into texts, which must not grow or change from here on: moving its strings
    // would leave the views dangling.
    const std::vector<std::string_view> pieces(texts.begin(), texts.end());
    std::string whole;
    for (const std::string& t : texts)
        whole += t;
    ReplaceNativeFile(root_ / "pieces.txt", pieces);
    EXPECT_EQ(Contents("pieces.txt"), whole);
    // No pieces at all is a valid request and must empty the file, not leave the old content.
    ReplaceNativeFile(root_ / "pieces.txt", FilePieces());
    EXPECT_EQ(Contents("pieces.txt"), "");
}

TEST_F(TextFileTest, FailedReplaceKeepsTheOriginalAndCleansUp) {
    for (FileOp failing : {FileOp::WriteTemp, FileOp::Flush, FileOp::Rename}) {
        // The original is written before the hook is set, so this call can neither fail by
        // injection nor add to the recorded steps.
        ASSERT_NO_THROW(ReplaceFile(P(kName), "original"));
        std::vector<FileOp> seen;
        textfile_testing::SetHook([&](FileOp op, const std::string& path) {
            // The step is recorded before the throw, so the failing one is in the list too. The
            // hook throws for that step alone, which leaves the cleaning up free to run.
            seen.push_back(op);
            if (op == failing)
                throw FileError(FileOperation::Write, path, "injected");
        });
        EXPECT_THROW(ReplaceFile(P(kName), "replacement"), FileError);
        // Cleared before the next round, whose first write would otherwise fail, and before the
        // list the hook refers to goes out of scope.
        textfile_testing::SetHook(nullptr);
        EXPECT_EQ(Contents(kName), "original") << textfile_testing::OpName(failing);
        EXPECT_EQ(FileCount(), 1u) << textfile_testing::OpName(failing);
        // RemoveTemp comes last whichever step failed, and the count above confirms that the
        // temporary file is really gone.
        EXPECT_EQ(seen.back(), FileOp::RemoveTemp);
    }
}

TEST_F(TextFileTest, ReplaceWritesTheTemporaryFileBesideTheOriginal) {
    std::vector<std::string> paths;
    textfile_testing::SetHook([&](FileOp, const std::string& path) { paths.push_back(path); });
    ReplaceFile(P(kName), "content");
    textfile_testing::SetHook(nullptr);
    // Writing and flushing report the temporary path, renaming reports the target.
    EXPECT_EQ(paths, (std::vector<std::string>{TemporaryPathFor(P(kName)),
                                               TemporaryPathFor(P(kName)), P(kName)}));
    EXPECT_EQ(TemporaryPathFor(P(kName)), P(kName) + ".qorvex-tmp");
}

TEST_F(TextFileTest, StaleTemporariesOfOursAreRemovedOthersKept) {
    ReplaceFile(P(kName), "content");
    // The suffix has to stand at the very end of the name: "notes.qorvex-tmp.txt" merely contains
    // it and stays.
    const std::string keep[] = {"user.tmp", "MS.DAT.tmp", "notes.qorvex-tmp.txt", kName};
    for (const std::string& name : keep)
        std::ofstream(root_ / NativePath(name), std::ios::binary) << "user data";
    // What killed runs left behind, one of them a folder we never remove.
    std::ofstream(root_ / NativePath(kName + ".qorvex-tmp"), std::ios::binary) << "half";
    std::ofstream(root_ / "UM241.DAT.qorvex-tmp", std::ios::binary) << "half";
    std::filesystem::create_directory(root_ / "folder.qorvex-tmp");
    RemoveStaleTemporaries(Cp932FromPath(root_));
    // The four kept files plus the folder make five entries; both half-written files must be gone.
    EXPECT_EQ(FileCount(), std::size(keep) + 1);
    for (const std::string& name : keep)
        EXPECT_EQ(Contents(name), "user data") << name;
    EXPECT_TRUE(std::filesystem::is_directory(root_ / "folder.qorvex-tmp"));
}

TEST_F(TextFileTest, BatchedWritesFlushTheFolderOnce) {
    std::vector<FileOp> seen;
    textfile_testing::SetHook([&](FileOp op, const std::string&) { seen.push_back(op); });
    // With FolderSync::Later neither write syncs the folder. The single SyncFolder call below does
    // it for both, which is why it appears once, at the end of the list.
    ASSERT_TRUE(CreateNewFile(P(kName), "x", FolderSync::Later));
    ReplaceFile(P("UM.DAT"), "y", FolderSync::Later);
    SyncFolder(Cp932FromPath(root_));
    textfile_testing::SetHook(nullptr);
    EXPECT_EQ(seen, (std::vector<FileOp>{FileOp::Create, FileOp::Flush, FileOp::WriteTemp,
                                         FileOp::Flush, FileOp::Rename, FileOp::SyncFolder}));
    EXPECT_EQ(Contents("UM.DAT"), "y");
#ifndef _WIN32
    EXPECT_THROW(SyncFolder(P("absent")), FileError);
#endif
}

TEST_F(TextFileTest, ReadOnlyFileIsNotReplaced) {
    ReplaceFile(P(kName), "original");
    const auto native = root_ / NativePath(kName);
    std::filesystem::permissions(native,
                                 std::filesystem::perms::owner_write |
                                     std::filesystem::perms::group_write |
                                     std::filesystem::perms::others_write,
                                 std::filesystem::perm_options::remove);
#ifndef _WIN32
    // POSIX lets a privileged user write anyway; Windows judges the attribute.
    if (std::ofstream(native, std::ios::app)) {
        std::filesystem::permissions(native, std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::add);
        GTEST_SKIP() << "this user may write to read-only files";
    }
#endif
    // On POSIX a rename needs rights on the folder, not on the file it replaces, so the refusal
    // cannot be left to the rename itself.
    EXPECT_THROW(ReplaceFile(P(kName), "replacement"), FileError);
    EXPECT_EQ(Contents(kName), "original");
    EXPECT_EQ(FileCount(), 1u);
    // The write right is given back so that the teardown can remove the file.
    std::filesystem::permissions(native, std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
}

TEST_F(TextFileTest, ErrorsNameTheFile) {
    // The folder in this path does not exist, so reading, replacing and creating all have to fail;
    // none of them may create it.
    const std::string missing = P("absent") + kNativeSeparator + kName;
    try {
        ReadFileBytes(missing);
        FAIL() << "no error";
    } catch (const FileError& e) {
        EXPECT_EQ(e.Path(), missing);
        // The message must contain the path as the caller gave it, in CP932 bytes, so the user can
        // tell which file failed.
        EXPECT_NE(std::string(e.what()).find(missing), std::string::npos) << e.what();
    }
    EXPECT_THROW(ReplaceFile(missing, "x"), FileError);
    EXPECT_THROW(CreateNewFile(missing, "x"), FileError);
    EXPECT_FALSE(FileExists(missing));
    EXPECT_FALSE(FileExists(Cp932FromPath(root_))); // a folder is no file
}

} // namespace
} // namespace qorvex::test
