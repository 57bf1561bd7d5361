/*
 * Turns the main window's events into calls on the view, and starts a conversion over the editor's
 * lines when ExecBtnClick runs. FormCreate opens the settings object and applies what it holds;
 * FormClose stores the position in the same object and then drops it, so FormCreate has to come
 * first.
 */
#include "app/Unit1.h"

#include "app/FormRunHost.h"
#include "app/Settings.h"

#include <exception>

namespace qorvex::app {

MainFormLogic::MainFormLogic(MainFormView& view, const MonitorList& monitors)
    : view_(view), monitors_(monitors) {}

void MainFormLogic::FormCreate(const std::filesystem::path& settingsPath) {
    settings_.emplace(settingsPath);
    const StartSettings s = ReadStartSettings(*settings_);
    if (s.folder)
        view_.SetFolderText(*s.folder);
    // A position counts only when both coordinates were read; with one missing the window stays
    // where it is.
    if (s.left && s.top) {
        const ScreenPoint at = ReachablePosition({*s.left, *s.top}, view_.OuterWidth(),
                                                 view_.OuterHeight(), monitors_.WorkAreas());
        view_.SetLeft(at.x);
        view_.SetTop(at.y);
    }
    if (s.farlong)
        view_.SetFarlongChecked(*s.farlong);
    if (s.pace)
        view_.SetPaceChecked(*s.pace);

    view_.EditorHideMarks();
    // The conversion object is new with the window: its carried lines hold
    // the one entry "Clear".
}

void MainFormLogic::FormClose() {
    // Without a preceding FormCreate, or on a second close, there is no settings object to store
    // into.
    if (!settings_)
        return;
    const ScreenPoint at = view_.Position();
    StorePosition(*settings_, at.x, at.y);
    settings_.reset();
}

void MainFormLogic::ExecBtnClick() {
    FormRunHost host(view_, Settings());
    EditorLineSource lines(view_);
    try {
        run_.Exec(view_.FolderText(), view_.FarlongChecked(), view_.PaceChecked(), lines, host);
    } catch (const std::exception& e) {
        // The run stops; the user sees why and goes on working.
        view_.CursorDef();
        view_.ShowError(e.what());
    }
}

void MainFormLogic::ClearBtnClick() {
    view_.EditorClearText();
}

void MainFormLogic::FolderOpenBtnClick() {
    folderDialogPath_ = view_.FolderText();
    // The dialog call may change the member in place, so the old path is copied first; an
    // unchanged path leaves the folder text alone.
    const std::string before = folderDialogPath_;
    view_.RunFolderDialog(folderDialogPath_);
    if (folderDialogPath_ != before)
        view_.SetFolderText(folderDialogPath_);
}

void MainFormLogic::PasteBtnClick() {
    view_.EditorPasteFromClipboard();
    view_.EditorInsertString("\r\n");
}

void MainFormLogic::UndoBtnClick() {
    view_.EditorUndo();
}

} // namespace qorvex::app
