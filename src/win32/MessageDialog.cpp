#include "win32/MessageDialog.h"

#include "win32/Application.h"
#include "win32/BoundWindow.h"
#include "win32/FontChoice.h"
#include "win32/GdiHandles.h"
#include "win32/SystemClipboard.h"
#include "win32/Text.h"

#include <algorithm>

namespace qorvex::win32 {
namespace {

constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD kExStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;
constexpr UINT kTextFormat = DT_LEFT | DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX;

// Design pixels at 96 dpi.
constexpr int kMargin = 12;
constexpr int kIconSize = 32;
constexpr int kIconGap = 10;
constexpr int kTextMaxWidth = 440;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 25;
constexpr int kButtonGap = 6;
constexpr int kButtonPadding = 16;
constexpr int kMinClientWidth = 180;

class MessageDialog {
public:
    MessageDialog(HWND owner, const std::string& text, const MessageDialogOptions& options)
        : owner_(owner), text_(Wide(text)), cp932Text_(text), options_(options),
          dpi_(WindowDpi(owner)), font_(CreateEditorFaceFont(dpi_)) {
        if (options_.buttons.empty())
            options_.buttons.push_back("OK");
        const int last = static_cast<int>(options_.buttons.size()) - 1;
        if (options_.cancelButton < 0 || options_.cancelButton > last)
            options_.cancelButton = last;
        options_.defaultButton = std::clamp(options_.defaultButton, 0, last);
        pressed_ = options_.cancelButton;
        // The edit control's way of breaking lines takes LF alone too.
        std::wstring normal;
        for (const wchar_t c : text_) {
            if (c == L'\n' && (normal.empty() || normal.back() != L'\r'))
                normal += L'\r';
            normal += c;
        }
        text_ = std::move(normal);
    }

    int Show() {
        const auto instance = GetModuleHandleW(nullptr);
        BoundWindow::RegisterDialogClass(instance, kMessageDialogClass);
        const std::wstring caption =
            options_.caption.empty() ? ApplicationTitle() : Wide(options_.caption);
        window_.Create(kExStyle, kMessageDialogClass, caption.c_str(), kStyle, 0, 0, 0, 0, owner_,
                       nullptr, instance);
        RunModal(window_.Handle(), owner_, done_, Button(options_.defaultButton));
        window_.Destroy();
        return pressed_;
    }

private:
    friend class win32::BoundWindow;

    int Scale(int pixels) const { return MulDiv(pixels, dpi_, 96); }

    HWND Button(int index) const {
        return GetDlgItem(window_.Handle(), kMessageFirstButtonId + index);
    }

    LRESULT OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
        switch (msg) {
        case WM_CREATE:
            CreateControls();
            return 0;
        case WM_COMMAND: {
            const int id = LOWORD(wParam);
            if (id == IDOK)
                Press(options_.defaultButton);
            else if (id == IDCANCEL)
                Press(options_.cancelButton);
            else if (id >= kMessageFirstButtonId &&
                     id < kMessageFirstButtonId + static_cast<int>(options_.buttons.size()))
                Press(id - kMessageFirstButtonId);
            return 0;
        }
        case WM_CLOSE:
            Press(options_.cancelButton);
            return 0;
        case DM_GETDEFID:
            return MAKELRESULT(kMessageFirstButtonId + options_.defaultButton, DC_HASDEFID);
        case WM_COPY:
            SystemClipboard(window_.Handle()).WriteText(cp932Text_);
            return 0;
        case WM_DRAWITEM: {
            const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
            if (item->CtlID != kMessageTextId)
                break;
            RECT area = item->rcItem;
            FillRect(item->hDC, &area, GetSysColorBrush(COLOR_BTNFACE));
            const SelectedObject selected(item->hDC, font_.Get());
            SetBkMode(item->hDC, TRANSPARENT);
            SetTextColor(item->hDC, GetSysColor(COLOR_BTNTEXT));
            DrawTextW(item->hDC, text_.c_str(), static_cast<int>(text_.size()), &area, kTextFormat);
            return TRUE;
        }
        case WM_PAINT: {
            PaintDC paint(window_.Handle());
            if (HICON icon = Icon())
                DrawIconEx(paint.Get(), Scale(kMargin), Scale(kMargin), icon, Scale(kIconSize),
                           Scale(kIconSize), 0, nullptr, DI_NORMAL);
            return 0;
        }
        default:
            break;
        }
        return DefWindowProcW(window_.Handle(), msg, wParam, lParam);
    }

    HICON Icon() const {
        switch (options_.kind) {
        case MessageKind::Error:
            return LoadIconW(nullptr, IDI_ERROR);
        case MessageKind::Question:
            return LoadIconW(nullptr, IDI_QUESTION);
        case MessageKind::Plain:
            break;
        }
        return nullptr;
    }

    void Press(int index) {
        pressed_ = index;
        done_ = true;
    }

    void CreateControls() {
        const HWND self = window_.Handle();
        const auto instance = GetModuleHandleW(nullptr);
        const WindowDC screen(nullptr);
        const SelectedObject selected(screen.Get(), font_.Get());

        // The text wraps at the widest a box should be; the box is no wider
        // than its text and buttons need.
        RECT text{0, 0, Scale(kTextMaxWidth), 0};
        DrawTextW(screen.Get(), text_.empty() ? L" " : text_.c_str(),
                  text_.empty() ? 1 : static_cast<int>(text_.size()), &text,
                  kTextFormat | DT_CALCRECT);
        const int textLeft = Scale(kMargin) + (Icon() ? Scale(kIconSize + kIconGap) : 0);
        const int textHeight = std::max<int>(text.bottom, Icon() ? Scale(kIconSize) : 0);

        std::vector<int> widths;
        int buttonsWidth = 0;
        for (const std::string& label : options_.buttons) {
            const int width = std::max(Scale(kButtonWidth), CaptionWidth(font_.Get(), Wide(label)) +
                                                                Scale(kButtonPadding));
            widths.push_back(width);
            buttonsWidth += width + (widths.size() > 1 ? Scale(kButtonGap) : 0);
        }
        const int clientWidth =
            std::max<int>({textLeft + text.right + Scale(kMargin),
                           buttonsWidth + 2 * Scale(kMargin), Scale(kMinClientWidth)});
        const int buttonsTop = Scale(kMargin) + textHeight + Scale(kMargin + 4);
        const int clientHeight = buttonsTop + Scale(kButtonHeight) + Scale(kMargin);

        HWND label = CreateWindowExW(
            0, L"STATIC", text_.c_str(), WS_CHILD | WS_VISIBLE | SS_OWNERDRAW | SS_NOPREFIX,
            textLeft, Scale(kMargin) + (textHeight - text.bottom) / 2, text.right, text.bottom,
            self, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kMessageTextId)), instance, nullptr);
        SendMessageW(label, WM_SETFONT, reinterpret_cast<WPARAM>(font_.Get()), FALSE);

        // The buttons sit in the middle, in the order given.
        int x = (clientWidth - buttonsWidth) / 2;
        for (std::size_t i = 0; i < options_.buttons.size(); ++i) {
            const bool isDefault = static_cast<int>(i) == options_.defaultButton;
            HWND button = CreateWindowExW(
                0, L"BUTTON", Wide(options_.buttons[i]).c_str(),
                WS_CHILD | WS_VISIBLE | WS_TABSTOP | (isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON),
                x, buttonsTop, widths[i], Scale(kButtonHeight), self,
                reinterpret_cast<HMENU>(static_cast<INT_PTR>(kMessageFirstButtonId + i)), instance,
                nullptr);
            SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(font_.Get()), FALSE);
            x += widths[i] + Scale(kButtonGap);
        }
        Place(clientWidth, clientHeight);
    }

    // Centred on the owner (or the screen), kept on the owner's monitor.
    void Place(int clientWidth, int clientHeight) {
        RECT outer{0, 0, clientWidth, clientHeight};
        AdjustWindowRectEx(&outer, kStyle, FALSE, kExStyle);
        const int width = outer.right - outer.left;
        const int height = outer.bottom - outer.top;
        MONITORINFO monitor{};
        monitor.cbSize = sizeof monitor;
        GetMonitorInfoW(MonitorFromWindow(owner_, MONITOR_DEFAULTTOPRIMARY), &monitor);
        RECT around = monitor.rcWork;
        if (owner_ && IsWindowVisible(owner_) && !IsIconic(owner_))
            GetWindowRect(owner_, &around);
        const RECT& work = monitor.rcWork;
        const int x = std::clamp<int>(around.left + (around.right - around.left - width) / 2,
                                      work.left, std::max<int>(work.left, work.right - width));
        const int y = std::clamp<int>(around.top + (around.bottom - around.top - height) / 2,
                                      work.top, std::max<int>(work.top, work.bottom - height));
        SetWindowPos(window_.Handle(), nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    }

    HWND owner_;
    std::wstring text_;
    std::string cp932Text_;
    MessageDialogOptions options_;
    int dpi_;
    Font font_;
    int pressed_ = 0;
    bool done_ = false;
    BoundWindow window_{*this}; // last: the window goes first
};

} // namespace

int ShowMessageDialog(HWND owner, const std::string& text, const MessageDialogOptions& options) {
    MessageDialog dialog(owner, text, options);
    return dialog.Show();
}

} // namespace qorvex::win32
