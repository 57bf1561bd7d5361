#include "win32/MainForm.h"

#include "app/CaretStatus.h"
#include "app/Messages.h"
#include "app/PasteCommand.h"
#include "win32/Application.h"
#include "win32/FolderDialog.h"
#include "win32/FontChoice.h"
#include "win32/MainFormLayout.h"
#include "win32/MessageDialog.h"
#include "win32/Text.h"

#include <commctrl.h>

#include <algorithm>
#include <exception>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <thread>
#include <utility>

#ifndef WM_DPICHANGED
#define WM_DPICHANGED 0x02E0
#endif

namespace qorvex::win32 {
namespace {

constexpr wchar_t kClassName[] = L"QorvexTForm1";
constexpr DWORD kStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX |
                         WS_MAXIMIZEBOX | WS_CLIPCHILDREN;
constexpr DWORD kExStyle = WS_EX_CONTROLPARENT;

std::size_t IndexOf(int id) {
    return static_cast<std::size_t>(id - kCommentAreaId);
}

} // namespace

void TForm1::RegisterWindowClass(HINSTANCE instance) {
    WNDCLASSEXW wc{};
    wc.hInstance = instance;
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.hIcon = LoadIconW(instance, L"MAINICON");
    wc.hIconSm = static_cast<HICON>(LoadImageW(instance, L"MAINICON", IMAGE_ICON,
                                               GetSystemMetrics(SM_CXSMICON),
                                               GetSystemMetrics(SM_CYSMICON), 0));
    wc.lpszClassName = kClassName;
    BoundWindow::RegisterWindowClass(wc);
}

TForm1::TForm1(HINSTANCE instance, std::filesystem::path settingsPath,
               const ConstructionStep& afterStep, bool finishLater)
    : instance_(instance) {
    // Every handle below has its owner among the members: a step that
    // throws leaves nothing behind.
    const auto step = [&](const char* name) {
        if (afterStep)
            afterStep(*this, name);
    };
    RegisterWindowClass(instance);
    const app::ScreenPoint designed = app::kDesignedPosition;
    window_.Create(kExStyle, kClassName, Wide(app::messages::MainCaption(kVersionShort)).c_str(),
                   kStyle, designed.x, designed.y, kClientWidth, kClientHeight, nullptr, nullptr,
                   instance);
    step("window");
    editBrush_.Reset(CreateSolidBrush(RGB(255, 255, 255)));
    step("brush");
    CreateControls();
    step("controls");
    if (!finishLater) {
        CreateToolTips();
        step("tooltips");
        CreateEditMenu();
        step("menu");
    }
    ApplyDpi(WindowDpi(Handle()));
    // The designed size, the smallest the window takes.
    const SIZE smallest = SmallestOuterSize();
    SetWindowPos(Handle(), nullptr, 0, 0, smallest.cx, smallest.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    step("fonts");

    settingsPath_ = settingsPath;
    logic_ = std::make_unique<app::MainFormLogic>(*this, monitors_);
    logic_->FormCreate(settingsPath);
    step("FormCreate");
}

TForm1::~TForm1() = default;

void TForm1::Show(int showCommand) {
    if (maximizeOnShow_ &&
        (showCommand == SW_SHOWNORMAL || showCommand == SW_SHOW || showCommand == SW_SHOWDEFAULT))
        showCommand = SW_SHOWMAXIMIZED;
    ShowWindow(Handle(), showCommand);
    UpdateWindow(Handle());
    SetFocus(editor_->Handle());
}

void TForm1::FinishCreation() {
    if (editMenu_)
        return;
    CreateToolTips();
    if (toolTip_)
        SendMessageW(toolTip_, WM_SETFONT, reinterpret_cast<WPARAM>(formFont_.Get()), FALSE);
    CreateEditMenu();
}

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
            editor_.emplace(Handle(), item.id, item.x, item.y, item.width, item.height);
            child = editor_->Handle();
            break;
        case ControlKind::Edit:
            // A field to type in whose list offers the recent folders.
            child = CreateWindowExW(
                0, L"COMBOBOX", Caption(item.caption).c_str(),
                WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL,
                item.x, item.y, item.width, item.height + kFolderListHeight, Handle(),
                reinterpret_cast<HMENU>(static_cast<INT_PTR>(item.id)), instance_, nullptr);
            break;
        case ControlKind::Label:
            child = CreateWindowExW(0, L"STATIC", Caption(item.caption).c_str(),
                                    WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX, item.x, item.y,
                                    item.width, item.height, Handle(),
                                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(item.id)),
                                    instance_, nullptr);
            break;
        case ControlKind::Button:
            child = CreateWindowExW(0, L"BUTTON", Caption(item.caption).c_str(),
                                    WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, item.x,
                                    item.y, item.width, item.height, Handle(),
                                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(item.id)),
                                    instance_, nullptr);
            break;
        case ControlKind::CheckBox:
            child = CreateWindowExW(0, L"BUTTON", Caption(item.caption).c_str(),
                                    WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, item.x,
                                    item.y, item.width, item.height, Handle(),
                                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(item.id)),
                                    instance_, nullptr);
            SendMessageW(child, BM_SETCHECK, BST_CHECKED, 0);
            break;
        }
        if (!child)
            throw std::runtime_error(app::messages::MainControlNotCreated());
        controls_[IndexOf(item.id)] = child;
    }

    // Where the main window's editor differs from the control's defaults: a
    // border, one display row per line, and no URL colouring.
    TKelEdit& editor = editor_->Editor();
    editor.SetBorderStyle(TBorderStyle::bsSingle);
    editor.SetWordWrap(false);
    editor.SetColorPrintF(false);
    // Only removed text counts against the history's budget; a decade of
    // race text cleared or pasted over (about 50 MB) can still be undone.
    editor.Doc().FHistory.SetLimit(256 << 20);

    // The status bar reads the caret whenever the editor says it moved,
    // the text changed or the insert mode did.
    statusBar_ = CreateWindowExW(
        0, STATUSCLASSNAMEW, L"", WS_CHILD | WS_VISIBLE | SBARS_SIZEGRIP, 0, 0, 0, 0, Handle(),
        reinterpret_cast<HMENU>(static_cast<INT_PTR>(kStatusBarId)), instance_, nullptr);
    if (!statusBar_)
        throw std::runtime_error(app::messages::StatusBarNotCreated());
    editor.FOnSelectionChange = [this](TKelEdit&) { UpdateStatus(); };
    editor.FOnChange = [this](TKelEdit&) {
        UpdateStatus();
        TextChanged();
    };
    editor.FOnChangeInsMode = [this](TKelEdit&, bool) { UpdateStatus(); };
}

void TForm1::UpdateStatus() {
    if (!statusBar_ || !editor_)
        return;
    if (statusNote_) {
        SendMessageW(statusBar_, SB_SIMPLE, FALSE, 0);
        statusNote_ = false;
    }
    const app::CaretStatus now = app::ReadCaretStatus(editor_->Editor());
    // A part's text is made and set only when it changes.
    const auto set = [&](int part, const std::string& text) {
        SendMessageW(statusBar_, SB_SETTEXTW, static_cast<WPARAM>(part),
                     reinterpret_cast<LPARAM>(Wide(text).c_str()));
    };
    const bool all = !shownStatus_;
    if (all || now.line != shownStatus_->line || now.column != shownStatus_->column) {
        app::messages::StatusCaret(caretText_, now.line, now.column);
        set(0, caretText_);
    }
    if (all || now.lines != shownStatus_->lines)
        set(1, app::messages::StatusLineCount(now.lines));
    if (all || now.insert != shownStatus_->insert)
        set(2, app::messages::StatusInsertMode(now.insert));
    shownStatus_ = now;
}

void TForm1::ShowStatusNote(const std::string& cp932) {
    if (!statusBar_)
        return;
    SendMessageW(statusBar_, SB_SIMPLE, TRUE, 0);
    SendMessageW(statusBar_, SB_SETTEXTW, SB_SIMPLEID,
                 reinterpret_cast<LPARAM>(Wide(cp932).c_str()));
    statusNote_ = true;
}

FindBox& TForm1::FindBoxMade() {
    if (!findBox_)
        findBox_ = std::make_unique<FindBox>(
            Handle(), *editor_, [this](const std::string& note) { ShowStatusNote(note); });
    return *findBox_;
}

int TForm1::StatusBarHeight() const {
    RECT r{};
    if (statusBar_)
        GetWindowRect(statusBar_, &r);
    return r.bottom - r.top;
}

SIZE TForm1::SmallestOuterSize() const {
    RECT outer{0, 0, Scale(kClientWidth), Scale(kClientHeight) + StatusBarHeight()};
    AdjustWindowRectEx(&outer, kStyle, FALSE, kExStyle);
    return {outer.right - outer.left, outer.bottom - outer.top};
}

void TForm1::Layout() {
    if (!editor_)
        return; // the window's first sizes come before its controls
    RECT client{};
    GetClientRect(Handle(), &client);
    if (statusBar_) {
        SendMessageW(statusBar_, WM_SIZE, 0, 0);
        // Line and column, the line count, the mode: sized for their
        // widest texts in the bar's font.
        const HFONT font = fixedFont_.Get();
        const int caret = CaptionWidth(font, Wide(app::messages::StatusCaret(9999999, 99999)));
        const int count = CaptionWidth(font, Wide(app::messages::StatusLineCount(9999999)));
        const int pad = Scale(16);
        const int right = client.right - GetSystemMetrics(SM_CXVSCROLL);
        int edges[3] = {std::max(caret + pad, right - count - pad - Scale(48)),
                        std::max(caret + count + 2 * pad, right - Scale(48)), -1};
        SendMessageW(statusBar_, SB_SETPARTS, 3, reinterpret_cast<LPARAM>(edges));
    }
    // The room beyond the designed layout.
    const int wider = std::max(0, static_cast<int>(client.right) - Scale(kClientWidth));
    const int taller =
        std::max(0, static_cast<int>(client.bottom) - StatusBarHeight() - Scale(kClientHeight));
    // A check box whose caption the chosen font makes wider than designed
    // grows to fit it, and the one beside it moves along.
    const int checkBox = GetSystemMetrics(SM_CXMENUCHECK) + Scale(8);
    int checkBoxesRight = 0;
    HDWP moves = BeginDeferWindowPos(static_cast<int>(kControls.size()));
    for (const ControlLayout& item : kControls) {
        int x = Scale(item.x);
        int y = Scale(item.y);
        int width = Scale(item.width);
        int height = Scale(item.height);
        if (item.kind == ControlKind::CheckBox) {
            x = std::max(x, checkBoxesRight);
            width =
                std::max(width, CaptionWidth(formFont_.Get(), Caption(item.caption)) + checkBox);
            checkBoxesRight = x + width;
        }
        if (item.follow & kGrowsWide)
            width += wider;
        if (item.follow & kGrowsTall)
            height += taller;
        if (item.follow & kFollowsRight)
            x += wider;
        if (item.follow & kFollowsBottom)
            y += taller;
        // A combo box's height is that of its open list.
        if (item.kind == ControlKind::Edit)
            height += Scale(kFolderListHeight);
        if (moves)
            moves = DeferWindowPos(moves, Control(item.id), nullptr, x, y, width, height,
                                   SWP_NOZORDER | SWP_NOACTIVATE);
        else
            MoveWindow(Control(item.id), x, y, width, height, TRUE);
    }
    if (moves)
        EndDeferWindowPos(moves);
}

void TForm1::CreateToolTips() {
    toolTip_ =
        CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                        WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, Handle(), nullptr, instance_, nullptr);
    if (!toolTip_)
        return; // hints are a help, not a need
    for (const ControlLayout& item : kControls) {
        if (!item.hint)
            continue;
        TTTOOLINFOW info{};
        // The version 2 size is understood by every comctl32 version.
        info.cbSize = TTTOOLINFOW_V2_SIZE;
        info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        info.hwnd = Handle();
        info.uId = reinterpret_cast<UINT_PTR>(Control(item.id));
        // The tooltip keeps a copy of the text.
        std::wstring hint = Caption(item.hint);
        info.lpszText = hint.data();
        SendMessageW(toolTip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
    }
}

void TForm1::CreateEditMenu() {
    editMenu_.Reset(CreatePopupMenu());
    if (!editMenu_)
        throw std::runtime_error(app::messages::EditorMenuNotCreated());
    AppendMenuW(editMenu_.Get(), MF_STRING, kUndo1Id,
                (Wide(app::messages::MenuUndo()) + L"\tCtrl+Z").c_str());
    AppendMenuW(editMenu_.Get(), MF_SEPARATOR, 0, nullptr);
    AppendMenuW(editMenu_.Get(), MF_STRING, kPaste1Id,
                (Wide(app::messages::MenuPaste()) + L"\tCtrl+V").c_str());
    // Beside the editor's own undo, where a right click looks for it.
    AppendMenuW(editMenu_.Get(), MF_SEPARATOR, 0, nullptr);
    AppendMenuW(editMenu_.Get(), MF_STRING, kUndoExecId,
                (Wide(app::messages::UndoExecCommand()) + L"(&X)").c_str());
    ACCEL keys[] = {
        {FVIRTKEY | FCONTROL, 'Z', static_cast<WORD>(kUndo1Id)},
        {FVIRTKEY | FCONTROL, 'V', static_cast<WORD>(kPaste1Id)},
        // The other paste key is the same command, with the same line break.
        {FVIRTKEY | FSHIFT, VK_INSERT, static_cast<WORD>(kPaste1Id)},
    };
    accelerators_.Reset(CreateAcceleratorTableW(keys, static_cast<int>(std::size(keys))));
    ACCEL findKeys[] = {
        {FVIRTKEY | FCONTROL, 'F', static_cast<WORD>(kFindOpenId)},
        {FVIRTKEY | FCONTROL, 'H', static_cast<WORD>(kReplaceOpenId)},
        {FVIRTKEY, VK_F3, static_cast<WORD>(kFindNextId)},
        {FVIRTKEY | FSHIFT, VK_F3, static_cast<WORD>(kFindPreviousId)},
        // The file keys work wherever the keyboard is, as the find keys do.
        {FVIRTKEY | FCONTROL, 'O', static_cast<WORD>(kOpenFileId)},
        {FVIRTKEY | FCONTROL, 'S', static_cast<WORD>(kSaveFileId)},
        {FVIRTKEY | FCONTROL | FSHIFT, 'S', static_cast<WORD>(kSaveFileAsId)},
    };
    findKeys_.Reset(CreateAcceleratorTableW(findKeys, static_cast<int>(std::size(findKeys))));
    // Drawn in the editor's face, readable on any system.
    editMenuDrawing_.Adopt(editMenu_.Get());
    // The editor shows its menu on a right click; its Undo and Paste are the
    // window's commands (Paste ends with a line break), the rest its own.
    editor_->SetPopupMenu(editMenu_.Get());
    editor_->AddPopupCommand(kUndoExecId, Wide(app::messages::UndoExecCommand()) + L"(&X)");
    editor_->Editor().OnMenuCommand = [this](TKelEdit&, int command) {
        if (!logic_)
            return false;
        if (command == cmd::Undo)
            logic_->Undo1Click();
        else if (command == cmd::Paste)
            logic_->Paste1Click();
        else if (command == kUndoExecId)
            logic_->UndoExecClick();
        else
            return false;
        return true;
    };
}

int TForm1::Scale(int designPixels) const {
    return MulDiv(designPixels, dpi_, kDesignDpi);
}

void TForm1::ApplyDpi(int dpi) {
    dpi_ = dpi;
    // Faces the system has and that show Japanese and Latin text alike.
    const std::wstring formFace = ChooseFace(kFormFace, FaceKind::Proportional);
    const std::wstring fixedFace = ChooseFace(kFixedFace, FaceKind::Fixed);
    // The controls take the new fonts before the old ones are deleted.
    Font formFont = CreateJapaneseFont(formFace, Scale(kFontHeightPx));
    Font fixedFont = CreateJapaneseFont(fixedFace, Scale(kFontHeightPx));
    for (const ControlLayout& item : kControls) {
        HWND child = Control(item.id);
        if (item.kind == ControlKind::Edit) {
            SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(fixedFont.Get()), TRUE);
        } else if (item.kind != ControlKind::Editor)
            SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(formFont.Get()), TRUE);
    }
    if (toolTip_)
        SendMessageW(toolTip_, WM_SETFONT, reinterpret_cast<WPARAM>(formFont.Get()), TRUE);
    // The status bar's Japanese is drawn in the editor's face.
    if (statusBar_)
        SendMessageW(statusBar_, WM_SETFONT, reinterpret_cast<WPARAM>(fixedFont.Get()), TRUE);
    formFont_ = std::move(formFont);
    fixedFont_ = std::move(fixedFont);
    editor_->SetFont(Cp932(fixedFace), Scale(kFontHeightPx));
    Layout();
    shownStatus_.reset();
    UpdateStatus();
}

bool TForm1::PreTranslateMessage(MSG& msg) {
    if (!Handle())
        return false;
    // While text is dragged the editor's keys are the drag's (Esc cancels,
    // Ctrl copies); no shortcut or access key may edit under it.
    if (editor_ && msg.hwnd == editor_->Handle() && editor_->TextDragging())
        return false;
    // The find keys work in every control and in the find box, whose own
    // dialog keys come next.
    const bool inBox = findBox_ && findBox_->Contains(msg.hwnd);
    if ((inBox || msg.hwnd == Handle() || IsChild(Handle(), msg.hwnd)) && findKeys_ &&
        TranslateAcceleratorW(Handle(), findKeys_.Get(), &msg))
        return true;
    if (inBox)
        return findBox_->PreTranslateMessage(msg);
    // Tab is the editor's; Ctrl+Tab (Ctrl+Shift+Tab) leaves it for the next
    // (previous) control.
    if (editor_ && msg.hwnd == editor_->Handle() && msg.message == WM_KEYDOWN &&
        msg.wParam == VK_TAB && GetKeyState(VK_CONTROL) < 0) {
        SetFocus(GetNextDlgTabItem(Handle(), msg.hwnd, GetKeyState(VK_SHIFT) < 0));
        return true;
    }
    // EditMenu's shortcuts reach the menu before the editor's own keys.
    if (editor_ && msg.hwnd == editor_->Handle() && accelerators_ &&
        TranslateAcceleratorW(Handle(), accelerators_.Get(), &msg))
        return true;
    // Keys typed into the editor are the editor's, Return and Escape too
    // (there is no default or cancel button); only Alt mnemonics, the other
    // controls' keys and Tab when the editor does not want it go through
    // the dialog navigation.
    if (editor_ && msg.hwnd == editor_->Handle() &&
        (msg.message == WM_KEYDOWN || msg.message == WM_KEYUP || msg.message == WM_CHAR)) {
        const bool tab = msg.wParam == VK_TAB;
        if (!tab ||
            (SendMessageW(msg.hwnd, WM_GETDLGCODE, msg.wParam, reinterpret_cast<LPARAM>(&msg)) &
             DLGC_WANTTAB))
            return false;
    }
    return IsDialogMessageW(Handle(), &msg) != 0;
}

LRESULT TForm1::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_COMMAND:
        if (HIWORD(wParam) == BN_CLICKED || HIWORD(wParam) == 1 /* accelerator */) {
            OnCommand(LOWORD(wParam));
            return 0;
        }
        break;
    case WM_SETCURSOR:
        if (OnSetCursor(reinterpret_cast<HWND>(wParam)))
            return TRUE;
        break;
    case WM_CTLCOLOREDIT:
        // The folder field's edit part, inside its combo box.
        if (GetParent(reinterpret_cast<HWND>(lParam)) == Control(kFolderEditId)) {
            HDC dc = reinterpret_cast<HDC>(wParam);
            SetTextColor(dc, RGB(0, 0, 0));
            SetBkColor(dc, RGB(255, 255, 255));
            return reinterpret_cast<LRESULT>(editBrush_.Get());
        }
        break;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: {
        HDC dc = reinterpret_cast<HDC>(wParam);
        SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    }
    case WM_SIZE:
        Layout();
        return 0;
    case WM_GETMINMAXINFO: {
        auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
        const SIZE smallest = SmallestOuterSize();
        limits->ptMinTrackSize = POINT{smallest.cx, smallest.cy};
        return 0;
    }
    case WM_DPICHANGED: {
        const auto* suggested = reinterpret_cast<const RECT*>(lParam);
        ApplyDpi(HIWORD(wParam));
        SetWindowPos(Handle(), nullptr, suggested->left, suggested->top,
                     suggested->right - suggested->left, suggested->bottom - suggested->top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
    case WM_CLOSE:
        // A run that still reads and plans has written nothing: it stops.
        // One that writes the memo files is let finish (seconds); the
        // window closes once the run has ended.
        if (running_) {
            closeRequested_ = true;
            if (progress_ && !progress_->writing)
                progress_->cancel = true;
            return 0;
        }
        // Nothing is lost by a close: changes to a file are saved or
        // dropped as the user says, text of no file is kept.
        if (!ResolveUnsavedChanges() || !KeepTextForNextStart())
            return 0;
        // FormClose: the position is stored, the settings file released.
        if (logic_)
            logic_->FormClose();
        StoreKeptCaret();
        window_.Destroy();
        // Closing the main window ends the program.
        PostQuitMessage(0);
        return 0;
    default:
        break;
    }
    return DefWindowProcW(Handle(), msg, wParam, lParam);
}

void TForm1::OnCommand(int id) {
    switch (id) {
    case kExecBtnId:
        logic_->ExecBtnClick();
        FocusEditorFromButton();
        if (closeRequested_) {
            closeRequested_ = false;
            PostMessageW(Handle(), WM_CLOSE, 0, 0);
        }
        break;
    case kClearBtnId:
        logic_->ClearBtnClick();
        FocusEditorFromButton();
        break;
    case kFolderOpenBtnId:
        logic_->FolderOpenBtnClick();
        break;
    case kPasteBtnId:
        logic_->PasteBtnClick();
        FocusEditorFromButton();
        break;
    case kUndoBtnId:
        logic_->UndoBtnClick();
        FocusEditorFromButton();
        break;
    case kUndo1Id:
        logic_->Undo1Click();
        break;
    case kPaste1Id:
        logic_->Paste1Click();
        break;
    case kUndoExecId:
        logic_->UndoExecClick();
        FocusEditorFromButton();
        break;
    case kOpenFileId:
        if (!running_)
            OpenCommand();
        break;
    case kSaveFileId:
    case kSaveFileAsId:
        if (!running_)
            SaveCommand(id == kSaveFileAsId);
        break;
    case kFindOpenId:
    case kReplaceOpenId:
        if (!running_)
            FindBoxMade().Open(id == kReplaceOpenId);
        break;
    case kFindNextId:
    case kFindPreviousId:
        if (!running_)
            FindBoxMade().FindNext(id == kFindNextId);
        break;
    case kCancelRunId:
        if (progress_)
            progress_->cancel = true;
        break;
    default:
        break;
    }
}

bool TForm1::OnSetCursor(HWND over) {
    if (!busy_ || (strip_ && over == strip_->CancelButton()))
        return false;
    SetCursor(LoadCursorW(nullptr, IDC_WAIT));
    return true;
}

void TForm1::RefreshPointer() {
    POINT at;
    if (!GetCursorPos(&at))
        return;
    HWND over = WindowFromPoint(at);
    if (over && (over == Handle() || IsChild(Handle(), over)))
        SendMessageW(over, WM_SETCURSOR, reinterpret_cast<WPARAM>(over),
                     MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
}

// ---- MainFormView ----

void TForm1::EditorPaste() {
    app::PasteKeepingLines(editor_->Editor());
}

void TForm1::EditorUndo() {
    editor_->Editor().Undo();
}

bool TForm1::EditorCanUndo() {
    return editor_->Editor().CanUndo();
}

void TForm1::ShowNote(const std::string& cp932Text) {
    ShowStatusNote(cp932Text);
}

void TForm1::EditorSelectLine(std::int32_t index) {
    TKelEdit& editor = editor_->Editor();
    if (index < 0 || index >= editor.Doc().Lines.Count())
        return;
    const auto end = static_cast<std::int32_t>(editor.GetLine(index).size());
    editor.SelectRange({index, 0}, {index, end});
    SetFocus(Control(kCommentAreaId));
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
    return editor_->Editor().Doc().Lines.Count();
}

std::string TForm1::EditorGetLine(std::int32_t index) {
    return editor_->Editor().GetLine(index);
}

std::string TForm1::FolderText() {
    HWND edit = Control(kFolderEditId);
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(edit)) + 1, L'\0');
    text.resize(
        static_cast<std::size_t>(GetWindowTextW(edit, text.data(), static_cast<int>(text.size()))));
    return Cp932(text);
}

void TForm1::SetFolderText(const std::string& text) {
    SetWindowTextW(Control(kFolderEditId), Wide(text).c_str());
}

void TForm1::SetRecentFolders(const std::vector<std::string>& folders) {
    HWND field = Control(kFolderEditId);
    // Emptying the list empties the field too.
    const std::string typed = FolderText();
    SendMessageW(field, CB_RESETCONTENT, 0, 0);
    for (const std::string& folder : folders)
        SendMessageW(field, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(folder).c_str()));
    SetFolderText(typed);
}

bool TForm1::IsChecked(HWND box) {
    return SendMessageW(box, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

bool TForm1::FurlongChecked() {
    return IsChecked(Control(kFarlongChkId));
}

void TForm1::SetFurlongChecked(bool checked) {
    SendMessageW(Control(kFarlongChkId), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

bool TForm1::PaceChecked() {
    return IsChecked(Control(kPaceChkId));
}

void TForm1::SetPaceChecked(bool checked) {
    SendMessageW(Control(kPaceChkId), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

app::ScreenPoint TForm1::Position() {
    if (IsIconic(Handle()) || IsZoomed(Handle())) {
        // A minimised window sits far off the screen, a maximised one over
        // it; what the user gets back is the normal place, kept in
        // work-area coordinates.
        WINDOWPLACEMENT placement{};
        placement.length = sizeof placement;
        GetWindowPlacement(Handle(), &placement);
        MONITORINFO info{};
        info.cbSize = sizeof info;
        GetMonitorInfoW(MonitorFromRect(&placement.rcNormalPosition, MONITOR_DEFAULTTONEAREST),
                        &info);
        return {placement.rcNormalPosition.left + info.rcWork.left - info.rcMonitor.left,
                placement.rcNormalPosition.top + info.rcWork.top - info.rcMonitor.top};
    }
    RECT r;
    GetWindowRect(Handle(), &r);
    return {r.left, r.top};
}

void TForm1::SetLeft(int left) {
    RECT r;
    GetWindowRect(Handle(), &r);
    SetWindowPos(Handle(), nullptr, left, r.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TForm1::SetTop(int top) {
    RECT r;
    GetWindowRect(Handle(), &r);
    SetWindowPos(Handle(), nullptr, r.left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

RECT TForm1::NormalRect() const {
    RECT r{};
    if (IsZoomed(Handle()) || IsIconic(Handle())) {
        WINDOWPLACEMENT placement{};
        placement.length = sizeof placement;
        GetWindowPlacement(Handle(), &placement);
        return placement.rcNormalPosition;
    }
    GetWindowRect(Handle(), &r);
    return r;
}

int TForm1::OuterWidth() {
    const RECT r = NormalRect();
    return r.right - r.left;
}

int TForm1::OuterHeight() {
    const RECT r = NormalRect();
    return r.bottom - r.top;
}

void TForm1::SetOuterSize(int width, int height) {
    const SIZE smallest = SmallestOuterSize();
    SetWindowPos(Handle(), nullptr, 0, 0, std::max<int>(width, smallest.cx),
                 std::max<int>(height, smallest.cy), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

bool TForm1::Maximized() {
    if (IsIconic(Handle())) {
        WINDOWPLACEMENT placement{};
        placement.length = sizeof placement;
        GetWindowPlacement(Handle(), &placement);
        return (placement.flags & WPF_RESTORETOMAXIMIZED) != 0;
    }
    return IsZoomed(Handle()) != FALSE || (!IsWindowVisible(Handle()) && maximizeOnShow_);
}

void TForm1::SetMaximized(bool maximized) {
    maximizeOnShow_ = maximized;
}

void TForm1::CursorHG() {
    busy_ = true;
    editor_->SetPointer(LoadCursorW(nullptr, IDC_WAIT));
    // The run handles no messages until it ends: show the hourglass now.
    SetCursor(LoadCursorW(nullptr, IDC_WAIT));
}

void TForm1::CursorDef() {
    busy_ = false;
    editor_->SetPointer(LoadCursorW(nullptr, IDC_IBEAM));
    RefreshPointer();
}

void TForm1::ShowMessage(const std::string& cp932Text) {
    ShowMessageBox(Handle(), cp932Text);
}

void TForm1::ShowListMessage(const app::messages::ListMessage& message) {
    MessageDialogOptions options;
    options.list = message.list;
    options.tail = message.tail;
    ShowMessageDialog(Handle(), message.head, options);
}

void TForm1::ShowError(const std::string& cp932Text) {
    ShowErrorBox(Handle(), cp932Text);
}

void TForm1::FocusFolderEdit() {
    SetFocus(Control(kFolderEditId));
}

void TForm1::FocusEditorFromButton() {
    // A command that put the focus elsewhere on purpose (the empty folder
    // field) keeps it there.
    const HWND field = Control(kFolderEditId);
    const HWND focus = GetFocus();
    if (focus != field && !IsChild(field, focus))
        SetFocus(editor_->Handle());
}

app::MainFormView::ExistingRaces TForm1::AskExistingRaces(const std::string& cp932Question) {
    MessageDialogOptions options;
    options.buttons = {app::messages::WriteAgainButton(), app::messages::OnlyNewButton(),
                       app::messages::CancelButton()};
    // Return does the harmless thing.
    options.defaultButton = 2;
    options.kind = MessageKind::Question;
    switch (ShowMessageDialog(Handle(), cp932Question, options)) {
    case 0:
        return ExistingRaces::WriteAgain;
    case 1:
        return ExistingRaces::OnlyNew;
    default:
        return ExistingRaces::Cancel;
    }
}

app::MainFormView::OddFigures TForm1::AskOddFigures(const std::string& cp932Question) {
    MessageDialogOptions options;
    options.buttons = {app::messages::WriteButton(), app::messages::ShowFirstLineButton(),
                       app::messages::CancelButton()};
    // Return does the harmless thing.
    options.defaultButton = 1;
    options.kind = MessageKind::Question;
    switch (ShowMessageDialog(Handle(), cp932Question, options)) {
    case 0:
        return OddFigures::Write;
    case 1:
        return OddFigures::ShowFirstLine;
    default:
        return OddFigures::Cancel;
    }
}

bool TForm1::AskRetry(const std::string& cp932Text) {
    MessageDialogOptions options;
    options.buttons = {app::messages::RetryButton(), app::messages::CancelButton()};
    options.kind = MessageKind::Error;
    return ShowMessageDialog(Handle(), cp932Text, options) == 0;
}

bool TForm1::Confirm(const std::string& cp932Question) {
    MessageDialogOptions options;
    options.buttons = {"OK", app::messages::CancelButton()};
    options.kind = MessageKind::Question;
    return ShowMessageDialog(Handle(), cp932Question, options) == 0;
}

namespace {
// A run shorter than this shows only the busy pointer.
constexpr ULONGLONG kShowProgressAfterMs = 500;
} // namespace

RECT TForm1::StripArea() const {
    RECT area{};
    bool first = true;
    for (const int id : kStripCovers) {
        RECT r;
        GetWindowRect(Control(id), &r);
        MapWindowPoints(nullptr, Handle(), reinterpret_cast<POINT*>(&r), 2);
        if (first)
            area = r;
        else
            UnionRect(&area, &area, &r);
        first = false;
    }
    return area;
}

void TForm1::RunWhileBusy(RunProgress& progress, const std::function<void()>& work) {
    const KernelHandle done(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    if (!done) {
        work();
        return;
    }
    // The controls take no input, so the text cannot change under the run;
    // the window itself still repaints, moves, and offers Cancel.
    const HWND focus = GetFocus();
    std::vector<HWND> disabled;
    for (HWND control : controls_)
        if (control && IsWindowEnabled(control)) {
            EnableWindow(control, FALSE);
            disabled.push_back(control);
        }
    // The find box is a window of its own; it waits for the run too.
    const HWND findBox = findBox_ ? findBox_->Handle() : nullptr;
    if (findBox && IsWindowEnabled(findBox)) {
        EnableWindow(findBox, FALSE);
        disabled.push_back(findBox);
    }
    running_ = true;
    progress_ = &progress;
    std::thread worker([&] {
        work();
        SetEvent(done.Get());
    });
    const ULONGLONG start = GetTickCount64();
    bool quit = false;
    WPARAM quitCode = 0;
    HANDLE wait = done.Get();
    for (;;) {
        const DWORD woke = MsgWaitForMultipleObjects(1, &wait, FALSE, 50, QS_ALLINPUT);
        if (woke == WAIT_OBJECT_0 || woke == WAIT_FAILED)
            break;
        if (!strip_ && GetTickCount64() - start >= kShowProgressAfterMs) {
            for (const int id : kStripCovers)
                ShowWindow(Control(id), SW_HIDE);
            strip_ = std::make_unique<RunStrip>(Handle(), instance_, formFont_.Get(), StripArea(),
                                                kCancelRunId);
        }
        if (strip_)
            strip_->Update(progress.linesDone, progress.linesTotal, progress.writing);
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                quit = true;
                quitCode = msg.wParam;
                continue;
            }
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    worker.join();
    if (strip_) {
        strip_.reset();
        for (const int id : kStripCovers)
            ShowWindow(Control(id), SW_SHOW);
    }
    progress_ = nullptr;
    running_ = false;
    for (HWND control : disabled)
        EnableWindow(control, TRUE);
    if (focus && IsWindow(focus))
        SetFocus(focus);
    if (quit)
        PostQuitMessage(static_cast<int>(quitCode));
}

void TForm1::RunFolderDialog(std::string& path) {
    TForm2 dialog(Handle(), path, dpi_);
    dialog.ShowModal();
}

} // namespace qorvex::win32
