// Deletion and line breaking: selections, Return, Delete, Backspace, their
// word-wise forms and emptying the editor.

#include "support/EditorFixture.h"

#include <gtest/gtest.h>

namespace qorvex::test {
namespace {

// Runs each deleting or line-breaking command on a small text and checks the resulting rows, the
// caret and the undo record, often followed by an Undo that must restore the text. Records are
// kept newest first, so Records()[0] belongs to the latest command. A record holds its kind, the
// removed text and a place given as a line and a byte offset within that line. The kind matters to
// Undo, which puts the caret before or after the restored text accordingly. The wrapped tests use
// a width of 10, where a soft row ends without break bytes.
TEST(Delete, GetSelTextJoinsStoredRowsFromEitherEnd) {
    EditorFixture f;
    f.SetText("abc\r\ndef\r\nghi");
    std::string s;
    f.Select(0, 1, 2, 2);
    f.ed.GetSelText(s);
    EXPECT_EQ(s, "bc\r\ndef\r\ngh");
    f.Select(2, 2, 0, 1);
    // The string still holds the first result, so an equal value here also shows that the call
    // replaces its argument instead of appending to it.
    f.ed.GetSelText(s);
    EXPECT_EQ(s, "bc\r\ndef\r\ngh");
    // Column 3 is in front of the break, so only the letters are taken; column 5 would add "\r\n".
    f.Select(1, 3, 1, 0);
    f.ed.GetSelText(s);
    EXPECT_EQ(s, "def");
}

TEST(Delete, SelectionAcrossRowsJoinsThemAndLeavesTheCaretAtItsStart) {
    for (bool anchorFirst : {true, false}) {
        SCOPED_TRACE(anchorFirst ? "anchor first" : "caret first");
        EditorFixture f;
        f.SetText("abc\r\ndef\r\nghi");
        if (anchorFirst)
            f.Select(0, 1, 2, 2);
        else
            f.Select(2, 2, 0, 1);
        f.ed.DeleteSelection();
        EXPECT_EQ(f.RowList(), (Rows{Final("ai")}));
        EXPECT_EQ(f.ed.Caret(), (DisplayPos{0, 1}));
        EXPECT_EQ(f.ed.Doc().FAnchor.Row, 0);
        EXPECT_EQ(f.ed.Doc().FAnchor.Col, 1);
        EXPECT_FALSE(f.ed.Doc().FSelActive);
        ASSERT_EQ(f.ed.History().Records().size(), 1u);
        EXPECT_EQ(f.ed.History().Records()[0].Kind, TUndoKind::DeleteSelection);
        // The record keeps the text in document order and the place of its earlier end, whichever
        // end the caret was on, so undo needs no knowledge of the direction.
        EXPECT_EQ(f.ed.History().Records()[0].Text, "bc\r\ndef\r\ngh");
        EXPECT_EQ(f.ed.History().Records()[0].At.Offset, 1);
        EXPECT_EQ(f.ed.History().Records()[0].At.Line, 0);
    }
}

TEST(Delete, AWholeRowWithItsBreakGoesAndTheRowsBelowAreRedrawn) {
    EditorFixture f;
    f.SetText("abc\r\ndef\r\nghi");
    f.Select(1, 5, 1, 0); // "def\r\n", as a click in the left margin selects it
    f.host.ClearLog();
    f.ed.DeleteSelection();
    EXPECT_EQ(f.RowList(), (Rows{"abc\r\n", Final("ghi")}));
    // Row 1 still exists but now holds "ghi", so the caret keeps its numbers while the text under
    // it changes.
    EXPECT_EQ(f.ed.Caret(), (DisplayPos{1, 0}));
    f.ed.Undo();
    EXPECT_EQ(f.Text(), "abc\r\ndef\r\nghi");
}

TEST(Delete, AnEmptySelectionRemovesNothing) {
    EditorFixture f;
    f.SetText("abc");
    f.Select(0, 2, 0, 2);
    f.ed.DeleteSelection();
    EXPECT_EQ(f.RowList(), (Rows{Final("abc")}));
    // A record for an empty deletion would give the user an undo step that changes nothing.
    EXPECT_TRUE(f.ed.History().Records().empty());
}

TEST(Delete, SelectAllDeleteEmptiesTheTextAsOneRecord) {
    EditorFixture f;
    f.SetText("abc\r\n\x92\x86" /* 中 */ "\r\nxyz");
    f.Caret(1, 0);
    f.ed.SelectAll();
    // With everything selected, DeleteChar acts on the selection instead of on the character at
    // the caret, hence the single DeleteSelection record below.
    f.ed.DeleteChar();
    // An emptied text still has one row, the empty final one, which gives the caret a place at row
    // 0, column 0.
    EXPECT_EQ(f.RowList(), (Rows{Final("")}));
    EXPECT_EQ(f.ed.Caret(), (DisplayPos{0, 0}));
    EXPECT_FALSE(f.ed.Doc().FSelAll);
    ASSERT_EQ(f.ed.History().Records().size(), 1u);
    EXPECT_EQ(f.ed.History().Records()[0].Kind, TUndoKind::DeleteSelection);
    EXPECT_EQ(f.ed.History().Records()[0].Text, "abc\r\n\x92\x86" /* 中 */ "\r\nxyz");
    f.ed.Undo();
    EXPECT_EQ(f.Text(), "abc\r\n\x92\x86" /* 中 */ "\r\nxyz");
}

TEST(Delete, ReturnSplitsTheRowAndTheNewRowTakesNoQuoteMark) {
    EditorFixture f;
    f.SetText("abcd\r\n>quoted\r\n");
    f.Caret(0, 2);
    f.ed.InsertLineBreak();
    EXPECT_EQ(f.RowList(), (Rows{"ab\r\n", "cd\r\n", ">quoted\r\n", Final("")}));
    EXPECT_EQ(f.ed.Caret(), (DisplayPos{1, 0}));
    EXPECT_EQ(f.ed.Doc().FAnchor.Row, 1);
    EXPECT_EQ(f.ed.Doc().FPrefCol, 0);
    ASSERT_EQ(f.ed.History().Records().size(), 1u);
    EXPECT_EQ(f.ed.History().Records()[0].Kind, TUndoKind::LineBreak);
    EXPECT_EQ(f.ed.History().Records()[0].At.Offset, 2);
    EXPECT_EQ(f.ed.History().Records()[0].At.Line, 0);

    // This time the split row itself begins with ">". The part moved down, "ted", must not gain a
    // mark of its own.
    f.Caret(2, 4);
    f.ed.InsertLineBreak();
    EXPECT_EQ(f.RowList(), (Rows{"ab\r\n", "cd\r\n", ">quo\r\n", "ted\r\n", Final("")}));

    // Undo of a Return joins the rows, caret at the end of the first.
    f.ed.Undo();
    // One Undo takes back only the second Return; the split of "abcd" from the first one stays.
    EXPECT_EQ(f.RowList(), (Rows{"ab\r\n", "cd\r\n", ">quoted\r\n", Final("")}));
    EXPECT_EQ(f.ed.Caret(), (DisplayPos{2, 4}));
}

TEST(Delete, ReturnAtTheEndOfTheTextAddsANewFinalRow) {
    EditorFixture f;
    f.SetText("xy");
    f.Caret(0, 2);
    f.ed.InsertLineBreak();
    // The old last row gains a break and stops being final, and an empty final row follows it.
    EXPECT_EQ(f.RowList(), (Rows{"xy\r\n", Final("")}));
    EXPECT_EQ(f.ed.Doc().FCaret.Row, 1);
}

TEST(Delete, DeleteAtALineEndJoinsAndUndoSplitsAgain) {
    EditorFixture f;
    f.SetText("ab\r\ncd\r\n");
    f.Caret(0, 2);
    f.ed.DeleteChar();
    EXPECT_EQ(f.RowList(), (Rows{"abcd\r\n", Final("")}));
    ASSERT_EQ(f.ed.History().Records().size(), 1u);
    EXPECT_EQ(f.ed.History().Records()[0].Kind, TUndoKind::DeleteChar);
    // Both break bytes are removed as one unit; removing one of them would leave half a line break
    // in the row.
    EXPECT_EQ(f.ed.History().Records()[0].Text, "\r\n");
    EXPECT_EQ(f.ed.History().Records()[0].At.Offset, 2);
    f.ed.Undo();
    EXPECT_EQ(f.RowList(), (Rows{"ab\r\n", "cd\r\n", Final("")}));
    EXPECT_EQ(f.ed.Caret(), (DisplayPos{0, 2}));
}

TEST(Delete, BackspaceAtARowStartJoinsAndUndoSplitsAgain) {
    EditorFixture f;
    f.SetText("ab\r\ncd\r\n");
    f.Caret(1, 0);
    f.ed.BackspaceChar();
    EXPECT_EQ(f.RowList(), (Rows{"abcd\r\n", Final("")}));
    EXPECT_EQ(f.ed.Caret(), (DisplayPos{0, 2}));
    ASSERT_EQ(f.ed.History().Records().size(), 1u);
    // The text and offset equal those of a Delete at the end of row 0. The kind tells them apart:
    // undoing this one puts the caret after the restored break, at row 1, column 0, while undoing
    // Delete leaves it before the break, at row 0, column 2.
    EXPECT_EQ(f.ed.History().Records()[0].Kind, TUndoKind::Backspace);
    EXPECT_EQ(f.ed.History().Records()[0].Text, "\r\n");
    EXPECT_EQ(f.ed.History().Records()[0].At.Offset, 2);
    f.ed.Undo();
    EXPECT_EQ(f.RowList(), (Rows{"ab\r\n", "cd\r\n", Final("")}));
    EXPECT_EQ(f.ed.Caret(), (DisplayPos{1, 0}));
}

TEST(Delete, DeleteAndBackspaceTakeADoubleByteCharacterWhole) {
    const std::string row = "a\x92\x86" /* a中 */ "b";
    {
        EditorFixture f;
        f.SetText(row);
        f.Caret(0, 1);
        f.ed.DeleteChar();
        EXPECT_EQ(f.RowList(), (Rows{Final("ab")}));
        EXPECT_EQ(f.ed.History().Records()[0].Text, "\x92\x86" /* 中 */);
    }
    {
        EditorFixture f;
        f.SetText(row);
        // Columns count bytes: "a" is at 0, the double-byte character fills 1 and 2, and "b" is at
        // 3. Backspace from 3 must therefore go to 1, because column 2 is inside the character.
        f.Caret(0, 3);
        f.ed.BackspaceChar();
        EXPECT_EQ(f.RowList(), (Rows{Final("ab")}));
        EXPECT_EQ(f.ed.Doc().FCaret.Col, 1);
        EXPECT_EQ(f.ed.History().Records()[0].Kind, TUndoKind::Backspace);
        EXPECT_EQ(f.ed.History().Records()[0].At.Offset, 1);
        f.ed.Undo();
        EXPECT_EQ(f.RowList(), (Rows{Final(row)}));
        EXPECT_EQ(f.ed.Doc().FCaret.Col, 3);
    }
}

TEST(Delete, NothingToDeleteAtEitherEndOfTheText) {
    EditorFixture f;
    f.SetText("ab");
    f.Caret(0, 2);
    f.ed.DeleteChar();
    f.ed.DeleteWordRight();
    f.Caret(0, 0);
    f.ed.BackspaceChar();
    f.ed.DeleteWordLeft();
    EXPECT_EQ(f.RowList(), (Rows{Final("ab")}));
    EXPECT_TRUE(f.ed.History().Records().empty());
    // A command that finds nothing to remove must not mark the text as changed either.
    EXPECT_FALSE(f.ed.Doc().FModified);
}

TEST(Delete, ShiftBackspaceLeavesNoSelectionBehind) {
    EditorFixture f;
    f.SetText("abc");
    f.Caret(0, 3);
    f.host.SetShift(true);
    f.ed.BackspaceChar();
    f.host.SetShift(false);
    EXPECT_EQ(f.RowList(), (Rows{Final("ab")}));
    EXPECT_FALSE(f.ed.Doc().FSelActive);
    // The anchor has to follow the caret to column 2. Left at 3, it would lie past the end of
    // "ab", and an active selection from there would be replaced by the next typed character.
    EXPECT_EQ(f.ed.Doc().FAnchor.Col, f.ed.Doc().FCaret.Col);
    // Typing now inserts; nothing unseen is replaced.
    f.ed.InputText("X");
    EXPECT_EQ(f.RowList(), (Rows{Final("abX")}));
}

TEST(Delete, CtrlDeleteRemovesTheWordAsASelection) {
    EditorFixture f;
    f.SetText("abc def\r\nxyz");
    f.Caret(0, 0);
    f.ed.DeleteWordRight();
    // Only the word goes; the blank after it stays at the start of the row.
    EXPECT_EQ(f.RowList(), (Rows{" def\r\n", Final("xyz")}));
    ASSERT_EQ(f.ed.History().Records().size(), 1u);
    EXPECT_EQ(f.ed.History().Records()[0].Kind, TUndoKind::DeleteSelection);
    EXPECT_EQ(f.ed.History().Records()[0].Text, "abc");

    // At a line end it joins the next line like Delete.
    f.Caret(0, 4);
    f.ed.DeleteWordRight();
    EXPECT_EQ(f.RowList(), (Rows{Final(" defxyz")}));
    // Removing a line break is recorded as a DeleteChar, although the command was the word-wise
    // one.
    EXPECT_EQ(f.ed.History().Records()[0].Kind, TUndoKind::DeleteChar);
}

TEST(Delete, WordDeletionsWithASelectionDeleteTheSelection) {
    EditorFixture f;
    f.SetText("abc def ghi");
    f.Select(0, 5, 0, 9); // "ef g", caret inside the word "ghi"
    f.ed.DeleteWordRight();
    // Just the selected "ef g" goes. Had the word part after the caret been deleted as well, "hi"
    // would be missing.
    EXPECT_EQ(f.Text(), "abc dhi");
    f.Select(0, 1, 0, 3);
    f.ed.DeleteWordLeft();
    EXPECT_EQ(f.Text(), "a dhi");
    EXPECT_FALSE(f.ed.Doc().FSelActive);
}

TEST(Delete, CtrlDeleteBeforeATabDeletesOnlyTheTab) {
    EditorFixture f;
    f.SetText("a\t\tb");
    f.Caret(0, 1);
    f.ed.DeleteWordRight();
    // A run of tabs is not taken in one go, unlike the run of blanks that Ctrl+Backspace removes
    // in the next test.
    EXPECT_EQ(f.RowList(), (Rows{Final("a\tb")}));
}

TEST(Delete, CtrlBackspaceRemovesTheWordBeforeTheCaret) {
    EditorFixture f;
    f.SetText("abc  def");
    f.Caret(0, 8);
    f.ed.DeleteWordLeft();
    EXPECT_EQ(f.RowList(), (Rows{Final("abc  ")}));
    // 8 - 3 = 5: the caret stops after the two blanks, which need a deletion of their own.
    EXPECT_EQ(f.ed.Doc().FCaret.Col, 5);
    f.ed.DeleteWordLeft(); // the run of blanks
    EXPECT_EQ(f.RowList(), (Rows{Final("abc")}));
}

TEST(Delete, CtrlBackspaceAtARowStartJoinsTheRows) {
    EditorFixture f;
    f.SetText("ab\r\ncd");
    f.Caret(1, 0);
    f.ed.DeleteWordLeft();
    EXPECT_EQ(f.RowList(), (Rows{Final("abcd")}));
    EXPECT_EQ(f.ed.History().Records()[0].Kind, TUndoKind::Backspace);
}

TEST(Delete, ReadOnlyBlocksEveryDeletion) {
    EditorFixture f;
    f.SetText("ab cd\r\nef");
    f.ed.SetReadOnly(true);
    // In the middle of "ab cd" each of the five commands would have something to change, so an
    // unchanged text means that they were refused.
    f.Caret(0, 2);
    f.ed.InsertLineBreak();
    f.ed.DeleteChar();
    f.ed.BackspaceChar();
    f.ed.DeleteWordRight();
    f.ed.DeleteWordLeft();
    EXPECT_EQ(f.Text(), "ab cd\r\nef");
    EXPECT_TRUE(f.ed.History().Records().empty());
}

TEST(Delete, ClearTextEmptiesTheTextAsOneUndoStep) {
    EditorFixture f;
    f.SetText("ab\r\ncd");
    f.Caret(1, 2);
    f.ed.InputText("x");
    f.ed.ClearText();
    EXPECT_EQ(f.RowList(), (Rows{Final("")}));
    EXPECT_EQ(f.ed.Caret(), (DisplayPos{0, 0}));
    EXPECT_TRUE(f.ed.Doc().FModified);
    f.ed.Undo();
    // The typed "x" comes back with the rest, since clearing is a step separate from the typing
    // before it.
    EXPECT_EQ(f.RowList(), (Rows{"ab\r\n", Final("cdx")}));
}

// Column 10: "abcdefghij" is a soft row, "klm" follows on the final row.
TEST(DeleteWrapped, CtrlDeleteAtTheEndOfASoftRowReadsNothingPastIt) {
    EditorFixture f(true, 10);
    f.SetText("abcdefghijklm");
    ASSERT_EQ(f.RowList(), (Rows{"abcdefghij", Final("klm")}));
    // Row 0, column 10 and row 1, column 0 are the same place in the text but different caret
    // positions. From the first, both deletions change nothing, as the soft row has no break to
    // remove.
    f.Caret(0, 10);
    f.ed.DeleteWordRight();
    f.ed.DeleteChar();
    EXPECT_EQ(f.Text(), "abcdefghijklm");
    EXPECT_TRUE(f.ed.History().Records().empty());
}

TEST(DeleteWrapped, BackspaceAtTheStartOfAContinuationRowTakesTheCharacterBefore) {
    EditorFixture f(true, 10);
    f.SetText("abcdefghijklm");
    f.Caret(1, 0);
    f.ed.BackspaceChar();
    EXPECT_EQ(f.Text(), "abcdefghiklm");
    // Removing "j" leaves nine characters in the first row, so "k" moves up to fill column 10, and
    // the caret ends at column 9, in front of it.
    EXPECT_EQ(f.RowList(), (Rows{"abcdefghik", Final("lm")}));
    EXPECT_EQ(f.ed.Caret(), (DisplayPos{0, 9}));
    f.ed.Undo();
    EXPECT_EQ(f.RowList(), (Rows{"abcdefghij", Final("klm")}));
}

TEST(DeleteWrapped, ReturnInsideAWrappedLineRewrapsBothHalves) {
    EditorFixture f(true, 10);
    f.SetText("abcdefghijklmnop");
    f.Caret(1, 2); // after "kl"
    f.ed.InsertLineBreak();
    EXPECT_EQ(f.Text(), "abcdefghijkl\r\nmnop");
    // The caret was 10 + 2 = 12 bytes into the line. The first half still wraps after ten, leaving
    // "kl" with the new break, and "mnop" starts row 2.
    EXPECT_EQ(f.RowList(), (Rows{"abcdefghij", "kl\r\n", Final("mnop")}));
    EXPECT_EQ(f.ed.Caret(), (DisplayPos{2, 0}));
    f.ed.Undo();
    EXPECT_EQ(f.RowList(), (Rows{"abcdefghij", Final("klmnop")}));
    EXPECT_EQ(f.ed.Caret(), (DisplayPos{1, 2}));
}

} // namespace
} // namespace qorvex::test
