#include "win32/Cursors.h"

namespace qorvex::win32 {
namespace {

const wchar_t* ResourceName(TDragCursor cursor) {
    return cursor == TDragCursor::Copy ? L"DragCur2" : L"DragCur1";
}

HCURSOR FromResources(TDragCursor cursor) {
    // Cursors from resources are shared: the system frees them with the module.
    return static_cast<HCURSOR>(
        LoadImageW(GetModuleHandleW(nullptr), ResourceName(cursor), IMAGE_CURSOR, 0, 0, LR_SHARED));
}

} // namespace

HCURSOR DragCursor(TDragCursor cursor) {
    if (HCURSOR loaded = FromResources(cursor))
        return loaded;
    return LoadCursorW(nullptr, IDC_ARROW);
}

bool HasDragCursorResources() {
    return FromResources(TDragCursor::Move) && FromResources(TDragCursor::Copy);
}

} // namespace qorvex::win32
