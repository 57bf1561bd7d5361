/*
 * Finds installed font faces that can show Japanese, creates fonts from them, and works out window
 * DPI and caption widths. ChooseFace tries the requested name and then a fallback list, and keeps
 * the first one that FacePresent finds and CoversJapanese accepts. The answer is cached under the
 * requested name, so the probing is done once per name. Probing and measuring select the font into
 * a short-lived DC through SelectedObject, which takes it out again at the end of the scope.
 */
#include "win32/FontChoice.h"

#include "win32/MainFormLayout.h"

#include <iterator>
#include <map>
#include <vector>

namespace qorvex::win32 {
namespace {

// Japanese faces of Windows, then of the free font packages.
const std::vector<std::wstring>& Fallbacks(FaceKind kind) {
    // The order is the preference: ChooseFace stops at the first entry that passes, so an earlier
    // name wins even when later ones are installed too.
    static const std::vector<std::wstring> proportional{
        L"ＭＳ Ｐゴシック", L"MS PGothic", L"Meiryo UI",    L"Yu Gothic UI",    L"IPAPGothic",
        L"IPAexGothic",     L"VL PGothic", L"TakaoPGothic", L"Noto Sans CJK JP"};
    static const std::vector<std::wstring> fixed{
        L"ＭＳ ゴシック", L"MS Gothic",   L"BIZ UDGothic",         L"IPAGothic",
        L"VL Gothic",     L"TakaoGothic", L"Noto Sans Mono CJK JP"};
    return kind == FaceKind::Fixed ? fixed : proportional;
}

int CALLBACK FoundFace(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    // Zero ends the enumeration; one match is enough.
    return 0;
}

// The face is installed, or the system maps the name onto a face it has
// and reports that name back (a font substitute).
bool FacePresent(HDC dc, const std::wstring& face) {
    LOGFONTW wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    // At most 31 characters are copied, and the zeroed structure supplies the terminator.
    wcsncpy(wanted.lfFaceName, face.c_str(), LF_FACESIZE - 1);
    bool found = false;
    EnumFontFamiliesExW(dc, &wanted, &FoundFace, reinterpret_cast<LPARAM>(&found), 0);
    if (found)
        return true;
    const Font font = CreateJapaneseFont(face, 16);
    // Declared after the font, so it is destroyed first and the font is no longer selected when it
    // is deleted.
    const SelectedObject selected(dc, font.Get());
    wchar_t actual[LF_FACESIZE] = {};
    GetTextFaceW(dc, LF_FACESIZE, actual);
    return CompareStringOrdinal(actual, -1, face.c_str(), -1, TRUE) == CSTR_EQUAL;
}

} // namespace

int WindowDpi(HWND window) {
    using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
    static const auto getDpi = reinterpret_cast<GetDpiForWindowFn>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
    if (getDpi && window) {
        // Zero means the call failed; the screen's DPI below is used instead.
        if (const UINT dpi = getDpi(window))
            return static_cast<int>(dpi);
    }
    const WindowDC screen(nullptr);
    const int dpi = screen ? GetDeviceCaps(screen.Get(), LOGPIXELSY) : 0;
    return dpi > 0 ? dpi : kDesignDpi;
}

Font CreateEditorFaceFont(int dpi) {
    return CreateJapaneseFont(ChooseFace(kFixedFace, FaceKind::Fixed),
                              MulDiv(kFontHeightPx, dpi, kDesignDpi));
}

Font CreateJapaneseFont(const std::wstring& face, int pixelHeight) {
    // The negative height asks for character height without internal leading: 16 is passed as -16.
    return Font(CreateFontW(-pixelHeight, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET,
                            OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                            DEFAULT_PITCH | FF_DONTCARE, face.c_str()));
}

bool CoversJapanese(HFONT font) {
    const MemoryDC dc(nullptr);
    if (!dc.Get() || !font)
        return false;
    const SelectedObject selected(dc.Get(), font);
    // Letters, digits, hiragana, katakana (full and half width), kanji.
    static constexpr wchar_t kSample[] = L"AZaz09あアｱ漢字設定";
    // One slot for each of the 13 sample characters; the terminator is left out.
    WORD glyphs[std::size(kSample) - 1] = {};
    if (GetGlyphIndicesW(dc.Get(), kSample, static_cast<int>(std::size(glyphs)), glyphs,
                         GGI_MARK_NONEXISTING_GLYPHS) == GDI_ERROR)
        return false;
    for (const WORD glyph : glyphs) {
        // 0xFFFF marks a character without a glyph, and index 0 is by convention the font's
        // missing-glyph box.
        if (glyph == 0xFFFF || glyph == 0)
            return false;
    }
    return true;
}

std::wstring ChooseFace(const std::wstring& requested, FaceKind kind) {
    static std::map<std::wstring, std::wstring> chosen;
    if (const auto it = chosen.find(requested); it != chosen.end())
        return it->second;
    const MemoryDC dc(nullptr);
    std::wstring face = requested; // the last resort: the system's choice
    std::vector<std::wstring> candidates{requested};
    for (const std::wstring& fallback : Fallbacks(kind))
        candidates.push_back(fallback);
    for (const std::wstring& candidate : candidates) {
        // The temporary font lives until the whole condition is evaluated, so its handle stays
        // valid during the check. A font that could not be created arrives as null and is
        // rejected.
        if (FacePresent(dc.Get(), candidate) &&
            CoversJapanese(CreateJapaneseFont(candidate, 16).Get())) {
            face = candidate;
            break;
        }
    }
    // The last resort is cached as well, so a font installed later is not noticed for this name
    // until the program restarts.
    chosen.emplace(requested, face);
    return face;
}

int CaptionWidth(HFONT font, std::wstring_view caption) {
    std::wstring shown;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        // "Save(&S)" is measured as "Save(S)"; a single "&" at the very end has nothing to mark
        // and is kept.
        if (caption[i] == L'&' && i + 1 < caption.size())
            ++i; // "&&" is one "&"; "&x" is an underlined x
        shown += caption[i];
    }
    const MemoryDC dc(nullptr);
    const SelectedObject selected(dc.Get(), font);
    SIZE size{};
    GetTextExtentPoint32W(dc.Get(), shown.c_str(), static_cast<int>(shown.size()), &size);
    return size.cx;
}

} // namespace qorvex::win32
