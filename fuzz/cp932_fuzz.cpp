// The code page layer over arbitrary bytes: the byte type agrees with a walk
// from the start, and every conversion round-trips or fails.
#include "FuzzCheck.h"
#include "platform/cp932.h"

#include <cstddef>
#include <cstdint>

using namespace qorvex;
using fuzz::Check;

namespace {

void ByteTypes(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        // A lead byte pairs with anything but CR, LF, NUL or the end.
        const bool pair = cp932::IsLeadByte(text[i]) && i + 1 < text.size() &&
                          text[i + 1] != '\r' && text[i + 1] != '\n' && text[i + 1] != '\0';
        // ByteTypeAt walks from the start; asking at every byte of a long
        // input would make each run quadratic, so past the first few hundred
        // bytes it is asked at a sample of characters.
        if (i < 512 || i % 61 < 2) {
            Check(cp932::ByteTypeAt(text, i) ==
                      (pair ? cp932::ByteType::Lead : cp932::ByteType::Single),
                  "byte type at " + std::to_string(i));
            if (pair)
                Check(cp932::ByteTypeAt(text, i + 1) == cp932::ByteType::Trail, "trail byte");
        }
        Check(cp932::CharLengthAt(text, i) == (pair ? 2u : 1u), "character length");
        i += pair ? 2 : 1;
    }
    Check(cp932::ByteTypeAt(text, text.size()) == cp932::ByteType::Single, "past the end");
}

void FromShiftJis(std::string_view text) {
    std::u16string wide;
    try {
        wide = cp932::ToUtf16(text);
    } catch (const cp932::ConversionError& e) {
        Check(e.offset() <= text.size(), "offset inside the input");
        return;
    }
    // Every character read from Shift-JIS has a Shift-JIS form (for the
    // duplicate codes, the preferred one), which reads as the same character.
    std::string back;
    try {
        back = cp932::FromUtf16(wide);
    } catch (const cp932::ConversionError&) {
        fuzz::Fail("a character read from Shift-JIS has no Shift-JIS form");
    }
    Check(cp932::ToUtf16(back) == wide, "Shift-JIS round trip");
    Check(cp932::FromUtf8(cp932::ToUtf8(text)) == back, "UTF-8 round trip");
}

void FromUnicode(std::string_view bytes) {
    std::u16string wide(bytes.size() / 2, u'\0');
    for (std::size_t i = 0; i < wide.size(); ++i)
        wide[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                        (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
    std::string sjis;
    try {
        sjis = cp932::FromUtf16(wide);
    } catch (const cp932::ConversionError& e) {
        Check(e.offset() <= wide.size(), "offset inside the input");
        return;
    }
    Check(cp932::ToUtf16(sjis) == wide, "a converted character reads back as another one");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    ByteTypes(bytes);
    FromShiftJis(bytes);
    FromUnicode(bytes);
    if (cp932::IsValidUtf8(bytes)) {
        try {
            const std::string sjis = cp932::FromUtf8(bytes);
            Check(cp932::ToUtf8(sjis) == bytes, "UTF-8 to Shift-JIS and back");
        } catch (const cp932::ConversionError&) {
        }
    }
    return 0;
}
