// The program's own message box: the buttons it is given, the keys of a
// message box (Return, Escape, the close box, Ctrl+C), its text in the
// editor's Japanese face, and its place over the owner.

#include "support/ClipboardText.h"
#include "support/MainWindowTest.h"
#include "support/WhenDialogShows.h"

#include "platform/cp932.h"
#include "win32/FontChoice.h"
#include "win32/MessageDialog.h"
#include "win32/Text.h"

#include <functional>

namespace qorvex::test {

using namespace qorvex::win32;

namespace {

// A key as the keyboard sends it to the focused control of the box.
void PressKey(HWND box, WORD key, bool ctrl = false) {
    // A posted key message does not update the key state table of the thread, so Ctrl has to be
    // written there by hand for code that asks GetKeyState. The current table is read first, so
    // that only the Ctrl entry changes.
    BYTE state[256];
    GetKeyboardState(state);
    // The high bit of an entry marks the key as held down.
    state[VK_CONTROL] = ctrl ? 0x80 : 0;
    SetKeyboardState(state);
    HWND focus = GetFocus();
    // The focus was read once, so the press and the release go to the same window. If the focus is
    // not inside the box, the box itself receives both.
    PostMessageW(focus && IsChild(box, focus) ? focus : box, WM_KEYDOWN, key, 1);
    PostMessageW(focus && IsChild(box, focus) ? focus : box, WM_KEYUP, key, 0xC0000001);
}

// Undoes the Ctrl state that PressKey leaves in the thread's table, since the posted key-up does
// not clear it. Call it after the box has closed: the posted keys are handled only when the box's
// loop fetches them.
void ReleaseCtrl() {
    BYTE state[256];
    GetKeyboardState(state);
    state[VK_CONTROL] = 0;
    SetKeyboardState(state);
}

class MessageDialogTest : public MainWindowTest {
protected:
    MessageDialogOptions ThreeChoices() {
        MessageDialogOptions options;
        // 上書き / スキップ / 中止
        options.buttons = {cp932::FromUtf8("上書き(&O)"), cp932::FromUtf8("スキップ(&S)"),
                           cp932::FromUtf8("中止")};
        // Counted from zero, so this is the middle button. Being neither first nor last, it lets
        // the test tell Return (1) from Escape (2) and from a click on the first button (0).
        options.defaultButton = 1;
        options.kind = MessageKind::Question;
        return options;
    }
};

TEST_F(MessageDialogTest, EachWayOutAnswersWithItsButton) {
    Open();
    struct Case {
        const char* what;
        std::function<void(HWND)> act;
        int expected;
    };
    const Case cases[] = {
        {"a click on the first button",
         [](HWND box) { SendMessageW(GetDlgItem(box, kMessageFirstButtonId), BM_CLICK, 0, 0); }, 0},
        {"a click on the last button",
         [](HWND box) { SendMessageW(GetDlgItem(box, kMessageFirstButtonId + 2), BM_CLICK, 0, 0); },
         2},
        {"Return presses the default button", [](HWND box) { PressKey(box, VK_RETURN); }, 1},
        {"Escape presses the last button", [](HWND box) { PressKey(box, VK_ESCAPE); }, 2},
        {"the close box is Escape", [](HWND box) { PostMessageW(box, WM_CLOSE, 0, 0); }, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set up before the box opens, because ShowMessageDialog returns only once the box has
        // been answered.
        WhenBoxShows act(c.act);
        EXPECT_EQ(ShowMessageDialog(form_->Handle(), "?", ThreeChoices()), c.expected);
        EXPECT_TRUE(IsWindowEnabled(form_->Handle())) << "the owner takes input again";
        EXPECT_EQ(FindWindowW(kMessageDialogClass, nullptr), nullptr) << "the box is gone";
    }
}

TEST_F(MessageDialogTest, ShowsItsTextAndLabelsInTheEditorsFaceOverItsOwner) {
    Open();
    // 3行目: ファイルを読めません
    const std::string text = cp932::FromUtf8("3行目: ファイルを読めません\r\n2行目");
    // Filled in while the box is up and checked after ShowMessageDialog returns, when the box's
    // windows no longer exist to be asked.
    struct Seen {
        std::wstring caption, text, label;
        std::wstring face, editorFace;
        bool ownerDisabled = false, centred = false, buttonsBelowText = false;
    } seen;
    WhenBoxShows act([&](HWND box) {
        seen.caption = WindowText(box);
        seen.text = WindowText(GetDlgItem(box, kMessageTextId));
        seen.label = WindowText(GetDlgItem(box, kMessageFirstButtonId));
        const auto faceOf = [](HFONT font) {
            LOGFONTW lf{};
            GetObjectW(font, sizeof lf, &lf);
            return std::wstring(lf.lfFaceName);
        };
        seen.face = faceOf(reinterpret_cast<HFONT>(
            SendMessageW(GetDlgItem(box, kMessageFirstButtonId), WM_GETFONT, 0, 0)));
        seen.editorFace = faceOf(form_->FixedFont());
        seen.ownerDisabled = !IsWindowEnabled(form_->Handle());
        RECT b, o, t, k;
        GetWindowRect(box, &b);
        GetWindowRect(form_->Handle(), &o);
        GetWindowRect(GetDlgItem(box, kMessageTextId), &t);
        GetWindowRect(GetDlgItem(box, kMessageFirstButtonId), &k);
        // Compares sums of opposite edges, which are twice the centre, so no halving is needed and
        // a difference of 2 means one pixel. A box from 100 to 301 over an owner from 0 to 400
        // gives 401 against 400 and passes.
        seen.centred = std::abs((b.left + b.right) - (o.left + o.right)) <= 2 &&
                       std::abs((b.top + b.bottom) - (o.top + o.bottom)) <= 2;
        seen.buttonsBelowText = k.top >= t.bottom;
        PostMessageW(box, WM_COMMAND, IDOK, 0);
    });
    ShowMessageDialog(form_->Handle(), text, ThreeChoices());
    EXPECT_EQ(seen.caption, L"Qorvex");
    EXPECT_EQ(seen.text, L"3行目: ファイルを読めません\r\n2行目");
    EXPECT_EQ(seen.label, L"上書き(&O)");
    EXPECT_EQ(seen.face, seen.editorFace);
    EXPECT_TRUE(seen.ownerDisabled) << "modal over the main window";
    EXPECT_TRUE(seen.centred);
    EXPECT_TRUE(seen.buttonsBelowText);
}

TEST_F(MessageDialogTest, CtrlCCopiesTheText) {
    Open();
    // Known other contents, so the final check can pass only if the copy really replaced them.
    PutClipboardText(L"before");
    // 消去しました
    const std::string text = cp932::FromUtf8("消去しました");
    WhenBoxShows act([&](HWND box) {
        // Posted messages come out in the order they went in, so the copy is handled before IDOK
        // ends the box.
        PressKey(box, 'C', true);
        PostMessageW(box, WM_COMMAND, IDOK, 0);
    });
    ShowMessageBox(form_->Handle(), text);
    ReleaseCtrl();
    EXPECT_EQ(ClipboardUnicodeText(), L"消去しました");
}

} // namespace
} // namespace qorvex::test
