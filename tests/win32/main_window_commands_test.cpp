// The main window's commands driven through its real controls: paste, undo
// and clear, the conversion run with its "Complete" box and stored settings,
// the clipboard under a non-Japanese system locale, and a screenshot.

#include "support/MainWindowTest.h"
#include "support/WindowTestFiles.h"

#include "conversion/ConversionRun.h"
#include "platform/cp932.h"
#include "platform/nativepath.h"
#include "platform/textfile.h"

#include <algorithm>

#include <fstream>
#include <iterator>
#include <map>
#include <optional>

namespace qorvex::test {

using namespace qorvex::win32;

namespace {

TEST_F(MainWindowTest, PasteButtonInsertsTheClipboardTextAndALineBreak) {
    Open();
    PutClipboardText(L"abc");
    Click(kPasteBtnId);
    EXPECT_EQ(EditorText(), "abc\r\n");
}

TEST_F(MainWindowTest, CtrlVInTheEditorIsThePasteMenuCommand) {
    Open();
    PutClipboardText(L"abc");
    CtrlKeyInEditor('V');
    EXPECT_EQ(EditorText(), "abc\r\n");
}

TEST_F(MainWindowTest, CtrlZInTheEditorUndoesLikeTheUndoButton) {
    Open();
    PutClipboardText(L"abc");
    Click(kPasteBtnId);
    Click(kPasteBtnId);
    ASSERT_EQ(EditorText(), "abc\r\nabc\r\n");

    // Each paste, with its line break, is one undo step.
    CtrlKeyInEditor('Z');
    const std::string afterKey = EditorText();
    Click(kUndoBtnId);
    const std::string afterButton = EditorText();
    EXPECT_EQ(afterKey, "abc\r\n");
    EXPECT_EQ(afterButton, "");
}

TEST_F(MainWindowTest, PasteButtonThenUndoLeavesTheEditorAsItWas) {
    Open();
    PutClipboardText(L"xy");
    Click(kPasteBtnId);
    form_->CommentArea().Editor().MoveCaretTo({0, 1}, true);
    PutClipboardText(L"abc\r\ndef");
    Click(kPasteBtnId);
    // Inside a line: no line break is added.
    ASSERT_EQ(EditorText(), "xabc\r\ndefy\r\n");
    Click(kUndoBtnId);
    EXPECT_EQ(EditorText(), "xy\r\n");
}

TEST_F(MainWindowTest, CtrlZThenCtrlYGivesTheEditBack) {
    Open();
    PutClipboardText(L"abc");
    Click(kPasteBtnId);
    CtrlKeyInEditor('Z');
    ASSERT_EQ(EditorText(), "");
    CtrlKeyInEditor('Y');
    EXPECT_EQ(EditorText(), "abc\r\n");
}

TEST_F(MainWindowTest, ClearEmptiesTheEditorAndCtrlZBringsTheTextBack) {
    Open();
    PutClipboardText(L"abc");
    Click(kPasteBtnId);
    Click(kClearBtnId);
    EXPECT_EQ(EditorText(), "");
    CtrlKeyInEditor('Z');
    EXPECT_EQ(EditorText(), "abc\r\n");
}

TEST_F(MainWindowTest, ExecWritesTheMemoFilesShowsCompleteAndStoresTheSettings) {
    const std::string sample = SampleText();
    ASSERT_FALSE(sample.empty());
    const auto memo = dir_.Path() / "memo";
    std::filesystem::create_directories(memo);
    const auto expected = ExpectedMemoFiles(sample, dir_.Path() / "expected");
    ASSERT_FALSE(expected.empty());

    Open();
    PutClipboardText(WideOf(sample));
    Click(kPasteBtnId);
    SetWindowTextW(Ctl(kFolderEditId), memo.wstring().c_str());

    MessageBoxCloser closer;
    Click(kExecBtnId);

    ExpectOneCompleteBox(closer.Boxes());
    EXPECT_EQ(FilesIn(memo), expected);
    // "\x92\x86" is 中: the Nakayama meeting's horse comment file.
    EXPECT_TRUE(std::filesystem::exists(memo / NativePath("MS241\x92\x86.DAT")));
    // Its first race ran at a high pace: line 1 of the race mark file.
    const std::string marks = ReadBytes(memo / NativePath("UM241\x92\x86.DAT"));
    EXPECT_EQ(marks.substr(0, 44), "07High" + std::string(36, ' ') + "\r\n");
    const std::wstring completed = memo.wstring() + L"\\";
    EXPECT_EQ(WindowText(Ctl(kFolderEditId)), completed);
    EXPECT_EQ(dir_.Read("Com.ini"), "[Folder]\r\nName=" + Cp932FromPath(completed) +
                                        "\r\n[Checked]\r\n3F=1\r\nPace=1\r\n" +
                                        "[RecentFolders]\r\nFolder1=" + Cp932FromPath(completed) +
                                        "\r\n");

    // After the run the pointers are the normal ones again.
    SendMessageW(Ctl(kCommentAreaId), WM_SETCURSOR, reinterpret_cast<WPARAM>(Ctl(kCommentAreaId)),
                 MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_IBEAM));
    SendMessageW(Ctl(kExecBtnId), WM_SETCURSOR, reinterpret_cast<WPARAM>(Ctl(kExecBtnId)),
                 MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_ARROW));
}

// The sample race text followed by memo lines the run passes over, `lines`
// lines in all.
std::string LongRaceText(std::size_t lines) {
    std::string text = SampleText();
    for (auto n = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')); n < lines;
         ++n)
        text += "memo " + std::to_string(n) + "\r\n";
    return text;
}

// What a thread timer sees while a run is under way (the buttons are
// disabled then): whether the editor repainted, and a close request or a
// click on Cancel.
struct DuringTheRun {
    static DuringTheRun& Get() {
        static DuringTheRun state;
        return state;
    }
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
        DuringTheRun& s = Get();
        if (!s.main || IsWindowEnabled(s.exec))
            return;
        if (s.cancelDuringRun && !s.cancelled) {
            // The run shows its Cancel button once it has taken a while.
            HWND cancel = GetDlgItem(s.main, kCancelRunId);
            if (!cancel || !IsWindowVisible(cancel))
                return;
            SendMessageW(cancel, BM_CLICK, 0, 0);
            s.cancelled = true;
        }
        if (s.closeDuringRun && !s.closePosted) {
            // The close comes while the run waits at the operation chosen.
            if (WaitForSingleObject(s.waiting, 0) != WAIT_OBJECT_0)
                return;
            s.closePosted = true;
            PostMessageW(s.main, WM_CLOSE, 0, 0);
        }
        RedrawWindow(s.editor, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        RECT pending;
        if (!GetUpdateRect(s.editor, &pending, FALSE))
            SetEvent(s.repainted);
    }
    HWND main = nullptr;
    HWND editor = nullptr;
    HWND exec = nullptr;
    HANDLE repainted = nullptr;
    // Set by the run when it waits for the repaint.
    HANDLE waiting = nullptr;
    bool closeDuringRun = false;
    bool closePosted = false;
    bool cancelDuringRun = false;
    bool cancelled = false;
};

class LongExecTest : public MainWindowTest {
protected:
    void SetUp() override {
        memo_ = dir_.Path() / "memo";
        std::filesystem::create_directories(memo_);
        text_ = LongRaceText(20000);
        Open();
        PutClipboardText(WideOf(text_));
        Click(kPasteBtnId);
        ASSERT_GE(form_->CommentArea().Editor().Doc().Lines.Count(), 20000);
        SetWindowTextW(Ctl(kFolderEditId), memo_.wstring().c_str());
        DuringTheRun& s = DuringTheRun::Get();
        s = DuringTheRun{};
        s.main = form_->Handle();
        s.editor = Ctl(kCommentAreaId);
        s.exec = Ctl(kExecBtnId);
        s.repainted = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        s.waiting = CreateEventW(nullptr, TRUE, FALSE, nullptr);
        // The run's first file operation, on its own thread, waits until the
        // window's thread has repainted the editor; a window that handles no
        // messages during the run never does.
        textfile_testing::SetHook([this](textfile_testing::FileOp op, const std::string&) {
            if (!waited_ && (!waitAt_ || op == *waitAt_)) {
                waited_ = true;
                SetEvent(DuringTheRun::Get().waiting);
                sawRepaint_ =
                    WaitForSingleObject(DuringTheRun::Get().repainted, 30000) == WAIT_OBJECT_0;
            }
        });
        timer_ = SetTimer(nullptr, 0, 10, &DuringTheRun::Tick);
    }
    void TearDown() override {
        KillTimer(nullptr, timer_);
        textfile_testing::SetHook(nullptr);
        CloseHandle(DuringTheRun::Get().repainted);
        CloseHandle(DuringTheRun::Get().waiting);
        DuringTheRun::Get() = DuringTheRun{};
        MainWindowTest::TearDown();
    }

    // Exec, and a close while the run waits at `op`: the window goes, and
    // no box outlives it.
    void ExecAndCloseAt(textfile_testing::FileOp op) {
        waitAt_ = op;
        DuringTheRun::Get().closeDuringRun = true;
        MessageBoxCloser closer;
        SendMessageW(Ctl(kExecBtnId), BM_CLICK, 0, 0);
        EXPECT_TRUE(DuringTheRun::Get().closePosted);
        bool quit = false;
        for (int i = 0; i < 100 && !quit; ++i)
            quit = PumpPendingMessages(*form_);
        EXPECT_TRUE(quit) << "the window closed";
        form_.reset();
        textfile_testing::SetHook(nullptr);
        EXPECT_TRUE(closer.Boxes().empty()) << "no box outlives the window";
    }

    std::filesystem::path memo_;
    std::string text_;
    UINT_PTR timer_ = 0;
    bool waited_ = false;
    bool sawRepaint_ = false;
    // The file operation the run waits at; the first one when none is named.
    std::optional<textfile_testing::FileOp> waitAt_;
};

TEST_F(LongExecTest, TheWindowRepaintsDuringA20000LineExec) {
    MessageBoxCloser closer;
    Click(kExecBtnId);
    EXPECT_TRUE(sawRepaint_);
    ExpectOneCompleteBox(closer.Boxes());
    EXPECT_TRUE(IsWindowEnabled(form_->Handle()));
    EXPECT_TRUE(IsWindowEnabled(Ctl(kExecBtnId)));
    textfile_testing::SetHook(nullptr);
    EXPECT_EQ(FilesIn(memo_), ExpectedMemoFiles(text_, dir_.Path() / "expected"));
}

TEST_F(LongExecTest, CancelDuringTheRunLeavesTheFolderAsItWas) {
    // A file to read: the run's first file operation, where it waits for the
    // click on Cancel, is then part of its plan. "\x92\x86" is 中, the
    // sample's first meeting.
    std::ofstream(memo_ / NativePath("MS241\x92\x86.DAT"), std::ios::binary) << "OLD\r\n";
    const auto before = FilesIn(memo_);
    DuringTheRun::Get().cancelDuringRun = true;
    MessageBoxCloser closer;
    Click(kExecBtnId);
    EXPECT_TRUE(DuringTheRun::Get().cancelled);
    EXPECT_TRUE(closer.Boxes().empty());
    EXPECT_EQ(FilesIn(memo_), before);
    EXPECT_FALSE(GetDlgItem(form_->Handle(), kCancelRunId)) << "the progress is gone";
    EXPECT_TRUE(IsWindowVisible(Ctl(kExecBtnId)));
    EXPECT_TRUE(IsWindowEnabled(Ctl(kExecBtnId)));
    EXPECT_TRUE(IsWindowEnabled(Ctl(kCommentAreaId)));
}

TEST_F(LongExecTest, ClosingTheWindowWhileItWritesWaitsForCompleteFiles) {
    ExecAndCloseAt(textfile_testing::FileOp::WriteTemp);
    EXPECT_EQ(FilesIn(memo_), ExpectedMemoFiles(text_, dir_.Path() / "expected"));
}

TEST_F(LongExecTest, ClosingTheWindowWhileItPlansCancelsAndCloses) {
    // "\x92\x86" is 中, the sample's first meeting: a file the plan reads.
    std::ofstream(memo_ / NativePath("MS241\x92\x86.DAT"), std::ios::binary) << "OLD\r\n";
    const auto before = FilesIn(memo_);
    ExecAndCloseAt(textfile_testing::FileOp::Read);
    EXPECT_EQ(FilesIn(memo_), before);
}

TEST_F(MainWindowTest, ExecWithAnEmptyFolderAsksForItAndFocusesTheField) {
    Open();
    PutClipboardText(WideOf(SampleText()));
    Click(kPasteBtnId);
    MessageBoxCloser closer;
    Click(kExecBtnId);
    Pump();
    ASSERT_EQ(closer.Boxes().size(), 1u);
    EXPECT_EQ(closer.Boxes()[0].rfind(L"Qorvex|", 0), 0u);
    EXPECT_EQ(closer.Boxes()[0].find(L"Complete"), std::wstring::npos);
    EXPECT_TRUE(FolderFieldFocused());
    EXPECT_EQ(WindowText(Ctl(kFolderEditId)), L"");
    EXPECT_FALSE(std::filesystem::exists(IniPath()));
}

TEST_F(MainWindowTest, UndoExecFromTheEditMenuPutsTheFilesBack) {
    const auto memo = dir_.Path() / "memo";
    std::filesystem::create_directories(memo);
    Open();
    PutClipboardText(WideOf(SampleText()));
    Click(kPasteBtnId);
    SetWindowTextW(Ctl(kFolderEditId), memo.wstring().c_str());
    {
        MessageBoxCloser closer;
        Click(kExecBtnId);
        ExpectOneCompleteBox(closer.Boxes());
    }
    ASSERT_FALSE(FilesIn(memo).empty());
    MessageBoxCloser closer;
    SendMessageW(form_->Handle(), WM_COMMAND, MAKEWPARAM(kUndoExecId, 0), 0);
    // The question, then what was done.
    EXPECT_EQ(closer.Boxes().size(), 2u);
    EXPECT_TRUE(FilesIn(memo).empty()) << "the run had made every file";
}

TEST_F(MainWindowTest, AFailedRunShowsTheErrorBoxAndTheProgramGoesOn) {
    Open();
    PutClipboardText(WideOf(SampleText()));
    Click(kPasteBtnId);
    const auto missing = dir_.Path() / "missing";
    SetWindowTextW(Ctl(kFolderEditId), missing.wstring().c_str());
    {
        MessageBoxCloser closer;
        Click(kExecBtnId);
        ASSERT_EQ(closer.Boxes().size(), 1u);
        EXPECT_EQ(closer.Boxes()[0].rfind(L"Qorvex|", 0), 0u);
        EXPECT_NE(closer.Boxes()[0], L"Qorvex|Complete");
    }
    EXPECT_FALSE(std::filesystem::exists(IniPath()));

    std::filesystem::create_directories(missing);
    MessageBoxCloser closer;
    Click(kExecBtnId);
    ExpectOneCompleteBox(closer.Boxes());
    EXPECT_TRUE(std::filesystem::exists(IniPath()));
}

TEST_F(MainWindowTest, JapaneseTextSurvivesTheClipboardWhateverTheSystemCodePage) {
    // Say which code page the system runs with: the point is that it need
    // not be 932.
    RecordProperty("system_ansi_code_page", static_cast<int>(GetACP()));
    const std::wstring text = L"2024年1月6日  1回中山1日1Ｒ　３歳未勝利～＼";
    Open();
    PutClipboardText(text);
    Click(kPasteBtnId);
    // "\x92\x86\x8e\x52" is 中山.
    EXPECT_NE(EditorText().find("\x92\x86\x8e\x52"), std::string::npos);

    TKelEdit& editor = form_->CommentArea().Editor();
    editor.SelectAll();
    editor.CopyToClipboard();
    EXPECT_EQ(ClipboardUnicodeText(), text + L"\r\n");
}

TEST_F(MainWindowTest, ScreenshotWithPastedRaceText) {
    Open();
    PutClipboardText(WideOf(SampleText()));
    Click(kPasteBtnId);
    SetWindowTextW(Ctl(kFolderEditId), L"C:\\memo\\");
    SetFocus(Ctl(kCommentAreaId));
    // The start of the text in view.
    SendMessageW(Ctl(kCommentAreaId), WM_VSCROLL, SB_TOP, 0);
    RedrawWindow(form_->Handle(), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    Pump();
    const auto file = HostPath("QORVEX_BINARY_DIR") / "screenshots" / "main-window.bmp";
    SaveWindowBitmap(form_->Handle(), file);
    EXPECT_GT(std::filesystem::file_size(file), 100000u);
}

} // namespace
} // namespace qorvex::test
