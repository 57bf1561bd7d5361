#include "win32/EditorWindow.h"

#include "win32/FileDrop.h"
#include "win32/Text.h"

#include <windowsx.h>

namespace qorvex::win32 {
namespace {

TShiftState ShiftFromMouse(WPARAM wParam) {
    TShiftState shift = 0;
    if (wParam & MK_SHIFT)
        shift |= ssShift;
    if (wParam & MK_CONTROL)
        shift |= ssCtrl;
    if (GetKeyState(VK_MENU) < 0)
        shift |= ssAlt;
    if (wParam & MK_LBUTTON)
        shift |= ssLeft;
    if (wParam & MK_RBUTTON)
        shift |= ssRight;
    if (wParam & MK_MBUTTON)
        shift |= ssMiddle;
    return shift;
}

// WM_CHAR on a Unicode window carries a UTF-16 unit; the editor decides on
// code page 932 bytes. A character with a single-byte Shift-JIS form (ASCII,
// half-width katakana) becomes that byte. Any other character keeps a code
// the editor never types: without this a Latin-1 letter such as U+00B1
// would pass as the katakana byte 0xB1.
std::uint32_t ShiftJisCharCode(WPARAM unit) {
    const auto code = static_cast<std::uint32_t>(unit & 0xFFFF);
    if (code < 0x80)
        return code;
    const wchar_t wide = static_cast<wchar_t>(code);
    char bytes[4];
    BOOL usedDefault = FALSE;
    const int n = WideCharToMultiByte(932, WC_NO_BEST_FIT_CHARS, &wide, 1, bytes, sizeof bytes,
                                      nullptr, &usedDefault);
    if (n == 1 && !usedDefault)
        return static_cast<unsigned char>(bytes[0]);
    return code >= 0x100 ? code : 0xFFFF;
}

} // namespace

void EditorWindow::RegisterWindowClass(HINSTANCE instance) {
    WNDCLASSEXW wc{};
    // CS_OWNDC: the canvas keeps its font, pen and colours between drawings.
    // CS_DBLCLKS: the control has its own double-click handling.
    wc.style = CS_OWNDC | CS_DBLCLKS;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_IBEAM);
    wc.hbrBackground = nullptr; // the control paints every pixel itself
    wc.lpszClassName = ClassName;
    BoundWindow::RegisterWindowClass(wc);
}

EditorWindow::EditorWindow(HWND parent, int controlId, int x, int y, int width, int height)
    : editor_(host_) {
    HINSTANCE instance = GetModuleHandleW(nullptr);
    RegisterWindowClass(instance);
    host_.SetRecreateHandler([this] { Recreate(); });
    host_.SetBeginDragHandler([this] { BeginTextDrag(); });
    host_.SetPointer(LoadCursorW(nullptr, IDC_IBEAM));
    window_.Create(ExStyle(), ClassName, L"", Style(), x, y, width, height, parent,
                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(controlId)), instance);
}

void EditorWindow::SetFont(const std::string& faceCp932, int heightPx) {
    // The form gives a pixel height; the control keeps a point size.
    const WindowDC screen(nullptr);
    const int dpi = screen ? GetDeviceCaps(screen.Get(), LOGPIXELSY) : 96;
    TFont font = editor_.Font();
    font.Name = faceCp932;
    font.Size = MulDiv(heightPx, 72, dpi > 0 ? dpi : 96);
    font.Charset = SHIFTJIS_CHARSET;
    editor_.SetFont(font);
    editor_.Loaded();
}

DWORD EditorWindow::Style() const {
    TCreateParams params;
    editor_.CreateParams(params);
    DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS;
    if (editor_.TabStop)
        style |= WS_TABSTOP;
    if (params.Border)
        style |= WS_BORDER;
    if (params.VScroll)
        style |= WS_VSCROLL;
    if (params.HScroll)
        style |= WS_HSCROLL;
    return style;
}

DWORD EditorWindow::ExStyle() const {
    TCreateParams params;
    editor_.CreateParams(params);
    // Files dropped from the file manager arrive as WM_DROPFILES.
    return (params.ClientEdge ? WS_EX_CLIENTEDGE : 0) | WS_EX_ACCEPTFILES;
}

// New styles and the font take effect as in a new window: the same window
// with new styles and the creation and sizing handlers run again, which
// keeps the handle the main window holds.
void EditorWindow::Recreate() {
    const DWORD keep =
        static_cast<DWORD>(GetWindowLongPtrW(Handle(), GWL_STYLE)) & (WS_VISIBLE | WS_DISABLED);
    SetWindowLongPtrW(Handle(), GWL_STYLE, static_cast<LONG_PTR>((Style() & ~WS_VISIBLE) | keep));
    SetWindowLongPtrW(Handle(), GWL_EXSTYLE, static_cast<LONG_PTR>(ExStyle()));
    SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    editor_.HandleCreate();
    RECT client{};
    GetClientRect(Handle(), &client);
    editor_.HandleSize(client.right, client.bottom);
    ::InvalidateRect(Handle(), nullptr, FALSE);
}

std::int32_t EditorWindow::Thumb(int bar, WPARAM wParam) const {
    // The message carries only 16 bits of the thumb; while the user drags
    // it, the bar knows all 32. A request sent by a program has only the 16.
    const int sent = HIWORD(wParam);
    if (LOWORD(wParam) == SB_THUMBTRACK || LOWORD(wParam) == SB_THUMBPOSITION) {
        SCROLLINFO info{};
        info.cbSize = sizeof info;
        info.fMask = SIF_TRACKPOS;
        if (GetScrollInfo(Handle(), bar, &info) && (info.nTrackPos & 0xFFFF) == sent)
            return info.nTrackPos;
    }
    return sent;
}

LRESULT EditorWindow::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE)
        host_.Attach(Handle());
    if (dragging_ && message == WM_KEYDOWN && wParam == VK_ESCAPE) {
        EndTextDrag(0, 0, false);
        return 0;
    }
    const bool refused = editor_.WndProc(message, static_cast<std::uint32_t>(wParam));
    // A Ctrl press outside the editor must not trade the no-drop pointer
    // for a drag pointer.
    if (dragging_ && !dragAccepted_)
        SetCursor(LoadCursorW(nullptr, IDC_NO));
    if (refused)
        return 0;
    switch (message) {
    case WM_NCCREATE:
        return DefWindowProcW(Handle(), message, wParam, lParam);
    case WM_CREATE:
        return editor_.HandleCreate();
    case WM_SIZE:
        editor_.HandleSize(LOWORD(lParam), HIWORD(lParam));
        return 0;
    case WM_ERASEBKGND:
        return editor_.HandleEraseBkgnd();
    case WM_PAINT: {
        PaintDC paint(Handle());
        editor_.Paint();
        return 0;
    }
    case WM_SETFOCUS:
        editor_.HandleSetFocus();
        return 0;
    case WM_KILLFOCUS:
        editor_.HandleKillFocus();
        return 0;
    case WM_KEYDOWN:
        editor_.HandleKeyDown(static_cast<std::uint16_t>(wParam));
        return 0;
    case WM_KEYUP:
        editor_.KeyUp(static_cast<std::uint16_t>(wParam));
        return 0;
    case WM_CHAR:
        editor_.HandleChar(ShiftJisCharCode(wParam));
        return 0;
    case WM_SYSKEYDOWN:
        editor_.HandleSysKeyDown(static_cast<std::uint16_t>(wParam));
        DefWindowProcW(Handle(), message, wParam, lParam);
        return 0;
    case WM_SYSCHAR:
        editor_.HandleSysChar(static_cast<std::uint32_t>(wParam));
        DefWindowProcW(Handle(), message, wParam, lParam);
        return 0;
    case WM_GETDLGCODE:
        return editor_.HandleGetDlgCode(
            static_cast<std::uint32_t>(DefWindowProcW(Handle(), message, wParam, lParam)));
    case WM_VSCROLL:
        // The bars' ranges stay within 16 bits (the editor scales them).
        return editor_.ScrollView(LOWORD(wParam),
                                  static_cast<std::int16_t>(Thumb(SB_VERT, wParam)));
    case WM_HSCROLL:
        return editor_.HandleHScroll(LOWORD(wParam),
                                     static_cast<std::int16_t>(Thumb(SB_HORZ, wParam)));
    case WM_MOUSEWHEEL:
        return editor_.HandleMouseWheel(GET_WHEEL_DELTA_WPARAM(wParam));
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
    case WM_MOUSEMOVE:
        return OnMouse(message, wParam, lParam);
    case WM_CAPTURECHANGED:
        // Another window took the mouse (a message box, Alt+Tab): the
        // button's release will never come here.
        if (reinterpret_cast<HWND>(lParam) != Handle())
            EndPointerTracking();
        return 0;
    case WM_CANCELMODE:
        EndPointerTracking();
        if (GetCapture() == Handle())
            ReleaseCapture();
        return 0;
    case WM_CONTEXTMENU:
        // A right click opens the menu from the control's mouse handling;
        // only the keyboard's menu key comes here.
        if (lParam == -1)
            editor_.ShowPopupMenu(editor_.View().FCaretX + TextLeftMargin,
                                  editor_.View().FCaretY + TextTopMargin +
                                      editor_.View().FCharHeight);
        return 0;
    case WM_TIMER:
        if (wParam == Win32EditorHost::TimerId)
            host_.TimerTick();
        return 0;
    case WM_SETCURSOR:
        if (dragging_) {
            ShowDragPointer();
            return TRUE;
        }
        if (LOWORD(lParam) == HTCLIENT && host_.ApplyPointer())
            return TRUE;
        return DefWindowProcW(Handle(), message, wParam, lParam);
    case WM_IME_COMPOSITION:
        editor_.HandleImeComposition(static_cast<std::uint32_t>(lParam));
        return DefWindowProcW(Handle(), message, wParam, lParam);
    case WM_DROPFILES:
        DropFiles(Handle(), reinterpret_cast<HDROP>(wParam), editor_);
        return 0;
    case WM_IME_CHAR:
        return editor_.HandleImeChar();
    case WM_NCDESTROY:
        editor_.DefaultHandler(message);
        host_.Detach();
        return DefWindowProcW(Handle(), message, wParam, lParam);
    default:
        editor_.DefaultHandler(message);
        return DefWindowProcW(Handle(), message, wParam, lParam);
    }
}

LRESULT EditorWindow::OnMouse(UINT message, WPARAM wParam, LPARAM lParam) {
    const int x = GET_X_LPARAM(lParam);
    const int y = GET_Y_LPARAM(lParam);
    TShiftState shift = ShiftFromMouse(wParam);
    if (dragging_) {
        // While text is dragged the pointer belongs to the drag; the text
        // lands where the button is released.
        if (message == WM_MOUSEMOVE || message == WM_LBUTTONUP)
            DragTo(x, y);
        if (message == WM_LBUTTONUP)
            EndTextDrag(x, y, true);
        return 0;
    }
    if (message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK)
        pressedAt_ = POINT{x, y};
    switch (message) {
    case WM_LBUTTONDOWN:
        SetCapture(Handle());
        editor_.MouseDown(TMouseButton::mbLeft, shift, x, y);
        break;
    case WM_RBUTTONDOWN:
        editor_.MouseDown(TMouseButton::mbRight, shift, x, y);
        break;
    case WM_MBUTTONDOWN:
        editor_.MouseDown(TMouseButton::mbMiddle, shift, x, y);
        break;
    case WM_LBUTTONDBLCLK:
        // The double click first, then the button-down that belongs to it.
        SetCapture(Handle());
        editor_.DblClick();
        editor_.MouseDown(TMouseButton::mbLeft, shift | ssDouble, x, y);
        break;
    case WM_RBUTTONDBLCLK:
        editor_.MouseDown(TMouseButton::mbRight, shift | ssDouble, x, y);
        break;
    case WM_MBUTTONDBLCLK:
        editor_.MouseDown(TMouseButton::mbMiddle, shift | ssDouble, x, y);
        break;
    case WM_LBUTTONUP:
        // The editor ends its tracking first, so the loss of the capture
        // that follows finds nothing left to end.
        editor_.MouseUp(TMouseButton::mbLeft, shift, x, y);
        if (GetCapture() == Handle())
            ReleaseCapture();
        break;
    case WM_RBUTTONUP:
        editor_.MouseUp(TMouseButton::mbRight, shift, x, y);
        break;
    case WM_MBUTTONUP:
        editor_.MouseUp(TMouseButton::mbMiddle, shift, x, y);
        break;
    case WM_MOUSEMOVE:
        editor_.MouseMove(shift, x, y);
        break;
    default:
        break;
    }
    return 0;
}

// The control drag protocol with the editor as the only source and target:
// it starts at once, asks the editor over every move whether it accepts,
// and ends with a drop on the editor or without a target.
void EditorWindow::BeginTextDrag() {
    if (dragging_ || !Handle())
        return;
    dragging_ = true;
    dragAccepted_ = false;
    if (GetCapture() != Handle())
        SetCapture(Handle());
    editor_.DoStartDrag();
    DragTo(pressedAt_.x, pressedAt_.y);
}

void EditorWindow::DragTo(int x, int y) {
    RECT client{};
    GetClientRect(Handle(), &client);
    const POINT p{x, y};
    bool accept = false;
    if (PtInRect(&client, p))
        editor_.DragOver(&editor_, x, y, TDragState::dsDragMove, accept);
    else if (dragAccepted_) {
        editor_.DragOver(&editor_, x, y, TDragState::dsDragLeave, accept);
        accept = false; // nothing outside the editor takes the text
    }
    dragAccepted_ = accept;
    ShowDragPointer();
}

void EditorWindow::ShowDragPointer() {
    if (dragAccepted_)
        host_.ShowScreenCursor(editor_.DragCursor);
    else
        SetCursor(LoadCursorW(nullptr, IDC_NO));
}

void EditorWindow::EndPointerTracking() {
    if (dragging_) {
        EndTextDrag(0, 0, false);
    } else if (editor_.Input().FMouseTracking && !editor_.Input().FTextDragging) {
        // (A drag that is ending releases the capture itself first.)
        editor_.MouseUp(TMouseButton::mbLeft, 0, editor_.Input().FMouseX, editor_.Input().FMouseY);
    }
}

void EditorWindow::EndTextDrag(int x, int y, bool drop) {
    if (!dragging_)
        return;
    dragging_ = false;
    const bool onEditor = drop && dragAccepted_;
    if (GetCapture() == Handle())
        ReleaseCapture();
    if (onEditor)
        editor_.DragDrop(&editor_, x, y);
    editor_.DoEndDrag(onEditor ? &editor_ : nullptr, x, y);
    host_.ApplyPointer();
}

} // namespace qorvex::win32
