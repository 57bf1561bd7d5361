#pragma once
// The editor's pointers: the two drag pointers of the program's resources
// ("DragCur1" moves text, "DragCur2" copies it) and the system's shapes.

#include "editor/EditorConstants.h"

#include <windows.h>

namespace qorvex::win32 {

// The move or copy pointer from the running module's resources. A module
// without them (a test program) gets the system arrow instead.
HCURSOR DragCursor(TDragCursor cursor);

// True when the running module carries both drag pointers.
bool HasDragCursorResources();

} // namespace qorvex::win32
