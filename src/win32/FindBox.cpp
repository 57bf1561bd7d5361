/*
 * Turns keys and button presses in a small tool window into searches and replacements in the
 * editor. Open builds the window on first use; its creation message makes the controls without
 * size or place, and Layout then sizes them and the window for one of two forms. A search reads
 * its field afresh, converts it to Shift-JIS, runs on the editor, and hands the outcome to
 * SayFound, which words it and may move the box. One table of captions drives creation, layout and
 * font changes, so a control added there also needs its case in the chains that sort controls by
 * id.
 */
#include "win32/FindBox.h"

#include "app/Messages.h"
#include "win32/Application.h"
#include "win32/FontChoice.h"
#include "win32/Text.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#ifndef WM_DPICHANGED
// The Windows headers define this message only when the program targets a recent enough Windows;
// the handler below needs the number in either case.
#define WM_DPICHANGED 0x02E0
#endif

// <windows.h> brings in <commdlg.h>, whose FindText and ReplaceText name
// its own dialogs: the editor's functions of those names are meant here.
#undef FindText
#undef ReplaceText

namespace qorvex::win32 {
namespace {

// Both style values serve twice, in Create and in Layout's AdjustWindowRectEx. They have to agree,
// or the client area comes out a different size from the one Layout worked out.
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD kExStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;

// Design pixels at 96 dpi.
constexpr int kMargin = 10;
constexpr int kGap = 6;
// A button is 25 high, so a step of 31 leaves 6 between rows, the same as kGap.
constexpr int kRowStep = 31;
constexpr int kFieldWidth = 240;
constexpr int kFieldHeight = 22;
constexpr int kButtonWidth = 96;
constexpr int kButtonHeight = 25;
constexpr int kButtonPadding = 16;
constexpr int kTextHeight = 16;

bool IsLabel(int id) {
    return id == kFindLabelId || id == kReplaceLabelId;
}

bool IsField(int id) {
    return id == kFindFieldId || id == kReplaceFieldId;
}

// The match-case box is left out although its window class is BUTTON too: Return on it must
// search, not tick it, and Layout must not put it in the button column.
bool IsButton(int id) {
    return id == kFindNextBtnId || id == kFindPreviousBtnId || id == kReplaceBtnId ||
           id == kReplaceAllBtnId || id == IDCANCEL;
}

// Shown only in the replace form.
bool ReplaceOnly(int id) {
    return id == kReplaceLabelId || id == kReplaceFieldId || id == kReplaceBtnId ||
           id == kReplaceAllBtnId;
}

} // namespace

// Only the font is made here, at the owner's scale; the window waits for Open. The editor is held
// by reference, so it has to outlive the box.
FindBox::FindBox(HWND owner, EditorWindow& editor, Notice notice)
    : owner_(owner), editor_(editor), notice_(std::move(notice)), dpi_(WindowDpi(owner)),
      font_(CreateEditorFaceFont(dpi_)) {}

// The window starts with no size. WM_CREATE arrives inside this call and makes the controls; the
// caller then has to run Layout before showing anything.
void FindBox::Create() {
    const auto instance = GetModuleHandleW(nullptr);
    BoundWindow::RegisterDialogClass(instance, kFindBoxClass);
    window_.Create(kExStyle, kFindBoxClass, ApplicationTitle().c_str(), kStyle, 0, 0, 0, 0, owner_,
                   nullptr, instance);
}

// Makes the controls of both forms at once, all at zero size. Layout later shows, hides and places
// them, so switching between find and replace never creates or destroys a control.
void FindBox::CreateControls() {
    const HWND self = Handle();
    const auto instance = GetModuleHandleW(nullptr);
    // Creation order is the tab order.
    for (const FindBoxCaption& item : kFindBoxCaptions) {
        const wchar_t* kind = L"BUTTON";
        DWORD style = WS_CHILD | WS_VISIBLE;
        DWORD exStyle = 0;
        if (IsLabel(item.id)) {
            kind = L"STATIC";
            style |= SS_LEFT;
        } else if (IsField(item.id)) {
            kind = L"EDIT";
            style |= WS_TABSTOP | ES_AUTOHSCROLL;
            exStyle = WS_EX_CLIENTEDGE;
        } else if (item.id == kMatchCaseId) {
            style |= WS_TABSTOP | BS_AUTOCHECKBOX;
        } else if (item.id == kFindStatusId) {
            kind = L"STATIC";
            // Without SS_NOPREFIX an ampersand in a message, which may quote the search text,
            // would underline the next letter instead of showing. A message too long for the line
            // ends in an ellipsis.
            style |= SS_LEFTNOWORDWRAP | SS_NOPREFIX | SS_ENDELLIPSIS;
        } else {
            style |= WS_TABSTOP | (item.id == kFindNextBtnId ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
        }
        // For a child window the menu argument carries the control's id, which is what Control and
        // WM_COMMAND go by.
        HWND control = CreateWindowExW(
            exStyle, kind, Caption(item.caption).c_str(), style, 0, 0, 0, 0, self,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(item.id)), instance, nullptr);
        if (!control)
            throw std::runtime_error(app::messages::FindBoxNotCreated());
        // A control keeps the handle but does not own the font, so font_ has to live as long as
        // the controls use it.
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_.Get()), FALSE);
    }
}

// Widths come from the captions, heights from the fixed rows. At 96 dpi the find form has its
// status line at 10 + 3 * 31 + 3 = 106 and is 106 + 16 + 10 = 132 high; the replace form has it at
// 168 and is 194 high.
void FindBox::Layout(bool replace) {
    replaceShown_ = replace;
    int labelWidth = 0;
    int buttonWidth = Scale(kButtonWidth);
    // Every caption is measured, also those the find form hides, so the columns keep their places
    // when the form changes.
    for (const FindBoxCaption& item : kFindBoxCaptions) {
        if (IsLabel(item.id))
            labelWidth = std::max(labelWidth, CaptionWidth(font_.Get(), Caption(item.caption)));
        else if (IsButton(item.id))
            buttonWidth = std::max(buttonWidth, CaptionWidth(font_.Get(), Caption(item.caption)) +
                                                    Scale(kButtonPadding));
    }
    const int margin = Scale(kMargin);
    const int fieldLeft = margin + labelWidth + Scale(kGap);
    const int buttonLeft = fieldLeft + Scale(kFieldWidth) + Scale(kGap + kGap);
    const int clientWidth = buttonLeft + buttonWidth + margin;
    const auto rowTop = [&](int row) { return margin + row * Scale(kRowStep); };
    // Labels and fields are centred on the height of a button, so that a row lines up: at 96 dpi a
    // label goes down by (25 - 16) / 2 = 4 and a field by 1.
    const int textDown = (Scale(kButtonHeight) - Scale(kTextHeight)) / 2;
    const int fieldDown = (Scale(kButtonHeight) - Scale(kFieldHeight)) / 2;

    // The left column: the fields, then the match-case box; the buttons
    // down the right; the status line across the bottom.
    const int checkRow = replace ? 2 : 1;
    // These counts have to match the buttons in kFindBoxCaptions that each form shows, Close
    // included; with one button more, the status line would lie over the last.
    const int buttonRows = replace ? 5 : 3;
    const int statusTop = rowTop(buttonRows) + Scale(kGap) / 2;
    const int clientHeight = statusTop + Scale(kTextHeight) + margin;
    int buttonRow = 0;
    for (const FindBoxCaption& item : kFindBoxCaptions) {
        HWND control = Control(item.id);
        const bool shown = replace || !ReplaceOnly(item.id);
        // A hidden control is skipped before the button row is counted, so the buttons close up:
        // Close stands in row 4 of the replace form and in row 2 of the find form.
        ShowWindow(control, shown ? SW_SHOWNA : SW_HIDE);
        if (!shown)
            continue;
        RECT r{};
        switch (item.id) {
        case kFindLabelId:
        case kReplaceLabelId: {
            const int row = item.id == kFindLabelId ? 0 : 1;
            r = {margin, rowTop(row) + textDown, fieldLeft - Scale(kGap) / 2,
                 rowTop(row) + textDown + Scale(kTextHeight)};
            break;
        }
        case kFindFieldId:
        case kReplaceFieldId: {
            const int row = item.id == kFindFieldId ? 0 : 1;
            r = {fieldLeft, rowTop(row) + fieldDown, fieldLeft + Scale(kFieldWidth),
                 rowTop(row) + fieldDown + Scale(kFieldHeight)};
            break;
        }
        case kMatchCaseId:
            r = {margin, rowTop(checkRow) + textDown, fieldLeft + Scale(kFieldWidth),
                 rowTop(checkRow) + textDown + Scale(kTextHeight)};
            break;
        case kFindStatusId:
            r = {margin, statusTop, clientWidth - margin, statusTop + Scale(kTextHeight)};
            break;
        // Whatever has no case above is taken for a button and goes to the next free row, in table
        // order.
        default:
            r = {buttonLeft, rowTop(buttonRow), buttonLeft + buttonWidth,
                 rowTop(buttonRow) + Scale(kButtonHeight)};
            ++buttonRow;
            break;
        }
        // Nothing is repainted per control; the InvalidateRect at the end redraws the whole box
        // once.
        MoveWindow(control, r.left, r.top, r.right - r.left, r.bottom - r.top, FALSE);
    }
    // The sizes so far are of the client area; the caption and frame are added here. The window's
    // position is left alone, so a box the user has moved stays there.
    RECT outer{0, 0, clientWidth, clientHeight};
    AdjustWindowRectEx(&outer, kStyle, FALSE, kExStyle);
    SetWindowPos(Handle(), nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(Handle(), nullptr, TRUE);
}

// Reads the box's own size, so Layout has to come first.
void FindBox::PlaceBesideEditor() {
    // Over the top right of the editor, clear of its scroll bar, and on the
    // work area of the editor's monitor.
    RECT editor{};
    GetWindowRect(editor_.Handle(), &editor);
    RECT box{};
    GetWindowRect(Handle(), &box);
    const int width = box.right - box.left;
    const int height = box.bottom - box.top;
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(editor_.Handle(), MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& work = monitor.rcWork;
    // std::clamp needs its upper bound not below the lower one, hence the inner max: a box wider
    // than the work area goes to its left edge. With a work area of 0 to 1920, an editor ending at
    // 1900 and a box 400 wide, x is 1900 - 400 - 32 = 1468, under the limit of 1520.
    const int x = std::clamp<int>(editor.right - width - Scale(32), work.left,
                                  std::max<int>(work.left, work.right - width));
    const int y = std::clamp<int>(editor.top + Scale(16), work.top,
                                  std::max<int>(work.top, work.bottom - height));
    SetWindowPos(Handle(), nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Moves the box up or down only. It counts as in the way when it touches the match's row anywhere
// across the editor, not just over the matched text.
void FindBox::KeepClearOfTheMatch() {
    if (!Visible())
        return;
    // The row the match ends on, across the editor, in screen pixels.
    const TKelEdit& edit = editor_.Editor();
    RECT editor{};
    GetWindowRect(editor_.Handle(), &editor);
    // The caret is in the editor's client pixels, the box in screen pixels, so one has to be
    // converted before they are compared.
    POINT caret{edit.View().FCaretX, edit.View().FCaretY};
    ClientToScreen(editor_.Handle(), &caret);
    const RECT row{editor.left, caret.y, editor.right, caret.y + edit.View().FRowHeight};
    RECT box{};
    GetWindowRect(Handle(), &box);
    RECT overlap{};
    if (!IntersectRect(&overlap, &box, &row))
        return;
    // Below the row, or else above it, while the box stays on the work area.
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(Handle(), MONITOR_DEFAULTTONEAREST), &monitor);
    const int height = box.bottom - box.top;
    // With the row at 500 to 520, a gap of 6 and a box 160 high, y is 526. If the work area ends
    // at 680, 526 + 160 is too low, and the box goes to 500 - 6 - 160 = 334.
    int y = row.bottom + Scale(kGap);
    if (y + height > monitor.rcWork.bottom)
        y = row.top - Scale(kGap) - height;
    if (y < monitor.rcWork.top)
        return; // no room clear of it
    SetWindowPos(Handle(), nullptr, box.left, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void FindBox::Open(bool replace) {
    // Asked before anything here moves the keyboard. When it is in the box already, what the user
    // typed there must not give way to the editor's selection.
    const bool fromOutside = !Contains(GetFocus());
    if (!Handle())
        Create();
    if (fromOutside) {
        const std::string selected = editor_.Editor().SelectedRowText();
        if (!selected.empty())
            SetDlgItemTextW(Handle(), kFindFieldId, Wide(selected).c_str());
    }
    Layout(replace);
    SetDlgItemTextW(Handle(), kFindStatusId, L"");
    // Only the first opening chooses a place; later ones leave the box where it was.
    if (!placed_) {
        PlaceBesideEditor();
        placed_ = true;
    }
    ShowWindow(Handle(), SW_SHOW);
    SetActiveWindow(Handle());
    HWND field = Control(kFindFieldId);
    // Activating the box can put the keyboard back in the control that last had it, so the search
    // field is given it afterwards.
    SetFocus(field);
    SendMessageW(field, EM_SETSEL, 0, -1);
}

void FindBox::Close() {
    if (!Visible())
        return;
    ShowWindow(Handle(), SW_HIDE);
    // An owner disabled by a modal dialog is not brought forward.
    if (IsWindowEnabled(owner_))
        SetActiveWindow(owner_);
    SetFocus(editor_.Handle());
}

bool FindBox::Contains(HWND window) const {
    return window && Handle() && (window == Handle() || IsChild(Handle(), window));
}

// The message loop has to offer each message here before it dispatches it. On true the message is
// used up and must not be handled again.
bool FindBox::PreTranslateMessage(MSG& msg) {
    if (!Contains(msg.hwnd))
        return false;
    // Return on a button presses that button, as in a dialog; anywhere
    // else it is Find Next.
    if (msg.message == WM_KEYDOWN && msg.wParam == VK_RETURN && msg.hwnd != Handle() &&
        IsButton(GetDlgCtrlID(msg.hwnd))) {
        SendMessageW(msg.hwnd, BM_CLICK, 0, 0);
        return true;
    }
    return IsDialogMessageW(Handle(), &msg) != 0;
}

std::wstring FindBox::FieldText(int id) const {
    HWND field = Control(id);
    // GetWindowTextW counts the closing null in the size it is given, hence one more than the
    // length. For "abc" the buffer holds 4, the call returns 3 and the text is cut to that; an
    // empty field gives an empty string.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(field)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(
        GetWindowTextW(field, text.data(), static_cast<int>(text.size()))));
    return text;
}

// The text is written even when the result is false, so a caller must not use it then.
bool FindBox::FieldCp932(int id, std::string& text) {
    bool lossy = false;
    text = Cp932(FieldText(id), lossy);
    if (lossy)
        Say(app::messages::FindTextNotShiftJis(id == kReplaceFieldId));
    return !lossy;
}

bool FindBox::MatchCase() const {
    return SendMessageW(Control(kMatchCaseId), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

bool FindBox::CanEdit() {
    // Exec disables the editor while it reads the text.
    return !editor_.Editor().ReadOnly() && IsWindowEnabled(editor_.Handle());
}

// An empty text clears the status line of a visible box. While the box is hidden an empty text is
// dropped, so the notice function is called only with something to say.
void FindBox::Say(const std::string& cp932) {
    if (Visible())
        SetDlgItemTextW(Handle(), kFindStatusId, Wide(cp932).c_str());
    else if (!cp932.empty() && notice_)
        notice_(cp932);
}

// A wrapped search has found a match too, so the box gets out of its way just the same.
void FindBox::SayFound(TFindResult result, bool forward, const std::string& what) {
    switch (result) {
    case TFindResult::Found:
        Say({});
        KeepClearOfTheMatch();
        break;
    case TFindResult::Wrapped:
        Say(app::messages::FindWrapped(forward));
        KeepClearOfTheMatch();
        break;
    case TFindResult::NotFound:
        Say(app::messages::FindNotFound(what));
        break;
    }
}

void FindBox::FindNext(bool forward) {
    if (!Handle() || GetWindowTextLengthW(Control(kFindFieldId)) == 0) {
        // The replace form is kept only if it is on screen now; a hidden box comes back in the
        // find form, whatever it showed last.
        Open(Visible() && replaceShown_);
        return;
    }
    std::string what;
    if (FieldCp932(kFindFieldId, what))
        SayFound(editor_.Editor().FindText(what, forward, MatchCase()), forward, what);
}

// The checks stop at the first that fails, so a message about the search field is not overwritten
// by one about the replacement. An empty search text gives no message, only the keyboard in its
// field; an empty replacement is let through.
bool FindBox::ReplaceTexts(std::string& what, std::string& with) {
    if (!FieldCp932(kFindFieldId, what) || !FieldCp932(kReplaceFieldId, with))
        return false;
    if (what.empty()) {
        SetFocus(Control(kFindFieldId));
        return false;
    }
    if (!CanEdit()) {
        Say(app::messages::ReplaceRefused());
        return false;
    }
    return true;
}

void FindBox::Replace() {
    std::string what;
    std::string with;
    // Replacing goes on forward, so a wrap is reported in that direction.
    if (ReplaceTexts(what, with))
        SayFound(editor_.Editor().ReplaceText(what, with, MatchCase()), true, what);
}

void FindBox::ReplaceAll() {
    std::string what;
    std::string with;
    if (!ReplaceTexts(what, with))
        return;
    const std::int32_t replaced = editor_.Editor().ReplaceAllText(what, with, MatchCase());
    // A count of zero is told as a search without a match.
    Say(replaced > 0 ? app::messages::ReplacedCount(replaced) : app::messages::FindNotFound(what));
}

// A case that returns has dealt with the message; one that breaks out leaves it to DefWindowProcW.
LRESULT FindBox::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_CREATE:
        CreateControls();
        return 0;
    case WM_COMMAND:
        // Open filling in the editor's selection arrives here as well, not just typing.
        if (HIWORD(wParam) == EN_CHANGE && LOWORD(wParam) == kFindFieldId) {
            // A new search text: the last search's word is stale.
            SetDlgItemTextW(Handle(), kFindStatusId, L"");
            return 0;
        }
        if (HIWORD(wParam) != BN_CLICKED)
            break;
        switch (LOWORD(wParam)) {
        // No control has the id IDOK; the dialog keys can send it for Return, and it means Find
        // Next here.
        case IDOK:
        case kFindNextBtnId:
            FindNext(true);
            return 0;
        case kFindPreviousBtnId:
            FindNext(false);
            return 0;
        case kReplaceBtnId:
            Replace();
            return 0;
        case kReplaceAllBtnId:
            ReplaceAll();
            return 0;
        case IDCANCEL:
            Close();
            return 0;
        default:
            break;
        }
        break;
    // DefWindowProcW would destroy the window, and the texts in its fields with it.
    case WM_CLOSE:
        Close();
        return 0;
    case WM_ACTIVATE:
        // The keyboard comes back to the control that had it.
        if (LOWORD(wParam) == WA_INACTIVE) {
            if (HWND focus = GetFocus(); Contains(focus) && focus != Handle())
                lastFocus_ = focus;
        } else {
            // The remembered control may have been hidden since, as the replace field is when the
            // box reopens in the find form; the search field takes the keyboard then.
            const bool usable = lastFocus_ && IsChild(Handle(), lastFocus_) &&
                                IsWindowVisible(lastFocus_) && IsWindowEnabled(lastFocus_);
            SetFocus(usable ? lastFocus_ : Control(kFindFieldId));
        }
        return 0;
    case WM_NEXTDLGCTL: {
        // The dialog keys ask for this as a dialog's own procedure answers
        // it: an access key on a label moves on to the field after it.
        HWND next = LOWORD(lParam) ? reinterpret_cast<HWND>(wParam)
                                   : GetNextDlgTabItem(Handle(), GetFocus(), wParam != 0);
        if (next) {
            SetFocus(next);
            // A field reached by the keyboard has its text selected, so that typing replaces it.
            if (SendMessageW(next, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL)
                SendMessageW(next, EM_SETSEL, 0, -1);
        }
        return 0;
    }
    case WM_DPICHANGED: {
        // The face at the new monitor's scale, the controls placed again.
        dpi_ = HIWORD(wParam);
        Font font = CreateEditorFaceFont(dpi_);
        // The controls are given the new font before font_ takes it over, so that none still holds
        // the old handle once that is let go.
        for (const FindBoxCaption& item : kFindBoxCaptions)
            SendMessageW(Control(item.id), WM_SETFONT, reinterpret_cast<WPARAM>(font.Get()), TRUE);
        font_ = std::move(font);
        const auto* suggested = reinterpret_cast<const RECT*>(lParam);
        // Only the suggested position is used. The size comes from Layout, which measures the
        // captions again and so needs dpi_ and font_ set by now.
        SetWindowPos(Handle(), nullptr, suggested->left, suggested->top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        Layout(replaceShown_);
        return 0;
    }
    case DM_GETDEFID:
        // IsDialogMessageW asks this when Return is pressed, and the answer makes Find Next the
        // default from any field.
        return MAKELRESULT(kFindNextBtnId, DC_HASDEFID);
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: {
        HDC dc = reinterpret_cast<HDC>(wParam);
        SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
        SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
        // The system owns this brush, so nobody has to delete it.
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    }
    default:
        break;
    }
    return DefWindowProcW(Handle(), msg, wParam, lParam);
}

} // namespace qorvex::win32
