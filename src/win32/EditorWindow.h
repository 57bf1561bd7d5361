#pragma once
// The editor control in a real window: a child window of its own class
// (CS_OWNDC, so its canvas keeps font and colours like a framework canvas)
// bound to one TKelEdit through the Win32 host. Every message the control
// handles becomes a call of the matching member function.

#include "editor/KelEdit.h"
#include "win32/BoundWindow.h"
#include "win32/Win32EditorHost.h"

#include <windows.h>

#include <string>

namespace qorvex::win32 {

class EditorWindow {
public:
    static constexpr const wchar_t* ClassName = L"TKelEdit";

    // Registers the window class once; the constructor does it on demand
    // for the running module when nobody did.
    static void RegisterWindowClass(HINSTANCE instance);

    EditorWindow(HWND parent, int controlId, int x, int y, int width, int height);
    EditorWindow(const EditorWindow&) = delete;
    EditorWindow& operator=(const EditorWindow&) = delete;

    HWND Handle() const { return window_.Handle(); }
    TKelEdit& Editor() { return editor_; }
    Win32EditorHost& Host() { return host_; }
    // A text drag runs: the keyboard belongs to it (Esc cancels, Ctrl
    // copies), not to the window's shortcuts or dialog keys.
    bool TextDragging() const { return dragging_; }

    // The font the form gives the editor: face name in CP932 bytes, height
    // in pixels, Shift-JIS charset requested. Takes effect at once, as the
    // framework's recreation of the window after loading the form does.
    void SetFont(const std::string& faceCp932, int heightPx);

    // The popup menu of the control (shown by a right click); its commands
    // go to the parent window as WM_COMMAND.
    void SetPopupMenu(HMENU menu) { host_.SetPopupMenu(menu); }
    void AddPopupCommand(int command, std::wstring text) {
        host_.AddPopupCommand(command, std::move(text));
    }
    // The pointer over the control (the text I-beam by default; the busy
    // pointer while the program works).
    void SetPointer(HCURSOR cursor) { host_.SetPointer(cursor); }

private:
    friend class BoundWindow;
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void Recreate();
    DWORD Style() const;
    DWORD ExStyle() const;
    std::int32_t Thumb(int bar, WPARAM wParam) const;
    LRESULT OnMouse(UINT message, WPARAM wParam, LPARAM lParam);
    void BeginTextDrag();
    void DragTo(int x, int y);
    void EndTextDrag(int x, int y, bool drop);
    void ShowDragPointer();
    // The button's release will not come (capture lost, cancel mode): the
    // selection tracking or the text drag ends here.
    void EndPointerTracking();

    Win32EditorHost host_;
    TKelEdit editor_;
    bool dragging_ = false;
    bool dragAccepted_ = false;
    POINT pressedAt_{};         // where the left button went down
    BoundWindow window_{*this}; // last: the window goes first
};

} // namespace qorvex::win32
