#pragma once
// Which font faces the program draws with. The designed faces ("ＭＳ
// ゴシック", "ＭＳ Ｐゴシック") are taken when the system has them; otherwise
// the first present face of a short list of Japanese fonts, and only as a
// last resort whatever the system gives for the Shift-JIS character set.
// A face that lacks Latin letters, kana or kanji is never chosen: with one,
// every caption would be drawn as empty boxes.

#include "win32/GdiHandles.h"

#include <windows.h>

#include <string>
#include <string_view>

namespace qorvex::win32 {

enum class FaceKind { Proportional, Fixed };

// The face to ask for in place of `requested` (decided once per face).
std::wstring ChooseFace(const std::wstring& requested, FaceKind kind);

// A font of the face, `pixelHeight` pixels high, Shift-JIS character set.
Font CreateJapaneseFont(const std::wstring& face, int pixelHeight);

// Whether the font has its own glyphs for Latin letters, digits, kana and
// kanji (font linking not counted).
bool CoversJapanese(HFONT font);

// The dpi of the window's monitor; the system dpi where the per-monitor
// call does not exist (before Windows 10).
int WindowDpi(HWND window);

// The Japanese face the program chose for the editor at its designed
// height, scaled for `dpi`: what every Japanese text the program shows
// outside the system's own parts is drawn in.
Font CreateEditorFaceFont(int dpi);

// Width in pixels of a caption drawn in the font, without its "&" marks.
int CaptionWidth(HFONT font, std::wstring_view caption);

} // namespace qorvex::win32
