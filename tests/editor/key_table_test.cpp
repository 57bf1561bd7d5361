// The key table: every (key, Ctrl, Shift) row runs its operations in order,
// Shift with a movement key extends the selection, and a read-only editor
// refuses exactly the editing rows.

#include "support/DrawnScreen.h"
#include "support/HeadlessEditor.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qorvex::test {
namespace {

using Pos = std::pair<std::int32_t, std::int32_t>; // (row, column)

// Rows 0, 1 and 2 are 7, 5 and 9 bytes long and the last has no line break. The expected positions
// in the table depend on these lengths: End on row 0 gives column 7, and Ctrl+End gives {2, 9}.
constexpr std::string_view Three = "one two\r\nthree\r\nfour five";

// Designated initializers must follow the order in which the fields are declared, so moving a
// field here means reordering the cases that name it. A field left out keeps its default, so a
// case lists just what differs from a plain key pressed at {0, 0} on Three with nothing changing.
struct KeyCase {
    const char* name;
    std::uint16_t key;
    bool ctrl = false;
    bool shift = false;
    std::string_view text = Three;
    Pos caret{0, 0};
    std::optional<Pos> anchor{}; // a selection from here to the caret
    bool selectAll = false;
    std::optional<std::string> clipboard{};
    // Expected afterwards; an empty optional means "as before".
    std::optional<std::string> wantText{};
    // Left unset, it expects the caret to stay at its starting position, as for Delete or Ctrl+A.
    std::optional<Pos> wantCaret{};
    // There is no "as before" for this one: a case that starts with a selection and leaves this
    // out expects the key to drop it. Ctrl+Shift+Insert, for example, starts with "three" selected
    // and must end with nothing selected.
    std::string wantSelection{}; // GetSelText; empty = nothing selected
    // Falls back to the starting clipboard, so a case without it still checks that the key left
    // the clipboard alone.
    std::optional<std::string> wantClipboard{};
};

// One editor and one screen serve a whole test, so a test that loops over cases calls Start for
// each of them. Start does not itself set the clipboard or read-only mode; the tests that need
// these set them after it.
class KeyTableTest : public ::testing::Test {
protected:
    // A fresh editor state on `text`, caret (and anchor) placed, view painted.
    void Start(std::string_view text, Pos caret, std::optional<Pos> anchor = {}) {
        SetText(e.ed, text);
        e.ed.ResetState();
        e.ed.UpdateVertScrollBar(true);
        if (anchor) {
            // The first move puts anchor and caret on the same spot. The second runs with Shift
            // held and without collapsing, so the caret moves alone: anchor {0, 0} and caret {0,
            // 3} on Three select "one".
            e.ed.MoveCaretTo({anchor->first, anchor->second}, true);
            e.host.SetShift(true);
            e.ed.MoveCaretTo({caret.first, caret.second}, false);
            e.ed.UpdateSelection();
            // Shift is released again so that the key under test does not inherit it from the
            // set-up.
            e.host.SetShift(false);
        } else {
            e.ed.MoveCaretTo({caret.first, caret.second}, true);
        }
        screen.PaintAll(e.ed, e.host);
    }
    std::string Selection() {
        if (!e.ed.HasSelection())
            return "";
        std::string s;
        e.ed.GetSelText(s);
        return s;
    }
    // Returned as a pair so that it compares directly with the positions written in the tests.
    Pos Caret() const { return {e.ed.Doc().FCaret.Row, e.ed.Doc().FCaret.Col}; }

    // The paging tests depend on this height. It gives a page of ten rows: Page Down moves the top
    // row from 0 to 10, ten rows of text fit without scrolling, and eleven do not. Another height
    // would change their expected numbers.
    HeadlessEditor e{510, 10 * 12 + 4};
    // Declared after the editor because it is built from it, and members are initialized in the
    // order of declaration.
    DrawnScreen screen{e.ed};
};

// Word moves stop at different edges by direction: Ctrl+Right from {0, 0} stops after "one" at
// column 3, while Ctrl+Left from {0, 7} stops before "two" at column 4. A line break counts as one
// step, so Shift+Left from {1, 0} lands on {0, 7} and selects both bytes of "\r\n".
TEST_F(KeyTableTest, EveryRowRunsItsOperations) {
    // clang-format off
    const std::vector<KeyCase> cases = {
        // Movement, and the same keys with Shift extending from the anchor.
        {.name = "Home", .key = vk::Home, .caret = {0, 5}, .wantCaret = Pos{0, 0}},
        {.name = "Shift+Home", .key = vk::Home, .shift = true, .caret = {0, 5},
         .wantCaret = Pos{0, 0}, .wantSelection = "one t"},
        {.name = "End", .key = vk::End, .caret = {0, 2}, .wantCaret = Pos{0, 7}},
        {.name = "Shift+End", .key = vk::End, .shift = true, .caret = {0, 2},
         .wantCaret = Pos{0, 7}, .wantSelection = "e two"},
        {.name = "Ctrl+Home", .key = vk::Home, .ctrl = true, .caret = {2, 3},
         .wantCaret = Pos{0, 0}},
        {.name = "Ctrl+Home collapses a select-all", .key = vk::Home, .ctrl = true,
         .caret = {2, 3}, .selectAll = true, .wantCaret = Pos{0, 0}},
        {.name = "Ctrl+Shift+Home", .key = vk::Home, .ctrl = true, .shift = true,
         .caret = {1, 2}, .wantCaret = Pos{0, 0}, .wantSelection = "one two\r\nth"},
        {.name = "Ctrl+End", .key = vk::End, .ctrl = true, .caret = {0, 0},
         .wantCaret = Pos{2, 9}},
        {.name = "Ctrl+Shift+End", .key = vk::End, .ctrl = true, .shift = true,
         .caret = {0, 4}, .wantCaret = Pos{2, 9},
         .wantSelection = "two\r\nthree\r\nfour five"},
        {.name = "Left", .key = vk::Left, .caret = {0, 3}, .wantCaret = Pos{0, 2}},
        {.name = "Left over a line break", .key = vk::Left, .caret = {1, 0},
         .wantCaret = Pos{0, 7}},
        {.name = "Shift+Left", .key = vk::Left, .shift = true, .caret = {1, 0},
         .wantCaret = Pos{0, 7}, .wantSelection = "\r\n"},
        {.name = "Ctrl+Left", .key = vk::Left, .ctrl = true, .caret = {0, 7},
         .wantCaret = Pos{0, 4}},
        {.name = "Ctrl+Shift+Left", .key = vk::Left, .ctrl = true, .shift = true,
         .caret = {0, 7}, .wantCaret = Pos{0, 4}, .wantSelection = "two"},
        {.name = "Right", .key = vk::Right, .caret = {0, 0}, .wantCaret = Pos{0, 1}},
        {.name = "Shift+Right", .key = vk::Right, .shift = true, .caret = {0, 1},
         .wantCaret = Pos{0, 2}, .wantSelection = "n"},
        {.name = "Ctrl+Right", .key = vk::Right, .ctrl = true, .caret = {0, 0},
         .wantCaret = Pos{0, 3}},
        {.name = "Ctrl+Shift+Right", .key = vk::Right, .ctrl = true, .shift = true,
         .caret = {2, 0}, .wantCaret = Pos{2, 4}, .wantSelection = "four"},
        {.name = "Up", .key = vk::Up, .caret = {1, 2}, .wantCaret = Pos{0, 2}},
        {.name = "Shift+Up", .key = vk::Up, .shift = true, .caret = {1, 2},
         .wantCaret = Pos{0, 2}, .wantSelection = "e two\r\nth"},
        {.name = "Down", .key = vk::Down, .caret = {0, 2}, .wantCaret = Pos{1, 2}},
        {.name = "Ctrl+Shift+Down", .key = vk::Down, .ctrl = true, .shift = true,
         .caret = {0, 2}, .wantCaret = Pos{1, 2}, .wantSelection = "e two\r\nth"},
        {.name = "Down without Shift collapses", .key = vk::Down, .caret = {0, 2},
         .anchor = Pos{0, 0}, .wantCaret = Pos{1, 2}},
        {.name = "Ctrl+comma", .key = vk::OemComma, .ctrl = true, .caret = {0, 5},
         .wantCaret = Pos{0, 0}},
        {.name = "Ctrl+Shift+comma", .key = vk::OemComma, .ctrl = true, .shift = true,
         .caret = {0, 5}, .wantCaret = Pos{0, 0}, .wantSelection = "one t"},
        {.name = "Ctrl+period", .key = vk::OemPeriod, .ctrl = true, .caret = {0, 2},
         .wantCaret = Pos{0, 7}},
        // Editing.
        {.name = "Backspace", .key = vk::Back, .caret = {0, 3}, .wantText = "on two\r\nthree\r\nfour five", .wantCaret = Pos{0, 2}},
        {.name = "Ctrl+Backspace", .key = vk::Back, .ctrl = true, .caret = {0, 7},
         .wantText = "one \r\nthree\r\nfour five", .wantCaret = Pos{0, 4}},
        {.name = "Return", .key = vk::Return, .caret = {0, 3},
         .wantText = "one\r\n two\r\nthree\r\nfour five", .wantCaret = Pos{1, 0}},
        {.name = "Tab replaces a selection", .key = vk::Tab, .caret = {0, 3},
         .anchor = Pos{0, 0}, .wantText = "\t two\r\nthree\r\nfour five",
         .wantCaret = Pos{0, 1}},
        {.name = "Delete", .key = vk::Delete, .caret = {0, 0},
         .wantText = "ne two\r\nthree\r\nfour five"},
        {.name = "Ctrl+Delete", .key = vk::Delete, .ctrl = true, .caret = {0, 0},
         .clipboard = "kept", .wantText = " two\r\nthree\r\nfour five", .wantClipboard = "kept"},
        {.name = "Shift+Delete cuts", .key = vk::Delete, .shift = true, .caret = {1, 5},
         .anchor = Pos{1, 0}, .wantText = "one two\r\n\r\nfour five", .wantCaret = Pos{1, 0},
         .wantClipboard = "three"},
        {.name = "Ctrl+Shift+Delete without a selection", .key = vk::Delete, .ctrl = true,
         .shift = true, .caret = {2, 0}, .clipboard = "kept",
         .wantText = "one two\r\nthree\r\n five", .wantClipboard = "kept"},
        {.name = "Ctrl+Shift+Delete with a selection", .key = vk::Delete, .ctrl = true,
         .shift = true, .caret = {2, 4}, .anchor = Pos{2, 0}, .clipboard = "kept",
         .wantText = "one two\r\nthree\r\n five", .wantCaret = Pos{2, 0},
         .wantClipboard = "kept"},
        // Clipboard and Insert.
        {.name = "Ctrl+Insert copies", .key = vk::Insert, .ctrl = true, .caret = {0, 3},
         .anchor = Pos{0, 0}, .wantSelection = "one", .wantClipboard = "one"},
        {.name = "Shift+Insert pastes", .key = vk::Insert, .shift = true, .caret = {0, 3},
         .clipboard = "-X-", .wantText = "one-X- two\r\nthree\r\nfour five",
         .wantCaret = Pos{0, 6}},
        {.name = "Ctrl+Shift+Insert pastes the selection over itself", .key = vk::Insert,
         .ctrl = true, .shift = true, .caret = {1, 5}, .anchor = Pos{1, 0}, .clipboard = "old",
         .wantCaret = Pos{1, 5}, .wantClipboard = "three"},
        {.name = "Ctrl+A", .key = vk::KeyA, .ctrl = true, .caret = {1, 1},
         .wantSelection = std::string(Three)},
        {.name = "Ctrl+Shift+A", .key = vk::KeyA, .ctrl = true, .shift = true, .caret = {1, 1},
         .wantSelection = std::string(Three)},
        {.name = "Ctrl+C", .key = vk::KeyC, .ctrl = true, .caret = {2, 4}, .anchor = Pos{2, 0},
         .wantSelection = "four", .wantClipboard = "four"},
        {.name = "Ctrl+C of a select-all", .key = vk::KeyC, .ctrl = true, .caret = {1, 1},
         .selectAll = true, .wantSelection = std::string(Three),
         .wantClipboard = std::string(Three)},
        {.name = "Ctrl+V", .key = vk::KeyV, .ctrl = true, .caret = {1, 5}, .anchor = Pos{1, 0},
         .clipboard = "3", .wantText = "one two\r\n3\r\nfour five", .wantCaret = Pos{1, 1}},
        {.name = "Ctrl+X", .key = vk::KeyX, .ctrl = true, .caret = {0, 4}, .anchor = Pos{0, 0},
         .wantText = "two\r\nthree\r\nfour five", .wantCaret = Pos{0, 0},
         .wantClipboard = "one "},
        {.name = "Ctrl+Z undoes nothing in a fresh history", .key = vk::KeyZ, .ctrl = true,
         .caret = {0, 4}},
        // Keys outside the table.
        {.name = "A without Ctrl", .key = vk::KeyA, .caret = {0, 1}},
        {.name = "Escape", .key = vk::Escape, .caret = {0, 1}},
    };
    // clang-format on
    for (const KeyCase& c : cases) {
        // The expectations below do not stop the loop on failure, so the name tells which of the
        // cases a message belongs to.
        SCOPED_TRACE(c.name);
        Start(c.text, c.caret, c.anchor);
        // Done after Start, which resets the state and places the caret. Select-all leaves the
        // caret where it is: the Ctrl+A case starts at {1, 1} and expects it there afterwards.
        if (c.selectAll)
            e.ed.SelectAll();
        // Assigned even when the case gives no clipboard, so that text copied or cut by the
        // previous case does not carry over.
        e.host.clipboard = c.clipboard;
        // Brings the screen up to date with the set-up first, so that the Sync after the key deals
        // with what the key itself changed.
        screen.Sync(e.ed, e.host);
        e.Press(c.key, c.ctrl, c.shift);
        screen.Sync(e.ed, e.host);
        EXPECT_EQ(PlainText(e.ed), c.wantText.value_or(std::string(c.text)));
        EXPECT_EQ(Caret(), c.wantCaret.value_or(c.caret));
        EXPECT_EQ(Selection(), c.wantSelection);
        EXPECT_EQ(e.host.clipboard, c.wantClipboard ? c.wantClipboard : c.clipboard);
        EXPECT_TRUE(CheckRows(e.ed));
        EXPECT_TRUE(CheckDrawnSelection(e.ed, screen));
        // The flag must be down again after any key, including those outside the table such as
        // Escape.
        EXPECT_FALSE(e.ed.Input().FInKeyDown);
    }
}

// The table covers Ctrl+Z with an empty history; here there is one edit to take back. Typing gives
// "abcd", and the undo restores "abc".
TEST_F(KeyTableTest, UndoKeyTakesBackTheLastEdit) {
    Start("abc", {0, 3});
    e.ed.HandleChar('d');
    e.Press(vk::KeyZ, true);
    EXPECT_EQ(PlainText(e.ed), "abc");
}

TEST_F(KeyTableTest, ReadOnlyRefusesTheEditingRowsOnly) {
    struct Row {
        std::uint16_t key;
        bool ctrl;
        bool shift;
    };
    const std::vector<Row> editing = {
        {vk::Back, false, false},   {vk::Back, true, false},   {vk::Tab, false, false},
        {vk::Return, false, false}, {vk::Insert, false, true}, {vk::Delete, false, false},
        {vk::Delete, false, true},  {vk::Delete, true, false}, {vk::Delete, true, true},
        {vk::KeyV, true, false},    {vk::KeyX, true, false},   {vk::KeyZ, true, false},
    };
    for (const Row& r : editing) {
        SCOPED_TRACE(::testing::Message() << "key 0x" << std::hex << r.key << " ctrl " << r.ctrl
                                          << " shift " << r.shift);
        // After the set-up the text is "oxne two" on row 0 with the caret at column 2, and the
        // move to the line end with Shift selects "ne two". Each key therefore has a selection to
        // remove, a clipboard to paste and an edit to undo, so an unchanged text means a refusal
        // and not a lack of work.
        Start("one two\r\nthree", {0, 1});
        e.ed.HandleChar('x'); // an undo record to refuse
        e.host.SetShift(true);
        e.ed.MoveLineEnd(); // and a selection to cut or type over
        e.host.SetShift(false);
        // Set after the typing, because a read-only editor refuses typed characters too.
        e.ed.SetReadOnly(true);
        e.host.clipboard = "clip";
        e.Press(r.key, r.ctrl, r.shift);
        EXPECT_EQ(PlainText(e.ed), "oxne two\r\nthree");
        // Shift+Delete and Ctrl+X would put "ne two" here. The old content shows that the whole
        // cut is refused, including its copying half.
        EXPECT_EQ(e.host.clipboard, "clip");
        // Without this the next round could not type its 'x'.
        e.ed.SetReadOnly(false);
    }

    // Movement, selection, copying and the Insert toggle keep working.
    Start("one two\r\nthree", {0, 0});
    e.ed.SetReadOnly(true);
    std::vector<bool> modes;
    e.ed.FOnChangeInsMode = [&](TKelEdit&, bool insert) { modes.push_back(insert); };
    e.Press(vk::End, false, true);
    EXPECT_EQ(Selection(), "one two");
    e.Press(vk::KeyC, true);
    EXPECT_EQ(e.host.clipboard, "one two");
    e.Press(vk::KeyA, true);
    EXPECT_TRUE(e.ed.Doc().FSelAll);
    e.Press(vk::Insert);
    e.Press(vk::Insert);
    // The callback gets the new mode: the first press reports overwrite, the second insert.
    EXPECT_EQ(modes, (std::vector<bool>{false, true}));
    // Typed characters arrive through HandleChar and not through the key table, so their refusal
    // needs its own check.
    e.ed.HandleChar('z');
    EXPECT_EQ(PlainText(e.ed), "one two\r\nthree");
}

TEST_F(KeyTableTest, InsertSwitchesToOverwriteAndBack) {
    Start("abcd", {0, 1});
    std::vector<bool> modes;
    e.ed.FOnChangeInsMode = [&](TKelEdit&, bool insert) { modes.push_back(insert); };
    e.Press(vk::Insert);
    EXPECT_FALSE(e.ed.InsertMode());
    // In overwrite mode 'X' replaces the 'b' at column 1 and the caret goes to column 2. Back in
    // insert mode, 'Y' goes in there and pushes "cd" to the right.
    e.ed.HandleChar('X');
    EXPECT_EQ(PlainText(e.ed), "aXcd");
    e.Press(vk::Insert);
    e.ed.HandleChar('Y');
    EXPECT_EQ(PlainText(e.ed), "aXYcd");
    EXPECT_EQ(modes, (std::vector<bool>{false, true}));
}

// A text of `rows` numbered rows.
std::string Numbered(int rows) {
    std::string text;
    // The last row gets no line break, since one there would add an empty row. Numbered(50) has
    // exactly the rows 0 to 49.
    for (int i = 0; i < rows; ++i)
        text += "row " + std::to_string(i) + (i + 1 < rows ? "\r\n" : "");
    return text;
}

// View and caret move by the same ten rows, so the caret keeps its place on the screen: top row 0
// to 10, caret row 1 to 11.
TEST_F(KeyTableTest, PageDownScrollsAPageAndCarriesTheCaret) {
    Start(Numbered(50), {1, 2});
    e.Press(vk::Next);
    EXPECT_EQ(e.ed.View().FTopRow, 10);
    EXPECT_EQ(Caret(), (Pos{11, 2}));
    e.Press(vk::Prior);
    EXPECT_EQ(e.ed.View().FTopRow, 0);
    EXPECT_EQ(Caret(), (Pos{1, 2}));
    e.Press(vk::Prior); // the view cannot scroll: the caret goes up a page
    // A full page up from row 1 would pass the start of the text, so the caret stops on row 0 and
    // keeps its column.
    EXPECT_EQ(Caret(), (Pos{0, 2}));
}

TEST_F(KeyTableTest, PageDownAtTheBottomMovesTheCaretAndStopsOnTheLastRow) {
    Start(Numbered(50), {0, 0});
    // Ctrl+End goes to row 49 and the three Ups to row 46, which leaves the view at its lowest
    // position with the caret less than a page from the end.
    e.Press(vk::End, true);
    e.Press(vk::Up);
    e.Press(vk::Up);
    e.Press(vk::Up);
    const std::int32_t top = e.ed.View().FTopRow;
    EXPECT_EQ(top, e.ed.View().FMaxTopRow);
    EXPECT_EQ(e.ed.Doc().FCaret.Row, 46);
    e.Press(vk::Next); // nothing to scroll: the caret moves a page, stopping on row 49
    EXPECT_EQ(e.ed.View().FTopRow, top);
    EXPECT_EQ(e.ed.Doc().FCaret.Row, 49);
    // Cleared so that the draws counted below come from the next key alone.
    e.host.ClearLog();
    e.Press(vk::Next); // on the last row nothing happens
    EXPECT_EQ(e.ed.Doc().FCaret.Row, 49);
    EXPECT_EQ(e.ed.View().FTopRow, top);
    EXPECT_TRUE(e.host.draws.empty());
}

TEST_F(KeyTableTest, ShiftPageDownExtendsTheSelection) {
    Start(Numbered(50), {1, 2});
    e.Press(vk::Next, false, true);
    screen.Sync(e.ed, e.host);
    EXPECT_EQ(Caret(), (Pos{11, 2}));
    std::string sel;
    e.ed.GetSelText(sel);
    // The selection starts at the anchor {1, 2}, past "ro" of "row 1", and ends before column 2 of
    // row 11, hence the "ro" at its end.
    EXPECT_EQ(sel.substr(0, 5), "w 1\r\n");
    EXPECT_EQ(sel.substr(sel.size() - 2), "ro");
    EXPECT_TRUE(CheckDrawnSelection(e.ed, screen));
    // The first Page Up brings the caret back to the anchor at {1, 2}, and the second takes it
    // past the anchor to {0, 2}. The selection then runs from the caret forward to the anchor.
    e.Press(vk::Prior, false, true);
    e.Press(vk::Prior, false, true);
    screen.Sync(e.ed, e.host);
    EXPECT_EQ(Caret(), (Pos{0, 2}));
    EXPECT_EQ(Selection(), "w 0\r\nro");
    EXPECT_TRUE(CheckDrawnSelection(e.ed, screen));
}

TEST_F(KeyTableTest, KeyScrollCollapsesASelectAllButTheScrollBarDoesNot) {
    Start(Numbered(50), {3, 0});
    e.Press(vk::KeyA, true);
    e.ed.HandleVScroll(sb::PageDown, 0); // the scroll bar
    EXPECT_TRUE(e.ed.Doc().FSelAll);
    e.Press(vk::Next); // Page Down from the keyboard
    EXPECT_FALSE(e.ed.Doc().FSelAll);
    // Checked as well, so that the select-all is not merely turned into an ordinary selection.
    EXPECT_FALSE(e.ed.Doc().FSelActive);

    e.Press(vk::KeyA, true);
    e.Press(vk::Next, false, true); // with Shift the select-all stays
    EXPECT_TRUE(e.ed.Doc().FSelAll);
}

TEST_F(KeyTableTest, InKeyDownHoldsWhileTheKeysActionsRun) {
    Start("abc", {0, 0});
    std::vector<bool> seen;
    // Reads the flag from inside the notification, while the key is still being handled; after
    // Press returns it is already down.
    e.ed.FOnSelectionChange = [&](TKelEdit& ed) { seen.push_back(ed.Input().FInKeyDown); };
    e.Press(vk::Right);
    // With no notification the loop below would pass without checking anything.
    ASSERT_FALSE(seen.empty());
    for (bool inKeyDown : seen)
        EXPECT_TRUE(inKeyDown);
    EXPECT_FALSE(e.ed.Input().FInKeyDown);
}

TEST_F(KeyTableTest, HeldDownKeyScrollsFasterFromTheFifthStepUntilReleased) {
    Start(Numbered(100), {0, 0});
    // HandleKeyDown is called here without modifiers, so Shift is set explicitly to up on the
    // host.
    e.host.SetKey(vk::Shift, false);
    for (int i = 0; i < 8; ++i)
        e.ed.HandleKeyDown(vk::Down); // reach the bottom edge zone
    // The eight presses moved the caret without scrolling, so the steps measured below start with
    // the first one that scrolls.
    ASSERT_EQ(e.ed.View().FTopRow, 0);
    std::vector<std::int32_t> steps;
    for (int i = 0; i < 7; ++i) {
        const std::int32_t top = e.ed.View().FTopRow;
        e.ed.HandleKeyDown(vk::Down); // held: no key release in between
        steps.push_back(e.ed.View().FTopRow - top);
    }
    // Four steps of one row, then two rows from the fifth on. The earlier presses that did not
    // scroll do not count towards the speed-up.
    EXPECT_EQ(steps, (std::vector<std::int32_t>{1, 1, 1, 1, 2, 2, 2}));
    // Releasing the key ends the run, so the next press scrolls by one row again.
    e.ed.KeyUp(vk::Down);
    const std::int32_t top = e.ed.View().FTopRow;
    e.ed.HandleKeyDown(vk::Down);
    EXPECT_EQ(e.ed.View().FTopRow - top, 1);
}

// Ten rows fill the view exactly, so they are the largest text for which the top row must stay at
// 0 whichever way the scrolling is asked for.
TEST_F(KeyTableTest, TextThatFitsNeverScrollsOutOfView) {
    for (int rows : {1, 5, 9, 10}) {
        SCOPED_TRACE(rows);
        Start(Numbered(rows), {0, 0});
        e.Press(vk::End, true);
        EXPECT_EQ(e.ed.View().FTopRow, 0);
        EXPECT_EQ(e.ed.Doc().FCaret.Row, rows - 1);
        e.Press(vk::Next);
        EXPECT_EQ(e.ed.View().FTopRow, 0);
        // Goes to the bottom through the scroll bar and then one line further, which must not move
        // the view either.
        e.ed.HandleVScroll(sb::Bottom, 0);
        e.ed.HandleVScroll(sb::LineDown, 0);
        EXPECT_EQ(e.ed.View().FTopRow, 0);
        // Down still reaches the last row from the top.
        e.Press(vk::Home, true);
        // Reaching the last row takes rows - 1 presses, so the other three must leave the caret
        // there. With ten rows that is nine of twelve.
        for (int i = 0; i < rows + 2; ++i)
            e.Press(vk::Down);
        EXPECT_EQ(e.ed.Doc().FCaret.Row, rows - 1);
        EXPECT_EQ(e.ed.View().FTopRow, 0);
    }
    // One row more than the view: scrolling starts.
    Start(Numbered(11), {0, 0});
    e.Press(vk::End, true);
    EXPECT_GT(e.ed.View().FTopRow, 0);
}

} // namespace
} // namespace qorvex::test
