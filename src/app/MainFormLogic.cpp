#include "app/MainFormLogic.h"

#include "app/FormRunHost.h"
#include "app/Settings.h"
#include "conversion/ConversionRun.h"

#include <exception>

namespace qorvex::app {

MainFormLogic::MainFormLogic(MainFormView& view, const MonitorList& monitors)
    : view_(view), monitors_(monitors) {}

void MainFormLogic::FormCreate(const std::filesystem::path& settingsPath) {
    settings_.emplace(settingsPath);
    const StartSettings s = ReadStartSettings(*settings_);
    if (s.folder)
        view_.SetFolderText(*s.folder);
    // The size first: whether the window can be reached depends on it.
    if (s.width && s.height)
        view_.SetOuterSize(*s.width, *s.height);
    if (s.left && s.top) {
        const ScreenPoint at = ReachablePosition({*s.left, *s.top}, view_.OuterWidth(),
                                                 view_.OuterHeight(), monitors_.WorkAreas());
        view_.SetLeft(at.x);
        view_.SetTop(at.y);
    }
    view_.SetMaximized(s.maximized);
    if (s.farlong)
        view_.SetFarlongChecked(*s.farlong);
    if (s.pace)
        view_.SetPaceChecked(*s.pace);

    view_.EditorHideMarks();
    // The conversion object is new with the window: its carried lines hold
    // the one entry "Clear".
}

void MainFormLogic::FormClose() {
    if (!settings_)
        return;
    // All the window holds is kept, not only what a run stored: a changed
    // option or folder is not lost by closing without a run.
    const ScreenPoint at = view_.Position();
    StorePosition(*settings_, at.x, at.y);
    StoreSize(*settings_, view_.OuterWidth(), view_.OuterHeight(), view_.Maximized());
    StoreRunSettings(*settings_, view_.FolderText(), view_.FarlongChecked(), view_.PaceChecked());
    settings_.reset();
}

void MainFormLogic::ExecBtnClick() {
    // Everything the run needs of the window is read here, on its thread;
    // the run itself goes on while the window repaints.
    view_.CursorHG();
    const std::string folderText = view_.FolderText();
    const bool farlong = view_.FarlongChecked();
    const bool pace = view_.PaceChecked();
    const std::string folder = CompleteFolderPath(folderText);
    if (folder != folderText)
        view_.SetFolderText(folder);
    const VectorLineSource lines = folderText.empty() ? VectorLineSource() : EditorLines(view_);

    DeferredRunHost host;
    std::string error;
    bool failed = false;
    view_.RunWhileBusy([&] {
        try {
            run_.Exec(folderText, farlong, pace, lines, host);
        } catch (const std::exception& e) {
            failed = true;
            error = e.what();
        } catch (...) {
            failed = true;
            error = "the conversion stopped on an unexpected error";
        }
    });
    view_.CursorDef();
    if (failed) {
        // The run stops; the user sees why and goes on working.
        view_.ShowError(error);
        return;
    }
    if (host.completed)
        view_.ShowComplete();
    if (host.settings && Settings())
        StoreRunSettings(*Settings(), host.settings->folderName, host.settings->farlong3F,
                         host.settings->pace);
}

void MainFormLogic::ClearBtnClick() {
    view_.EditorClearText();
}

void MainFormLogic::FolderOpenBtnClick() {
    folderDialogPath_ = view_.FolderText();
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
