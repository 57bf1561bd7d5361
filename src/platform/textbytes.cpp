/*
 * Turns bytes of unknown encoding into Shift-JIS text. EncodingOfTextBytes picks the encoding from
 * a byte order mark or from the validity of the bytes, and ShiftJisFromTextBytes drops the mark
 * and converts accordingly. NUL characters are refused before any conversion. A failure becomes an
 * OutsideTextError whose line number is counted in the text after the mark.
 */
#include "platform/textbytes.h"

#include "platform/cp932.h"

#include <algorithm>

namespace qorvex {

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeBom = "\xFF\xFE";
constexpr std::string_view kUtf16BeBom = "\xFE\xFF";

using Kind = OutsideTextError::Kind;

// The 1-based line of position `at`.
template <typename Text> int LineAt(const Text& text, std::size_t at) {
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(at),
                                           typename Text::value_type('\n')));
}

// Converts the whole text in one go; only when that fails is it done line
// by line, to name the line that holds the character.
template <typename Text, typename Convert>
std::string ConvertNamingTheLine(const Text& text, Convert convert, const char* encoding) {
    try {
        return convert(text);
    } catch (const cp932::ConversionError&) {
    }
    int line = 1;
    // Cutting at line feeds never splits a character, since neither UTF-8 nor UTF-16 uses that
    // unit for anything else. On a failure the break skips ++line, so line still names the failing
    // one.
    for (std::size_t start = 0; start <= text.size(); ++line) {
        std::size_t end = text.find(typename Text::value_type('\n'), start);
        if (end == Text::npos)
            end = text.size();
        try {
            convert(text.substr(start, end - start));
        } catch (const cp932::ConversionError&) {
            break;
        }
        start = end + 1;
    }
    throw OutsideTextError(Kind::NoShiftJisForm, line,
                           std::string("the ") + encoding +
                               " text has a character with no Shift-JIS form");
}

std::string FromUtf16Bytes(std::string_view bytes, bool bigEndian) {
    // The division leaves out an odd last byte, which is reported below: 5 bytes give 2 units.
    std::u16string units(bytes.size() / 2, u'\0');
    for (std::size_t i = 0; i < units.size(); ++i) {
        const auto first = static_cast<unsigned char>(bytes[2 * i]);
        const auto second = static_cast<unsigned char>(bytes[2 * i + 1]);
        units[i] = static_cast<char16_t>(bigEndian ? (first << 8) | second : (second << 8) | first);
    }
    if (bytes.size() % 2 != 0)
        throw OutsideTextError(Kind::NotText, LineAt(units, units.size()),
                               "the UTF-16 text ends in half a character");
    // Checked on the decoded units, not on the bytes, because an ASCII character in UTF-16 has a
    // zero byte of its own.
    if (const std::size_t nul = units.find(u'\0'); nul != std::u16string::npos)
        throw OutsideTextError(Kind::NotText, LineAt(units, nul),
                               "the input holds NUL characters: it is not race text");
    return ConvertNamingTheLine(
        std::u16string_view(units), [](std::u16string_view t) { return cp932::FromUtf16(t); },
        "UTF-16");
}

} // namespace

OutsideTextError::OutsideTextError(Kind kind, int line, const std::string& message)
    : std::runtime_error(message), kind_(kind), line_(line) {}

// A UTF-16 mark decides alone, while a UTF-8 mark is believed only when the rest is valid UTF-8.
// Without a mark, "abc" gives ShiftJis with mark 0, and valid UTF-8 holding a byte above 0x7F
// gives Utf8.
TextEncoding EncodingOfTextBytes(std::string_view bytes) {
    using enum TextEncoding::Kind;
    if (bytes.starts_with(kUtf16LeBom))
        return {Utf16Le, kUtf16LeBom.size()};
    if (bytes.starts_with(kUtf16BeBom))
        return {Utf16Be, kUtf16BeBom.size()};
    if (bytes.starts_with(kUtf8Bom))
        return {cp932::IsValidUtf8(bytes.substr(kUtf8Bom.size())) ? Utf8 : ShiftJis,
                kUtf8Bom.size()};
    // Plain ASCII is as much Shift-JIS as UTF-8; kept as it is.
    return {!cp932::IsAscii(bytes) && cp932::IsValidUtf8(bytes) ? Utf8 : ShiftJis, 0};
}

// Takes its input by value so that Shift-JIS text can leave in the same buffer. The view points
// into bytes, so it must not be used once the mark has been erased from them.
std::string ShiftJisFromTextBytes(std::string bytes) {
    std::string_view view(bytes);
    const TextEncoding encoding = EncodingOfTextBytes(view);
    view.remove_prefix(encoding.mark);
    switch (encoding.kind) {
    case TextEncoding::Kind::Utf16Le:
        return FromUtf16Bytes(view, false);
    case TextEncoding::Kind::Utf16Be:
        return FromUtf16Bytes(view, true);
    case TextEncoding::Kind::Utf8:
    case TextEncoding::Kind::ShiftJis:
        break;
    }
    // NUL bytes are no part of text in any encoding read here: most likely
    // UTF-16 without its byte order mark, or a binary file.
    if (const std::size_t nul = view.find('\0'); nul != std::string_view::npos)
        throw OutsideTextError(Kind::NotText, LineAt(view, nul),
                               "the input holds NUL bytes: it is not race text (UTF-16 text "
                               "needs its byte order mark)");
    if (encoding.kind == TextEncoding::Kind::Utf8)
        return ConvertNamingTheLine(
            view, [](std::string_view t) { return cp932::FromUtf8(t); }, "UTF-8");
    bytes.erase(0, encoding.mark);
    return bytes; // Shift-JIS already: handed back without a copy
}

} // namespace qorvex
