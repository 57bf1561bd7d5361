// Dragging selected text: moves and copies to the displayed drop position,
// drops onto the selection, a failing clipboard, cancelled drags, the Ctrl
// pointer switch, keys during a drag, wrapping, and undoing a move.

#include "support/EditorFixture.h"
#include "support/PointerDriver.h"

#include <gtest/gtest.h>

#include <vector>

namespace qorvex::test {
namespace {

// Extends the editor fixture with a simulated pointer and uses it to drag selected text about. A
// press inside the selection starts a drag, moves carry the caret along as the drop position, and
// the release moves the text, or copies it if Ctrl is down at that moment. A drop outside the
// selection also writes the text to the host's clipboard. A move is a deletion followed by an
// insertion, so a drop position behind the selection has to be adjusted for the removed bytes.
// CheckRows verifies the stored rows after the edit.
struct DragFixture : EditorFixture {
    explicit DragFixture(bool wrap = false, std::int32_t column = 72)
        : EditorFixture(wrap, column) {}

    // The base class is constructed before this member, so the editor and the host already exist
    // when the pointer is bound to them.
    PointerDriver pointer{ed, host};

    // Replaces the text; the scroll range follows it as after any edit.
    void Load(std::string_view text) {
        SetText(text);
        ed.UpdateVertScrollBar(true);
    }

    // Presses inside the selection at (row, col), drags to (toRow, toCol)
    // and releases there.
    void Drag(std::int32_t row, std::int32_t col, std::int32_t toRow, std::int32_t toCol) {
        // The caller must have selected text around this position first, or no drag starts.
        pointer.Press(row, col);
        // A failed ASSERT leaves only this helper, not the calling test, whose later checks still
        // run.
        ASSERT_TRUE(pointer.Dragging());
        pointer.Move(toRow, toCol);
        pointer.Release();
    }
};

TEST(DragMove, WordMovesLaterOnTheSameRow) {
    DragFixture f;
    f.Load("one two three four");
    f.Select(0, 4, 0, 8); // "two "
    f.Drag(0, 5, 0, 14);  // before "four"
    EXPECT_EQ(f.Text(), "one three two four");
    // The drop column 14 falls to 10 once the four bytes of "two " are gone, and the insertion
    // puts the caret four further, at 14 again.
    EXPECT_EQ(f.ed.Doc().FCaret.Col, 14);
    EXPECT_EQ(f.ed.View().FCaretX, 14 * HeadlessHost::SingleWidth);
    EXPECT_FALSE(f.ed.Doc().FSelActive);
    EXPECT_FALSE(f.ed.Input().FTextDragging);
    EXPECT_FALSE(f.ed.Input().FMouseTracking);
    EXPECT_EQ(f.host.clipboard, "two ");
    EXPECT_TRUE(CheckRows(f.ed));
}

TEST(DragMove, WordMovesToAnEarlierRow) {
    DragFixture f;
    f.Load("abc\r\nxy KEEP");
    f.Select(1, 3, 1, 7); // "KEEP"
    f.Drag(1, 4, 0, 1);
    EXPECT_EQ(f.Text(), "aKEEPbc\r\nxy ");
    // The drop lies before the selection, so the deletion does not shift it: 1 + 4 = 5.
    EXPECT_EQ(f.ed.Caret(), (DisplayPos{0, 5}));
}

TEST(DragMove, TwoWholeRowsBelowTheNextRowLandWhereReleased) {
    DragFixture f;
    f.Load("A\r\nB\r\nC\r\nD\r\nE");
    f.Select(1, 0, 3, 0); // "B\r\nC\r\n"
    f.Drag(1, 0, 4, 0);   // below "D"
    EXPECT_EQ(f.Text(), "A\r\nD\r\nB\r\nC\r\nE");
    // Without the two dragged rows, the start of "E" is row 2; inserting them there puts the caret
    // back on row 4.
    EXPECT_EQ(f.ed.Caret(), (DisplayPos{4, 0}));
    EXPECT_TRUE(CheckRows(f.ed));
}

TEST(DragMove, RowsSelectedFromTheMarginMoveWithTheirLineBreaks) {
    DragFixture f;
    f.Load("A\r\nB\r\nC\r\nD");
    f.pointer.PressAt(3, f.pointer.Y(0));
    f.pointer.Release();
    f.Drag(0, 0, 2, 1); // after "C"
    // The dragged break lands in front of the one "C" already had, which leaves an empty row
    // between "CA" and "D".
    EXPECT_EQ(f.Text(), "B\r\nCA\r\n\r\nD");
}

TEST(DragMove, MarginAnchorAfterALineBreakCountsAsTheNextRowsStart) {
    DragFixture f;
    f.Load("ab\r\ncd\r\nef\r\ngh");
    f.pointer.PressAt(3, f.pointer.Y(1)); // "cd\r\n", anchor after its line break
    f.pointer.Release();
    f.host.SetShift(true);
    f.pointer.Press(0, 1); // extended up: "b\r\ncd\r\n"
    f.pointer.Release();
    f.host.SetShift(false);
    // The selection ends at row 1, column 4, which is the same place as row 2, column 0. Removing
    // it joins "a" and "ef", so the drop after "e" becomes row 0, column 2. Counting the end as
    // still on row 1 would put the drop a row too low.
    f.Drag(0, 1, 2, 1); // after "e"
    EXPECT_EQ(f.Text(), "aeb\r\ncd\r\nf\r\ngh");
    EXPECT_TRUE(CheckRows(f.ed));
}

TEST(DragCopy, CtrlAtTheReleaseCopiesAndClearsTheSelection) {
    DragFixture f;
    f.Load("abc def\r\nxyz");
    f.Select(0, 0, 0, 3);
    f.pointer.Press(0, 1);
    f.pointer.Move(1, 3);
    // Ctrl goes down only after the last move, so its state at the release is what decides between
    // copying and moving.
    f.host.SetCtrl(true);
    f.pointer.Release();
    EXPECT_EQ(f.Text(), "abc def\r\nxyzabc");
    EXPECT_FALSE(f.ed.Doc().FSelActive);
    EXPECT_EQ(f.ed.Caret(), (DisplayPos{1, 6}));
    EXPECT_EQ(f.ed.Doc().FAnchor.Col, 6);
    EXPECT_EQ(f.host.clipboard, "abc");
    // A copy deletes nothing, so the insertion is its only record.
    ASSERT_EQ(f.ed.History().Records().size(), 1u);
    EXPECT_EQ(f.ed.History().Records().front().Kind, TUndoKind::Insert);
    EXPECT_EQ(f.ed.History().Records().front().Length, 3); // "abc", which stays the editor's
    EXPECT_EQ(f.ed.History().Records().front().At.Line, 1);
    EXPECT_EQ(f.ed.History().Records().front().At.Offset, 3);
}

TEST(DragDrop, ReleaseInsideTheSelectionOnlyPlacesTheCaret) {
    // Released where pressed, or anywhere in the selection, ends included.
    for (std::int32_t to : {2, 3, 5}) {
        SCOPED_TRACE(to);
        DragFixture f;
        f.Load("abcdefgh");
        f.Select(0, 2, 0, 5);
        f.Drag(0, 3, 0, to);
        EXPECT_EQ(f.Text(), "abcdefgh");
        EXPECT_FALSE(f.ed.Doc().FSelActive);
        EXPECT_EQ(f.ed.Doc().FCaret.Col, to);
        EXPECT_EQ(f.ed.Doc().FAnchor.Col, to);
        EXPECT_TRUE(f.ed.History().Records().empty());
        // A drop on the selection must be recognised before the clipboard is written, as the host
        // still has no clipboard text at all.
        EXPECT_FALSE(f.host.clipboard.has_value());
    }
}

TEST(DragDrop, FailingClipboardWriteIsReportedAndTheTextStillMovesUnchanged) {
    const std::string word = "\x92\x86\x8a\xd4" /* 中間 */;
    for (TClipboardResult failure : {TClipboardResult::Failed, TClipboardResult::BlockFailed}) {
        DragFixture f;
        f.Load("ab" + word + "cd\r\nxyz");
        f.host.clipboard = "OLD";
        f.host.clipboardWriteResult = failure;
        f.Select(0, 2, 0, 6);
        f.Drag(0, 4, 1, 3);
        // The clipboard still says "OLD", so the inserted word has to come from the editor's own
        // copy of the text, not from reading the clipboard back.
        EXPECT_EQ(f.Text(), "abcd\r\nxyz" + word);
        EXPECT_EQ(f.host.clipboard, "OLD");
        EXPECT_EQ(f.host.messages,
                  std::vector<std::string>(
                      {failure == TClipboardResult::Failed ? "Error:OC003" : "Error:OC002"}));
    }
}

TEST(DragCancel, EscOrAReleaseOutsideMovesNothing) {
    for (bool escape : {true, false}) {
        SCOPED_TRACE(escape ? "Esc" : "released outside");
        DragFixture f;
        f.Load("abc def\r\nxyz");
        f.Select(0, 0, 0, 3);
        f.pointer.Press(0, 1);
        f.pointer.Move(1, 2);
        if (escape)
            f.pointer.Cancel();
        else
            f.pointer.Release(false);
        EXPECT_EQ(f.Text(), "abc def\r\nxyz");
        EXPECT_FALSE(f.ed.Doc().FSelActive);
        EXPECT_FALSE(f.ed.Input().FTextDragging);
        EXPECT_FALSE(f.ed.Input().FMouseTracking);
        // The caret stays where the drag had taken it; it does not return to the place of the
        // press.
        EXPECT_EQ(f.ed.Caret(), (DisplayPos{1, 2}));
        EXPECT_TRUE(f.ed.History().Records().empty());
        EXPECT_FALSE(f.host.clipboard.has_value());
    }
}

TEST(DragPointer, CtrlSwitchesBetweenTheCopyAndMovePointers) {
    DragFixture f;
    f.Load("abc def");
    f.Select(0, 0, 0, 3);
    f.pointer.Press(0, 1);
    EXPECT_EQ(f.ed.DragCursor, TDragCursor::Move);
    f.host.SetCtrl(true);
    f.ed.WndProc(wm::KeyDown, vk::Control);
    f.ed.WndProc(wm::KeyDown, vk::Control); // auto-repeat shows it once
    EXPECT_EQ(f.ed.DragCursor, TDragCursor::Copy);
    f.host.SetCtrl(false);
    f.ed.WndProc(wm::KeyUp, vk::Control);
    EXPECT_EQ(f.ed.DragCursor, TDragCursor::Move);
    f.host.SetCtrl(true);
    f.ed.WndProc(wm::KeyDown, vk::Control);
    f.pointer.Move(0, 7);
    f.pointer.Release();
    // The press shows no pointer by itself, and the repeated key-down adds no entry. No key-up
    // follows the second Ctrl press, so the last Move is not caused by a key: the pointer is back
    // to Move once the drag has ended.
    EXPECT_EQ(f.host.shownCursors,
              std::vector<TDragCursor>(
                  {TDragCursor::Copy, TDragCursor::Move, TDragCursor::Copy, TDragCursor::Move}));
    EXPECT_EQ(f.ed.DragCursor, TDragCursor::Move);
    EXPECT_EQ(f.Text(), "abc defabc");
}

TEST(DragKeys, EditingKeysAndTypedTextAreRefusedWhileDragging) {
    DragFixture f;
    f.Load("abc def");
    // WndProc returns true for a message the drag refuses. With no drag under way, the same Delete
    // and typed character give false.
    EXPECT_FALSE(f.ed.WndProc(wm::KeyDown, vk::Delete));
    EXPECT_FALSE(f.ed.WndProc(wm::Char, 'x'));
    f.Select(0, 0, 0, 3);
    f.pointer.Press(0, 1);
    for (std::uint16_t key : {vk::Delete, vk::Back, vk::Return, vk::Left, vk::KeyV, vk::KeyZ})
        EXPECT_TRUE(f.ed.WndProc(wm::KeyDown, key)) << key;
    // The modifiers must get through, because Ctrl switches the pointer during a drag.
    for (std::uint16_t key : {vk::Control, vk::Shift})
        EXPECT_FALSE(f.ed.WndProc(wm::KeyDown, key)) << key;
    EXPECT_TRUE(f.ed.WndProc(wm::Char, 'x'));
    EXPECT_TRUE(f.ed.WndProc(wm::ImeComposition, 0));
    EXPECT_FALSE(f.ed.WndProc(wm::KeyUp, vk::Delete));
    f.pointer.Cancel();
    EXPECT_FALSE(f.ed.WndProc(wm::KeyDown, vk::Delete));
}

TEST(DragOver, OnlyTheEditorItselfIsAccepted) {
    DragFixture f;
    f.Load("abc");
    int other = 0;
    bool accept = true;
    f.ed.OnDragOver = [](TKelEdit&, const void*, int, int, TDragState, bool& a) { a = true; };
    // The handler's answer does not count: its true cannot admit a foreign source, and its false
    // below cannot turn away the editor itself. The flag starts with the opposite of the expected
    // value both times, so DragOver has to set it.
    f.ed.DragOver(&other, 20, 10, TDragState::dsDragMove, accept);
    EXPECT_FALSE(accept);
    f.ed.OnDragOver = [](TKelEdit&, const void*, int, int, TDragState, bool& a) { a = false; };
    f.ed.DragOver(&f.ed, 20, 10, TDragState::dsDragMove, accept);
    EXPECT_TRUE(accept);
}

TEST(DragAutoScroll, BelowTheTextScrollsAndTheDropGoesWhereTheCaretGot) {
    DragFixture f;
    std::string text;
    for (int i = 0; i < 60; ++i)
        text += "r" + std::to_string(i) + "\r\n";
    f.Load(text + "end");
    f.Select(0, 0, 0, 2); // "r0"
    f.pointer.Press(0, 1);
    f.pointer.Move(19, 0);
    f.pointer.MoveAt(20, 4 + 20 * 12 + 3);
    EXPECT_EQ(f.ed.Input().FAutoScrollDir, TAutoScroll::Down);
    // Each tick scrolls one row and takes the caret along: two of them bring the top row to 2 and
    // the caret from row 19 to 21.
    f.host.FireTimer();
    f.host.FireTimer();
    EXPECT_EQ(f.ed.View().FTopRow, 2);
    EXPECT_EQ(f.ed.Doc().FCaret.Row, 21);
    EXPECT_TRUE(f.ed.Doc().FSelActive); // the dragged text stays selected
    f.pointer.Move(21, 0);
    f.pointer.Release();
    // Only "r0" was selected, so row 0 keeps its break and the rows below keep their numbers; the
    // text therefore lands in front of "r21".
    EXPECT_EQ(f.ed.Doc().Lines.Get(0), "\r\n");
    EXPECT_EQ(f.ed.Doc().Lines.Get(21), "r0r21\r\n");
    EXPECT_EQ(f.ed.Input().FAutoScrollDir, TAutoScroll::None);
}

TEST(DragWrap, CopyLandsAtTheDisplayedDropPosition) {
    DragFixture f(true, 10);
    f.Load("0123456789abcdefghijKLMNOPQRST");
    ASSERT_EQ(f.ed.Doc().Lines.Get(1), "abcdefghij");
    f.Select(0, 2, 0, 5); // "234"
    f.pointer.Press(0, 3);
    f.pointer.Move(2, 4); // before "O"
    f.host.SetCtrl(true);
    f.pointer.Release();
    EXPECT_EQ(f.Text(), "0123456789abcdefghijKLMN234OPQRST");
    EXPECT_TRUE(CheckRows(f.ed));
    // The copy is inserted at column 4 of row 2 and is three bytes long, so the caret ends at
    // column 7.
    EXPECT_EQ(f.ed.Caret(), (DisplayPos{2, 7}));
}

TEST(DragWrap, MoveAcrossRewrappedRowsLandsAtTheDisplayedDropPosition) {
    DragFixture f(true, 10);
    f.Load("0123456789abcdefghijKLMNOPQRST\r\nxy");
    f.Select(0, 2, 1, 3); // "23456789abc"
    f.pointer.Press(0, 4);
    f.pointer.Move(2, 4); // before "O"
    f.pointer.Release();
    // The drop is byte 24 of the line, and 24 - 11 = 13 after the deletion, just behind
    // "01defghijKLMN". The shorter line wraps differently, which puts that byte on row 1, column
    // 3, so the old row and column no longer name the drop position.
    EXPECT_EQ(f.Text(), "01defghijKLMN23456789abcOPQRST\r\nxy");
    EXPECT_TRUE(CheckRows(f.ed));
}

TEST(DragUndo, MoveIsUndoneInOneStepByteForByte) {
    DragFixture f;
    const std::string original = "\x82\xa0\x82\xa2 one\r\ntwo\tthree\r\nfour"; /* あい */
    f.Load(original);
    f.Select(0, 0, 1, 3); // "あい one\r\ntwo"
    f.Drag(0, 2, 2, 2);
    EXPECT_EQ(f.Text(), "\tthree\r\nfo\x82\xa0\x82\xa2 one\r\ntwour");
    ASSERT_EQ(f.ed.History().Records().size(), 2u);
    EXPECT_EQ(f.ed.History().Records()[0].Kind, TUndoKind::Insert);
    EXPECT_EQ(f.ed.History().Records()[1].Kind, TUndoKind::DeleteSelection);
    // The shared step number lets one Undo take back both records. The insertion is the newer one
    // and goes first, which makes the place stored with the deletion valid again.
    EXPECT_EQ(f.ed.History().Records()[0].Step, f.ed.History().Records()[1].Step);
    f.ed.Undo();
    EXPECT_EQ(f.Text(), original);
    EXPECT_TRUE(f.ed.History().Records().empty());
    EXPECT_TRUE(CheckRows(f.ed));
}

TEST(DragRefused, ReadOnlyEditorStartsNoDrag) {
    DragFixture f;
    f.Load("abc def");
    f.ed.SetReadOnly(true);
    f.Select(0, 0, 0, 3);
    f.pointer.Press(0, 1);
    // Read-only is already decided at the press, so the later release has no drag to complete.
    EXPECT_FALSE(f.pointer.Dragging());
    f.pointer.Move(0, 6);
    f.pointer.Release();
    EXPECT_EQ(f.Text(), "abc def");
}

} // namespace
} // namespace qorvex::test
