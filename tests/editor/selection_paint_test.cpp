// Painting a selection as its moving end goes: only the text between the old
// and the new end is drawn again, and what the view shows selected is what
// Delete, Cut and typing would replace.

#include "support/DrawnScreen.h"
#include "support/HeadlessEditor.h"

#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace qorvex::test {
namespace {

using Call = HeadlessHost::DrawCall;
using Kind = HeadlessHost::DrawCall::Kind;

class SelectionPaintTest : public ::testing::Test {
protected:
    // Text with CR LF breaks in a view of 10 rows 500 pixels wide; caret and
    // anchor at (row, col), the whole view painted.
    void Start(std::string_view text, std::int32_t row = 0, std::int32_t col = 0) {
        SetText(e.ed, text);
        e.ed.MoveCaretTo({row, col}, true);
        screen.PaintAll(e.ed, e.host);
    }
    // One caret move with Shift held (or not), then the screen catches up.
    template <typename Move> void Shifted(Move move, bool shift = true) {
        e.host.SetShift(shift);
        move();
        e.host.SetShift(false);
    }
    // The text pieces drawn with the selection background since the log was
    // last cleared, and those drawn without it.
    std::vector<std::string> Pieces(bool selected) const {
        std::vector<std::string> out;
        for (const Call& c : e.host.Calls(Kind::TextRect))
            if ((c.bkColor == e.ed.Settings().FSelColor) == selected && !c.text.empty())
                out.push_back(c.text);
        return out;
    }

    HeadlessEditor e{510, 10 * 12 + 4};
    DrawnScreen screen{e.ed};
};

TEST_F(SelectionPaintTest, DownThreeRowsAndBackToTheAnchorLeavesNothingSelected) {
    Start("alpha\r\nbravo\r\ncharlie\r\ndelta\r\necho", 0, 2);
    for (int i = 0; i < 3; ++i) {
        Shifted([&] { e.ed.MoveUpDown(+1); });
        screen.Sync(e.ed, e.host);
        ASSERT_TRUE(CheckDrawnSelection(e.ed, screen));
    }
    EXPECT_EQ(e.ed.Doc().FCaret.Row, 3);
    std::string sel;
    e.ed.GetSelText(sel);
    EXPECT_EQ(sel, "pha\r\nbravo\r\ncharlie\r\nde");
    for (int i = 0; i < 3; ++i) {
        Shifted([&] { e.ed.MoveUpDown(-1); });
        screen.Sync(e.ed, e.host);
        ASSERT_TRUE(CheckDrawnSelection(e.ed, screen));
    }
    EXPECT_EQ(e.ed.Caret(), (DisplayPos{0, 2}));
    for (int row = 0; row < 5; ++row)
        for (int x = TextLeftMargin; x < 200; ++x)
            ASSERT_NE(screen.At(row, x), e.ed.Settings().FSelColor) << "row " << row << " x " << x;
}

TEST_F(SelectionPaintTest, CrossingTheAnchorOnItsRowSplitsThePieceAtTheAnchor) {
    Start("abcdefgh", 0, 4);
    Shifted([&] { e.ed.MoveRight(false); }); // selects "e"
    Shifted([&] { e.ed.MoveRight(false); }); // selects "ef"
    e.host.ClearLog();
    // From column 6 to column 2 in one step: "ef" goes unselected, "cd" selected.
    e.ed.MoveCaretTo({0, 2}, false);
    e.ed.ExtendSelectionTo({0, 2});
    const std::vector<Call> calls = e.host.Calls(Kind::TextRect);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].text, "cd");
    EXPECT_EQ(calls[0].bkColor, e.ed.Settings().FSelColor);
    EXPECT_EQ(calls[0].rect.Left, TextLeftMargin + 2 * 6);
    EXPECT_EQ(calls[0].rect.Right, TextLeftMargin + 4 * 6);
    EXPECT_EQ(calls[1].text, "ef");
    EXPECT_EQ(calls[1].bkColor, e.ed.Settings().FColor);
    EXPECT_EQ(calls[1].rect.Left, TextLeftMargin + 4 * 6);
    EXPECT_EQ(e.ed.Doc().FSelEnd.Col, 2);
    EXPECT_EQ(e.ed.Doc().FPrevEnd.Col, 2);
    screen.Sync(e.ed, e.host);
    EXPECT_TRUE(CheckDrawnSelection(e.ed, screen));
}

TEST_F(SelectionPaintTest, CrossingTheAnchorAcrossRowsSplitsTheAnchorRow) {
    Start("abcd\r\nefgh", 1, 2);
    Shifted([&] { e.ed.MoveRight(false); }); // "g"
    e.host.ClearLog();
    Shifted([&] { e.ed.MoveUpDown(-1); }); // to (0, 3): "d\r\nef" selected, "g" not
    EXPECT_EQ(Pieces(true), (std::vector<std::string>{"ef", "d"}));
    EXPECT_EQ(Pieces(false), std::vector<std::string>{"g"});
    screen.Sync(e.ed, e.host);
    EXPECT_TRUE(CheckDrawnSelection(e.ed, screen));
}

TEST_F(SelectionPaintTest, OneCharacterMoreRedrawsOneShortPiece) {
    Start("abc\x92\x86" /* 中 */ "def\r\nnext row", 0, 3);
    Shifted([&] { e.ed.MoveRight(false); });
    const std::vector<Call> calls = e.host.Calls(Kind::TextRect);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].text, "\x92\x86");
    EXPECT_EQ(calls[0].bkColor, e.ed.Settings().FSelColor);
    EXPECT_EQ(calls[0].rect.Right - calls[0].rect.Left, 12);
    EXPECT_TRUE(e.host.Calls(Kind::FillRect).empty()) << "no whole row was cleared";
}

TEST_F(SelectionPaintTest, ExtendingOverALineBreakDrawsItsCellSelected) {
    Start("ab\r\ncd", 0, 2);
    Shifted([&] { e.ed.MoveRight(false); });
    EXPECT_EQ(e.ed.Doc().FCaret.Row, 1);
    bool cell = false;
    for (const Call& c : e.host.Calls(Kind::FillRect))
        cell |= c.brushColor == e.ed.Settings().FSelColor && c.rect.Left == TextLeftMargin + 12 &&
                c.rect.Right == TextLeftMargin + 20;
    EXPECT_TRUE(cell);
    screen.Sync(e.ed, e.host);
    EXPECT_TRUE(CheckDrawnSelection(e.ed, screen));
}

TEST_F(SelectionPaintTest, RowsOutsideTheViewAreNeitherDrawnNorLookedUp) {
    std::string text;
    for (int i = 0; i < 40; ++i)
        text += "row " + std::to_string(i) + (i < 39 ? "\r\n" : "");
    Start(text, 0, 0);
    e.ed.View().FTopRow = 20;
    e.host.ClearLog();
    // The old end far above the view: only the view's rows are drawn.
    e.ed.Doc().FSelActive = true;
    e.ed.ExtendSelectionTo({25, 2});
    for (const Call& c : e.host.Calls(Kind::TextRect)) {
        EXPECT_GE(c.rect.Top, TextTopMargin) << c.text;
    }
    EXPECT_EQ(Pieces(true).size(), 6u); // rows 20 to 24 whole, "ro" of row 25

    // An old end on a row that no longer exists is skipped, not looked up.
    e.ed.Doc().FPrevEnd.Row = 5000;
    e.ed.Doc().FPrevEnd.Col = 3;
    e.host.ClearLog();
    EXPECT_NO_THROW(e.ed.ExtendSelectionTo({27, 0}));
    EXPECT_EQ(e.ed.Doc().FSelEnd.Row, 27);
    e.ed.Doc().FPrevEnd.Row = -7;
    EXPECT_NO_THROW(e.ed.ExtendSelectionTo({3, 0}));
}

// Random runs of caret moves, mostly with Shift held, over a text with tabs,
// double-byte characters, short and long rows, taller than the view and wider
// than it: after every step the drawn selection is the selection.
void RandomShiftMoves(bool wrap, unsigned seed) {
    HeadlessEditor e{10 + 40 * 6, 8 * 12 + 4};
    e.ed.SetWordWrap(wrap);
    std::mt19937 rng(seed);
    const std::vector<std::string> words = {"abc",
                                            " ",
                                            "\t",
                                            "\x92\x86" /* 中 */,
                                            "\x82\xa0\x82\xa2" /* あい */,
                                            "long-word-here",
                                            "\xb1\xb2" /* ｱｲ */,
                                            "x",
                                            "",
                                            "12"};
    std::string text;
    for (int row = 0; row < 30; ++row) {
        const int n = static_cast<int>(rng() % 12);
        for (int w = 0; w < n; ++w)
            text += words[rng() % words.size()];
        if (row < 29)
            text += "\r\n";
    }
    SetText(e.ed, text);
    e.ed.MoveCaretTo({0, 0}, true);
    DrawnScreen screen{e.ed};
    screen.PaintAll(e.ed, e.host);
    for (int step = 0; step < 300; ++step) {
        const bool shift = rng() % 6 != 0;
        const int what = static_cast<int>(rng() % 10);
        e.host.SetShift(shift);
        switch (what) {
        case 0:
            e.ed.MoveRight(false);
            break;
        case 1:
            e.ed.MoveLeft(false);
            break;
        case 2:
            e.ed.MoveRight(true);
            break;
        case 3:
            e.ed.MoveLeft(true);
            break;
        case 4:
            e.ed.MoveUpDown(+1);
            break;
        case 5:
            e.ed.MoveUpDown(-1);
            break;
        case 6:
            e.ed.MoveLineStart();
            break;
        case 7:
            e.ed.MoveLineEnd();
            break;
        case 8:
            e.ed.MoveVertically(rng() % 2 ? 5 : -5);
            break;
        default:
            if (rng() % 2)
                e.ed.MoveTextStart();
            else
                e.ed.MoveTextEnd();
            break;
        }
        e.host.SetShift(false);
        screen.Sync(e.ed, e.host);
        ASSERT_TRUE(CheckRows(e.ed)) << "seed " << seed << " step " << step;
        ASSERT_TRUE(CheckDrawnSelection(e.ed, screen))
            << "seed " << seed << " step " << step << " move " << what << " shift " << shift;
    }
}

// The same through the key table: random movement keys with random Ctrl and
// Shift, keys sometimes held (no release), sometimes a select-all first.
void RandomKeyPresses(bool wrap, unsigned seed) {
    HeadlessEditor e{10 + 30 * 6, 6 * 12 + 4};
    e.ed.SetWordWrap(wrap);
    std::mt19937 rng(seed);
    std::string text;
    for (int row = 0; row < 25; ++row) {
        text += std::string(rng() % 40, 'a' + static_cast<char>(row % 26));
        if (rng() % 3 == 0)
            text += "\t\x82\xa0\x82\xa2" /* あい */ " x";
        if (row < 24)
            text += "\r\n";
    }
    SetText(e.ed, text);
    e.ed.ResetState();
    e.ed.UpdateVertScrollBar(true);
    DrawnScreen screen{e.ed};
    screen.PaintAll(e.ed, e.host);
    const std::uint16_t keys[] = {vk::Left, vk::Right, vk::Up,       vk::Down,
                                  vk::Home, vk::End,   vk::Prior,    vk::Next,
                                  vk::Down, vk::Up,    vk::OemComma, vk::OemPeriod};
    for (int step = 0; step < 300; ++step) {
        const bool ctrl = rng() % 5 == 0;
        const bool shift = rng() % 5 != 0;
        const std::uint16_t key = rng() % 40 == 0 ? vk::KeyA : keys[rng() % std::size(keys)];
        e.host.SetCtrl(key == vk::KeyA || ctrl);
        e.host.SetShift(shift);
        e.ed.HandleKeyDown(key);
        if (rng() % 3 == 0)
            e.ed.KeyUp(key);
        e.host.SetCtrl(false);
        e.host.SetShift(false);
        screen.Sync(e.ed, e.host);
        ASSERT_TRUE(CheckRows(e.ed)) << "seed " << seed << " step " << step;
        ASSERT_TRUE(CheckDrawnSelection(e.ed, screen))
            << "seed " << seed << " step " << step << " key " << key << " ctrl " << ctrl
            << " shift " << shift;
    }
}

TEST(SelectionPaintRandom, DrawnSelectionIsTheSelectionAfterEveryKey) {
    for (unsigned seed = 1; seed <= 12; ++seed) {
        RandomKeyPresses(false, seed);
        RandomKeyPresses(true, seed);
    }
}

TEST(SelectionPaintRandom, DrawnSelectionIsTheSelectionAfterEveryMove) {
    for (unsigned seed = 1; seed <= 12; ++seed) {
        RandomShiftMoves(false, seed);
        RandomShiftMoves(true, seed);
    }
}

} // namespace
} // namespace qorvex::test
