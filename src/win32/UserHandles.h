#pragma once
// Owners for window-manager handles, in the style of the GDI owners: every
// menu and accelerator table we create is destroyed, and a window we
// created is destroyed when its owner goes, on every path out of a scope
// (a constructor that throws part-way included).

#include "win32/UniqueHandle.h"

#include <windows.h>

#include <utility>

namespace qorvex::win32 {

// A menu or accelerator table: destroyed with its owner.
struct DestroyMenuHandle {
    void operator()(HMENU menu) const { DestroyMenu(menu); }
};
struct DestroyAcceleratorHandle {
    void operator()(HACCEL table) const { DestroyAcceleratorTable(table); }
};
using Menu = UniqueHandle<HMENU, DestroyMenuHandle>;
using AcceleratorTable = UniqueHandle<HACCEL, DestroyAcceleratorHandle>;

// The top-level window of a window object whose procedure finds the object
// through the window's user data. The handle itself lives in the object
// (set on WM_NCCREATE, cleared on WM_NCDESTROY); this owner destroys the
// window if it is still there when the object goes, after unhooking it, so
// no message of the destruction reaches an object that is being torn down.
class OwnedWindow {
public:
    explicit OwnedWindow(HWND& handle) : handle_(handle) {}
    ~OwnedWindow() {
        if (!handle_)
            return;
        const HWND window = std::exchange(handle_, nullptr);
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        DestroyWindow(window);
    }
    OwnedWindow(const OwnedWindow&) = delete;
    OwnedWindow& operator=(const OwnedWindow&) = delete;

private:
    HWND& handle_;
};

} // namespace qorvex::win32
