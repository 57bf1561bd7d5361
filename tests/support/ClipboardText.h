#pragma once
// The system clipboard as another program sees it: text put on it and read
// back in the UTF-16 format.

#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>

namespace qorvex::test {

// Puts UTF-16 text on the system clipboard, as another program would.
inline void PutClipboardText(const std::wstring& text) {
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes);
    memcpy(GlobalLock(block), text.c_str(), bytes);
    GlobalUnlock(block);
    SetClipboardData(CF_UNICODETEXT, block);
    CloseClipboard();
}

// The UTF-16 text on the system clipboard; empty when it holds none.
inline std::wstring ClipboardUnicodeText() {
    std::wstring text;
    if (!OpenClipboard(nullptr))
        return text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* p = static_cast<const wchar_t*>(GlobalLock(data))) {
            text = p;
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

} // namespace qorvex::test
