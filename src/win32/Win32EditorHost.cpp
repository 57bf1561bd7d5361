/*
 * Carries out the editor's window requests with Win32 calls on one attached window. Attach stores
 * the window, gives its DC to the canvas and arms a timer requested earlier; Detach lets go of
 * these but keeps the tick callback, so a later Attach starts the timer again. Text passes between
 * the editor's Shift-JIS and the system's UTF-16 on its way through menus and the input method.
 * Recreating the window and beginning a drag are left to handlers set from outside, and nothing
 * happens when none is set.
 */
#include "win32/Win32EditorHost.h"

#include "app/Messages.h"
#include "editor/EditorConstants.h"
#include "win32/Cursors.h"
#include "win32/OwnerDrawnMenu.h"
#include "win32/SystemClipboard.h"
#include "win32/Text.h"
#include "win32/UserHandles.h"

#include <imm.h>

#include <cwchar>

namespace qorvex::win32 {
namespace {

RECT ToRect(const TRect& r) {
    return RECT{r.Left, r.Top, r.Right, r.Bottom};
}

int BarOf(TScrollBarKind bar) {
    return bar == TScrollBarKind::Vert ? SB_VERT : SB_HORZ;
}

// The window's IME input context: ImmGetContext / ImmReleaseContext.
struct ReleaseImeContext {
    HWND window = nullptr;
    void operator()(HIMC context) const { ImmReleaseContext(window, context); }
};
class ImeContext : public UniqueHandle<HIMC, ReleaseImeContext> {
public:
    // Without a window the handle stays null, so a caller's single test covers both a detached
    // host and a window that has no input context.
    explicit ImeContext(HWND window)
        : UniqueHandle(window ? ImmGetContext(window) : nullptr, ReleaseImeContext{window}) {}
};

} // namespace

// ---- Win32EditorHost ---------------------------------------------------------

Win32EditorHost::~Win32EditorHost() {
    Detach();
}

void Win32EditorHost::Attach(HWND window) {
    window_ = window;
    // CS_OWNDC: this DC belongs to the window for its whole life and keeps
    // the font and colours we put into it.
    ownDC_ = WindowDC(window);
    canvas_.UseDC(ownDC_.Get());
    if (tick_)
        ArmTimer();
}

void Win32EditorHost::Detach() {
    // Makes a second Detach harmless: the destructor calls it even when the window has gone
    // already.
    if (!window_)
        return;
    // The order matters: the timer is killed while the window handle is still stored, and the
    // canvas gives up the DC before its owner resets it.
    if (timerRunning_)
        KillTimer(window_, TimerId);
    timerRunning_ = false;
    canvas_.UseDC(nullptr);
    ownDC_.Reset();
    window_ = nullptr;
}

void Win32EditorHost::TimerTick() {
    if (tick_)
        tick_();
}

bool Win32EditorHost::ApplyPointer() {
    // False tells the caller that no cursor was set here, so another one can be chosen.
    if (!pointer_)
        return false;
    ::SetCursor(pointer_);
    return true;
}

void Win32EditorHost::SetPointer(HCURSOR cursor) {
    pointer_ = cursor;
    POINT p;
    // The cursor is shared by the whole screen, so it changes at once only while the mouse is over
    // this window. Otherwise the stored pointer waits for ApplyPointer.
    if (window_ && GetCursorPos(&p) && WindowFromPoint(p) == window_)
        ::SetCursor(cursor);
}

void Win32EditorHost::CreateCaret(int width, int height) {
    ::CreateCaret(window_, nullptr, width, height);
}

void Win32EditorHost::DestroyCaret() {
    ::DestroyCaret();
}

void Win32EditorHost::ShowCaret() {
    ::ShowCaret(window_);
}

void Win32EditorHost::HideCaret() {
    ::HideCaret(window_);
}

void Win32EditorHost::SetCaretPos(int x, int y) {
    ::SetCaretPos(x, y);
}

void Win32EditorHost::SetScrollRange(TScrollBarKind bar, int minPos, int maxPos, bool redraw) {
    ::SetScrollRange(window_, BarOf(bar), minPos, maxPos, redraw);
}

void Win32EditorHost::SetScrollPos(TScrollBarKind bar, int pos, bool redraw) {
    ::SetScrollPos(window_, BarOf(bar), pos, redraw);
}

void Win32EditorHost::EnableScrollBarArrows(TScrollBarKind bar, bool enable) {
    ::EnableScrollBar(window_, BarOf(bar), enable ? ESB_ENABLE_BOTH : ESB_DISABLE_BOTH);
}

void Win32EditorHost::ScrollWindow(int dx, int dy, const TRect& scroll, const TRect& clip) {
    const RECT s = ToRect(scroll);
    const RECT c = ToRect(clip);
    // SW_INVALIDATE marks the strip uncovered by the scroll for repainting; the pixels that moved
    // are not drawn again.
    ScrollWindowEx(window_, dx, dy, &s, &c, nullptr, nullptr, SW_INVALIDATE);
}

void Win32EditorHost::InvalidateRect(const TRect& rect) {
    // FALSE leaves the background unerased, so the old pixels stay until painting covers them.
    const RECT r = ToRect(rect);
    ::InvalidateRect(window_, &r, FALSE);
}

std::array<std::uint8_t, 256> Win32EditorHost::KeyboardState() {
    std::array<std::uint8_t, 256> state{};
    // After a failed query the zeros read as no key held and no toggle on.
    if (!GetKeyboardState(state.data()))
        state.fill(0);
    return state;
}

bool Win32EditorHost::ClipboardHasText() {
    return SystemClipboard(window_).HasText();
}

std::optional<std::string> Win32EditorHost::ReadClipboardText() {
    return SystemClipboard(window_).ReadText();
}

TClipboardResult Win32EditorHost::WriteClipboardText(std::string_view text) {
    return SystemClipboard(window_).WriteText(text);
}

void Win32EditorHost::ShowMessage(std::string_view text) {
    ShowMessageBox(window_, std::string(text));
}

void Win32EditorHost::SetFocus() {
    ::SetFocus(window_);
}

bool Win32EditorHost::Focused() {
    // GetFocus returns null when no window of this thread has the focus; without the first test a
    // detached host would then count as focused.
    return window_ && GetFocus() == window_;
}

namespace {

// The editor's commands in the catalogue's words.
std::string LabelOf(int command) {
    namespace messages = app::messages;
    switch (command) {
    case cmd::Undo:
        return messages::MenuUndo();
    case cmd::Redo:
        return messages::MenuRedo();
    case cmd::Cut:
        return messages::MenuCut();
    case cmd::Copy:
        return messages::MenuCopy();
    case cmd::Paste:
        return messages::MenuPaste();
    case cmd::Delete:
        return messages::MenuDelete();
    case cmd::SelectAll:
        return messages::MenuSelectAll();
    default:
        return {};
    }
}

} // namespace

// Builds a new menu for each call and returns the chosen command, or 0 when nothing was chosen or
// no menu could be shown. The menu in popupMenu_ only switches this on; its own items are not
// shown. Since just the number comes back, the owner's commands must be nonzero and differ from
// the editor's.
int Win32EditorHost::PopupMenuAt(int clientX, int clientY, const std::vector<TMenuEntry>& entries) {
    if (!popupMenu_ || !window_)
        return 0;
    Menu menu(CreatePopupMenu());
    if (!menu)
        return 0;
    for (const TMenuEntry& entry : entries) {
        // Command 0 stands for a separator, which also keeps it free to mean "nothing chosen" in
        // the result.
        if (entry.Command == 0) {
            AppendMenuW(menu.Get(), MF_SEPARATOR, 0, nullptr);
            continue;
        }
        // The keys go after a tab, where menus show them right-aligned.
        const std::wstring text = Wide(LabelOf(entry.Command)) + L"\t" + Wide(entry.Keys);
        AppendMenuW(menu.Get(), MF_STRING | (entry.Enabled ? MF_ENABLED : MF_GRAYED),
                    static_cast<UINT_PTR>(entry.Command), text.c_str());
    }
    if (!ownerCommands_.empty())
        AppendMenuW(menu.Get(), MF_SEPARATOR, 0, nullptr);
    for (const OwnerCommand& owner : ownerCommands_)
        AppendMenuW(menu.Get(), MF_STRING, static_cast<UINT_PTR>(owner.command),
                    owner.text.c_str());
    // Drawn in the editor's face: the system's menu font may have no kana.
    OwnerDrawnMenu drawing;
    // Adopted after the last item is appended. As the later local, drawing is also destroyed
    // before the menu it worked on.
    drawing.Adopt(menu.Get());
    POINT p{clientX, clientY};
    ClientToScreen(window_, &p);
    // TPM_RETURNCMD makes the call wait for the choice and return its id, and TPM_NONOTIFY keeps
    // the choice from also being sent to the window as a message.
    return static_cast<int>(TrackPopupMenuEx(
        menu.Get(), TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD | TPM_NONOTIFY,
        p.x, p.y, window_, nullptr));
}

int Win32EditorHost::WheelScrollLines() {
    UINT lines = 3;
    if (!SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0))
        return 3;
    // WHEEL_PAGESCROLL is the largest UINT, not a line count, and would turn into -1 in the cast.
    // Other settings pass through, 0 included, which means the wheel scrolls no lines.
    return lines == WHEEL_PAGESCROLL ? WheelScrollsPage : static_cast<int>(lines);
}

void Win32EditorHost::RegisterDragCursors() {
    moveCursor_ = DragCursor(TDragCursor::Move);
    copyCursor_ = DragCursor(TDragCursor::Copy);
}

void Win32EditorHost::ShowScreenCursor(TDragCursor cursor) {
    // Loads the cursors on first use if RegisterDragCursors has not been called before.
    if (!moveCursor_ || !copyCursor_)
        RegisterDragCursors();
    ::SetCursor(cursor == TDragCursor::Copy ? copyCursor_ : moveCursor_);
}

void Win32EditorHost::BeginDrag() {
    if (beginDrag_)
        beginDrag_();
}

bool Win32EditorHost::WindowExists() {
    // A stored handle alone is not enough, as the window behind it may have been destroyed.
    return window_ != nullptr && IsWindow(window_);
}

void Win32EditorHost::RecreateWindow() {
    if (recreate_ && WindowExists())
        recreate_();
}

bool Win32EditorHost::HasImeContext() {
    return static_cast<bool>(ImeContext(window_));
}

bool Win32EditorHost::SetCompositionFont(int height, const std::string& faceName) {
    ImeContext ime(window_);
    if (!ime)
        return false;
    LOGFONTW lf{};
    // Starts from the font the input method has now, so that only the height and face change and
    // the other fields keep their values.
    ImmGetCompositionFontW(ime.Get(), &lf);
    lf.lfHeight = height;
    const std::wstring face = Wide(faceName);
    // Clearing the whole array and copying at most LF_FACESIZE - 1 characters leaves a terminating
    // NUL even when the name is cut off.
    wmemset(lf.lfFaceName, L'\0', LF_FACESIZE);
    wcsncpy(lf.lfFaceName, face.c_str(), LF_FACESIZE - 1);
    return ImmSetCompositionFontW(ime.Get(), &lf) != FALSE;
}

bool Win32EditorHost::SetCompositionWindow(const TCompositionForm& form) {
    ImeContext ime(window_);
    if (!ime)
        return false;
    COMPOSITIONFORM cf{};
    cf.dwStyle = form.Style;
    cf.ptCurrentPos = POINT{form.Pos.X, form.Pos.Y};
    cf.rcArea = ToRect(form.Area);
    return ImmSetCompositionWindow(ime.Get(), &cf) != FALSE;
}

namespace {

// The result string in UTF-16: the ANSI call answers in the system's code
// page, which is Shift-JIS only on Japanese systems.
std::optional<std::wstring> ReadCompositionResult(HWND window) {
    ImeContext ime(window);
    if (!ime)
        return std::nullopt;
    // The size comes back in bytes, even from the wide call, and a negative value is an error. Two
    // kanji give 4 bytes, hence a string of 2 characters below; 0 bytes give an empty string,
    // which differs from the failed query's nullopt.
    const LONG bytes = ImmGetCompositionStringW(ime.Get(), GCS_RESULTSTR, nullptr, 0);
    if (bytes < 0)
        return std::nullopt;
    std::wstring result(static_cast<std::size_t>(bytes) / sizeof(wchar_t), L'\0');
    if (bytes > 0)
        ImmGetCompositionStringW(ime.Get(), GCS_RESULTSTR, result.data(),
                                 static_cast<DWORD>(bytes));
    return result;
}

} // namespace

std::optional<std::string> Win32EditorHost::CompositionResult() {
    const std::optional<std::wstring> wide =
        compositionSource_ ? compositionSource_() : ReadCompositionResult(window_);
    if (!wide)
        return std::nullopt;
    // Characters without a Shift-JIS form become "?" as in pasted text; the
    // user hears that something was not taken as typed.
    bool lossy = false;
    std::string text = Cp932(*wide, lossy);
    if (lossy) {
        // Counted once per result, however many of its characters were replaced.
        ++warningBeeps_;
        MessageBeep(MB_ICONWARNING);
    }
    return text;
}

void Win32EditorHost::StartTimer(int intervalMs, std::function<void()> tick) {
    // Kept even without a window: Attach arms the timer later if a tick is stored.
    tick_ = std::move(tick);
    timerInterval_ = intervalMs;
    if (window_)
        ArmTimer();
}

void Win32EditorHost::StopTimer() {
    if (window_ && timerRunning_)
        KillTimer(window_, TimerId);
    timerRunning_ = false;
    // Clearing the callback is what stops a later Attach from arming the timer again.
    tick_ = nullptr;
}

void Win32EditorHost::ArmTimer() {
    // Arming again with the same window and id replaces the running timer, so StartTimer can
    // change the interval without stopping first. If SetTimer fails, the flag stays false and
    // there is nothing to kill later.
    timerRunning_ = SetTimer(window_, TimerId, static_cast<UINT>(timerInterval_), nullptr) != 0;
}

} // namespace qorvex::win32
