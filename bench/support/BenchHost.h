#pragma once
// A window system that draws nothing, for timing the editor: the metrics of
// the 12-pixel fixed-pitch font (single-byte 6 px, double-byte 12 px), a
// settable Shift key and an in-memory clipboard. It keeps no log, so that
// long runs cost the same at their end as at their start.

#include "editor/EditorHost.h"
#include "platform/cp932.h"

#include <optional>
#include <string>
#include <utility>

namespace qorvex::bench {

class BenchHost final : public EditorHost, public EditorCanvas {
public:
    // ---- EditorCanvas ----
    void SetFont(const std::string&, int) override {}
    int FontHeightValue() override { return -12; }
    int FontHeight() override { return 12; }
    int TextWidth(std::string_view text) override {
        int width = 0;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (cp932::IsLeadByte(text[i]) && i + 1 < text.size()) {
                width += 12;
                ++i;
            } else {
                width += 6;
            }
        }
        return width;
    }
    int TextHeight(std::string_view) override { return 12; }
    void SetUnderline(bool) override {}
    void SetTextColor(TColor) override {}
    void SetBkColor(TColor) override {}
    void SetBrushColor(TColor) override {}
    void SetPenColor(TColor) override {}
    void SetPenWidth(int) override {}
    void SetPenStyle(TPenStyle) override {}
    void SetPenMode(TPenMode) override {}
    void TextRectOut(const TRect&, int, int, std::string_view) override {}
    void TextOutAt(int, int, std::string_view) override {}
    void FillRect(const TRect&) override {}
    void MoveTo(int, int) override {}
    void LineTo(int, int) override {}

    // ---- EditorHost ----
    EditorCanvas& Canvas() override { return *this; }
    void CreateCaret(int, int) override {}
    void DestroyCaret() override {}
    void ShowCaret() override {}
    void HideCaret() override {}
    void SetCaretPos(int, int) override {}
    void SetScrollRange(TScrollBarKind, int, int, bool) override {}
    void SetScrollPos(TScrollBarKind, int, bool) override {}
    void EnableScrollBarArrows(TScrollBarKind, bool) override {}
    void ScrollWindow(int, int, const TRect&, const TRect&) override {}
    void InvalidateRect(const TRect&) override {}
    std::array<std::uint8_t, 256> KeyboardState() override { return keys; }
    bool ClipboardHasText() override { return clipboard.has_value(); }
    // The text is handed over, not copied, as the window's host hands over
    // the text it has just converted from the system clipboard.
    std::optional<std::string> ReadClipboardText() override {
        return std::exchange(clipboard, std::nullopt);
    }
    TClipboardResult WriteClipboardText(std::string_view text) override {
        clipboard = std::string(text);
        return TClipboardResult::Ok;
    }
    void ShowMessage(std::string_view) override {}
    void SetFocus() override {}
    bool Focused() override { return true; }
    bool HasPopupMenu() override { return false; }
    int PopupMenuAt(int, int, const std::vector<TMenuEntry>&) override { return 0; }
    int WheelScrollLines() override { return 3; }
    void RegisterDragCursors() override {}
    void ShowScreenCursor(TDragCursor) override {}
    void BeginDrag() override {}
    bool WindowExists() override { return true; }
    void RecreateWindow() override {}
    bool HasImeContext() override { return false; }
    bool SetCompositionFont(int, const std::string&) override { return true; }
    bool SetCompositionWindow(const TCompositionForm&) override { return true; }
    std::optional<std::string> CompositionResult() override { return std::nullopt; }
    void StartTimer(int, std::function<void()>) override {}
    void StopTimer() override {}

    void SetShift(bool down) { keys[0x10] = down ? 0x80 : 0x00; }

    std::array<std::uint8_t, 256> keys{};
    std::optional<std::string> clipboard;
};

} // namespace qorvex::bench
