// The find box driven with real key messages through the program's loop:
// Ctrl+F and Ctrl+H open it, Enter finds, Esc closes, F3 and Shift+F3 go on
// with the box open or closed, Replace and Replace All edit the text (one
// undo step), and what a search has to say shows without a box to click.

#include "support/MainWindowTest.h"

#include "app/Messages.h"
#include "win32/FindBox.h"
#include "win32/Text.h"

#include <commctrl.h>

#include <string>

namespace qorvex::test {

using namespace qorvex::win32;

namespace {

class FindBoxTest : public MainWindowTest {
protected:
    // A key pressed and released on `target` with the modifiers held, as the
    // keyboard posts it.
    void Press(HWND target, WORD key, bool ctrl = false, bool shift = false) {
        BYTE state[256];
        GetKeyboardState(state);
        state[VK_CONTROL] = state[VK_LCONTROL] = ctrl ? 0x80 : 0;
        state[VK_SHIFT] = state[VK_LSHIFT] = shift ? 0x80 : 0;
        SetKeyboardState(state);
        PostMessageW(target, WM_KEYDOWN, key, 1);
        Pump();
        PostMessageW(target, WM_KEYUP, key, 0xC0000001);
        Pump();
        state[VK_CONTROL] = state[VK_LCONTROL] = 0;
        state[VK_SHIFT] = state[VK_LSHIFT] = 0;
        SetKeyboardState(state);
    }

    // A key on whatever has the keyboard.
    void PressOnFocus(WORD key, bool ctrl = false, bool shift = false) {
        HWND focus = GetFocus();
        ASSERT_NE(focus, nullptr);
        Press(focus, key, ctrl, shift);
    }

    // Text typed where the keyboard is, one UTF-16 unit per WM_CHAR, as an
    // input method hands over what it composed.
    void Type(const std::wstring& text) {
        HWND focus = GetFocus();
        ASSERT_NE(focus, nullptr);
        for (const wchar_t unit : text)
            PostMessageW(focus, WM_CHAR, unit, 1);
        Pump();
    }

    void PasteText(const std::wstring& text) {
        PutClipboardText(text);
        Click(kPasteBtnId);
        // The caret to the start, as the user would put it.
        Press(Ctl(kCommentAreaId), VK_HOME, true);
    }

    HWND Editor() const { return Ctl(kCommentAreaId); }
    TKelEdit& Edit() { return form_->CommentArea().Editor(); }
    FindBox& Box() {
        FindBox* box = form_->Find();
        EXPECT_NE(box, nullptr);
        return *box;
    }
    HWND BoxControl(int id) { return Box().Control(id); }
    std::wstring BoxStatus() { return WindowText(BoxControl(kFindStatusId)); }

    std::wstring StatusBarText() {
        HWND bar = form_->StatusBar();
        const auto length = LOWORD(SendMessageW(bar, SB_GETTEXTLENGTHW, 0, 0));
        std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
        SendMessageW(bar, SB_GETTEXTW, 0, reinterpret_cast<LPARAM>(text.data()));
        text.resize(length);
        return text;
    }

    // The selected text of the editor (one row), as UTF-16.
    std::wstring Selected() { return Wide(Edit().SelectedRowText()); }
    std::int32_t CaretColumn() { return Edit().Doc().FCaret.Col; }

    // Ctrl+F in the editor, then `word` typed into the search field.
    void OpenAndType(const std::wstring& word, bool replace = false) {
        Press(Editor(), replace ? 'H' : 'F', true);
        ASSERT_NE(form_->Find(), nullptr);
        ASSERT_TRUE(Box().Visible());
        ASSERT_EQ(GetFocus(), BoxControl(kFindFieldId));
        Type(word);
    }
};

TEST_F(FindBoxTest, CtrlFAJapaneseWordEnterEscThenCtrlCCopiesTheWord) {
    Open();
    PasteText(L"東京 中山 阪神\r\n京都");
    OpenAndType(L"中山");
    PressOnFocus(VK_RETURN);
    EXPECT_EQ(Selected(), L"中山");
    EXPECT_EQ(GetFocus(), BoxControl(kFindFieldId)) << "Enter leaves the keyboard in the field";
    EXPECT_EQ(BoxStatus(), L"");

    PressOnFocus(VK_ESCAPE);
    EXPECT_FALSE(Box().Visible());
    EXPECT_EQ(GetFocus(), Editor());
    PutClipboardText(L"other");
    Press(Editor(), 'C', true);
    EXPECT_EQ(ClipboardUnicodeText(), L"中山");
}

TEST_F(FindBoxTest, TheBoxMovesOffTheMatchItWouldCover) {
    Open();
    // The box opens over the editor's first rows; the match is on one of
    // them.
    PasteText(L"\r\n\r\n\r\n\r\n東京 中山");
    OpenAndType(L"中山");
    PressOnFocus(VK_RETURN);
    ASSERT_EQ(Selected(), L"中山");
    const TKelEdit& edit = Edit();
    POINT caret{edit.View().FCaretX, edit.View().FCaretY};
    ClientToScreen(Editor(), &caret);
    RECT box;
    GetWindowRect(Box().Handle(), &box);
    EXPECT_TRUE(caret.y + edit.View().FRowHeight <= box.top || caret.y >= box.bottom)
        << "row " << caret.y << ".." << caret.y + edit.View().FRowHeight << ", box " << box.top
        << ".." << box.bottom;
}

TEST_F(FindBoxTest, F3GoesOnWithTheBoxClosedAndSaysWhenItWrapsAround) {
    Open();
    PasteText(L"中山 東京 中山");
    OpenAndType(L"中山");
    PressOnFocus(VK_RETURN);
    EXPECT_EQ(CaretColumn(), 4) << "the first match, 中山 at the start";
    // F3 in the box goes on like Enter.
    PressOnFocus(VK_F3);
    EXPECT_EQ(CaretColumn(), 14) << "the second match";
    EXPECT_EQ(BoxStatus(), L"");
    PressOnFocus(VK_F3);
    EXPECT_EQ(CaretColumn(), 4) << "round to the first";
    EXPECT_EQ(BoxStatus(), Wide(app::messages::FindWrapped(true)));

    // Closed, F3 in the editor remembers the text and says it in the
    // status bar until the caret moves.
    PressOnFocus(VK_ESCAPE);
    Press(Editor(), VK_F3);
    EXPECT_EQ(CaretColumn(), 14);
    EXPECT_EQ(Selected(), L"中山");
    Press(Editor(), VK_F3);
    EXPECT_EQ(CaretColumn(), 4);
    EXPECT_EQ(StatusBarText(), Wide(app::messages::FindWrapped(true)));
    EXPECT_FALSE(Box().Visible()) << "no box to click away";
    Press(Editor(), VK_END);
    EXPECT_EQ(StatusBarText(), Wide(app::messages::StatusCaret(1, 9)));

    // F3 in another control of the window finds too.
    SetFocus(Ctl(kFolderEditId));
    Press(Ctl(kFolderEditId), VK_F3);
    EXPECT_EQ(CaretColumn(), 4);
    EXPECT_TRUE(FolderFieldFocused());
}

TEST_F(FindBoxTest, ShiftF3GoesBackAndWrapsToTheEnd) {
    Open();
    PasteText(L"ab\r\nAB ab\r\nxy");
    OpenAndType(L"ab");
    PressOnFocus(VK_ESCAPE);
    Press(Editor(), VK_F3, false, true);
    EXPECT_EQ(Edit().Doc().FCaret.Row, 1) << "round from the start to the last match";
    EXPECT_EQ(CaretColumn(), 5);
    EXPECT_EQ(StatusBarText(), Wide(app::messages::FindWrapped(false)));
    Press(Editor(), VK_F3, false, true);
    EXPECT_EQ(Selected(), L"AB") << "case is ignored unless asked";
    Press(Editor(), VK_F3, false, true);
    EXPECT_EQ(Edit().Doc().FCaret.Row, 0);
    EXPECT_EQ(CaretColumn(), 2);

    // Match case: only the lower-case ones.
    Press(Editor(), 'F', true);
    SendMessageW(BoxControl(kMatchCaseId), BM_CLICK, 0, 0);
    Pump();
    PressOnFocus(VK_ESCAPE);
    Press(Editor(), VK_F3, false, true);
    EXPECT_EQ(Edit().Doc().FCaret.Row, 1);
    EXPECT_EQ(Selected(), L"ab");
    Press(Editor(), VK_F3, false, true);
    EXPECT_EQ(Edit().Doc().FCaret.Row, 0) << "AB is passed over";
    EXPECT_EQ(CaretColumn(), 2);
}

TEST_F(FindBoxTest, CtrlHReplaceAllIsOneStepThatCtrlZTakesBack) {
    Open();
    const std::string before = "\x92\x86\x8E\x52 \x93\x8C\x8B\x9E \x92\x86\x8E\x52\r\n"
                               "\x92\x86\x8E\x52" /* 中山 東京 中山 / 中山 */;
    PasteText(L"中山 東京 中山\r\n中山");
    ASSERT_EQ(EditorText(), before + "\r\n");
    OpenAndType(L"中山", true);
    EXPECT_TRUE(IsWindowVisible(BoxControl(kReplaceFieldId)));
    // Tab moves to the replace field.
    PressOnFocus(VK_TAB);
    ASSERT_EQ(GetFocus(), BoxControl(kReplaceFieldId));
    Type(L"京都");
    SendMessageW(BoxControl(kReplaceAllBtnId), BM_CLICK, 0, 0);
    Pump();
    EXPECT_EQ(EditorText(), "\x8B\x9E\x93\x73 \x93\x8C\x8B\x9E \x8B\x9E\x93\x73\r\n"
                            "\x8B\x9E\x93\x73\r\n" /* 京都 東京 京都 / 京都 */);
    EXPECT_EQ(BoxStatus(), Wide(app::messages::ReplacedCount(3)));

    PressOnFocus(VK_ESCAPE);
    ASSERT_EQ(GetFocus(), Editor());
    Press(Editor(), 'Z', true);
    EXPECT_EQ(EditorText(), before + "\r\n");
}

TEST_F(FindBoxTest, ReplaceReplacesTheSelectedMatchAndSelectsTheNext) {
    Open();
    PasteText(L"ab ab ab");
    OpenAndType(L"ab", true);
    PressOnFocus(VK_TAB);
    Type(L"xyz");
    // Alt+R, the access key of Replace: the first press only finds.
    PostMessageW(GetFocus(), WM_SYSCHAR, 'r', 0x20000001);
    Pump();
    EXPECT_EQ(EditorText(), "ab ab ab\r\n");
    EXPECT_EQ(CaretColumn(), 2);
    SendMessageW(BoxControl(kReplaceBtnId), BM_CLICK, 0, 0);
    Pump();
    EXPECT_EQ(EditorText(), "xyz ab ab\r\n");
    EXPECT_EQ(Selected(), L"ab");
    EXPECT_EQ(CaretColumn(), 6);
}

TEST_F(FindBoxTest, TabAccessKeysAndReturnOnAButtonWorkAsInADialog) {
    Open();
    PasteText(L"ab ab");
    OpenAndType(L"ab", true);
    PressOnFocus(VK_TAB);
    Type(L"c");
    // The match-case box, Find Next, Find Previous, Replace, Replace All.
    for (int i = 0; i < 5; ++i)
        PressOnFocus(VK_TAB);
    ASSERT_EQ(GetFocus(), BoxControl(kReplaceAllBtnId));
    PressOnFocus(VK_RETURN);
    EXPECT_EQ(EditorText(), "c c\r\n") << "Return pressed the focused button, not Find Next";
    PressOnFocus(VK_TAB, false, true);
    EXPECT_EQ(GetFocus(), BoxControl(kReplaceBtnId));
    // Alt+N: the search field's label hands the keyboard to the field.
    PostMessageW(GetFocus(), WM_SYSCHAR, 'n', 0x20000001);
    Pump();
    EXPECT_EQ(GetFocus(), BoxControl(kFindFieldId)) << GetDlgCtrlID(GetFocus());
}

TEST_F(FindBoxTest, OpeningItAgainRefocusesTheOneBox) {
    Open();
    PasteText(L"ab ab");
    OpenAndType(L"ab");
    FindBox* first = form_->Find();
    PressOnFocus(VK_RETURN);
    SetFocus(Editor());
    Press(Editor(), 'F', true);
    EXPECT_EQ(form_->Find(), first);
    EXPECT_EQ(GetFocus(), BoxControl(kFindFieldId));
    EXPECT_EQ(WindowText(BoxControl(kFindFieldId)), L"ab");
    // Ctrl+H in the box adds the replace field to it, keeping the text.
    PressOnFocus('H', true);
    EXPECT_EQ(form_->Find(), first);
    EXPECT_TRUE(IsWindowVisible(BoxControl(kReplaceFieldId)));
    EXPECT_EQ(WindowText(BoxControl(kFindFieldId)), L"ab");
    EXPECT_EQ(GetFocus(), BoxControl(kFindFieldId));
    EXPECT_EQ(EditorText(), "ab ab\r\n") << "Ctrl+H is no Backspace";
    int boxes = 0;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM count) {
            wchar_t name[32] = {};
            GetClassNameW(window, name, 32);
            if (std::wstring(name) == kFindBoxClass)
                ++*reinterpret_cast<int*>(count);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&boxes));
    EXPECT_EQ(boxes, 1);
}

TEST_F(FindBoxTest, TheBoxWaitsWhileExecRuns) {
    Open();
    PasteText(L"ab ab");
    OpenAndType(L"ab", true);
    const HWND box = Box().Handle();
    RunProgress progress;
    bool enabledDuringRun = true;
    form_->RunWhileBusy(progress, [&] { enabledDuringRun = IsWindowEnabled(box) != FALSE; });
    EXPECT_FALSE(enabledDuringRun);
    EXPECT_TRUE(IsWindowEnabled(box));
}

TEST_F(FindBoxTest, TheSelectionOnOneRowBecomesTheSearchText) {
    Open();
    PasteText(L"東京 中山\r\n阪神");
    // With nothing to search for yet, F3 opens the box.
    Press(Editor(), VK_F3);
    ASSERT_NE(form_->Find(), nullptr);
    EXPECT_TRUE(Box().Visible());
    EXPECT_EQ(WindowText(BoxControl(kFindFieldId)), L"");
    PressOnFocus(VK_ESCAPE);

    Edit().SelectRange({0, 5}, {0, 9});
    Press(Editor(), 'F', true);
    EXPECT_EQ(WindowText(BoxControl(kFindFieldId)), L"中山");
    DWORD from = 0, to = 0;
    SendMessageW(BoxControl(kFindFieldId), EM_GETSEL, reinterpret_cast<WPARAM>(&from),
                 reinterpret_cast<LPARAM>(&to));
    EXPECT_EQ(from, 0u);
    EXPECT_EQ(to, 2u);
    EXPECT_FALSE(IsWindowVisible(BoxControl(kReplaceFieldId)));

    // A selection over two rows is not a search text.
    PressOnFocus(VK_ESCAPE);
    Edit().SelectRange({0, 0}, {1, 2});
    Press(Editor(), 'F', true);
    EXPECT_EQ(WindowText(BoxControl(kFindFieldId)), L"中山");
}

TEST_F(FindBoxTest, WhatCannotBeFoundIsSaidInTheBox) {
    Open();
    PasteText(L"東京 中山");
    struct Case {
        std::wstring typed;
        std::string said;
    } cases[] = {
        {L"阪神", app::messages::FindNotFound("\x8D\xE3\x90\x5F" /* 阪神 */)},
        // Hangul has no Shift-JIS form: nothing in the text can match it.
        {L"\xD55C", app::messages::FindTextNotShiftJis(false)},
    };
    for (const Case& c : cases) {
        Press(Editor(), 'F', true);
        SetWindowTextW(BoxControl(kFindFieldId), L"");
        Type(c.typed);
        PressOnFocus(VK_RETURN);
        EXPECT_EQ(BoxStatus(), Wide(c.said));
        EXPECT_FALSE(Edit().HasSelection());
        PressOnFocus(VK_ESCAPE);
    }
}

TEST_F(FindBoxTest, ReplaceChangesNothingInAReadOnlyEditor) {
    Open();
    PasteText(L"ab ab");
    Edit().SetReadOnly(true);
    OpenAndType(L"ab", true);
    PressOnFocus(VK_TAB);
    Type(L"x");
    for (const int button : {kReplaceBtnId, kReplaceAllBtnId}) {
        SendMessageW(BoxControl(button), BM_CLICK, 0, 0);
        Pump();
        EXPECT_EQ(EditorText(), "ab ab\r\n");
        EXPECT_EQ(BoxStatus(), Wide(app::messages::ReplaceRefused()));
    }
}

TEST_F(FindBoxTest, ScreenshotOfTheReplaceForm) {
    Open();
    PasteText(L"2024年1月6日 1回中山1日1Ｒ\r\n中山 東京 中山");
    OpenAndType(L"中山", true);
    PressOnFocus(VK_TAB);
    Type(L"京都");
    SendMessageW(BoxControl(kReplaceAllBtnId), BM_CLICK, 0, 0);
    Pump();
    SetFocus(BoxControl(kFindFieldId));
    // The pointer away from the picture.
    SetCursorPos(0, 0);
    RedrawWindow(Box().Handle(), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    const auto file = ScreenshotPath("find-box.bmp");
    SaveWindowBitmap(Box().Handle(), file);
    EXPECT_TRUE(std::filesystem::exists(file));

    // The box over the window, a match selected in the editor.
    PressOnFocus(VK_RETURN);
    RedrawWindow(form_->Handle(), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    RECT window, box, area;
    GetWindowRect(form_->Handle(), &window);
    GetWindowRect(Box().Handle(), &box);
    UnionRect(&area, &window, &box);
    const auto whole = ScreenshotPath("find-box-over-window.bmp");
    SaveScreenBitmap(area, whole);
    EXPECT_TRUE(std::filesystem::exists(whole));
}

} // namespace
} // namespace qorvex::test
