#pragma once
// The system's Open and Save As dialogs for the editor's text files.

#include <windows.h>

#include <filesystem>
#include <optional>

namespace qorvex::win32 {

// The file the user picked; nothing when the dialog was cancelled.
std::optional<std::filesystem::path> AskFileToOpen(HWND owner);
// `current`: the name and folder the dialog starts from.
std::optional<std::filesystem::path>
AskFileToSave(HWND owner, const std::optional<std::filesystem::path>& current);

} // namespace qorvex::win32
