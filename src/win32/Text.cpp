/*
 * Converts text between Shift-JIS and UTF-16 and puts up the program's message boxes. Both
 * conversions try the strict cp932 functions first; when those throw ConversionError, the whole
 * string is converted again through Win32, which substitutes characters instead of failing. The
 * two box functions hand their text to a hook if one is set and otherwise to the message dialog.
 * Errors reported for later wait in a static list until a timer callback shows them.
 */
#include "win32/Text.h"

#include "app/Messages.h"
#include "platform/cp932.h"
#include "win32/MessageDialog.h"

#include <vector>

namespace qorvex::win32 {
namespace {
constexpr UINT kShiftJis = 932;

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
    // The null buffer makes this call return only the length needed. The byte count is passed
    // explicitly, so no terminating NUL is counted.
    const int n = MultiByteToWideChar(kShiftJis, 0, cp932.data(), length, nullptr, 0);
    if (n <= 0)
        return {};
    std::wstring out(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(kShiftJis, 0, cp932.data(), length, out.data(), n);
    return out;
}

std::wstring Caption(std::string (*text)()) {
    return text ? Wide(text()) : std::wstring();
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
    // Without WC_NO_BEST_FIT_CHARS Windows may choose a look-alike character, and the text would
    // change with no "?" to show for it.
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
    MessageDialogOptions options;
    options.kind = MessageKind::Error;
    ShowMessageDialog(owner, cp932, options);
}

namespace {

struct PendingError {
    HWND owner;
    std::string text;
};

std::vector<PendingError>& PendingErrors() {
    static std::vector<PendingError> pending;
    return pending;
}

void CALLBACK ShowPendingErrors(HWND, UINT, UINT_PTR timer, DWORD) {
    // Timers repeat until killed, so this one ends before a box's message loop can fire it again.
    // When several errors were queued, the first callback shows them together and the later ones
    // find the list empty.
    KillTimer(nullptr, timer);
    // Taken out first: a box's own message loop may report another error.
    std::vector<PendingError> pending;
    pending.swap(PendingErrors());
    // The owner may have been destroyed since the report; its box is then shown without one.
    for (const PendingError& error : pending)
        ShowErrorBox(IsWindow(error.owner) ? error.owner : nullptr, error.text);
}

} // namespace

void ReportErrorLater(HWND owner, std::exception_ptr error) {
    std::string text = app::messages::ErrorMessage(error);
    // A failure that repeats on every message while its box is waiting
    // (a repaint, a timer tick) is reported once.
    for (const PendingError& pending : PendingErrors()) {
        // Only the text is compared, so the same error from a second window is dropped as well and
        // the box goes to the first owner.
        if (pending.text == text)
            return;
    }
    PendingErrors().push_back({owner, std::move(text)});
    SetTimer(nullptr, 0, 0, &ShowPendingErrors);
}

void ShowMessageBox(HWND owner, const std::string& cp932) {
    if (MessageHook()) {
        MessageHook()(owner, cp932);
        return;
    }
    ShowMessageDialog(owner, cp932);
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
