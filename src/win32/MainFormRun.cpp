// A long run on a worker thread: the busy pointer, the controls held still,
// and after half a second the progress strip with its Cancel button.

#include "win32/MainForm.h"

#include <windows.h>

#include <memory>
#include <thread>
#include <vector>

namespace qorvex::win32 {

bool TForm1::OnSetCursor(HWND over) {
    if (!busy_ || (strip_ && over == strip_->CancelButton()))
        return false;
    SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    return true;
}

void TForm1::RefreshPointer() {
    POINT at;
    if (!GetCursorPos(&at))
        return;
    HWND over = WindowFromPoint(at);
    if (over && (over == Handle() || IsChild(Handle(), over)))
        SendMessageW(over, WM_SETCURSOR, reinterpret_cast<WPARAM>(over),
                     MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
}

void TForm1::CursorHG() {
    busy_ = true;
    editor_->SetPointer(LoadCursorW(nullptr, IDC_WAIT));
    // The run handles no messages until it ends: show the hourglass now.
    SetCursor(LoadCursorW(nullptr, IDC_WAIT));
}

void TForm1::CursorDef() {
    busy_ = false;
    editor_->SetPointer(LoadCursorW(nullptr, IDC_IBEAM));
    RefreshPointer();
}

namespace {
// A run shorter than this shows only the busy pointer.
constexpr ULONGLONG kShowProgressAfterMs = 500;
} // namespace

RECT TForm1::StripArea() const {
    RECT area{};
    bool first = true;
    for (const int id : kStripCovers) {
        RECT r;
        GetWindowRect(Control(id), &r);
        MapWindowPoints(nullptr, Handle(), reinterpret_cast<POINT*>(&r), 2);
        if (first)
            area = r;
        else
            UnionRect(&area, &area, &r);
        first = false;
    }
    return area;
}

void TForm1::RunWhileBusy(RunProgress& progress, const std::function<void()>& work) {
    const KernelHandle done(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    if (!done) {
        work();
        return;
    }
    // The controls take no input, so the text cannot change under the run;
    // the window itself still repaints, moves, and offers Cancel.
    const HWND focus = GetFocus();
    std::vector<HWND> disabled;
    for (HWND control : controls_)
        if (control && IsWindowEnabled(control)) {
            EnableWindow(control, FALSE);
            disabled.push_back(control);
        }
    // The find box is a window of its own; it waits for the run too.
    const HWND findBox = findBox_ ? findBox_->Handle() : nullptr;
    if (findBox && IsWindowEnabled(findBox)) {
        EnableWindow(findBox, FALSE);
        disabled.push_back(findBox);
    }
    running_ = true;
    progress_ = &progress;
    std::thread worker([&] {
        work();
        SetEvent(done.Get());
    });
    const ULONGLONG start = GetTickCount64();
    bool quit = false;
    WPARAM quitCode = 0;
    HANDLE wait = done.Get();
    for (;;) {
        const DWORD woke = MsgWaitForMultipleObjects(1, &wait, FALSE, 50, QS_ALLINPUT);
        if (woke == WAIT_OBJECT_0 || woke == WAIT_FAILED)
            break;
        if (!strip_ && GetTickCount64() - start >= kShowProgressAfterMs) {
            for (const int id : kStripCovers)
                ShowWindow(Control(id), SW_HIDE);
            strip_ = std::make_unique<RunStrip>(Handle(), instance_, formFont_.Get(), StripArea(),
                                                kCancelRunId);
        }
        if (strip_)
            strip_->Update(progress.linesDone, progress.linesTotal, progress.writing);
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                quit = true;
                quitCode = msg.wParam;
                continue;
            }
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    worker.join();
    if (strip_) {
        strip_.reset();
        for (const int id : kStripCovers)
            ShowWindow(Control(id), SW_SHOW);
    }
    progress_ = nullptr;
    running_ = false;
    for (HWND control : disabled)
        EnableWindow(control, TRUE);
    if (focus && IsWindow(focus))
        SetFocus(focus);
    if (quit)
        PostQuitMessage(static_cast<int>(quitCode));
}

} // namespace qorvex::win32
