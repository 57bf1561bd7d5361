// Typing into the editor: which characters become text, and the Return,
// Tab, Backspace and Delete keys with their modifiers.

#include "support/HeadlessEditor.h"

#include <gtest/gtest.h>

#include <vector>

namespace qorvex::test {
namespace {

// GoogleTest builds a new fixture object for each test, so key state, clipboard, history and
// handlers set in one test never reach the next.
class KeysTest : public ::testing::Test {
protected:
    // Text with CR LF breaks; the caret goes to (row, col).
    void Start(std::string_view text, std::int32_t row = 0, std::int32_t col = 0) {
        // The text goes in before the caret, because the position is meant for the new text and
        // not for the one it replaces.
        SetText(e.ed, text);
        e.ed.MoveCaretTo({row, col}, true);
    }
    std::string Text() const { return PlainText(e.ed); }

    HeadlessEditor e;
};

// One code handed to HandleChar, and whether it should end up in the text as a single byte.
struct CharCase {
    std::uint32_t code;
    bool inserted;
};

TEST_F(KeysTest, OnlyPrintableAsciiAndHalfWidthKatakanaBecomeText) {
    const std::vector<CharCase> cases = {
        {0x20, true},    {0x41, true},  {0x7E, true},  // printable ASCII
        {0xA0, true},    {0xB1, true},  {0xDF, true},  // half-width katakana range
        {0x00, false},   {0x08, false}, {0x09, false}, // NUL, Backspace, Tab
        {0x0A, false},   {0x0D, false}, {0x1B, false}, // LF, Return, Escape
        {0x1F, false},   {0x7F, false}, {0x80, false}, // last control, DEL, 0x80
        {0x81, false},   {0x9F, false}, {0xE0, false}, // lead bytes never come alone
        {0xFC, false},   {0xFF, false},                //
        {0x3042, false},                               // not a single byte
        {0x10041, true},                               // only the low 16 bits count: 'A'
    };
    // Start("") empties the editor for each code, so the text afterwards holds at most the one
    // byte under test. For 0x10041 the low 16 bits are 0x41 and "A" is expected, while 0x3042
    // stays above 0xFF and is dropped.
    for (const CharCase& c : cases) {
        Start("");
        e.ed.HandleChar(c.code);
        const std::string expected =
            c.inserted ? std::string(1, static_cast<char>(c.code & 0xFF)) : std::string();
        EXPECT_EQ(Text(), expected) << "code 0x" << std::hex << c.code;
        EXPECT_TRUE(CheckRows(e.ed));
    }
}

TEST_F(KeysTest, TypedCharactersGoInAtTheCaretInTurn) {
    Start("ac", 0, 1);
    e.ed.HandleChar('b');
    e.ed.HandleChar(0xB1); /* ｱ */
    // The literal is split because c is a hex digit: written together, \xB1c would be read as one
    // escape.
    EXPECT_EQ(Text(), "ab\xB1"
                      "c");
    // Col counts bytes: the caret starts at 1, and 'b' and the one-byte katakana each move it by
    // one.
    EXPECT_EQ(e.ed.Doc().FCaret.Col, 3);
}

TEST_F(KeysTest, CtrlOrReadOnlyTypesNothing) {
    Start("x");
    // HandleChar takes no modifier argument, so Ctrl is set as key state on the host and released
    // again before the read-only half. Otherwise Ctrl alone could explain why 'b' is refused.
    e.host.SetKey(vk::Control, true);
    e.ed.HandleChar('a');
    e.host.SetKey(vk::Control, false);
    e.ed.SetReadOnly(true);
    e.ed.HandleChar('b');
    EXPECT_EQ(e.ed.HandleSysChar('c'), 0);
    EXPECT_EQ(Text(), "x");
    // A refused character must not leave an undo record either, or Undo would have a step that
    // changes nothing.
    EXPECT_TRUE(e.ed.History().Records().empty());
}

TEST_F(KeysTest, ReturnBreaksTheLineAtTheCaret) {
    Start("abcd", 0, 2);
    e.Press(vk::Return);
    EXPECT_EQ(Text(), "ab\r\ncd");
    EXPECT_EQ(e.ed.Caret(), (DisplayPos{1, 0}));
    EXPECT_TRUE(CheckRows(e.ed));
}

TEST_F(KeysTest, TabInsertsATabWhateverWantTabsSays) {
    Start("ab", 0, 1);
    e.ed.SetWantTabs(false);
    // The arguments after the key are Ctrl and Shift, so this is Shift+Tab, with WantTabs off as
    // well.
    e.Press(vk::Tab, false, true);
    EXPECT_EQ(Text(), "a\tb");
}

TEST_F(KeysTest, BackspaceRemovesTheCharacterBeforeTheCaret) {
    // Column 3 is a byte offset: one byte for 'a' and two for the kanji. A single Backspace has to
    // take both bytes, since removing one would leave half a character.
    Start("a\x92\x86" /* 中 */, 0, 3);
    e.Press(vk::Back);
    EXPECT_EQ(Text(), "a");
    e.Press(vk::Back, false, true); // Shift does not matter
    EXPECT_EQ(Text(), "");
}

TEST_F(KeysTest, CtrlBackspaceRemovesTheWordBeforeTheCaret) {
    Start("one two", 0, 7);
    e.Press(vk::Back, true);
    EXPECT_EQ(Text(), "one ");
}

TEST_F(KeysTest, DeleteRemovesTheCharacterAtTheCaret) {
    Start("ab\r\ncd", 0, 2);
    e.Press(vk::Delete);
    EXPECT_EQ(Text(), "abcd") << "at a line end the rows join";
    // The caret stays at column 2 after the join, now in front of 'c', so the second Delete takes
    // that letter and leaves "abd".
    e.Press(vk::Delete);
    EXPECT_EQ(Text(), "abd");
}

TEST_F(KeysTest, CtrlDeleteRemovesToTheEndOfTheWordOnly) {
    Start("one two", 0, 0);
    // The clipboard is filled beforehand so that an unwanted copy of the deleted word would show.
    e.host.clipboard = "kept";
    e.Press(vk::Delete, true);
    EXPECT_EQ(Text(), " two");
    EXPECT_EQ(e.host.clipboard, "kept");
}

TEST_F(KeysTest, ShiftDeleteCutsTheSelection) {
    Start("abc\r\ndef");
    e.ed.SelectAll();
    e.Press(vk::Delete, false, true);
    EXPECT_EQ(e.host.clipboard, "abc\r\ndef");
    EXPECT_EQ(Text(), "");
}

TEST_F(KeysTest, ShiftDeleteWithoutSelectionDoesNothing) {
    Start("abc", 0, 1);
    e.host.clipboard = "kept";
    e.Press(vk::Delete, false, true);
    EXPECT_EQ(Text(), "abc");
    EXPECT_EQ(e.host.clipboard, "kept");
    EXPECT_TRUE(e.ed.History().Records().empty());
}

TEST_F(KeysTest, CtrlShiftDeleteDeletesTheWordAndThenCutsNothingMore) {
    Start("one two", 0, 0);
    e.host.clipboard = "kept";
    e.Press(vk::Delete, true, true);
    EXPECT_EQ(Text(), " two");
    EXPECT_EQ(e.host.clipboard, "kept") << "the word deletion left no selection to cut";
}

TEST_F(KeysTest, ReadOnlyEditorKeepsItsTextUnderEveryEditingKey) {
    Start("one two", 0, 3);
    e.ed.SetReadOnly(true);
    // With everything selected, each key below has something to remove, so unchanged text shows
    // that read-only mode stopped it. Shift+Delete must not even copy the selection.
    e.ed.SelectAll();
    e.host.clipboard = "kept";
    // Only the first entry names std::tuple. The element type is deduced from it, and the bare
    // braces that follow are converted to that type.
    for (auto [key, ctrl, shift] : {std::tuple{vk::Return, false, false},
                                    {vk::Tab, false, false},
                                    {vk::Back, false, false},
                                    {vk::Back, true, false},
                                    {vk::Delete, false, false},
                                    {vk::Delete, false, true},
                                    {vk::Delete, true, false},
                                    {vk::Delete, true, true}})
        e.Press(key, ctrl, shift);
    EXPECT_EQ(Text(), "one two");
    EXPECT_EQ(e.host.clipboard, "kept");
    EXPECT_TRUE(e.ed.History().Records().empty());
}

TEST_F(KeysTest, KeyEventsComeAfterTheEditorActed) {
    Start("ab", 0, 2);
    std::vector<std::string> seen;
    e.ed.OnKeyDown = [&](TKelEdit& ed, std::uint16_t& key, TShiftState) {
        // Backspace has already turned "ab" into "a" when this handler runs, so clearing the key
        // below comes too late to stop it.
        seen.push_back("down " + PlainText(ed));
        key = 0; // cannot undo what the editor did
    };
    e.ed.OnKeyPress = [&](TKelEdit& ed, char& key) {
        seen.push_back(std::string("press ") + key + " " + PlainText(ed));
    };
    std::vector<TShiftState> ups;
    e.ed.OnKeyUP = [&](TKelEdit&, std::uint16_t&, TShiftState shift) { ups.push_back(shift); };
    e.Press(vk::Back, false, true);
    e.ed.HandleChar('c');
    // The press handler likewise sees 'c' already in the text. One Press gives one release event,
    // and HandleChar adds none, so ups holds a single entry.
    EXPECT_EQ(seen, (std::vector<std::string>{"down a", "press c ac"}));
    EXPECT_EQ(ups, std::vector<TShiftState>{ssShift});
}

TEST_F(KeysTest, KeysOutsideTheseLeaveTheTextAlone) {
    Start("abc", 0, 1);
    int downs = 0;
    e.ed.OnKeyDown = [&](TKelEdit&, std::uint16_t&, TShiftState) { ++downs; };
    for (std::uint16_t key : {vk::Escape, vk::KeyA, std::uint16_t{0x70} /* F1 */})
        e.Press(key);
    EXPECT_EQ(Text(), "abc");
    // Keys that edit nothing still reach OnKeyDown, once for each of the three.
    EXPECT_EQ(downs, 3);
    EXPECT_FALSE(e.ed.Input().FInKeyDown);
}

TEST_F(KeysTest, KeyReleaseResetsTheEdgeRepeatCount) {
    // Up held at the top edge: every repeat counts one more step there.
    for (int i = 0; i < 6; ++i)
        e.ed.HandleKeyDown(vk::Up);
    // Steps past the top count downwards from zero. Checking for -6 first proves that the zero
    // after KeyUp comes from a reset and not from a count that never moved.
    ASSERT_EQ(e.ed.Input().FRepeatCount, -6);
    e.ed.KeyUp(vk::Up);
    EXPECT_EQ(e.ed.Input().FRepeatCount, 0);
}

} // namespace
} // namespace qorvex::test
