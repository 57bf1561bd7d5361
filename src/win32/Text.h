#pragma once
// Text at the Win32 boundary: the program keeps Shift-JIS (code page 932)
// bytes; every Win32 call takes UTF-16. The conversions name code page 932
// explicitly, so the program behaves the same whatever the system's ANSI
// code page is.

#include <windows.h>

#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace qorvex::win32 {

// Shift-JIS bytes to UTF-16. Bytes with no character (a lone lead byte,
// an unassigned code) become the system's replacement character instead of
// failing: what is drawn or shown must never throw.
std::wstring Wide(std::string_view cp932);
// A catalogue text as shown; none gives an empty text.
std::wstring Caption(std::string (*text)());

// UTF-16 to Shift-JIS bytes. Characters with no Shift-JIS form become "?".
std::string Cp932(std::wstring_view utf16);
// The same; `lossy` tells whether a character had to become "?".
std::string Cp932(std::wstring_view utf16, bool& lossy);

// The program's standard error box (MessageDialog.h): the text (Shift-JIS)
// with an error icon and an OK button, captioned with the program's title.
void ShowErrorBox(HWND owner, const std::string& cp932);

// For a window procedure that caught an exception: the error box for it is
// shown once the message being handled is done (from the message loop,
// modal loops included), never while the handler's frames are still live.
void ReportErrorLater(HWND owner, std::exception_ptr error);

// A plain message box: the text and an OK button, captioned with the
// program's title. The editor reports its own failures this way.
void ShowMessageBox(HWND owner, const std::string& cp932);

// Tests replace the modal boxes with a recorder; an empty function restores
// the box. Returns the previous replacement.
using ErrorBoxHook = std::function<void(HWND owner, const std::string& cp932)>;
ErrorBoxHook SetErrorBoxHook(ErrorBoxHook hook);
ErrorBoxHook SetMessageBoxHook(ErrorBoxHook hook);

} // namespace qorvex::win32
