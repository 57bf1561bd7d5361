// The GDI canvas on a bitmap: what the editor asks for is what the pixels show.

#include "win32/GdiCanvas.h"
#include "win32/GdiHandles.h"

#include <gtest/gtest.h>
#include <windows.h>

namespace qorvex::test {

using namespace qorvex::win32;

namespace {

// Checks GdiCanvas by drawing on a small in-memory bitmap and reading back pixels, text
// measurements or the device context's own state. The fixture paints the bitmap white before each
// test, so a pixel of another colour must come from the canvas. Colours go in with blue in the
// high byte and red in the low one, so 0x0000FF reads back as RGB(255, 0, 0).
constexpr TColor kRed = 0x0000FF; // $00BBGGRR
constexpr TColor kBlue = 0xFF0000;
constexpr TColor kGreen = 0x00FF00;

class GdiCanvasTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(bitmap_);
        // A new memory DC holds only a one-pixel monochrome bitmap, so the real one must be
        // selected before anything is painted.
        selected_ = std::make_unique<SelectedObject>(dc_.Get(), bitmap_.Get());
        RECT all{0, 0, 100, 40};
        FillRect(dc_.Get(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        canvas_.UseDC(dc_.Get());
        canvas_.SetFont("\x82\x6c\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4e" /* ＭＳ ゴシック */,
                        9);
    }
    // Detaches the canvas while the DC still exists.
    void TearDown() override { canvas_.UseDC(nullptr); }

    COLORREF Pixel(int x, int y) { return GetPixel(dc_.Get(), x, y); }

    // Members are destroyed in reverse order: the canvas first, then the selection, then the
    // bitmap and last the DC. GDI won't delete a bitmap that is still selected, so keep this
    // order.
    MemoryDC dc_{nullptr};
    Bitmap bitmap_{CreateBitmap(100, 40, 1, 32, nullptr)};
    std::unique_ptr<SelectedObject> selected_;
    GdiCanvas canvas_;
};

TEST_F(GdiCanvasTest, ColoursAreBlueGreenRedValues) {
    canvas_.SetBrushColor(kRed);
    canvas_.FillRect(TRect{0, 0, 10, 10});
    EXPECT_EQ(Pixel(5, 5), RGB(255, 0, 0));
}

TEST_F(GdiCanvasTest, TextRectangleFillsWithTheBackgroundAndClipsTheText) {
    canvas_.SetBrushColor(kGreen); // the brush plays no part in a text rectangle
    canvas_.SetBkColor(kBlue);
    canvas_.SetTextColor(kRed);
    // Twelve letters starting at x = 2 are far wider than the 30-pixel rectangle; at 96 dpi, with
    // 6-pixel letters, they would reach about x = 74. The white pixel at x = 40 therefore shows
    // clipping.
    canvas_.TextRectOut(TRect{0, 0, 30, 20}, 2, 2, "WWWWWWWWWWWW");
    EXPECT_EQ(Pixel(29, 19), RGB(0, 0, 255)) << "corner cleared in the background colour";
    EXPECT_EQ(Pixel(40, 8), RGB(255, 255, 255)) << "nothing drawn right of the rectangle";
    // Smoothed glyph edges blend the text colour into the background, so a
    // text pixel is one where red outweighs blue.
    int textPixels = 0;
    // Each comparison adds 0 or 1. Plain background has red 0 against blue 255 and adds nothing.
    for (int x = 0; x < 30; ++x)
        for (int y = 0; y < 20; ++y)
            textPixels += GetRValue(Pixel(x, y)) > GetBValue(Pixel(x, y));
    EXPECT_GT(textPixels, 0);
}

TEST_F(GdiCanvasTest, FillUsesTheBrushAndLinesThePen) {
    canvas_.SetBrushColor(kBlue);
    // Covers pixels 10 to 19 in both directions, so (10, 10) is filled and (20, 20) is not.
    canvas_.FillRect(TRect{10, 10, 20, 20});
    EXPECT_EQ(Pixel(10, 10), RGB(0, 0, 255));
    EXPECT_EQ(Pixel(20, 20), RGB(255, 255, 255)) << "right and bottom edges are outside";

    canvas_.SetPenColor(kRed);
    canvas_.MoveTo(30, 5);
    canvas_.LineTo(40, 5);
    EXPECT_EQ(Pixel(30, 5), RGB(255, 0, 0)) << "a line includes its start";
    EXPECT_EQ(Pixel(39, 5), RGB(255, 0, 0));
    EXPECT_EQ(Pixel(40, 5), RGB(255, 255, 255)) << "and excludes its end";
}

TEST_F(GdiCanvasTest, StateMovesWithTheDc) {
    canvas_.SetTextColor(kRed);
    canvas_.SetBkColor(kBlue);
    const int width = canvas_.TextWidth("\x92\x86" /* 中 */);
    canvas_.UseDC(nullptr);
    // With no DC attached, measuring must still work and use the font set earlier.
    EXPECT_EQ(canvas_.TextWidth("\x92\x86" /* 中 */), width) << "same font off the window";
    canvas_.UseDC(dc_.Get());
    // Reads the DC itself rather than the canvas, to show that attaching puts the stored colours
    // into it.
    EXPECT_EQ(GetTextColor(dc_.Get()), RGB(255, 0, 0));
    EXPECT_EQ(GetBkColor(dc_.Get()), RGB(0, 0, 255));
}

TEST_F(GdiCanvasTest, UnderlineAddsPixelsBelowTheText) {
    // Counts the non-white pixels in the same 60 by 20 area that the text rectangles below cover.
    auto inked = [&] {
        int n = 0;
        for (int x = 0; x < 60; ++x)
            for (int y = 0; y < 20; ++y)
                n += Pixel(x, y) != RGB(255, 255, 255);
        return n;
    };
    canvas_.SetBkColor(clWhite);
    canvas_.SetTextColor(clBlack);
    canvas_.TextRectOut(TRect{0, 0, 60, 20}, 0, 0, "abc");
    const int plain = inked();
    canvas_.SetUnderline(true);
    // Refills the rectangle with white before drawing, so the second count holds only the
    // underlined text and not the sum of both drawings.
    canvas_.TextRectOut(TRect{0, 0, 60, 20}, 0, 0, "abc");
    EXPECT_GT(inked(), plain);
}

TEST_F(GdiCanvasTest, FontHeightValueIsTheNegativePixelHeightOfThePointSize) {
    const int dpi = GetDeviceCaps(dc_.Get(), LOGPIXELSY);
    // At 96 dpi, 9 points give 9 * 96 / 72 = 12, so the value is -12. In a GDI font a negative
    // height means character height, not cell height.
    EXPECT_EQ(canvas_.FontHeightValue(), -MulDiv(9, dpi, 72));
    EXPECT_GT(canvas_.FontHeight(), 0);
}

} // namespace
} // namespace qorvex::test
