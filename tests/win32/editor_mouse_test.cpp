// The pointer in a real editor window, through real mouse messages: a drag
// with the left button selects, the wheel scrolls, a text drag moves text
// from one row to another, and a lost capture or Esc ends what the button
// started.

#include "support/EditorWindowTest.h"

#include "support/ClipboardText.h"
#include "support/EditorRows.h"

#include <windowsx.h>

#include <string>

namespace qorvex::test {

using namespace qorvex::win32;

namespace {

// Plays the mouse against a live editor window and checks selection, scrolling, text dragging and
// capture. Tests name a place by row and byte column, and the fixture turns it into client
// coordinates with the editor's own margins, scroll offsets and font widths, so they hold for any
// font. A gesture is a press, moves with the button held and a release, in that order. The later
// tests break a gesture off midway and check that neither the release nor a timer tick carries it
// on.
class EditorMouseTest : public EditorWindowTest {
protected:
    // Client point of the boundary before byte column `col` of row `row`,
    // half a row down.
    POINT At(std::int32_t row, std::int32_t col) {
        // The column must not exceed the row's length, or substr throws, and must not split a
        // double-byte character.
        const std::string_view text = Edit().Doc().Lines.Get(row);
        const int x =
            TextLeftMargin - Edit().View().FScrollX +
            Edit().Canvas().TextWidth(Edit().ExpandTabs(text.substr(0, std::size_t(col))));
        // Aims at the middle of the row, so rounding cannot put the point on a neighbour. With a
        // row height of 16 and no scrolling, row 0 gives 4 + 8 = 12 and row 1 gives 28.
        const int y = TextTopMargin + (row - Edit().View().FTopRow) * Edit().View().FRowHeight +
                      Edit().View().FRowHeight / 2;
        return POINT{x, y};
    }
    void Mouse(UINT message, POINT p, WPARAM keys = 0) {
        Send(message, keys, MAKELPARAM(p.x, p.y));
    }
    void Press(POINT p) { Mouse(WM_LBUTTONDOWN, p, MK_LBUTTON); }
    void MoveHeld(POINT p) { Mouse(WM_MOUSEMOVE, p, MK_LBUTTON); }
    void Release(POINT p) { Mouse(WM_LBUTTONUP, p); }
};

TEST_F(EditorMouseTest, ClickPlacesTheCaretAndTakesTheFocus) {
    SetText(Edit(), "abcdef\r\nghij");
    // The focus starts elsewhere, so the check below proves that the click moved it.
    SetFocus(parent_);
    Press(At(1, 2));
    Release(At(1, 2));
    EXPECT_EQ(GetFocus(), Handle());
    EXPECT_EQ(Edit().Caret(), (DisplayPos{1, 2}));
    Type("X");
    EXPECT_EQ(PlainText(Edit()), "abcdef\r\nghXij");
}

// The anchor stays at column 2 of the first row while the moving end goes to column 4 and then
// into the next row. The window holds the capture during the drag and gives it up on release.
TEST_F(EditorMouseTest, DraggingWithTheLeftButtonSelects) {
    SetText(Edit(), "abcdef\r\nghijkl");
    Press(At(0, 2));
    EXPECT_EQ(GetCapture(), Handle());
    MoveHeld(At(0, 4));
    EXPECT_EQ(SelectedText(Edit()), "cd");
    MoveHeld(At(1, 3));
    Release(At(1, 3));
    EXPECT_EQ(SelectedText(Edit()), "cdef\r\nghi");
    EXPECT_TRUE(Edit().Doc().FSelActive);
    EXPECT_FALSE(Edit().Input().FMouseTracking);
    EXPECT_NE(GetCapture(), Handle());
}

TEST_F(EditorMouseTest, WheelScrollsTheSystemsLinesPerNotchAndAddsUpParts) {
    UINT lines = 0;
    ASSERT_TRUE(SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0));
    // Zero would mean no scrolling, and the system's value for a page per notch is huge; either
    // would make the row sums below meaningless.
    ASSERT_TRUE(lines > 0 && lines < 10) << lines;
    const auto step = static_cast<std::int32_t>(lines);
    SetText(Edit(), NumberedLines(100));
    Edit().UpdateVertScrollBar(true);
    // One notch is 120, so -240 scrolls two notches down. At three lines a notch the top row
    // becomes 6, and the three parts of 40 below add up to one notch up, leaving 3.
    Send(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-240)), MAKELPARAM(100, 100));
    EXPECT_EQ(Edit().View().FTopRow, 2 * step);
    for (int i = 0; i < 3; ++i)
        Send(WM_MOUSEWHEEL, MAKEWPARAM(0, 40), MAKELPARAM(100, 100));
    EXPECT_EQ(Edit().View().FTopRow, step);
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_POS;
    GetScrollInfo(Handle(), SB_VERT, &info);
    EXPECT_EQ(info.nPos, step);
}

TEST_F(EditorMouseTest, DoubleClickThenCtrlCPutsTheWordOnTheClipboard) {
    SetText(Edit(), "abc def12 ghi");
    // Column 6 falls inside def12, which spans columns 4 to 9. A real double click arrives as
    // press, release, double-click message, release, and the same order is kept here.
    Press(At(0, 6));
    Release(At(0, 6));
    Mouse(WM_LBUTTONDBLCLK, At(0, 6), MK_LBUTTON);
    Release(At(0, 6));
    SetKeys({{VK_CONTROL, true}});
    Send(WM_KEYDOWN, 'C', 1);
    SetKeys({{VK_CONTROL, false}});
    EXPECT_EQ(ClipboardUnicodeText(), L"def12");
}

TEST_F(EditorMouseTest, TextDragMovesTextToAnotherRow) {
    SetText(Edit(), "abc def\r\nxyz");
    Press(At(0, 0));
    MoveHeld(At(0, 3));
    Release(At(0, 3));
    ASSERT_EQ(SelectedText(Edit()), "abc");

    // A press inside the existing selection starts a text drag instead of a new selection.
    Press(At(0, 1));
    EXPECT_TRUE(Edit().Input().FTextDragging);
    EXPECT_TRUE(editor_->TextDragging());
    MoveHeld(At(1, 1));
    Type("Q"); // typing while dragging changes nothing
    Release(At(1, 1));
    // The three letters leave row 0 and go in after x, so the caret ends behind them at column 1 +
    // 3 = 4.
    EXPECT_EQ(PlainText(Edit()), " def\r\nxabcyz");
    EXPECT_FALSE(Edit().Input().FTextDragging);
    EXPECT_FALSE(editor_->TextDragging());
    EXPECT_EQ(Edit().Caret(), (DisplayPos{1, 4}));
    EXPECT_NE(GetCapture(), Handle());
}

// The three ways are Esc, WM_CANCELMODE and another window taking the capture. The release that
// follows must not drop the text.
TEST_F(EditorMouseTest, EscapeOrLostCaptureCancelsATextDrag) {
    for (int way = 0; way < 3; ++way) {
        SCOPED_TRACE(way);
        SetText(Edit(), "abc def\r\nxyz");
        Press(At(0, 0));
        MoveHeld(At(0, 3));
        Release(At(0, 3));
        Press(At(0, 1));
        ASSERT_TRUE(editor_->TextDragging());
        MoveHeld(At(1, 1));
        if (way == 0)
            Send(WM_KEYDOWN, VK_ESCAPE);
        else if (way == 1)
            Send(WM_CANCELMODE);
        else
            SetCapture(parent_);
        EXPECT_FALSE(editor_->TextDragging());
        EXPECT_FALSE(Edit().Input().FTextDragging);
        Release(At(1, 1));
        // In the third way the parent still holds the capture; it is let go before the next test
        // can inherit it.
        ReleaseCapture();
        EXPECT_EQ(PlainText(Edit()), "abc def\r\nxyz");
        EXPECT_FALSE(Edit().Doc().FSelActive);
    }
}

TEST_F(EditorMouseTest, LostCaptureStopsAutoScroll) {
    for (bool cancelMode : {true, false}) {
        SCOPED_TRACE(cancelMode ? "WM_CANCELMODE" : "capture taken");
        SetText(Edit(), NumberedLines(100));
        Edit().UpdateVertScrollBar(true);
        Press(At(2, 1));
        RECT client;
        GetClientRect(Handle(), &client);
        MoveHeld(POINT{20, client.bottom + 20}); // below the window: captured
        ASSERT_EQ(Edit().Input().FAutoScrollDir, TAutoScroll::Down);
        if (cancelMode)
            Send(WM_CANCELMODE);
        else
            SetCapture(parent_);
        EXPECT_EQ(Edit().Input().FAutoScrollDir, TAutoScroll::None);
        EXPECT_FALSE(Edit().Input().FMouseTracking);
        ReleaseCapture();
        // The top row is taken after the cancel, then a tick is sent by hand: the view must not
        // move even if a timer message was still on its way.
        const std::int32_t top = Edit().View().FTopRow;
        Send(WM_TIMER, Win32EditorHost::TimerId);
        EXPECT_EQ(Edit().View().FTopRow, top);
    }
}

} // namespace
} // namespace qorvex::test
