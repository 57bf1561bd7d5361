#pragma once
// The few calls the program makes into comctl32, comdlg32 and shell32. Their
// libraries are loaded on first use, not with the program: linked the
// usual way, they are loaded and set up (the display driver with them)
// before the program's first line runs, in the way of the start-up file's
// reading thread, which then starts that much later.

#include <windows.h>

#include <commctrl.h>
#include <commdlg.h>
#include <shellapi.h>

namespace qorvex::win32 {

// InitCommonControlsEx.
BOOL LoadCommonControls(const INITCOMMONCONTROLSEX& classes);

// DragQueryFileW, DragQueryPoint and DragFinish.
UINT DroppedFile(HDROP drop, UINT index, LPWSTR name, UINT size);
BOOL DropPoint(HDROP drop, POINT* at);
void FinishDrop(HDROP drop);

// GetOpenFileNameW and GetSaveFileNameW.
BOOL OpenFileNameDialog(OPENFILENAMEW* request);
BOOL SaveFileNameDialog(OPENFILENAMEW* request);

// SHGetFileInfoW.
DWORD_PTR ShellFileInfo(LPCWSTR path, DWORD attributes, SHFILEINFOW* info, UINT size, UINT flags);

} // namespace qorvex::win32
