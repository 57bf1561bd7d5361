// The main window as the user first sees it: its frame, controls, fonts,
// tooltips and menu, and the settings it starts from and stores on close.

#include "support/MainWindowTest.h"
#include "win32/Text.h"

#include <commctrl.h>

namespace qorvex::test {

using namespace qorvex::win32;

namespace {

// MulDiv rounds to the nearest whole number, with halves going up: at one and a half times the
// design DPI, 527 gives 790.5 and so 791. Expected values have to be rounded in the same way to
// match to the pixel.
int Scaled(const TForm1& form, int designPixels) {
    return MulDiv(designPixels, form.Dpi(), kDesignDpi);
}

// Measured from the live window, because the bar's height is not part of the designed layout and
// has to be added to it.
int StatusBarHeight(const TForm1& form) {
    RECT r;
    GetWindowRect(form.StatusBar(), &r);
    return r.bottom - r.top;
}

TEST_F(MainWindowTest, FrameIsResizableAndTheDesignedClientAreaIsTheSmallest) {
    TForm1& form = Open();
    EXPECT_EQ(WindowText(form.Handle()), L"Qorvex Ver1.5");
    const LONG_PTR style = GetWindowLongPtrW(form.Handle(), GWL_STYLE);
    EXPECT_TRUE(style & WS_SYSMENU);
    EXPECT_TRUE(style & WS_MINIMIZEBOX);
    EXPECT_TRUE(style & WS_MAXIMIZEBOX);
    EXPECT_TRUE(style & WS_THICKFRAME);
    // The designed layout, with the status bar below it.
    ASSERT_TRUE(form.StatusBar());
    EXPECT_GT(StatusBarHeight(form), 0);
    RECT client;
    GetClientRect(form.Handle(), &client);
    EXPECT_EQ(client.right, Scaled(form, 527));
    EXPECT_EQ(client.bottom, Scaled(form, 349) + StatusBarHeight(form));
    // It is the smallest size the window takes.
    RECT outer;
    GetWindowRect(form.Handle(), &outer);
    MINMAXINFO limits{};
    // The window is asked directly, with limits starting at zero, so the values compared come from
    // its own answer. The minimum tracking size includes the frame, which is why it is compared
    // with the outer rectangle and not with the client area.
    SendMessageW(form.Handle(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
    EXPECT_EQ(limits.ptMinTrackSize.x, outer.right - outer.left);
    EXPECT_EQ(limits.ptMinTrackSize.y, outer.bottom - outer.top);
}

TEST_F(MainWindowTest, ControlsSitAtTheirPlacesInTabOrderWithCaptions) {
    TForm1& form = Open();
    HWND previous = nullptr;
    // The table's order is also the expected tab order: previous holds the last control that is a
    // tab stop, and the next one must follow it.
    for (const ControlLayout& item : kControls) {
        SCOPED_TRACE(item.id);
        HWND control = Ctl(item.id);
        ASSERT_TRUE(control);
        RECT r;
        GetWindowRect(control, &r);
        // A null source window means screen coordinates. The rectangle is passed as two points, so
        // both corners are converted to the form's client area.
        MapWindowPoints(nullptr, form.Handle(), reinterpret_cast<POINT*>(&r), 2);
        if (item.kind == ControlKind::CheckBox) {
            // A check box grows (and the one beside it moves) only when the
            // chosen font makes its caption wider than designed.
            EXPECT_GE(r.left, Scaled(form, item.x));
            EXPECT_GE(r.right - r.left, Scaled(form, item.width));
        } else {
            EXPECT_EQ(r.left, Scaled(form, item.x));
            EXPECT_EQ(r.right - r.left, Scaled(form, item.width));
        }
        EXPECT_EQ(r.top, Scaled(form, item.y));
        if (item.kind == ControlKind::Edit) {
            // A closed drop-down is as high as its font makes it; it stays
            // in its row.
            EXPECT_GT(r.bottom - r.top, Scaled(form, 16));
            EXPECT_LE(r.bottom, Scaled(form, kClientHeight));
        } else {
            EXPECT_EQ(r.bottom - r.top, Scaled(form, item.height));
        }
        if (item.kind == ControlKind::Button || item.kind == ControlKind::CheckBox) {
            EXPECT_EQ(WindowText(control), Caption(item.caption));
        }
        // The folder field's label is no stop of the tab order.
        if (item.kind == ControlKind::Label) {
            // Leaves previous untouched, so the control after the label is checked against the one
            // before it.
            EXPECT_EQ(WindowText(control), L"メモデータフォルダ");
            continue;
        }
        if (previous) {
            // FALSE asks for the next control and not the one before. The first control in the
            // table has no predecessor to be checked against.
            EXPECT_EQ(GetNextDlgTabItem(form.Handle(), previous, FALSE), control);
        }
        previous = control;
    }
    EXPECT_TRUE(Checked(kFarlongChkId));
    EXPECT_TRUE(Checked(kPaceChkId));
}

// Reads the font a control really uses. If the control reports no font, GetObjectW fails and the
// zeroed structure is returned, so the face name is empty. The font handle still belongs to the
// window and must not be deleted here.
LOGFONTW FontOf(HWND control) {
    LOGFONTW font{};
    auto handle = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
    GetObjectW(handle, sizeof font, &font);
    return font;
}

TEST_F(MainWindowTest, FontsAreRequestedWithTheShiftJisCharacterSet) {
    TForm1& form = Open();
    const LOGFONTW button = FontOf(Ctl(kExecBtnId));
    EXPECT_STREQ(button.lfFaceName, L"ＭＳ Ｐゴシック");
    EXPECT_EQ(button.lfCharSet, SHIFTJIS_CHARSET);
    // A negative height asks for the character height without the internal leading, so the sign
    // matters as well as the number.
    EXPECT_EQ(button.lfHeight, -Scaled(form, 12));
    const LOGFONTW box = FontOf(Ctl(kPaceChkId));
    EXPECT_STREQ(box.lfFaceName, L"ＭＳ Ｐゴシック");
    const LOGFONTW folder = FontOf(Ctl(kFolderEditId));
    EXPECT_STREQ(folder.lfFaceName, L"ＭＳ ゴシック");
    EXPECT_EQ(folder.lfCharSet, SHIFTJIS_CHARSET);
}

TEST_F(MainWindowTest, TooltipsNameEachButtonAndTheFolderField) {
    TForm1& form = Open();
    HWND tip = nullptr;
    // The tooltip is a top-level window and not a child of the form, so it is looked for among
    // this thread's windows. The lambda captures nothing, as it has to convert to a plain
    // callback, and hands its result back through the LPARAM.
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND w, LPARAM out) -> BOOL {
            wchar_t cls[64] = {};
            GetClassNameW(w, cls, 64);
            if (std::wstring(cls) == TOOLTIPS_CLASSW) {
                *reinterpret_cast<HWND*>(out) = w;
                // FALSE ends the enumeration at the first tooltip window.
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&tip));
    ASSERT_TRUE(tip);
    for (const ControlLayout& item : kControls) {
        if (!item.hint)
            continue;
        // Cleared for each control, so a tool that is not registered gives an empty text and not
        // the hint of the control before.
        wchar_t text[80] = {};
        TTTOOLINFOW info{};
        // This size leaves out the last, reserved field, which older versions of the common
        // controls do not accept.
        info.cbSize = TTTOOLINFOW_V2_SIZE;
        info.hwnd = form.Handle();
        // A tool is found by its owner window together with its id, and here the id is the
        // control's own window handle.
        info.uId = reinterpret_cast<UINT_PTR>(Ctl(item.id));
        info.lpszText = text;
        SendMessageW(tip, TTM_GETTEXTW, 80, reinterpret_cast<LPARAM>(&info));
        EXPECT_EQ(std::wstring(text), Caption(item.hint));
    }
}

TEST_F(MainWindowTest, EditMenuHoldsUndoSeparatorPasteAndUndoExec) {
    TForm1& form = Open();
    HMENU menu = form.EditMenu();
    // This has to stop the test when it fails: GetMenuState returns -1 for a missing item, and
    // with all its bits set that would pass the separator checks below.
    ASSERT_EQ(GetMenuItemCount(menu), 5);
    wchar_t text[64] = {};
    GetMenuStringW(menu, 0, text, 64, MF_BYPOSITION);
    EXPECT_STREQ(text, L"元に戻す(&U)\tCtrl+Z");
    EXPECT_EQ(GetMenuItemID(menu, 0), static_cast<UINT>(kUndo1Id));
    EXPECT_EQ(GetMenuState(menu, 1, MF_BYPOSITION) & MF_SEPARATOR, static_cast<UINT>(MF_SEPARATOR));
    GetMenuStringW(menu, 2, text, 64, MF_BYPOSITION);
    EXPECT_STREQ(text, L"貼り付け(&P)\tCtrl+V");
    EXPECT_EQ(GetMenuItemID(menu, 2), static_cast<UINT>(kPaste1Id));
    EXPECT_EQ(GetMenuState(menu, 3, MF_BYPOSITION) & MF_SEPARATOR, static_cast<UINT>(MF_SEPARATOR));
    GetMenuStringW(menu, 4, text, 64, MF_BYPOSITION);
    EXPECT_STREQ(text, L"Exec を元に戻す(&X)");
    EXPECT_EQ(GetMenuItemID(menu, 4), static_cast<UINT>(kUndoExecId));
}

// ---- settings at start and close ----

TEST_F(MainWindowTest, FirstStartWithoutSettingsThenCloseStoresAndRestoresThePosition) {
    Open();
    EXPECT_EQ(OuterTopLeft().x, 193);
    EXPECT_EQ(OuterTopLeft().y, 137);
    EXPECT_TRUE(Checked(kFarlongChkId));
    EXPECT_TRUE(Checked(kPaceChkId));
    EXPECT_EQ(WindowText(Ctl(kFolderEditId)), L"");
    // Opening alone writes no settings; the file appears with the close below.
    EXPECT_FALSE(std::filesystem::exists(IniPath()));

    SetWindowPos(form_->Handle(), nullptr, 260, 120, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    Pump();
    Close();
    // rfind with position 0 can match only at the start, so this checks that the file begins with
    // the position and leaves open what follows.
    EXPECT_EQ(dir_.Read("Com.ini").rfind("[Position]\r\nLeft=260\r\nTop=120\r\n", 0), 0u);

    Open();
    EXPECT_EQ(OuterTopLeft().x, 260);
    EXPECT_EQ(OuterTopLeft().y, 120);
}

TEST_F(MainWindowTest, ClosingWhileMinimisedStoresThePlaceTheWindowComesBackTo) {
    Open();
    SetWindowPos(form_->Handle(), nullptr, 300, 150, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    ShowWindow(form_->Handle(), SW_MINIMIZE);
    Pump();
    ASSERT_TRUE(IsIconic(form_->Handle()));
    Close();
    // A minimised window is parked far off the screen, so its current rectangle would give a
    // useless position. The stored one has to be the restored place, 300 and 150.
    EXPECT_EQ(dir_.Read("Com.ini").rfind("[Position]\r\nLeft=300\r\nTop=150\r\n", 0), 0u);
}

TEST_F(MainWindowTest, StoredOptionsAndABadLeftValue) {
    dir_.Write("Com.ini", "[Checked]\r\n3F=0\r\n[Position]\r\nLeft=abc\r\n");
    Open();
    EXPECT_FALSE(Checked(kFarlongChkId));
    EXPECT_TRUE(Checked(kPaceChkId));
    // The section exists, but Left is not a number and Top is absent, and both become 100. This
    // differs from a start without a settings file, which opens at 193 and 137.
    EXPECT_EQ(OuterTopLeft().x, 100);
    EXPECT_EQ(OuterTopLeft().y, 100);
}

TEST_F(MainWindowTest, StoredFolderFillsTheFolderField) {
    // "\x83\x81\x83\x82" is メモ.
    dir_.Write("Com.ini", "[Folder]\r\nName=C:\\\x83\x81\x83\x82\\\r\n");
    Open();
    // The settings file holds Shift-JIS bytes, two for each of these characters, and the field has
    // to show them as Unicode.
    EXPECT_EQ(WindowText(Ctl(kFolderEditId)), L"C:\\メモ\\");
}

TEST_F(MainWindowTest, APositionOffEveryMonitorOpensAtTheDesignedPlace) {
    dir_.Write("Com.ini", "[Position]\r\nLeft=-5000\r\nTop=-5000\r\n");
    Open();
    // Here -5000 is a readable number, so the fallback of 100 does not apply; the place is turned
    // down because no monitor shows it.
    EXPECT_EQ(OuterTopLeft().x, 193);
    EXPECT_EQ(OuterTopLeft().y, 137);
}

} // namespace
} // namespace qorvex::test

namespace qorvex::test {
namespace {

TEST_F(MainWindowTest, TabMovesBetweenControlsButTheEditorKeepsItsTabs) {
    TForm1& form = Open();
    SetFocus(Ctl(kFolderEditId));
    // Posted and not sent: a sent message goes straight to the window procedure and would pass by
    // the key handling in the message loop.
    PostMessageW(Ctl(kFolderEditId), WM_KEYDOWN, VK_TAB, 1);
    Pump();
    EXPECT_EQ(GetFocus(), Ctl(kFolderOpenBtnId));

    SetFocus(Ctl(kCommentAreaId));
    PostMessageW(Ctl(kCommentAreaId), WM_KEYDOWN, VK_TAB, 1);
    PostMessageW(Ctl(kCommentAreaId), WM_CHAR, L'\t', 1);
    Pump();
    EXPECT_EQ(GetFocus(), Ctl(kCommentAreaId));
    EXPECT_EQ(EditorText(), "\t");

    // An editor that does not want tabs lets Tab move the focus on.
    form.CommentArea().Editor().SetWantTabs(false);
    PostMessageW(Ctl(kCommentAreaId), WM_KEYDOWN, VK_TAB, 1);
    Pump();
    // The text below is still the one tab typed earlier, so this key press moved the focus without
    // adding a second.
    EXPECT_NE(GetFocus(), Ctl(kCommentAreaId));
    EXPECT_EQ(EditorText(), "\t");
    form.CommentArea().Editor().SetWantTabs(true);
}

TEST_F(MainWindowTest, TypingReachesTheEditorThroughTheProgramsMessageLoop) {
    Open();
    SetFocus(Ctl(kCommentAreaId));
    for (const wchar_t c : std::wstring(L"ab"))
        PostMessageW(Ctl(kCommentAreaId), WM_CHAR, c, 1);
    // Return goes to the editor, not to a default button.
    PostMessageW(Ctl(kCommentAreaId), WM_KEYDOWN, VK_RETURN, 1);
    PostMessageW(Ctl(kCommentAreaId), WM_CHAR, L'\r', 1);
    PostMessageW(Ctl(kCommentAreaId), WM_CHAR, L'c', 1);
    PostMessageW(Ctl(kCommentAreaId), WM_KEYDOWN, VK_BACK, 1);
    PostMessageW(Ctl(kCommentAreaId), WM_CHAR, L'\b', 1);
    PostMessageW(Ctl(kCommentAreaId), WM_CHAR, L'd', 1);
    Pump();
    // The c is typed and then erased by the backspace, which leaves ab, the line break and d.
    EXPECT_EQ(EditorText(), "ab\r\nd");
    EXPECT_EQ(GetFocus(), Ctl(kCommentAreaId));
}

TEST_F(MainWindowTest, AltAndTheAccessKeyClicksTheButtonFromTheEditor) {
    Open();
    PutClipboardText(L"abc");
    SetFocus(Ctl(kCommentAreaId));
    // Bit 29 of the LPARAM says that Alt is held down; the 1 is the repeat count.
    PostMessageW(Ctl(kCommentAreaId), WM_SYSCHAR, L'p', 1 | (1 << 29));
    Pump();
    EXPECT_EQ(EditorText(), "abc\r\n");
}

TEST_F(MainWindowTest, AMoveToAMonitorOfAnotherDpiScalesControlsAndFonts) {
    TForm1& form = Open();
    RECT suggested{100, 100, 100 + 800, 100 + 600};
    // The message is sent by hand, so no second monitor is needed. Both halves of the WPARAM carry
    // the new DPI, and the LPARAM points to the suggested outer rectangle.
    SendMessageW(form.Handle(), WM_DPICHANGED, MAKEWPARAM(144, 144),
                 reinterpret_cast<LPARAM>(&suggested));
    Pump();
    EXPECT_EQ(form.Dpi(), 144);
    RECT r;
    GetWindowRect(Ctl(kExecBtnId), &r);
    MapWindowPoints(nullptr, form.Handle(), reinterpret_cast<POINT*>(&r), 2);
    // Where the button sits from the right and bottom of the designed
    // layout, scaled: (527 - 370) and (349 - 323) x 1.5, rounded.
    RECT client;
    GetClientRect(form.Handle(), &client);
    // 527 and 370 become 790.5 and 555, so the distance is 791 - 555 = 236. Each edge is rounded
    // before the subtraction, as the layout is. Distances are used because the suggested window
    // need not give exactly the scaled client area.
    EXPECT_EQ(client.right - r.left, 791 - 555);
    EXPECT_EQ(client.bottom - StatusBarHeight(form) - r.top, 524 - 485);
    EXPECT_EQ(r.right - r.left, 113);
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(Ctl(kExecBtnId), WM_GETFONT, 0, 0)),
               sizeof font, &font);
    EXPECT_EQ(font.lfHeight, -18);
}

} // namespace
} // namespace qorvex::test

namespace qorvex::test {
namespace {

// A client rectangle starts at 0,0, so its right and bottom can be read as width and height.
RECT ClientRectOf(HWND window) {
    RECT r;
    GetClientRect(window, &r);
    return r;
}

RECT PlaceIn(HWND parent, HWND control) {
    RECT r;
    GetWindowRect(control, &r);
    MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

TEST_F(MainWindowTest, ResizingGivesTheEditorTheRoomAndKeepsTheButtonsAlongTheBottom) {
    TForm1& form = Open();
    const RECT editorBefore = ClientRectOf(Ctl(kCommentAreaId));
    const RECT folderBefore = PlaceIn(form.Handle(), Ctl(kFolderEditId));
    const RECT execBefore = PlaceIn(form.Handle(), Ctl(kExecBtnId));
    const RECT clientBefore = ClientRectOf(form.Handle());
    RECT outer;
    GetWindowRect(form.Handle(), &outer);
    // The frame keeps its thickness, so 200 by 150 more outside gives the same amount more inside.
    SetWindowPos(form.Handle(), nullptr, 0, 0, outer.right - outer.left + 200,
                 outer.bottom - outer.top + 150, SWP_NOMOVE | SWP_NOZORDER);
    Pump();

    const RECT editorAfter = ClientRectOf(Ctl(kCommentAreaId));
    EXPECT_EQ(editorAfter.right, editorBefore.right + 200);
    EXPECT_EQ(editorAfter.bottom, editorBefore.bottom + 150);
    // The width for text follows the resize too and stays 10 pixels less than the editor's client
    // width.
    EXPECT_EQ(form.CommentArea().Editor().View().FTextAreaWidth, editorAfter.right - 10);
    const RECT folderAfter = PlaceIn(form.Handle(), Ctl(kFolderEditId));
    EXPECT_EQ(folderAfter.right - folderAfter.left, folderBefore.right - folderBefore.left + 200);
    const RECT execAfter = PlaceIn(form.Handle(), Ctl(kExecBtnId));
    const RECT clientAfter = ClientRectOf(form.Handle());
    EXPECT_EQ(execAfter.right - execAfter.left, execBefore.right - execBefore.left);
    EXPECT_EQ(execAfter.bottom - execAfter.top, execBefore.bottom - execBefore.top);
    // The distances to the right and bottom edges stay the same, so the button moves with the
    // corner while its size is unchanged.
    EXPECT_EQ(clientAfter.bottom - execAfter.bottom, clientBefore.bottom - execBefore.bottom);
    EXPECT_EQ(clientAfter.right - execAfter.right, clientBefore.right - execBefore.right);
    // The status bar stays along the bottom edge.
    const RECT status = PlaceIn(form.Handle(), form.StatusBar());
    EXPECT_EQ(status.bottom, clientAfter.bottom);
    EXPECT_EQ(status.right, clientAfter.right);

    // Smaller than designed is not taken.
    SetWindowPos(form.Handle(), nullptr, 0, 0, 100, 100, SWP_NOMOVE | SWP_NOZORDER);
    Pump();
    // The window opened at its smallest size, so a request for 100 by 100 brings the editor back
    // to its first width.
    EXPECT_EQ(ClientRectOf(Ctl(kCommentAreaId)).right, editorBefore.right);
}

TEST_F(MainWindowTest, SizeMaximisedStateAndAnOptionComeBackAfterARestart) {
    Open();
    RECT outer;
    GetWindowRect(form_->Handle(), &outer);
    const int width = outer.right - outer.left + 120;
    const int height = outer.bottom - outer.top + 90;
    SetWindowPos(form_->Handle(), nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);
    // The box starts out checked, so one click clears it, and the cleared state is what has to
    // survive the restart.
    Click(kPaceChkId); // changed, and no Exec
    SetWindowTextW(Ctl(kFolderEditId), L"C:\\競馬メモ\\");
    Close();

    Open();
    GetWindowRect(form_->Handle(), &outer);
    EXPECT_EQ(outer.right - outer.left, width);
    EXPECT_EQ(outer.bottom - outer.top, height);
    EXPECT_FALSE(IsZoomed(form_->Handle()));
    EXPECT_FALSE(Checked(kPaceChkId));
    EXPECT_TRUE(Checked(kFarlongChkId));
    EXPECT_EQ(WindowText(Ctl(kFolderEditId)), L"C:\\競馬メモ\\");

    ShowWindow(form_->Handle(), SW_MAXIMIZE);
    Pump();
    Close();
    Open();
    EXPECT_TRUE(IsZoomed(form_->Handle()));
    // Restored, it has the size it had before it was maximised.
    ShowWindow(form_->Handle(), SW_RESTORE);
    // The size from before maximising has to be stored next to the maximised state; with only the
    // full-screen rectangle kept, restoring could not give back width and height.
    Pump();
    GetWindowRect(form_->Handle(), &outer);
    EXPECT_EQ(outer.right - outer.left, width);
    EXPECT_EQ(outer.bottom - outer.top, height);
}

// The message carries no buffer length, so a part's text has to fit in 128 characters with its
// terminator.
std::wstring StatusPart(const TForm1& form, int part) {
    wchar_t text[128] = {};
    SendMessageW(form.StatusBar(), SB_GETTEXTW, static_cast<WPARAM>(part),
                 reinterpret_cast<LPARAM>(text));
    return text;
}

TEST_F(MainWindowTest, TheStatusBarFollowsTheCaret) {
    TForm1& form = Open();
    EXPECT_EQ(StatusPart(form, 0), L"行 1  列 1");
    EXPECT_EQ(StatusPart(form, 1), L"全 1 行");
    EXPECT_EQ(StatusPart(form, 2), L"挿入");
    // "abc" / 中山x / "\tz"
    PutClipboardText(L"abc\r\n中山x\r\n\tz");
    CtrlKeyInEditor('V'); // pastes and ends the paste with a line break
    CtrlKeyInEditor(VK_HOME);
    EXPECT_EQ(StatusPart(form, 0), L"行 1  列 1");
    // Three lines come from the clipboard, and the line break that ends the paste opens an empty
    // fourth one, where Ctrl+End lands at column 1.
    EXPECT_EQ(StatusPart(form, 1), L"全 4 行");
    CtrlKeyInEditor(VK_END);
    EXPECT_EQ(StatusPart(form, 0), L"行 4  列 1");
    PostMessageW(Ctl(kCommentAreaId), WM_KEYDOWN, VK_UP, 1);
    PostMessageW(Ctl(kCommentAreaId), WM_KEYDOWN, VK_END, 1);
    Pump();
    // The column counts characters and starts at 1: behind the tab and the z it is 3, however wide
    // the tab is drawn.
    EXPECT_EQ(StatusPart(form, 0), L"行 3  列 3");
    PostMessageW(Ctl(kCommentAreaId), WM_KEYDOWN, VK_UP, 1);
    Pump();
    // The caret follows its place on the screen and not its character count, so it goes from
    // column 3 to the end of the line above. Two wide characters and an x lie before it, which
    // gives column 4.
    EXPECT_EQ(StatusPart(form, 0), L"行 2  列 4");
    PostMessageW(Ctl(kCommentAreaId), WM_KEYDOWN, VK_INSERT, 1);
    Pump();
    EXPECT_EQ(StatusPart(form, 2), L"上書");
    // Its text is drawn in the editor's face.
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(form.StatusBar(), WM_GETFONT, 0, 0)),
              form.FixedFont());
    // Only keeps a picture for a person to look at; nothing is compared with it.
    SaveWindowBitmap(form.Handle(), ScreenshotPath("status-bar.bmp"));
}

TEST_F(MainWindowTest, CtrlTabLeavesTheEditorForTheNextControl) {
    Open();
    // Unlike plain Tab, which the editor keeps as text, Ctrl+Tab has to move on to the folder
    // field and leave the text empty.
    CtrlKeyInEditor(VK_TAB);
    EXPECT_TRUE(FolderFieldFocused());
    EXPECT_EQ(EditorText(), "") << "no tab typed";
}

} // namespace
} // namespace qorvex::test
