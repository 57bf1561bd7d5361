#pragma once
// The editor's canvas on a GDI device context.

#include "editor/EditorHost.h"
#include "win32/GdiHandles.h"

#include <windows.h>

#include <string>
#include <string_view>

namespace qorvex::win32 {

// Drawing through the UTF-16 GDI calls. Byte strings are converted with
// code page 932, and widths are measured on the converted text, so a width
// is always the width of what is drawn.
class GdiCanvas final : public EditorCanvas {
public:
    GdiCanvas();
    ~GdiCanvas() override;
    GdiCanvas(const GdiCanvas&) = delete;
    GdiCanvas& operator=(const GdiCanvas&) = delete;

    // Draws on `dc` from now on (the window's own DC), or on a private
    // memory DC when `dc` is null. The drawing state moves along.
    void UseDC(HDC dc);
    HDC DC() const { return dc_; }

    void SetFont(const std::string& faceName, int pointSize) override;
    int FontHeightValue() override { return heightValue_; }
    int FontHeight() override;
    int TextWidth(std::string_view text) override;
    int TextHeight(std::string_view text) override;
    void SetUnderline(bool on) override;

    void SetTextColor(TColor color) override;
    void SetBkColor(TColor color) override;
    void SetBrushColor(TColor color) override;
    void SetPenColor(TColor color) override;
    void SetPenWidth(int width) override;
    void SetPenStyle(TPenStyle style) override;
    void SetPenMode(TPenMode mode) override;

    void TextRectOut(const TRect& rect, int x, int y, std::string_view text) override;
    void TextOutAt(int x, int y, std::string_view text) override;
    void FillRect(const TRect& rect) override;
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;

private:
    void ApplyState();
    void ApplyFont();
    void ApplyPen();
    SIZE Extent(std::string_view text);

    MemoryDC memory_;
    HDC dc_;
    Font font_;
    Font underlineFont_;
    Pen pen_;
    bool underline_ = false;
    int heightValue_ = 0;
    TColor textColor_ = clBlack;
    TColor bkColor_ = clWhite;
    TColor brushColor_ = clWhite;
    TColor penColor_ = clBlack;
    int penWidth_ = 1;
    TPenStyle penStyle_ = TPenStyle::Solid;
    TPenMode penMode_ = TPenMode::Copy;
};

} // namespace qorvex::win32
