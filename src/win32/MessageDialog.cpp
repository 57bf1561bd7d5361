/*
 * Shows a modal message box and returns the index of the button that ended it. ShowMessageDialog
 * builds a MessageDialog, whose constructor brings text and options into a usable form; Show then
 * creates the window with no size. WM_CREATE leads to CreateControls, which measures everything
 * with the box's own font, lays out the controls and has Place give the window its size and
 * position. Button, keyboard and close messages end in Press, which sets pressed_ and done_; done_
 * is what Show hands to RunModal, and pressed_ is what it returns.
 */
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

// Both styles go to the window's creation and to AdjustWindowRectEx, so the computed frame matches
// the real one; change them here, not at one use. Without WS_VISIBLE the box stays hidden while it
// is being laid out.
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD kExStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;
// Shared by Measure and the WM_DRAWITEM drawing: with different flags the text would wrap at other
// places than measured and be cut off. DT_NOPREFIX keeps an "&" in a file name visible.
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
// The fewest list lines a box shows, however small the screen.
constexpr int kMinListLines = 3;

// CR LF line breaks, as the edit control and the drawing want them.
std::wstring WithCrLf(const std::wstring& text) {
    std::wstring normal;
    for (const wchar_t c : text) {
        // A line feed that already follows a carriage return is left alone, so "a\r\nb" stays as
        // it is and "a\nb" becomes "a\r\nb".
        if (c == L'\n' && (normal.empty() || normal.back() != L'\r'))
            normal += L'\r';
        normal += c;
    }
    return normal;
}

// Builds the text for the clipboard, still in Shift-JIS: text "A", list "b", "c" and tail "D" give
// "A\nb\nc\nD". An empty tail adds no line.
std::string WholeText(const std::string& text, const MessageDialogOptions& options) {
    std::string whole = text;
    for (const std::string& line : options.list)
        whole += "\n" + line;
    if (!options.tail.empty())
        whole += "\n" + options.tail;
    return whole;
}

// The break goes in front of a line once there is text before it, so "a" and "b" give "a\r\nb"
// with no blank row after them.
std::wstring ListText(const std::vector<std::string>& lines) {
    std::wstring text;
    for (const std::string& line : lines)
        text += (text.empty() ? L"" : L"\r\n") + Wide(line);
    return text;
}

class MessageDialog {
public:
    // The options are copied because the lines below adjust them; the caller's stay unchanged.
    MessageDialog(HWND owner, const std::string& text, const MessageDialogOptions& options)
        : owner_(owner), text_(WithCrLf(Wide(text))), tail_(WithCrLf(Wide(options.tail))),
          list_(ListText(options.list)), cp932Text_(WholeText(text, options)), options_(options),
          dpi_(WindowDpi(owner)), font_(CreateEditorFaceFont(dpi_)) {
        if (options_.buttons.empty())
            options_.buttons.push_back("OK");
        // At least one button exists by now, so last is 0 or more and the clamp below has a valid
        // range.
        const int last = static_cast<int>(options_.buttons.size()) - 1;
        // With three buttons, a cancelButton of -1 or 5 becomes 2, and a defaultButton of 7
        // becomes 2 as well.
        if (options_.cancelButton < 0 || options_.cancelButton > last)
            options_.cancelButton = last;
        options_.defaultButton = std::clamp(options_.defaultButton, 0, last);
        // The answer if the modal loop ends without a Press.
        pressed_ = options_.cancelButton;
    }

    int Show() {
        const auto instance = GetModuleHandleW(nullptr);
        BoundWindow::RegisterDialogClass(instance, kMessageDialogClass);
        const std::wstring caption =
            options_.caption.empty() ? ApplicationTitle() : Wide(options_.caption);
        window_.Create(kExStyle, kMessageDialogClass, caption.c_str(), kStyle, 0, 0, 0, 0, owner_,
                       nullptr, instance);
        // The buttons already exist here, since WM_CREATE is handled during the window's creation;
        // that is why Button can find the default one.
        RunModal(window_.Handle(), owner_, done_, Button(options_.defaultButton));
        window_.Destroy();
        return pressed_;
    }

private:
    friend class win32::BoundWindow;

    // MulDiv rounds to the nearest pixel: 75 at 144 dpi gives 113.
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
            // IDOK and IDCANCEL come from the dialog keyboard handling, such as Escape. They lie
            // far below the buttons' ids, which with three buttons run from 1000 to 1002; other
            // ids, like those of the scrolling texts, are ignored.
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
            // Tells the dialog keyboard handling which button Return presses, as the ids here are
            // not the usual IDOK.
            return MAKELRESULT(kMessageFirstButtonId + options_.defaultButton, DC_HASDEFID);
        case WM_COPY:
            SystemClipboard(window_.Handle()).WriteText(cp932Text_);
            return 0;
        case WM_DRAWITEM: {
            const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
            // Leaves the switch, so DefWindowProcW gets the message.
            if (item->CtlID != kMessageTextId && item->CtlID != kMessageTailId)
                break;
            // Drawn from the member strings, the same ones CreateControls measured to size these
            // controls.
            const std::wstring& shown = item->CtlID == kMessageTextId ? text_ : tail_;
            RECT area = item->rcItem;
            FillRect(item->hDC, &area, GetSysColorBrush(COLOR_BTNFACE));
            const SelectedObject selected(item->hDC, font_.Get());
            SetBkMode(item->hDC, TRANSPARENT);
            SetTextColor(item->hDC, GetSysColor(COLOR_BTNTEXT));
            DrawTextW(item->hDC, shown.c_str(), static_cast<int>(shown.size()), &area, kTextFormat);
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

    // Null means no icon. CreateControls asks this too, to decide whether to reserve the icon's
    // column, so layout and painting agree. System icons loaded this way are shared and must not
    // be destroyed.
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

    // Just records the answer; the window lives on until RunModal returns and Show destroys it.
    void Press(int index) {
        pressed_ = index;
        done_ = true;
    }

    struct Extent {
        int cx = 0;
        int cy = 0;
    };

    // The size `text` takes wrapped at `width` (nothing for no text).
    Extent Measure(HDC dc, const std::wstring& text, int width, UINT format = kTextFormat) const {
        if (text.empty())
            return {};
        // DT_CALCRECT draws nothing but fits the rectangle to the text. As it starts at 0,0, right
        // and bottom are the width and height.
        RECT r{0, 0, width, 0};
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, format | DT_CALCRECT);
        return {static_cast<int>(r.right), static_cast<int>(r.bottom)};
    }

    // The widest line of the texts, unwrapped: file names and paths are not
    // to be broken while the screen has room for them.
    int WidestLine(HDC dc) const {
        int widest = 0;
        for (const std::wstring* text : {&text_, &list_, &tail_}) {
            std::size_t start = 0;
            // The "<=" allows one pass with start at the end of the text, where nothing is
            // measured; the step below then goes past the end and stops the loop.
            while (start <= text->size()) {
                std::size_t end = text->find(L'\r', start);
                if (end == std::wstring::npos)
                    end = text->size();
                SIZE size{};
                if (end > start)
                    GetTextExtentPoint32W(dc, text->c_str() + start, static_cast<int>(end - start),
                                          &size);
                widest = std::max<int>(widest, size.cx);
                // Skips the CR and the LF: in "ab\r\ncd" the second line starts at 2 + 2 = 4. This
                // relies on the two-character breaks the constructor's helpers produce.
                start = end + 2;
            }
        }
        return widest;
    }

    // An owner-drawn static control: its painting comes back to OnMessage as WM_DRAWITEM. The text
    // is also set as the window text, where other code can read it.
    HWND MakeText(int id, const std::wstring& text, int x, int y, int width, int height) {
        HWND control = CreateWindowExW(
            0, L"STATIC", text.c_str(), WS_CHILD | WS_VISIBLE | SS_OWNERDRAW | SS_NOPREFIX, x, y,
            width, height, window_.Handle(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
            GetModuleHandleW(nullptr), nullptr);
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_.Get()), FALSE);
        return control;
    }

    // A read-only text that scrolls, for a list or a text too long for
    // the screen.
    HWND MakeScrolling(int id, const std::wstring& text, int x, int y, int width, int height) {
        // Without ES_AUTOHSCROLL the edit control wraps long lines at its width instead of
        // scrolling sideways. It has no WS_TABSTOP, so Tab moves among the buttons.
        HWND control = CreateWindowExW(
            WS_EX_CLIENTEDGE, L"EDIT", text.c_str(),
            WS_CHILD | WS_VISIBLE | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL, x, y,
            width, height, window_.Handle(), reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
            GetModuleHandleW(nullptr), nullptr);
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_.Get()), FALSE);
        return control;
    }

    // Runs inside WM_CREATE. It works in a fixed order: the wrap width, the sizes of the texts,
    // the heights that fit the work area, then the client size, and last the controls and the
    // window itself.
    void CreateControls() {
        const HWND self = window_.Handle();
        const auto instance = GetModuleHandleW(nullptr);
        const WindowDC screen(nullptr);
        // Measuring needs the font the controls will use. Declared after the DC, this is destroyed
        // before it.
        const SelectedObject selected(screen.Get(), font_.Get());
        TEXTMETRICW metrics{};
        GetTextMetricsW(screen.Get(), &metrics);
        const int lineHeight = metrics.tmHeight;

        // What the work area leaves for the client area.
        const RECT work = WorkArea();
        // Adjusting an empty rectangle leaves just the borders and the caption, which are then
        // taken off the work area.
        RECT frame{0, 0, 0, 0};
        AdjustWindowRectEx(&frame, kStyle, FALSE, kExStyle);
        const int maxClientWidth = (work.right - work.left) - (frame.right - frame.left);
        const int maxClientHeight = (work.bottom - work.top) - (frame.bottom - frame.top);

        // At 96 dpi the text starts at 12, or at 12 + 42 = 54 beside an icon.
        const int textLeft = Scale(kMargin) + (Icon() ? Scale(kIconSize + kIconGap) : 0);
        const int scrollWidth =
            GetSystemMetrics(SM_CXVSCROLL) + 2 * GetSystemMetrics(SM_CXEDGE) + Scale(4);
        // The text wraps at the widest a box should be, or wider for a line
        // that would break a name, up to the screen's width.
        const int roomWidth = std::max(Scale(kTextMaxWidth),
                                       maxClientWidth - textLeft - Scale(kMargin) - scrollWidth);
        // The std::max above keeps the upper bound from falling under the lower one, which
        // std::clamp requires. At 96 dpi with a room of 1300, a widest line of 200 gives 440, 600
        // gives 600 and 2000 gives 1300.
        const int wrap = std::clamp(WidestLine(screen.Get()), Scale(kTextMaxWidth), roomWidth);
        // An empty text is measured as one space, so its control still gets the height of a line.
        const Extent head = Measure(screen.Get(), text_.empty() ? std::wstring(L" ") : text_, wrap);
        const Extent tail = Measure(screen.Get(), tail_, wrap);
        // Without DT_WORDBREAK the list is measured unwrapped, one row to a line.
        const Extent list =
            Measure(screen.Get(), list_, wrap, DT_LEFT | DT_NOPREFIX | DT_EXPANDTABS);

        std::vector<int> widths;
        int buttonsWidth = 0;
        for (const std::string& label : options_.buttons) {
            const int width = std::max(Scale(kButtonWidth), CaptionWidth(font_.Get(), Wide(label)) +
                                                                Scale(kButtonPadding));
            widths.push_back(width);
            // The gap counts from the second button on: three of 75 take 75 + 6 + 75 + 6 + 75 =
            // 237 at 96 dpi.
            buttonsWidth += width + (widths.size() > 1 ? Scale(kButtonGap) : 0);
        }
        const int gap = Scale(kMargin / 2);
        // The space above the buttons, the buttons and the bottom margin: 16 + 25 + 12 = 53 at 96
        // dpi. The sums for buttonsTop and clientHeight below must use the same parts.
        const int buttonsPart = Scale(kMargin + 4) + Scale(kButtonHeight) + Scale(kMargin);
        // Room for the text, the list and the tail together.
        const int room = maxClientHeight - Scale(kMargin) - buttonsPart;
        // Includes the gap above the tail, so a box without a tail has no stray gap.
        const int tailPart = tail.cy > 0 ? tail.cy + gap : 0;
        const bool hasList = !options_.list.empty();
        const int listBorder = 2 * GetSystemMetrics(SM_CYEDGE) + Scale(4);
        int listHeight = 0;
        bool headScrolls = false;
        if (hasList) {
            const int fewest = kMinListLines * lineHeight + listBorder;
            // As high as its lines need, within what the other parts leave. With 16-pixel lines
            // and a border of 8, fewest is 56: two lines take 40, forty lines with 400 pixels left
            // take 400, and with hardly any space left they still get 56. The bounds cannot cross,
            // as the lower is at most fewest and the upper at least that.
            listHeight = std::clamp(list.cy + listBorder, std::min(fewest, list.cy + listBorder),
                                    std::max(fewest, room - head.cy - tailPart - gap));
        } else if (head.cy + tailPart > room) {
            // Reached when there is no list to give way, so the text itself has to scroll.
            headScrolls = true;
        }
        const int headHeight =
            headScrolls ? std::max(kMinListLines * lineHeight, room - tailPart) : head.cy;
        // The list's scroll bar is counted with the list; a scrolling text adds its own to
        // whatever is widest.
        const int textWidth =
            std::max<int>({head.cx, tail.cx, hasList ? list.cx + scrollWidth : 0}) +
            (headScrolls ? scrollWidth : 0);
        const int iconHeight = Icon() ? Scale(kIconSize) : 0;
        // A short text still leaves the icon its full height.
        const int bodyHeight =
            std::max(headHeight + (hasList ? gap + listHeight : 0) + tailPart, iconHeight);
        // For a 50-pixel text beside an icon and one button at 96 dpi, the candidates are 54 + 50
        // + 12 = 116, 75 + 24 = 99 and 180, so the box is 180 wide.
        const int clientWidth =
            std::max<int>({textLeft + textWidth + Scale(kMargin), buttonsWidth + 2 * Scale(kMargin),
                           Scale(kMinClientWidth)});
        const int buttonsTop = Scale(kMargin) + bodyHeight + Scale(kMargin + 4);
        const int clientHeight = buttonsTop + Scale(kButtonHeight) + Scale(kMargin);

        int y = Scale(kMargin);
        // A single 16-pixel line beside a 32-pixel icon moves down by 8. Nothing follows the text
        // in this case, so the shift affects no other control.
        if (!hasList && !headScrolls && tail.cy == 0)
            y += (bodyHeight - head.cy) / 2; // beside the icon, in its middle
        if (headScrolls)
            MakeScrolling(kMessageTextId, text_, textLeft, y, textWidth, headHeight);
        else
            MakeText(kMessageTextId, text_, textLeft, y, head.cx, head.cy);
        y += headHeight;
        if (hasList) {
            y += gap;
            MakeScrolling(kMessageListId, list_, textLeft, y, textWidth, listHeight);
            y += listHeight;
        }
        if (tail.cy > 0)
            MakeText(kMessageTailId, tail_, textLeft, y + gap, tail.cx, tail.cy);

        // The buttons sit in the middle, in the order given.
        int x = (clientWidth - buttonsWidth) / 2;
        // A button's id is the first id plus its index, which OnMessage subtracts again. Creation
        // order is also the Tab order.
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
        // Comes last, as the window's size follows from the layout above.
        Place(clientWidth, clientHeight);
    }

    // The work area of the owner's monitor (or the primary one).
    RECT WorkArea() const {
        MONITORINFO monitor{};
        monitor.cbSize = sizeof monitor;
        GetMonitorInfoW(MonitorFromWindow(owner_, MONITOR_DEFAULTTOPRIMARY), &monitor);
        return monitor.rcWork;
    }

    // Centred on the owner (or the screen), kept on the owner's monitor.
    void Place(int clientWidth, int clientHeight) {
        RECT outer{0, 0, clientWidth, clientHeight};
        AdjustWindowRectEx(&outer, kStyle, FALSE, kExStyle);
        const int width = outer.right - outer.left;
        const int height = outer.bottom - outer.top;
        const RECT work = WorkArea();
        // A hidden or minimised owner has no useful position, so the box is then centred in the
        // work area.
        RECT around = work;
        if (owner_ && IsWindowVisible(owner_) && !IsIconic(owner_))
            GetWindowRect(owner_, &around);
        // With a work area from 0 to 1920, an owner from 1600 to 1900 and a box 400 wide, the
        // centre gives 1550 and the clamp 1520. A box wider than the work area starts at its left
        // edge; the inner std::max keeps the clamp's bounds in order. The same goes for y.
        const int x = std::clamp<int>(around.left + (around.right - around.left - width) / 2,
                                      work.left, std::max<int>(work.left, work.right - width));
        const int y = std::clamp<int>(around.top + (around.bottom - around.top - height) / 2,
                                      work.top, std::max<int>(work.top, work.bottom - height));
        SetWindowPos(window_.Handle(), nullptr, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    }

    HWND owner_;
    std::wstring text_;
    std::wstring tail_;
    std::wstring list_;
    std::string cp932Text_;
    MessageDialogOptions options_;
    // Must stay ahead of font_: members are initialised in the order declared, and the font is
    // made for this dpi.
    int dpi_;
    Font font_;
    int pressed_ = 0;
    bool done_ = false;
    BoundWindow window_{*this}; // last: the window goes first
};

} // namespace

// Blocks until the box is answered; the dialog and its strings live on the stack for just that
// long.
int ShowMessageDialog(HWND owner, const std::string& text, const MessageDialogOptions& options) {
    MessageDialog dialog(owner, text, options);
    return dialog.Show();
}

} // namespace qorvex::win32
