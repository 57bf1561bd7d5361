// Text from the input method: the result string of a composition goes in at
// the caret as one edit, and nothing else the input method sends does.

#include "support/HeadlessEditor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qorvex::test {
namespace {

// "ab中ｱ!" : half-width, double-byte and half-width katakana mixed.
const std::string Mixed = "ab\x92\x86\xb1!"; /* ab中ｱ! */

class ImeTest : public ::testing::Test {
protected:
    // Can be called again on the same editor, as the table test does for each case: it replaces
    // the text and resets the state first, then places the caret in the new text. events is not
    // emptied.
    void Start(std::string_view text, std::int32_t row, std::int32_t col) {
        SetText(e.ed, text);
        e.ed.ResetState();
        e.ed.MoveCaretTo({row, col}, true);
        e.ed.FOnIMEChanging = [this](TKelEdit&) { events.push_back("changing"); };
        e.ed.FOnIMEChanged = [this](TKelEdit&) { events.push_back("changed"); };
    }
    // One composition as the window delivers it, confirmed with `result`.
    void Compose(std::optional<std::string> result, std::uint32_t lParam = GcsResultStr) {
        // The result has to be in the host before HandleImeComposition, which takes it from there;
        // nullopt stands for a failed query. HandleImeChar must report the message as handled,
        // since Windows' default handling would turn it into WM_CHAR and the text would arrive
        // twice.
        e.ed.DefaultHandler(wm::ImeStartComposition);
        e.host.compositionResult = std::move(result);
        e.ed.HandleImeComposition(lParam);
        EXPECT_EQ(e.ed.HandleImeChar(), 0);
        e.ed.DefaultHandler(wm::ImeEndComposition);
    }

    HeadlessEditor e;
    std::vector<std::string> events;
};

TEST_F(ImeTest, ResultStringGoesInUnchangedAsOneUndoStep) {
    Start("one\r\ntwo", 1, 1);
    Compose(Mixed);
    EXPECT_EQ(PlainText(e.ed), "one\r\nt" + Mixed + "wo");
    // Mixed is six bytes, so the caret goes from column 1 to 7.
    EXPECT_EQ(e.ed.Doc().FCaret.Col, 1 + static_cast<std::int32_t>(Mixed.size()));
    EXPECT_EQ(events, (std::vector<std::string>{"changing", "changed"}));
    EXPECT_TRUE(CheckRows(e.ed));
    e.ed.Undo();
    EXPECT_EQ(PlainText(e.ed), "one\r\ntwo");
}

TEST_F(ImeTest, ResultStringReplacesASelection) {
    Start("one two", 0, 4);
    // Shift held during the move extends the selection from column 4 to the end, over "two". It is
    // released again before the composition.
    e.host.SetShift(true);
    e.ed.MoveLineEnd();
    e.host.SetShift(false);
    Compose("\x93\xf1" /* 二 */);
    EXPECT_EQ(PlainText(e.ed), "one \x93\xf1");
    EXPECT_FALSE(e.ed.Doc().FSelActive);
    e.ed.Undo();
    EXPECT_EQ(PlainText(e.ed), "one two");
}

TEST_F(ImeTest, OverwriteModeTypesOverTheFollowingCharacters) {
    Start("abcdef", 0, 1);
    e.ed.HandleKeyDown(vk::Insert);
    ASSERT_FALSE(e.ed.InsertMode());
    // Overwriting goes by bytes: 中 has two and takes the place of b and c.
    Compose("\x92\x86" /* 中 */);
    EXPECT_EQ(PlainText(e.ed), "a\x92\x86"
                               "def");
    e.ed.Undo();
    EXPECT_EQ(PlainText(e.ed), "abcdef");
}

TEST_F(ImeTest, ReadOnlyEditorRaisesBothEventsAndInsertsNothing) {
    Start("abc", 0, 1);
    e.ed.SetReadOnly(true);
    Compose(Mixed);
    EXPECT_EQ(PlainText(e.ed), "abc");
    EXPECT_EQ(events, (std::vector<std::string>{"changing", "changed"}));
    EXPECT_TRUE(e.ed.History().Records().empty());
}

TEST_F(ImeTest, NoResultInsertsNothing) {
    struct Case {
        const char* name;
        std::optional<std::string> result;
        std::uint32_t lParam;
    };
    // In the last case the host does hold a result, but the flags lack the result bit, so it must
    // not go in.
    const std::vector<Case> cases = {
        {"empty result", std::string(), GcsResultStr},
        {"failed query", std::nullopt, GcsResultStr},
        {"composition still running", Mixed, 0x0008 /* GCS_COMPSTR */},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start("abc", 0, 1);
        Compose(c.result, c.lParam);
        EXPECT_EQ(PlainText(e.ed), "abc");
        EXPECT_TRUE(e.ed.History().Records().empty());
    }
}

TEST_F(ImeTest, ResultEndsAtItsFirstNul) {
    Start("", 0, 0);
    // The length is given because a string built from the literal alone would already stop at the
    // NUL.
    Compose(std::string("ab\0cd", 5));
    EXPECT_EQ(PlainText(e.ed), "ab");
}

TEST_F(ImeTest, ImeCharMessagesInsertNothing) {
    Start("abc", 0, 3);
    int presses = 0;
    e.ed.OnKeyPress = [&](TKelEdit&, char&) { ++presses; };
    EXPECT_EQ(e.ed.HandleImeChar(), 0);
    EXPECT_EQ(PlainText(e.ed), "abc");
    EXPECT_EQ(presses, 0);
}

} // namespace
} // namespace qorvex::test
