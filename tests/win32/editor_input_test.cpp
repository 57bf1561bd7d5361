// Typing, painting and scrolling in a real editor window.

#include "support/EditorWindowTest.h"

#include "support/EditorRows.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace qorvex::test {

using namespace qorvex::win32;

namespace {

// Drives an editor in a live window with character, key and scroll messages, and checks the text,
// the caret, the scroll position and the pixels that result. The fixture's helpers read the
// window's own device context and scroll bar, so a test compares what the system holds with the
// editor's own state. Painting has to come before pixels are read: one helper forces it, the other
// reads what is already there. The last test copies the painted window into a bitmap file for a
// person to look at.
class EditorInputTest : public EditorWindowTest {
protected:
    // Paints the whole window now and reads a pixel of it.
    COLORREF PaintedPixel(int x, int y) {
        InvalidateRect(Handle(), nullptr, FALSE);
        // Sends WM_PAINT at once instead of leaving it in the queue; without this GetPixel could
        // read the picture from before the change under test.
        UpdateWindow(Handle());
        HDC dc = GetDC(Handle());
        const COLORREF pixel = GetPixel(dc, x, y);
        ReleaseDC(Handle(), dc);
        return pixel;
    }
    // Whether any pixel of the rectangle differs from `background`.
    bool Inked(RECT area, COLORREF background) {
        // Does not repaint, so a call to PaintedPixel or UpdateWindow has to come first.
        HDC dc = GetDC(Handle());
        bool inked = false;
        // The area must lie inside the visible client area: GetPixel returns CLR_INVALID outside
        // it, which differs from any background and would count as ink.
        for (int y = area.top; y < area.bottom && !inked; ++y)
            for (int x = area.left; x < area.right && !inked; ++x)
                inked = GetPixel(dc, x, y) != background;
        ReleaseDC(Handle(), dc);
        return inked;
    }
    int VertPos() {
        SCROLLINFO info{};
        info.cbSize = sizeof info;
        info.fMask = SIF_POS;
        GetScrollInfo(Handle(), SB_VERT, &info);
        return info.nPos;
    }
};

// The caret column counts bytes with the tab as one: tab, x, space and y give column 4 on the
// second row.
TEST_F(EditorInputTest, TypingAndEditingKeysChangeTheText) {
    Type("abd");
    Key(VK_BACK);
    Type("c");
    Key(VK_RETURN);
    Key(VK_TAB);
    Type("x y");
    EXPECT_EQ(PlainText(Edit()), "abc\r\n\tx y");
    EXPECT_EQ(Edit().Caret(), (DisplayPos{1, 4}));
}

TEST_F(EditorInputTest, DeleteKeyRemovesAtTheCaret) {
    SetText(Edit(), "abc");
    Edit().MoveCaretTo({0, 1}, true);
    Key(VK_DELETE);
    EXPECT_EQ(PlainText(Edit()), "ac");
}

TEST_F(EditorInputTest, CharactersArriveAsUtf16AndGoInAsShiftJis) {
    Send(WM_CHAR, 0xFF71); // ｱ, half-width katakana: the byte 0xB1
    Send(WM_CHAR, 0x00B1); // ±, no single-byte form: not typed as ｱ
    Send(WM_CHAR, 0x00A9); // ©, no Shift-JIS form at all
    Send(WM_CHAR, 0x3042); // あ comes through the IME, never as one character
    Send(WM_CHAR, L'Z');
    EXPECT_EQ(PlainText(Edit()), "\xB1Z");
}

TEST_F(EditorInputTest, CtrlHeldTypesNothing) {
    SetKeys({{VK_CONTROL, true}});
    Type("v");
    SetKeys({{VK_CONTROL, false}});
    EXPECT_EQ(PlainText(Edit()), "");
}

// The sampled pixel (3, 2) lies inside the left margin of 10 and the top margin of 4, so no glyph
// can cover it and it shows the plain background.
TEST_F(EditorInputTest, PaintFillsTheBackgroundAndDrawsTheText) {
    SetText(Edit(), "WWWW \x92\x86\x92\x86" /* 中中 */);
    EXPECT_EQ(PaintedPixel(3, 2), RGB(255, 255, 255)) << "margins in the white background";
    const RECT firstRow{10, 4, 10 + Edit().Canvas().TextWidth("WWWW"),
                        4 + Edit().View().FRowHeight};
    EXPECT_TRUE(Inked(firstRow, RGB(255, 255, 255))) << "text drawn on the first row";
    const RECT secondRow{10, 4 + Edit().View().FRowHeight, 200, 4 + 2 * Edit().View().FRowHeight};
    EXPECT_FALSE(Inked(secondRow, RGB(255, 255, 255))) << "nothing below the text";

    Edit().SetColor(0x0000FF); // red in $00BBGGRR
    EXPECT_EQ(PaintedPixel(3, 2), RGB(255, 0, 0));
}

// The message result is the number of rows moved: 1 for a line, a page's worth of whole rows for a
// page. The view's top row and the bar's position are checked side by side because either could
// move without the other.
TEST_F(EditorInputTest, ScrollMessagesMoveTheViewAndTheBar) {
    SetText(Edit(), NumberedLines(100));
    Edit().UpdateVertScrollBar(true);
    EXPECT_EQ(Send(WM_VSCROLL, SB_LINEDOWN), 1);
    EXPECT_EQ(Edit().View().FTopRow, 1);
    EXPECT_EQ(VertPos(), 1);

    const int page = Edit().View().FTextAreaHeight / Edit().View().FRowHeight;
    EXPECT_EQ(Send(WM_VSCROLL, SB_PAGEDOWN), page);
    EXPECT_EQ(Edit().View().FTopRow, 1 + page);

    // The thumb position travels in the high word and is an absolute row, so the view lands on 40
    // whatever the top row was before.
    Send(WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 40));
    EXPECT_EQ(Edit().View().FTopRow, 40);
    EXPECT_EQ(VertPos(), 40);
    Send(WM_VSCROLL, SB_TOP);
    EXPECT_EQ(Edit().View().FTopRow, 0);

    // Flushes any paint still owed after the scrolling; an update region left after that would
    // mean WM_PAINT did not validate the window.
    UpdateWindow(Handle());
    RECT dirty{};
    EXPECT_FALSE(GetUpdateRect(Handle(), &dirty, FALSE)) << "the scrolled view was repainted";
}

TEST_F(EditorInputTest, HorizontalScrollMovesTheView) {
    SetText(Edit(), std::string(200, 'x'));
    Edit().UpdateHorzScrollBar(false);
    Send(WM_HSCROLL, SB_LINERIGHT);
    EXPECT_EQ(Edit().View().FScrollX, Edit().View().FHorzStep);
    Send(WM_HSCROLL, SB_LINELEFT);
    EXPECT_EQ(Edit().View().FScrollX, 0);
}

// The system caret exists while the window has the focus, so the position is read after SetFocus.
// Its x is the left margin plus the width of the two characters before column 2.
TEST_F(EditorInputTest, FocusGivesTheSystemCaretAtTheTextPosition) {
    SetText(Edit(), "abc");
    Edit().MoveCaretTo({0, 2}, true);
    SetFocus(Handle());
    POINT p{};
    ASSERT_TRUE(GetCaretPos(&p));
    EXPECT_EQ(p.x, 10 + Edit().Canvas().TextWidth("ab"));
    EXPECT_EQ(p.y, 4);
    SetFocus(parent_);
}

// Saves what the window shows as a .bmp under the build folder, as evidence
// of the drawing with a Japanese font on a non-Japanese system.
TEST_F(EditorInputTest, ScreenshotOfJapaneseText) {
    SetText(Edit(), "2026\x94\x4e 1\x89\xf1\x93\x8c\x8b\x9e 1\x93\xfa\x96\xda 11R" /* 2026年 1回東京
                                                                                      1日目 11R */
                    "\r\n"
                    "\x83\x79\x81\x5b\x83\x58 \x83\x6e\x83\x43" /* ペース ハイ */
                    "\r\n"
                    "abc\tdef \xB6\xC0\xB6\xC5" /* ｶﾀｶﾅ */);
    InvalidateRect(Handle(), nullptr, FALSE);
    UpdateWindow(Handle());

    RECT client{};
    GetClientRect(Handle(), &client);
    const int width = client.right;
    const int height = client.bottom;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height; // bottom-up, as a .bmp file stores it
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HDC window = GetDC(Handle());
    Bitmap dib(CreateDIBSection(window, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    ASSERT_TRUE(dib);
    {
        // The inner block ends the bitmap's selection before the memory DC goes, as locals are
        // destroyed in reverse order, and both are gone before the bits are written out.
        MemoryDC memory(window);
        SelectedObject selected(memory.Get(), dib.Get());
        BitBlt(memory.Get(), 0, 0, width, height, window, 0, 0, SRCCOPY);
    }
    ReleaseDC(Handle(), window);

    const char* dir = std::getenv("QORVEX_BINARY_DIR");
    std::string path = std::string(dir ? dir : ".") + "/editor-window.bmp";
    if (path[0] == '/')
        path = "Z:" + path;
    // At 32 bits a pixel each row is already a multiple of four bytes, so no row padding is
    // needed: 300 by 200 pixels take 240000 bytes.
    const DWORD imageBytes = static_cast<DWORD>(width * height * 4);
    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42; // "BM"
    // The pixels follow directly after the two headers, 14 + 40 = 54 bytes into the file. The
    // writes below must keep that order.
    file.bfOffBits = sizeof file + sizeof info.bmiHeader;
    file.bfSize = file.bfOffBits + imageBytes;
    FILE* out = std::fopen(path.c_str(), "wb");
    ASSERT_NE(out, nullptr) << path;
    std::fwrite(&file, sizeof file, 1, out);
    std::fwrite(&info.bmiHeader, sizeof info.bmiHeader, 1, out);
    std::fwrite(bits, imageBytes, 1, out);
    std::fclose(out);
}

} // namespace
} // namespace qorvex::test
