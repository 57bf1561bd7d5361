#pragma once
// The editor's window system on Win32: GDI drawing on the window's own DC,
// the system caret, real scroll bars, the system clipboard, imm32 and a
// window timer. One host serves one editor window.

#include "editor/EditorHost.h"
#include "win32/GdiCanvas.h"

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

namespace qorvex::win32 {

class Win32EditorHost final : public EditorHost {
public:
    // The id of the control's repeating timer (WM_TIMER's wParam).
    static constexpr UINT_PTR TimerId = 1;

    Win32EditorHost() = default;
    ~Win32EditorHost() override;
    Win32EditorHost(const Win32EditorHost&) = delete;
    Win32EditorHost& operator=(const Win32EditorHost&) = delete;

    // Binds the host to its window (on WM_NCCREATE) and back (WM_NCDESTROY).
    void Attach(HWND window);
    void Detach();

    // The window's WM_TIMER and WM_SETCURSOR handling.
    void TimerTick();
    bool ApplyPointer();
    // The pointer the control shows over its client area.
    void SetPointer(HCURSOR cursor);
    // The control shows its popup menu on a right click (the editor says
    // what it holds); the menu given stands for the owner's.
    void SetPopupMenu(HMENU menu) { popupMenu_ = menu; }
    // A command of the owner's shown after the editor's own entries; the
    // editor hands it to its OnMenuCommand.
    void AddPopupCommand(int command, std::wstring text) {
        ownerCommands_.push_back({command, std::move(text)});
    }
    // Called to recreate the window (new styles, metrics measured again).
    void SetRecreateHandler(std::function<void()> handler) { recreate_ = std::move(handler); }
    void SetBeginDragHandler(std::function<void()> handler) { beginDrag_ = std::move(handler); }
    // Where the result string of a composition comes from: the input method
    // context unless a test supplies it (there is no input method under a
    // virtual display). Nothing = the query failed.
    using CompositionSource = std::function<std::optional<std::wstring>()>;
    void SetCompositionSource(CompositionSource source) { compositionSource_ = std::move(source); }
    // Warning beeps given for result characters without a Shift-JIS form.
    int WarningBeeps() const { return warningBeeps_; }

    EditorCanvas& Canvas() override { return canvas_; }

    void CreateCaret(int width, int height) override;
    void DestroyCaret() override;
    void ShowCaret() override;
    void HideCaret() override;
    void SetCaretPos(int x, int y) override;

    void SetScrollRange(TScrollBarKind bar, int minPos, int maxPos, bool redraw) override;
    void SetScrollPos(TScrollBarKind bar, int pos, bool redraw) override;
    void EnableScrollBarArrows(TScrollBarKind bar, bool enable) override;
    void ScrollWindow(int dx, int dy, const TRect& scroll, const TRect& clip) override;
    void InvalidateRect(const TRect& rect) override;

    std::array<std::uint8_t, 256> KeyboardState() override;

    bool ClipboardHasText() override;
    std::optional<std::string> ReadClipboardText() override;
    TClipboardResult WriteClipboardText(std::string_view text) override;

    void ShowMessage(std::string_view text) override;

    void SetFocus() override;
    bool Focused() override;
    bool HasPopupMenu() override { return popupMenu_ != nullptr; }
    int PopupMenuAt(int clientX, int clientY, const std::vector<TMenuEntry>& entries) override;
    int WheelScrollLines() override;
    void RegisterDragCursors() override;
    void ShowScreenCursor(TDragCursor cursor) override;
    void BeginDrag() override;

    bool WindowExists() override;
    void RecreateWindow() override;

    bool HasImeContext() override;
    bool SetCompositionFont(int height, const std::string& faceName) override;
    bool SetCompositionWindow(const TCompositionForm& form) override;
    std::optional<std::string> CompositionResult() override;

    void StartTimer(int intervalMs, std::function<void()> tick) override;
    void StopTimer() override;

private:
    void ArmTimer();

    HWND window_ = nullptr;
    WindowDC ownDC_;
    GdiCanvas canvas_;
    HCURSOR pointer_ = nullptr;
    HCURSOR moveCursor_ = nullptr;
    HCURSOR copyCursor_ = nullptr;
    HMENU popupMenu_ = nullptr;
    struct OwnerCommand {
        int command;
        std::wstring text;
    };
    std::vector<OwnerCommand> ownerCommands_;
    std::function<void()> recreate_;
    std::function<void()> beginDrag_;
    std::function<void()> tick_;
    CompositionSource compositionSource_;
    int warningBeeps_ = 0;
    int timerInterval_ = 0;
    bool timerRunning_ = false;
};

} // namespace qorvex::win32
