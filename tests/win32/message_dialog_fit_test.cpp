// The program's box never grows past the screen's work area: a long list
// scrolls inside it between its text and its tail, a long text scrolls on
// its own, the buttons stay in view, and the copy is still the whole text.

#include "support/BoxScript.h"
#include "support/ClipboardText.h"
#include "support/MainWindowTest.h"

#include <string>

namespace qorvex::test {

using namespace qorvex::win32;

namespace {

struct Shown {
    RECT box{}, work{}, button{};
    std::wstring textClass;
    std::wstring copied;
};

// Shows the box over the main window and looks at it once it is up.
Shown ShowAndLook(HWND owner, const std::string& text, const MessageDialogOptions& options) {
    Shown seen;
    BoxScript boxes({[&](HWND box, const std::wstring&) {
        GetWindowRect(box, &seen.box);
        GetWindowRect(GetDlgItem(box, kMessageFirstButtonId), &seen.button);
        MONITORINFO monitor{};
        monitor.cbSize = sizeof monitor;
        GetMonitorInfoW(MonitorFromWindow(box, MONITOR_DEFAULTTOPRIMARY), &monitor);
        seen.work = monitor.rcWork;
        wchar_t cls[32] = {};
        GetClassNameW(GetDlgItem(box, kMessageTextId), cls, 32);
        seen.textClass = cls;
        SendMessageW(box, WM_COPY, 0, 0);
        seen.copied = ClipboardUnicodeText();
        return 0;
    }});
    ShowMessageDialog(owner, text, options);
    return seen;
}

void ExpectOnScreen(const Shown& seen) {
    EXPECT_GE(seen.box.top, seen.work.top);
    EXPECT_LE(seen.box.bottom, seen.work.bottom);
    EXPECT_LE(seen.button.bottom, seen.work.bottom) << "the button is on the screen";
    EXPECT_GE(seen.button.top, seen.box.top);
}

std::wstring WithoutCr(std::wstring text) {
    std::erase(text, L'\r');
    return text;
}

TEST_F(MainWindowTest, ALongListScrollsBetweenTheTextAndTheTail) {
    Open();
    MessageDialogOptions options;
    std::wstring whole = L"Complete";
    for (int i = 1; i <= 600; ++i) {
        const std::string name = "MS" + std::to_string(i) + ".DAT";
        options.list.push_back(name);
        whole += L"\n" + std::wstring(name.begin(), name.end());
    }
    options.tail = "total";
    whole += L"\ntotal";
    const Shown seen = ShowAndLook(form_->Handle(), "Complete", options);
    ExpectOnScreen(seen);
    EXPECT_EQ(WithoutCr(seen.copied), whole) << "Ctrl+C copies the whole text";
}

TEST_F(MainWindowTest, ALongTextScrollsInABoxThatFitsTheScreen) {
    Open();
    std::string text;
    for (int i = 1; i <= 400; ++i)
        text += "line " + std::to_string(i) + "\n";
    const Shown seen = ShowAndLook(form_->Handle(), text, {});
    ExpectOnScreen(seen);
    EXPECT_EQ(seen.textClass, L"Edit") << "the text scrolls";
    EXPECT_EQ(WithoutCr(seen.copied), std::wstring(text.begin(), text.end()));
}

} // namespace
} // namespace qorvex::test
