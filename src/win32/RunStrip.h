#pragma once
// A run that takes a while shows its progress in the main window: lines
// handled of all, a bar, and a Cancel button, in the place of the folder
// field and the buttons (which take no input during the run anyway).

#include <windows.h>

namespace qorvex::win32 {

class RunStrip {
public:
    // `area`: the place in the client area of `parent`.
    RunStrip(HWND parent, HINSTANCE instance, HFONT font, const RECT& area, int cancelId);
    ~RunStrip();
    RunStrip(const RunStrip&) = delete;
    RunStrip& operator=(const RunStrip&) = delete;

    void Update(int done, int total, bool writing);
    HWND CancelButton() const { return cancel_; }

private:
    HWND label_ = nullptr;
    HWND bar_ = nullptr;
    HWND cancel_ = nullptr;
    int shownDone_ = -1;
    bool shownWriting_ = false;
};

} // namespace qorvex::win32
