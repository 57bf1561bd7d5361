// The multi-line messages break their lines with real line breaks, never
// with a stray "\x5Cn" that would show the user a yen sign and an "n".
#include "app/Messages.h"
#include "platform/cp932.h"
#include "platform/systemerror.h"

#include <gtest/gtest.h>

#include <new>
#include <set>
#include <stdexcept>
#include <string>
#include <system_error>

namespace qorvex::app {
namespace {

// True when `text` holds a backslash (0x5C) that is a byte of its own, not
// the trail byte of a double-byte character.
bool HasLoneBackslash(const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if ((byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC)) {
            ++i; // a lead byte: its trail may be 0x5C
            continue;
        }
        if (byte == 0x5C)
            return true;
    }
    return false;
}

TEST(Messages, SummariesBreakTheirLinesWithLineBreaks) {
    RunOutcome run;
    run.races = 2;
    run.records = 5;
    run.marks = 2;
    run.skippedRaces = 1;
    run.files.push_back({"MS241\x92\x86.DAT" /* MS241中.DAT */, 5, 0, 1, true});
    run.files.push_back({"UM241\x92\x86.DAT" /* UM241中.DAT */, 0, 2, 0, false});
    UndoOutcome undo;
    undo.found = true;
    undo.restored = {"MS241\x92\x86.DAT"};
    undo.removed = {"UM241\x92\x86.DAT"};
    undo.leftAlone = {"MS242\x92\x86.DAT"};

    for (const std::string& text : {messages::RunSummary(run), messages::UndoSummary(undo)}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(HasLoneBackslash(text));
        EXPECT_NE(text.find('\n'), std::string::npos);
    }
    EXPECT_EQ(messages::RunSummary(run).rfind("Complete\n", 0), 0u);
}

// Whether `text` starts with a double-byte (Japanese) character.
bool StartsJapanese(const std::string& text) {
    if (text.empty())
        return false;
    const auto byte = static_cast<unsigned char>(text[0]);
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

// A file error names what failed, in Japanese, the file and the line of the
// text; the English words of what() never reach the window.
TEST(Messages, FileErrorsSayInJapaneseWhatFailedOnWhichFileAndLine) {
    const std::string path = "C:\\memo\\MS241\x92\x86.DAT"; // C:\memo\MS241中.DAT
    const std::string atLine = "3 \x8Ds\x96\xDA: ";         // 3 行目:
    const FileOperation operations[] = {
        FileOperation::Open,       FileOperation::Read,        FileOperation::Create,
        FileOperation::Write,      FileOperation::Flush,       FileOperation::Close,
        FileOperation::Replace,    FileOperation::Remove,      FileOperation::UseName,
        FileOperation::OpenFolder, FileOperation::FlushFolder, FileOperation::WriteInFolder,
    };
    std::set<std::string> texts;
    for (const FileOperation operation : operations) {
        const FileError error(operation, path, "access denied");
        const std::string plain = messages::FileFailed(error);
        const std::string onLine = messages::FileFailed(operation, path, error.Reason(), 3);
        SCOPED_TRACE(plain);
        EXPECT_TRUE(StartsJapanese(plain));
        EXPECT_EQ(plain.find("cannot"), std::string::npos);
        EXPECT_NE(plain.find(path), std::string::npos);
        EXPECT_NE(plain.find("(access denied)"), std::string::npos);
        EXPECT_EQ(plain.find(atLine), std::string::npos);
        EXPECT_EQ(onLine, atLine + plain);
        texts.insert(plain);
    }
    // Each operation says its own failure.
    EXPECT_EQ(texts.size(), std::size(operations));
}

TEST(Messages, TheProgramsOwnReasonsAreJapanese) {
    const std::string text = messages::FileFailed(
        FileError(FileOperation::Open, "MS241.DAT", "the folder does not exist"));
    EXPECT_EQ(text.find("folder"), std::string::npos) << text;
    EXPECT_NE(text.find("MS241.DAT"), std::string::npos) << text;
}

// A run stopped by a file error on a line names the line, the file and what
// failed on it.
TEST(Messages, RunStoppedByAFileNamesTheLineAndTheFailure) {
    const RunError error(RunErrorKind::File, 7, "line text", "line 7: cannot create", "disk full",
                         "MS241.DAT", FileOperation::Create);
    const std::string text = messages::RunStopped(error);
    EXPECT_EQ(text.rfind("7 \x8Ds\x96\xDA" /* 7 行目 */, 0), 0u) << text;
    EXPECT_NE(text.find(messages::FileFailed(FileOperation::Create, "MS241.DAT", "disk full")),
              std::string::npos)
        << text;
    EXPECT_EQ(text.find("cannot"), std::string::npos) << text;
}

// What the find box says carries the searched text as it is (a trail byte
// 0x5C included) and the count grouped in thousands.
TEST(Messages, FindMessagesCarryTheTextAndTheCount) {
    const std::string what = "\x95\x5C" /* 表 */;
    const std::string notFound = messages::FindNotFound(what);
    EXPECT_NE(notFound.find("\x81\x75" /* 「 */ + what + "\x81\x76" /* 」 */), std::string::npos)
        << notFound;
    EXPECT_EQ(messages::ReplacedCount(1234).rfind("1,234 ", 0), 0u);
    EXPECT_NE(messages::FindWrapped(true), messages::FindWrapped(false));
    EXPECT_NE(messages::FindTextNotShiftJis(true), messages::FindTextNotShiftJis(false));
}

// The reasons the system gives for the common Win32 error codes are the
// catalogue's Japanese words, whatever the system's language.
TEST(Messages, CommonSystemReasonsAreTheCataloguesJapanese) {
    struct Case {
        std::uint32_t code; // as the system's headers name it
        const char* reason;
    };
    const Case cases[] = {
        {2, "ファイルがありません"},                          // ERROR_FILE_NOT_FOUND
        {3, "フォルダがありません"},                          // ERROR_PATH_NOT_FOUND
        {4, "開いているファイルが多すぎます"},                // ERROR_TOO_MANY_OPEN_FILES
        {5, "アクセスが拒否されました"},                      // ERROR_ACCESS_DENIED
        {8, "メモリが足りません"},                            // ERROR_NOT_ENOUGH_MEMORY
        {15, "ドライブがありません"},                         // ERROR_INVALID_DRIVE
        {19, "ディスクが書き込み禁止になっています"},         // ERROR_WRITE_PROTECT
        {21, "ドライブの準備ができていません"},               // ERROR_NOT_READY
        {32, "ほかのプログラムがファイルを使っています"},     // ERROR_SHARING_VIOLATION
        {33, "ほかのプログラムがファイルを使っています"},     // ERROR_LOCK_VIOLATION
        {39, "ディスクがいっぱいです"},                       // ERROR_HANDLE_DISK_FULL
        {53, "ネットワークパスが見つかりません"},             // ERROR_BAD_NETPATH
        {67, "ネットワーク上の共有フォルダが見つかりません"}, // ERROR_BAD_NET_NAME
        {80, "同じ名前のファイルが既にあります"},             // ERROR_FILE_EXISTS
        {112, "ディスクがいっぱいです"},                      // ERROR_DISK_FULL
        {123,
         "ファイル名、フォルダ名またはドライブ名の書き方が正しくありません"}, // ERROR_INVALID_NAME
        {183, "同じ名前のファイルが既にあります"}, // ERROR_ALREADY_EXISTS
        {206, "ファイル名またはパスが長すぎます"}, // ERROR_FILENAME_EXCED_RANGE
        {1231, "ネットワークに接続できません"},    // ERROR_NETWORK_UNREACHABLE
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(messages::SystemReason(c.code), cp932::FromUtf8(c.reason));
        // A file error with the code says it in place of the English words.
        const std::string text = messages::FileFailed(
            FileError(FileOperation::Create, "MS241.DAT", "system error", c.code));
        EXPECT_EQ(text, messages::FileFailed(FileOperation::Create, "MS241.DAT", "") + " (" +
                            cp932::FromUtf8(c.reason) + ")");
    }
    // Any other code has the system's words, where it has some, and the
    // code itself.
    const std::string other = messages::SystemReason(1);
    ASSERT_GT(other.size(), std::string(" [1]").size()) << other;
    EXPECT_EQ(other.substr(other.size() - 4), " [1]") << other;
}

// The causes the C and C++ libraries report (errno) are told in the same
// words as the system's.
TEST(Messages, CausesTheLibrariesReportAreToldInJapanese) {
    struct Case {
        std::errc cause;
        const char* reason;
    };
    const Case cases[] = {
        {std::errc::no_such_file_or_directory, "ファイルがありません"},
        {std::errc::permission_denied, "アクセスが拒否されました"},
        {std::errc::operation_not_permitted, "アクセスが拒否されました"},
        {std::errc::file_exists, "同じ名前のファイルが既にあります"},
        {std::errc::no_space_on_device, "ディスクがいっぱいです"},
        {std::errc::read_only_file_system, "ディスクが書き込み禁止になっています"},
        {std::errc::filename_too_long, "ファイル名またはパスが長すぎます"},
        {std::errc::not_a_directory, "フォルダ名が正しくありません"},
        {std::errc::too_many_files_open, "開いているファイルが多すぎます"},
        {std::errc::not_enough_memory, "メモリが足りません"},
        {std::errc::device_or_resource_busy, "ほかのプログラムがファイルを使っています"},
        {std::errc::invalid_argument,
         "ファイル名、フォルダ名またはドライブ名の書き方が正しくありません"},
    };
    for (const Case& c : cases) {
        const std::error_code error = std::make_error_code(c.cause);
        SCOPED_TRACE(error.message());
        EXPECT_EQ(messages::SystemReason(Win32CodeOf(error)), cp932::FromUtf8(c.reason));
    }
}

// A run stopped by a file error carries the system's code to the message.
TEST(Messages, RunAndCommitErrorsSayTheSystemsReasonInJapanese) {
    const std::string deniedWords = cp932::FromUtf8("(アクセスが拒否されました)");
    const RunError run(RunErrorKind::File, 7, "line text", "line 7: cannot open", "access denied",
                       "MS241.DAT", FileOperation::Open, 5);
    const CommitError commit(FileError(FileOperation::Replace, "MS241.DAT", "access denied", 5),
                             {});
    for (const std::string& text : {messages::RunStopped(run), messages::CommitFailed(commit)}) {
        EXPECT_NE(text.find(deniedWords), std::string::npos) << text;
        EXPECT_EQ(text.find("access denied"), std::string::npos) << text;
    }
}

// When the text itself could not be read there is no line to name, and the
// reader's English words stay out of the message.
TEST(Messages, TextThatCouldNotBeReadNamesNoLineZero) {
    const RunError input(RunErrorKind::Input, 0, "", "cannot read the text", "std::length_error");
    const RunError memory(RunErrorKind::Memory, 0, "", "std::bad_alloc");
    for (const RunError& e : {input, memory}) {
        const std::string text = messages::RunStopped(e);
        EXPECT_TRUE(StartsJapanese(text)) << text;
        EXPECT_EQ(text.find(messages::AtLine(0)), std::string::npos) << text;
        EXPECT_EQ(text.find("std::"), std::string::npos) << text;
    }
    // A line that could not be handled is still named.
    const RunError onLine(RunErrorKind::Input, 4, "text", "std::length_error", "std::length_error");
    EXPECT_EQ(messages::RunStopped(onLine).rfind(messages::AtLine(4), 0), 0u);
    EXPECT_EQ(messages::RunStopped(onLine).find("std::"), std::string::npos);
}

// Errors the window catches are told in the catalogue's words.
TEST(Messages, CaughtErrorsAreToldInTheCataloguesWords) {
    const FileError file(FileOperation::Open, "a.txt", "the file does not exist", 2);
    EXPECT_EQ(messages::ErrorMessage(std::make_exception_ptr(file)), messages::FileFailed(file));
    EXPECT_EQ(messages::ErrorMessage(std::make_exception_ptr(std::bad_alloc())),
              messages::OutOfMemory());
    // The window's own failures carry catalogue texts already.
    EXPECT_EQ(messages::ErrorMessage(
                  std::make_exception_ptr(std::runtime_error(messages::WindowNotCreated()))),
              messages::WindowNotCreated());
    EXPECT_EQ(messages::ErrorMessage(std::make_exception_ptr(42)), messages::UnexpectedError());
    // A library's English words are only a detail below the Japanese.
    EXPECT_EQ(messages::ErrorMessage(
                  std::make_exception_ptr(std::length_error("basic_string::_M_create"))),
              messages::UnexpectedError() + "\n(basic_string::_M_create)");
    EXPECT_EQ(messages::ErrorMessage(std::make_exception_ptr(
                  std::system_error(std::make_error_code(std::errc::permission_denied), "thread"))),
              messages::UnexpectedError() + "\n(" +
                  messages::SystemReason(win32error::kAccessDenied) + ")");
}

} // namespace
} // namespace qorvex::app
