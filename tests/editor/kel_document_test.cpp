// The document on its own, without a control or a window: edits with wrap
// on, undo and redo through it, and the change it notes for the view.

#include "editor/model/KelDocument.h"
#include "linestore/RowFormat.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace qorvex {
namespace {

using Rows = std::vector<std::string>;

std::string Final(const std::string& s) {
    return s + std::string(FinalRowEnd);
}

Rows RowsOf(const TKelDocument& d) {
    return Rows(d.Lines.Items().begin(), d.Lines.Items().end());
}

// A document cutting rows at four bytes, with nothing changed yet.
struct Doc4 : TKelDocument {
    Doc4() {
        FColumn = 4;
        FChange = {};
    }
    // Takes what the edits noted so far, as the view would.
    TTextChange Shown() { return std::exchange(FChange, TTextChange{}); }
};

TEST(KelDocument, StartsAsOneEmptyRowThatEndsTheText) {
    const TKelDocument d;
    EXPECT_EQ(RowsOf(d), (Rows{Final("")}));
    EXPECT_EQ(d.Caret(), (DisplayPos{0, 0}));
    EXPECT_TRUE(d.FChange.Empty());
}

TEST(KelDocument, TypingWithWrapOnCutsRowsAndNotesThemFromTheEditedRow) {
    Doc4 d;
    d.InputText("abcdef");
    EXPECT_EQ(RowsOf(d), (Rows{"abcd", Final("ef")}));
    EXPECT_EQ(d.Caret(), (DisplayPos{1, 2}));
    EXPECT_EQ(d.Anchor(), d.Caret()) << "nothing stays selected";
    const TTextChange c = d.Shown();
    EXPECT_EQ(c.FirstRow, 0);
    EXPECT_TRUE(c.ToEnd) << "a row went in below";
    EXPECT_TRUE(c.RowCount);
    EXPECT_EQ(c.Caret, TCaretFollow::Show);
    EXPECT_TRUE(c.Failure.empty());

    // An edit that keeps the row count notes only the rows of its line.
    d.SetCaret({1, 0});
    d.DeleteChar();
    EXPECT_EQ(RowsOf(d), (Rows{"abcd", Final("f")}));
    const TTextChange one = d.Shown();
    EXPECT_EQ(one.FirstRow, 1);
    EXPECT_EQ(one.LastRow, 1);
    EXPECT_FALSE(one.ToEnd);
}

TEST(KelDocument, ALineBreakAndDeletionsReCutTheLine) {
    Doc4 d;
    d.InputText("abcdef");
    d.SetCaret({0, 2});
    d.CollapseToCaret();
    d.Shown();
    d.InsertLineBreak();
    EXPECT_EQ(RowsOf(d), (Rows{"ab\r\n", "cdef", Final("")}));
    EXPECT_EQ(d.Caret(), (DisplayPos{1, 0}));
    const TTextChange c = d.Shown();
    EXPECT_EQ(c.FirstRow, 0);
    EXPECT_TRUE(c.ToEnd);
    EXPECT_EQ(c.Caret, TCaretFollow::NewLine);

    // Selecting across the break and deleting joins the line again.
    d.SetAnchor({0, 1});
    d.SetCaret({1, 1});
    d.FSelActive = true;
    d.DeleteSelection();
    EXPECT_EQ(RowsOf(d), (Rows{"adef", Final("")}));
    EXPECT_EQ(d.Caret(), (DisplayPos{0, 1}));
    EXPECT_FALSE(d.HasSelection());
    EXPECT_TRUE(d.Shown().ToEnd) << "a row went out";
}

TEST(KelDocument, UndoAndRedoGoThroughTheDocumentAndFollowTheModifiedState) {
    Doc4 d;
    std::vector<bool> modified;
    int changes = 0;
    d.ModifiedChanged = [&](bool m) { modified.push_back(m); };
    d.Changed = [&] { ++changes; };

    d.InputText("abcdef");
    d.InsertLineBreak();
    EXPECT_EQ(RowsOf(d), (Rows{"abcd", "ef\r\n", Final("")}));
    EXPECT_TRUE(d.FModified);

    d.Undo(); // the line break
    EXPECT_EQ(RowsOf(d), (Rows{"abcd", Final("ef")}));
    EXPECT_EQ(d.Caret(), (DisplayPos{1, 2}));
    d.Undo(); // the typing
    EXPECT_EQ(RowsOf(d), (Rows{Final("")}));
    EXPECT_FALSE(d.FModified);
    EXPECT_FALSE(d.History().CanUndo());

    d.Redo();
    d.Redo();
    EXPECT_EQ(RowsOf(d), (Rows{"abcd", "ef\r\n", Final("")}));
    EXPECT_EQ(d.Caret(), (DisplayPos{2, 0}));
    EXPECT_EQ(modified, (std::vector<bool>{true, false, true}));
    EXPECT_GT(changes, 0);
}

TEST(KelDocument, ReadOnlyChangesNothingAndNotesNothing) {
    Doc4 d;
    d.InputText("ab");
    d.Shown();
    d.FReadOnly = true;
    d.InsertLineBreak();
    d.DeleteChar();
    d.Undo();
    EXPECT_EQ(RowsOf(d), (Rows{Final("ab")}));
    EXPECT_TRUE(d.FChange.Empty());
}

} // namespace
} // namespace qorvex
