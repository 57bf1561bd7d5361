// The folder dialog over the real main window: Browse opens it on
// FolderEdit's folder, Select hands the chosen folder back with its
// backslash, Cancel and Escape change nothing, and Exec then writes the
// memo files into the chosen folder.

#include "support/MainWindowTest.h"
#include "support/WhenDialogShows.h"

#include "platform/cp932.h"
#include "platform/nativepath.h"
#include "win32/FolderDialog.h"
#include "win32/Text.h"

#include <commctrl.h>

#include <fstream>
#include <functional>
#include <iterator>

namespace qorvex::test {

using namespace qorvex::win32;

namespace {

// Exercises the folder dialog through the main window's Browse button and the dialog's own
// controls. A test registers a WhenDialogShows callback and then clicks Browse. The callback acts
// on the live dialog, copies what it sees into locals and ends the dialog with a button or Escape.
// The expectations come after the click, reading those locals and the main window's folder field,
// so the callback has to be in place before Browse is clicked.
std::wstring SelectedLabel(HWND tree) {
    auto item = reinterpret_cast<HTREEITEM>(SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CARET, 0));
    return item ? TreeItemLabel(tree, item) : L"";
}

class FolderDialogTest : public MainWindowTest {
protected:
    // Creates the directory under the test's own folder, so a returned path exists. The result has
    // no trailing backslash; callers append one where they need the form the edit field holds.
    std::string Folder(const char* name) {
        const auto path = dir_.Path() / name;
        std::filesystem::create_directories(path);
        return Cp932FromPath(path);
    }
};

TEST_F(FolderDialogTest, BrowseOpensOnTheFolderFolderEditNames) {
    Open();
    const std::string memo = Folder("memo") + "\\";
    SetWindowTextW(Ctl(kFolderEditId), Wide(memo).c_str());
    // Copies of everything the checks need, taken while the dialog is up, because its window
    // handles can't be queried once it has closed.
    struct Seen {
        std::wstring caption, label;
        RECT client{}, window{}, itemRect{};
        LONG_PTR style = 0;
        int indent = 0;
        bool cancelBtn = false, visible = false;
    } seen;
    WhenDialogShows act([&](TForm2& dialog) {
        wchar_t caption[64] = {};
        GetWindowTextW(dialog.Handle(), caption, 64);
        seen.caption = caption;
        GetClientRect(dialog.Handle(), &seen.client);
        GetWindowRect(dialog.Handle(), &seen.window);
        seen.style = GetWindowLongPtrW(dialog.Handle(), GWL_STYLE);
        seen.indent = static_cast<int>(SendMessageW(dialog.Tree(), TVM_GETINDENT, 0, 0));
        seen.label = SelectedLabel(dialog.Tree());
        auto item = reinterpret_cast<HTREEITEM>(
            SendMessageW(dialog.Tree(), TVM_GETNEXTITEM, TVGN_CARET, 0));
        // TRUE asks for the rectangle of the label alone. The call fails for an item hidden under
        // a collapsed parent, and the test on top rules out one scrolled off above the view.
        seen.visible = TreeView_GetItemRect(dialog.Tree(), item, &seen.itemRect, TRUE) &&
                       seen.itemRect.top >= 0;
        wchar_t text[32] = {};
        GetWindowTextW(dialog.CancelBtn(), text, 32);
        seen.cancelBtn = std::wstring(text) == L"&Cancel";
        SendMessageW(dialog.CancelBtn(), BM_CLICK, 0, 0);
    });
    Click(kFolderOpenBtnId);
    EXPECT_EQ(seen.caption, L"フォルダの選択");
    // Sizes are given at 96 dpi and scaled with integer division: at 144 dpi a width of 313
    // becomes 469, a height of 230 becomes 345 and the indent of 19 becomes 28.
    EXPECT_EQ(seen.client.right, form_->Dpi() * 313 / 96);
    EXPECT_EQ(seen.client.bottom, form_->Dpi() * 230 / 96);
    EXPECT_FALSE(seen.style & WS_SYSMENU) << "no border icons";
    EXPECT_EQ(seen.indent, form_->Dpi() * 19 / 96);
    EXPECT_EQ(seen.label, L"memo");
    EXPECT_TRUE(seen.visible) << "the selected folder is scrolled into view";
    EXPECT_TRUE(seen.cancelBtn);
    RECT main{};
    GetWindowRect(form_->Handle(), &main);
    // Compares window centres. Halving integer sums can drop half a pixel on either side, hence
    // the tolerance of 1.
    EXPECT_NEAR((seen.window.left + seen.window.right) / 2, (main.left + main.right) / 2, 1);
    EXPECT_NEAR((seen.window.top + seen.window.bottom) / 2, (main.top + main.bottom) / 2, 1);
    EXPECT_EQ(WindowText(Ctl(kFolderEditId)), Wide(memo));
}

TEST_F(FolderDialogTest, SelectPutsTheChosenFolderWithItsBackslashAndExecWritesThere) {
    Open();
    const std::string start = Folder("memo") + "\\";
    const std::string chosen = Folder("other");
    SetWindowTextW(Ctl(kFolderEditId), Wide(start).c_str());
    bool found = false;
    WhenDialogShows act([&](TForm2& dialog) {
        // The result is carried out and asserted after the click, since an ASSERT inside the
        // lambda would leave only the lambda and not the test.
        found = dialog.SelectFolder(chosen);
        SendMessageW(dialog.SelectBtn(), BM_CLICK, 0, 0);
    });
    Click(kFolderOpenBtnId);
    ASSERT_TRUE(found);
    EXPECT_EQ(WindowText(Ctl(kFolderEditId)), Wide(chosen + "\\"));

    // Exec into it: the memo files land in the chosen folder.
    std::ifstream in(HostPath("QORVEX_SOURCE_DIR") / "examples" / "race-sample.txt",
                     std::ios::binary);
    // Binary mode and stream-buffer iterators keep each byte, line ends included. A file that
    // can't be opened gives an empty string, which the next line catches.
    const std::string sample{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    ASSERT_FALSE(sample.empty());
    const std::u16string wide = cp932::ToUtf16(sample);
    // Both character types are 16 bits wide on Windows, so copying unit by unit preserves the
    // UTF-16 text.
    PutClipboardText(std::wstring(wide.begin(), wide.end()));
    Click(kPasteBtnId);
    {
        MessageBoxCloser closer;
        Click(kExecBtnId);
    }
    // "\x92\x86" is 中: the Nakayama meeting's two memo files.
    EXPECT_TRUE(std::filesystem::exists(dir_.Path() / "other" / NativePath("MS241\x92\x86.DAT")));
    EXPECT_TRUE(std::filesystem::exists(dir_.Path() / "other" / NativePath("UM241\x92\x86.DAT")));
    // The folder the field named before the dialog must stay empty, which shows that Exec used the
    // new choice.
    EXPECT_TRUE(std::filesystem::is_empty(dir_.Path() / "memo"));
}

TEST_F(FolderDialogTest, CancelAndEscapeChangeNothing) {
    Open();
    const std::string start = Folder("memo") + "\\";
    const std::string other = Folder("other");
    SetWindowTextW(Ctl(kFolderEditId), Wide(start).c_str());
    // Both passes share one window and never reset the field, so the Escape pass also starts from
    // what Cancel left behind.
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Escape" : "Cancel");
        bool closed = false;
        WhenDialogShows act([&](TForm2& dialog) {
            // Moves the selection away from the starting folder first; otherwise an unchanged
            // field would prove nothing.
            dialog.SelectFolder(other);
            if (escape) {
                SetFocus(dialog.Tree());
                // Posted rather than sent, so the key passes through the message loop, where
                // dialog keys are handled, instead of going straight to the tree's window
                // procedure.
                PostMessageW(dialog.Tree(), WM_KEYDOWN, VK_ESCAPE, 1);
            } else {
                SendMessageW(dialog.CancelBtn(), BM_CLICK, 0, 0);
            }
            // Records that the callback ran to its end; on the Escape pass the key is still queued
            // at this point.
            closed = true;
        });
        Click(kFolderOpenBtnId);
        EXPECT_TRUE(closed);
        EXPECT_EQ(WindowText(Ctl(kFolderEditId)), Wide(start));
        EXPECT_EQ(form_->Logic().FolderDialogPath(), start);
    }
}

TEST_F(FolderDialogTest, SelectWithNothingSelectedKeepsTheDialogOpen) {
    Open();
    SetWindowTextW(Ctl(kFolderEditId), L"");
    bool stillOpen = false;
    WhenDialogShows act([&](TForm2& dialog) {
        // A null item clears the selection, so the test doesn't depend on what the dialog selects
        // for an empty field.
        SendMessageW(dialog.Tree(), TVM_SELECTITEM, TVGN_CARET, 0);
        SendMessageW(dialog.SelectBtn(), BM_CLICK, 0, 0);
        // The click was sent, so its handling is finished by now and the window's state shows the
        // outcome. Cancel then ends the dialog so that the test can go on.
        stillOpen = IsWindow(dialog.Handle()) && IsWindowVisible(dialog.Handle());
        SendMessageW(dialog.CancelBtn(), BM_CLICK, 0, 0);
    });
    Click(kFolderOpenBtnId);
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(WindowText(Ctl(kFolderEditId)), L"");
}

TEST_F(FolderDialogTest, TheSystemDriveComesFirstAndOpen) {
    Open();
    std::wstring first;
    bool expanded = false;
    WhenDialogShows act([&](TForm2& dialog) {
        // TVGN_ROOT yields the first top-level item, which is the one the ordering check is about.
        auto root =
            reinterpret_cast<HTREEITEM>(SendMessageW(dialog.Tree(), TVM_GETNEXTITEM, TVGN_ROOT, 0));
        wchar_t text[MAX_PATH] = {};
        TVITEMW data{};
        data.mask = TVIF_TEXT | TVIF_STATE;
        data.hItem = root;
        data.pszText = text;
        data.cchTextMax = MAX_PATH;
        data.stateMask = TVIS_EXPANDED;
        SendMessageW(dialog.Tree(), TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&data));
        first = text;
        // Masked again because the returned state can carry bits other than the one asked for.
        expanded = (data.state & TVIS_EXPANDED) != 0;
        SendMessageW(dialog.CancelBtn(), BM_CLICK, 0, 0);
    });
    Click(kFolderOpenBtnId);
    EXPECT_EQ(first, L"C:\\");
    EXPECT_TRUE(expanded);
}

} // namespace
} // namespace qorvex::test
