/*
 * Forwards a few common control, shell and file dialog calls to functions looked up at run time.
 * Each wrapper asks Find on its first call and keeps the pointer in a static, including a null
 * one, so a failed lookup is not repeated. When the function is missing, the wrapper returns zero
 * or FALSE, or does nothing.
 */
#include "win32/LateLibraries.h"

namespace qorvex::win32 {

namespace {

// The function `name` of the system library `library`; null when either is
// missing. Each caller keeps what it found.
template <typename Function> Function* Find(const wchar_t* library, const char* name) {
    // The module is not freed, because the callers keep pointers into it for the rest of the run.
    const HMODULE module = LoadLibraryW(library);
    return module
               ? reinterpret_cast<Function*>(reinterpret_cast<void*>(GetProcAddress(module, name)))
               : nullptr;
}

} // namespace

BOOL LoadCommonControls(const INITCOMMONCONTROLSEX& classes) {
    // decltype takes only the signature from the header, so the function is not linked in.
    static const auto call =
        Find<decltype(InitCommonControlsEx)>(L"comctl32.dll", "InitCommonControlsEx");
    return call ? call(&classes) : FALSE;
}

UINT DroppedFile(HDROP drop, UINT index, LPWSTR name, UINT size) {
    static const auto call = Find<decltype(DragQueryFileW)>(L"shell32.dll", "DragQueryFileW");
    // Without the function a drop appears to hold no files.
    return call ? call(drop, index, name, size) : 0;
}

BOOL DropPoint(HDROP drop, POINT* at) {
    static const auto call = Find<decltype(DragQueryPoint)>(L"shell32.dll", "DragQueryPoint");
    return call ? call(drop, at) : FALSE;
}

void FinishDrop(HDROP drop) {
    static const auto call = Find<decltype(DragFinish)>(L"shell32.dll", "DragFinish");
    if (call)
        call(drop);
}

BOOL OpenFileNameDialog(OPENFILENAMEW* request) {
    static const auto call = Find<decltype(GetOpenFileNameW)>(L"comdlg32.dll", "GetOpenFileNameW");
    // FALSE is also what a cancelled dialog returns, so callers see no difference.
    return call ? call(request) : FALSE;
}

BOOL SaveFileNameDialog(OPENFILENAMEW* request) {
    static const auto call = Find<decltype(GetSaveFileNameW)>(L"comdlg32.dll", "GetSaveFileNameW");
    return call ? call(request) : FALSE;
}

DWORD_PTR ShellFileInfo(LPCWSTR path, DWORD attributes, SHFILEINFOW* info, UINT size, UINT flags) {
    static const auto call = Find<decltype(SHGetFileInfoW)>(L"shell32.dll", "SHGetFileInfoW");
    return call ? call(path, attributes, info, size, flags) : 0;
}

} // namespace qorvex::win32
