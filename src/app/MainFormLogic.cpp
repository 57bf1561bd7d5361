#include "app/MainFormLogic.h"

#include "app/EditorLines.h"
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
    if (s.left && s.top) {
        const ScreenPoint at = ReachablePosition({*s.left, *s.top}, view_.OuterWidth(),
                                                 view_.OuterHeight(), monitors_.WorkAreas());
        view_.SetLeft(at.x);
        view_.SetTop(at.y);
    }
    if (s.furlong)
        view_.SetFurlongChecked(*s.furlong);
    if (s.pace)
        view_.SetPaceChecked(*s.pace);

    view_.EditorHideMarks();
    // The conversion object is new with the window: its carried lines hold
    // the one entry "Clear".
}

void MainFormLogic::FormClose() {
    if (!settings_)
        return;
    const ScreenPoint at = view_.Position();
    StorePosition(*settings_, at.x, at.y);
    settings_.reset();
}

void MainFormLogic::ExecBtnClick() {
    // Everything the run needs of the window is read here, on its thread;
    // the run itself goes on while the window repaints.
    view_.CursorHG();
    const std::string folderText = view_.FolderText();
    if (folderText.empty()) {
        view_.CursorDef();
        return;
    }
    const RunOptions options{CompleteFolderPath(folderText), view_.FurlongChecked(),
                             view_.PaceChecked()};
    if (options.folder != folderText)
        view_.SetFolderText(options.folder);
    const VectorLineSource lines = EditorLines(view_);

    std::string error;
    bool failed = false;
    view_.RunWhileBusy([&] {
        try {
            run_.Exec(options, lines);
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
    view_.ShowComplete();
    if (Settings())
        StoreRunSettings(*Settings(), options.folder, options.horseRecords, options.paceMarks);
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
