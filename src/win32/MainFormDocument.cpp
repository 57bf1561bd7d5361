// The main window's text as a file: Open (Ctrl+O), Save (Ctrl+S), Save As
// (Ctrl+Shift+S), the title naming the file with a mark for unsaved
// changes, the question on a close over them, and the text of no file kept
// for the next start.

#include "win32/MainForm.h"

#include "app/Messages.h"
#include "platform/nativepath.h"
#include "platform/textfile.h"
#include "win32/FileDialogs.h"
#include "win32/FileDrop.h"
#include "win32/MessageDialog.h"
#include "win32/Text.h"

#include <system_error>

namespace qorvex::win32 {

std::optional<std::filesystem::path> TForm1::ChooseFile(bool save) {
    if (chooseFile_)
        return chooseFile_(save);
    return save ? AskFileToSave(Handle(), document_.File()) : AskFileToOpen(Handle());
}

void TForm1::OpenedAtStart(const std::filesystem::path& file, app::FileRows rows) {
    if (!rows.error.empty()) {
        ShowMessageBox(Handle(), rows.error);
        return;
    }
    PutFileRows(Handle(), editor_->Editor(), std::move(rows));
    document_.BelongsTo(file);
    UpdateTitle();
}

void TForm1::OpenFile(const std::filesystem::path& file) {
    if (editor_->Editor().ReadOnly() || !ResolveUnsavedChanges())
        return;
    app::FileRows rows = app::ReadFileRows(file);
    if (!rows.error.empty()) {
        ShowMessageBox(Handle(), rows.error);
        return;
    }
    // The text of no file that the opened one replaces comes back at the
    // next start.
    if (!KeepTextForNextStart())
        return;
    StoreKeptCaret();
    OpenedAtStart(file, std::move(rows));
}

void TForm1::OpenCommand() {
    if (const auto file = ChooseFile(false))
        OpenFile(*file);
    SetFocus(editor_->Handle());
}

bool TForm1::SaveCommand(bool askName) {
    std::optional<std::filesystem::path> file = document_.File();
    if (askName || !file)
        file = ChooseFile(true);
    if (!file)
        return false;
    try {
        app::SaveEditorText(editor_->Editor(), *file);
    } catch (const FileError& e) {
        ShowErrorBox(Handle(), app::messages::FileFailed(e));
        return false;
    }
    if (!document_.File()) {
        // The text is in its file now: nothing to bring back at the next start.
        std::error_code ignored;
        std::filesystem::remove(app::KeptTextPath(settingsPath_), ignored);
    }
    document_.BelongsTo(*file);
    UpdateTitle();
    return true;
}

bool TForm1::ResolveUnsavedChanges() {
    if (!document_.Dirty())
        return true;
    MessageDialogOptions options;
    options.buttons = {app::messages::SaveButton(), app::messages::DontSaveButton(),
                       app::messages::CancelButton()};
    options.kind = MessageKind::Question;
    const std::string name = Cp932NameOf(document_.File()->filename());
    switch (ShowMessageDialog(Handle(), app::messages::SaveChangesQuestion(name), options)) {
    case 0:
        return SaveCommand(false);
    case 1:
        return true;
    default:
        return false;
    }
}

bool TForm1::KeepTextForNextStart() {
    keptCaret_.reset();
    if (document_.File())
        return true;
    try {
        TKelEdit& editor = editor_->Editor();
        if (app::KeepText(editor, app::KeptTextPath(settingsPath_)))
            keptCaret_ = editor.ToLogical(editor.Caret());
    } catch (const FileError& e) {
        ShowErrorBox(Handle(), app::messages::KeepTextFailed(e));
        return false;
    }
    return true;
}

void TForm1::StoreKeptCaret() {
    // After the window's own settings, which come first in a new file.
    if (keptCaret_) {
        IniFile settings(settingsPath_);
        app::StoreKeptCaret(settings, *keptCaret_);
    }
}

void TForm1::RestoreKeptText(app::FileRows rows) {
    if (!rows.error.empty()) {
        ShowMessageBox(Handle(), rows.error);
        return;
    }
    TKelEdit& editor = editor_->Editor();
    PutFileRows(Handle(), editor, std::move(rows));
    if (logic_ && logic_->Settings())
        app::RestoreCaret(editor, app::KeptCaret(*logic_->Settings()));
    document_.Detach();
    UpdateTitle();
}

void TForm1::RestoreKeptText() {
    const std::filesystem::path kept = app::KeptTextPath(settingsPath_);
    std::error_code ec;
    if (std::filesystem::exists(kept, ec))
        RestoreKeptText(app::ReadFileRows(kept));
}

void TForm1::TextChanged() {
    if (document_.Changed())
        UpdateTitle();
}

void TForm1::UpdateTitle() {
    std::wstring title;
    if (const auto& file = document_.File()) {
        if (document_.Dirty())
            title += L"*";
        title += file->filename().wstring();
        title += L" - ";
    }
    title += Wide(app::messages::MainCaption(kVersionShort));
    SetWindowTextW(Handle(), title.c_str());
}

} // namespace qorvex::win32
