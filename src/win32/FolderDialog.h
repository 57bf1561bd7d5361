#pragma once
// TForm2, the folder selection dialog: a tree of the drives' folders and the
// Select and Cancel buttons, shown modally over the main window. What the
// buttons do lives in app::FolderDialogLogic; this class is the window side.

#include "app/FolderDialogLogic.h"
#include "win32/BoundWindow.h"
#include "win32/GdiHandles.h"

#include <windows.h>

#include <commctrl.h>

#include <string>
#include <vector>

namespace qorvex::win32 {

class TForm2 final : public app::FolderDialogView {
public:
    // `folderDialogPath` is the main window's exchange value (Shift-JIS);
    // the tree opens on the folder it names when that folder exists.
    TForm2(HWND owner, std::string& folderDialogPath, int dpi);
    TForm2(const TForm2&) = delete;
    TForm2& operator=(const TForm2&) = delete;

    // Runs the dialog until one of its buttons (or Escape) closes it.
    void ShowModal();

    HWND Handle() const { return window_.Handle(); }
    HWND Tree() const { return tree_; }
    HWND SelectBtn() const;
    HWND CancelBtn() const;
    // Expands the tree down to the folder and selects it; false (and the
    // selection unchanged) when the folder is not there.
    bool SelectFolder(const std::string& cp932Path);

    // FolderDialogView.
    std::optional<std::u16string> SelectedFolderPath() override;
    void CloseDialog() override;
    void ShowRefusal(const std::string& cp932Text) override;

private:
    friend class BoundWindow;
    LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam);
    void CreateControls();
    void PlaceWindow();
    int Scale(int designPixels) const;
    HTREEITEM AddFolder(HTREEITEM parent, std::wstring path, const std::wstring& label);
    void FillChildren(HTREEITEM item);
    HTREEITEM FindChild(HTREEITEM parent, const std::wstring& path);
    void SelectUnderPointer();

    HWND owner_;
    app::FolderDialogLogic logic_;
    int dpi_;
    // The editor's Japanese face: folder names draw with glyphs on any system.
    Font font_;
    HWND tree_ = nullptr;
    bool closed_ = false;
    // Each tree item's lParam indexes its folder's full path here.
    std::vector<std::wstring> paths_;
    std::vector<bool> filled_;
    BoundWindow window_{*this}; // last: the window goes first
};

// The dialog while it is shown, for the code (and tests) that need to reach
// it; null otherwise.
TForm2* Form2();

} // namespace qorvex::win32
