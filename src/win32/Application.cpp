/*
 * Sets the process-wide title, loads the common controls, finds the executable's path and runs the
 * thread's messages. The blocking loop and the draining one share a dispatch step that offers each
 * message to the form first. The title stays empty until InitApplication runs.
 */
#include "win32/Application.h"

#include "win32/LateLibraries.h"
#include "win32/MainForm.h"

#include <commctrl.h>

namespace qorvex::win32 {
namespace {
std::wstring& Title() {
    static std::wstring title;
    return title;
}
} // namespace

const std::wstring& ApplicationTitle() {
    return Title();
}

void InitApplication() {
    Title() = kApplicationTitle;
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    LoadCommonControls(icc);
    // The windows' classes are registered by the windows themselves, once,
    // when the first of each is made.
}

std::wstring ExecutablePath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        // A cut path returns the buffer's full size, so 260 of 260 tries again with 520; a failure
        // returns 0 and gives an empty path.
        const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (n < path.size()) {
            path.resize(n);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

namespace {
void Dispatch(TForm1& form, MSG& msg) {
    if (form.PreTranslateMessage(msg))
        return;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
}
} // namespace

int RunMessageLoop(TForm1& form) {
    MSG msg;
    for (;;) {
        const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        if (got == 0)
            return static_cast<int>(msg.wParam);
        if (got == -1)
            return 1;
        Dispatch(form, msg);
    }
}

bool PumpPendingMessages(TForm1& form, int* exitCode) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        // The peek has already taken WM_QUIT off the queue, so a later RunMessageLoop would not
        // meet it: the caller must act on true.
        if (msg.message == WM_QUIT) {
            if (exitCode)
                *exitCode = static_cast<int>(msg.wParam);
            return true;
        }
        Dispatch(form, msg);
    }
    return false;
}

} // namespace qorvex::win32
