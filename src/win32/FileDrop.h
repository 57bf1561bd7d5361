#pragma once
// Race text from files into the editor: files dropped from the file manager
// go in at the drop point as a paste does (one undo step); the file named
// on the command line is the editor's text when the program starts. A file
// that is refused is named in a message box and the text stays as it was.

#include "app/FileText.h"
#include "editor/KelEdit.h"

#include <windows.h>

#include <filesystem>

namespace qorvex::win32 {

// WM_DROPFILES of the editor's window; releases the drop.
void DropFiles(HWND window, HDROP drop, TKelEdit& editor);

// Makes the file's text the editor's, with nothing to undo.
void OpenFileText(HWND owner, TKelEdit& editor, const std::filesystem::path& file);

// The same with the file read already (app::ReadFileRows), so that the
// reading can go on while the window is built.
void PutFileRows(HWND owner, TKelEdit& editor, app::FileRows read);

} // namespace qorvex::win32
