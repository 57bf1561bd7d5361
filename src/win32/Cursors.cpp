#include "win32/Cursors.h"

namespace qorvex::win32 {
namespace {

const wchar_t* ResourceName(int number) {
    return number == 2 ? L"DragCur2" : L"DragCur1";
}

HCURSOR FromResources(int number) {
    // Cursors from resources are shared: the system frees them with the module.
    return static_cast<HCURSOR>(
        LoadImageW(GetModuleHandleW(nullptr), ResourceName(number), IMAGE_CURSOR, 0, 0, LR_SHARED));
}

} // namespace

HCURSOR DragCursor(int number) {
    if (HCURSOR cursor = FromResources(number))
        return cursor;
    return LoadCursorW(nullptr, IDC_ARROW);
}

bool HasDragCursorResources() {
    return FromResources(1) && FromResources(2);
}

} // namespace qorvex::win32
