#include "platform/textbytes.h"

#include "platform/cp932.h"

namespace qorvex {

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeBom = "\xFF\xFE";
constexpr std::string_view kUtf16BeBom = "\xFE\xFF";

std::string FromUtf16Bytes(std::string_view bytes, bool bigEndian) {
    if (bytes.size() % 2 != 0)
        throw NotTextError("UTF-16 text with an odd number of bytes");
    std::u16string units(bytes.size() / 2, u'\0');
    for (std::size_t i = 0; i < units.size(); ++i) {
        const auto first = static_cast<unsigned char>(bytes[2 * i]);
        const auto second = static_cast<unsigned char>(bytes[2 * i + 1]);
        units[i] = static_cast<char16_t>(bigEndian ? (first << 8) | second : (second << 8) | first);
        if (units[i] == u'\0')
            throw NotTextError("the text holds NUL characters");
    }
    return cp932::FromUtf16(units);
}

} // namespace

std::string ShiftJisFromTextBytes(std::string bytes) {
    const std::string_view view(bytes);
    if (view.starts_with(kUtf16LeBom))
        return FromUtf16Bytes(view.substr(kUtf16LeBom.size()), false);
    if (view.starts_with(kUtf16BeBom))
        return FromUtf16Bytes(view.substr(kUtf16BeBom.size()), true);
    if (view.find('\0') != std::string_view::npos)
        throw NotTextError("the text holds NUL bytes");
    if (view.starts_with(kUtf8Bom))
        return cp932::FromUtf8(view.substr(kUtf8Bom.size()));
    if (!cp932::IsAscii(view) && cp932::IsValidUtf8(view))
        return cp932::FromUtf8(view);
    return bytes; // Shift-JIS already: handed back without a copy
}

} // namespace qorvex
