#pragma once
// The system clipboard for the editor. Text goes out as CF_UNICODETEXT and
// CF_TEXT (Shift-JIS) together and comes in from CF_UNICODETEXT converted to
// Shift-JIS, so Japanese text survives on systems whose code page is not 932.

#include "editor/EditorHost.h"

#include <windows.h>

#include <optional>
#include <string>
#include <string_view>

namespace qorvex::win32 {

class SystemClipboard {
public:
    // `owner` becomes the clipboard owner on writes.
    explicit SystemClipboard(HWND owner) : owner_(owner) {}

    bool HasText() const;
    // The clipboard text in Shift-JIS, up to its terminating NUL; nothing when
    // the clipboard holds no text or cannot be opened.
    std::optional<std::string> ReadText() const;
    // Replaces the clipboard contents with the text (Shift-JIS bytes).
    TClipboardResult WriteText(std::string_view cp932) const;

private:
    HWND owner_;
};

} // namespace qorvex::win32
