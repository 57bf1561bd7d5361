// One user action is one undo step: what groups records into a step, what
// ends a group, Redo after every kind of step, and Clear.

#include "support/EditorFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace qorvex::test {
namespace {

using Action = std::function<void(EditorFixture&)>;

// One row of the table below: edits runs on "abc def" with the caret at column 3, and exactly one
// Undo follows. What separates after from afterUndo is therefore the newest step alone.
struct GroupCase {
    const char* name;
    Action edits;
    std::string after;     // the text after the edits
    std::string afterUndo; // the text after one Undo
};

// Sends key-down events with no release between them, as a held key does. Ctrl and Shift are not
// parameters: a test sets them on the host before calling.
void Keys(EditorFixture& f, std::uint16_t key, int times = 1) {
    for (int i = 0; i < times; ++i)
        f.ed.HandleKeyDown(key);
}

// The text is "abc def" with the caret after "abc" unless a case moves it.
const GroupCase kGroups[] = {
    {"TypingIsOneStep", [](EditorFixture& f) { f.Type("hello"); }, "abchello def", "abc def"},
    {"ACaretMoveEndsTheTyping",
     [](EditorFixture& f) {
         f.Type("xy");
         // Left and Right bring the caret back to column 5, just where "xy" ended. The position
         // alone would let "z" join, so it is the move itself that has to end the run.
         Keys(f, vk::Left);
         Keys(f, vk::Right);
         f.Type("z");
     },
     "abcxyz def", "abcxy def"},
    {"AClickEndsTheTyping",
     [](EditorFixture& f) {
         f.Type("xy");
         // The click lands on column 5 at 6 pixels a column, where the caret already stands after
         // "abcxy". As with the arrow keys, the click ends the run although the caret's place
         // stays the same.
         f.ed.MouseDown(TMouseButton::mbLeft, 0, TextLeftMargin + 5 * 6, TextTopMargin + 1);
         f.ed.MouseUp(TMouseButton::mbLeft, 0, TextLeftMargin + 5 * 6, TextTopMargin + 1);
         f.Type("z");
     },
     "abcxyz def", "abcxy def"},
    {"ALineBreakEndsTheTypingAndIsAStepOfItsOwn",
     [](EditorFixture& f) {
         f.Type("xy");
         Keys(f, vk::Return);
     },
     "abcxy\r\n def", "abcxy def"},
    {"TypingAfterALineBreakIsANewStep",
     [](EditorFixture& f) {
         f.Type("x");
         Keys(f, vk::Return);
         // Three steps by now: "x", the break and "yz". One Undo takes "yz" and leaves the break
         // standing.
         f.Type("yz");
     },
     "abcx\r\nyz def", "abcx\r\n def"},
    {"AnotherKindOfEditEndsTheTyping",
     [](EditorFixture& f) {
         f.Type("xy");
         // Backspace removes the "y" just typed but is recorded as a step of its own, so Undo
         // brings "y" back instead of taking the typing away.
         Keys(f, vk::Back);
     },
     "abcx def", "abcxy def"},
    {"TypingAfterBackspaceIsANewStep",
     [](EditorFixture& f) {
         Keys(f, vk::Back);
         f.Type("Z");
     },
     "abZ def", "ab def"},
    {"ARunOfBackspacesIsOneStep", [](EditorFixture& f) { Keys(f, vk::Back, 3); }, " def",
     "abc def"},
    {"ARunOfDeletesIsOneStep", [](EditorFixture& f) { Keys(f, vk::Delete, 3); }, "abcf", "abc def"},
    {"DeletesAfterBackspacesAreANewStep",
     [](EditorFixture& f) {
         // Backspace takes "c" and "b", then Delete takes the blank and "d", leaving "aef". Undo
         // returns only the blank and "d", since the two kinds of removal do not share a step.
         Keys(f, vk::Back, 2);
         Keys(f, vk::Delete, 2);
     },
     "aef", "a def"},
    {"TypingOverASelectionIsOneStepWithWhatFollows",
     [](EditorFixture& f) {
         f.Select(0, 4, 0, 7);
         // "X" removes the selected "def" and inserts itself, and "Y" joins that same step. One
         // Undo must drop both letters and restore "def".
         f.Type("XY");
     },
     "abc XY", "abc def"},
    {"OverwriteTypingIsOneStep",
     [](EditorFixture& f) {
         f.PressInsert();
         // Each letter replaces one that was there: "XYZ" goes over " de". Undo has to put the
         // replaced text back as well as remove the typed text.
         f.Type("XYZ");
     },
     "abcXYZf", "abc def"},
    {"PasteOverASelectionIsOneStep",
     [](EditorFixture& f) {
         f.Select(0, 0, 0, 3);
         f.host.clipboard = "1\r\n2";
         f.ed.PasteFromClipboard();
     },
     "1\r\n2 def", "abc def"},
    {"TheMainWindowPasteIsOneStep", [](EditorFixture& f) { f.MainWindowPaste("pq"); },
     "abcpq\r\n def", "abc def"},
    {"CutIsOneStep",
     [](EditorFixture& f) {
         f.Select(0, 3, 0, 7);
         f.ed.CutToClipboard();
     },
     "abc", "abc def"},
    {"ADeletedWordThenTypingAreTwoSteps",
     [](EditorFixture& f) {
         f.Caret(0, 4);
         // Removes "def" after the caret. The typing that follows starts at the same place but
         // stays separate, so Undo leaves "abc " with the word still gone.
         f.ed.DeleteWordRight();
         f.Type("X");
     },
     "abc X", "abc "},
    {"TwoPastesAreTwoSteps",
     [](EditorFixture& f) {
         f.host.clipboard = "1";
         f.ed.PasteFromClipboard();
         // The second paste begins where the first one ended, yet does not join it the way typed
         // letters would.
         f.ed.PasteFromClipboard();
     },
     "abc11 def", "abc1 def"},
};

class UndoGroups : public ::testing::TestWithParam<GroupCase> {};

// Runs once for each row of kGroups, on a fresh editor, so no step of one case can reach another.
TEST_P(UndoGroups, OneUndoTakesBackOneUserAction) {
    const GroupCase& c = GetParam();
    EditorFixture f;
    f.SetText("abc def");
    f.Caret(0, 3);
    c.edits(f);
    EXPECT_EQ(f.Text(), c.after);
    f.ed.Undo();
    EXPECT_EQ(f.Text(), c.afterUndo);
    // Redo gives the step back whole.
    f.ed.Redo();
    EXPECT_EQ(f.Text(), c.after);
}

// The case names become part of the test names, so each has to be unique and made of letters,
// digits or underscores, as GoogleTest demands.
INSTANTIATE_TEST_SUITE_P(Steps, UndoGroups, ::testing::ValuesIn(kGroups),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(UndoSteps, AMovedTextIsOneStep) {
    EditorFixture f;
    f.SetText("one two three");
    f.Select(0, 0, 0, 4); // "one "
    f.host.SetCtrl(false);
    // Sets up the drag state directly instead of simulating the mouse. Ctrl is up, and the dragged
    // text is moved: it disappears from its old place.
    f.ed.Input().FTextDragging = true;
    f.ed.DoStartDrag();
    f.ed.Input().FDrag.Col = 4;
    f.ed.Input().FDrag.Row = 0;
    // Column 13 is the end of the text and the place of the drop. With "one " gone from the front,
    // the inserted text ends up behind "two three", at column 9. Removal and insertion must come
    // back with a single Undo.
    f.ed.MoveCaretTo({0, 13}, false);
    f.ed.DoEndDrag(&f.ed, 0, 0);
    EXPECT_EQ(f.Text(), "two threeone ");
    f.ed.Undo();
    EXPECT_EQ(f.Text(), "one two three");
    f.ed.Redo();
    EXPECT_EQ(f.Text(), "two threeone ");
}

TEST(UndoSteps, TypingIsOneRecordThatCostsNothingOfTheBudget) {
    EditorFixture f;
    f.Type("hello");
    ASSERT_EQ(f.ed.History().Records().size(), 1u);
    EXPECT_EQ(f.ed.History().Records()[0].Length, 5);
    // The record knows the typed text by its length of 5, and no bytes are charged while that text
    // stands in the document. Removed text is charged at once, as the 600000-byte deletion further
    // down shows.
    EXPECT_EQ(f.ed.History().Bytes(), 0);
}

TEST(UndoSteps, TypingAcrossASoftRowEndStaysOneStep) {
    EditorFixture f(true, 10);
    f.SetText("012345678");
    f.Caret(0, 9);
    f.Type("abcd");
    // The row is full at 10 columns, so "a" still fits on the first row and "bcd" continues on the
    // next. This soft row end is no line break and must not split the typing.
    EXPECT_EQ(f.RowList(), (Rows{"012345678a", Final("bcd")}));
    f.ed.Undo();
    EXPECT_EQ(f.Text(), "012345678");
    EXPECT_FALSE(f.ed.Doc().FModified);
}

TEST(UndoSteps, ADeleteThatChangedNothingJoinsNoStep) {
    EditorFixture f;
    f.SetText("ab");
    f.Caret(0, 1);
    f.Type("x");
    f.ed.SetReadOnly(true);
    // Nothing is removed while the control is read-only, but this is the same key at the same
    // place as the real Delete below. That one must not take it for a run in progress and slip
    // into the typing step.
    Keys(f, vk::Delete);
    f.ed.SetReadOnly(false);
    Keys(f, vk::Delete);
    EXPECT_EQ(f.Text(), "ax");
    // The Delete is a step of its own, not part of the typing before it.
    f.ed.Undo();
    EXPECT_EQ(f.Text(), "axb");
    f.ed.Undo();
    EXPECT_EQ(f.Text(), "ab");
}

// ---- Redo ---------------------------------------------------------------

struct RedoCase {
    // An edit has to change the text and be a single step, because RedoSteps expects one Undo to
    // restore the starting text. It runs both unwrapped and wrapped at 6, so a fixed display row
    // can mean different text in the two runs.
    const char* name;
    Action edit;
};

const RedoCase kRedo[] = {
    {"Typing", [](EditorFixture& f) { f.Type("xy"); }},
    {"TypingWithLineBreaks", [](EditorFixture& f) { f.ed.InputText("1\r\n2"); }},
    {"Tab", [](EditorFixture& f) { f.ed.InsertTab(); }},
    {"Overwrite",
     [](EditorFixture& f) {
         f.PressInsert();
         f.Type("XY");
     }},
    {"OverwriteOfADoubleByteCharacter",
     [](EditorFixture& f) {
         // Unwrapped, this is the double-byte character at the start of the second line. The
         // character removed is two bytes long and the one typed is one, so lengths taken from the
         // new text would not fit the old.
         f.Caret(1, 0);
         f.PressInsert();
         f.Type("Q");
     }},
    {"Return", [](EditorFixture& f) { f.ed.InsertLineBreak(); }},
    {"Backspace", [](EditorFixture& f) { Keys(f, vk::Back, 2); }},
    {"BackspaceOverALineBreak",
     [](EditorFixture& f) {
         // Unwrapped, Backspace here joins the first two lines. Wrapped at 6, the 7 columns of
         // "abc def" run over onto row 1, and the caret stands at a soft row start instead.
         f.Caret(1, 0);
         Keys(f, vk::Back);
     }},
    {"Delete", [](EditorFixture& f) { Keys(f, vk::Delete, 2); }},
    {"DeleteOfALineBreak",
     [](EditorFixture& f) {
         // The display position of the line's end depends on wrapping: (0, 7) unwrapped, a later
         // row when wrapped at 6. Converting from the logical position makes Delete meet the line
         // break in both runs.
         const DisplayPos end = f.ed.ToDisplay({0, 7}); // the end of the first line
         f.Caret(end.Row, end.Col);
         Keys(f, vk::Delete);
     }},
    {"WordDeletion", [](EditorFixture& f) { f.ed.DeleteWordRight(); }},
    {"SelectionAcrossRows",
     [](EditorFixture& f) {
         f.Select(0, 2, 1, 2);
         Keys(f, vk::Delete);
     }},
    {"Paste",
     [](EditorFixture& f) {
         f.Select(0, 1, 1, 1);
         f.host.clipboard = "P\r\nQ";
         f.ed.PasteFromClipboard();
     }},
    {"Cut",
     [](EditorFixture& f) {
         f.Select(0, 0, 0, 3);
         f.ed.CutToClipboard();
     }},
    {"ReplaceAll", [](EditorFixture& f) { f.ed.ReplaceAllText("c", "CC", true); }},
    {"Clear", [](EditorFixture& f) { f.ed.ClearText(); }},
};

class RedoSteps : public ::testing::TestWithParam<RedoCase> {};

// Compares rows and caret as well as text, since a Redo could restore the right bytes and still
// leave the wrapping or the caret wrong.
TEST_P(RedoSteps, RedoGivesBackWhatUndoTookAndUndoTakesItAgain) {
    for (const bool wrap : {false, true}) {
        SCOPED_TRACE(wrap ? "wrapped at 6" : "unwrapped");
        EditorFixture f(wrap, 6);
        f.SetText("abc def\r\n\x82\xa0" /* あ */ "bc\r\nxyz");
        f.Caret(0, 3);
        const std::string before = f.Text();
        GetParam().edit(f);
        const std::string after = f.Text();
        const Rows afterRows = f.RowList();
        const std::int32_t caretRow = f.ed.Doc().FCaret.Row;
        const std::int32_t caretCol = f.ed.Doc().FCaret.Col;
        // An edit that did nothing would make the comparisons after Undo and Redo meaningless, so
        // the case stops here.
        ASSERT_NE(after, before);

        f.ed.Undo();
        EXPECT_EQ(f.Text(), before);
        EXPECT_FALSE(f.ed.Doc().FModified);
        EXPECT_TRUE(f.ed.CanRedo());
        f.ed.Redo();
        EXPECT_EQ(f.Text(), after);
        EXPECT_EQ(f.RowList(), afterRows);
        EXPECT_EQ(f.ed.Doc().FCaret.Row, caretRow);
        EXPECT_EQ(f.ed.Doc().FCaret.Col, caretCol);
        EXPECT_TRUE(f.ed.Doc().FModified);
        EXPECT_FALSE(f.ed.CanRedo());
        EXPECT_TRUE(CheckRows(f.ed));

        // The second round shows that Redo hands the step back to the undo list in a usable form,
        // and that Undo in turn makes it redoable again.
        f.ed.Undo();
        EXPECT_EQ(f.Text(), before);
        f.ed.Redo();
        EXPECT_EQ(f.Text(), after);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, RedoSteps, ::testing::ValuesIn(kRedo),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Redo, KeysRedoCtrlYAndCtrlShiftZ) {
    EditorFixture f;
    f.Type("ab");
    f.host.SetCtrl(true);
    Keys(f, vk::KeyZ);
    EXPECT_EQ(f.Text(), "");
    Keys(f, vk::KeyY);
    EXPECT_EQ(f.Text(), "ab");
    Keys(f, vk::KeyZ);
    // Ctrl is still held from above. Adding Shift turns the same Z key from Undo into Redo.
    f.host.SetShift(true);
    Keys(f, vk::KeyZ);
    EXPECT_EQ(f.Text(), "ab");
}

TEST(Redo, ANewEditEmptiesTheRedoList) {
    EditorFixture f;
    f.Type("ab");
    f.ed.Undo();
    EXPECT_TRUE(f.ed.CanRedo());
    // Typing cost no bytes while it stood in the text. Once Undo has taken "ab" out, the history
    // must keep it for Redo, and its 2 bytes count here.
    EXPECT_EQ(f.ed.History().UndoneBytes(), 2);
    f.Type("c");
    EXPECT_FALSE(f.ed.CanRedo());
    EXPECT_EQ(f.ed.History().UndoneBytes(), 0);
    // With the redo list empty, Redo changes nothing.
    f.ed.Redo();
    EXPECT_EQ(f.Text(), "c");
}

TEST(Redo, SeveralStepsComeBackInOrder) {
    EditorFixture f;
    f.Type("ab");
    f.ed.InsertLineBreak();
    f.Type("cd");
    // Three steps are undone: "cd", the line break and "ab". Redo then returns them in the order
    // they were first made.
    f.ed.Undo();
    f.ed.Undo();
    f.ed.Undo();
    EXPECT_EQ(f.Text(), "");
    f.ed.Redo();
    EXPECT_EQ(f.Text(), "ab");
    f.ed.Redo();
    EXPECT_EQ(f.Text(), "ab\r\n");
    f.ed.Redo();
    EXPECT_EQ(f.Text(), "ab\r\ncd");
    EXPECT_FALSE(f.ed.CanRedo());
}

TEST(Redo, ReadOnlyNeitherUndoesNorRedoes) {
    EditorFixture f;
    f.Type("ab");
    f.ed.Undo();
    f.ed.SetReadOnly(true);
    EXPECT_FALSE(f.ed.CanUndo());
    // A step is waiting to be redone, so it is the read-only state that makes this false. The step
    // itself is kept, and Redo works again once read-only is lifted.
    EXPECT_FALSE(f.ed.CanRedo());
    f.ed.Redo();
    EXPECT_EQ(f.Text(), "");
    f.ed.SetReadOnly(false);
    f.ed.Redo();
    EXPECT_EQ(f.Text(), "ab");
}

TEST(Redo, ModifiedStateFollowsTheHistoryWithItsEvents) {
    EditorFixture f;
    f.Type("a");
    f.ed.Undo();
    f.ed.Redo();
    f.ed.Undo();
    // One event for each change of state. Undoing the only step returns the text to unmodified,
    // and Redo makes it modified again.
    EXPECT_EQ(f.modifyEvents, (std::vector<bool>{true, false, true, false}));
}

TEST(Redo, RemovedTextMovesBetweenTheListsWithItsBytes) {
    EditorFixture f;
    f.SetText(std::string(600000, 'a'));
    f.ed.SelectAll();
    f.ed.DeleteSelection();
    // The deletion is within the budget of 1000000 bytes. Its text is then charged to one list at
    // a time: to Bytes while it can be undone, to UndoneBytes while it can be redone.
    EXPECT_EQ(f.ed.History().Bytes(), 600000);
    f.ed.Undo();
    EXPECT_EQ(f.ed.History().Bytes(), 0);
    EXPECT_EQ(f.ed.History().UndoneBytes(), 600000);
    f.ed.Redo();
    EXPECT_EQ(f.ed.History().Bytes(), 600000);
    EXPECT_EQ(f.ed.History().UndoneBytes(), 0);
    EXPECT_EQ(f.Text(), "");
}

// ---- Clear --------------------------------------------------------------

TEST(ClearText, IsUndoneInOneStepAndTheHistoryBeforeItStays) {
    for (const bool wrap : {false, true}) {
        EditorFixture f(wrap, 6);
        f.SetText("abc def\r\nxyz");
        f.ed.MoveTextEnd();
        // Makes a step older than the clearing. The second Undo below must still find it and take
        // the "!" away.
        f.Type("!");
        f.ed.ClearText();
        EXPECT_EQ(f.RowList(), (Rows{Final("")}));
        EXPECT_EQ(f.ed.Doc().FCaret.Row, 0);
        EXPECT_EQ(f.ed.View().FTopRow, 0);
        EXPECT_TRUE(f.ed.Doc().FModified);
        f.ed.Undo();
        EXPECT_EQ(f.Text(), "abc def\r\nxyz!");
        EXPECT_TRUE(CheckRows(f.ed));
        f.ed.Undo();
        EXPECT_EQ(f.Text(), "abc def\r\nxyz");
        EXPECT_FALSE(f.ed.Doc().FModified);
        f.ed.Redo();
        // The first Redo types the "!" again, and this one repeats the clearing.
        f.ed.Redo();
        EXPECT_EQ(f.Text(), "");
    }
}

TEST(ClearText, OfAnEmptyTextRecordsNothing) {
    EditorFixture f;
    // There is no text to take away, so no empty step is left for Undo and the text does not count
    // as modified.
    f.ed.ClearText();
    EXPECT_TRUE(f.ed.History().Records().empty());
    EXPECT_FALSE(f.ed.Doc().FModified);
}

TEST(ClearText, OfATextOverTheBudgetEmptiesTheHistoryAndStaysModified) {
    EditorFixture f;
    // One byte more than the history's limit of 1000000, so the text that ClearText removes cannot
    // be kept.
    f.SetText(std::string(1000001, 'a'));
    f.Type("b");
    f.ed.ClearText();
    // The record of the typed "b" goes too: it refers to a text that can no longer be brought
    // back.
    EXPECT_TRUE(f.ed.History().Records().empty());
    EXPECT_TRUE(f.ed.Doc().FModified);
    // Nothing is left to undo, so the text stays empty, and it stays modified because its earlier
    // state is out of reach.
    f.ed.Undo();
    EXPECT_EQ(f.Text(), "");
}

} // namespace
} // namespace qorvex::test
