// Exec at the edges a real season brings, driven through the real window:
// a memo file held open by another program, a thousand memo files, a line
// at fault, a folder that is not there.

#include "support/BoxScript.h"
#include "support/MainWindowTest.h"
#include "support/WindowTestFiles.h"

#include "conversion/ConversionRun.h"
#include "platform/cp932.h"
#include "platform/nativepath.h"

#include <wincrypt.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <map>

namespace qorvex::test {

using namespace qorvex::win32;

namespace {

// Lower-case hex SHA-256 through the Windows CryptoAPI. The calls are chained with &&, so the
// first failure skips the rest and leaves their handles zero, which is why the cleanup tests each
// handle. A failure yields a marker string instead of failing the test, as the digest only goes
// into the log.
std::string Sha256(const std::string& bytes) {
    HCRYPTPROV provider = 0;
    HCRYPTHASH hash = 0;
    BYTE digest[32] = {};
    DWORD size = sizeof digest;
    const bool done =
        CryptAcquireContextW(&provider, nullptr, nullptr, PROV_RSA_AES, CRYPT_VERIFYCONTEXT) &&
        CryptCreateHash(provider, CALG_SHA_256, 0, 0, &hash) &&
        CryptHashData(hash, reinterpret_cast<const BYTE*>(bytes.data()),
                      static_cast<DWORD>(bytes.size()), 0) &&
        CryptGetHashParam(hash, HP_HASHVAL, digest, &size, 0);
    // The hash belongs to the provider, so it is destroyed before the provider is released.
    if (hash)
        CryptDestroyHash(hash);
    if (provider)
        CryptReleaseContext(provider, 0);
    if (!done)
        return "(no hash)";
    std::string hex;
    for (const BYTE b : digest) {
        // Two hex digits and the terminator.
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02x", b);
        hex += pair;
    }
    return hex;
}

using Folder = FolderContent;

// The checksum of each memo file, into the test log.
void PrintChecksums(const char* when, const Folder& files) {
    // The name goes from path to CP932 to UTF-8, because printf takes narrow bytes.
    for (const auto& [name, bytes] : files)
        std::printf("sha256 %s %s: %s\n", when, cp932::ToUtf8(Cp932FromPath(name)).c_str(),
                    Sha256(bytes).c_str());
    std::fflush(stdout);
}

// A second process holding a file open for reading without delete sharing.
class FileHolder {
public:
    // Starts hold_file.exe from the test program's own folder, hands it the file and two event
    // names, and waits up to 30 seconds for the ready event. Nothing is thrown on failure: Held()
    // stays false, so a test has to assert it before relying on the lock.
    explicit FileHolder(const std::filesystem::path& file) {
        // The process id keeps test programs running side by side from sharing events. Two holders
        // alive at once in one process would still get the same names.
        const std::wstring id = std::to_wstring(GetCurrentProcessId());
        const std::wstring readyName = L"QorvexHoldReady" + id;
        const std::wstring releaseName = L"QorvexHoldRelease" + id;
        // Both events are manual-reset and start unset. They are created before the process, so
        // their names exist by the time it runs, and once set they stay set however late the other
        // side waits.
        ready_ = CreateEventW(nullptr, TRUE, FALSE, readyName.c_str());
        release_ = CreateEventW(nullptr, TRUE, FALSE, releaseName.c_str());
        wchar_t self[MAX_PATH] = {};
        GetModuleFileNameW(nullptr, self, MAX_PATH);
        const auto program = std::filesystem::path(self).parent_path() / L"hold_file.exe";
        // The paths are quoted because they may contain blanks. The string is not const because
        // CreateProcessW may write into the command line buffer.
        std::wstring command = L"\"" + program.wstring() + L"\" \"" + file.wstring() + L"\" " +
                               readyName + L" " + releaseName;
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        started_ = CreateProcessW(program.c_str(), command.data(), nullptr, nullptr, FALSE, 0,
                                  nullptr, nullptr, &startup, &process_);
        // The thread handle is not used again; the process handle is kept for Release to wait on.
        if (started_)
            CloseHandle(process_.hThread);
        held_ = started_ && WaitForSingleObject(ready_, 30000) == WAIT_OBJECT_0;
    }
    // Runs Release even when the test already did: setting a set event changes nothing, and
    // waiting on an ended process returns at once. The handles are closed only after that wait.
    ~FileHolder() {
        Release();
        if (started_)
            CloseHandle(process_.hProcess);
        CloseHandle(ready_);
        CloseHandle(release_);
    }
    // A copy would close the same handles a second time.
    FileHolder(const FileHolder&) = delete;
    FileHolder& operator=(const FileHolder&) = delete;

    bool Held() const { return held_; }
    // Lets go of the file and waits for the process to end.
    void Release() {
        // Signal first, then wait. Windows closes a process's handles when it ends, so once the
        // wait has seen the end, the file is no longer held.
        SetEvent(release_);
        if (started_)
            WaitForSingleObject(process_.hProcess, 30000);
    }

private:
    HANDLE ready_ = nullptr;
    HANDLE release_ = nullptr;
    PROCESS_INFORMATION process_{};
    // True only when process_ holds handles from CreateProcessW; the wait and the closing depend
    // on it.
    bool started_ = false;
    bool held_ = false;
};

class ExecEdgeTest : public MainWindowTest {
protected:
    // Each test starts with an empty memo folder and the sample text. A test that needs other text
    // replaces text_ before PasteTheText, which reads it at the time of the call.
    void SetUp() override {
        memo_ = dir_.Path() / "memo";
        std::filesystem::create_directories(memo_);
        text_ = SampleText();
    }

    // The text in the editor, the folder in its field.
    void PasteTheText() {
        Open();
        PutClipboardText(WideOf(text_));
        Click(kPasteBtnId);
        SetWindowTextW(Ctl(kFolderEditId), memo_.wstring().c_str());
    }

    // What the engine writes for the text into a copy of the folder.
    Folder ExpectedAfterExec() {
        // Works from the memo folder as it is at the time of the call, so call it after the old
        // files are laid down and before Exec changes them.
        return ExpectedMemoFiles(text_, dir_.Path() / "expected", &memo_);
    }

    std::filesystem::path memo_;
    std::string text_;
};

TEST_F(ExecEdgeTest, AHeldMemoFileLeavesTheFolderAsItWasAndRetryWritesEverything) {
    // Every horse comment file is there with a line of its own, so each is
    // replaced; the run's last one is held.
    ConversionRun planner;
    // The planner runs on the same text and folder as the later Exec, so the file names come from
    // the engine and are not spelled out here.
    const RunPlan plan = planner.Plan({CompleteFolderPath(Cp932FromPath(memo_))},
                                      VectorLineSource(CrLfLines(text_)));
    std::vector<std::string> comments;
    for (const FileOutcome& f : plan.outcome.files)
        if (f.name.starts_with("MS"))
            comments.push_back(f.name);
    // With at least two files, another one comes before the held one in the plan, so a run that
    // replaced files one by one and stopped at the lock would show up as a changed folder.
    ASSERT_GE(comments.size(), 2u);
    for (const std::string& name : comments)
        std::ofstream(memo_ / NativePath(name), std::ios::binary) << "OLD\r\n";
    const Folder before = FilesIn(memo_);
    const Folder expected = ExpectedAfterExec();
    PrintChecksums("before", before);

    FileHolder holder(memo_ / NativePath(comments.back()));
    ASSERT_TRUE(holder.Held());
    PasteTheText();
    Folder whileHeld;
    // Runs while the error box is up. The snapshot is taken before the release, so it shows the
    // folder as the failed attempt left it; the file is free before the answer starts the second
    // attempt.
    BoxScript boxes({[&](HWND, const std::wstring&) {
                         whileHeld = FilesIn(memo_);
                         holder.Release();
                         return 0; // 再試行
                     },
                     BoxScript::Ok()});
    Click(kExecBtnId);

    ASSERT_EQ(boxes.Texts().size(), 2u);
    const std::wstring& error = boxes.Texts()[0];
    EXPECT_NE(error.find(WideOf(comments.back())), std::wstring::npos) << "names the file";
    EXPECT_NE(error.find(L"メモファイルは変更されていません"), std::wstring::npos);
    PrintChecksums("while-held", whileHeld);
    EXPECT_EQ(whileHeld, before) << "byte-identical while the file was held";
    EXPECT_EQ(boxes.Texts()[1].rfind(L"Complete", 0), 0u);
    const Folder after = FilesIn(memo_);
    PrintChecksums("after-retry", after);
    EXPECT_EQ(after, expected);
}

// A race text of `meetings` meetings (each course, meeting 1-9, year after
// year), one horse and a pace line each, with `filler` memo lines first.
std::string ManyMeetings(int meetings, int filler = 0) {
    static const char* const kCourses[] = {"札幌", "函館", "福島", "新潟", "東京",
                                           "中山", "中京", "京都", "阪神", "小倉"};
    std::string text;
    for (int i = 0; i < filler; ++i)
        text += "memo " + std::to_string(i) + "\r\n";
    for (int m = 0; m < meetings; ++m) {
        // Ten courses times nine meetings fill a year, so no two values of m share a header. For m
        // = 95 the year is 2011, the meeting 1 + 9 % 9 = 1 and the course index 5, 中山.
        const int year = 2010 + m / 90;
        const int meeting = 1 + (m / 10) % 9;
        text += cp932::FromUtf8(std::to_string(year) + "年1月06日  " + std::to_string(meeting) +
                                "回" + kCourses[m % 10] + "1日1Ｒ") +
                "\r\n";
        std::string horse = " 1  3 ";
        // Pads the line to 49 bytes so that the figures start at byte offset 49.
        horse.resize(49, ' ');
        text += horse + "35.1 37.2 482\r\n";
        text += cp932::FromUtf8("ペース 12.2-10.9 M") + "\r\n";
    }
    return text;
}

TEST_F(ExecEdgeTest, AThousandFileSummaryFitsTheScreenWithItsTotalsAndOk) {
    text_ = ManyMeetings(500);
    PasteTheText();
    // Filled in while the box is up, because its windows can no longer be measured once Click has
    // returned.
    struct Seen {
        RECT box{}, work{}, ok{}, tail{};
        std::wstring list;
    } seen;
    BoxScript boxes({[&](HWND box, const std::wstring&) {
        GetWindowRect(box, &seen.box);
        GetWindowRect(GetDlgItem(box, kMessageFirstButtonId), &seen.ok);
        GetWindowRect(GetDlgItem(box, kMessageTailId), &seen.tail);
        MONITORINFO monitor{};
        monitor.cbSize = sizeof monitor;
        GetMonitorInfoW(MonitorFromWindow(box, MONITOR_DEFAULTTOPRIMARY), &monitor);
        seen.work = monitor.rcWork;
        seen.list = BoxPartText(box, kMessageListId);
        // RDW_UPDATENOW paints the box and its children before the call returns, so the bitmap
        // does not catch a half-drawn box.
        RedrawWindow(box, nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        SaveWindowBitmap(box, ScreenshotPath("exec-summary-1000-files.bmp"));
        return 0;
    }});
    Click(kExecBtnId);
    ASSERT_EQ(boxes.Texts().size(), 1u);
    EXPECT_EQ(boxes.Texts()[0].rfind(L"Complete", 0), 0u);
    EXPECT_GE(seen.box.top, seen.work.top);
    EXPECT_LE(seen.box.bottom, seen.work.bottom) << "no taller than the work area";
    for (const RECT& r : {seen.ok, seen.tail}) {
        EXPECT_GE(r.top, seen.work.top);
        EXPECT_LE(r.bottom, seen.work.bottom) << "the totals and OK are on the screen";
        EXPECT_LE(r.bottom, seen.box.bottom);
    }
    // 999 line breaks separate 1,000 lines, two files for each of the 500 meetings.
    EXPECT_EQ(std::count(seen.list.begin(), seen.list.end(), L'\n'), 999) << "a line per file";
    EXPECT_NE(boxes.Texts()[0].find(L"記録 500 件"), std::wstring::npos);
}

TEST_F(ExecEdgeTest, ALineErrorIsSelectedInTheEditorAfterItsBox) {
    // The fault far down: a race header naming day 9, at line 2,001.
    text_ = ManyMeetings(0, 2000) + cp932::FromUtf8("2024年1月06日  1回中山9日1Ｒ") + "\r\n" +
            cp932::FromUtf8("ペース 12.2-10.9 S") + "\r\n";
    PasteTheText();
    form_->SetPaceChecked(true);
    MessageBoxCloser closer;
    Click(kExecBtnId);
    // Handles messages still in the queue before the selection, scroll position and focus are
    // read.
    Pump();
    ASSERT_EQ(closer.Boxes().size(), 1u);
    const std::wstring& box = closer.Boxes()[0];
    EXPECT_NE(box.find(L"2,001 行目"), std::wstring::npos) << "the line the status bar numbers";
    EXPECT_NE(box.find(L"2024年1月06日  1回中山9日1Ｒ"), std::wstring::npos) << "as pasted";
    const TSelection selection = form_->CommentArea().Editor().Selection();
    EXPECT_EQ(selection.Anchor.Row, 2000);
    EXPECT_EQ(selection.Anchor.Col, 0);
    EXPECT_EQ(selection.End.Row, 2000);
    EXPECT_GT(selection.End.Col, 0);
    const int top = GetScrollPos(Ctl(kCommentAreaId), SB_VERT);
    EXPECT_LE(top, 2000);
    EXPECT_GT(top, 1900) << "scrolled into view";
    EXPECT_EQ(GetFocus(), Ctl(kCommentAreaId));
    EXPECT_TRUE(FilesIn(memo_).empty());
}

TEST_F(ExecEdgeTest, AMissingFolderIsAFolderMessageAndTheFolderFieldHasTheFocus) {
    PasteTheText();
    const auto missing = dir_.Path() / "missing";
    // Replaces the existing folder that PasteTheText put in the field; this one is never created.
    SetWindowTextW(Ctl(kFolderEditId), missing.wstring().c_str());
    MessageBoxCloser closer;
    Click(kExecBtnId);
    Pump();
    ASSERT_EQ(closer.Boxes().size(), 1u);
    EXPECT_NE(closer.Boxes()[0].find(L"フォルダ"), std::wstring::npos);
    EXPECT_EQ(closer.Boxes()[0].find(L"行目"), std::wstring::npos) << "no line is blamed";
    EXPECT_TRUE(FolderFieldFocused());
}

TEST_F(ExecEdgeTest, AFigureThatIsNoTimeIsAskedAboutAndItsLineShown) {
    // Line 3's name is longer by a full-width blank: its figure is "  35".
    std::string shifted = " 2  5 " + cp932::FromUtf8("サクラ");
    shifted.resize(49, ' ');
    shifted += "35.1 37.2 482";
    // The full-width blank is two bytes in CP932. Inserted after the six-byte prefix, it moves
    // "35.1" from offset 49 to 51, so the four bytes at 49 are two blanks and "35".
    shifted.insert(6, cp932::FromUtf8("　"));
    text_ = ManyMeetings(1);
    text_.insert(text_.find("\r\n", text_.find("\r\n") + 2) + 2, shifted + "\r\n");
    // Writing comes last on purpose: the passes share one memo folder, and the first two expect it
    // to be empty.
    for (const int answer : {1, 2, 0}) { // show the line, cancel, write
        SCOPED_TRACE(answer);
        PasteTheText();
        // The second scripted answer is used only when the first is 0, since only then does
        // another box follow.
        BoxScript boxes({[&](HWND, const std::wstring&) { return answer; }, BoxScript::Ok()});
        Click(kExecBtnId);
        ASSERT_GE(boxes.Texts().size(), 1u);
        EXPECT_EQ(boxes.Texts()[0].rfind(L"1 行の 3F 欄が時計の形ではありません", 0), 0u)
            << boxes.Texts()[0];
        EXPECT_NE(boxes.Texts()[0].find(L"3 行目"), std::wstring::npos);
        if (answer == 1) {
            EXPECT_EQ(form_->CommentArea().Editor().Selection().Anchor.Row, 2);
            EXPECT_EQ(form_->CommentArea().Editor().Selection().End.Row, 2);
        }
        EXPECT_EQ(FilesIn(memo_).empty(), answer != 0);
        EXPECT_EQ(boxes.Texts().size(), answer == 0 ? 2u : 1u);
        // Each pass opens the window anew in PasteTheText, so this one is closed first.
        Close();
    }
}

} // namespace
} // namespace qorvex::test
