// The mouse over the main window's editor, through real messages and the
// program's own message loop treatment: a click gives the editor the
// keyboard (keys no longer press buttons through their access keys), and
// the right button opens the edit menu without moving the caret.

#include "support/MainWindowTest.h"

#include <windowsx.h>

namespace qorvex::test {

using namespace qorvex::win32;

namespace {

class MainWindowMouseTest : public MainWindowTest {
protected:
    TKelEdit& Edit() { return form_->CommentArea().Editor(); }

    // Client point of the boundary before byte column `col` of row `row`.
    LPARAM At(std::int32_t row, std::int32_t col) {
        const std::string_view text = Edit().Doc().Lines.Get(row);
        const int x = TextLeftMargin + Edit().Canvas().TextWidth(Edit().ExpandTabs(
                                           std::string_view(text).substr(0, std::size_t(col))));
        const int y = TextTopMargin + row * Edit().View().FRowHeight + Edit().View().FRowHeight / 2;
        return MAKELPARAM(x, y);
    }

    // A left click as the window system delivers it.
    void ClickWindow(HWND window, LPARAM point) {
        PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, point);
        PostMessageW(window, WM_LBUTTONUP, 0, point);
        Pump();
    }

    // Characters typed on the keyboard go to the window with the focus.
    void TypeChars(const char* chars) {
        for (const char* c = chars; *c; ++c)
            PostMessageW(GetFocus(), WM_CHAR, static_cast<unsigned char>(*c), 1);
        Pump();
    }
};

TEST_F(MainWindowMouseTest, ClickingButtonThenEditorThenTypingTypesIntoTheEditor) {
    Open();
    PutClipboardText(L"abc");
    Click(kPasteBtnId);
    Click(kPasteBtnId);
    ASSERT_EQ(EditorText(), "abc\r\nabc\r\n");

    RECT button;
    GetClientRect(Ctl(kUndoBtnId), &button);
    ClickWindow(Ctl(kUndoBtnId), MAKELPARAM(button.right / 2, button.bottom / 2));
    ASSERT_EQ(GetFocus(), Ctl(kCommentAreaId)) << "after the button the keys are the editor's";
    ASSERT_EQ(EditorText(), "abc\r\n") << "the button was pressed";

    ClickWindow(Ctl(kCommentAreaId), At(0, 1));
    EXPECT_EQ(GetFocus(), Ctl(kCommentAreaId));
    TypeChars("kc");
    EXPECT_EQ(EditorText(), "akcbc\r\n");
}

// Opens the popup menu by the right button; a timer notes the menu window
// and closes the menu, as a user pressing Esc would.
bool& MenuSeen() {
    static bool seen = false;
    return seen;
}

// What the open menu held: its commands, and whether every item that is not
// a separator is drawn by the program (readable without a Japanese UI font).
struct SeenMenu {
    std::vector<UINT> ids;
    bool allOwnerDrawn = true;
};
SeenMenu& MenuHeld() {
    static SeenMenu held;
    return held;
}

BOOL CALLBACK FindMenu(HWND window, LPARAM) {
    wchar_t cls[16] = {};
    GetClassNameW(window, cls, 16);
    if (std::wstring(cls) != L"#32768" || !IsWindowVisible(window))
        return TRUE;
    MenuSeen() = true;
    const auto menu = reinterpret_cast<HMENU>(SendMessageW(window, MN_GETHMENU, 0, 0));
    for (int i = 0; menu && i < GetMenuItemCount(menu); ++i) {
        MENUITEMINFOW info{};
        info.cbSize = sizeof info;
        info.fMask = MIIM_FTYPE | MIIM_ID;
        GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info);
        if (info.fType & MFT_SEPARATOR)
            continue;
        MenuHeld().ids.push_back(info.wID);
        if (!(info.fType & MFT_OWNERDRAW))
            MenuHeld().allOwnerDrawn = false;
    }
    return TRUE;
}

void CALLBACK CloseMenu(HWND, UINT, UINT_PTR, DWORD) {
    EnumThreadWindows(GetCurrentThreadId(), &FindMenu, 0);
    EndMenu();
}

TEST_F(MainWindowMouseTest, RightButtonOpensTheEditMenuWithoutMovingTheCaret) {
    Open();
    PutClipboardText(L"abcdef");
    Click(kPasteBtnId);
    Edit().MoveCaretTo({0, 2}, true);
    MenuSeen() = false;
    MenuHeld() = {};
    const UINT_PTR timer = SetTimer(nullptr, 0, 100, &CloseMenu);
    SendMessageW(Ctl(kCommentAreaId), WM_RBUTTONDOWN, MK_RBUTTON, At(0, 5));
    SendMessageW(Ctl(kCommentAreaId), WM_RBUTTONUP, 0, At(0, 5));
    KillTimer(nullptr, timer);
    Pump();
    EXPECT_TRUE(MenuSeen());
    // The editor's entries, then the window's Undo Exec, all drawn by us.
    ASSERT_FALSE(MenuHeld().ids.empty());
    EXPECT_EQ(MenuHeld().ids.front(), static_cast<UINT>(cmd::Undo));
    EXPECT_EQ(MenuHeld().ids.back(), static_cast<UINT>(kUndoExecId));
    EXPECT_TRUE(MenuHeld().allOwnerDrawn);
    EXPECT_EQ(Edit().Caret(), (DisplayPos{0, 2}));
    EXPECT_EQ(EditorText(), "abcdef\r\n");
}

} // namespace
} // namespace qorvex::test
