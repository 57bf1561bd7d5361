/*
 * Lays out a label, a progress bar and a Cancel button side by side in a given area and keeps them
 * up to date. The constructor creates the three child windows, Update changes them as the run goes
 * on, and the destructor removes them.
 */
#include "win32/RunStrip.h"

#include "app/Messages.h"
#include "win32/FontChoice.h"
#include "win32/Text.h"

#include <commctrl.h>

#include <algorithm>
#include <climits>

namespace qorvex::win32 {

RunStrip::RunStrip(HWND parent, HINSTANCE instance, HFONT font, const RECT& area, int cancelId) {
    const int height = area.bottom - area.top;
    const int width = area.right - area.left;
    // In an area 600 by 24 the button gets min(150, 72) = 72 and the gaps are 4; the bar takes
    // what label, button and two gaps leave.
    const int cancelWidth = std::min(width / 4, height * 3);
    // Wide enough for the largest count a run can show, grouped.
    const int labelWidth = std::min(
        width / 2,
        CaptionWidth(font, Wide(app::messages::Progress(INT_MAX, INT_MAX, false))) + height / 2);
    const int gap = std::max(2, height / 6);
    auto make = [&](DWORD exStyle, const wchar_t* cls, const std::wstring& text, DWORD style, int x,
                    int w, int id) {
        HWND h = CreateWindowExW(
            exStyle, cls, text.c_str(), WS_CHILD | WS_VISIBLE | style, x, area.top, w, height,
            parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), instance, nullptr);
        if (h && font)
            SendMessageW(h, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        return h;
    };
    label_ = make(0, L"STATIC", L"", SS_LEFT | SS_CENTERIMAGE, area.left, labelWidth, 0);
    bar_ = make(0, PROGRESS_CLASSW, L"", 0, area.left + labelWidth + gap,
                width - labelWidth - cancelWidth - 2 * gap, 0);
    cancel_ = make(0, L"BUTTON", Wide(app::messages::CancelButton()), WS_TABSTOP | BS_PUSHBUTTON,
                   area.right - cancelWidth, cancelWidth, cancelId);
    // The bar counts in thousandths, whatever the total.
    if (bar_)
        SendMessageW(bar_, PBM_SETRANGE32, 0, 1000);
    if (cancel_)
        SetFocus(cancel_);
}

RunStrip::~RunStrip() {
    for (HWND h : {label_, bar_, cancel_})
        if (h)
            DestroyWindow(h);
}

void RunStrip::Update(int done, int total, bool writing) {
    // Skips repeated states to spare the redraw. shownDone_ starts at -1, so a first call with 0
    // gets through.
    if (done == shownDone_ && writing == shownWriting_)
        return;
    shownDone_ = done;
    shownWriting_ = writing;
    if (label_)
        SetWindowTextW(label_, Wide(app::messages::Progress(done, total, writing)).c_str());
    // 3 of 8 gives 375. The product is taken in long long, as an int would overflow beyond about
    // two million lines. Writing, or a total of 0, shows a full bar.
    if (bar_)
        SendMessageW(bar_, PBM_SETPOS,
                     writing || total <= 0
                         ? 1000
                         : static_cast<WPARAM>(static_cast<long long>(done) * 1000 / total),
                     0);
    if (cancel_ && writing)
        EnableWindow(cancel_, FALSE);
}

} // namespace qorvex::win32
