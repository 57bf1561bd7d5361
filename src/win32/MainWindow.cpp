/*
 * Builds the main window with its controls, tooltips, edit menu and fonts, and links it to the
 * program logic. The constructor creates the window first, then the controls that the later steps
 * look up, and last the logic, which gets this object as its view. Messages enter through
 * WindowProc, which finds the object in the window's user data; HandleMessage sorts them, and
 * OnCommand passes clicks and menu choices to the logic, which calls back into the view methods at
 * the end. The message loop has to offer each message to PreTranslateMessage first, or shortcuts
 * and Tab navigation do not work. Closing runs FormClose while the window still exists.
 */
#include "win32/MainWindow.h"

#include "win32/Application.h"
#include "win32/MainWindowLayout.h"
#include "win32/Text.h"

#include <commctrl.h>

#include <exception>

#ifndef WM_DPICHANGED
// Older SDK headers lack this message, so its number is supplied here.
#define WM_DPICHANGED 0x02E0
#endif

namespace qorvex::win32 {
namespace {

constexpr wchar_t kClassName[] = L"QorvexTForm1";
// There is no sizing border and no maximise box, so the user cannot resize the window. ApplyDpi
// uses the same two style constants to work out the frame, so the window and that sum must keep
// sharing them.
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
constexpr DWORD kExStyle = WS_EX_CONTROLPARENT;

// The dpi of the window's monitor; the system dpi where the per-monitor
// call does not exist (before Windows 10).
int WindowDpi(HWND hwnd) {
    using GetDpiForWindowFn = UINT(WINAPI*)(HWND);
    // The function is looked up at run time because a direct import would keep the program from
    // starting where user32 does not export it. Being static, the lookup happens once.
    static const auto getDpi = reinterpret_cast<GetDpiForWindowFn>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
    if (getDpi) {
        // A result of 0 means failure and falls through to the system dpi.
        if (const UINT dpi = getDpi(hwnd))
            return static_cast<int>(dpi);
    }
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    // With the design dpi as the last resort, Scale returns its input unchanged.
    return dpi > 0 ? dpi : kDesignDpi;
}

// Ids are expected to run upwards from kCommentAreaId. A smaller id gives a negative difference
// that wraps to a huge unsigned index, which the range check in Control then rejects.
std::size_t IndexOf(int id) {
    return static_cast<std::size_t>(id - kCommentAreaId);
}

} // namespace

// Registering the same class name twice would fail, so a class that already exists is left as it
// is.
void TForm1::RegisterWindowClass(HINSTANCE instance) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    if (GetClassInfoExW(instance, kClassName, &wc))
        return;
    wc.lpfnWndProc = &TForm1::WindowProc;
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // Windows takes a system colour number plus one in place of a brush handle.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.hIcon = LoadIconW(instance, L"MAINICON");
    wc.hIconSm = static_cast<HICON>(LoadImageW(instance, L"MAINICON", IMAGE_ICON,
                                               GetSystemMetrics(SM_CXSMICON),
                                               GetSystemMetrics(SM_CYSMICON), 0));
    wc.lpszClassName = kClassName;
    RegisterClassExW(&wc);
}

// The order matters: the tooltips need the control handles, the edit menu is attached to the
// editor, and ApplyDpi moves and fonts controls that must exist. The logic comes last, since
// FormCreate may use the whole view.
TForm1::TForm1(HINSTANCE instance, std::filesystem::path settingsPath) : instance_(instance) {
    RegisterWindowClass(instance);
    const app::ScreenPoint designed = app::kDesignedPosition;
    // Passing this lets WindowProc set hwnd_ while the call is still running. The size is
    // provisional: client measures are given as outer ones, and ApplyDpi soon replaces them with a
    // scaled size that includes the frame.
    hwnd_ = CreateWindowExW(kExStyle, kClassName, kMainCaption, kStyle, designed.x, designed.y,
                            kClientWidth, kClientHeight, nullptr, nullptr, instance, this);
    if (!hwnd_)
        throw std::runtime_error("The main window could not be created.");
    editBrush_ = CreateSolidBrush(RGB(255, 255, 255));
    CreateControls();
    CreateToolTips();
    CreateEditMenu();
    ApplyDpi(WindowDpi(hwnd_));

    logic_ = std::make_unique<app::MainFormLogic>(*this, monitors_);
    logic_->FormCreate(settingsPath);
}

// After a normal close hwnd_ is already null, so the window is not destroyed twice. The window
// goes before the brush it paints with. The popup menu belongs to no window and therefore has to
// be destroyed by hand.
TForm1::~TForm1() {
    if (hwnd_)
        DestroyWindow(hwnd_);
    if (editMenu_)
        DestroyMenu(editMenu_);
    if (accelerators_)
        DestroyAcceleratorTable(accelerators_);
    if (editBrush_)
        DeleteObject(editBrush_);
}

void TForm1::Show(int showCommand) {
    ShowWindow(hwnd_, showCommand);
    UpdateWindow(hwnd_);
    SetFocus(editor_->Handle());
}

// An id outside the table gives null instead of reading past the array.
HWND TForm1::Control(int id) const {
    const std::size_t i = IndexOf(id);
    return i < controls_.size() ? controls_[i] : nullptr;
}

void TForm1::CreateControls() {
    // Creation order is the tab order.
    for (const ControlLayout& item : kControls) {
        HWND child = nullptr;
        switch (item.kind) {
        case ControlKind::Editor:
            // The editor is a wrapper object built in place, while the other kinds are plain
            // system controls; its handle joins theirs in the table.
            editor_.emplace(hwnd_, item.id, item.x, item.y, item.width, item.height);
            child = editor_->Handle();
            break;
        case ControlKind::Edit:
            // For a child window the menu argument carries the control id, which comes back in the
            // low word of WM_COMMAND.
            child = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", item.caption,
                                    WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, item.x,
                                    item.y, item.width, item.height, hwnd_,
                                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(item.id)),
                                    instance_, nullptr);
            break;
        case ControlKind::Button:
            child = CreateWindowExW(
                0, L"BUTTON", item.caption, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
                item.x, item.y, item.width, item.height, hwnd_,
                reinterpret_cast<HMENU>(static_cast<INT_PTR>(item.id)), instance_, nullptr);
            break;
        case ControlKind::CheckBox:
            child = CreateWindowExW(
                0, L"BUTTON", item.caption, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX,
                item.x, item.y, item.width, item.height, hwnd_,
                reinterpret_cast<HMENU>(static_cast<INT_PTR>(item.id)), instance_, nullptr);
            // Check boxes start ticked. BS_AUTOCHECKBOX toggles the tick by itself, so OnCommand
            // needs no case for them.
            SendMessageW(child, BM_SETCHECK, BST_CHECKED, 0);
            break;
        }
        // Failure is checked before the handle is stored, so that later code can rely on each
        // laid-out control having a window.
        if (!child)
            throw std::runtime_error("A control of the main window could not be created.");
        controls_[IndexOf(item.id)] = child;
    }

    // The editor as the main window sets it up: one display row per line.
    TKelEdit& editor = editor_->Editor();
    editor.SetBorderStyle(TBorderStyle::bsSingle);
    editor.SetColor(0xFFFFFF);
    editor.SetReadOnly(false);
    editor.SetHorzScrollBar(false);
    editor.SetVertScrollBar(true);
    editor.SetWordWrap(false);
    editor.SetAutoWrap(false);
    editor.SetWantTabs(true);
    editor.SetColumn(72);
    editor.SetInyostr(">");
    editor.SetColorPrintF(false);
    editor.SetURLColor(0xFF0000);
    editor.SetInyoColor(0x808080);
    editor.SetVersion("TKelEdit Ver1.04");
}

void TForm1::CreateToolTips() {
    toolTip_ =
        CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                        WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, hwnd_, nullptr, instance_, nullptr);
    if (!toolTip_)
        return; // hints are a help, not a need
    for (const ControlLayout& item : kControls) {
        if (!item.hint)
            continue;
        TTTOOLINFOW info{};
        // The version 2 size is understood by every comctl32 version.
        info.cbSize = TTTOOLINFOW_V2_SIZE;
        // uId holds a window handle rather than a number, and TTF_SUBCLASS lets the tooltip watch
        // that control's mouse messages itself, so the message loop need not relay them.
        info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        info.hwnd = hwnd_;
        info.uId = reinterpret_cast<UINT_PTR>(Control(item.id));
        // The structure wants a non-const pointer, but adding a tool does not write to the text.
        info.lpszText = const_cast<wchar_t*>(item.hint);
        SendMessageW(toolTip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
    }
}

void TForm1::CreateEditMenu() {
    editMenu_ = CreatePopupMenu();
    // The shortcut after the tab is display text; the accelerator table below makes the key work.
    // Menu item and key share one id, so both reach the same case in OnCommand.
    AppendMenuW(editMenu_, MF_STRING, kUndo1Id, L"元に戻す(&U)\tCtrl+Z");
    AppendMenuW(editMenu_, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(editMenu_, MF_STRING, kPaste1Id, L"貼り付け(&P)\tCtrl+V");
    ACCEL keys[] = {
        {FVIRTKEY | FCONTROL, 'Z', static_cast<WORD>(kUndo1Id)},
        {FVIRTKEY | FCONTROL, 'V', static_cast<WORD>(kPaste1Id)},
    };
    // The 2 is the number of entries in keys and has to grow with the array.
    accelerators_ = CreateAcceleratorTableW(keys, 2);
    // The editor shows it on a right click and sends its commands here.
    editor_->SetPopupMenu(editMenu_);
}

// MulDiv rounds to the nearest whole number and keeps a wide intermediate product. At one and a
// half times the design dpi, 10 becomes 15 and 15 becomes 23 (from 22.5).
int TForm1::Scale(int designPixels) const {
    return MulDiv(designPixels, dpi_, kDesignDpi);
}

// dpi_ is set first because Scale reads it in every step that follows. Sizes are worked out from
// the design values each time, so repeated dpi changes do not add up rounding errors.
void TForm1::ApplyDpi(int dpi) {
    dpi_ = dpi;
    RECT outer{0, 0, Scale(kClientWidth), Scale(kClientHeight)};
    // This grows the client rectangle by caption and borders. Its left and top become negative,
    // which is why the size is taken as differences.
    AdjustWindowRectEx(&outer, kStyle, FALSE, kExStyle);
    SetWindowPos(hwnd_, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);

    const auto makeFont = [&](const wchar_t* face) {
        // A negative height asks for the character height, without the internal leading that a
        // positive cell height would include.
        return FontHandle(CreateFontW(-Scale(kFontHeightPx), 0, 0, 0, FW_NORMAL, FALSE, FALSE,
                                      FALSE, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS,
                                      CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                      DEFAULT_PITCH | FF_DONTCARE, face));
    };
    formFont_ = makeFont(kFormFace);
    fixedFont_ = makeFont(kFixedFace);

    for (const ControlLayout& item : kControls) {
        HWND child = Control(item.id);
        MoveWindow(child, Scale(item.x), Scale(item.y), Scale(item.width), Scale(item.height),
                   TRUE);
        if (item.kind == ControlKind::Edit)
            SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(fixedFont_.get()), TRUE);
        else if (item.kind != ControlKind::Editor)
            SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(formFont_.get()), TRUE);
    }
    // The editor takes a face name and a height instead of a font handle, so the loop above leaves
    // it out.
    editor_->SetFont(Cp932(kFixedFace), Scale(kFontHeightPx));
}

// True means the message is used up and must not be dispatched again. Once the window is gone,
// nothing is taken.
bool TForm1::PreTranslateMessage(MSG& msg) {
    if (!hwnd_)
        return false;
    // EditMenu's shortcuts reach the menu before the editor's own keys.
    if (editor_ && msg.hwnd == editor_->Handle() && accelerators_ &&
        TranslateAcceleratorW(hwnd_, accelerators_, &msg))
        return true;
    // Keys typed into the editor are the editor's, Return and Escape too
    // (there is no default or cancel button); only Alt mnemonics, the other
    // controls' keys and Tab when the editor does not want it go through
    // the dialog navigation.
    if (editor_ && msg.hwnd == editor_->Handle() &&
        (msg.message == WM_KEYDOWN || msg.message == WM_KEYUP || msg.message == WM_CHAR)) {
        // Tab is the one key here that may leave the editor, and the editor is asked through
        // WM_GETDLGCODE whether it wants it. Alt combinations arrive as WM_SYS messages, so they
        // miss this block and reach the dialog navigation.
        const bool tab = msg.wParam == VK_TAB;
        if (!tab ||
            (SendMessageW(msg.hwnd, WM_GETDLGCODE, msg.wParam, reinterpret_cast<LPARAM>(&msg)) &
             DLGC_WANTTAB))
            return false;
    }
    return IsDialogMessageW(hwnd_, &msg) != 0;
}

LRESULT CALLBACK TForm1::WindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // WM_NCCREATE carries the pointer given to CreateWindowExW. Storing it here gives the messages
    // sent during creation an object and a valid hwnd_.
    if (msg == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        auto* self = static_cast<TForm1*>(create->lpCreateParams);
        self->hwnd_ = hwnd;
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<TForm1*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    // Messages that come before WM_NCCREATE, or after WM_NCDESTROY has cleared the pointer, get
    // the default handling.
    if (!self)
        return DefWindowProcW(hwnd, msg, wParam, lParam);
    try {
        return self->HandleMessage(msg, wParam, lParam);
    } catch (const std::exception& e) {
        // No exception crosses into the system: show it, and go on.
        ShowErrorBox(hwnd, e.what());
        return 0;
    }
}

// A case that breaks goes on to DefWindowProcW at the end; one that returns has dealt with the
// message fully.
LRESULT TForm1::HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_COMMAND:
        // BN_CLICKED is 0, the same code a menu choice sends, so this one test covers buttons,
        // menu items and, with 1, accelerators. Other notifications, such as text changes in the
        // edit field, pass on.
        if (HIWORD(wParam) == BN_CLICKED || HIWORD(wParam) == 1 /* accelerator */) {
            OnCommand(LOWORD(wParam));
            return 0;
        }
        break;
    case WM_SETCURSOR:
        // Child windows offer this message to their parent first by default, so TRUE here keeps
        // the hourglass over them as well.
        if (OnSetCursor(reinterpret_cast<HWND>(wParam)))
            return TRUE;
        break;
    case WM_CTLCOLOREDIT:
        if (reinterpret_cast<HWND>(lParam) == Control(kFolderEditId)) {
            HDC dc = reinterpret_cast<HDC>(wParam);
            SetTextColor(dc, RGB(0, 0, 0));
            SetBkColor(dc, RGB(255, 255, 255));
            // The control paints its background with the returned brush, so the brush is a member
            // that lives as long as the window and is not made anew per message.
            return reinterpret_cast<LRESULT>(editBrush_);
        }
        break;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: {
        HDC dc = reinterpret_cast<HDC>(wParam);
        SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
        // System colour brushes belong to Windows and must not be deleted.
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    }
    case WM_DPICHANGED: {
        const auto* suggested = reinterpret_cast<const RECT*>(lParam);
        // ApplyDpi lays out the controls and sets a size of its own; the rectangle suggested by
        // Windows is applied afterwards, so it decides the final position and outer size.
        ApplyDpi(HIWORD(wParam));
        SetWindowPos(hwnd_, nullptr, suggested->left, suggested->top,
                     suggested->right - suggested->left, suggested->bottom - suggested->top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
    case WM_CLOSE:
        // FormClose: the position is stored, the settings file released.
        if (logic_)
            logic_->FormClose();
        // DestroyWindow sends WM_DESTROY and WM_NCDESTROY before it returns, so hwnd_ is null
        // afterwards and FormClose has to come first.
        DestroyWindow(hwnd_);
        return 0;
    case WM_DESTROY:
        // Closing the main window ends the program.
        PostQuitMessage(0);
        return 0;
    case WM_NCDESTROY:
        // Clearing the pointer cuts the link between window and object, and the null hwnd_ tells
        // the destructor and PreTranslateMessage that the window is gone.
        SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
        hwnd_ = nullptr;
        return DefWindowProcW(reinterpret_cast<HWND>(wParam), msg, wParam, lParam);
    default:
        break;
    }
    return DefWindowProcW(hwnd_, msg, wParam, lParam);
}

// The undo and paste buttons have ids and logic methods apart from those of the menu items. An id
// without a case, such as that of a check box, is ignored.
void TForm1::OnCommand(int id) {
    switch (id) {
    case kExecBtnId:
        logic_->ExecBtnClick();
        break;
    case kClearBtnId:
        logic_->ClearBtnClick();
        break;
    case kFolderOpenBtnId:
        logic_->FolderOpenBtnClick();
        break;
    case kPasteBtnId:
        logic_->PasteBtnClick();
        break;
    case kUndoBtnId:
        logic_->UndoBtnClick();
        break;
    case kUndo1Id:
        logic_->Undo1Click();
        break;
    case kPaste1Id:
        logic_->Paste1Click();
        break;
    default:
        break;
    }
}

// False leaves the choice of pointer to the default handling, so the hourglass is forced just
// while busy_ is set.
bool TForm1::OnSetCursor(HWND) {
    if (!busy_)
        return false;
    SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    return true;
}

// Windows asks for a pointer when the mouse moves. Sending WM_SETCURSOR by hand makes the change
// show while the mouse is still, and windows outside this one are left alone.
void TForm1::RefreshPointer() {
    POINT at;
    if (!GetCursorPos(&at))
        return;
    HWND over = WindowFromPoint(at);
    if (over && (over == hwnd_ || IsChild(hwnd_, over)))
        SendMessageW(over, WM_SETCURSOR, reinterpret_cast<WPARAM>(over),
                     MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
}

// ---- MainFormView ----

void TForm1::EditorPasteFromClipboard() {
    editor_->Editor().PasteFromClipboard();
}

void TForm1::EditorInsertString(const std::string& text) {
    editor_->Editor().InsertString(text, -1, -1, -1, -1);
}

void TForm1::EditorUndo() {
    editor_->Editor().Undo();
}

void TForm1::EditorClearText() {
    editor_->Editor().ClearText();
}

void TForm1::EditorHideMarks() {
    TKelEdit& editor = editor_->Editor();
    editor.SetShowReturnMark(false);
    editor.SetShowEofMark(false);
    editor.SetShowWideSpaceMark(false);
}

std::int32_t TForm1::EditorLineCount() {
    return editor_->Editor().Lines.Count();
}

std::string TForm1::EditorGetLine(std::int32_t index) {
    return editor_->Editor().GetLine(index);
}

std::string TForm1::FolderText() {
    HWND edit = Control(kFolderEditId);
    // One extra element holds the terminating null, and the resize to the copied length removes it
    // again.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(edit)) + 1, L'\0');
    text.resize(
        static_cast<std::size_t>(GetWindowTextW(edit, text.data(), static_cast<int>(text.size()))));
    return Cp932(text);
}

void TForm1::SetFolderText(const std::string& text) {
    SetWindowTextW(Control(kFolderEditId), Wide(text).c_str());
}

bool TForm1::IsChecked(HWND box) {
    return SendMessageW(box, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

bool TForm1::FarlongChecked() {
    return IsChecked(Control(kFarlongChkId));
}

void TForm1::SetFarlongChecked(bool checked) {
    SendMessageW(Control(kFarlongChkId), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

bool TForm1::PaceChecked() {
    return IsChecked(Control(kPaceChkId));
}

void TForm1::SetPaceChecked(bool checked) {
    SendMessageW(Control(kPaceChkId), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

app::ScreenPoint TForm1::Position() {
    if (IsIconic(hwnd_)) {
        // A minimised window sits far off the screen; what the user will
        // get back is its normal place, kept in work-area coordinates.
        WINDOWPLACEMENT placement{};
        placement.length = sizeof placement;
        GetWindowPlacement(hwnd_, &placement);
        MONITORINFO info{};
        info.cbSize = sizeof info;
        GetMonitorInfoW(MonitorFromRect(&placement.rcNormalPosition, MONITOR_DEFAULTTONEAREST),
                        &info);
        // For example, a stored top of 50 on a monitor starting at 0 with a 40 pixel taskbar along
        // its top becomes 50 + 40 - 0 = 90 on the screen.
        return {placement.rcNormalPosition.left + info.rcWork.left - info.rcMonitor.left,
                placement.rcNormalPosition.top + info.rcWork.top - info.rcMonitor.top};
    }
    RECT r;
    GetWindowRect(hwnd_, &r);
    return {r.left, r.top};
}

// SetWindowPos takes both coordinates, so the present top is read and handed back. The zeros for
// the size are ignored because of SWP_NOSIZE.
void TForm1::SetLeft(int left) {
    RECT r;
    GetWindowRect(hwnd_, &r);
    SetWindowPos(hwnd_, nullptr, left, r.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TForm1::SetTop(int top) {
    RECT r;
    GetWindowRect(hwnd_, &r);
    SetWindowPos(hwnd_, nullptr, r.left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

int TForm1::OuterWidth() {
    RECT r;
    GetWindowRect(hwnd_, &r);
    return r.right - r.left;
}

int TForm1::OuterHeight() {
    RECT r;
    GetWindowRect(hwnd_, &r);
    return r.bottom - r.top;
}

// The editor is given its pointer separately, while busy_ makes OnSetCursor cover the rest of the
// window. Each call needs a later CursorDef, or the hourglass stays.
void TForm1::CursorHG() {
    busy_ = true;
    editor_->SetPointer(LoadCursorW(nullptr, IDC_WAIT));
    // The run handles no messages until it ends: show the hourglass now.
    SetCursor(LoadCursorW(nullptr, IDC_WAIT));
}

void TForm1::CursorDef() {
    // The flag must be cleared before RefreshPointer, whose WM_SETCURSOR message would otherwise
    // bring the hourglass straight back.
    busy_ = false;
    editor_->SetPointer(LoadCursorW(nullptr, IDC_IBEAM));
    RefreshPointer();
}

void TForm1::ShowComplete() {
    MessageBoxW(hwnd_, L"Complete", ApplicationTitle().c_str(), MB_OK);
}

void TForm1::ShowError(const std::string& cp932Text) {
    ShowErrorBox(hwnd_, cp932Text);
}

void TForm1::RunFolderDialog(std::string&) {
    // The folder selection dialog is not part of this program yet; the
    // folder is typed into FolderEdit.
}

} // namespace qorvex::win32
