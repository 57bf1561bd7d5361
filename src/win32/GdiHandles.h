#pragma once
// Owners for GDI handles: every object we create is deleted, every object
// selected into a device context is selected out again, every DC we get is
// released, on every path out of a scope.

#include "platform/uniquehandle.h"

#include <windows.h>

namespace qorvex::win32 {

// A GDI object we created (font, pen, brush, bitmap, region): DeleteObject
// when the owner goes.
struct DeleteGdiObject {
    void operator()(HGDIOBJ object) const { DeleteObject(object); }
};
template <typename Handle> using GdiObject = UniqueHandle<Handle, DeleteGdiObject>;

using Font = GdiObject<HFONT>;
using Pen = GdiObject<HPEN>;
using Brush = GdiObject<HBRUSH>;
using Bitmap = GdiObject<HBITMAP>;
using Region = GdiObject<HRGN>;

// An object selected into a DC for the lifetime of this owner; the object
// that was selected before comes back afterwards.
class SelectedObject {
public:
    SelectedObject(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
    ~SelectedObject() {
        if (previous_ && previous_ != HGDI_ERROR)
            SelectObject(dc_, previous_);
    }
    SelectedObject(const SelectedObject&) = delete;
    SelectedObject& operator=(const SelectedObject&) = delete;

private:
    HDC dc_;
    HGDIOBJ previous_;
};

// GetDC / ReleaseDC. With CS_OWNDC this is the window's own DC, whose
// selections and colours persist between uses.
struct ReleaseWindowDC {
    HWND window = nullptr;
    void operator()(HDC dc) const { ReleaseDC(window, dc); }
};
class WindowDC : public UniqueHandle<HDC, ReleaseWindowDC> {
public:
    WindowDC() = default;
    explicit WindowDC(HWND window) : UniqueHandle(GetDC(window), ReleaseWindowDC{window}) {}
};

// BeginPaint / EndPaint for WM_PAINT.
class PaintDC {
public:
    explicit PaintDC(HWND window) : window_(window), dc_(BeginPaint(window, &paint_)) {}
    ~PaintDC() { EndPaint(window_, &paint_); }
    PaintDC(const PaintDC&) = delete;
    PaintDC& operator=(const PaintDC&) = delete;
    HDC Get() const { return dc_; }
    const RECT& Dirty() const { return paint_.rcPaint; }

private:
    HWND window_;
    PAINTSTRUCT paint_{};
    HDC dc_;
};

// A memory DC (CreateCompatibleDC / DeleteDC).
struct DeleteMemoryDC {
    void operator()(HDC dc) const { DeleteDC(dc); }
};
class MemoryDC : public UniqueHandle<HDC, DeleteMemoryDC> {
public:
    explicit MemoryDC(HDC like) : UniqueHandle(CreateCompatibleDC(like)) {}
};

} // namespace qorvex::win32
