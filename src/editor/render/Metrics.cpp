// Font metrics, viewport geometry and the window-level plumbing that decides
// when they are recomputed.

#include "editor/KelEdit.h"
#include "editor/render/RenderUtil.h"

#include <algorithm>
#include <cmath>

namespace qorvex {

namespace {

// The nearest integer, halves to even.
std::int32_t Nearest(double v) {
    // Under the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    return static_cast<std::int32_t>(std::nearbyint(v));
}

} // namespace

// The font must be selected before anything is measured, because each height and width below comes
// from the canvas. With a character height of 16 the arrow marks run from 3 (3.2 rounded) to 13
// (12.8 rounded).
void TKelEdit::UpdateFontMetrics() {
    EditorCanvas& canvas = Canvas();
    canvas.SetBrushColor(FSettings.FColor);
    canvas.SetPenColor(FSettings.FMarkColor);
    canvas.SetPenWidth(1);
    canvas.SetPenStyle(TPenStyle::Solid);
    canvas.SetPenMode(TPenMode::Copy);
    // Only face and size: style and character set of Font do not reach the canvas.
    canvas.SetFont(FSettings.FFont.Name, FSettings.FFont.Size);
    // The dash pattern starts afresh; DotLineStep draws nothing while Canvas is null.
    FView.FDotLine = TDotLine{};
    FView.FDotLine.Canvas = &canvas;
    FView.FCharHeight = canvas.FontHeight();
    // Passing the spacing its own value recomputes FRowHeight from the new character height.
    SetLineSpacing(FView.FLineSpacing);
    FView.FMarkBottom = static_cast<std::uint8_t>(Nearest(FView.FCharHeight * 0.8));
    FView.FMarkTop = static_cast<std::uint8_t>(Nearest(FView.FCharHeight * 0.2));
    static constexpr std::string_view wideSpace = "\x81\x40"; /* 　 */
    FView.FWideSpaceWidth = canvas.TextWidth(wideSpace);
    FView.FWideSpaceHeight = canvas.TextHeight(wideSpace);
}

// Clamping to 0..100 keeps a row between one and two character heights: height 16 at 50 percent
// gives 24.
void TKelEdit::SetLineSpacing(std::int32_t Percent) {
    FView.FLineSpacing = std::min(100, std::max(0, Percent));
    FView.FRowHeight = FView.FCharHeight +
                       Nearest(FView.FCharHeight * static_cast<double>(FView.FLineSpacing) / 100.0);
}

void TKelEdit::UpdateGeometry(std::int32_t ClientWidth, std::int32_t ClientHeight) {
    FView.FTextAreaWidth = ClientWidth - TextLeftMargin;
    FView.FTextAreaHeight = ClientHeight - TextTopMargin;
    // Only whole rows count: a height of 100 with rows of 24 gives 4. A zero row height, before
    // any font is measured, must not be divided by.
    FView.FVisibleRows = FView.FRowHeight > 0
                             ? static_cast<std::int32_t>(std::floor(
                                   static_cast<double>(FView.FTextAreaHeight) / FView.FRowHeight))
                             : 0;
    FView.FEdgeRows = render::CeilDiv(FView.FVisibleRows, 5);
    FView.FHorzStep = render::CeilDiv(FView.FTextAreaWidth, 5);
    FView.FHorzMargin = 10;
    FView.FTextRect = TRect{TextLeftMargin, TextTopMargin, ClientWidth,
                            FView.FVisibleRows * FView.FRowHeight + TextTopMargin};
}

void TKelEdit::CreateParams(TCreateParams& Params) const {
    // The client edge replaces the plain border, so the two never show together.
    if (Ctl3D && FSettings.FBorderStyle == TBorderStyle::bsSingle) {
        Params.Border = false;
        Params.ClientEdge = true;
    }
    if (FSettings.FVertScrollBar) {
        Params.VScroll = true;
    }
    if (FSettings.FHorzScrollBar) {
        Params.HScroll = true;
    }
}

// The metrics come first, since UpdateCompositionFont reads the height of the font they select.
int TKelEdit::HandleCreate() {
    UpdateFontMetrics();
    UpdateCompositionFont(TextLeftMargin, TextTopMargin);
    FHost.SetScrollPos(TScrollBarKind::Vert, 0, false);
    FHost.SetScrollPos(TScrollBarKind::Horz, 0, false);
    return 0;
}

void TKelEdit::HandleSize(std::int32_t ClientWidth, std::int32_t ClientHeight) {
    UpdateGeometry(ClientWidth, ClientHeight);
    if (FDoc.FWordWrap && FDoc.FAutoWrap) {
        const TEditScope edit(*this);
        ChangeWrapMode(false);
        ChangeWrapMode(true);
    }
    // The scroll bars come after the wrapping, which can change the row count their ranges are
    // worked out from.
    UpdateVertScrollBar(true);
    UpdateHorzScrollBar(true);
}

int TKelEdit::HandleEraseBkgnd() {
    return 0;
}

void TKelEdit::SetBorderStyle(TBorderStyle Value) {
    if (Value == FSettings.FBorderStyle) {
        return;
    }
    // CreateParams reads the border style, so an existing window has to be made again to show it.
    FSettings.FBorderStyle = Value;
    if (FHost.WindowExists()) {
        FHost.RecreateWindow();
    }
}

void TKelEdit::SetColor(TColor Value) {
    FSettings.FColor = Value;
    RepaintAll();
}

// The new font is measured when the window is next created.
void TKelEdit::SetFont(const TFont& Value) {
    // The colour needs no measuring: DrawRow reads it at the next paint.
    FSettings.FFont = Value;
}

void TKelEdit::SetHorzScrollBar(bool Value) {
    if (Value == FSettings.FHorzScrollBar) {
        return;
    }
    // Stored first, because the update reads the flag; with the bar off it still measures
    // FMaxRowWidth.
    FSettings.FHorzScrollBar = Value;
    UpdateHorzScrollBar(false);
}

void TKelEdit::SetVertScrollBar(bool Value) {
    if (Value == FSettings.FVertScrollBar) {
        return;
    }
    FSettings.FVertScrollBar = Value;
    UpdateVertScrollBar(false);
}

} // namespace qorvex
