// Files dropped from the file manager onto the editor, and the file named
// when the program starts: the text goes in as a paste does, a refused file
// is named in a message and changes nothing.

#include "support/EditorWindowTest.h"
#include "support/TempFolder.h"

#include "app/Messages.h"
#include "platform/cp932.h"
#include "platform/nativepath.h"
#include "win32/FileDrop.h"

#include <shlobj.h>

#include <cstring>

namespace qorvex::test {

using namespace qorvex::win32;

namespace {

// The drop message a file manager sends: a DROPFILES block with the wide
// file names, the point in the editor's client coordinates.
HDROP MakeDrop(const std::vector<std::filesystem::path>& files, POINT at) {
    std::wstring names;
    for (const auto& f : files)
        names += f.wstring() + L'\0';
    names += L'\0';
    const std::size_t size = sizeof(DROPFILES) + names.size() * sizeof(wchar_t);
    HGLOBAL block = GlobalAlloc(GHND, size);
    auto* header = static_cast<DROPFILES*>(GlobalLock(block));
    header->pFiles = sizeof(DROPFILES);
    header->pt = at;
    header->fNC = FALSE;
    header->fWide = TRUE;
    std::memcpy(reinterpret_cast<char*>(header) + sizeof(DROPFILES), names.data(),
                names.size() * sizeof(wchar_t));
    GlobalUnlock(block);
    return static_cast<HDROP>(block);
}

class FileDropTest : public EditorWindowTest {
protected:
    std::filesystem::path File(const std::string& name, const std::string& bytes) {
        folder_.Write(name, bytes);
        return folder_.Path() / name;
    }
    // Drops onto the first row, right of its text: the text's end.
    void Drop(const std::vector<std::filesystem::path>& files) {
        Send(WM_DROPFILES, reinterpret_cast<WPARAM>(MakeDrop(files, POINT{400, 4})));
    }
    TempFolder folder_;
};

const std::string kEnd("\0\0", 2); // the last row's terminator

TEST_F(FileDropTest, ADroppedTextFileGoesInAsOnePasteStep) {
    EXPECT_TRUE(GetWindowLongPtrW(Handle(), GWL_EXSTYLE) & WS_EX_ACCEPTFILES);
    Type("ab");
    // UTF-8 with a byte-order mark: "中山" and a line break.
    Drop({File("race.txt", "\xEF\xBB\xBF\xE4\xB8\xAD\xE5\xB1\xB1\r\n")});
    EXPECT_TRUE(messages_.empty());
    EXPECT_EQ(Text(), "ab\x92\x86\x8E\x52\r\n" + kEnd);
    Edit().Undo();
    EXPECT_EQ(Text(), "ab" + kEnd);
}

TEST_F(FileDropTest, ARefusedFileIsNamedAndNothingChanges) {
    Type("ab");
    Drop({File("race.txt", "1\r\n"), File("tool.exe", std::string("MZ\0\0", 4))});
    ASSERT_EQ(messages_.size(), 1u);
    EXPECT_NE(messages_[0].find("tool.exe"), std::string::npos);
    EXPECT_EQ(Text(), "ab" + kEnd);
    Edit().Undo();
    EXPECT_EQ(Text(), kEnd) << "the last step is still the typed ab";
}

// A file that cannot be read is told in Japanese, whatever the system's
// language: what failed, the file, and why in the catalogue's words.
TEST_F(FileDropTest, AFileThatCannotBeReadIsToldInJapaneseWithTheReason) {
    const auto held = File("held.txt", "1\r\n");
    // Another program holds the file open and shares nothing.
    const HANDLE holder =
        CreateFileW(held.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    struct Case {
        std::filesystem::path file;
        const char* reason;
    };
    const Case cases[] = {
        {folder_.Path() / "missing.txt", "ファイルがありません"},
        {held, "ほかのプログラムがファイルを使っています"},
    };
    Type("ab");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        messages_.clear();
        Drop({c.file});
        ASSERT_EQ(messages_.size(), 1u);
        EXPECT_EQ(messages_[0], cp932::FromUtf8("ファイルを開けません: ") + Cp932NameOf(c.file) +
                                    " (" + cp932::FromUtf8(c.reason) + ")");
        EXPECT_EQ(Text(), "ab" + kEnd);
    }
    CloseHandle(holder);
}

// A reason the catalogue has no words for is the system's own, with its code.
TEST(SystemReasonTest, ACodeWithoutCatalogueWordsGetsTheSystemsText) {
    const std::string text = app::messages::SystemReason(ERROR_INVALID_FUNCTION);
    EXPECT_EQ(text.find(cp932::FromUtf8("システムエラー")), std::string::npos) << text;
    EXPECT_GT(text.size(), std::string(" [1]").size()) << text;
    EXPECT_EQ(text.substr(text.size() - 4), " [1]") << text;
}

TEST_F(FileDropTest, AReadOnlyEditorTakesNoFile) {
    Type("ab");
    Edit().SetReadOnly(true);
    Drop({File("race.txt", "1\r\n")});
    EXPECT_TRUE(messages_.empty());
    EXPECT_EQ(Text(), "ab" + kEnd);
}

TEST_F(FileDropTest, TheFileNamedAtStartIsTheTextWithNothingToUndo) {
    OpenFileText(parent_, Edit(), File("race.txt", "1\x92\x86\r\n2\r\n"));
    EXPECT_EQ(Text(), "1\x92\x86\r\n2\r\n" + kEnd);
    EXPECT_EQ(Edit().Caret(), (DisplayPos{0, 0}));
    Edit().Undo();
    EXPECT_EQ(Text(), "1\x92\x86\r\n2\r\n" + kEnd);

    OpenFileText(parent_, Edit(), folder_.Path() / "missing.txt");
    EXPECT_EQ(messages_.size(), 1u);
}

} // namespace
} // namespace qorvex::test
