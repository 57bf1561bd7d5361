#pragma once
// The program's questions: a message box captioned with the program's title
// whose buttons may carry labels of their own. Every question of the main
// window goes through here, so the box can be replaced in one place.

#include <windows.h>

#include <string>
#include <vector>

namespace qorvex::win32 {

// Shows `cp932Text` with the buttons of `type` (MB_OKCANCEL, MB_YESNOCANCEL,
// ...) and returns the button chosen (IDYES, IDCANCEL, ...). `labels`, when
// given, replace the buttons' captions in their order (Shift-JIS).
int AskBox(HWND owner, const std::string& cp932Text, UINT type,
           const std::vector<std::string>& labels = {});

} // namespace qorvex::win32
