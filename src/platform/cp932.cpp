/*
 * Classifies the bytes of CP932 text and converts between CP932 and UTF-8 by way of UTF-16. The
 * classification rests on PairsAt, so a lead byte without a trail counts as a character of its
 * own. ToUtf8 takes UTF-16 from ToUtf16 and encodes it; FromUtf8 checks its input with
 * IsValidUtf8, decodes it and hands the result to FromUtf16. Input the other encoding cannot hold
 * surfaces as a ConversionError from those two platform functions.
 */
#include "platform/cp932.h"

namespace qorvex::cp932 {

ByteType ByteTypeAt(std::string_view text, std::size_t index) {
    if (index >= text.size())
        return ByteType::Single;
    std::size_t i = 0;
    while (i < index) {
        if (PairsAt(text, i))
            i += 2;
        else
            i += 1;
    }
    // The walk passes `index` only when a pair began one byte before it. For the bytes 83 5C and
    // index 1 it goes from 0 to 2, so 5C is a trail and not a backslash.
    if (i > index)
        return ByteType::Trail;
    return PairsAt(text, i) ? ByteType::Lead : ByteType::Single;
}

std::size_t CharLengthAt(std::string_view text, std::size_t index) {
    if (index >= text.size())
        return 0;
    return PairsAt(text, index) ? 2 : 1;
}

bool IsAscii(std::string_view bytes) {
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

bool IsValidUtf8(std::string_view bytes) {
    std::size_t i = 0;
    const std::size_t n = bytes.size();
    while (i < n) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        std::size_t extra;
        char32_t cp;
        if (b < 0x80) {
            ++i;
            // C0 and C1 could only begin overlong two-byte forms, so the range starts at C2.
            continue;
        } else if (b >= 0xC2 && b <= 0xDF) {
            extra = 1;
            cp = b & 0x1F;
        } else if (b >= 0xE0 && b <= 0xEF) {
            extra = 2;
            cp = b & 0x0F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            extra = 3;
            cp = b & 0x07;
        } else {
            return false;
        }
        // i + extra is the last byte of the sequence, so a character cut off by the end of the
        // input is refused before its bytes are read.
        if (i + extra >= n)
            return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto c = static_cast<unsigned char>(bytes[i + k]);
            if ((c & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (c & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
        if ((extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000) || cp > 0x10FFFF ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += extra + 1;
    }
    return true;
}

std::string ToUtf8(std::string_view cp932) {
    const std::u16string wide = ToUtf16(cp932);
    std::string out;
    // Three bytes per unit is the upper bound: a surrogate pair takes four bytes for its two
    // units.
    out.reserve(wide.size() * 3);
    for (std::size_t i = 0; i < wide.size(); ++i) {
        char32_t cp = wide[i];
        if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < wide.size() && wide[i + 1] >= 0xDC00 &&
            wide[i + 1] <= 0xDFFF) {
            // Each half gives ten bits: D83D DE00 becomes 10000 + F400 + 200 = 1F600
            // (hexadecimal).
            cp = 0x10000 + ((cp - 0xD800) << 10) + (wide[i + 1] - 0xDC00);
            ++i;
        }
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

std::string FromUtf8(std::string_view utf8) {
    // The decoding below reads continuation bytes without bounds or range checks, so it depends on
    // this test coming first.
    if (!IsValidUtf8(utf8))
        throw ConversionError("text is not valid UTF-8", 0);
    std::u16string wide;
    wide.reserve(utf8.size());
    std::size_t i = 0;
    while (i < utf8.size()) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        char32_t cp;
        std::size_t extra;
        if (b < 0x80) {
            cp = b;
            extra = 0;
        } else if (b < 0xE0) {
            cp = b & 0x1F;
            extra = 1;
        } else if (b < 0xF0) {
            cp = b & 0x0F;
            extra = 2;
        } else {
            cp = b & 0x07;
            extra = 3;
        }
        for (std::size_t k = 1; k <= extra; ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        if (cp >= 0x10000) {
            // The reverse of the joining in ToUtf8: 1F600 less 10000 is F600, whose upper ten bits
            // 3D give D83D and lower ten bits 200 give DE00.
            cp -= 0x10000;
            wide += static_cast<char16_t>(0xD800 + (cp >> 10));
            wide += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            wide += static_cast<char16_t>(cp);
        }
        i += extra + 1;
    }
    return FromUtf16(wide);
}

} // namespace qorvex::cp932
