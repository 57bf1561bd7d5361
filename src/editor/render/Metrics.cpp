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
    return static_cast<std::int32_t>(std::nearbyint(v));
}

} // namespace

void TKelEdit::UpdateFontMetrics() {
    EditorCanvas& canvas = Canvas();
    canvas.SetBrushColor(FColor);
    canvas.SetPenColor(FMarkColor);
    canvas.SetPenWidth(1);
    canvas.SetPenStyle(TPenStyle::Solid);
    canvas.SetPenMode(TPenMode::Copy);
    // Only face and size: style and character set of Font do not reach the canvas.
    canvas.SetFont(FFont.Name, FFont.Size);
    FDotLine = TDotLine{};
    FDotLine.Canvas = &canvas;
    FCharHeight = canvas.FontHeight();
    SetLineSpacing(FLineSpacing);
    FMarkBottom = static_cast<std::uint8_t>(Nearest(FCharHeight * 0.8));
    FMarkTop = static_cast<std::uint8_t>(Nearest(FCharHeight * 0.2));
    static constexpr std::string_view wideSpace = "\x81\x40"; /* 　 */
    FWideSpaceWidth = canvas.TextWidth(wideSpace);
    FWideSpaceHeight = canvas.TextHeight(wideSpace);
}

void TKelEdit::SetLineSpacing(std::int32_t Percent) {
    FLineSpacing = std::min(100, std::max(0, Percent));
    FRowHeight = FCharHeight + Nearest(FCharHeight * static_cast<double>(FLineSpacing) / 100.0);
}

void TKelEdit::UpdateGeometry(std::int32_t ClientWidth, std::int32_t ClientHeight) {
    FTextAreaWidth = ClientWidth - TextLeftMargin;
    FTextAreaHeight = ClientHeight - TextTopMargin;
    FVisibleRows = FRowHeight > 0 ? static_cast<std::int32_t>(std::floor(
                                        static_cast<double>(FTextAreaHeight) / FRowHeight))
                                  : 0;
    FEdgeRows = render::CeilDiv(FVisibleRows, 5);
    FHorzStep = render::CeilDiv(FTextAreaWidth, 5);
    FHorzMargin = 10;
    FTextRect = TRect{TextLeftMargin, TextTopMargin, ClientWidth,
                      FVisibleRows * FRowHeight + TextTopMargin};
}

void TKelEdit::CreateParams(TCreateParams& Params) const {
    if (Ctl3D && FBorderStyle == TBorderStyle::bsSingle) {
        Params.Border = false;
        Params.ClientEdge = true;
    }
    if (FVertScrollBar) {
        Params.VScroll = true;
    }
    if (FHorzScrollBar) {
        Params.HScroll = true;
    }
}

int TKelEdit::HandleCreate() {
    UpdateFontMetrics();
    UpdateCompositionFont(TextLeftMargin, TextTopMargin);
    FHost.SetScrollPos(TScrollBarKind::Vert, 0, false);
    FHost.SetScrollPos(TScrollBarKind::Horz, 0, false);
    return 0;
}

void TKelEdit::HandleSize(std::int32_t ClientWidth, std::int32_t ClientHeight) {
    UpdateGeometry(ClientWidth, ClientHeight);
    if (FWordWrap && FAutoWrap) {
        const TEditScope edit(*this);
        ChangeWrapMode(false);
        ChangeWrapMode(true);
    }
    UpdateVertScrollBar(true);
    UpdateHorzScrollBar(true);
}

int TKelEdit::HandleEraseBkgnd() {
    return 0;
}

void TKelEdit::SetBorderStyle(TBorderStyle Value) {
    if (Value == FBorderStyle) {
        return;
    }
    FBorderStyle = Value;
    if (FHost.WindowExists()) {
        FHost.RecreateWindow();
    }
}

void TKelEdit::SetColor(TColor Value) {
    FColor = Value;
    RepaintAll();
}

// The new font is measured when the window is next created.
void TKelEdit::SetFont(const TFont& Value) {
    FFont = Value;
}

void TKelEdit::SetHorzScrollBar(bool Value) {
    if (Value == FHorzScrollBar) {
        return;
    }
    FHorzScrollBar = Value;
    UpdateHorzScrollBar(false);
}

void TKelEdit::SetVertScrollBar(bool Value) {
    if (Value == FVertScrollBar) {
        return;
    }
    FVertScrollBar = Value;
    UpdateVertScrollBar(false);
}

} // namespace qorvex
