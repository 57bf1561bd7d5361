// The system clipboard: Japanese text through CF_UNICODETEXT and Shift-JIS
// CF_TEXT on a system whose code page is not 932, and the failure modes.

#include "support/EditorWindowTest.h"

#include "support/EditorRows.h"
#include "win32/SystemClipboard.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <thread>

namespace qorvex::test {

using namespace qorvex::win32;

namespace {

// "日本語テキスト" CR LF "２行目"
const std::string kJapanese = "\x93\xfa\x96\x7b\x8c\xea\x83\x65\x83\x4c\x83\x58\x83\x67"
                              "\r\n"
                              "\x82\x51\x8d\x73\x96\xda";
// The same text in UTF-16: the Shift-JIS pair 82 51 is the full-width digit U+FF12, not an ASCII
// 2.
const std::wstring kJapaneseWide =
    L"\u65E5\u672C\u8A9E\u30C6\u30AD\u30B9\u30C8\r\n\uFF12\u884C\u76EE";

// The helpers here call the Windows clipboard functions directly, so a test can check what
// SystemClipboard writes or reads without relying on its opposite direction.
class ClipboardTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A message-only window is enough: the clipboard needs a window as owner, not a visible
        // one.
        owner_ = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                 GetModuleHandleW(nullptr), nullptr);
        ASSERT_NE(owner_, nullptr);
    }
    void TearDown() override { DestroyWindow(owner_); }

    // Puts a text on the clipboard as another program would: one format.
    void PutOtherProgramsText(UINT format, const void* data, std::size_t bytes) {
        ASSERT_TRUE(OpenClipboard(owner_));
        // Emptying makes owner_ the clipboard owner, which SetClipboardData needs, and drops
        // formats left by an earlier test.
        EmptyClipboard();
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes);
        std::memcpy(GlobalLock(block), data, bytes);
        GlobalUnlock(block);
        // On success the system owns the block, so it is not freed here.
        SetClipboardData(format, block);
        CloseClipboard();
    }

    // Gives an empty string both when the clipboard cannot be opened and when the format is
    // absent.
    std::wstring RawUnicode() {
        std::wstring text;
        if (OpenClipboard(owner_)) {
            if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
                // Copies up to the terminating NUL while the block is locked; the handle must not
                // be used after CloseClipboard.
                text = static_cast<const wchar_t*>(GlobalLock(data));
                GlobalUnlock(data);
            }
            CloseClipboard();
        }
        return text;
    }

    std::string RawShiftJis() {
        std::string text;
        if (OpenClipboard(owner_)) {
            if (HANDLE data = GetClipboardData(CF_TEXT)) {
                text = static_cast<const char*>(GlobalLock(data));
                GlobalUnlock(data);
            }
            CloseClipboard();
        }
        return text;
    }

    HWND owner_ = nullptr;
};

TEST_F(ClipboardTest, JapaneseTextSurvivesTheRoundTrip) {
    SystemClipboard clipboard(owner_);
    ASSERT_EQ(clipboard.WriteText(kJapanese), TClipboardResult::Ok);
    EXPECT_TRUE(clipboard.HasText());
    EXPECT_EQ(clipboard.ReadText(), kJapanese);
}

TEST_F(ClipboardTest, WritesUnicodeAndShiftJisTogether) {
    ASSERT_EQ(SystemClipboard(owner_).WriteText(kJapanese), TClipboardResult::Ok);
    EXPECT_EQ(RawUnicode(), kJapaneseWide) << "other programs read the real characters";
    // Windows can derive CF_TEXT from the Unicode text, but in the system's code page; where that
    // is not 932 these bytes match only if Shift-JIS was stored explicitly.
    EXPECT_EQ(RawShiftJis(), kJapanese) << "CF_TEXT keeps the editor's own bytes";
}

TEST_F(ClipboardTest, ReadsUnicodeTextOfOtherPrograms) {
    // The extra character is the terminating NUL that the text formats require.
    PutOtherProgramsText(CF_UNICODETEXT, kJapaneseWide.c_str(),
                         (kJapaneseWide.size() + 1) * sizeof(wchar_t));
    EXPECT_EQ(SystemClipboard(owner_).ReadText(), kJapanese);
}

TEST_F(ClipboardTest, CharactersWithoutAShiftJisFormBecomeQuestionMarks) {
    const std::wstring text = L"a\u00E9b\u4E2D"; // é has no Shift-JIS form; 中 has
    PutOtherProgramsText(CF_UNICODETEXT, text.c_str(), (text.size() + 1) * sizeof(wchar_t));
    EXPECT_EQ(SystemClipboard(owner_).ReadText(), "a?b\x92\x86" /* 中 */);
}

TEST_F(ClipboardTest, TextEndsAtItsFirstNul) {
    const wchar_t text[] = L"abc\0def";
    // sizeof covers all eight characters, both NULs included, so "def" really is on the clipboard
    // and the reader has to stop before it.
    PutOtherProgramsText(CF_UNICODETEXT, text, sizeof text);
    EXPECT_EQ(SystemClipboard(owner_).ReadText(), "abc");
}

TEST_F(ClipboardTest, EmptyClipboardHasNoText) {
    ASSERT_TRUE(OpenClipboard(owner_));
    EmptyClipboard();
    CloseClipboard();
    SystemClipboard clipboard(owner_);
    EXPECT_FALSE(clipboard.HasText());
    // No text is nullopt, which is distinct from an empty string.
    EXPECT_EQ(clipboard.ReadText(), std::nullopt);
}

TEST_F(ClipboardTest, ClipboardHeldElsewhereFailsAndKeepsItsContents) {
    ASSERT_EQ(SystemClipboard(owner_).WriteText("before"), TClipboardResult::Ok);

    // Both events are manual-reset and start unset.
    HANDLE opened = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE release = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    // The window is created and destroyed inside the thread because DestroyWindow works only on
    // the calling thread's own windows.
    std::thread holder([&] {
        HWND other = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                     GetModuleHandleW(nullptr), nullptr);
        const BOOL ok = OpenClipboard(other);
        // Set even if the open failed, otherwise the test would wait forever.
        SetEvent(opened);
        WaitForSingleObject(release, INFINITE);
        if (ok)
            CloseClipboard();
        DestroyWindow(other);
    });
    // Without this wait the write could run before the other thread has the clipboard open.
    WaitForSingleObject(opened, INFINITE);
    const TClipboardResult status = SystemClipboard(owner_).WriteText("after");
    SetEvent(release);
    // Joined before the checks, so the clipboard is closed again when ReadText opens it.
    holder.join();
    CloseHandle(opened);
    CloseHandle(release);

    EXPECT_EQ(status, TClipboardResult::Failed);
    EXPECT_EQ(SystemClipboard(owner_).ReadText(), "before");
}

// Holds the clipboard open from another thread while alive.
class ClipboardHolder {
public:
    // Returns only after the thread has tried to open the clipboard, so code following the
    // declaration runs against a held clipboard.
    ClipboardHolder() {
        thread_ = std::thread([this] {
            HWND other = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                         GetModuleHandleW(nullptr), nullptr);
            const BOOL ok = OpenClipboard(other);
            SetEvent(opened_);
            WaitForSingleObject(release_, INFINITE);
            if (ok)
                CloseClipboard();
            DestroyWindow(other);
        });
        WaitForSingleObject(opened_, INFINITE);
    }
    // The order matters: the thread waits on release_ until it is signalled, and the handles may
    // be closed only once it has ended.
    ~ClipboardHolder() {
        SetEvent(release_);
        thread_.join();
        CloseHandle(opened_);
        CloseHandle(release_);
    }

private:
    // The events are initialised before the constructor body starts the thread that uses them.
    HANDLE opened_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE release_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::thread thread_;
};

using EditorClipboardTest = EditorWindowTest;

TEST_F(EditorClipboardTest, JapaneseTextSurvivesCopyAndPaste) {
    SetText(Edit(), kJapanese);
    Edit().SelectAll();
    Edit().CopyToClipboard();
    // Emptying the editor first means the text checked below can only come from the paste.
    Edit().ClearText();
    ASSERT_EQ(PlainText(Edit()), "");
    Edit().PasteFromClipboard();
    EXPECT_EQ(PlainText(Edit()), kJapanese);
    EXPECT_TRUE(messages_.empty());
}

TEST_F(EditorClipboardTest, PasteTakesUnicodeTextOfOtherPrograms) {
    // The editor's own window opens the clipboard here, but the data is placed without the
    // editor's copy code, and as Unicode only.
    HWND owner = Handle();
    ASSERT_TRUE(OpenClipboard(owner));
    EmptyClipboard();
    const std::size_t bytes = (kJapaneseWide.size() + 1) * sizeof(wchar_t);
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes);
    std::memcpy(GlobalLock(block), kJapaneseWide.c_str(), bytes);
    GlobalUnlock(block);
    SetClipboardData(CF_UNICODETEXT, block);
    CloseClipboard();

    Edit().PasteFromClipboard();
    EXPECT_EQ(PlainText(Edit()), kJapanese);
}

TEST_F(EditorClipboardTest, CopyWhileAnotherProgramHoldsTheClipboardIsReported) {
    SetText(Edit(), "abc");
    Edit().SelectAll();
    {
        // The inner scope limits the hold to the copy; the holder's destructor releases the
        // clipboard before the checks.
        ClipboardHolder holder;
        Edit().CopyToClipboard();
    }
    // Comparing the whole list also proves that the failure is reported exactly once.
    EXPECT_EQ(messages_, std::vector<std::string>{"Error:OC003"});
    EXPECT_EQ(PlainText(Edit()), "abc");
}

} // namespace
} // namespace qorvex::test
