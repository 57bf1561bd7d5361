// The undo history: records, pairing by position, the byte budget and the
// modified state.

#include "support/EditorFixture.h"

#include <gtest/gtest.h>

namespace qorvex::test {
namespace {

TEST(Undo, StepsAreUndoneOneByOneUntilUnmodified) {
    EditorFixture f;
    f.Type("a");
    f.ed.BreakUndoRun(); // as a caret move does
    f.Type("b");
    EXPECT_EQ(f.modifyEvents, (std::vector<bool>{true}));
    f.ed.Undo();
    EXPECT_EQ(f.RowList(), (Rows{Final("a")}));
    EXPECT_TRUE(f.ed.Doc().FModified);
    f.ed.Undo();
    EXPECT_EQ(f.RowList(), (Rows{Final("")}));
    EXPECT_FALSE(f.ed.Doc().FModified);
    EXPECT_EQ(f.modifyEvents, (std::vector<bool>{true, false}));
    EXPECT_EQ(f.ed.History().Bytes(), 0);
}

TEST(Undo, EveryRecordingAndEveryUndoStepRaisesOnChange) {
    EditorFixture f;
    f.Type("ab"); // one step of two recordings
    EXPECT_EQ(f.changeEvents, 2);
    f.ed.Undo();
    EXPECT_EQ(f.changeEvents, 3);
}

TEST(Undo, EmptyHistoryOrReadOnlyDoesNothingAndRaisesNothing) {
    EditorFixture f;
    f.ed.Undo();
    EXPECT_EQ(f.changeEvents, 0);
    EXPECT_TRUE(f.modifyEvents.empty());
    f.Type("a");
    f.ed.SetReadOnly(true);
    f.ed.Undo();
    EXPECT_EQ(f.RowList(), (Rows{Final("a")}));
    EXPECT_EQ(f.ed.History().Records().size(), 1u);
}

TEST(Undo, MainWindowPasteIsUndoneWithItsLineBreakInOneStep) {
    EditorFixture f;
    f.SetText("xy");
    f.Caret(0, 1);
    f.MainWindowPaste("abc");
    EXPECT_EQ(f.Text(), "xabc\r\ny");
    f.ed.Undo();
    // The walk over the break ends past the row's CR LF: the rows join again
    // instead of leaving a row without its terminator.
    EXPECT_EQ(f.RowList(), (Rows{Final("xy")}));
    EXPECT_EQ(f.ed.Caret(), (DisplayPos{0, 1}));
    EXPECT_FALSE(f.ed.Doc().FModified);
}

TEST(Undo, PasteOverASelectionIsUndoneInOneStep) {
    EditorFixture f;
    f.SetText("one two three");
    f.Select(0, 4, 0, 7); // "two"
    f.host.clipboard = "2\r\n2";
    f.ed.PasteFromClipboard();
    EXPECT_EQ(f.Text(), "one 2\r\n2 three");
    f.ed.Undo();
    EXPECT_EQ(f.Text(), "one two three");
    EXPECT_EQ(f.ed.Caret(), (DisplayPos{0, 7})); // after the restored text
    EXPECT_TRUE(f.ed.History().Records().empty());
    EXPECT_FALSE(f.ed.Doc().FModified);
}

TEST(Undo, CtrlDeleteThenTypingAreTwoSteps) {
    EditorFixture f;
    f.SetText("abc def");
    f.Caret(0, 4);
    f.ed.DeleteWordRight(); // "def", kind 1 at column 4
    f.ed.InputText("X");    // kind 0 at column 4: another user action
    EXPECT_EQ(f.Text(), "abc X");
    f.ed.Undo();
    EXPECT_EQ(f.Text(), "abc ");
    f.ed.Undo();
    EXPECT_EQ(f.Text(), "abc def");
    EXPECT_TRUE(f.ed.History().Records().empty());
}

TEST(Undo, InsertionElsewhereIsNotPairedWithADeletion) {
    EditorFixture f;
    f.SetText("abc def");
    f.Caret(0, 4);
    f.ed.DeleteWordRight();
    f.Caret(0, 0);
    f.ed.InputText("X");
    f.ed.Undo();
    EXPECT_EQ(f.Text(), "abc ");
    f.ed.Undo();
    EXPECT_EQ(f.Text(), "abc def");
}

TEST(Undo, AnOverwriteRecordStandingAloneIsRestoredWithTheCaretBeforeIt) {
    EditorFixture f;
    f.SetText("ad");
    f.Caret(0, 1);
    f.ed.PushUndo(TUndoKind::Overwrite, "bc", {0, 1});
    f.ed.Undo();
    EXPECT_EQ(f.Text(), "abcd");
    EXPECT_EQ(f.ed.Doc().FCaret.Col, 1);
    EXPECT_TRUE(f.ed.History().Records().empty());
}

TEST(Undo, UndoRecordsNothingAndANewEditForgetsTheRedo) {
    EditorFixture f;
    f.Type("ab");
    f.ed.Undo();
    f.ed.Undo();
    EXPECT_TRUE(f.ed.History().Records().empty());
    f.Type("c");
    EXPECT_EQ(f.ed.History().Records().size(), 1u);
    f.ed.Undo();
    f.ed.Undo(); // nothing left: "ab" stays gone
    f.ed.Redo();
    f.ed.Redo(); // only "c" comes back
    EXPECT_EQ(f.RowList(), (Rows{Final("c")}));
}

// Thousands of rows span many blocks of the store: the removed text and the
// walk to the end of an insertion cross block borders.
TEST(Undo, EditsOverManyBlocksComeBackByteForByte) {
    std::string text;
    for (int n = 0; n < 3000; ++n)
        text += "line " + std::to_string(n) + "\r\n";
    const struct {
        const char* name;
        std::int32_t fromRow, fromCol, toRow, toCol;
    } cases[] = {
        {"from mid-row to mid-row", 5, 2, 2500, 3},
        {"whole rows", 0, 0, 2999, 0},
        {"into the last row", 700, 1, 3000, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EditorFixture f;
        f.host.clipboard = text;
        f.ed.PasteFromClipboard();
        const std::string pasted = f.Text();
        f.Select(c.fromRow, c.fromCol, c.toRow, c.toCol);
        f.ed.DeleteSelection();
        const std::string deleted = f.Text();
        f.ed.Undo();
        EXPECT_EQ(f.Text(), pasted);
        f.ed.Undo();
        EXPECT_EQ(f.Text(), "");
        f.ed.Redo();
        EXPECT_EQ(f.Text(), pasted);
        f.ed.Redo();
        EXPECT_EQ(f.Text(), deleted);
    }
}

TEST(Undo, APasteOfAnySizeIsUndoneAndKeepsNoCopyOfItsText) {
    EditorFixture f;
    f.Type("x");
    const std::string big(1000001, 'a');
    f.host.clipboard = big;
    f.ed.PasteFromClipboard();
    ASSERT_EQ(f.ed.History().Records().size(), 2u);
    EXPECT_EQ(f.ed.History().Records()[0].Text, "") << "the text is in the editor";
    EXPECT_EQ(f.ed.History().Records()[0].Length, 1000001);
    EXPECT_EQ(f.ed.History().Bytes(), 0);
    EXPECT_FALSE(f.ed.History().Lost());
    f.ed.Undo();
    EXPECT_EQ(f.Text(), "x");
    EXPECT_EQ(f.ed.History().UndoneBytes(), 1000001) << "undone, the text waits in the record";
    f.ed.Redo();
    EXPECT_EQ(f.Text(), "x" + big);
    EXPECT_EQ(f.ed.History().UndoneBytes(), 0);
    EXPECT_EQ(f.ed.History().Records()[0].Text, "");
    f.ed.Undo();
    f.ed.Undo();
    EXPECT_EQ(f.Text(), "");
    EXPECT_FALSE(f.ed.Doc().FModified);
}

TEST(Undo, TheBudgetCountsRemovedTextAndDropsTheOldestSteps) {
    EditorFixture f;
    f.SetText(std::string(600000, 'a') + std::string(300000, 'b') + std::string(200000, 'c'));
    const auto removeFront = [&](std::int32_t n) {
        f.Select(0, 0, 0, n);
        f.ed.DeleteSelection();
    };
    removeFront(600000);
    removeFront(300000);
    EXPECT_EQ(f.ed.History().Records().size(), 2u);
    EXPECT_EQ(f.ed.History().Bytes(), 900000);
    removeFront(200000);
    ASSERT_EQ(f.ed.History().Records().size(), 2u);
    EXPECT_EQ(f.ed.History().Bytes(), 500000);
    EXPECT_TRUE(f.ed.History().Lost());
    f.ed.Undo();
    f.ed.Undo();
    EXPECT_TRUE(f.Text() == std::string(300000, 'b') + std::string(200000, 'c'));
    EXPECT_TRUE(f.ed.Doc().FModified);
}

// A step whose removed text the budget cannot hold is not undoable at all:
// neither its records before the one that did not fit, nor those after it,
// nor any older step, whose positions its changes have moved.
TEST(Undo, AStepThatDoesNotFitIsDroppedWholeAtItsFirstRecordOrALaterOne) {
    const struct {
        const char* name;
        std::int32_t first, second; // bytes the step's two deletions remove
    } cases[] = {
        {"the first record does not fit", 15, 3},
        {"a later record does not fit", 3, 15},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EditorFixture f;
        f.ed.Doc().FHistory.SetLimit(10);
        f.SetText("0123456789abcdefghijklmnopqrstuvwxyz");
        f.Select(0, 30, 0, 32);
        f.ed.DeleteSelection(); // an older step that fits
        f.ed.BeginUndoStep();
        for (const std::int32_t n : {c.first, c.second}) {
            f.Select(0, 0, 0, n);
            f.ed.DeleteSelection();
        }
        f.Caret(0, 0);
        f.ed.InsertString("QQ"); // still the step: nothing of it is kept
        f.ed.EndUndoStep();
        const std::string after = f.Text();
        EXPECT_FALSE(f.ed.CanUndo());
        f.ed.Undo();
        EXPECT_EQ(f.Text(), after) << "nothing is taken back, not even a part";
        EXPECT_TRUE(f.ed.Doc().FModified);

        // The next step is recorded again.
        f.Type("!");
        f.ed.Undo();
        EXPECT_EQ(f.Text(), after);
        EXPECT_FALSE(f.ed.CanUndo());
    }
}

// Column 10 makes every longer line wrap.
TEST(UndoWrapped, RecordsKeepLogicalPositionsAcrossAColumnChange) {
    EditorFixture f(true, 10);
    f.SetText("0123456789abcdefghij");
    f.Caret(1, 3); // after "abc"
    f.ed.InputText("X");
    EXPECT_EQ(f.ed.History().Records()[0].At.Offset, 13);
    EXPECT_EQ(f.ed.History().Records()[0].At.Line, 0);
    f.ed.SetColumn(6);
    f.ed.Undo();
    EXPECT_EQ(f.Text(), "0123456789abcdefghij");
    EXPECT_EQ(f.RowList(), (Rows{"012345", "6789ab", "cdefgh", Final("ij")}));
    EXPECT_FALSE(f.ed.Doc().FModified);
}

TEST(UndoWrapped, OverwriteAndUndoAcrossASoftRowEnd) {
    EditorFixture f(true, 10);
    f.SetText("0123456789abc");
    f.PressInsert();
    f.Caret(0, 9);
    f.ed.InputText("\x82\xa0" /* あ */);
    EXPECT_EQ(f.Text(), "012345678\x82\xa0" /* あ */ "bc");
    f.ed.Undo();
    EXPECT_EQ(f.Text(), "0123456789abc");
    EXPECT_EQ(f.RowList(), (Rows{"0123456789", Final("abc")}));
    EXPECT_EQ(f.ed.Caret(), (DisplayPos{0, 9}));
}

} // namespace
} // namespace qorvex::test
