#include "win32/Text.h"

#include "platform/cp932.h"

namespace qorvex::win32 {
namespace {
constexpr UINT kShiftJis = 932;
constexpr wchar_t kTitle[] = L"Qorvex";

ErrorBoxHook& Hook() {
    static ErrorBoxHook hook;
    return hook;
}

ErrorBoxHook& MessageHook() {
    static ErrorBoxHook hook;
    return hook;
}
} // namespace

std::wstring Wide(std::string_view cp932) {
    try {
        const std::u16string strict = cp932::ToUtf16(cp932);
        return std::wstring(strict.begin(), strict.end());
    } catch (const cp932::ConversionError&) {
        // Fall back to the lenient conversion, which replaces bad bytes.
    }
    const int length = static_cast<int>(cp932.size());
    const int n = MultiByteToWideChar(kShiftJis, 0, cp932.data(), length, nullptr, 0);
    if (n <= 0)
        return {};
    std::wstring out(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(kShiftJis, 0, cp932.data(), length, out.data(), n);
    return out;
}

std::string Cp932(std::wstring_view utf16) {
    bool lossy = false;
    return Cp932(utf16, lossy);
}

std::string Cp932(std::wstring_view utf16, bool& lossy) {
    lossy = false;
    try {
        return cp932::FromUtf16(
            std::u16string_view(reinterpret_cast<const char16_t*>(utf16.data()), utf16.size()));
    } catch (const cp932::ConversionError&) {
        // Fall back to the lenient conversion, which writes "?" instead.
        lossy = true;
    }
    const int length = static_cast<int>(utf16.size());
    const int n = WideCharToMultiByte(kShiftJis, WC_NO_BEST_FIT_CHARS, utf16.data(), length,
                                      nullptr, 0, "?", nullptr);
    if (n <= 0)
        return {};
    std::string out(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(kShiftJis, WC_NO_BEST_FIT_CHARS, utf16.data(), length, out.data(), n, "?",
                        nullptr);
    return out;
}

void ShowErrorBox(HWND owner, const std::string& cp932) {
    if (Hook()) {
        Hook()(owner, cp932);
        return;
    }
    MessageBoxW(owner, Wide(cp932).c_str(), kTitle, MB_OK | MB_ICONERROR);
}

void ShowMessageBox(HWND owner, const std::string& cp932) {
    if (MessageHook()) {
        MessageHook()(owner, cp932);
        return;
    }
    MessageBoxW(owner, Wide(cp932).c_str(), kTitle, MB_OK);
}

ErrorBoxHook SetMessageBoxHook(ErrorBoxHook hook) {
    ErrorBoxHook previous = std::move(MessageHook());
    MessageHook() = std::move(hook);
    return previous;
}

ErrorBoxHook SetErrorBoxHook(ErrorBoxHook hook) {
    ErrorBoxHook previous = std::move(Hook());
    Hook() = std::move(hook);
    return previous;
}

} // namespace qorvex::win32
