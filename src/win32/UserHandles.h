#pragma once
// Owners for window-manager and kernel handles, in the style of the GDI
// owners: every menu, accelerator table, window and event we create is
// destroyed when its owner goes, on every path out of a scope (a
// constructor that throws part-way included).

#include "platform/uniquehandle.h"

#include <windows.h>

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

// A window; BoundWindow holds its object's window this way.
struct DestroyWindowHandle {
    void operator()(HWND window) const { DestroyWindow(window); }
};
using Window = UniqueHandle<HWND, DestroyWindowHandle>;

// An event, thread or other kernel object.
struct CloseKernelHandle {
    void operator()(HANDLE handle) const { CloseHandle(handle); }
};
using KernelHandle = UniqueHandle<HANDLE, CloseKernelHandle>;

} // namespace qorvex::win32
