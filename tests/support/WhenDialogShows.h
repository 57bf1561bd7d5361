#pragma once
// Drives the folder dialog from inside its modal loop, as a user's clicks
// would reach it.

#include "win32/FolderDialog.h"

#include <windows.h>

#include <functional>
#include <utility>

namespace qorvex::test {

// Runs `action` once on the dialog as soon as Browse has shown it; the
// action runs inside the dialog's modal loop, as a user's clicks would.
class WhenDialogShows {
public:
    explicit WhenDialogShows(std::function<void(win32::TForm2&)> action) {
        Action() = std::move(action);
        timer_ = SetTimer(nullptr, 0, 20, &Tick);
    }
    ~WhenDialogShows() {
        KillTimer(nullptr, timer_);
        Action() = nullptr;
    }
    WhenDialogShows(const WhenDialogShows&) = delete;
    WhenDialogShows& operator=(const WhenDialogShows&) = delete;

private:
    static std::function<void(win32::TForm2&)>& Action() {
        static std::function<void(win32::TForm2&)> action;
        return action;
    }
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
        win32::TForm2* dialog = win32::Form2();
        if (!dialog || !dialog->Handle() || !IsWindowVisible(dialog->Handle()) || !Action())
            return;
        auto action = std::exchange(Action(), nullptr);
        action(*dialog);
    }
    UINT_PTR timer_ = 0;
};

} // namespace qorvex::test
