#pragma once
// Everything the editor control needs from a window system. The Win32 window
// binds a real implementation; the tests bind a headless one. All texts are
// Shift-JIS bytes; the host converts at its own boundary.

#include "editor/EditorConstants.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qorvex {

struct TPoint {
    std::int32_t X = 0;
    std::int32_t Y = 0;
    friend bool operator==(const TPoint&, const TPoint&) = default;
};

struct TRect {
    std::int32_t Left = 0;
    std::int32_t Top = 0;
    std::int32_t Right = 0;
    std::int32_t Bottom = 0;
    friend bool operator==(const TRect&, const TRect&) = default;
};

enum class TPenStyle { Solid, Dot };
enum class TPenMode { Copy, Xor, Not };

// The drawing surface in the editor's font. Drawing calls take client
// coordinates; a text rectangle fills its rectangle with the background
// colour and draws the text clipped to it; a text out draws opaque character
// cells unclipped. Lines include their start pixel and exclude their end.
class EditorCanvas {
public:
    virtual ~EditorCanvas() = default;

    // Canvas font: face and point size; every other attribute is default.
    virtual void SetFont(const std::string& faceName, int pointSize) = 0;
    // The font's height value as a logical font gives it (negative for a
    // font chosen by point size).
    virtual int FontHeightValue() = 0;
    // tmHeight of the canvas font.
    virtual int FontHeight() = 0;
    virtual int TextWidth(std::string_view text) = 0;
    virtual int TextHeight(std::string_view text) = 0;
    virtual void SetUnderline(bool on) = 0;

    virtual void SetTextColor(TColor color) = 0;
    virtual void SetBkColor(TColor color) = 0;
    virtual void SetBrushColor(TColor color) = 0;
    virtual void SetPenColor(TColor color) = 0;
    virtual void SetPenWidth(int width) = 0;
    virtual void SetPenStyle(TPenStyle style) = 0;
    virtual void SetPenMode(TPenMode mode) = 0;

    virtual void TextRectOut(const TRect& rect, int x, int y, std::string_view text) = 0;
    virtual void TextOutAt(int x, int y, std::string_view text) = 0;
    virtual void FillRect(const TRect& rect) = 0;
    virtual void MoveTo(int x, int y) = 0;
    virtual void LineTo(int x, int y) = 0;
};

enum class TScrollBarKind { Horz, Vert };

// Result of handing a text to the clipboard.
enum class TClipboardResult {
    Ok,
    BlockFailed, // a memory block could not be made or the clipboard refused it
    Failed,      // the clipboard could not be opened or emptied
};

// The IME composition window placement.
struct TCompositionForm {
    std::uint32_t Style = CfsPoint;
    TPoint Pos{};
    TRect Area{};
};

// The window styles the control asks for when its window is created.
struct TCreateParams {
    bool Border = false;     // WS_BORDER
    bool ClientEdge = false; // WS_EX_CLIENTEDGE
    bool VScroll = false;    // WS_VSCROLL
    bool HScroll = false;    // WS_HSCROLL
};

// One entry of the editor's popup menu: the command it runs, the keys that
// run it, and whether it can act now. A Command of 0 is a separator. The
// host labels each command in its own words.
struct TMenuEntry {
    int Command = 0;
    std::string_view Keys;
    bool Enabled = true;
};

class EditorHost {
public:
    virtual ~EditorHost() = default;

    virtual EditorCanvas& Canvas() = 0;

    // System caret.
    virtual void CreateCaret(int width, int height) = 0;
    virtual void DestroyCaret() = 0;
    virtual void ShowCaret() = 0;
    virtual void HideCaret() = 0;
    virtual void SetCaretPos(int x, int y) = 0;

    // Scroll bars, scrolling and invalidation.
    virtual void SetScrollRange(TScrollBarKind bar, int minPos, int maxPos, bool redraw) = 0;
    virtual void SetScrollPos(TScrollBarKind bar, int pos, bool redraw) = 0;
    virtual void EnableScrollBarArrows(TScrollBarKind bar, bool enable) = 0;
    // Moves the pixels of `scroll` by (dx, dy), clipped to `clip`, and
    // invalidates the uncovered part.
    virtual void ScrollWindow(int dx, int dy, const TRect& scroll, const TRect& clip) = 0;
    virtual void InvalidateRect(const TRect& rect) = 0;

    // Keyboard state at the moment of the call: 256 bytes, bit 7 = down.
    virtual std::array<std::uint8_t, 256> KeyboardState() = 0;
    bool IsKeyDown(std::uint16_t vkCode) { return (KeyboardState()[vkCode & 0xFF] & 0x80) != 0; }

    // Clipboard, text format only.
    virtual bool ClipboardHasText() = 0;
    // The clipboard text up to its first NUL; nothing when there is none or
    // it cannot be read.
    virtual std::optional<std::string> ReadClipboardText() = 0;
    virtual TClipboardResult WriteClipboardText(std::string_view text) = 0;

    // A plain message box with an OK button.
    virtual void ShowMessage(std::string_view text) = 0;

    // Focus, popup menu, pointer and drag.
    virtual void SetFocus() = 0;
    virtual bool Focused() = 0;
    virtual bool HasPopupMenu() = 0;
    // Shows the menu with its top left corner at the client point and
    // returns the command chosen, 0 when none was.
    virtual int PopupMenuAt(int clientX, int clientY, const std::vector<TMenuEntry>& entries) = 0;
    // Lines a wheel notch scrolls (the system setting); WheelScrollsPage
    // when a notch scrolls a page.
    virtual int WheelScrollLines() = 0;
    // Registers the two drag pointers as screen cursors.
    virtual void RegisterDragCursors() = 0;
    // Shows this drag pointer at once.
    virtual void ShowScreenCursor(TDragCursor cursor) = 0;
    // Starts a drag of the control at once.
    virtual void BeginDrag() = 0;

    // Window lifetime.
    virtual bool WindowExists() = 0;
    virtual void RecreateWindow() = 0;

    // IME. Without an input context these do nothing and report false.
    virtual bool HasImeContext() = 0;
    // Reads the composition font, replaces its height and face, sets it.
    virtual bool SetCompositionFont(int height, const std::string& faceName) = 0;
    virtual bool SetCompositionWindow(const TCompositionForm& form) = 0;
    // The result string of the current composition; nothing when the length
    // query fails or there is no context.
    virtual std::optional<std::string> CompositionResult() = 0;

    // The repeating timer; `tick` runs on the user-interface thread.
    virtual void StartTimer(int intervalMs, std::function<void()> tick) = 0;
    virtual void StopTimer() = 0;
};

} // namespace qorvex
