/*
 * Asks Windows for the message of an error code, first in Japanese and then in the system's
 * language, and hands it back as trimmed CP932 text.
 */
#include "platform/systemerror.h"

#include "platform/cp932.h"

#include <windows.h>

namespace qorvex {
namespace {

std::wstring MessageIn(DWORD code, LANGID language) {
    wchar_t* buffer = nullptr;
    // With ALLOCATE_BUFFER the system allocates the text and stores its address in buffer, hence
    // the cast; LocalFree must release it.
    const DWORD n = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, language, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::wstring text = n && buffer ? std::wstring(buffer, n) : std::wstring();
    if (buffer)
        LocalFree(buffer);
    // Full stops go along with the line break: "Access is denied.\r\n" becomes "Access is denied".
    while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' ' ||
                             text.back() == L'.' || text.back() == L'\x3002'))
        text.pop_back();
    return text;
}

} // namespace

std::string SystemErrorText(std::uint32_t code) {
    std::wstring text = MessageIn(code, MAKELANGID(LANG_JAPANESE, SUBLANG_JAPANESE_JAPAN));
    if (text.empty())
        text = MessageIn(code, 0); // the system's own choice of language
    try {
        return cp932::FromUtf16(std::u16string(text.begin(), text.end()));
    } catch (const cp932::ConversionError&) {
        return {}; // a text that would show as question marks tells nothing
    }
}

} // namespace qorvex
