/*
 * Ties a C++ object to a Win32 window and runs modal windows. Create hands the binding to the
 * system, Procedure stores it in the window's user data on WM_NCCREATE, and later messages go
 * through forward_ to the object, except those for items of our own menus. WM_NCDESTROY cuts the
 * tie. A class must be registered through RegisterWindowClass before Create names it, because that
 * puts Procedure in place. RunModal works on plain handles.
 */
#include "win32/BoundWindow.h"

#include "app/Messages.h"
#include "win32/OwnerDrawnMenu.h"
#include "win32/Text.h"

#include <exception>
#include <stdexcept>

namespace qorvex::win32 {

void BoundWindow::RegisterWindowClass(WNDCLASSEXW windowClass) {
    WNDCLASSEXW existing{};
    existing.cbSize = sizeof existing;
    // A class found here keeps its settings, so a second call with another cursor or brush changes
    // nothing.
    if (GetClassInfoExW(windowClass.hInstance, windowClass.lpszClassName, &existing))
        return;
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = &BoundWindow::Procedure;
    if (!RegisterClassExW(&windowClass) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
        throw std::runtime_error(app::messages::WindowClassNotRegistered());
}

void BoundWindow::RegisterDialogClass(HINSTANCE instance, const wchar_t* className) {
    WNDCLASSEXW wc{};
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // A system colour given as a class brush is its index plus one, so that index 0 is not taken
    // for no brush.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = className;
    RegisterWindowClass(wc);
}

void BoundWindow::Create(DWORD exStyle, const wchar_t* className, const wchar_t* caption,
                         DWORD style, int x, int y, int width, int height, HWND parent,
                         HMENU menuOrId, HINSTANCE instance) {
    CreateWindowExW(exStyle, className, caption, style, x, y, width, height, parent, menuOrId,
                    instance, this);
    // Procedure fills window_ during the call, so the returned handle is not needed; a creation
    // that fails after WM_NCCREATE has emptied it again through WM_NCDESTROY.
    if (!window_)
        throw std::runtime_error(app::messages::WindowNotCreated());
}

void* BoundWindow::ObjectOf(HWND window) {
    // The user data of a foreign window may hold anything, so it is read as a binding only when
    // the procedure is ours.
    if (GetWindowLongPtrW(window, GWLP_WNDPROC) !=
        reinterpret_cast<LONG_PTR>(&BoundWindow::Procedure))
        return nullptr;
    const auto* self =
        reinterpret_cast<const BoundWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    return self ? self->object_ : nullptr;
}

LRESULT CALLBACK BoundWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    BoundWindow* self = nullptr;
    if (message == WM_NCCREATE) {
        self = static_cast<BoundWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
        self->window_.Reset(window);
    } else {
        self = reinterpret_cast<BoundWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    }
    // Null for messages before WM_NCCREATE, such as the WM_GETMINMAXINFO of a top-level window.
    if (!self)
        return DefWindowProcW(window, message, wParam, lParam);
    // The items of our own menus, whichever of our windows shows them.
    if (message == WM_MEASUREITEM &&
        OwnerDrawnMenu::Measure(window, *reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)))
        return TRUE;
    if (message == WM_DRAWITEM &&
        OwnerDrawnMenu::Draw(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)))
        return TRUE;

    LRESULT result = 0;
    try {
        result = self->forward_(self->object_, message, wParam, lParam);
    } catch (...) {
        // The box waits until this message is done, so no window is
        // re-entered while the handler unwinds.
        ReportErrorLater(window, std::current_exception());
    }
    if (message == WM_NCDESTROY) {
        // The tie is cut only now, so the object still handles WM_NCDESTROY itself with Handle()
        // set.
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        (void)self->window_.Release(); // the system has destroyed it
    }
    return result;
}

void RunModal(HWND window, HWND owner, const bool& done, HWND focus) {
    // An owner that was already disabled, say by an outer modal window, stays disabled at the end.
    const bool ownerEnabled = owner && IsWindowEnabled(owner);
    if (ownerEnabled)
        EnableWindow(owner, FALSE);
    ShowWindow(window, SW_SHOW);
    // As a dialog starts: the keyboard on its first control.
    SetFocus(focus ? focus : GetNextDlgTabItem(window, nullptr, FALSE));
    MSG msg;
    while (!done && IsWindow(window)) {
        const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        if (got == -1)
            break;
        if (got == 0) {
            // GetMessageW has taken WM_QUIT off the queue; without this the outer loop would not
            // see it.
            PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        const bool inside = msg.hwnd == window || IsChild(window, msg.hwnd);
        if (inside && msg.message == WM_KEYDOWN && msg.wParam == 'C' &&
            GetKeyState(VK_CONTROL) < 0) {
            SendMessageW(window, WM_COPY, 0, 0);
            continue;
        }
        if (IsDialogMessageW(window, &msg))
            continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    // The owner is enabled before the modal window goes, so the activation
    // returns to it and not to another program.
    if (ownerEnabled)
        EnableWindow(owner, TRUE);
}

} // namespace qorvex::win32
