/*
 * Asks the user for a text file to open or a name to save under. Both public functions go through
 * Ask, which fills one request, picks the dialog by its save flag and turns the answer into a
 * path.
 */
#include "win32/FileDialogs.h"

#include "app/Messages.h"
#include "win32/LateLibraries.h"
#include "win32/Text.h"

#include <string>

namespace qorvex::win32 {

namespace {

// "Text files (*.txt)\0*.txt\0All files (*.*)\0*.*\0\0".
std::wstring Filter() {
    std::wstring filter = Wide(app::messages::TextFilesFilter());
    filter += L'\0';
    filter += L"*.txt";
    filter += L'\0';
    filter += Wide(app::messages::AllFilesFilter());
    filter += L'\0';
    filter += L"*.*";
    // This null ends the last pattern; the one that c_str() adds after it closes the whole list.
    filter += L'\0';
    return filter;
}

std::optional<std::filesystem::path> Ask(HWND owner, bool save,
                                         const std::optional<std::filesystem::path>& current) {
    // Long paths need more than MAX_PATH.
    std::wstring name(32768, L'\0');
    std::wstring folder;
    if (current) {
        const std::wstring given = current->filename().wstring();
        // Overwrites as many characters as it inserts, so the buffer keeps its size: "notes.txt"
        // replaces the first 9 nulls and the next one ends the name.
        name.replace(0, given.size(), given);
        folder = current->parent_path().wstring();
    }
    const std::wstring filter = Filter();
    OPENFILENAMEW request{};
    request.lStructSize = sizeof request;
    request.hwndOwner = owner;
    request.lpstrFilter = filter.c_str();
    request.lpstrFile = name.data();
    request.nMaxFile = static_cast<DWORD>(name.size());
    request.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
    request.lpstrDefExt = L"txt";
    request.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_NOCHANGEDIR |
                    (save ? OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST : OFN_FILEMUSTEXIST);
    const BOOL chosen = save ? SaveFileNameDialog(&request) : OpenFileNameDialog(&request);
    // A dialog that fails also ends here, the same as one the user cancelled.
    if (!chosen)
        return std::nullopt;
    // Cuts the buffer at the first null, leaving just the chosen path.
    name.resize(name.find(L'\0'));
    return std::filesystem::path(name);
}

} // namespace

std::optional<std::filesystem::path> AskFileToOpen(HWND owner) {
    return Ask(owner, false, std::nullopt);
}

std::optional<std::filesystem::path>
AskFileToSave(HWND owner, const std::optional<std::filesystem::path>& current) {
    return Ask(owner, true, current);
}

} // namespace qorvex::win32
