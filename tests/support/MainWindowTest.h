#pragma once
// Drives the real main window in-process: creates TForm1 from the program's
// library, runs its messages through the program's own loop treatment,
// feeds the system clipboard and closes message boxes the way a user would.

#include "support/BoxScript.h"
#include "support/ClipboardText.h"
#include "support/TempFolder.h"
#include "win32/Application.h"
#include "win32/GdiHandles.h"
#include "win32/MainForm.h"
#include "win32/MainFormLayout.h"
#include "win32/MessageDialog.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace qorvex::test {

// A path handed over by the test driver on Linux ("/work/...") seen from
// Wine, which maps the root of the Linux file system to drive Z:.
inline std::filesystem::path HostPath(const char* variable) {
    const char* value = std::getenv(variable);
    std::string text = value ? value : ".";
    if (!text.empty() && text.front() == '/')
        text = "Z:" + text;
    return std::filesystem::path(text);
}

// Writes the screen's pixels inside `area` as a 24-bit .bmp, as evidence.
inline void SaveScreenBitmap(const RECT& area, const std::filesystem::path& file) {
    const int w = area.right - area.left;
    const int h = area.bottom - area.top;
    const win32::WindowDC screen(nullptr);
    const win32::MemoryDC memory(screen.Get());
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = h; // bottom-up, as a .bmp stores it
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    const win32::Bitmap bitmap(
        CreateDIBSection(screen.Get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    ASSERT_TRUE(bitmap);
    const win32::SelectedObject selected(memory.Get(), bitmap.Get());
    BitBlt(memory.Get(), 0, 0, w, h, screen.Get(), area.left, area.top, SRCCOPY);
    GdiFlush();

    const DWORD stride = static_cast<DWORD>(((w * 3) + 3) & ~3);
    const DWORD imageSize = stride * static_cast<DWORD>(h);
    BITMAPFILEHEADER header{};
    header.bfType = 0x4D42; // "BM"
    header.bfOffBits = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
    header.bfSize = header.bfOffBits + imageSize;
    info.bmiHeader.biSizeImage = imageSize;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(&header), sizeof header);
    out.write(reinterpret_cast<const char*>(&info.bmiHeader), sizeof info.bmiHeader);
    out.write(static_cast<const char*>(bits), imageSize);
}

inline void SaveWindowBitmap(HWND window, const std::filesystem::path& file) {
    RECT r;
    GetWindowRect(window, &r);
    SaveScreenBitmap(r, file);
}

// Where the tests put their screenshots.
inline std::filesystem::path ScreenshotPath(const char* name) {
    return HostPath("QORVEX_BINARY_DIR") / "screenshots" / name;
}

// While alive, closes every message box of this thread with OK as soon as
// it shows, and keeps "caption|text" of each.
class MessageBoxCloser {
public:
    MessageBoxCloser() {
        Seen().clear();
        Handled().clear();
        timer_ = SetTimer(nullptr, 0, 20, &Tick);
    }
    ~MessageBoxCloser() { KillTimer(nullptr, timer_); }
    MessageBoxCloser(const MessageBoxCloser&) = delete;
    MessageBoxCloser& operator=(const MessageBoxCloser&) = delete;

    const std::vector<std::wstring>& Boxes() const { return Seen(); }

private:
    static std::vector<std::wstring>& Seen() {
        static std::vector<std::wstring> seen;
        return seen;
    }
    static std::set<HWND>& Handled() {
        static std::set<HWND> handled;
        return handled;
    }
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
        EnumThreadWindows(GetCurrentThreadId(), &Check, 0);
    }
    static BOOL CALLBACK Check(HWND window, LPARAM) {
        wchar_t cls[32] = {};
        GetClassNameW(window, cls, 32);
        if (std::wstring(cls) != win32::kMessageDialogClass || !IsWindowVisible(window) ||
            !Handled().insert(window).second)
            return TRUE;
        wchar_t caption[128] = {};
        GetWindowTextW(window, caption, 128);
        Seen().push_back(std::wstring(caption) + L"|" + WholeBoxText(window));
        PostMessageW(window, WM_COMMAND, IDOK, 0);
        return TRUE;
    }
    UINT_PTR timer_ = 0;
};

// One box was shown: the run's summary, which starts with "Complete".
inline void ExpectOneCompleteBox(const std::vector<std::wstring>& boxes) {
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].rfind(L"Qorvex|Complete", 0), 0u);
    EXPECT_EQ(boxes[0].find_first_of(L"\r\n"), std::wstring(L"Qorvex|Complete").size());
}

class MainWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { win32::InitApplication(); }

    void TearDown() override {
        if (form_)
            Close();
    }

    std::filesystem::path IniPath() const { return dir_.Path() / "Com.ini"; }

    win32::TForm1& Open() {
        form_ = std::make_unique<win32::TForm1>(GetModuleHandleW(nullptr), IniPath());
        form_->Show(SW_SHOWNORMAL);
        SetForegroundWindow(form_->Handle());
        Pump();
        return *form_;
    }

    // Closes the window as the user does and runs messages until the
    // program's end (WM_QUIT) arrives.
    void Close() {
        SendMessageW(form_->Handle(), WM_CLOSE, 0, 0);
        bool quit = false;
        for (int i = 0; i < 100 && !quit; ++i)
            quit = win32::PumpPendingMessages(*form_);
        EXPECT_TRUE(quit) << "closing the main window ends the program";
        form_.reset();
    }

    void Pump() {
        const bool quit = win32::PumpPendingMessages(*form_);
        ASSERT_FALSE(quit);
    }

    HWND Ctl(int id) const { return form_->Control(id); }

    void Click(int id) {
        SendMessageW(Ctl(id), BM_CLICK, 0, 0);
        Pump();
    }

    // A key pressed with Ctrl held while the editor has the focus, through
    // the program's message loop treatment.
    void CtrlKeyInEditor(WORD key) {
        SetFocus(Ctl(win32::kCommentAreaId));
        BYTE state[256];
        GetKeyboardState(state);
        state[VK_CONTROL] = state[VK_LCONTROL] = 0x80;
        SetKeyboardState(state);
        PostMessageW(Ctl(win32::kCommentAreaId), WM_KEYDOWN, key, 1);
        Pump();
        state[VK_CONTROL] = state[VK_LCONTROL] = 0;
        SetKeyboardState(state);
        PostMessageW(Ctl(win32::kCommentAreaId), WM_KEYUP, key, 0xC0000001);
        Pump();
    }

    // The editor's text: its rows joined, without the end-of-text row.
    std::string EditorText() {
        std::string text;
        for (const std::string_view row : form_->CommentArea().Editor().Doc().Lines.Items())
            text += row;
        if (text.size() >= 2 && text.compare(text.size() - 2, 2, std::string("\0\0", 2)) == 0)
            text.resize(text.size() - 2);
        return text;
    }

    std::wstring WindowText(HWND window) const {
        std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
        text.resize(static_cast<std::size_t>(
            GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
        return text;
    }

    // The focus is in the folder field (the edit part of its combo box).
    bool FolderFieldFocused() const {
        const HWND focus = GetFocus();
        return focus &&
               (focus == Ctl(win32::kFolderEditId) || IsChild(Ctl(win32::kFolderEditId), focus));
    }

    bool Checked(int id) const { return SendMessageW(Ctl(id), BM_GETCHECK, 0, 0) == BST_CHECKED; }

    POINT OuterTopLeft() const {
        RECT r;
        GetWindowRect(form_->Handle(), &r);
        return {r.left, r.top};
    }

    TempFolder dir_;
    std::unique_ptr<win32::TForm1> form_;
};

} // namespace qorvex::test
