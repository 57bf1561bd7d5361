#pragma once
// Program-wide parts of the Windows program: the application title (the
// caption of its message boxes), one-time set-up and the message loop.

#include <windows.h>

#include <string>

namespace qorvex::win32 {

class TForm1;

inline constexpr wchar_t kApplicationTitle[] = L"Qorvex";

// The title message boxes carry; set by InitApplication.
const std::wstring& ApplicationTitle();

// Sets the title "Qorvex" and loads the common controls. Safe to call
// again. The main window and the editor register their own classes.
void InitApplication();

// The full path of the running executable.
std::wstring ExecutablePath();

// Runs messages until WM_QUIT, giving the form the first look at each
// (its menu shortcuts, then keyboard navigation between its controls).
// Returns the exit code of WM_QUIT.
int RunMessageLoop(TForm1& form);

// Runs the messages already queued, with the same treatment as
// RunMessageLoop; true when WM_QUIT was among them.
bool PumpPendingMessages(TForm1& form, int* exitCode = nullptr);

} // namespace qorvex::win32
