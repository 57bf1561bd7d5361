/*
 * Converts names between CP932 text and native paths, by way of UTF-16 on Windows and of UTF-8
 * elsewhere.
 */
#include "platform/nativepath.h"

#include "platform/cp932.h"

namespace qorvex {

std::filesystem::path NativePath(std::string_view cp932Text) {
#ifdef _WIN32
    const std::u16string wide = cp932::ToUtf16(cp932Text);
    // wchar_t is 16 bits wide on Windows, so the units are copied one for one and surrogate pairs
    // stay intact.
    return std::filesystem::path(std::wstring(wide.begin(), wide.end()));
#else
    return std::filesystem::path(cp932::ToUtf8(cp932Text));
#endif
}

std::string Cp932FromPath(const std::filesystem::path& path) {
#ifdef _WIN32
    const std::wstring& wide = path.native();
    return cp932::FromUtf16(std::u16string(wide.begin(), wide.end()));
#else
    return cp932::FromUtf8(path.native());
#endif
}

std::string Cp932NameOf(const std::filesystem::path& path) {
    try {
        return Cp932FromPath(path);
    } catch (const std::exception&) {
        return std::string(1, '?');
    }
}

} // namespace qorvex
