// The built qorvex-convert program, run as a user runs it.
#include "support/RaceSample.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace qorvex::test {
namespace {

// The folder comes from QORVEX_BINARY_DIR, or is the current directory when the variable is unset,
// so the same test runs from the build tree by hand or under a test driver.
std::filesystem::path Program() {
    const char* binary = std::getenv("QORVEX_BINARY_DIR");
    std::filesystem::path dir = binary ? binary : ".";
#ifdef _WIN32
    return std::filesystem::absolute(dir / "bin" / "qorvex-convert.exe").make_preferred();
#else
    return dir / "bin" / "qorvex-convert";
#endif
}

// The path is made absolute and wrapped in double quotes, so a folder with a space in its name
// still reaches the shell as one argument.
std::string Quote(const std::filesystem::path& p) {
    return "\"" + std::filesystem::absolute(p).make_preferred().string() + "\"";
}

// Binary mode keeps the line breaks exactly as the program wrote them. A file that cannot be
// opened reads as an empty string.
std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Runs the program with `args`; returns the exit status, fills out and err.
// On POSIX systems the locale, which picks the messages' language, is
// `locale`; Windows has its user's interface language.
int RunProgram(const std::string& args, const MemoFolder& scratch, std::string& out,
               std::string& err, const std::string& locale = "C.UTF-8") {
    // Both files are truncated by the redirection on every call, so out and err hold the latest
    // run only.
    const auto outFile = scratch.Root() / "out.txt";
    const auto errFile = scratch.Root() / "err.txt";
    std::string command =
        Quote(Program()) + " " + args + " >" + Quote(outFile) + " 2>" + Quote(errFile);
#ifdef _WIN32
    (void)locale;
    command = "\"" + command + "\""; // cmd /c drops the outer quotes
#else
    // Assignments in front of a command hold for that command alone. LC_ALL outranks the other
    // two, which are emptied so that nothing from the tester's own environment remains.
    command = "LC_ALL=" + locale + " LC_MESSAGES= LANG= " + command;
#endif
    int status = std::system(command.c_str());
#ifndef _WIN32
    // On POSIX, std::system returns a wait status, not the exit code: an exit with 2 has to be
    // unpacked before it can be compared with 2.
    status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#endif
    out = ReadAll(outFile);
    err = ReadAll(errFile);
    return status;
}

class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp also keeps the test body from running, so a build without the program
        // reports skips instead of failures.
        if (!std::filesystem::exists(Program()))
            GTEST_SKIP() << "no program at " << Program().string();
    }
    MemoFolder scratch;
    // Kept apart from scratch because the tests compare the whole content of this folder; out.txt
    // and err.txt would show up as extra files.
    MemoFolder memo;
};

TEST_F(ProgramTest, ConvertsTheSampleAndSaysComplete) {
    std::string out, err;
    const int status =
        RunProgram("--folder " + Quote(memo.Root()) + " " + Quote(SamplePath()), scratch, out, err);
    EXPECT_EQ(status, 0) << err;
    // Only the eight letters are compared, so the line break that follows may differ between
    // platforms.
    EXPECT_EQ(out.substr(0, 8), "Complete");
    EXPECT_EQ(FolderFiles(memo), SampleFilesAfterOneRun());
}

#ifndef _WIN32
TEST_F(ProgramTest, AJapaneseLocaleGetsJapaneseMessagesAsUtf8) {
    std::string out, err;
    const std::string folderArg = "--folder " + Quote(memo.Root());
    EXPECT_EQ(RunProgram(folderArg + " " + Quote(SamplePath()), scratch, out, err, "ja_JP.UTF-8"),
              0);
    EXPECT_EQ(out, "Complete\n");
    EXPECT_EQ(err,
              reinterpret_cast<const char*>(
                  u8"qorvex-convert: 開催 3、レース 5、記録 16 件、印 5 件を書き込みました\n"));
    // Empty standard input has no race header, which counts as a failed run: exit status 1 and a
    // message, not a silent success.
    EXPECT_EQ(RunProgram(folderArg + " - </dev/null", scratch, out, err, "ja_JP.UTF-8"), 1);
    EXPECT_EQ(err, reinterpret_cast<const char*>(
                       u8"qorvex-convert: 標準入力: レースが見つかりませんでした (レース見出し行が"
                       u8"ありません)。メモファイルには何も書き込んでいません。\n"));
}

TEST_F(ProgramTest, AFolderAsInputOrStandardInputIsOneLineAndExitOne) {
    std::string out, err;
    const std::string folderArg = "--folder " + Quote(memo.Root());
    // The folder is given once by name and once as redirected standard input, since the two reach
    // the program by different routes.
    for (const std::string& input : {Quote(scratch.Root()), "- <" + Quote(scratch.Root())}) {
        EXPECT_EQ(RunProgram(folderArg + " " + input, scratch, out, err), 1) << input;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_NE(err.find("cannot read the input"), std::string::npos) << err;
    }
}
#endif

// Three outcomes are told apart: 1 for a run that failed, 2 for a wrong command line with the
// usage on stderr, and 0 for requested help with the usage on stdout.
TEST_F(ProgramTest, FailureAndUsageExitStatus) {
    std::string out, err;
    EXPECT_EQ(RunProgram("--folder " + Quote(memo.Root() / "absent") + " " + Quote(SamplePath()),
                         scratch, out, err),
              1);
    EXPECT_NE(err.find("the folder does not exist"), std::string::npos) << err;
    EXPECT_EQ(RunProgram("--no-such-option", scratch, out, err), 2);
    EXPECT_NE(err.find("usage:"), std::string::npos) << err;
    EXPECT_EQ(RunProgram("--help", scratch, out, err), 0);
    EXPECT_NE(out.find("usage:"), std::string::npos) << out;
}

} // namespace
} // namespace qorvex::test
