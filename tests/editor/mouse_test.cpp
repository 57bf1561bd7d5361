// The pointer over the editor: where a click puts the caret, Shift+click,
// whole rows from the left margin, clicks inside and outside a selection,
// the double click, auto-scroll ticks, the wheel, the right button and an
// editor whose font is not measured yet.

#include "support/EditorFixture.h"
#include "support/PointerDriver.h"

#include <gtest/gtest.h>

#include <vector>

namespace qorvex::test {
namespace {

// Pixels per single-byte character. Columns count bytes, so a double-byte character covers two
// columns and 2 * W pixels.
constexpr int W = HeadlessHost::SingleWidth;

struct MouseFixture : EditorFixture {
    // The editor has the focus, and with it the system caret.
    MouseFixture() { ed.HandleSetFocus(); }

    // The base class holds the editor and the host, so both exist by the time this member is
    // built.
    PointerDriver pointer{ed, host};

    // Replaces the text; the scroll range follows it as after any edit.
    void Load(std::string_view text) {
        SetText(text);
        ed.UpdateVertScrollBar(true);
    }
};

// The pointer is given in client pixels, margins included, while caretX is measured from the left
// edge of the text.
struct ClickCase {
    const char* name;
    std::string text;
    int x;
    int y;
    std::int32_t row;
    std::int32_t col;
    std::int32_t caretX;
};

// A click between two characters goes to the closer boundary, and one outside the text is pulled
// to the nearest row and column that exist.
TEST(MouseClick, PutsTheCaretOnTheNearestBoundary) {
    const std::string twoRows = "abc\r\nde";
    const std::string wide = "a\x92\x86" /* 中 */ "b";
    // The double-byte character spans pixels 6 to 18 of the row. Pixel 8 is nearer its left side
    // and gives column 1; pixel 15 gives column 3. Column 2 would split the character and is not a
    // caret position. In the 30-row case the click aims at row 25 but stops at row 19, the last
    // one visible.
    const std::vector<ClickCase> cases = {
        {"beyond the row end", twoRows, 10 + 10 * W, 4 + 6, 0, 3, 3 * W},
        {"below the last row", twoRows, 10 + W, 4 + 12 * 10, 1, 1, W},
        {"below the last visible row", NumberedLines(30), 10 + W, 4 + 12 * 25, 19, 1, W},
        {"above the text", twoRows, 10 + 2 * W, 1, 0, 2, 2 * W},
        {"left of the text, beside the margin strip", twoRows, 8, 4 + 12 + 6, 1, 0, 0},
        {"left half of a double-byte character", wide, 10 + 8, 4 + 6, 0, 1, W},
        {"right half of a double-byte character", wide, 10 + 15, 4 + 6, 0, 3, 3 * W},
    };
    for (const ClickCase& c : cases) {
        SCOPED_TRACE(c.name);
        MouseFixture f;
        f.Load(c.text);
        f.pointer.PressAt(c.x, c.y);
        f.pointer.Release();
        EXPECT_EQ(f.ed.Caret(), (DisplayPos{c.row, c.col}));
        EXPECT_EQ(f.ed.View().FCaretX, c.caretX);
        EXPECT_EQ(f.ed.Doc().FPrefCol, c.col);
        EXPECT_FALSE(f.ed.Doc().FSelActive);
        EXPECT_FALSE(f.ed.Input().FMouseTracking);
        // The system caret is placed in client pixels, so both margins are added back: column 3 of
        // row 0 lands at (28, 4).
        EXPECT_EQ(f.host.caretPos, (TPoint{10 + c.caretX, 4 + 12 * c.row}));
    }
}

TEST(MouseClick, GivesTheEditorTheKeyboardEvenForTheSecondPressOfADoubleClick) {
    MouseFixture f;
    f.Load("abc");
    f.pointer.Press(0, 1);
    EXPECT_TRUE(f.host.focused);
    f.pointer.Release();
    // Focus is taken away between the presses, because the second one runs with the double-click
    // flag set and must still claim the keyboard.
    f.host.focused = false;
    f.ed.DblClick();
    f.pointer.Press(0, 2);
    EXPECT_TRUE(f.host.focused);
}

TEST(MouseClick, FarRightScrollsTheViewByThirdsOfTheTextArea) {
    MouseFixture f;
    f.Load(std::string(200, 'a'));
    f.ScrollSidewaysTo(600);
    // The pointer is 240 pixels into a view that starts at 600, so it points at text pixel 840,
    // and 840 / 6 = 140. The caret is already in view there, so the scroll position stays.
    f.pointer.PressAt(10 + 240, 4 + 6); // column 140
    EXPECT_EQ(f.ed.Doc().FCaret.Col, 140);
    EXPECT_EQ(f.ed.View().FScrollX, 600);
    EXPECT_EQ(f.ed.View().FCaretX, 240);
    f.pointer.Release();

    f.ScrollSidewaysTo(700); // a click left of the view scrolls back in thirds
    // This point lies at text pixel 700 - 50 = 650, closest to column 108 at pixel 648. That is
    // left of the view, so the view moves back to 540, further than the caret strictly needs, and
    // the caret ends up 108 pixels inside it.
    f.ed.MoveCaretToPoint(10 - 50, 4 + 6);
    EXPECT_EQ(f.ed.Doc().FCaret.Col, 108);
    EXPECT_EQ(f.ed.View().FScrollX, 540);
    EXPECT_EQ(f.ed.View().FCaretX, 108 * W - 540);
}

TEST(MouseClick, ShiftExtendsFromTheAnchor) {
    MouseFixture f;
    f.Load("abcdef\r\nghij");
    f.Caret(0, 2);
    // Shift comes from the host's key state here. The press must then keep the anchor at (0, 2)
    // and move only the other end.
    f.host.SetShift(true);
    f.pointer.Press(1, 3);
    f.pointer.Release();
    EXPECT_TRUE(f.ed.Doc().FSelActive);
    EXPECT_EQ(f.ed.Doc().FAnchor.Row, 0);
    EXPECT_EQ(f.ed.Doc().FAnchor.Col, 2);
    EXPECT_EQ(f.ed.Caret(), (DisplayPos{1, 3}));
    EXPECT_EQ(f.ed.Doc().FSelEnd.Row, 1);
    EXPECT_EQ(f.ed.Doc().FSelEnd.Col, 3);
    EXPECT_EQ(SelectedText(f.ed), "cdef\r\nghi");
    EXPECT_EQ(f.host.beginDragCalls, 0);
}

// A margin press puts the anchor after the row's CR LF and the caret at column 0, so the selection
// runs backwards. For "cd" the anchor column is 4: two letters and two break bytes.
TEST(MouseMargin, SelectsTheWholeRowWithItsLineBreakAndDragsDownByRows) {
    MouseFixture f;
    f.Load("ab\r\ncd\r\nef\r\ngh");
    f.pointer.PressAt(3, f.pointer.Y(1));
    EXPECT_TRUE(f.ed.Doc().FSelActive);
    EXPECT_EQ(f.ed.Doc().FAnchor.Row, 1);
    EXPECT_EQ(f.ed.Doc().FAnchor.Col, 4);
    EXPECT_EQ(f.ed.Caret(), (DisplayPos{1, 0}));
    EXPECT_EQ(SelectedText(f.ed), "cd\r\n");

    // Dragged down in the margin, the selection starts at its first row's start.
    f.pointer.MoveAt(3, f.pointer.Y(3));
    // Going down, the anchor has to flip from column 4 to 0, or the pressed row would drop out of
    // the selection. The caret stops at the start of row 3, so "gh" is not included.
    EXPECT_EQ(f.ed.Doc().FAnchor.Col, 0);
    EXPECT_EQ(f.ed.Doc().FCaret.Row, 3);
    EXPECT_EQ(SelectedText(f.ed), "cd\r\nef\r\n");
    f.pointer.Release();
    EXPECT_TRUE(f.ed.Doc().FSelActive);
}

// With no line break to take in, the selection ends at the last character of the row.
TEST(MouseMargin, LastRowWithoutALineBreakAndTheEmptyLastRow) {
    MouseFixture f;
    f.Load("ab\r\ncd");
    f.pointer.PressAt(3, f.pointer.Y(1));
    f.pointer.Release();
    EXPECT_EQ(SelectedText(f.ed), "cd");

    // A text that ends in a line break has an empty row after it. A margin press there has nothing
    // to select, so only the caret moves.
    f.Load("ab\r\n");
    f.pointer.PressAt(3, f.pointer.Y(1));
    f.pointer.Release();
    EXPECT_FALSE(f.ed.Doc().FSelActive);
    EXPECT_EQ(f.ed.Caret(), (DisplayPos{1, 0}));
}

// If select-all stayed in force, it would hide the one-row selection that the press makes.
TEST(MouseMargin, ClearsAnEarlierSelectionFirst) {
    MouseFixture f;
    f.Load("ab\r\ncd\r\nef");
    f.ed.SelectAll();
    f.pointer.PressAt(3, f.pointer.Y(2));
    EXPECT_FALSE(f.ed.Doc().FSelAll);
    EXPECT_EQ(SelectedText(f.ed), "ef");
}

// A margin selection ends after its row's CR LF; deleting it from an earlier
// row or with the other end in a later row must cut at the line breaks.
struct MarginDeleteCase {
    const char* name;
    // The row pressed in the margin; the selection's anchor then sits after that row's line break.
    std::int32_t marginRow;
    bool dragUp;               // dragged in the margin to row 0
    std::int32_t shiftRow = 0; // else a Shift+click at this position
    std::int32_t shiftCol = 0;
    // The whole text expected after the deletion.
    std::string left;
};

// Take the second case: the press on row 1 leaves the anchor at (1, 4), just past the CR LF of
// "cd". Shift+click at (3, 1) selects "ef\r\ng", and deleting that leaves "ab\r\ncd\r\nh". In the
// third case the anchor is (2, 4) and the caret (0, 1), so only "a" and "gh" remain.
TEST(MouseMargin, DeletingTheSelectionKeepsEveryLineBreakAndUndoes) {
    const std::string text = "ab\r\ncd\r\nef\r\ngh";
    const std::vector<MarginDeleteCase> cases = {
        {"dragged up", 2, true, 0, 0, "gh"},
        {"extended by Shift+click into a later row", 1, false, 3, 1, "ab\r\ncd\r\nh"},
        {"extended by Shift+click into an earlier row", 2, false, 0, 1, "agh"},
    };
    // The rows are short enough not to wrap, so the result must be the same in both modes.
    for (const bool wrap : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (wrap ? ", wrap on" : ", wrap off"));
            MouseFixture f;
            f.ed.ChangeWrapMode(wrap);
            f.Load(text);
            f.pointer.PressAt(3, f.pointer.Y(c.marginRow));
            if (c.dragUp)
                f.pointer.MoveAt(3, f.pointer.Y(0));
            f.pointer.Release();
            if (!c.dragUp) {
                f.host.SetShift(true);
                f.pointer.Press(c.shiftRow, c.shiftCol);
                f.pointer.Release();
                // Shift is released so that the deletion and the undo run without a modifier held.
                f.host.SetShift(false);
            }
            f.ed.DeleteChar();
            EXPECT_TRUE(test::CheckRows(f.ed));
            EXPECT_EQ(test::PlainText(f.ed), c.left);
            // One undo has to bring back the whole deleted stretch, line breaks included.
            f.ed.Undo();
            EXPECT_TRUE(test::CheckRows(f.ed));
            EXPECT_EQ(test::PlainText(f.ed), text);
        }
    }
}

// A press position, and whether it should pick up the selected text instead of dropping the
// selection.
struct PressCase {
    std::int32_t row;
    std::int32_t col;
    bool drags;
};

TEST(MouseSelection, PressInsideStartsADragOutsideCollapses) {
    // Selected: "cdef\r\ngh" from (0, 2) to (1, 3), both ends count as inside.
    const std::vector<PressCase> cases = {
        {0, 2, true},  {1, 3, true},  {0, 5, true},  {1, 0, true},
        {0, 1, false}, {1, 4, false}, {2, 0, false}, {0, 0, false},
    };
    // The caret may stand at either end of a selection, so the inside test has to work on the
    // ordered range, not on anchor and caret as they come.
    for (bool reversed : {false, true}) {
        for (const PressCase& c : cases) {
            SCOPED_TRACE(testing::Message() << "press at (" << c.row << ", " << c.col << ")"
                                            << (reversed ? ", anchor at the end" : ""));
            MouseFixture f;
            f.Load("abcdef\r\nghijkl\r\nmnop");
            if (reversed)
                f.Select(1, 3, 0, 2);
            else
                f.Select(0, 2, 1, 3);
            f.pointer.Press(c.row, c.col);
            EXPECT_EQ(f.ed.Caret(), (DisplayPos{c.row, c.col}));
            EXPECT_EQ(f.ed.Input().FTextDragging, c.drags);
            EXPECT_EQ(f.host.beginDragCalls, c.drags ? 1 : 0);
            // A press that starts a drag must keep the selection, since that is the text being
            // moved. Otherwise anchor and caret meet at the press, ready for a new selection.
            EXPECT_EQ(f.ed.Doc().FSelActive, c.drags);
            if (!c.drags) {
                EXPECT_EQ(f.ed.Doc().FAnchor.Row, c.row);
                EXPECT_EQ(f.ed.Doc().FAnchor.Col, c.col);
            }
        }
    }
}

// An end at column 0 is reported as the end of the row before. Row 1 holds six letters and CR LF,
// so (2, 0) becomes (1, 8).
TEST(MouseSelection, SelectionEndingAtARowStartEndsOnTheRowBefore) {
    MouseFixture f;
    f.Load("abcdef\r\nghijkl\r\nmnop");
    f.Select(0, 2, 2, 0);
    EXPECT_EQ(f.ed.GetSelectionRange(), (DisplayRange{{0, 2}, {1, 8}}));
    // The press uses the reported range, so the position where the selection was made to end
    // already counts as outside.
    f.pointer.Press(2, 0);
    EXPECT_FALSE(f.ed.Input().FTextDragging);
    EXPECT_FALSE(f.ed.Doc().FSelActive);
}

TEST(MouseSelection, ReadOnlyKeepsTheSelectionAndStartsNoDrag) {
    MouseFixture f;
    f.Load("abcdef");
    f.Select(0, 1, 0, 5);
    // Read-only is what blocks the drag: column 3 lies inside the selection from 1 to 5 and would
    // start one in an editable text.
    f.ed.SetReadOnly(true);
    f.pointer.Press(0, 3);
    EXPECT_FALSE(f.ed.Input().FTextDragging);
    EXPECT_EQ(f.host.beginDragCalls, 0);
    EXPECT_TRUE(f.ed.Doc().FSelActive);
    EXPECT_EQ(f.ed.Doc().FCaret.Col, 3);
    EXPECT_EQ(f.ed.Doc().FAnchor.Col, 1);
}

// Select-all has its own flag, FSelAll, and a press inside it does not count as a press on a
// draggable range. Both selection flags must be cleared, with the anchor brought to the click.
TEST(MouseSelection, SelectAllCollapsesAtTheClick) {
    MouseFixture f;
    f.Load("abcdef\r\ngh");
    f.ed.SelectAll();
    f.pointer.Press(0, 3);
    EXPECT_FALSE(f.ed.Input().FTextDragging);
    EXPECT_FALSE(f.ed.Doc().FSelAll);
    EXPECT_FALSE(f.ed.Doc().FSelActive);
    EXPECT_EQ(f.ed.Doc().FCaret.Col, 3);
    EXPECT_EQ(f.ed.Doc().FAnchor.Col, 3);
}

// The press fixes the anchor at (0, 2), and later moves change only the far end. Crossing back to
// column 1 therefore selects "b", the character before the anchor.
TEST(MouseSelection, DraggingWithTheButtonSelectsFromThePress) {
    MouseFixture f;
    f.Load("abcdef\r\nghijkl");
    f.pointer.Press(0, 2);
    f.pointer.Move(0, 4);
    EXPECT_EQ(SelectedText(f.ed), "cd");
    f.pointer.Move(1, 1);
    EXPECT_EQ(SelectedText(f.ed), "cdef\r\ng");
    f.pointer.Move(0, 1); // back across the anchor
    EXPECT_EQ(SelectedText(f.ed), "b");
    f.pointer.Release();
    EXPECT_TRUE(f.ed.Doc().FSelActive);
    f.pointer.Move(1, 5); // no button: nothing changes
    EXPECT_EQ(SelectedText(f.ed), "b");
}

TEST(MouseDoubleClick, RaisesTheEventAndSelectsTheWordUnderThePointer) {
    MouseFixture f;
    f.Load("one two three");
    int events = 0;
    f.ed.OnDblclick = [&](TKelEdit&) { ++events; };
    f.pointer.Press(0, 9);
    f.pointer.Release();
    // The double click arrives after the first release and before the second press. It sets a flag
    // that the second press uses up.
    f.ed.DblClick();
    EXPECT_TRUE(f.ed.Input().FDblClicked);
    f.pointer.Press(0, 9);
    EXPECT_FALSE(f.ed.Input().FDblClicked);
    // Tracking stays off after the second press, so a small move before the release cannot turn
    // the selected word into an ordinary drag.
    EXPECT_FALSE(f.ed.Input().FMouseTracking);
    f.pointer.Release();
    EXPECT_EQ(events, 1);
    EXPECT_EQ(SelectedText(f.ed), "three");
    // "three" starts after "one two ", at column 8, and ends at 13. The anchor is at the start of
    // the word and the caret at its end.
    EXPECT_EQ(f.ed.Doc().FAnchor.Col, 8);
    EXPECT_EQ(f.ed.Doc().FCaret.Col, 13);
}

struct WordCase {
    // Becomes part of the generated test's name, so it must be unique and made of letters and
    // digits only.
    const char* name;
    std::string row;
    int x;            // pointer x from the text's left edge
    std::string word; // what the double click selects
};

// "\x8a\xbf\x8e\x9a" 漢字, "\x83\x4a\x83\x69" カナ, "\x82\xa9\x82\xc8" かな,
// "\x82\x60\x82\x50" Ａ１, "\x81\x40" full-width space, "\xb6\xc5" ｶﾅ.
const WordCase kWords[] = {
    {"AsciiLettersAndDigits", "x = abc12_d + 1", 6 * 5, "abc12_d"},
    {"Kanji", "\x82\xa9\x82\xc8\x8a\xbf\x8e\x9a\x83\x4a\x83\x69", 12 * 2 + 3, "\x8a\xbf\x8e\x9a"},
    {"Katakana",
     "\x8a\xbf\x8e\x9a\x83\x4a\x83\x69"
     "abc",
     12 * 3 + 8, "\x83\x4a\x83\x69"},
    {"Hiragana", "\x82\xa9\x82\xc8\x8a\xbf", 3, "\x82\xa9\x82\xc8"},
    {"FullWidthLettersAndDigits", "\x81\x40\x82\x60\x82\x50\x81\x40", 12 + 8, "\x82\x60\x82\x50"},
    {"HalfWidthKatakana", "ab\xb6\xc5!", 6 * 3 + 1, "\xb6\xc5"},
    {"SpacesAndPunctuation", "ab, (cd", 6 * 3 + 2, ", ("},
    {"TheRightHalfOfTheLastCharacter", "abc def", 6 * 7 - 1, "def"},
    {"PastTheEndTakesTheLastWord", "abc def", 6 * 20, "def"},
};

class MouseDoubleClickWord : public ::testing::TestWithParam<WordCase> {};

// The word comes from the character under the pointer, not from the caret's nearest boundary. In
// the Katakana case pixel 44 is in the right half of the last kana, at 36 to 48, so the nearest
// boundary is the start of "abc", yet the kana run is what gets selected.
TEST_P(MouseDoubleClickWord, SelectsTheRunOfOneCharacterClass) {
    const WordCase& c = GetParam();
    MouseFixture f;
    // A second line gives the tested row a line break, which must stay out of the selected word
    // even when the pointer is past the end of the text.
    f.Load(c.row + "\r\nnext");
    const int y = f.pointer.Y(0);
    // The calls follow the order of a real double click: press, release, double-click event, then
    // a press marked ssDouble and its release.
    f.ed.MouseDown(TMouseButton::mbLeft, ssLeft, TextLeftMargin + c.x, y);
    f.ed.MouseUp(TMouseButton::mbLeft, 0, TextLeftMargin + c.x, y);
    f.ed.DblClick();
    f.ed.MouseDown(TMouseButton::mbLeft, ssLeft | ssDouble, TextLeftMargin + c.x, y);
    f.ed.MouseUp(TMouseButton::mbLeft, 0, TextLeftMargin + c.x, y);
    EXPECT_EQ(SelectedText(f.ed), c.word);
    EXPECT_TRUE(f.ed.Doc().FSelActive);
}

// The third argument names the cases after their character class instead of by index.
INSTANTIATE_TEST_SUITE_P(Classes, MouseDoubleClickWord, ::testing::ValuesIn(kWords),
                         [](const auto& info) { return std::string(info.param.name); });

// The margin takes precedence over the word: the line break is selected too, which a word
// selection would leave out.
TEST(MouseDoubleClick, InTheMarginStillSelectsTheRow) {
    MouseFixture f;
    f.Load("abc def\r\nxyz");
    const int y = f.pointer.Y(0);
    f.ed.MouseDown(TMouseButton::mbLeft, ssLeft, 2, y);
    f.ed.MouseUp(TMouseButton::mbLeft, 0, 2, y);
    f.ed.DblClick();
    f.ed.MouseDown(TMouseButton::mbLeft, ssLeft | ssDouble, 2, y);
    EXPECT_EQ(SelectedText(f.ed), "abc def\r\n");
}

// Row 0 holds nothing but its line break, so there is no character to start a word from.
TEST(MouseDoubleClick, OnAnEmptyRowSelectsNothing) {
    MouseFixture f;
    f.Load("\r\nabc");
    const int y = f.pointer.Y(0);
    f.ed.DblClick();
    f.ed.MouseDown(TMouseButton::mbLeft, ssLeft | ssDouble, 40, y);
    EXPECT_FALSE(f.ed.Doc().FSelActive);
    EXPECT_EQ(f.ed.Doc().FCaret.Row, 0);
}

TEST(MouseDoubleClick, PicksTheWordUnderThePointerAsTheViewShowedIt) {
    // The second press lies in the margin, so finding its caret column
    // scrolls the view left; the word is still the one under the pointer
    // before that: 5 px into the first kanji, not the kana before it.
    MouseFixture f;
    // 45 pixels leave 35 for the text, under three double-byte characters, so the view has to
    // scroll for most of the row.
    f.ed.HandleSize(45, TextTopMargin + 2 * HeadlessHost::CharHeight);
    std::string row;
    for (int i = 0; i < 7; ++i)
        row += "\x82\xa0"; // あ
    f.Load(row + "\x8a\xbf\x8a\xbf\x8a\xbf" /* 漢漢漢 */ "a");
    f.ScrollSidewaysTo(90);
    ASSERT_EQ(f.ed.View().FScrollX, 90);
    f.ed.MouseDown(TMouseButton::mbLeft, ssLeft, 20, 10);
    f.ed.MouseUp(TMouseButton::mbLeft, 0, 20, 10);
    f.ed.DblClick();
    // At x = 9 the pointer is one pixel left of the text, at text pixel 90 - 1 = 89. Seven kana
    // fill pixels 0 to 84, which puts it in the first kanji. Scrolling first and looking up the
    // word afterwards would give a different character.
    f.ed.MouseDown(TMouseButton::mbLeft, ssLeft | ssDouble, 9, 10);
    f.ed.MouseUp(TMouseButton::mbLeft, 0, 9, 10);
    EXPECT_EQ(SelectedText(f.ed), "\x8a\xbf\x8a\xbf\x8a\xbf");
}

TEST(MouseAutoScroll, BelowTheTextScrollsOneRowPerTickThenTwoFromTheFifth) {
    MouseFixture f;
    f.Load(NumberedLines(100));
    f.pointer.Press(5, 2);
    f.pointer.Move(19, 2);
    // Twenty rows of 12 pixels end at 4 + 240, so this point is just below the last visible row.
    f.pointer.MoveAt(f.pointer.X(19, 2), 4 + 20 * 12 + 1);
    EXPECT_EQ(f.ed.Input().FAutoScrollDir, TAutoScroll::Down);
    // The top row after successive ticks: four steps of one row, then steps of two from the fifth
    // tick on.
    const std::vector<std::int32_t> tops = {1, 2, 3, 4, 6, 8, 10};
    for (std::size_t tick = 0; tick < tops.size(); ++tick) {
        f.host.FireTimer();
        EXPECT_EQ(f.ed.View().FTopRow, tops[tick]) << "tick " << tick + 1;
        // The caret goes along on the bottom visible row, 19 below the top, which makes the
        // selection grow with the scrolling.
        EXPECT_EQ(f.ed.Doc().FCaret.Row, tops[tick] + 19) << "tick " << tick + 1;
    }
    EXPECT_EQ(f.ed.Doc().FAnchor.Row, 5);
    EXPECT_EQ(f.ed.Doc().FSelEnd.Row, f.ed.Doc().FCaret.Row);

    // A release stops the scrolling and the acceleration.
    f.pointer.Release();
    EXPECT_EQ(f.ed.Input().FAutoScrollDir, TAutoScroll::None);
    EXPECT_EQ(f.ed.Input().FRepeatCount, 0);
    // With the direction reset, a late tick must leave the view where it was.
    f.host.FireTimer();
    EXPECT_EQ(f.ed.View().FTopRow, 10);
}

TEST(MouseAutoScroll, AboveTheTextScrollsUp) {
    MouseFixture f;
    f.Load(NumberedLines(100));
    // Moving the caret down first gives the view rows above it to scroll back to.
    f.ed.MoveCaretTo({50, 0}, true);
    const std::int32_t top = f.ed.View().FTopRow;
    f.pointer.Press(50, 1);
    f.pointer.Move(top, 1);
    // y = 2 is inside the 4 pixel top margin, above the first row.
    f.pointer.MoveAt(f.pointer.X(top, 1), 2);
    EXPECT_EQ(f.ed.Input().FAutoScrollDir, TAutoScroll::Up);
    f.host.FireTimer();
    f.host.FireTimer();
    EXPECT_LT(f.ed.View().FTopRow, top);
    EXPECT_LT(f.ed.Doc().FCaret.Row, top);
}

TEST(MouseAutoScroll, RightMovesByCharactersUpToTheRowsTextEnd) {
    MouseFixture f;
    f.Load("abc\r\ndefgh");
    f.pointer.Press(0, 1);
    // The pointer is far beyond the end of "abc", but the caret waits for the timer: it is the
    // first tick that brings it from column 1 to 2.
    f.pointer.MoveAt(10 + 480 + 5, f.pointer.Y(0));
    EXPECT_EQ(f.ed.Input().FAutoScrollDir, TAutoScroll::Right);
    // The caret stops at column 3, the end of the row's characters. Further ticks neither enter
    // the line break nor go on to the next row.
    for (std::int32_t expected : {2, 3, 3, 3}) {
        f.host.FireTimer();
        EXPECT_EQ(f.ed.Caret(), (DisplayPos{0, expected}));
    }
    EXPECT_EQ(SelectedText(f.ed), "bc");
}

TEST(MouseAutoScroll, LeftOnlyWhileScrolledSideways) {
    MouseFixture f;
    f.Load(std::string(200, 'a'));
    f.pointer.Press(0, 1);
    // With the view at its left end there is nothing to scroll to, so the move acts as a normal
    // drag to column 0.
    f.pointer.MoveAt(5, f.pointer.Y(0));
    EXPECT_EQ(f.ed.Input().FAutoScrollDir, TAutoScroll::None);
    EXPECT_EQ(f.ed.Doc().FCaret.Col, 0);
    f.pointer.Release();

    f.ScrollSidewaysTo(60);
    // Text pixel 60 + 30 = 90 is column 15.
    f.pointer.PressAt(10 + 30, f.pointer.Y(0));
    ASSERT_EQ(f.ed.Doc().FCaret.Col, 15);
    f.pointer.MoveAt(5, f.pointer.Y(0));
    EXPECT_EQ(f.ed.Input().FAutoScrollDir, TAutoScroll::Left);
    f.host.FireTimer();
    EXPECT_EQ(f.ed.Doc().FCaret.Col, 14);
    // Column 14 needs 14 more ticks to reach 0. The extra ones show that the caret stops there and
    // does not wrap to another row.
    for (int i = 0; i < 20; ++i)
        f.host.FireTimer();
    EXPECT_EQ(f.ed.Doc().FCaret.Col, 0);
    EXPECT_EQ(f.ed.View().FScrollX, 0);
    EXPECT_EQ(f.ed.Doc().FCaret.Row, 0);
}

TEST(MouseAutoScroll, TickWithoutDirectionDoesNothing) {
    MouseFixture f;
    f.Load(NumberedLines(100));
    // The caret is on the last visible row, where a stray downward tick would scroll at once.
    f.Caret(19, 2);
    for (int i = 0; i < 3; ++i)
        f.host.FireTimer();
    EXPECT_EQ(f.ed.View().FTopRow, 0);
    EXPECT_EQ(f.ed.Caret(), (DisplayPos{19, 2}));
}

struct WheelCase {
    const char* name;
    std::vector<std::int16_t> deltas;
    std::int32_t top; // from a view scrolled to row 10
};

// A full notch is 120 units, and smaller turns are saved until they add up to one. A turn the
// other way discards what was saved: after 100, a turn of -120 counts in full and scrolls down two
// rows to 12, where a kept rest would leave only -20 and no movement.
TEST(MouseWheel, NotchesScrollTheSystemsLinesAndPartsOfANotchAddUp) {
    const std::vector<WheelCase> cases = {
        {"one notch up", {120}, 8},
        {"two notches down", {-240}, 14},
        {"half a notch", {60}, 10},
        {"three thirds of a notch", {40, 40, 40}, 8},
        {"two thirds", {40, 40}, 10},
        {"a turn back drops the rest", {100, -120}, 12},
        {"rest dropped before the next turn", {60, -120, 60}, 12},
    };
    for (const WheelCase& c : cases) {
        SCOPED_TRACE(c.name);
        MouseFixture f;
        f.host.wheelScrollLines = 2;
        f.Load(NumberedLines(100));
        // Five notches down at two lines each bring the view to row 10, which leaves room to
        // scroll either way.
        f.ed.HandleMouseWheel(-600);
        ASSERT_EQ(f.ed.View().FTopRow, 10);
        for (std::int16_t delta : c.deltas)
            EXPECT_EQ(f.ed.HandleMouseWheel(delta), 0);
        EXPECT_EQ(f.ed.View().FTopRow, c.top);
        // The caret keeps its place in the text.
        EXPECT_EQ(f.ed.Caret(), (DisplayPos{0, 0}));
    }
}

TEST(MouseWheel, ANotchScrollsThreeLinesOrAPageAsTheSystemSays) {
    MouseFixture f;
    f.Load(NumberedLines(100));
    f.ed.HandleMouseWheel(-120);
    EXPECT_EQ(f.ed.View().FTopRow, 3); // the headless system's setting
    // The setting is changed between turns without telling the editor, so it has to be read again
    // when the wheel moves.
    f.host.wheelScrollLines = WheelScrollsPage;
    f.ed.HandleMouseWheel(-120);
    EXPECT_EQ(f.ed.View().FTopRow, 3 + f.ed.View().FVisibleRows);
    // With zero lines per notch, even a full notch leaves the view in place.
    f.host.wheelScrollLines = 0;
    f.ed.HandleMouseWheel(120);
    EXPECT_EQ(f.ed.View().FTopRow, 3 + f.ed.View().FVisibleRows);
}

// The wheel moves only the view. A range keeps both ends, and select-all keeps its flag, even when
// the selected rows scroll out of sight.
TEST(MouseWheel, KeepsARangeAndSelectAll) {
    MouseFixture f;
    f.host.wheelScrollLines = 2;
    f.Load(NumberedLines(100));
    f.Select(0, 0, 0, 3);
    f.ed.HandleMouseWheel(-120);
    EXPECT_TRUE(f.ed.Doc().FSelActive);
    EXPECT_EQ(f.ed.Selection(), (TSelection{{0, 0}, {0, 3}}));
    EXPECT_EQ(f.ed.View().FTopRow, 2);

    f.ed.SelectAll();
    f.ed.HandleMouseWheel(-120);
    EXPECT_TRUE(f.ed.Doc().FSelAll);
    EXPECT_EQ(f.ed.View().FTopRow, 4);
}

TEST(MouseRightButton, OpensThePopupMenuAtTheClickWithoutMovingTheCaret) {
    MouseFixture f;
    f.Load("abcdef\r\nghij");
    f.Select(0, 1, 0, 4);
    f.host.hasPopupMenu = true;
    // This point lies on row 1, away from the caret at (0, 4), so a caret moved by the right
    // button would be noticed.
    f.ed.MouseDown(TMouseButton::mbRight, ssRight, 100, 20);
    EXPECT_EQ(f.host.popups, std::vector<TPoint>({{100, 20}}));
    EXPECT_EQ(f.ed.Caret(), (DisplayPos{0, 4}));
    EXPECT_TRUE(f.ed.Doc().FSelActive);
    EXPECT_FALSE(f.ed.Input().FMouseTracking);

    // With no menu attached, the right button does nothing more, and the middle button has no menu
    // to open either.
    f.host.hasPopupMenu = false;
    f.ed.MouseDown(TMouseButton::mbRight, ssRight, 100, 20);
    f.ed.MouseDown(TMouseButton::mbMiddle, ssMiddle, 100, 20);
    EXPECT_EQ(f.host.popups.size(), 1u);
    EXPECT_EQ(f.ed.Doc().FCaret.Col, 4);
}

// The handlers run before the editor acts on the same event. The press handler still sees the
// caret at column 0 although the press aims at column 2, and the release handler still finds
// tracking on.
TEST(MouseEvents, InheritedEventsComeFirst) {
    MouseFixture f;
    f.Load("abc");
    std::vector<std::string> seen;
    f.ed.OnMouseDown = [&](TKelEdit& e, TMouseButton, TShiftState, int x, int) {
        seen.push_back("down " + std::to_string(x) + " col " + std::to_string(e.Doc().FCaret.Col));
    };
    f.ed.OnMouseMove = [&](TKelEdit&, TShiftState, int x, int) {
        seen.push_back("move " + std::to_string(x));
    };
    f.ed.OnMouseUp = [&](TKelEdit& e, TMouseButton, TShiftState, int, int) {
        seen.push_back(std::string("up ") + (e.Input().FMouseTracking ? "tracking" : "idle"));
    };
    f.pointer.Press(0, 2);
    f.pointer.Move(0, 3);
    f.pointer.Release();
    EXPECT_EQ(seen, std::vector<std::string>({"down 22 col 0", "move 28", "up tracking"}));
}

TEST(MouseGuards, AnEditorWithoutMeasuredFontTakesPointerInputSafely) {
    HeadlessHost host;
    // Without HandleCreate the font has no measured size, so turning pixels into rows and columns
    // has nothing to divide by.
    TKelEdit ed{host};
    ed.MouseDown(TMouseButton::mbLeft, ssLeft, 50, 50);
    EXPECT_EQ(ed.Caret(), (DisplayPos{0, 0}));
    // The two moves go far below and then above the text, so ticks follow a pointer outside it on
    // both sides.
    ed.MouseMove(ssLeft, 200, 200);
    host.FireTimer();
    ed.MouseMove(ssLeft, 5, 2);
    host.FireTimer();
    ed.HandleMouseWheel(-360);
    ed.MouseUp(TMouseButton::mbLeft, 0, 5, 2);
    EXPECT_EQ(ed.Doc().FCaret.Row, 0);
    // Even an empty document holds one row, which gives the caret a valid place at (0, 0).
    EXPECT_EQ(ed.Doc().Lines.Count(), 1);
}

} // namespace
} // namespace qorvex::test
