#pragma once
// A window system without a window: deterministic font metrics and a record
// of everything the editor asked for, so that tests can check pixels,
// carets and scroll bars on any machine.
//
// Metrics: a single-byte character is 6 pixels wide, a double-byte character
// 12; every text is 12 pixels high (tmHeight 12).

#include "editor/EditorHost.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qorvex::test {

class HeadlessHost : public EditorHost, public EditorCanvas {
public:
    static constexpr int SingleWidth = 6;
    static constexpr int DoubleWidth = 12;
    static constexpr int CharHeight = 12;

    // One drawing call with the drawing state it was made in.
    struct DrawCall {
        enum class Kind { TextRect, TextOut, FillRect, MoveTo, LineTo };
        Kind kind = Kind::TextRect;
        TRect rect{}; // TextRect: the clip/fill rectangle; FillRect: the rectangle
        int x = 0;    // text origin, or the pen point
        int y = 0;
        std::string text; // TextRect and TextOut
        TColor textColor = 0;
        TColor bkColor = 0;
        TColor brushColor = 0;
        TColor penColor = 0;
        TPenStyle penStyle = TPenStyle::Solid;
        TPenMode penMode = TPenMode::Copy;
        bool underline = false;
    };

    struct ScrollCall {
        int dx = 0;
        int dy = 0;
        TRect scroll{};
        TRect clip{};
        std::size_t drawsBefore = 0; // draw calls logged before this scroll
    };

    struct ScrollBarState {
        int min = 0;
        int max = 0;
        int pos = 0;
        bool arrowsEnabled = true;
        int rangeCalls = 0;
        int posCalls = 0;
        bool lastPosRedraw = false;
        bool lastRangeRedraw = false;
    };

    // ---- EditorCanvas ----
    void SetFont(const std::string& faceName, int pointSize) override;
    int FontHeightValue() override { return -fontHeight; }
    int FontHeight() override { return fontHeight; }
    int TextWidth(std::string_view text) override { return Width(text); }
    int TextHeight(std::string_view) override { return fontHeight; }
    void SetUnderline(bool on) override { underline_ = on; }
    bool Underline() const { return underline_; }
    void SetTextColor(TColor color) override { textColor_ = color; }
    void SetBkColor(TColor color) override { bkColor_ = color; }
    void SetBrushColor(TColor color) override { brushColor_ = color; }
    void SetPenColor(TColor color) override { penColor_ = color; }
    void SetPenWidth(int width) override { penWidth = width; }
    void SetPenStyle(TPenStyle style) override { penStyle_ = style; }
    void SetPenMode(TPenMode mode) override { penMode_ = mode; }
    void TextRectOut(const TRect& rect, int x, int y, std::string_view text) override;
    void TextOutAt(int x, int y, std::string_view text) override;
    void FillRect(const TRect& rect) override;
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;

    // ---- EditorHost ----
    EditorCanvas& Canvas() override { return *this; }
    void CreateCaret(int width, int height) override;
    void DestroyCaret() override;
    void ShowCaret() override;
    void HideCaret() override;
    void SetCaretPos(int x, int y) override;
    void SetScrollRange(TScrollBarKind bar, int minPos, int maxPos, bool redraw) override;
    void SetScrollPos(TScrollBarKind bar, int pos, bool redraw) override;
    void EnableScrollBarArrows(TScrollBarKind bar, bool enable) override;
    void ScrollWindow(int dx, int dy, const TRect& scroll, const TRect& clip) override;
    void InvalidateRect(const TRect& rect) override { invalidated.push_back(rect); }
    std::array<std::uint8_t, 256> KeyboardState() override { return keys; }
    bool ClipboardHasText() override;
    std::optional<std::string> ReadClipboardText() override;
    TClipboardResult WriteClipboardText(std::string_view text) override;
    void ShowMessage(std::string_view text) override { messages.emplace_back(text); }
    void SetFocus() override { focused = true; }
    bool Focused() override { return focused; }
    bool HasPopupMenu() override { return hasPopupMenu; }
    int PopupMenuAt(int clientX, int clientY, const std::vector<TMenuEntry>& entries) override {
        popups.push_back({clientX, clientY});
        menus.push_back(entries);
        return popupChoice;
    }
    int WheelScrollLines() override { return wheelScrollLines; }
    void RegisterDragCursors() override { dragCursorsRegistered = true; }
    void ShowScreenCursor(TDragCursor cursor) override { shownCursors.push_back(cursor); }
    void BeginDrag() override { ++beginDragCalls; }
    bool WindowExists() override { return windowExists; }
    void RecreateWindow() override { ++recreateCalls; }
    bool HasImeContext() override { return hasImeContext; }
    bool SetCompositionFont(int height, const std::string& faceName) override;
    bool SetCompositionWindow(const TCompositionForm& form) override;
    std::optional<std::string> CompositionResult() override;
    void StartTimer(int intervalMs, std::function<void()> tick) override;
    void StopTimer() override;

    // ---- Test controls ----
    // Width in pixels by the headless metrics: a lead byte with its trail
    // byte is 12, every other byte 6.
    static int Width(std::string_view text);
    void SetKey(std::uint16_t vkCode, bool down) { keys[vkCode & 0xFF] = down ? 0x80 : 0x00; }
    void SetShift(bool down) { SetKey(0x10, down); }
    void SetCtrl(bool down) { SetKey(0x11, down); }
    // Runs the timer's tick once, as if its interval had passed.
    void FireTimer();
    void ClearLog() {
        draws.clear();
        invalidated.clear();
        scrolls.clear();
    }
    bool CaretVisible() const { return caretExists && caretHideLevel == 0; }
    ScrollBarState& Bar(TScrollBarKind bar) {
        return bar == TScrollBarKind::Horz ? horzBar : vertBar;
    }
    // The draw calls of one kind, in order.
    std::vector<DrawCall> Calls(DrawCall::Kind kind) const;

    // ---- Recorded state ----
    std::vector<DrawCall> draws;
    std::vector<TRect> invalidated;
    std::vector<ScrollCall> scrolls;
    std::string fontFace;
    int fontSize = 0;
    // The height every text measures (tmHeight); 12 unless a test needs another.
    int fontHeight = CharHeight;
    int penWidth = 1;

    bool caretExists = false;
    int caretHideLevel = 0; // like the system caret: created hidden
    int caretWidth = 0;
    int caretHeight = 0;
    TPoint caretPos{};
    int caretPosCalls = 0;

    ScrollBarState horzBar;
    ScrollBarState vertBar;

    std::array<std::uint8_t, 256> keys{};

    // In-memory clipboard. The switches make the operations fail.
    std::optional<std::string> clipboard;
    bool clipboardReadFails = false;
    TClipboardResult clipboardWriteResult = TClipboardResult::Ok;
    int clipboardWrites = 0;

    std::vector<std::string> messages;
    bool focused = false;
    bool hasPopupMenu = false;
    std::vector<TPoint> popups;
    std::vector<std::vector<TMenuEntry>> menus; // the entries of each popup
    int popupChoice = 0;                        // the command the user picks
    int wheelScrollLines = 3;
    bool dragCursorsRegistered = false;
    std::vector<TDragCursor> shownCursors;
    int beginDragCalls = 0;
    bool windowExists = true;
    int recreateCalls = 0;

    bool hasImeContext = true;
    int compositionFontHeight = 0;
    std::string compositionFontFace;
    TCompositionForm compositionWindow{};
    int compositionWindowCalls = 0;
    // What the next CompositionResult() answers; nothing = the query fails.
    std::optional<std::string> compositionResult;

    int timerInterval = 0;
    bool timerRunning = false;

private:
    DrawCall Snapshot(DrawCall::Kind kind) const;

    TColor textColor_ = 0;
    TColor bkColor_ = 0xFFFFFF;
    TColor brushColor_ = 0xFFFFFF;
    TColor penColor_ = 0;
    TPenStyle penStyle_ = TPenStyle::Solid;
    TPenMode penMode_ = TPenMode::Copy;
    bool underline_ = false;
    std::function<void()> tick_;
};

} // namespace qorvex::test
