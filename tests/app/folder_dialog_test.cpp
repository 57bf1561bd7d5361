// The folder dialog's Select and Cancel on the exchanged path, with the
// main window's Browse around them, and the path rules of its folder tree.

#include "app/FolderDialogLogic.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace qorvex::test {

using namespace qorvex::app;

namespace {

// Plays the dialog window. A test sets `selected` before the click and reads the rest afterwards;
// `closed` is a count, so closing twice would show as 2.
class FakeDialog : public FolderDialogView {
public:
    std::optional<std::u16string> SelectedFolderPath() override { return selected; }
    void CloseDialog() override { ++closed; }
    void ShowRefusal(const std::string& text) override { refusals.push_back(text); }

    // No value means nothing is selected; an empty string means a selection that has no
    // file-system path.
    std::optional<std::u16string> selected;
    int closed = 0;
    std::vector<std::string> refusals;
};

struct SelectCase {
    const char* name;
    std::optional<std::u16string> selected;
    std::string expected; // the exchanged path afterwards (it starts as "before")
    bool closes;
};

// The view gives UTF-16 and the exchanged path is Shift-JIS. For 表 the converted path ends in 0x95
// 0x5C, and a closing 0x5C must still follow; a test of the last byte alone would leave it out.
TEST(FolderDialogLogic, SelectPutsTheChosenFolderWithItsBackslash) {
    const SelectCase cases[] = {
        {"drive root", u"C:\\", "C:\\", true},
        {"folder", u"C:\\memo", "C:\\memo\\", true},
        // 表 is 0x95 0x5C: its second byte is not a backslash.
        {"name ending in a 0x5C trail byte", u"C:\\\u8868", "C:\\\x95\x5C\\" /* 表 */, true},
        {"name ending in a real backslash after a double-byte character", u"C:\\\u8868\\",
         "C:\\\x95\x5C\\" /* 表 */, true},
        {"nothing selected", std::nullopt, "before", false},
        {"selection without a file-system path", u"", "before", false},
    };
    for (const SelectCase& c : cases) {
        SCOPED_TRACE(c.name);
        FakeDialog view;
        view.selected = c.selected;
        std::string path = "before";
        // The logic works on the caller's `path` itself, so the result is read from that variable
        // after the click.
        FolderDialogLogic logic(view, path);
        logic.SelectBtnClick();
        EXPECT_EQ(path, c.expected);
        EXPECT_EQ(view.closed, c.closes ? 1 : 0);
        EXPECT_TRUE(view.refusals.empty());
    }
}

TEST(FolderDialogLogic, ReselectingTheFolderFolderEditNamesGivesTheSamePath) {
    FakeDialog view;
    view.selected = u"C:\\memo";
    std::string path = "C:\\memo\\";
    const std::string before = path;
    FolderDialogLogic logic(view, path);
    logic.SelectBtnClick();
    EXPECT_EQ(path, before) << "Browse then leaves FolderEdit as it was";
}

TEST(FolderDialogLogic, AFolderNameWithoutAShiftJisFormIsRefused) {
    FakeDialog view;
    view.selected = u"C:\\caf\u00e9\u00f1"; // "é" and "ñ" have no Shift-JIS code
    std::string path = "C:\\memo\\";
    FolderDialogLogic logic(view, path);
    logic.SelectBtnClick();
    EXPECT_EQ(path, "C:\\memo\\");
    EXPECT_EQ(view.closed, 0) << "the user can pick another folder";
    ASSERT_EQ(view.refusals.size(), 1u);
    EXPECT_EQ(view.refusals[0], UnrepresentableFolderMessage());
    // A lossy conversion would put '?' for the two letters. 0x3F cannot be a trail byte in
    // Shift-JIS, so a plain byte search is exact here.
    EXPECT_EQ(view.refusals[0].find('?'), std::string::npos);
}

// The selection differs from the path, so a Cancel that copied it would be noticed.
TEST(FolderDialogLogic, CancelClosesAndLeavesThePathAlone) {
    FakeDialog view;
    view.selected = u"D:\\other";
    std::string path = "C:\\memo\\";
    FolderDialogLogic logic(view, path);
    logic.CancelBtnClick();
    EXPECT_EQ(path, "C:\\memo\\");
    EXPECT_EQ(view.closed, 1);
}

TEST(FolderDialogLogic, BackslashTestLooksAtTheLastCharacter) {
    EXPECT_FALSE(EndsInBackslash(""));
    EXPECT_TRUE(EndsInBackslash("\\"));
    EXPECT_TRUE(EndsInBackslash("C:\\"));
    EXPECT_FALSE(EndsInBackslash("C:\\\x95\x5C" /* 表 */));
    EXPECT_FALSE(EndsInBackslash("C:\\\x83\x5C" /* ソ */));
    // A single-byte katakana (0xB5) before the 0x5C is no lead byte.
    EXPECT_TRUE(EndsInBackslash("C:\\\xB5\\"));
    // The final 0x5C belongs to ソ, so a separate backslash is added after it.
    EXPECT_EQ(WithClosingBackslash("C:\\a\x83\x5C" /* ソ */), "C:\\a\x83\x5C\\");
}

// `c:\` is found whatever its case and keeps its spelling; the other drives keep their order. A
// list without it comes back unchanged.
TEST(FolderDialogLogic, TheSystemDriveComesFirst) {
    EXPECT_EQ(OrderedDrives({u"A:\\", u"c:\\", u"D:\\", u"Z:\\"}),
              (std::vector<std::u16string>{u"c:\\", u"A:\\", u"D:\\", u"Z:\\"}));
    EXPECT_EQ(OrderedDrives({u"D:\\", u"E:\\"}), (std::vector<std::u16string>{u"D:\\", u"E:\\"}));
}

// Each entry is the full path one level deeper. The drive keeps its backslash, the folders have
// none at the end, and slashes or doubled separators become single backslashes.
TEST(FolderDialogLogic, FolderChainLeadsFromTheDriveToTheNamedFolder) {
    using Chain = std::vector<std::u16string>;
    EXPECT_EQ(FolderChain("C:\\"), Chain{u"C:\\"});
    // The outer parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(FolderChain("C:\\memo\\2024\\"), (Chain{u"C:\\", u"C:\\memo", u"C:\\memo\\2024"}));
    EXPECT_EQ(FolderChain("d:/memo//x"), (Chain{u"d:\\", u"d:\\memo", u"d:\\memo\\x"}));
    EXPECT_EQ(FolderChain("C:\\\x95\x5C\\" /* 表 */), (Chain{u"C:\\", u"C:\\\u8868"}));
    // An empty, relative, network or drive-relative path, or one with "..", gives an empty chain,
    // not a partial one.
    for (const char* notThere : {"", "memo\\", "\\\\server\\share", "C:memo", "C:\\a\\..\\b"})
        EXPECT_TRUE(FolderChain(notThere).empty()) << notThere;
}

} // namespace
} // namespace qorvex::test
