// The window's commands: the editor's popup menu, the shortcut keys, the
// hints on the controls, and where each command goes.

#include "win32/MainForm.h"

#include "app/Messages.h"
#include "win32/Text.h"

#include <commctrl.h>

#include <iterator>
#include <stdexcept>

namespace qorvex::win32 {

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

void TForm1::FocusEditorFromButton() {
    // A command that put the focus elsewhere on purpose (the empty folder
    // field) keeps it there.
    const HWND field = Control(kFolderEditId);
    const HWND focus = GetFocus();
    if (focus != field && !IsChild(field, focus))
        SetFocus(editor_->Handle());
}

} // namespace qorvex::win32
