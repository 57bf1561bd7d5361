// The window as the logic sees it (app::MainFormView): the editor's text,
// the folder field, the two options and the window's place on the screen.

#include "win32/MainForm.h"

#include "app/PasteCommand.h"
#include "win32/Text.h"

#include <algorithm>

namespace qorvex::win32 {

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

// An index below 0 or past the last line is ignored, leaving selection and focus as they were.
// With 3 lines, 0 to 2 are accepted and 3 is not.
void TForm1::EditorSelectLine(std::int32_t index) {
    TKelEdit& editor = editor_->Editor();
    if (index < 0 || index >= editor.Doc().Lines.Count())
        return;
    // The end column is the size of the stored string, so it counts chars and not visible
    // characters. An empty line gives an empty selection at column 0.
    const auto end = static_cast<std::int32_t>(editor.GetLine(index).size());
    editor.SelectRange({index, 0}, {index, end});
    // Focus moves to the editor so that the user can go on typing at the selected line.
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
    // The extra element is room for the terminating null. A text of 4 characters gets a buffer of
    // 5, GetWindowTextW returns 4, and resize drops the null. An empty field gives a buffer of 1
    // and ends as an empty string.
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
    // What the user typed must be read before this reset and put back after the list is filled, or
    // refreshing the list would wipe the field.
    SendMessageW(field, CB_RESETCONTENT, 0, 0);
    // The wide string is a temporary that lasts until the call ends. That is enough, because
    // SendMessageW returns after the control has handled the string.
    for (const std::string& folder : folders)
        SendMessageW(field, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(folder).c_str()));
    SetFolderText(typed);
}

// A box in the indeterminate state would count as not checked.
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
        // The length must be filled in before the call, since GetWindowPlacement checks it.
        placement.length = sizeof placement;
        GetWindowPlacement(Handle(), &placement);
        MONITORINFO info{};
        info.cbSize = sizeof info;
        // The nearest monitor is taken, so there is an answer even when the normal place lies on
        // no monitor.
        GetMonitorInfoW(MonitorFromRect(&placement.rcNormalPosition, MONITOR_DEFAULTTONEAREST),
                        &info);
        // The work-area offset turns the stored place into screen coordinates. With a taskbar 60
        // pixels wide at the left of a monitor starting at 0, a stored left of 100 becomes 100 +
        // 60 - 0 = 160.
        return {placement.rcNormalPosition.left + info.rcWork.left - info.rcMonitor.left,
                placement.rcNormalPosition.top + info.rcWork.top - info.rcMonitor.top};
    }
    RECT r;
    GetWindowRect(Handle(), &r);
    return {r.left, r.top};
}

// The current top is read first and passed back unchanged, because SetWindowPos moves both
// coordinates at once. SetTop mirrors this.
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

// For a maximised or minimised window this is the restored rectangle, still in work-area
// coordinates. The offset does not matter to OuterWidth and OuterHeight, which use differences
// alone.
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

// Each side is raised to the smallest allowed size on its own: with a smallest width of 300, a
// request for 200 gives 300. SWP_NOMOVE makes the two zeros for the position have no effect.
void TForm1::SetOuterSize(int width, int height) {
    const SIZE smallest = SmallestOuterSize();
    SetWindowPos(Handle(), nullptr, 0, 0, std::max<int>(width, smallest.cx),
                 std::max<int>(height, smallest.cy), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// For a minimised window the answer is whether restoring it would maximise it, which the placement
// flags tell.
bool TForm1::Maximized() {
    if (IsIconic(Handle())) {
        WINDOWPLACEMENT placement{};
        placement.length = sizeof placement;
        GetWindowPlacement(Handle(), &placement);
        return (placement.flags & WPF_RESTORETOMAXIMIZED) != 0;
    }
    // Until the window is first visible, the wish stored by SetMaximized counts as the state.
    return IsZoomed(Handle()) != FALSE || (!IsWindowVisible(Handle()) && maximizeOnShow_);
}

// The wish is just noted; the window itself does not change here.
void TForm1::SetMaximized(bool maximized) {
    maximizeOnShow_ = maximized;
}

void TForm1::FocusFolderEdit() {
    SetFocus(Control(kFolderEditId));
}

} // namespace qorvex::win32
