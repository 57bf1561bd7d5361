#pragma once
// Every message the main window shows, in Japanese, as Shift-JIS text.
// Grouped by feature; the program's own fixed texts ("Complete",
// "Error:OC001"...) are not here, they stay as they are wherever they
// are made.

#include <cstdint>
#include <string>

namespace qorvex::app::messages {

// ---- Files dropped on the editor or named at start, refused -------------
// Each is followed by a line with the file's name.
std::string FileNotText();
std::string FileTooLarge();
std::string FileCannotBeRead();
std::string FileHasNoShiftJisForm();

// ---- Folder dialog -------------------------------------------------------
std::string FolderNotRepresentable();

// ---- Status bar ----------------------------------------------------------
// "行 12  列 5": the caret's line and character column, from 1.
std::string StatusCaret(std::int32_t line, std::int32_t column);
// "全 1,234 行".
std::string StatusLineCount(std::int32_t lines);
// "挿入" or "上書".
std::string StatusInsertMode(bool insert);

} // namespace qorvex::app::messages
