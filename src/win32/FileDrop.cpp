/*
 * Brings the text of files into the editor, either inserted at the point of a drop or loaded as
 * its rows. DropFiles copies names and point out of the drop, ends it, and only then reads the
 * files and changes the editor. A read error is shown in a message box and leaves the editor as it
 * was.
 */
#include "win32/FileDrop.h"

#include "win32/LateLibraries.h"
#include "win32/Text.h"

#include <shellapi.h>

#include <optional>
#include <vector>

namespace qorvex::win32 {

namespace {

// The files' text, or nothing after telling the user which file was refused.
std::optional<std::string> TextOf(HWND owner, const TKelEdit& editor,
                                  const std::vector<std::filesystem::path>& files) {
    app::FileTextLimits limits;
    const auto rows = static_cast<std::uintmax_t>(editor.Doc().Lines.Count());
    const auto maxRows = static_cast<std::uintmax_t>(TKelStrings::kMaxListSize);
    // Each line break adds a row: with room for 1000 rows and 990 in use, 10 breaks may come in.
    // The comparison keeps the unsigned subtraction from wrapping when the list is full.
    limits.lineBreaks = rows < maxRows ? std::min(limits.lineBreaks, maxRows - rows) : 0;
    app::FileText read = app::ReadTextFiles(files, limits);
    if (!read.error.empty()) {
        ShowMessageBox(owner, read.error);
        return std::nullopt;
    }
    return std::move(read.text);
}

} // namespace

void DropFiles(HWND window, HDROP drop, TKelEdit& editor) {
    std::vector<std::filesystem::path> files;
    const UINT count = DroppedFile(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        std::wstring name(DroppedFile(drop, i, nullptr, 0), L'\0');
        // The length leaves out the closing null, so the size passed is one more, which covers the
        // string's own terminator.
        DroppedFile(drop, i, name.data(), static_cast<UINT>(name.size() + 1));
        files.emplace_back(name);
    }
    POINT at{};
    const bool inClient = DropPoint(drop, &at) != FALSE;
    FinishDrop(drop);
    if (files.empty() || editor.ReadOnly())
        return;
    const std::optional<std::string> text = TextOf(window, editor, files);
    if (!text)
        return;
    SetFocus(window);
    // The text goes where it was dropped, not over a selection elsewhere.
    editor.CollapseSelection();
    if (inClient)
        editor.MoveCaretToPoint(at.x, at.y);
    editor.PasteText(*text);
}

void OpenFileText(HWND owner, TKelEdit& editor, const std::filesystem::path& file) {
    PutFileRows(owner, editor, app::ReadFileRows(file));
}

void PutFileRows(HWND owner, TKelEdit& editor, app::FileRows read) {
    if (!read.error.empty()) {
        ShowMessageBox(owner, read.error);
        return;
    }
    // A read-only editor keeps its text and the rows are dropped without a message.
    if (!editor.ReadOnly())
        editor.LoadRows(std::move(read.rows));
}

} // namespace qorvex::win32
