#pragma once
// What the main window's logic needs of the window TForm1: its controls'
// values, the editor CommentArea's commands, the pointer, the message boxes.
// The Win32 window implements it; tests use a plain object.

#include "app/Messages.h"
#include "app/WindowPlacement.h"
#include "conversion/ConversionRun.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace qorvex::app {

class MainFormView {
public:
    virtual ~MainFormView() = default;

    // CommentArea.
    // The clipboard's text at the caret, with a line break after it when it
    // ends inside a line that ends there too (app::PasteKeepingLines).
    virtual void EditorPaste() = 0;
    virtual void EditorUndo() = 0;
    virtual bool EditorCanUndo() = 0;
    virtual void EditorClearText() = 0;
    // The return mark, the "[EOF]" mark and the boxes around full-width blanks.
    virtual void EditorHideMarks() = 0;
    virtual std::int32_t EditorLineCount() = 0;
    virtual std::string EditorGetLine(std::int32_t index) = 0;
    // Selects the line (0-based) and scrolls it into view.
    virtual void EditorSelectLine(std::int32_t index) { (void)index; }

    // FolderEdit, FarlongChk, PaceChk (texts in CP932).
    virtual std::string FolderText() = 0;
    virtual void SetFolderText(const std::string& text) = 0;
    virtual bool FurlongChecked() = 0;
    virtual void SetFurlongChecked(bool checked) = 0;
    virtual bool PaceChecked() = 0;
    // The folders FolderEdit's drop-down offers, newest first.
    virtual void SetRecentFolders(const std::vector<std::string>& /*folders*/) {}
    virtual void SetPaceChecked(bool checked) = 0;

    // The window's outer position and size in screen pixels, those of its
    // normal state while it is maximised or minimised.
    virtual ScreenPoint Position() = 0;
    virtual void SetLeft(int left) = 0;
    virtual void SetTop(int top) = 0;
    virtual int OuterWidth() = 0;
    virtual int OuterHeight() = 0;
    // A size below the smallest the window takes becomes that smallest.
    virtual void SetOuterSize(int /*width*/, int /*height*/) {}
    virtual bool Maximized() { return false; }
    // Takes effect when the window is shown.
    virtual void SetMaximized(bool /*maximized*/) {}

    // The hourglass on the window and its nine controls, and back.
    virtual void CursorHG() = 0;
    virtual void CursorDef() = 0;

    // A message box with the caption "Qorvex" and an OK button (the run's
    // summary starting "Complete", and other notes); returns when the user
    // has closed it.
    virtual void ShowMessage(const std::string& cp932Text) = 0;
    // The same box with a list that scrolls inside it when long.
    virtual void ShowListMessage(const messages::ListMessage& message) {
        ShowMessage(message.Whole());
    }
    // The program's standard error box; the program goes on afterwards.
    virtual void ShowError(const std::string& cp932Text) = 0;
    // A word in the status bar until the caret or the text changes.
    virtual void ShowNote(const std::string& cp932Text) = 0;
    // Puts the focus into FolderEdit.
    virtual void FocusFolderEdit() = 0;

    // What to do with races whose records are in their files already.
    enum class ExistingRaces { WriteAgain, OnlyNew, Cancel };
    virtual ExistingRaces AskExistingRaces(const std::string& cp932Question) = 0;
    // An error after which the same step may be tried again: true for
    // 再試行, false for キャンセル.
    virtual bool AskRetry(const std::string& cp932Text) {
        ShowError(cp932Text);
        return false;
    }
    // What to do with horse lines whose figure does not look like a time.
    enum class OddFigures { Write, ShowFirstLine, Cancel };
    virtual OddFigures AskOddFigures(const std::string& cp932Question) {
        (void)cp932Question;
        return OddFigures::Write;
    }
    // A question with OK and Cancel; true for OK.
    virtual bool Confirm(const std::string& cp932Question) = 0;

    // Runs `work` (which must not touch the view) while the window stays
    // alive: it keeps repainting and moving, takes no editing, shows the
    // progress of a longer run with a Cancel button that sets
    // `progress.cancel`, and a request to close it waits until the work is
    // done. Here, simply runs it.
    virtual void RunWhileBusy(RunProgress& progress, const std::function<void()>& work) {
        (void)progress;
        work();
    }

    // A note in the status bar, until the caret or the text changes.
    virtual void ShowStatusNote(const std::string& cp932Text) { (void)cp932Text; }

    // The user asked to close the window while a run went on: the run
    // shows no more boxes.
    virtual bool CloseRequested() { return false; }

    // The folder selection dialog, shown modally on `path`, which it may
    // change. Does nothing where the dialog is not available.
    virtual void RunFolderDialog(std::string& path) = 0;
};

} // namespace qorvex::app
