#pragma once
// The main window's logic: its commands, what happens when it is created
// and closed, and the values that live as long as it (the settings file
// object, the conversion with its carried lines, the folder dialog's path).

#include "app/MainFormView.h"
#include "app/WindowPlacement.h"
#include "conversion/ConversionRun.h"
#include "conversion/RunBackups.h"
#include "platform/inifile.h"

#include <filesystem>
#include <optional>
#include <string>

namespace qorvex::app {

class MainFormLogic {
public:
    MainFormLogic(MainFormView& view, const MonitorList& monitors);
    MainFormLogic(const MainFormLogic&) = delete;
    MainFormLogic& operator=(const MainFormLogic&) = delete;

    // Opens the settings file and applies the stored folder, placement and
    // options; switches off the editor's marks.
    void FormCreate(const std::filesystem::path& settingsPath);
    // Stores the placement, the folder and the options, and releases the
    // settings file.
    void FormClose();

    // The conversion over the editor's lines: planned, checked for races
    // already written, committed, and summed up; errors go to the error box.
    void ExecBtnClick();
    // Puts back the memo files of the last run that nothing changed since.
    void UndoExecClick();
    void ClearBtnClick();
    void FolderOpenBtnClick();
    // Pastes, with a line break after text that ends a line without one.
    void PasteBtnClick();
    void UndoBtnClick();
    void Undo1Click() { UndoBtnClick(); }
    void Paste1Click() { PasteBtnClick(); }

    const std::string& FolderDialogPath() const { return folderDialogPath_; }
    // The settings file object while the window is open.
    IniFile* Settings() { return settings_ ? &*settings_ : nullptr; }

private:
    MainFormView& view_;
    const MonitorList& monitors_;
    std::optional<IniFile> settings_;
    // Beside the settings file: the old bytes of the files each run replaced.
    std::optional<RunBackups> backups_;
    ConversionRun run_;
    std::string folderDialogPath_;
};

} // namespace qorvex::app
