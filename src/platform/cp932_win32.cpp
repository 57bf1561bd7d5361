// CP932 <-> UTF-16 with code page 932 named explicitly: the system's ANSI
// code page may be anything on a user's machine.
#include "platform/cp932.h"

#include <windows.h>

namespace qorvex::cp932 {
namespace {
constexpr UINT kCodePage = 932;
}

std::u16string ToUtf16(std::string_view cp932) {
    // MultiByteToWideChar reports a length of zero as an error, so empty text is answered before
    // the call.
    if (cp932.empty())
        return {};
    // With no output buffer the call only returns the number of units needed. MB_ERR_INVALID_CHARS
    // makes it fail on bad bytes instead of substituting a character.
    const int n = MultiByteToWideChar(kCodePage, MB_ERR_INVALID_CHARS, cp932.data(),
                                      static_cast<int>(cp932.size()), nullptr, 0);
    if (n <= 0)
        throw ConversionError("Shift-JIS text has a byte sequence with no character", 0);
    std::u16string out(static_cast<std::size_t>(n), u'\0');
    MultiByteToWideChar(kCodePage, MB_ERR_INVALID_CHARS, cp932.data(),
                        static_cast<int>(cp932.size()), reinterpret_cast<wchar_t*>(out.data()), n);
    return out;
}

std::string FromUtf16(std::u16string_view utf16) {
    if (utf16.empty())
        return {};
    const auto* src = reinterpret_cast<const wchar_t*>(utf16.data());
    const int len = static_cast<int>(utf16.size());
    BOOL usedDefault = FALSE;
    // WC_NO_BEST_FIT_CHARS keeps look-alikes out: a character without an exact counterpart becomes
    // the default character and sets usedDefault, which is treated as a failure.
    const int n = WideCharToMultiByte(kCodePage, WC_NO_BEST_FIT_CHARS, src, len, nullptr, 0,
                                      nullptr, &usedDefault);
    if (n <= 0 || usedDefault) {
        // Find the first unit that does not convert, for the message.
        std::size_t offset = 0;
        // Units are tried one at a time, so a surrogate pair is reported at its first half.
        for (std::size_t i = 0; i < utf16.size(); ++i) {
            BOOL bad = FALSE;
            char buf[8];
            if (WideCharToMultiByte(kCodePage, WC_NO_BEST_FIT_CHARS, src + i, 1, buf, sizeof buf,
                                    nullptr, &bad) <= 0 ||
                bad) {
                offset = i;
                break;
            }
        }
        throw ConversionError("character has no Shift-JIS form at offset " + std::to_string(offset),
                              offset);
    }
    std::string out(static_cast<std::size_t>(n), '\0');
    // The sizing call has already ruled out default characters for the same input and flags, so
    // the flag is not asked for again.
    WideCharToMultiByte(kCodePage, WC_NO_BEST_FIT_CHARS, src, len, out.data(), n, nullptr, nullptr);
    return out;
}

} // namespace qorvex::cp932
