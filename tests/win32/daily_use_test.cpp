// Daily use of the main window through real messages: a paste that keeps
// its line whole, the keyboard back in the editor after a button, Open and
// Save with the title's mark and the question on a close, the text of no
// file back after a restart, and the recent memo folders.

#include "support/EditorRows.h"
#include "support/MainWindowTest.h"
#include "support/WhenDialogShows.h"

#include "app/FileText.h"
#include "app/Messages.h"
#include "platform/cp932.h"

#include <fstream>
#include <iterator>
#include <optional>

namespace qorvex::test {

using namespace qorvex::win32;

namespace {

class DailyUseTest : public MainWindowTest {
protected:
    HWND Editor() const { return Ctl(kCommentAreaId); }
    TKelEdit& Edit() { return form_->CommentArea().Editor(); }

    // A character typed on the keyboard: it goes where the focus is.
    void Type(wchar_t c) {
        PostMessageW(GetFocus(), WM_CHAR, c, 1);
        Pump();
    }
    std::wstring Title() const { return WindowText(form_->Handle()); }
    void OpenAtStart(const std::filesystem::path& file) {
        form_->OpenedAtStart(file, app::ReadFileRows(file));
        Pump();
    }
    // Presses a button of the program's message box as soon as it shows.
    static void PressBoxButton(int index) {
        static std::optional<WhenBoxShows> pending;
        pending.emplace(
            [index](HWND box) { PostMessageW(box, WM_COMMAND, kMessageFirstButtonId + index, 0); });
    }
};

TEST_F(DailyUseTest, CtrlVInsideALineKeepsItWhole) {
    Open();
    SetText(Edit(), "abc def");
    Edit().MoveCaretTo({0, 4}, true);
    PutClipboardText(L"XYZ");
    CtrlKeyInEditor('V');
    EXPECT_EQ(EditorText(), "abc XYZdef");
    // At the end of the line the paste still ends with a line break.
    Edit().MoveCaretTo({0, 10}, true);
    CtrlKeyInEditor('V');
    EXPECT_EQ(EditorText(), "abc XYZdefXYZ\r\n");
}

TEST_F(DailyUseTest, AfterClickingPasteUndoOrClearTheKeysGoToTheEditor) {
    Open();
    PutClipboardText(L"abc");
    for (const int button : {kPasteBtnId, kUndoBtnId, kClearBtnId}) {
        SetFocus(Ctl(button)); // a click gives the button the focus
        Click(button);
        EXPECT_EQ(GetFocus(), Editor()) << button;
    }
    SetFocus(Ctl(kPasteBtnId));
    Click(kPasteBtnId);
    Type(L'x');
    EXPECT_EQ(EditorText(), "abc\r\nx");
    CtrlKeyInEditor('Z');
    EXPECT_EQ(EditorText(), "abc\r\n");
}

TEST_F(DailyUseTest, CtrlSSavesTheOpenedFileAndARestartWithItShowsTheSavedText) {
    const auto file = dir_.Path() / "race.txt";
    dir_.Write("race.txt", "1R \x92\x86\x8e\x52\r\n"); // 中山
    Open();
    OpenAtStart(file);
    EXPECT_EQ(Title(), L"race.txt - Qorvex Ver1.5");
    Edit().MoveCaretTo({1, 0}, true);
    SetFocus(Editor());
    Type(L'x');
    EXPECT_EQ(Title(), L"*race.txt - Qorvex Ver1.5");
    CtrlKeyInEditor('S');
    EXPECT_EQ(Title(), L"race.txt - Qorvex Ver1.5");
    EXPECT_EQ(dir_.Read("race.txt"), "1R \x92\x86\x8e\x52\r\nx");
    Close();

    Open();
    OpenAtStart(file);
    EXPECT_EQ(EditorText(), "1R \x92\x86\x8e\x52\r\nx");
    EXPECT_FALSE(std::filesystem::exists(app::KeptTextPath(IniPath())))
        << "text of a file is not kept beside Com.ini";
}

TEST_F(DailyUseTest, ClosingOverUnsavedChangesAsksAndCancelKeepsTheWindow) {
    const auto file = dir_.Path() / "race.txt";
    dir_.Write("race.txt", "old");
    Open();
    OpenAtStart(file);
    SetFocus(Editor());
    Type(L'x');
    PressBoxButton(2); // キャンセル
    SendMessageW(form_->Handle(), WM_CLOSE, 0, 0);
    Pump();
    ASSERT_TRUE(IsWindow(form_->Handle())) << "Cancel keeps the window";
    PressBoxButton(1); // 保存しない
    Close();
    EXPECT_EQ(dir_.Read("race.txt"), "old");
}

TEST_F(DailyUseTest, SaveAsNamesTheFileAndTheTextThenBelongsToIt) {
    Open();
    SetFocus(Editor());
    Type(L'a');
    const auto file = dir_.Path() / "saved.txt";
    form_->SetFileChooser([&](bool save) -> std::optional<std::filesystem::path> {
        EXPECT_TRUE(save);
        return file;
    });
    CtrlKeyInEditor('S'); // no file yet: asks for a name
    EXPECT_EQ(dir_.Read("saved.txt"), "a");
    EXPECT_EQ(Title(), L"saved.txt - Qorvex Ver1.5");
    ASSERT_TRUE(form_->Document().File());
}

TEST_F(DailyUseTest, TheTextOfNoFileComesBackAfterARestartAndClearLeavesNothing) {
    Open();
    PutClipboardText(L"2024\r\n1R \u4e2d\u5c71");
    Click(kPasteBtnId);
    Edit().MoveCaretTo({1, 3}, true);
    Close();
    ASSERT_TRUE(std::filesystem::exists(app::KeptTextPath(IniPath())));

    Open();
    form_->RestoreKeptText();
    EXPECT_EQ(EditorText(), "2024\r\n1R \x92\x86\x8e\x52\r\n");
    EXPECT_EQ(Edit().Caret(), (DisplayPos{1, 3}));
    EXPECT_EQ(Title(), L"Qorvex Ver1.5");
    Click(kClearBtnId);
    Close();

    Open();
    form_->RestoreKeptText();
    EXPECT_EQ(EditorText(), "");
}

TEST_F(DailyUseTest, TheFolderFieldOffersTheFoldersOfCompletedRunsNewestFirst) {
    dir_.Write("Com.ini", "[RecentFolders]\r\nFolder1=C:\\a\\\r\nFolder2=D:\\b\\\r\n");
    Open();
    const HWND field = Ctl(kFolderEditId);
    ASSERT_EQ(SendMessageW(field, CB_GETCOUNT, 0, 0), 2);
    wchar_t text[64] = {};
    SendMessageW(field, CB_GETLBTEXT, 1, reinterpret_cast<LPARAM>(text));
    EXPECT_STREQ(text, L"D:\\b\\");
    // Picking one from the list sets the field.
    SendMessageW(field, CB_SETCURSEL, 1, 0);
    EXPECT_EQ(WindowText(field), L"D:\\b\\");
}

} // namespace
} // namespace qorvex::test
