#include "app/MainFormLogic.h"

#include "app/EditorLines.h"
#include "app/Messages.h"
#include "app/RecentFolders.h"
#include "app/Settings.h"
#include "conversion/ConversionRun.h"
#include "conversion/RunCommit.h"

#include <exception>

namespace qorvex::app {

MainFormLogic::MainFormLogic(MainFormView& view, const MonitorList& monitors)
    : view_(view), monitors_(monitors) {}

void MainFormLogic::FormCreate(const std::filesystem::path& settingsPath) {
    settings_.emplace(settingsPath);
    backups_.emplace(settingsPath.parent_path() / kBackupFolderName);
    const StartSettings s = ReadStartSettings(*settings_);
    if (s.folder)
        view_.SetFolderText(*s.folder);
    view_.SetRecentFolders(ReadRecentFolders(*settings_));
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
    // All the window holds is kept, not only what a run stored: a changed
    // option or folder is not lost by closing without a run.
    const ScreenPoint at = view_.Position();
    StorePosition(*settings_, at.x, at.y);
    StoreSize(*settings_, view_.OuterWidth(), view_.OuterHeight(), view_.Maximized());
    StoreRunSettings(*settings_, view_.FolderText(), view_.FurlongChecked(), view_.PaceChecked());
    settings_.reset();
}

void MainFormLogic::ExecBtnClick() {
    const std::string folderText = view_.FolderText();
    if (folderText.empty()) {
        view_.ShowMessage(messages::AskForFolder());
        view_.FocusFolderEdit();
        return;
    }
    RunOptions options{.folder = CompleteFolderPath(folderText),
                       .horseRecords = view_.FurlongChecked(),
                       .paceMarks = view_.PaceChecked()};
    if (options.folder != folderText)
        view_.SetFolderText(options.folder);
    // Everything the run needs of the window is read here, on its thread;
    // the run itself goes on while the window repaints.
    const VectorLineSource lines = EditorLines(view_);

    view_.CursorHG();
    RunProgress progress;
    std::optional<RunPlan> plan;
    std::string error;
    // A commit that changed nothing may be tried again once the program
    // holding a file lets go.
    bool retryable = false;
    bool retry = false;
    // Where the user is sent after the error box: the folder field, or the
    // line at fault (0-based; -1 for none).
    bool folderFault = false;
    std::int32_t faultLine = -1;
    // Runs one step of the run off the window's thread; false when it
    // stopped (with `error` set, or cancelled), or when the user chose to
    // try it again (`retry`).
    auto step = [&](const std::function<void()>& work) {
        bool cancelled = false;
        error.clear();
        retryable = retry = folderFault = false;
        faultLine = -1;
        view_.RunWhileBusy(progress, [&] {
            try {
                work();
            } catch (const RunCancelled&) {
                cancelled = true;
            } catch (const RunError& e) {
                error = messages::RunStopped(e);
                folderFault = e.Kind() == RunErrorKind::Folder;
                faultLine = e.LineNumber() - 1;
            } catch (const CommitError& e) {
                retryable = e.FolderAsItWas();
                error = retryable ? messages::CommitFailedRetry(e) : messages::CommitFailed(e);
            } catch (const FileError& e) {
                error = messages::FileFailed(e);
            } catch (...) {
                error = messages::RunFailed(messages::ErrorMessage(std::current_exception()));
            }
        });
        if (!cancelled && error.empty())
            return true;
        view_.CursorDef();
        if (cancelled) {
            view_.ShowStatusNote(messages::RunCancelledNote());
        } else if (view_.CloseRequested()) {
            // The window closes next: only what the writes did is told.
            if (retryable || faultLine < 0)
                view_.ShowError(error);
        } else if (retryable) {
            retry = view_.AskRetry(error);
            if (retry)
                view_.CursorHG();
        } else if (!error.empty()) {
            view_.ShowError(error);
            if (folderFault)
                view_.FocusFolderEdit();
            else if (faultLine >= 0)
                view_.EditorSelectLine(faultLine);
        }
        return false;
    };
    if (!step([&] {
            CheckMemoFolder(options.folder);
            plan = run_.Plan(options, lines, &progress);
        }))
        return;
    if (view_.CloseRequested()) {
        view_.CursorDef();
        return;
    }
    if (plan->outcome.races == 0) {
        view_.CursorDef();
        view_.ShowMessage(messages::NoRaces(plan->outcome));
        return;
    }
    if (!plan->existing.empty()) {
        view_.CursorDef();
        const auto choice = view_.AskExistingRaces(messages::ExistingRacesQuestion(*plan));
        view_.CursorHG();
        switch (choice) {
        case MainFormView::ExistingRaces::Cancel:
            view_.CursorDef();
            return;
        case MainFormView::ExistingRaces::OnlyNew:
            options.skipExistingRaces = true;
            if (!step([&] { plan = run_.Plan(options, lines, &progress, &*plan); }))
                return;
            break;
        case MainFormView::ExistingRaces::WriteAgain:
            break;
        }
    }
    if (!plan->outcome.oddFigureLines.empty()) {
        const int first = plan->outcome.oddFigureLines.front();
        view_.CursorDef();
        const auto choice =
            view_.AskOddFigures(messages::OddFiguresQuestion(plan->outcome, lines.Line(first - 1)));
        if (choice == MainFormView::OddFigures::ShowFirstLine)
            view_.EditorSelectLine(first - 1);
        if (choice != MainFormView::OddFigures::Write)
            return;
        view_.CursorHG();
    }
    // A cancel that came after the plan still stops the run: nothing is
    // written yet.
    while (!step([&] {
        if (progress.cancel)
            throw RunCancelled();
        progress.writing = true;
        CommitPlan(*plan, backups_ ? &*backups_ : nullptr);
    })) {
        if (!retry)
            return;
    }
    view_.CursorDef();
    if (!view_.CloseRequested())
        view_.ShowListMessage(messages::RunSummaryList(plan->outcome));
    if (Settings()) {
        StoreRunSettings(*Settings(), options.folder, options.horseRecords, options.paceMarks);
        const auto recent = WithRecentFolder(ReadRecentFolders(*Settings()), options.folder);
        StoreRecentFolders(*Settings(), recent);
        view_.SetRecentFolders(recent);
    }
}

void MainFormLogic::UndoExecClick() {
    if (!backups_ || !backups_->CanUndo()) {
        view_.ShowMessage(messages::NothingToUndo());
        return;
    }
    if (!view_.Confirm(messages::ConfirmUndoExec()))
        return;
    try {
        view_.ShowListMessage(messages::UndoSummaryList(backups_->UndoLast()));
    } catch (...) {
        view_.ShowError(messages::UndoFailed(messages::ErrorMessage(std::current_exception())));
    }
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
    view_.EditorPaste();
}

void MainFormLogic::UndoBtnClick() {
    // A step too large for the history was never kept: say so rather than
    // seem to do nothing.
    if (!view_.EditorCanUndo()) {
        view_.ShowNote(messages::NothingToUndoInEditor());
        return;
    }
    view_.EditorUndo();
}

} // namespace qorvex::app
