#include "win32/SystemClipboard.h"

#include "platform/uniquehandle.h"
#include "win32/Text.h"

#include <cstring>

namespace qorvex::win32 {
namespace {

// The Japanese locale, so programs reading our CF_TEXT know its code page.
constexpr LCID kJapaneseLocale = 0x0411;

// Another program may hold the clipboard for a moment (clipboard managers
// read every change): keep trying for half a second before giving up.
constexpr ULONGLONG kOpenPatienceMs = 500;
constexpr DWORD kOpenRetryMs = 10;

// A movable global memory block, freed unless handed to the clipboard.
struct FreeGlobalBlock {
    void operator()(HGLOBAL block) const { GlobalFree(block); }
};
using GlobalBlock = UniqueHandle<HGLOBAL, FreeGlobalBlock>;

// GlobalLock / GlobalUnlock.
class GlobalLockGuard {
public:
    explicit GlobalLockGuard(HGLOBAL block) : block_(block), data_(GlobalLock(block)) {}
    ~GlobalLockGuard() {
        if (data_)
            GlobalUnlock(block_);
    }
    GlobalLockGuard(const GlobalLockGuard&) = delete;
    GlobalLockGuard& operator=(const GlobalLockGuard&) = delete;

    void* Data() const { return data_; }
    // Bytes the block holds (at least what was asked for).
    std::size_t Size() const { return data_ ? GlobalSize(block_) : 0; }

private:
    HGLOBAL block_;
    void* data_;
};

// OpenClipboard / CloseClipboard.
class OpenedClipboard {
public:
    explicit OpenedClipboard(HWND owner) {
        const ULONGLONG start = GetTickCount64();
        for (;;) {
            open_ = OpenClipboard(owner) != FALSE;
            if (open_ || GetTickCount64() - start >= kOpenPatienceMs)
                break;
            Sleep(kOpenRetryMs);
        }
    }
    ~OpenedClipboard() {
        if (open_)
            CloseClipboard();
    }
    OpenedClipboard(const OpenedClipboard&) = delete;
    OpenedClipboard& operator=(const OpenedClipboard&) = delete;
    explicit operator bool() const { return open_; }

private:
    bool open_ = false;
};

// A block holding `bytes` bytes copied from `data`; empty when any step fails.
GlobalBlock MakeBlock(const void* data, std::size_t bytes) {
    GlobalBlock block(GlobalAlloc(GMEM_MOVEABLE, bytes));
    if (!block)
        return block;
    {
        GlobalLockGuard lock(block.Get());
        if (!lock.Data())
            return GlobalBlock();
        std::memcpy(lock.Data(), data, bytes);
    }
    return block;
}

// Hands the block over; the block stays ours (and is freed) on refusal.
bool Give(UINT format, GlobalBlock& block) {
    if (!SetClipboardData(format, block.Get()))
        return false;
    (void)block.Release(); // the clipboard's now
    return true;
}

std::optional<std::string> ReadUnicode() {
    HANDLE data = GetClipboardData(CF_UNICODETEXT);
    if (!data)
        return std::nullopt;
    GlobalLockGuard lock(data);
    if (!lock.Data())
        return std::nullopt;
    const auto* text = static_cast<const wchar_t*>(lock.Data());
    const std::size_t units = lock.Size() / sizeof(wchar_t);
    std::size_t length = 0;
    while (length < units && text[length] != L'\0')
        ++length;
    return Cp932(std::wstring_view(text, length));
}

std::optional<std::string> ReadAnsi() {
    HANDLE data = GetClipboardData(CF_TEXT);
    if (!data)
        return std::nullopt;
    GlobalLockGuard lock(data);
    if (!lock.Data())
        return std::nullopt;
    const auto* text = static_cast<const char*>(lock.Data());
    const std::size_t size = lock.Size();
    std::size_t length = 0;
    while (length < size && text[length] != '\0')
        ++length;
    return std::string(text, length);
}

} // namespace

bool SystemClipboard::HasText() const {
    return IsClipboardFormatAvailable(CF_UNICODETEXT) || IsClipboardFormatAvailable(CF_TEXT);
}

std::optional<std::string> SystemClipboard::ReadText() const {
    if (!HasText())
        return std::nullopt;
    OpenedClipboard clipboard(owner_);
    if (!clipboard)
        return std::nullopt;
    if (auto text = ReadUnicode())
        return text;
    return ReadAnsi();
}

TClipboardResult SystemClipboard::WriteText(std::string_view cp932) const {
    std::wstring wide = Wide(cp932);
    GlobalBlock unicode = MakeBlock(wide.c_str(), (wide.size() + 1) * sizeof(wchar_t));
    std::string ansi(cp932);
    GlobalBlock shiftJis = MakeBlock(ansi.c_str(), ansi.size() + 1);
    GlobalBlock locale = MakeBlock(&kJapaneseLocale, sizeof kJapaneseLocale);
    if (!unicode || !shiftJis || !locale)
        return TClipboardResult::BlockFailed;

    OpenedClipboard clipboard(owner_);
    if (!clipboard || !EmptyClipboard())
        return TClipboardResult::Failed;
    if (!Give(CF_UNICODETEXT, unicode) || !Give(CF_TEXT, shiftJis))
        return TClipboardResult::BlockFailed;
    Give(CF_LOCALE, locale); // only a hint to other programs
    return TClipboardResult::Ok;
}

} // namespace qorvex::win32
