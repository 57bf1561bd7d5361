/*
 * Shows the system's message box and, if labels are given, renames its buttons through a thread
 * hook. AskBox leaves labels and type in the shared Relabel, and RenameButtons picks them up when
 * the box is activated.
 */
#include "win32/QuestionBox.h"

#include "win32/Application.h"
#include "win32/Text.h"

namespace qorvex::win32 {

namespace {

// The labels of the box about to show, for the hook that renames its
// buttons; one box at a time on the window's thread.
struct Relabel {
    HHOOK hook = nullptr;
    std::vector<std::wstring> labels;
    UINT type = 0;
};

Relabel& Current() {
    static Relabel relabel;
    return relabel;
}

// The order here decides which label goes to which button.
std::vector<int> ButtonsOf(UINT type) {
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
        return {IDOK, IDCANCEL};
    case MB_YESNO:
        return {IDYES, IDNO};
    case MB_YESNOCANCEL:
        return {IDYES, IDNO, IDCANCEL};
    default:
        return {IDOK};
    }
}

LRESULT CALLBACK RenameButtons(int code, WPARAM wParam, LPARAM lParam) {
    Relabel& r = Current();
    // At activation the box already has its buttons. One pass is enough, so the hook removes
    // itself.
    if (code == HCBT_ACTIVATE) {
        const HWND box = reinterpret_cast<HWND>(wParam);
        const std::vector<int> ids = ButtonsOf(r.type);
        for (std::size_t i = 0; i < ids.size() && i < r.labels.size(); ++i)
            SetDlgItemTextW(box, ids[i], r.labels[i].c_str());
        const HHOOK hook = r.hook;
        // Cleared so that AskBox does not remove the same hook again.
        r.hook = nullptr;
        UnhookWindowsHookEx(hook);
        return 0;
    }
    return CallNextHookEx(r.hook, code, wParam, lParam);
}

} // namespace

int AskBox(HWND owner, const std::string& cp932Text, UINT type,
           const std::vector<std::string>& labels) {
    Relabel& r = Current();
    r.labels.clear();
    for (const std::string& label : labels)
        r.labels.push_back(Wide(label));
    r.type = type;
    if (!r.labels.empty())
        r.hook = SetWindowsHookExW(WH_CBT, &RenameButtons, nullptr, GetCurrentThreadId());
    const int chosen =
        MessageBoxW(owner, Wide(cp932Text).c_str(), ApplicationTitle().c_str(), type);
    // Still set if no window was activated, for instance when the box could not be shown.
    if (r.hook) {
        UnhookWindowsHookEx(r.hook);
        r.hook = nullptr;
    }
    return chosen;
}

} // namespace qorvex::win32
