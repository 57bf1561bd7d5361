#pragma once
// Windows' numeric values the editor works with (virtual keys, scroll codes,
// message numbers, dialog codes) and the editor's own constants, without
// <windows.h>. The names live in small namespaces and never take the spelling
// of a Windows macro, so this header can sit beside <windows.h> in the window
// code.

#include <cstdint>
#include <string_view>

namespace qorvex {

// A colour as $00BBGGRR (red in the low byte).
using TColor = std::int32_t;

constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clGray = 0x808080;
constexpr TColor clTeal = 0x808000;

// The inverted colour used for selected text and marks inside a selection.
constexpr TColor InvertColor(TColor c) {
    return c ^ 0xFFFFFF;
}

namespace vk {
constexpr std::uint16_t Back = 0x08;
constexpr std::uint16_t Tab = 0x09;
constexpr std::uint16_t Return = 0x0D;
constexpr std::uint16_t Shift = 0x10;
constexpr std::uint16_t Control = 0x11;
constexpr std::uint16_t Menu = 0x12;
constexpr std::uint16_t Escape = 0x1B;
constexpr std::uint16_t Prior = 0x21;
constexpr std::uint16_t Next = 0x22;
constexpr std::uint16_t End = 0x23;
constexpr std::uint16_t Home = 0x24;
constexpr std::uint16_t Left = 0x25;
constexpr std::uint16_t Up = 0x26;
constexpr std::uint16_t Right = 0x27;
constexpr std::uint16_t Down = 0x28;
constexpr std::uint16_t Insert = 0x2D;
constexpr std::uint16_t Delete = 0x2E;
constexpr std::uint16_t KeyA = 0x41;
constexpr std::uint16_t KeyC = 0x43;
constexpr std::uint16_t KeyV = 0x56;
constexpr std::uint16_t KeyX = 0x58;
constexpr std::uint16_t KeyY = 0x59;
constexpr std::uint16_t KeyZ = 0x5A;
constexpr std::uint16_t OemComma = 0xBC;
constexpr std::uint16_t OemPeriod = 0xBE;
} // namespace vk

// Scroll request codes of WM_VSCROLL and WM_HSCROLL.
namespace sb {
constexpr int LineUp = 0;
constexpr int LineLeft = 0;
constexpr int LineDown = 1;
constexpr int LineRight = 1;
constexpr int PageUp = 2;
constexpr int PageLeft = 2;
constexpr int PageDown = 3;
constexpr int PageRight = 3;
constexpr int ThumbPosition = 4;
constexpr int ThumbTrack = 5;
constexpr int Top = 6;
constexpr int LeftEdge = 6;
constexpr int Bottom = 7;
constexpr int RightEdge = 7;
constexpr int EndScroll = 8;
} // namespace sb

// Message numbers WndProc and DefaultHandler look at.
namespace wm {
constexpr std::uint32_t KeyDown = 0x0100;
constexpr std::uint32_t KeyUp = 0x0101;
constexpr std::uint32_t Char = 0x0102;
constexpr std::uint32_t SysChar = 0x0106;
constexpr std::uint32_t ImeStartComposition = 0x010D;
constexpr std::uint32_t ImeEndComposition = 0x010E;
constexpr std::uint32_t ImeComposition = 0x010F;
constexpr std::uint32_t ImeChar = 0x0286;
} // namespace wm

// Answers to WM_GETDLGCODE.
namespace dlgc {
constexpr std::uint32_t WantArrows = 0x0001;
constexpr std::uint32_t WantTab = 0x0002;
constexpr std::uint32_t WantChars = 0x0080;
} // namespace dlgc

// IME values.
constexpr std::uint32_t CfsPoint = 0x0002;
constexpr std::uint32_t GcsResultStr = 0x0800;

// A column or row argument left out: the operation keeps the position it
// already has (the caret's or the anchor's), or, for the end of a range,
// takes no range.
constexpr std::int32_t NoPosition = -1;

// Geometry of the text area inside the client area.
constexpr int TextLeftMargin = 10;
constexpr int TextTopMargin = 4;

// What RepaintRows draws.
enum class TRepaintKind {
    AboveCaretDown = 1, // from the row above the caret to the end of the view
    CaretDown = 2,      // from the caret's row to the end of the view
    FromRowDown = 3,    // from a given row to the end of the view
    BelowCaretDown = 5, // from the row below the caret to the end of the view
    RowRange = 6,       // the given rows
};

// What an undo record takes back; the values are the record kinds of the
// history.
enum class TUndoKind : std::uint8_t {
    Insert = 0,
    DeleteSelection = 1,
    Backspace = 2,
    DeleteChar = 3,
    LineBreak = 4,
    Overwrite = 5,
};

// The commands of the editor's popup menu, by their menu ids.
namespace cmd {
constexpr int Undo = 0x7101;
constexpr int Redo = 0x7102;
constexpr int Cut = 0x7103;
constexpr int Copy = 0x7104;
constexpr int Paste = 0x7105;
constexpr int Delete = 0x7106;
constexpr int SelectAll = 0x7107;
} // namespace cmd

// WheelScrollLines' answer when a wheel notch scrolls a page.
constexpr int WheelScrollsPage = -1;

// What a search found: nothing, a match, or a match after it went on from
// the other end of the text.
enum class TFindResult { NotFound, Found, Wrapped };

// Where the pointer left the text while selecting: the timer moves the
// caret one step that way per tick.
enum class TAutoScroll : std::int16_t {
    None = 0,
    Up = -1,
    Down = 1,
    Left = -2,
    Right = 2,
};

// The drag pointers, by the screen cursor numbers they are registered under.
enum class TDragCursor {
    Move = 1,
    Copy = 2,
};

// Message texts the editor shows; the whole text is the code.
inline constexpr std::string_view ErrorUndoRecord = "Error:OC001";
inline constexpr std::string_view ErrorClipboardBlock = "Error:OC002";
inline constexpr std::string_view ErrorClipboard = "Error:OC003";
inline constexpr std::string_view ErrorRelayout = "Error:OC004";

} // namespace qorvex
