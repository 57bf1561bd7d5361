/*
 * Draws the editor's text, rectangles and lines on the DC that UseDC last chose, starting with a
 * private memory DC so that text can be measured without a window. The setters store their value
 * and also put it on the current DC; ApplyState uses the stored values to bring a newly chosen DC
 * to the same state. Fonts and created pens are owned here, so a replaced one must be selected out
 * of the DC before it is deleted.
 */
#include "win32/GdiCanvas.h"

#include "win32/Text.h"

#include <algorithm>
#include <cwchar>

namespace qorvex::win32 {
namespace {

RECT ToRect(const TRect& r) {
    return RECT{r.Left, r.Top, r.Right, r.Bottom};
}

// Clears the top byte, which leaves the 0x00BBGGRR form that GDI takes as an explicit colour.
COLORREF ToColorRef(TColor color) {
    return static_cast<COLORREF>(color) & 0x00FFFFFF;
}

} // namespace

GdiCanvas::GdiCanvas() : memory_(nullptr), dc_(memory_.Get()) {
    ApplyState();
}

GdiCanvas::~GdiCanvas() {
    // Nothing of ours may stay selected when the fonts and pens go.
    UseDC(nullptr);
    // The memory DC is current by now. Being the first member declared, it is destroyed last,
    // after the fonts and pens.
    SelectObject(dc_, GetStockObject(SYSTEM_FONT));
    SelectObject(dc_, GetStockObject(BLACK_PEN));
}

void GdiCanvas::UseDC(HDC dc) {
    HDC next = dc ? dc : memory_.Get();
    if (next == dc_)
        return;
    // The DC being left gets stock objects back, so that it does not hold on to our font or pen.
    // It must therefore still be valid at this point.
    SelectObject(dc_, GetStockObject(SYSTEM_FONT));
    SelectObject(dc_, GetStockObject(BLACK_PEN));
    dc_ = next;
    ApplyState();
}

void GdiCanvas::ApplyState() {
    ApplyFont();
    ApplyPen();
    // The stock DC brush takes its colour from the DC, so a new fill colour needs no brush to
    // create or delete.
    SelectObject(dc_, GetStockObject(DC_BRUSH));
    SetDCBrushColor(dc_, ToColorRef(brushColor_));
    ::SetTextColor(dc_, ToColorRef(textColor_));
    ::SetBkColor(dc_, ToColorRef(bkColor_));
    SetBkMode(dc_, OPAQUE);
    // Text is placed by its top left corner, and drawing it does not move the position that LineTo
    // starts from.
    SetTextAlign(dc_, TA_LEFT | TA_TOP | TA_NOUPDATECP);
}

void GdiCanvas::ApplyFont() {
    // If the underlined font could not be created, the normal one is used; before the first
    // SetFont both are null and the system font stands in.
    const Font& font = underline_ && underlineFont_ ? underlineFont_ : font_;
    SelectObject(dc_, font ? static_cast<HGDIOBJ>(font.Get()) : GetStockObject(SYSTEM_FONT));
}

void GdiCanvas::ApplyPen() {
    // Indexed by the value of TPenMode, so the order here must match the order of that enum.
    static constexpr int kModes[] = {R2_COPYPEN, R2_XORPEN, R2_NOT};
    SetROP2(dc_, kModes[static_cast<int>(penMode_)]);
    // A thin solid line uses the stock DC pen, which is recoloured in place. It is selected before
    // pen_ is reset, because the old pen may still be in the DC.
    if (penStyle_ == TPenStyle::Solid && penWidth_ <= 1) {
        SelectObject(dc_, GetStockObject(DC_PEN));
        SetDCPenColor(dc_, ToColorRef(penColor_));
        pen_.Reset();
        return;
    }
    Pen pen(CreatePen(penStyle_ == TPenStyle::Dot ? PS_DOT : PS_SOLID, std::max(1, penWidth_),
                      ToColorRef(penColor_)));
    SelectObject(dc_, pen ? static_cast<HGDIOBJ>(pen.Get()) : GetStockObject(DC_PEN));
    pen_ = std::move(pen); // the previous pen is no longer selected
}

void GdiCanvas::SetFont(const std::string& faceName, int pointSize) {
    // Point size to a character height, as the platform's canvas does.
    const int dpi = GetDeviceCaps(dc_, LOGPIXELSY);
    LOGFONTW lf{};
    // Points are 1/72 inch: 10 points at 96 dpi give 13 pixels, stored as -13. The minus sign asks
    // for character height rather than cell height, and FontHeightValue returns it with that sign.
    lf.lfHeight = -MulDiv(pointSize, dpi > 0 ? dpi : 96, 72);
    lf.lfWeight = FW_NORMAL;
    // The editor shows Shift-JIS text: ask for a font that has its glyphs,
    // so a system without the named face substitutes a Japanese one.
    lf.lfCharSet = SHIFTJIS_CHARSET;
    lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
    lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    lf.lfQuality = DEFAULT_QUALITY;
    lf.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
    const std::wstring face = Wide(faceName);
    wcsncpy(lf.lfFaceName, face.c_str(), LF_FACESIZE - 1);
    Font normal(CreateFontIndirectW(&lf));
    lf.lfUnderline = TRUE;
    Font underlined(CreateFontIndirectW(&lf));
    heightValue_ = lf.lfHeight;
    // Select the new font before the old ones are deleted.
    SelectObject(dc_, GetStockObject(SYSTEM_FONT));
    // Both variants are replaced together, so switching the underline only selects another font
    // and creates nothing.
    font_ = std::move(normal);
    underlineFont_ = std::move(underlined);
    ApplyFont();
}

int GdiCanvas::FontHeight() {
    TEXTMETRICW tm{};
    GetTextMetricsW(dc_, &tm);
    return tm.tmHeight;
}

SIZE GdiCanvas::Extent(std::string_view text) {
    SIZE size{0, 0};
    const std::wstring wide = Wide(text);
    // Empty text has no width but still reports the height of a full line in the current font.
    if (wide.empty()) {
        TEXTMETRICW tm{};
        GetTextMetricsW(dc_, &tm);
        size.cy = tm.tmHeight;
        return size;
    }
    GetTextExtentPoint32W(dc_, wide.c_str(), static_cast<int>(wide.size()), &size);
    return size;
}

int GdiCanvas::TextWidth(std::string_view text) {
    return Extent(text).cx;
}

int GdiCanvas::TextHeight(std::string_view text) {
    return Extent(text).cy;
}

void GdiCanvas::SetUnderline(bool on) {
    underline_ = on;
    ApplyFont();
}

void GdiCanvas::SetTextColor(TColor color) {
    textColor_ = color;
    ::SetTextColor(dc_, ToColorRef(color));
}

void GdiCanvas::SetBkColor(TColor color) {
    bkColor_ = color;
    ::SetBkColor(dc_, ToColorRef(color));
}

void GdiCanvas::SetBrushColor(TColor color) {
    brushColor_ = color;
    SetDCBrushColor(dc_, ToColorRef(color));
}

void GdiCanvas::SetPenColor(TColor color) {
    penColor_ = color;
    ApplyPen();
}

// Widths of 0 and 1 look the same: solid lines take the stock pen for both, and other styles raise
// 0 to 1.
void GdiCanvas::SetPenWidth(int width) {
    penWidth_ = width;
    ApplyPen();
}

void GdiCanvas::SetPenStyle(TPenStyle style) {
    penStyle_ = style;
    ApplyPen();
}

void GdiCanvas::SetPenMode(TPenMode mode) {
    penMode_ = mode;
    ApplyPen();
}

void GdiCanvas::TextRectOut(const TRect& rect, int x, int y, std::string_view text) {
    const RECT r = ToRect(rect);
    const std::wstring wide = Wide(text);
    // Fills the whole rectangle with the background colour and clips the text to it, so old
    // contents are replaced in one call.
    ExtTextOutW(dc_, x, y, ETO_OPAQUE | ETO_CLIPPED, &r, wide.c_str(),
                static_cast<UINT>(wide.size()), nullptr);
}

void GdiCanvas::TextOutAt(int x, int y, std::string_view text) {
    const std::wstring wide = Wide(text);
    ExtTextOutW(dc_, x, y, 0, nullptr, wide.c_str(), static_cast<UINT>(wide.size()), nullptr);
}

void GdiCanvas::FillRect(const TRect& rect) {
    const RECT r = ToRect(rect);
    ::FillRect(dc_, &r, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

// The position is kept by the DC itself and is not carried over by UseDC, so set it again after
// changing DCs.
void GdiCanvas::MoveTo(int x, int y) {
    MoveToEx(dc_, x, y, nullptr);
}

void GdiCanvas::LineTo(int x, int y) {
    ::LineTo(dc_, x, y);
}

} // namespace qorvex::win32
