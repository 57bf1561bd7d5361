// The main window's Paste command: a line break follows the pasted text only
// when the text ends inside a line that ends there too, so consecutive
// pastes land on lines of their own and a paste inside a line keeps it whole.

#include "support/EditorRows.h"
#include "support/HeadlessEditor.h"

#include "app/PasteCommand.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace qorvex::test {
namespace {

struct PasteCase {
    const char* name;
    std::string text;                 // before, CR LF breaks
    DisplayPos caret;                 // where the caret stands
    std::optional<DisplayPos> anchor; // a selection from here to the caret
    std::optional<std::string> clipboard;
    std::string expected;
    DisplayPos caretAfter;
};

TEST(PasteCommandTest, AddsALineBreakOnlyAfterTextThatEndsTheLineWithoutOne) {
    const PasteCase cases[] = {
        {"empty editor", "", {0, 0}, {}, "abc", "abc\r\n", {1, 0}},
        {"end of the text", "abc", {0, 3}, {}, "XYZ", "abcXYZ\r\n", {1, 0}},
        {"end of a line", "abc\r\ndef", {0, 3}, {}, "XYZ", "abcXYZ\r\n\r\ndef", {1, 0}},
        {"inside a line", "abc def", {0, 4}, {}, "XYZ", "abc XYZdef", {0, 7}},
        {"text ending with a break, end of the text", "", {0, 0}, {}, "abc\r\n", "abc\r\n", {1, 0}},
        {"text ending with a break, inside a line",
         "abc def",
         {0, 4},
         {},
         "XYZ\r\n",
         "abc XYZ\r\ndef",
         {1, 0}},
        {"lines without a final break, end of a line",
         "a\r\nb",
         {0, 1},
         {},
         "x\r\ny",
         "ax\r\ny\r\n\r\nb",
         {2, 0}},
        {"selection to the line end replaced",
         "abc def\r\nz",
         {0, 7},
         DisplayPos{0, 4},
         "XYZ",
         "abc XYZ\r\n\r\nz",
         {1, 0}},
        {"selection inside a line replaced",
         "abc def",
         {0, 3},
         DisplayPos{0, 1},
         "XYZ",
         "aXYZ def",
         {0, 4}},
        {"nothing on the clipboard", "abc", {0, 3}, {}, std::nullopt, "abc", {0, 3}},
        {"an empty clipboard text", "abc", {0, 3}, {}, "", "abc", {0, 3}},
    };
    for (const PasteCase& c : cases) {
        HeadlessEditor e;
        e.ed.SetWordWrap(false);
        SetText(e.ed, c.text);
        if (c.anchor) {
            e.ed.SelectRange(*c.anchor, c.caret);
        } else {
            e.ed.MoveCaretTo(c.caret, true);
        }
        e.host.clipboard = c.clipboard;
        app::PasteKeepingLines(e.ed);
        EXPECT_EQ(PlainText(e.ed), c.expected) << c.name;
        EXPECT_EQ(e.ed.Caret(), c.caretAfter) << c.name;
        EXPECT_TRUE(CheckRows(e.ed)) << c.name;
    }
}

TEST(PasteCommandTest, ThePasteAndItsLineBreakAreOneUndoStep) {
    HeadlessEditor e;
    e.ed.SetWordWrap(false);
    SetText(e.ed, "abc");
    e.ed.MoveCaretTo({0, 3}, true);
    e.host.clipboard = "XYZ";
    app::PasteKeepingLines(e.ed);
    ASSERT_EQ(PlainText(e.ed), "abcXYZ\r\n");
    e.ed.Undo();
    EXPECT_EQ(PlainText(e.ed), "abc");
    e.ed.Redo();
    EXPECT_EQ(PlainText(e.ed), "abcXYZ\r\n");
}

} // namespace
} // namespace qorvex::test
