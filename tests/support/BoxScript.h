#pragma once
// Answers the program's message boxes one after another, each with its own
// step, as a user reading each box would: the step sees the box and its
// text, and presses a button (or leaves the box to a later look).

#include "win32/MessageDialog.h"

#include <windows.h>

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace qorvex::test {

// The text of one of the box's parts ("" when it has none).
inline std::wstring BoxPartText(HWND box, int id) {
    HWND part = GetDlgItem(box, id);
    if (!part)
        return {};
    const int length = GetWindowTextLengthW(part);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    GetWindowTextW(part, text.data(), length + 1);
    text.resize(static_cast<std::size_t>(length));
    return text;
}

// The box's whole text: the text, then the list and the tail when shown.
inline std::wstring WholeBoxText(HWND box) {
    std::wstring text = BoxPartText(box, win32::kMessageTextId);
    for (const int id : {win32::kMessageListId, win32::kMessageTailId}) {
        const std::wstring part = BoxPartText(box, id);
        if (!part.empty())
            text += L"\r\n" + part;
    }
    return text;
}

class BoxScript {
public:
    // A step gets the box and its text; it returns the index of the button
    // to press.
    using Step = std::function<int(HWND box, const std::wstring& text)>;

    explicit BoxScript(std::vector<Step> steps) {
        State() = {std::move(steps), {}, {}};
        timer_ = SetTimer(nullptr, 0, 20, &Tick);
    }
    ~BoxScript() {
        KillTimer(nullptr, timer_);
        State() = {};
    }
    BoxScript(const BoxScript&) = delete;
    BoxScript& operator=(const BoxScript&) = delete;

    // The texts of the boxes seen, in order.
    const std::vector<std::wstring>& Texts() const { return State().texts; }

    // A step that presses the box's first button (OK).
    static Step Ok() {
        return [](HWND, const std::wstring&) { return 0; };
    }

private:
    struct Data {
        std::vector<Step> steps;
        std::vector<std::wstring> texts;
        std::set<HWND> handled;
    };
    static Data& State() {
        static Data data;
        return data;
    }
    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
        EnumThreadWindows(GetCurrentThreadId(), &Check, 0);
    }
    static BOOL CALLBACK Check(HWND window, LPARAM) {
        wchar_t cls[32] = {};
        GetClassNameW(window, cls, 32);
        Data& s = State();
        if (std::wstring(cls) != win32::kMessageDialogClass || !IsWindowVisible(window) ||
            s.handled.contains(window))
            return TRUE;
        s.handled.insert(window);
        const std::wstring text = WholeBoxText(window);
        s.texts.push_back(text);
        const std::size_t at = s.texts.size() - 1;
        // Boxes beyond the script are closed with their first button.
        const int button = at < s.steps.size() ? s.steps[at](window, text) : 0;
        PostMessageW(window, WM_COMMAND, win32::kMessageFirstButtonId + button, 0);
        return TRUE;
    }
    UINT_PTR timer_ = 0;
};

} // namespace qorvex::test
