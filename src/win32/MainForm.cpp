// The main window itself: its class, construction, the controls' layout at
// the window's DPI, the status bar and the messages it handles.

#include "win32/MainForm.h"

#include "app/CaretStatus.h"
#include "app/Messages.h"
#include "win32/Application.h"
#include "win32/FontChoice.h"
#include "win32/MainFormLayout.h"
#include "win32/Text.h"

#include <commctrl.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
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

} // namespace qorvex::win32
