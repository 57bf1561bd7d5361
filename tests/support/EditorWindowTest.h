#pragma once
// A real top-level window holding one editor window, for the Win32 tests.

#include "win32/EditorWindow.h"
#include "win32/Text.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

namespace qorvex::test {

// "ＭＳ ゴシック" in Shift-JIS: the face the main window gives the editor. A
// system without it substitutes a Japanese font for the Shift-JIS charset.
inline const std::string kGothicFace =
    "\x82\x6c\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4e"; /* ＭＳ ゴシック */

// Handles the window messages waiting for this thread.
inline void PumpMessages() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

// Sets or clears keys in this thread's keyboard state, which the editor
// reads when it handles a key or character message.
inline void SetKeys(std::initializer_list<std::pair<int, bool>> keys) {
    BYTE state[256];
    GetKeyboardState(state);
    for (auto [key, down] : keys)
        state[key] = down ? 0x80 : 0x00;
    SetKeyboardState(state);
}

// One visible top-level window serves all tests of a suite: closing a
// top-level window under Wine on a bare X server takes seconds.
inline HWND TestParent() {
    static HWND parent = nullptr;
    if (!parent || !IsWindow(parent)) {
        parent =
            CreateWindowExW(0, L"STATIC", L"Qorvex test", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50,
                            520, 360, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    }
    return parent;
}

class EditorWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetKeys({{VK_SHIFT, false}, {VK_CONTROL, false}, {VK_MENU, false}});
        errors_.clear();
        messages_.clear();
        previousError_ = win32::SetErrorBoxHook(
            [this](HWND, const std::string& text) { errors_.push_back(text); });
        previousMessage_ = win32::SetMessageBoxHook(
            [this](HWND, const std::string& text) { messages_.push_back(text); });
        parent_ = TestParent();
        ASSERT_NE(parent_, nullptr);
        editor_ = std::make_unique<win32::EditorWindow>(parent_, 101, 8, 8, 480, 300);
        editor_->SetFont(kGothicFace, 12);
        PumpMessages();
    }

    void TearDown() override {
        editor_.reset();
        PumpMessages();
        win32::SetErrorBoxHook(std::move(previousError_));
        win32::SetMessageBoxHook(std::move(previousMessage_));
        SetKeys({{VK_SHIFT, false}, {VK_CONTROL, false}, {VK_MENU, false}});
    }

    HWND Handle() const { return editor_->Handle(); }
    TKelEdit& Edit() { return editor_->Editor(); }

    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
        return SendMessageW(Handle(), message, wParam, lParam);
    }
    void Type(std::string_view ascii) {
        for (char c : ascii)
            Send(WM_CHAR, static_cast<unsigned char>(c));
    }
    void Key(WPARAM vk) {
        Send(WM_KEYDOWN, vk);
        Send(WM_KEYUP, vk);
    }
    // The text as the rows store it, joined.
    std::string Text() {
        std::string all;
        for (int i = 0; i < Edit().Doc().Lines.Count(); ++i)
            all += Edit().Doc().Lines.Get(i);
        return all;
    }

    HWND parent_ = nullptr;
    std::unique_ptr<win32::EditorWindow> editor_;
    std::vector<std::string> errors_;
    std::vector<std::string> messages_;
    win32::ErrorBoxHook previousError_;
    win32::ErrorBoxHook previousMessage_;
};

} // namespace qorvex::test
