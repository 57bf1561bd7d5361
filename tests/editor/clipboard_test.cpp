// Copy, cut and paste through the host's clipboard.

#include "support/EditorFixture.h"

#include <gtest/gtest.h>

namespace qorvex::test {
namespace {

// Gives an editor on a simulated host a text and a selection, calls copy, cut or paste, and
// compares the text, the selection, the undo records, and the host's clipboard and messages.
// Positions are a row and a byte column, and Select takes the anchor first, then the caret. Stored
// rows keep their \r\n, so a column can lie past the letters; Final marks the last row, which has
// no break.
TEST(Clipboard, CopyWithoutSelectionLeavesTheClipboardAlone) {
    EditorFixture f;
    f.SetText("abc");
    f.host.clipboard = "old";
    f.ed.CopyToClipboard();
    f.ed.CutToClipboard();
    EXPECT_EQ(f.host.clipboard, "old");
    EXPECT_EQ(f.host.clipboardWrites, 0);
    EXPECT_TRUE(f.ed.History().Records().empty());
    EXPECT_EQ(f.Text(), "abc");
}

TEST(Clipboard, CopyOfAWholeRowCarriesItsLineBreak) {
    EditorFixture f;
    f.SetText("abc\r\ndef");
    // Column 5 is past the three letters and the two break bytes, so this backward selection
    // includes the break.
    f.Select(0, 5, 0, 0);
    f.ed.CopyToClipboard();
    EXPECT_EQ(f.host.clipboard, "abc\r\n");
    EXPECT_EQ(f.Text(), "abc\r\ndef");
    EXPECT_TRUE(f.ed.Doc().FSelActive);
}

TEST(Clipboard, CopyAfterSelectAllTakesTheWholeTextAndKeepsTheCaret) {
    EditorFixture f;
    f.SetText("abc\r\n\x92\x86" /* 中 */);
    f.Caret(0, 1);
    f.ed.SelectAll();
    f.ed.CopyToClipboard();
    EXPECT_EQ(f.host.clipboard, "abc\r\n\x92\x86" /* 中 */);
    // Anchor and caret span only "a" here, so they do not describe what was copied; FSelAll is
    // what marks the whole text as selected.
    EXPECT_EQ(f.ed.Caret(), (DisplayPos{0, 1}));
    EXPECT_EQ(f.ed.Doc().FAnchor.Row, 0);
    EXPECT_EQ(f.ed.Doc().FAnchor.Col, 0);
    EXPECT_TRUE(f.ed.Doc().FSelAll);
}

TEST(Clipboard, CopyFailuresAreReportedAndChangeNothing) {
    struct Case {
        TClipboardResult result;
        const char* message;
    };
    for (const Case& c : {Case{TClipboardResult::BlockFailed, "Error:OC002"},
                          Case{TClipboardResult::Failed, "Error:OC003"}}) {
        SCOPED_TRACE(c.message);
        EditorFixture f;
        f.SetText("abc");
        f.Select(0, 0, 0, 2);
        f.host.clipboardWriteResult = c.result;
        f.ed.CopyToClipboard();
        EXPECT_EQ(f.host.messages, (std::vector<std::string>{c.message}));
        EXPECT_EQ(f.Text(), "abc");
        EXPECT_TRUE(f.ed.Doc().FSelActive);
    }
}

TEST(Clipboard, CutDeletesEvenWhenTheCopyFailed) {
    EditorFixture f;
    f.SetText("abc");
    f.Select(0, 0, 0, 2);
    f.host.clipboardWriteResult = TClipboardResult::Failed;
    f.ed.CutToClipboard();
    EXPECT_EQ(f.host.messages, (std::vector<std::string>{"Error:OC003"}));
    EXPECT_EQ(f.Text(), "c");
    // The clipboard never received "ab", so the undo record is what brings it back.
    f.ed.Undo();
    EXPECT_EQ(f.Text(), "abc");
}

TEST(Clipboard, CutCopiesAndDeletesAsOneUndoableDeletion) {
    EditorFixture f;
    f.SetText("abc\r\ndef");
    f.Select(0, 1, 1, 1);
    f.ed.CutToClipboard();
    EXPECT_EQ(f.host.clipboard, "bc\r\nd");
    EXPECT_EQ(f.RowList(), (Rows{Final("aef")}));
    ASSERT_EQ(f.ed.History().Records().size(), 1u);
    EXPECT_EQ(f.ed.History().Records()[0].Kind, TUndoKind::DeleteSelection);
    f.ed.Undo();
    EXPECT_EQ(f.Text(), "abc\r\ndef");
}

TEST(Clipboard, ReadOnlyNeitherCutsNorPastesButCopies) {
    EditorFixture f;
    f.SetText("abc");
    f.ed.SetReadOnly(true);
    f.Select(0, 0, 0, 2);
    f.host.clipboard = "zz";
    f.ed.CutToClipboard();
    EXPECT_EQ(f.host.clipboard, "zz");
    // The refused cut left "zz" on the clipboard, so this paste has text to insert and a selection
    // to replace, and must still do neither.
    f.ed.PasteFromClipboard();
    EXPECT_EQ(f.Text(), "abc");
    f.ed.CopyToClipboard();
    EXPECT_EQ(f.host.clipboard, "ab");
    EXPECT_TRUE(f.ed.History().Records().empty());
}

TEST(Clipboard, PasteWithoutTextDoesNothing) {
    EditorFixture f;
    f.SetText("abc");
    f.Select(0, 0, 0, 2);
    f.ed.PasteFromClipboard(); // empty clipboard
    f.host.clipboard = "x";
    f.host.clipboardReadFails = true;
    f.ed.PasteFromClipboard();
    EXPECT_EQ(f.Text(), "abc");
    // A paste has to obtain its text before it deletes the selection, or either failed read would
    // cost the user "ab".
    EXPECT_TRUE(f.ed.Doc().FSelActive);
    EXPECT_TRUE(f.host.messages.empty());
}

TEST(Clipboard, PasteReplacesTheSelectionAndIgnoresOverwriteMode) {
    EditorFixture f;
    f.SetText("abcdef");
    f.PressInsert();
    f.Select(0, 1, 0, 3);
    f.host.clipboard = "XY";
    f.ed.PasteFromClipboard();
    EXPECT_EQ(f.Text(), "aXYdef");
    // The caret is now at column 3 with nothing selected. Overwriting would give "aXYXYf";
    // inserting keeps "de" and moves the caret to 3 + 2 = 5.
    f.ed.PasteFromClipboard();
    EXPECT_EQ(f.Text(), "aXYXYdef");
    EXPECT_EQ(f.ed.Doc().FCaret.Col, 5);
}

// Column 10: the first line wraps after "abcdefghij".
TEST(ClipboardWrapped, CopyAcrossASoftEndAndAHardBreakHasOneLineBreak) {
    EditorFixture f(true, 10);
    f.SetText("abcdefghijkl\r\nxyz");
    ASSERT_EQ(f.RowList(), (Rows{"abcdefghij", "kl\r\n", Final("xyz")}));
    // Takes "ij" from the soft row, "kl\r\n" whole and "x"; the soft row end adds no bytes.
    f.Select(0, 8, 2, 1);
    f.ed.CopyToClipboard();
    EXPECT_EQ(f.host.clipboard, "ijkl\r\nx");
}

} // namespace
} // namespace qorvex::test
