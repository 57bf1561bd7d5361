/*
 * Lets the user pick a folder from a tree of drives and subfolders in a modal window. ShowModal
 * creates the window, waits until closed_ is set and destroys it; while it is being created the
 * tree is filled with the drives and opened at the folder given. Subfolders are read from disk
 * only when a node is first expanded or a path is followed through it. Each node carries an index
 * into paths_ and filled_, which grow together and are never reordered. Button clicks go to
 * logic_, which is given the form itself.
 */
#include "win32/FolderDialog.h"

#include "app/Messages.h"
#include "win32/FontChoice.h"
#include "win32/LateLibraries.h"
#include "win32/Text.h"

#include <commctrl.h>
#include <shellapi.h>

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <utility>

namespace qorvex::win32 {
namespace {

constexpr wchar_t kClassName[] = L"QorvexTForm2";
// Used for creating the window and again in PlaceWindow for the size of its frame; the two uses
// have to agree.
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_CLIPCHILDREN;
constexpr DWORD kExStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;
// The client area is exactly filled at 96 dpi: the tree takes 313 by 201, and the buttons end at
// 238 + 75 = 313 across and 205 + 25 = 230 down.
constexpr int kClientWidth = 313;
constexpr int kClientHeight = 230;
constexpr int kTreeIndent = 19;
constexpr int kSelectBtnId = 100;
constexpr int kCancelBtnId = 101;
constexpr int kDirTreeId = 102;

// The form whose ShowModal is running, or null; Form2 hands it out.
TForm2* current = nullptr;

std::wstring WithoutClosingBackslash(std::wstring path) {
    if (path.size() > 3 && path.back() == L'\\')
        path.pop_back();
    return path;
}

std::wstring JoinPath(const std::wstring& folder, const std::wstring& name) {
    return folder.back() == L'\\' ? folder + name : folder + L'\\' + name;
}

// Compares character by character without regard to case and without the rules of any language, as
// suits file names.
bool SamePath(const std::wstring& a, const std::wstring& b) {
    return CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(),
                                static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

// The subfolders of a folder, by name; hidden system folders left out as
// the shell's own tree does.
struct CloseSearch {
    // A search that fails to start gives INVALID_HANDLE_VALUE, not null, so that is the value that
    // stands for no handle; an open search is ended by FindClose, not CloseHandle.
    static HANDLE Empty() { return INVALID_HANDLE_VALUE; }
    void operator()(HANDLE search) const { FindClose(search); }
};

// Calls visit with each name until it returns false. A folder that cannot be read is treated as
// one without subfolders.
template <typename Visit> void ForEachSubfolder(const std::wstring& folder, Visit visit) {
    WIN32_FIND_DATAW found;
    // The limit to directories is only a hint that a file system may ignore, so the attributes are
    // still tested below. The basic level leaves out the short names, which nobody here uses.
    const UniqueHandle<HANDLE, CloseSearch> search(
        FindFirstFileExW(JoinPath(folder, L"*").c_str(), FindExInfoBasic, &found,
                         FindExSearchLimitToDirectories, nullptr, 0));
    if (!search)
        return;
    do {
        const std::wstring name = found.cFileName;
        const DWORD attributes = found.dwFileAttributes;
        if (!(attributes & FILE_ATTRIBUTE_DIRECTORY) || name == L"." || name == L"..")
            continue;
        // Both attributes have to be set; a folder that is merely hidden is shown.
        if ((attributes & FILE_ATTRIBUTE_HIDDEN) && (attributes & FILE_ATTRIBUTE_SYSTEM))
            continue;
        if (!visit(name))
            break;
    } while (FindNextFileW(search.Get(), &found));
}

// Stops at the first subfolder, so a large folder need not be read to its end.
bool HasSubfolder(const std::wstring& folder) {
    bool any = false;
    ForEachSubfolder(folder, [&](const std::wstring&) {
        any = true;
        return false;
    });
    return any;
}

// The index is into the system's small image list, the one CreateControls gives the tree. On
// failure it is 0, so the node still gets some picture of that list.
int ShellIcon(const std::wstring& path, UINT extra) {
    SHFILEINFOW info{};
    if (!ShellFileInfo(path.c_str(), 0, &info, sizeof info,
                       SHGFI_SYSICONINDEX | SHGFI_SMALLICON | extra))
        return 0;
    return info.iIcon;
}

} // namespace

TForm2* Form2() {
    return current;
}

TForm2::TForm2(HWND owner, std::string& folderDialogPath, int dpi)
    : owner_(owner), logic_(*this, folderDialogPath), dpi_(dpi), font_(CreateEditorFaceFont(dpi)) {}

void TForm2::ShowModal() {
    const auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(owner_, GWLP_HINSTANCE));
    // The class has to be registered before the window can be created from it.
    BoundWindow::RegisterDialogClass(instance, kClassName);
    // The controls are made in pixels on WM_CREATE, as the designed layout
    // gives them.
    window_.Create(kExStyle, kClassName, Wide(app::messages::FolderDialogTitle()).c_str(), kStyle,
                   0, 0, 0, 0, owner_, nullptr, instance);
    // The previous form is put back afterwards, so a form shown from within another leaves Form2
    // right. The value changes only after creation, so while WM_CREATE is handled Form2 still
    // gives the previous one.
    TForm2* const previous = current;
    current = this;
    RunModal(Handle(), owner_, closed_);
    current = previous;
    window_.Destroy();
}

HWND TForm2::SelectBtn() const {
    return GetDlgItem(Handle(), kSelectBtnId);
}

HWND TForm2::CancelBtn() const {
    return GetDlgItem(Handle(), kCancelBtnId);
}

int TForm2::Scale(int designPixels) const {
    return MulDiv(designPixels, dpi_, 96);
}

LRESULT TForm2::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_CREATE:
        // The order matters: the tree has to hold its drives before a folder can be looked up in
        // it. A folder that is not found is no error; the dialog opens all the same.
        CreateControls();
        PlaceWindow();
        // The exchange value holds FolderEdit's text: open on that folder.
        SelectFolder(logic_.FolderDialogPath());
        return 0;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case kSelectBtnId:
            if (HIWORD(wParam) == BN_CLICKED)
                logic_.SelectBtnClick();
            return 0;
        case kCancelBtnId:
        case IDCANCEL: // Escape
            if (HIWORD(wParam) == BN_CLICKED)
                logic_.CancelBtnClick();
            return 0;
        case IDOK: // Return outside the buttons: there is no default button
            return 0;
        default:
            break;
        }
        break;
    case WM_NOTIFY: {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        // Tree messages sent before CreateWindowExW has returned also stop here, because tree_ is
        // not set yet.
        if (header->hwndFrom != tree_)
            break;
        // This comes before the node opens, so the children added now are there when it does.
        // Collapsing sends it as well, which the test of the action leaves out.
        if (header->code == TVN_ITEMEXPANDINGW) {
            const auto* view = reinterpret_cast<const NMTREEVIEWW*>(lParam);
            if (view->action & TVE_EXPAND)
                FillChildren(view->itemNew.hItem);
            return FALSE; // let it expand
        }
        if (header->code == NM_RCLICK) {
            SelectUnderPointer();
            return TRUE; // no further handling of the click
        }
        break;
    }
    // The child windows are gone by now, so the tree's handle must not be used any more.
    case WM_NCDESTROY:
        tree_ = nullptr;
        break;
    default:
        break;
    }
    return DefWindowProcW(Handle(), msg, wParam, lParam);
}

void TForm2::CreateControls() {
    const HINSTANCE instance =
        reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(Handle(), GWLP_HINSTANCE));
    // The buttons differ only in id, caption and left edge; all positions are design pixels at 96
    // dpi.
    const auto button = [&](int id, const wchar_t* caption, int x) {
        HWND child = CreateWindowExW(
            0, L"BUTTON", caption, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, Scale(x),
            Scale(205), Scale(75), Scale(25), Handle(),
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
        if (!child)
            throw std::runtime_error(app::messages::FolderDialogControlNotCreated());
        SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font_.Get()), FALSE);
    };
    // Creation order is the tab order.
    button(kSelectBtnId, L"&Select", 157);
    button(kCancelBtnId, L"&Cancel", 238);
    tree_ = CreateWindowExW(
        WS_EX_CLIENTEDGE, WC_TREEVIEWW, L"",
        WS_CHILD | WS_VISIBLE | WS_TABSTOP | TVS_HASBUTTONS | TVS_HASLINES | TVS_SHOWSELALWAYS, 0,
        0, Scale(313), Scale(201), Handle(),
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(kDirTreeId)), instance, nullptr);
    if (!tree_)
        throw std::runtime_error(app::messages::FolderDialogControlNotCreated());
    SendMessageW(tree_, WM_SETFONT, reinterpret_cast<WPARAM>(font_.Get()), FALSE);
    // The colours are fixed, black on white, whatever the system's window colours are.
    SendMessageW(tree_, TVM_SETBKCOLOR, 0, RGB(255, 255, 255));
    SendMessageW(tree_, TVM_SETTEXTCOLOR, 0, RGB(0, 0, 0));
    SendMessageW(tree_, TVM_SETINDENT, static_cast<WPARAM>(Scale(kTreeIndent)), 0);
    // The shell's own small icons; the system owns this image list.
    SHFILEINFOW info{};
    // Asked with these flags, the shell returns the image list that holds the icons of all files,
    // so the path matters little. The flags match ShellIcon's, or the indices would belong to
    // another list. Without a list the tree is simply left without pictures.
    const auto icons = reinterpret_cast<HIMAGELIST>(
        ShellFileInfo(L"C:\\", 0, &info, sizeof info, SHGFI_SYSICONINDEX | SHGFI_SMALLICON));
    if (icons)
        SendMessageW(tree_, TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(icons));

    // Every drive, the system drive first and open.
    std::vector<std::u16string> roots;
    std::wstring names(GetLogicalDriveStringsW(0, nullptr) + 1, L'\0');
    names.resize(GetLogicalDriveStringsW(static_cast<DWORD>(names.size()), names.data()));
    for (const wchar_t* at = names.c_str(); *at; at += wcslen(at) + 1)
        roots.emplace_back(at, at + wcslen(at));
    for (const std::u16string& root : app::OrderedDrives(roots)) {
        const std::wstring path(root.begin(), root.end());
        HTREEITEM item = AddFolder(TVI_ROOT, path, path);
        // Expanding sends TVN_ITEMEXPANDINGW back to OnMessage, which fills in the drive's
        // subfolders.
        if (SamePath(path, L"C:\\"))
            SendMessageW(tree_, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(item));
    }
}

// Centres the dialog on its owner: with the owner from 100 to 900 and a dialog 320 wide, x is 100
// + (800 - 320) / 2 = 340.
void TForm2::PlaceWindow() {
    RECT outer{0, 0, Scale(kClientWidth), Scale(kClientHeight)};
    AdjustWindowRectEx(&outer, kStyle, FALSE, kExStyle);
    const int width = outer.right - outer.left;
    const int height = outer.bottom - outer.top;
    RECT owner{};
    GetWindowRect(owner_, &owner);
    int x = owner.left + (owner.right - owner.left - width) / 2;
    int y = owner.top + (owner.bottom - owner.top - height) / 2;
    // Keep the dialog on the owner's monitor.
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (GetMonitorInfoW(MonitorFromWindow(owner_, MONITOR_DEFAULTTONEAREST), &monitor)) {
        const RECT& work = monitor.rcWork;
        // The left and top limits are applied last, so a dialog larger than the work area still
        // shows its top left corner.
        x = std::max<int>(work.left, std::min<int>(x, work.right - width));
        y = std::max<int>(work.top, std::min<int>(y, work.bottom - height));
    }
    SetWindowPos(Handle(), nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

// Adds one node and records its path; the children are not added. Throws when the tree does not
// take the node.
HTREEITEM TForm2::AddFolder(HTREEITEM parent, std::wstring path, const std::wstring& label) {
    TVINSERTSTRUCTW insert{};
    insert.hParent = parent;
    // Drives stay in the order they are added; subfolders are sorted by name among their siblings.
    insert.hInsertAfter = parent == TVI_ROOT ? TVI_LAST : TVI_SORT;
    insert.item.mask = TVIF_TEXT | TVIF_PARAM | TVIF_CHILDREN | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    // The structure has no const member for the text, but the tree only copies it when inserting.
    insert.item.pszText = const_cast<wchar_t*>(label.c_str());
    // The index the path is about to get, so it has to be taken before the push_back below.
    insert.item.lParam = static_cast<LPARAM>(paths_.size());
    // Whether a "+" shows is decided now; the children come on expanding.
    insert.item.cChildren = HasSubfolder(path) ? 1 : 0;
    insert.item.iImage = ShellIcon(path, 0);
    insert.item.iSelectedImage = ShellIcon(path, SHGFI_OPENICON);
    // The path is moved from only here, after its last use for the icons. filled_ grows in the
    // same step, so that one index fits both.
    paths_.push_back(std::move(path));
    filled_.push_back(false);
    auto item = reinterpret_cast<HTREEITEM>(
        SendMessageW(tree_, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert)));
    if (!item)
        throw std::runtime_error(app::messages::FolderTreeFull());
    return item;
}

// Reads a folder's children once; later calls for the same node return early, so expanding again
// adds no duplicates, and a folder made on disk meanwhile does not appear.
void TForm2::FillChildren(HTREEITEM item) {
    TVITEMW data{};
    data.mask = TVIF_PARAM;
    data.hItem = item;
    if (!SendMessageW(tree_, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&data)))
        return;
    const auto index = static_cast<std::size_t>(data.lParam);
    if (index >= filled_.size() || filled_[index])
        return;
    filled_[index] = true;
    // A copy, not a reference: AddFolder appends to paths_, which may move its strings while the
    // loop still needs this one.
    const std::wstring folder = paths_[index];
    std::vector<std::wstring> names;
    // The names are gathered first, so that this search is closed before AddFolder starts one of
    // its own for each child.
    ForEachSubfolder(folder, [&](const std::wstring& name) {
        names.push_back(name);
        return true;
    });
    for (const std::wstring& name : names)
        AddFolder(item, JoinPath(folder, name), name);
    // The "+" was decided when the node was added, and the subfolders may have gone since; it is
    // taken away so that it does not promise anything.
    if (names.empty()) {
        data.mask = TVIF_CHILDREN;
        data.cChildren = 0;
        SendMessageW(tree_, TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&data));
    }
}

// Looks through the direct children only and compares full paths, not labels. The drives have no
// parent node, so for TVI_ROOT the first of them is asked for with a null item.
HTREEITEM TForm2::FindChild(HTREEITEM parent, const std::wstring& path) {
    auto item = reinterpret_cast<HTREEITEM>(
        SendMessageW(tree_, TVM_GETNEXTITEM, parent == TVI_ROOT ? TVGN_ROOT : TVGN_CHILD,
                     reinterpret_cast<LPARAM>(parent == TVI_ROOT ? nullptr : parent)));
    while (item) {
        TVITEMW data{};
        data.mask = TVIF_PARAM;
        data.hItem = item;
        SendMessageW(tree_, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&data));
        const auto index = static_cast<std::size_t>(data.lParam);
        if (index < paths_.size() && SamePath(paths_[index], path))
            return item;
        item = reinterpret_cast<HTREEITEM>(
            SendMessageW(tree_, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(item)));
    }
    return nullptr;
}

bool TForm2::SelectFolder(const std::string& cp932Path) {
    const std::vector<std::u16string> chain = app::FolderChain(cp932Path);
    if (chain.empty())
        return false;
    HTREEITEM item = TVI_ROOT;
    for (const std::u16string& step : chain) {
        const std::wstring path(step.begin(), step.end());
        // The drives are there from the start; each deeper level has to be read before it can be
        // searched, as the node may never have been expanded.
        if (item != TVI_ROOT)
            FillChildren(item);
        item = FindChild(item, path);
        if (!item)
            return false;
    }
    SendMessageW(tree_, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item));
    // This also expands the parents that are still closed.
    SendMessageW(tree_, TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(item));
    return true;
}

// A tree does not by itself select on a right click, so the node under the pointer is looked up
// and selected here.
void TForm2::SelectUnderPointer() {
    POINT at;
    GetCursorPos(&at);
    ScreenToClient(tree_, &at);
    TVHITTESTINFO hit{};
    hit.pt = at;
    auto item = reinterpret_cast<HTREEITEM>(
        SendMessageW(tree_, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
    // Only the icon, label or state image counts; a click on the "+" or beside the text changes
    // nothing.
    if (item && (hit.flags & TVHT_ONITEM))
        SendMessageW(tree_, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item));
}

// Gives nothing when no node is selected. A drive comes back as C:\, any other folder without a
// closing backslash.
std::optional<std::u16string> TForm2::SelectedFolderPath() {
    auto item = reinterpret_cast<HTREEITEM>(SendMessageW(tree_, TVM_GETNEXTITEM, TVGN_CARET, 0));
    if (!item)
        return std::nullopt;
    TVITEMW data{};
    data.mask = TVIF_PARAM;
    data.hItem = item;
    if (!SendMessageW(tree_, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&data)))
        return std::nullopt;
    const auto index = static_cast<std::size_t>(data.lParam);
    if (index >= paths_.size())
        return std::nullopt;
    const std::wstring path = WithoutClosingBackslash(paths_[index]);
    // A wchar_t holds 16 bits on Windows, so the units are copied one for one.
    return std::u16string(path.begin(), path.end());
}

// Only sets the flag; the window itself is destroyed by ShowModal once its loop has ended.
void TForm2::CloseDialog() {
    closed_ = true;
}

void TForm2::ShowRefusal(const std::string& cp932Text) {
    ShowMessageBox(Handle(), cp932Text);
}

} // namespace qorvex::win32
