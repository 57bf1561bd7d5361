#include "win32/Win32EditorHost.h"

#include "win32/Cursors.h"
#include "win32/SystemClipboard.h"
#include "win32/Text.h"

#include <imm.h>

#include <algorithm>
#include <cwchar>

namespace qorvex::win32 {
namespace {

RECT ToRect(const TRect& r) {
    return RECT{r.Left, r.Top, r.Right, r.Bottom};
}

COLORREF ToColorRef(TColor color) {
    return static_cast<COLORREF>(color) & 0x00FFFFFF;
}

int BarOf(TScrollBarKind bar) {
    return bar == TScrollBarKind::Vert ? SB_VERT : SB_HORZ;
}

// The window's IME input context: ImmGetContext / ImmReleaseContext.
class ImeContext {
public:
    explicit ImeContext(HWND window)
        : window_(window), context_(window ? ImmGetContext(window) : nullptr) {}
    ~ImeContext() {
        if (context_)
            ImmReleaseContext(window_, context_);
    }
    ImeContext(const ImeContext&) = delete;
    ImeContext& operator=(const ImeContext&) = delete;
    HIMC Get() const { return context_; }
    explicit operator bool() const { return context_ != nullptr; }

private:
    HWND window_;
    HIMC context_;
};

} // namespace

// ---- GdiCanvas ---------------------------------------------------------------

GdiCanvas::GdiCanvas() : memory_(nullptr), dc_(memory_.Get()) {
    ApplyState();
}

GdiCanvas::~GdiCanvas() {
    // Nothing of ours may stay selected when the fonts and pens go.
    UseDC(nullptr);
    SelectObject(dc_, GetStockObject(SYSTEM_FONT));
    SelectObject(dc_, GetStockObject(BLACK_PEN));
}

void GdiCanvas::UseDC(HDC dc) {
    HDC next = dc ? dc : memory_.Get();
    if (next == dc_)
        return;
    SelectObject(dc_, GetStockObject(SYSTEM_FONT));
    SelectObject(dc_, GetStockObject(BLACK_PEN));
    dc_ = next;
    ApplyState();
}

void GdiCanvas::ApplyState() {
    ApplyFont();
    ApplyPen();
    SelectObject(dc_, GetStockObject(DC_BRUSH));
    SetDCBrushColor(dc_, ToColorRef(brushColor_));
    ::SetTextColor(dc_, ToColorRef(textColor_));
    ::SetBkColor(dc_, ToColorRef(bkColor_));
    SetBkMode(dc_, OPAQUE);
    SetTextAlign(dc_, TA_LEFT | TA_TOP | TA_NOUPDATECP);
}

void GdiCanvas::ApplyFont() {
    const Font& font = underline_ && underlineFont_ ? underlineFont_ : font_;
    SelectObject(dc_, font ? static_cast<HGDIOBJ>(font.Get()) : GetStockObject(SYSTEM_FONT));
}

void GdiCanvas::ApplyPen() {
    static constexpr int kModes[] = {R2_COPYPEN, R2_XORPEN, R2_NOT};
    SetROP2(dc_, kModes[static_cast<int>(penMode_)]);
    if (penStyle_ == TPenStyle::Solid && penWidth_ <= 1) {
        SelectObject(dc_, GetStockObject(DC_PEN));
        SetDCPenColor(dc_, ToColorRef(penColor_));
        pen_.Reset();
        return;
    }
    Pen pen(CreatePen(penStyle_ == TPenStyle::Dot ? PS_DOT : PS_SOLID, std::max(1, penWidth_),
                      ToColorRef(penColor_)));
    SelectObject(dc_, pen ? static_cast<HGDIOBJ>(pen.Get()) : GetStockObject(DC_PEN));
    pen_ = std::move(pen); // the previous pen is no longer selected
}

void GdiCanvas::SetFont(const std::string& faceName, int pointSize) {
    // Point size to a character height, as the platform's canvas does.
    const int dpi = GetDeviceCaps(dc_, LOGPIXELSY);
    LOGFONTW lf{};
    lf.lfHeight = -MulDiv(pointSize, dpi > 0 ? dpi : 96, 72);
    lf.lfWeight = FW_NORMAL;
    // The editor shows Shift-JIS text: ask for a font that has its glyphs,
    // so a system without the named face substitutes a Japanese one.
    lf.lfCharSet = SHIFTJIS_CHARSET;
    lf.lfOutPrecision = OUT_DEFAULT_PRECIS;
    lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    lf.lfQuality = DEFAULT_QUALITY;
    lf.lfPitchAndFamily = DEFAULT_PITCH | FF_DONTCARE;
    const std::wstring face = Wide(faceName);
    wcsncpy(lf.lfFaceName, face.c_str(), LF_FACESIZE - 1);
    Font normal(CreateFontIndirectW(&lf));
    lf.lfUnderline = TRUE;
    Font underlined(CreateFontIndirectW(&lf));
    heightValue_ = lf.lfHeight;
    // Select the new font before the old ones are deleted.
    SelectObject(dc_, GetStockObject(SYSTEM_FONT));
    font_ = std::move(normal);
    underlineFont_ = std::move(underlined);
    ApplyFont();
}

int GdiCanvas::FontHeight() {
    TEXTMETRICW tm{};
    GetTextMetricsW(dc_, &tm);
    return tm.tmHeight;
}

SIZE GdiCanvas::Extent(std::string_view text) {
    SIZE size{0, 0};
    const std::wstring wide = Wide(text);
    if (wide.empty()) {
        TEXTMETRICW tm{};
        GetTextMetricsW(dc_, &tm);
        size.cy = tm.tmHeight;
        return size;
    }
    GetTextExtentPoint32W(dc_, wide.c_str(), static_cast<int>(wide.size()), &size);
    return size;
}

int GdiCanvas::TextWidth(std::string_view text) {
    return Extent(text).cx;
}

int GdiCanvas::TextHeight(std::string_view text) {
    return Extent(text).cy;
}

void GdiCanvas::SetUnderline(bool on) {
    underline_ = on;
    ApplyFont();
}

void GdiCanvas::SetTextColor(TColor color) {
    textColor_ = color;
    ::SetTextColor(dc_, ToColorRef(color));
}

void GdiCanvas::SetBkColor(TColor color) {
    bkColor_ = color;
    ::SetBkColor(dc_, ToColorRef(color));
}

void GdiCanvas::SetBrushColor(TColor color) {
    brushColor_ = color;
    SetDCBrushColor(dc_, ToColorRef(color));
}

void GdiCanvas::SetPenColor(TColor color) {
    penColor_ = color;
    ApplyPen();
}

void GdiCanvas::SetPenWidth(int width) {
    penWidth_ = width;
    ApplyPen();
}

void GdiCanvas::SetPenStyle(TPenStyle style) {
    penStyle_ = style;
    ApplyPen();
}

void GdiCanvas::SetPenMode(TPenMode mode) {
    penMode_ = mode;
    ApplyPen();
}

void GdiCanvas::TextRectOut(const TRect& rect, int x, int y, std::string_view text) {
    const RECT r = ToRect(rect);
    const std::wstring wide = Wide(text);
    ExtTextOutW(dc_, x, y, ETO_OPAQUE | ETO_CLIPPED, &r, wide.c_str(),
                static_cast<UINT>(wide.size()), nullptr);
}

void GdiCanvas::TextOutAt(int x, int y, std::string_view text) {
    const std::wstring wide = Wide(text);
    ExtTextOutW(dc_, x, y, 0, nullptr, wide.c_str(), static_cast<UINT>(wide.size()), nullptr);
}

void GdiCanvas::FillRect(const TRect& rect) {
    const RECT r = ToRect(rect);
    ::FillRect(dc_, &r, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

void GdiCanvas::MoveTo(int x, int y) {
    MoveToEx(dc_, x, y, nullptr);
}

void GdiCanvas::LineTo(int x, int y) {
    ::LineTo(dc_, x, y);
}

// ---- Win32EditorHost ---------------------------------------------------------

Win32EditorHost::~Win32EditorHost() {
    Detach();
}

void Win32EditorHost::Attach(HWND window) {
    window_ = window;
    // CS_OWNDC: this DC belongs to the window for its whole life and keeps
    // the font and colours we put into it.
    canvas_.UseDC(GetDC(window));
    if (tick_)
        ArmTimer();
}

void Win32EditorHost::Detach() {
    if (!window_)
        return;
    if (timerRunning_)
        KillTimer(window_, TimerId);
    timerRunning_ = false;
    HDC dc = canvas_.DC();
    canvas_.UseDC(nullptr);
    ReleaseDC(window_, dc);
    window_ = nullptr;
}

void Win32EditorHost::TimerTick() {
    if (tick_)
        tick_();
}

bool Win32EditorHost::ApplyPointer() {
    if (!pointer_)
        return false;
    ::SetCursor(pointer_);
    return true;
}

void Win32EditorHost::SetPointer(HCURSOR cursor) {
    pointer_ = cursor;
    POINT p;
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
    ScrollWindowEx(window_, dx, dy, &s, &c, nullptr, nullptr, SW_INVALIDATE);
}

void Win32EditorHost::InvalidateRect(const TRect& rect) {
    const RECT r = ToRect(rect);
    ::InvalidateRect(window_, &r, FALSE);
}

std::array<std::uint8_t, 256> Win32EditorHost::KeyboardState() {
    std::array<std::uint8_t, 256> state{};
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
    switch (SystemClipboard(window_).WriteText(text)) {
    case ClipboardStatus::Ok:
        return TClipboardResult::Ok;
    case ClipboardStatus::BlockFailed:
        return TClipboardResult::BlockFailed;
    case ClipboardStatus::ClipboardFailed:
        break;
    }
    return TClipboardResult::Failed;
}

void Win32EditorHost::ShowMessage(std::string_view text) {
    ShowMessageBox(window_, std::string(text));
}

void Win32EditorHost::SetFocus() {
    ::SetFocus(window_);
}

bool Win32EditorHost::Focused() {
    return window_ && GetFocus() == window_;
}

void Win32EditorHost::PopupMenuAt(int clientX, int clientY) {
    if (!popupMenu_ || !window_)
        return;
    POINT p{clientX, clientY};
    ClientToScreen(window_, &p);
    HWND target = GetParent(window_) ? GetParent(window_) : window_;
    TrackPopupMenuEx(popupMenu_, TPM_LEFTALIGN | TPM_RIGHTBUTTON, p.x, p.y, target, nullptr);
}

void Win32EditorHost::RegisterDragCursors() {
    dragCursors_[DragCursorMove] = DragCursor(DragCursorMove);
    dragCursors_[DragCursorCopy] = DragCursor(DragCursorCopy);
}

void Win32EditorHost::ShowScreenCursor(int cursor) {
    if (cursor == DragCursorMove || cursor == DragCursorCopy) {
        if (!dragCursors_[cursor])
            RegisterDragCursors();
        ::SetCursor(dragCursors_[cursor]);
    }
}

void Win32EditorHost::BeginDrag() {
    if (beginDrag_)
        beginDrag_();
}

bool Win32EditorHost::WindowExists() {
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
    ImmGetCompositionFontW(ime.Get(), &lf);
    lf.lfHeight = height;
    const std::wstring face = Wide(faceName);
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

std::optional<std::string> Win32EditorHost::CompositionResult() {
    ImeContext ime(window_);
    if (!ime)
        return std::nullopt;
    const LONG bytes = ImmGetCompositionStringW(ime.Get(), GCS_RESULTSTR, nullptr, 0);
    if (bytes < 0)
        return std::nullopt;
    std::wstring result(static_cast<std::size_t>(bytes) / sizeof(wchar_t), L'\0');
    if (bytes > 0)
        ImmGetCompositionStringW(ime.Get(), GCS_RESULTSTR, result.data(),
                                 static_cast<DWORD>(bytes));
    return Cp932(result);
}

void Win32EditorHost::StartTimer(int intervalMs, std::function<void()> tick) {
    tick_ = std::move(tick);
    timerInterval_ = intervalMs;
    if (window_)
        ArmTimer();
}

void Win32EditorHost::StopTimer() {
    if (window_ && timerRunning_)
        KillTimer(window_, TimerId);
    timerRunning_ = false;
    tick_ = nullptr;
}

void Win32EditorHost::ArmTimer() {
    timerRunning_ = SetTimer(window_, TimerId, static_cast<UINT>(timerInterval_), nullptr) != 0;
}

} // namespace qorvex::win32
