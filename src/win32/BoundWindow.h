#pragma once
// The one binding between a C++ object and its window. The object keeps a
// BoundWindow as its last member and hands its own message function to it;
// the window is created through the binding, which ties the two on
// WM_NCCREATE (the binding travels in lpCreateParams and stays in the
// window's user data) and forwards every message to the object. No C++
// exception leaves a window procedure: one caught there is shown in the
// program's error box once the message is done, and the program goes on.
//
// Every window goes the same way: by the binding, when the object goes
// (the binding is its last member, so the window is destroyed while all
// the object owns is still there and its own messages of destruction reach
// it), or earlier by Destroy(); a child goes with its parent. Either way the
// binding lets go of the handle on WM_NCDESTROY.

#include "win32/UserHandles.h"

#include <windows.h>

namespace qorvex::win32 {

class BoundWindow {
public:
    // `object.OnMessage(message, wParam, lParam)` handles the messages;
    // what it does not handle it passes to DefWindowProcW.
    template <typename Object>
    explicit BoundWindow(Object& object)
        : object_(&object), forward_([](void* target, UINT message, WPARAM wParam, LPARAM lParam) {
              return static_cast<Object*>(target)->OnMessage(message, wParam, lParam);
          }) {}
    BoundWindow(const BoundWindow&) = delete;
    BoundWindow& operator=(const BoundWindow&) = delete;

    // Registers a window class whose procedure is the binding's; a class
    // registered before is left as it is.
    static void RegisterWindowClass(WNDCLASSEXW windowClass);
    // The same for a modal window's class: arrow pointer, dialog face.
    static void RegisterDialogClass(HINSTANCE instance, const wchar_t* className);

    // Creates the window; the object sees its messages from WM_NCCREATE on.
    // Throws when the window cannot be created.
    void Create(DWORD exStyle, const wchar_t* className, const wchar_t* caption, DWORD style, int x,
                int y, int width, int height, HWND parent, HMENU menuOrId, HINSTANCE instance);

    // The object bound to a window of ours; null for any other window.
    static void* ObjectOf(HWND window);

    HWND Handle() const { return window_.Get(); }
    explicit operator bool() const { return static_cast<bool>(window_); }
    // Destroys the window now (a handler may call it for its own window).
    void Destroy() { window_.Reset(); }

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    void* object_;
    LRESULT (*forward_)(void*, UINT, WPARAM, LPARAM);
    Window window_;
};

// Shows `window` as a modal window over `owner` and runs messages (with
// the dialog keys: Tab, Return, Escape, access keys) until `done` is true
// or the program is asked to end (WM_QUIT, which is posted again for the
// loop outside). The owner takes no input meanwhile. The keyboard starts
// on `focus` (nullptr: the first control). Ctrl+C in the window sends it
// WM_COPY.
void RunModal(HWND window, HWND owner, const bool& done, HWND focus = nullptr);

} // namespace qorvex::win32
