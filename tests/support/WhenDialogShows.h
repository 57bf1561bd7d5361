#pragma once
// Drives a modal window (the folder dialog, a message box) from inside its
// modal loop, as a user's clicks would reach it.

#include "win32/FolderDialog.h"
#include "win32/MessageDialog.h"

#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <string>
#include <utility>

namespace qorvex::test {

// Runs `action` once on the window `find` gives, as soon as it shows.
class WhenWindowShows {
public:
    WhenWindowShows(std::function<HWND()> find, std::function<void(HWND)> action) {
        Find() = std::move(find);
        Action() = std::move(action);
        timer_ = SetTimer(nullptr, 0, 20, &Tick);
    }
    ~WhenWindowShows() {
        KillTimer(nullptr, timer_);
        Action() = nullptr;
    }
    WhenWindowShows(const WhenWindowShows&) = delete;
    WhenWindowShows& operator=(const WhenWindowShows&) = delete;

private:
    static std::function<HWND()>& Find() {
        static std::function<HWND()> find;
        return find;
    }
    static std::function<void(HWND)>& Action() {
        static std::function<void(HWND)> action;
        return action;
    }
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
        if (!Action() || !Find())
            return;
        HWND window = Find()();
        if (!window || !IsWindowVisible(window))
            return;
        auto action = std::exchange(Action(), nullptr);
        action(window);
    }
    UINT_PTR timer_ = 0;
};

// The folder dialog, as soon as Browse has shown it.
class WhenDialogShows : public WhenWindowShows {
public:
    explicit WhenDialogShows(std::function<void(win32::TForm2&)> action)
        : WhenWindowShows([] { return win32::Form2() ? win32::Form2()->Handle() : nullptr; },
                          [action = std::move(action)](HWND) { action(*win32::Form2()); }) {}
};

// The label of a folder in the dialog's tree.
inline std::wstring TreeItemLabel(HWND tree, HTREEITEM item) {
    wchar_t text[MAX_PATH] = {};
    TVITEMW data{};
    data.mask = TVIF_TEXT;
    data.hItem = item;
    data.pszText = text;
    data.cchTextMax = MAX_PATH;
    SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&data));
    return text;
}

// The program's message box, as soon as it shows.
class WhenBoxShows : public WhenWindowShows {
public:
    explicit WhenBoxShows(std::function<void(HWND)> action)
        : WhenWindowShows([] { return FindWindowW(win32::kMessageDialogClass, nullptr); },
                          std::move(action)) {}
};

} // namespace qorvex::test
