#pragma once
// The folder selection dialog TForm2's logic: what Select and Cancel do to
// the path it exchanges with the main window, and the path rules the folder
// tree needs (which drive comes first, which folders lead to a given path).
// The Win32 dialog implements the view; tests use a plain object.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qorvex::app {

class FolderDialogView {
public:
    virtual ~FolderDialogView() = default;
    // The full path of the folder selected in the tree; nothing when no
    // folder is selected or the selection has no file-system path.
    virtual std::optional<std::u16string> SelectedFolderPath() = 0;
    // Ends the modal dialog.
    virtual void CloseDialog() = 0;
    // Tells the user why a choice was refused; the dialog stays open.
    virtual void ShowRefusal(const std::string& cp932Text) = 0;
};

class FolderDialogLogic {
public:
    // `folderDialogPath` is the main window's exchange value: the dialog
    // replaces it on Select and leaves it alone otherwise.
    FolderDialogLogic(FolderDialogView& view, std::string& folderDialogPath)
        : view_(view), path_(folderDialogPath) {}

    // Takes the selected folder with a closing backslash and closes. With
    // nothing usable selected it does nothing, so the user can pick again;
    // a folder name Shift-JIS cannot hold is refused with a message.
    void SelectBtnClick();
    // Closes; the path is not touched. Escape does the same.
    void CancelBtnClick();

    const std::string& FolderDialogPath() const { return path_; }

private:
    FolderDialogView& view_;
    std::string& path_;
};

// The message shown when the chosen folder's path has a character with no
// Shift-JIS form (Shift-JIS bytes).
std::string UnrepresentableFolderMessage();

// True when the last character of the Shift-JIS path is a backslash; the
// second byte of a double-byte character (as in "表") is not one.
bool EndsInBackslash(std::string_view cp932Path);

// The path with a backslash appended unless it already ends in one.
std::string WithClosingBackslash(std::string cp932Path);

// Drive roots in the order the tree offers them: the system drive "C:\"
// first, the others in their own order.
std::vector<std::u16string> OrderedDrives(std::vector<std::u16string> roots);

// The folders from the drive root down to the folder a path names, each a
// full path without a closing backslash except the root ("C:\", "C:\memo",
// "C:\memo\2024"); empty when the text is not an absolute drive path or
// does not convert from Shift-JIS.
std::vector<std::u16string> FolderChain(std::string_view cp932Path);

} // namespace qorvex::app
