// The keyboard and the input method in a real editor window: key messages
// reach the key table, Shift-selection copies to the system clipboard, and a
// composition's result string is inserted once.

#include "support/EditorWindowTest.h"

#include "support/ClipboardText.h"
#include "support/EditorRows.h"

#include <imm.h>

#include <optional>
#include <string>

namespace qorvex::test {

using namespace qorvex::win32;

namespace {

// Sends key and composition messages to a live editor window and checks the text, caret,
// selection, clipboard and event order that follow. Most tests begin from a known text with the
// caret at its start, then press keys with Ctrl or Shift set in the thread's keyboard state. The
// composition tests install a source that supplies the result string, so they need no input
// method, and remove it when done.
class EditorKeysTest : public EditorWindowTest {
protected:
    void Start(std::string_view text) {
        SetText(Edit(), text);
        Edit().ResetState();
        Edit().UpdateVertScrollBar(true);
        Edit().MoveCaretTo({0, 0}, true);
        InvalidateRect(Handle(), nullptr, FALSE);
        PumpMessages();
    }
    // A key pressed with the modifiers held in the thread's keyboard state,
    // the way the window reads them.
    void Chord(WPARAM vk, bool ctrl, bool shift) {
        // The modifiers must be set before the key is sent, and both are cleared afterwards, or a
        // Ctrl left down would turn later typing into commands.
        SetKeys({{VK_CONTROL, ctrl}, {VK_SHIFT, shift}});
        Key(vk);
        SetKeys({{VK_CONTROL, false}, {VK_SHIFT, false}});
    }
    std::pair<int, int> Caret() { return {Edit().Doc().FCaret.Row, Edit().Doc().FCaret.Col}; }
};

// Each Shift+Right takes a whole character: three presses cover a, the two-byte 中 and b, four
// bytes in all. Copying must leave the text as it was.
TEST_F(EditorKeysTest, ShiftRightThreeTimesThenCtrlCCopiesThreeCharacters) {
    Start("a\x92\x86" /* 中 */ "bc\r\nxyz");
    for (int i = 0; i < 3; ++i)
        Chord(VK_RIGHT, false, true);
    Chord('C', true, false);
    EXPECT_EQ(ClipboardUnicodeText(), L"a\u4e2db");
    EXPECT_EQ(PlainText(Edit()), "a\x92\x86"
                                 "bc\r\nxyz");
}

TEST_F(EditorKeysTest, CtrlAThenDeleteEmptiesTheText) {
    Start("one\r\ntwo\r\nthree");
    Chord('A', true, false);
    Key(VK_DELETE);
    EXPECT_EQ(PlainText(Edit()), "");
    EXPECT_EQ(Caret(), (std::pair{0, 0}));
}

TEST_F(EditorKeysTest, HomeEndAndCtrlEndMoveTheCaret) {
    Start("one two\r\nthree\r\nfour five");
    Key(VK_END);
    EXPECT_EQ(Caret(), (std::pair{0, 7}));
    // The caret comes from column 7, but the second row has five characters, so it stops at that
    // row's end.
    Key(VK_DOWN);
    EXPECT_EQ(Caret(), (std::pair{1, 5}));
    Key(VK_HOME);
    EXPECT_EQ(Caret(), (std::pair{1, 0}));
    Chord(VK_END, true, false);
    EXPECT_EQ(Caret(), (std::pair{2, 9}));
    EXPECT_EQ(Edit().View().FTopRow, 0) << "a text that fits stays in view";
    // Ctrl+Shift+Home from the end of the last row selects back to the first character, so the
    // selected text is the whole document with its line breaks.
    Chord(VK_HOME, true, true);
    std::string selected;
    Edit().GetSelText(selected);
    EXPECT_EQ(selected, "one two\r\nthree\r\nfour five");
}

// The answer follows the current WantTabs setting at each query. Without DLGC_WANTALLKEYS the
// dialog manager keeps the keys that are not claimed here.
TEST_F(EditorKeysTest, DialogCodeClaimsArrowsCharactersAndTabAsWantTabsSays) {
    Edit().SetWantTabs(true);
    const auto code = static_cast<UINT>(Send(WM_GETDLGCODE));
    EXPECT_TRUE(code & DLGC_WANTARROWS);
    EXPECT_TRUE(code & DLGC_WANTCHARS);
    EXPECT_TRUE(code & DLGC_WANTTAB);
    EXPECT_FALSE(code & DLGC_WANTALLKEYS);
    Edit().SetWantTabs(false);
    EXPECT_FALSE(static_cast<UINT>(Send(WM_GETDLGCODE)) & DLGC_WANTTAB);
}

TEST_F(EditorKeysTest, CompositionResultIsInsertedOnceAsShiftJis) {
    Start("ab");
    Edit().MoveCaretTo({0, 1}, true);
    std::vector<std::string> events;
    Edit().FOnIMEChanging = [&](TKelEdit&) { events.push_back("changing"); };
    Edit().FOnIMEChanged = [&](TKelEdit&) { events.push_back("changed"); };
    editor_->Host().SetCompositionSource([] {
        return std::optional<std::wstring>(L"\u65e5\u672cx"); /* 日本x */
    });
    // The sequence a system input method would send. The text goes in at GCS_RESULTSTR; if the
    // WM_IME_CHAR messages were also let through, 日 and x would appear twice.
    Send(WM_IME_STARTCOMPOSITION);
    Send(WM_IME_COMPOSITION, 0, GCS_RESULTSTR);
    // What the default processing would make of the result: discarded.
    Send(WM_IME_CHAR, 0x65e5);
    Send(WM_IME_CHAR, L'x');
    Send(WM_IME_ENDCOMPOSITION);
    PumpMessages();
    EXPECT_EQ(PlainText(Edit()), "a\x93\xfa\x96\x7b" /* 日本 */ "xb");
    EXPECT_EQ(events, (std::vector<std::string>{"changing", "changed"}));
    EXPECT_EQ(editor_->Host().WarningBeeps(), 0);
    editor_->Host().SetCompositionSource(nullptr);
}

// The emoji is a surrogate pair in UTF-16. The checks fix a at the start, b at the end and the
// first question mark at index 1, but not how many question marks stand between; the warning must
// sound once for the whole string.
TEST_F(EditorKeysTest, CompositionCharacterWithoutShiftJisFormBeeps) {
    Start("");
    editor_->Host().SetCompositionSource([] {
        return std::optional<std::wstring>(L"a\U0001F600b"); /* an emoji */
    });
    Send(WM_IME_COMPOSITION, 0, GCS_RESULTSTR);
    EXPECT_EQ(PlainText(Edit()).substr(0, 1), "a");
    EXPECT_EQ(PlainText(Edit()).back(), 'b');
    EXPECT_EQ(PlainText(Edit()).find('?'), 1u);
    EXPECT_EQ(editor_->Host().WarningBeeps(), 1);
    editor_->Host().SetCompositionSource(nullptr);
}

// No composition source is set, so the result has to come from the window's own input context,
// which holds none.
TEST_F(EditorKeysTest, WithoutAnInputMethodACompositionInsertsNothing) {
    Start("ab");
    Send(WM_IME_COMPOSITION, 0, GCS_RESULTSTR);
    PumpMessages();
    EXPECT_EQ(PlainText(Edit()), "ab");
}

} // namespace
} // namespace qorvex::test
