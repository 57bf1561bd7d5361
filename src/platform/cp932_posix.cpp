// CP932 <-> UTF-16 through the C library's iconv ("CP932" is Microsoft's
// mapping; "SHIFT_JIS" differs on characters such as 〜 and ＼). iconv maps
// some characters to a look-alike without an error ("¥" to "\", "‾" to "~",
// "〜" to "～"); Windows refuses them, so a conversion here must round-trip
// or fail too, or a folder "a¥b" would quietly become "a\b".
#include "platform/cp932.h"

#include <cerrno>
#include <iconv.h>

namespace qorvex::cp932 {
namespace {

class Iconv {
public:
    Iconv(const char* to, const char* from) : cd_(iconv_open(to, from)) {
        if (cd_ == reinterpret_cast<iconv_t>(-1))
            throw ConversionError(std::string("iconv cannot convert ") + from + " to " + to, 0);
    }
    ~Iconv() { iconv_close(cd_); }
    Iconv(const Iconv&) = delete;
    Iconv& operator=(const Iconv&) = delete;

    // Converts all of `in`; `unit` is the size of one input code unit, used to
    // report the failing offset in units.
    std::string Run(const char* in, std::size_t bytes, std::size_t unit, const char* what) {
        std::string out(bytes * 2 + 16, '\0');
        char* src = const_cast<char*>(in);
        std::size_t srcLeft = bytes;
        char* dst = out.data();
        std::size_t dstLeft = out.size();
        while (srcLeft > 0) {
            const std::size_t r = iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
            if (r != static_cast<std::size_t>(-1))
                break;
            if (errno == E2BIG) {
                const std::size_t used = out.size() - dstLeft;
                out.resize(out.size() * 2);
                dst = out.data() + used;
                dstLeft = out.size() - used;
                continue;
            }
            const std::size_t offset = (bytes - srcLeft) / unit;
            throw ConversionError(std::string(what) + " at offset " + std::to_string(offset),
                                  offset);
        }
        out.resize(out.size() - dstLeft);
        return out;
    }

private:
    iconv_t cd_;
};

} // namespace

std::u16string ToUtf16(std::string_view cp932) {
    if (cp932.empty())
        return {};
    Iconv cv("UTF-16LE", "CP932");
    const std::string bytes = cv.Run(cp932.data(), cp932.size(), 1,
                                     "Shift-JIS text has a byte sequence with no character");
    std::u16string out(bytes.size() / 2, u'\0');
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                       (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
    return out;
}

namespace {

std::string FromUtf16Loose(std::u16string_view utf16) {
    std::string bytes(utf16.size() * 2, '\0');
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        bytes[2 * i] = static_cast<char>(utf16[i] & 0xFF);
        bytes[2 * i + 1] = static_cast<char>(utf16[i] >> 8);
    }
    Iconv cv("CP932", "UTF-16LE");
    return cv.Run(bytes.data(), bytes.size(), 2, "character has no Shift-JIS form");
}

bool IsHighSurrogate(char16_t u) {
    return u >= 0xD800 && u <= 0xDBFF;
}

} // namespace

std::string FromUtf16(std::u16string_view utf16) {
    if (utf16.empty())
        return {};
    std::string out = FromUtf16Loose(utf16);
    if (ToUtf16(out) == utf16)
        return out;
    // Some character came back as another one: find it for the message.
    std::size_t offset = 0;
    for (std::size_t i = 0; i < utf16.size();) {
        const std::size_t n = (IsHighSurrogate(utf16[i]) && i + 1 < utf16.size()) ? 2 : 1;
        const std::u16string_view one = utf16.substr(i, n);
        if (ToUtf16(FromUtf16Loose(one)) != one) {
            offset = i;
            break;
        }
        i += n;
    }
    throw ConversionError("character has no Shift-JIS form at offset " + std::to_string(offset),
                          offset);
}

} // namespace qorvex::cp932
