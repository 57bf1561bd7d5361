#pragma once
// Every message the main window shows, in Japanese, as Shift-JIS text.
// Grouped by feature; the program's own fixed texts ("Complete",
// "Error:OC001"...) are not here, they stay as they are wherever they
// are made.

#include "conversion/ConversionRun.h"
#include "conversion/RunBackups.h"
#include "conversion/RunCommit.h"

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

namespace qorvex::app::messages {

// A message whose list may grow long (files, races): a box shows the list
// scrolling between the head and the tail, which stay in view.
struct ListMessage {
    std::string head;
    std::vector<std::string> list;
    std::string tail;
    // The whole text, a line per list entry (what Ctrl+C copies).
    std::string Whole() const;
};

// ---- Files dropped on the editor or named at start, refused -------------
// Each is followed by a line with the file's name.
std::string FileNotText();
std::string FileTooLarge();
std::string FileCannotBeRead();
std::string FileNeedsMoreMemory();
std::string FileHasNoShiftJisForm();

// ---- Start-up and window failures ---------------------------------------
std::string WindowClassNotRegistered();
std::string WindowNotCreated();
std::string MainControlNotCreated();
std::string StatusBarNotCreated();
std::string EditorMenuNotCreated();
std::string FolderDialogControlNotCreated();
std::string FolderTreeFull();
// An error that carries no text of its own.
std::string UnexpectedError();

// The text for an error the window caught: file and run errors in the
// catalogue's words, lack of memory, the window's own failures (which
// carry catalogue texts) as they are, anything else as an unexpected
// error with the library's words as a detail.
std::string ErrorMessage(std::exception_ptr error);

// ---- Folder dialog -------------------------------------------------------
std::string FolderNotRepresentable();

// ---- Status bar ----------------------------------------------------------
// "行 12  列 5": the caret's line and character column, from 1.
std::string StatusCaret(std::int32_t line, std::int32_t column);
// The same into `out`, reusing its room: made on every caret move.
void StatusCaret(std::string& out, std::int32_t line, std::int32_t column);
// "全 1,234 行".
std::string StatusLineCount(std::int32_t lines);
// "挿入" or "上書".
std::string StatusInsertMode(bool insert);

// --- Reasons the system gives ----------------------------------------------

// Why the system refused a file operation, from its Win32 error code: the
// common causes in the catalogue's words, the others in the system's own
// (asked in Japanese first), with the code.
std::string SystemReason(std::uint32_t code);
// Not enough memory for what the user asked.
std::string OutOfMemory();

// --- Text read from files ---------------------------------------------------

// "1,234 行目": the line of a text that a message is about.
std::string AtLine(int line);

// --- File errors ------------------------------------------------------------

// "ファイルを作成できません: C:\memo\MS241中.DAT (reason)": what failed, on
// which file, and why (from the Win32 error code when one is given); led by
// "12 行目: " when `line` (from 1) is given.
std::string FileFailed(FileOperation operation, const std::string& path, const std::string& reason,
                       int line = 0, std::uint32_t systemCode = 0);
std::string FileFailed(const FileError& error);

// --- Exec -------------------------------------------------------------------

// The folder field is empty.
std::string AskForFolder();
// A line stopped the plan: its number, its text, why; nothing was written.
std::string RunStopped(const RunError& error);
// The writes failed: which file, why, and the files already replaced.
std::string CommitFailed(const CommitError& error);
// The same, when the folder is as it was: with how to try again.
std::string CommitFailedRetry(const CommitError& error);
std::string RetryButton();
// Anything else that stopped a run.
std::string RunFailed(const std::string& what);
// After a run: "Complete", then per file written and in total what was
// written.
ListMessage RunSummaryList(const RunOutcome& outcome);
std::string RunSummary(const RunOutcome& outcome);
// The text holds no race header line; nothing was written.
std::string NoRaces(const RunOutcome& outcome);
// Races whose records are in their files already: the first and how many.
std::string ExistingRacesQuestion(const RunPlan& plan);
// Horse lines whose 3F figure (bytes 50-53) does not look like a time:
// how many, and the first with its text.
std::string OddFiguresQuestion(const RunOutcome& outcome, const std::string& firstLineText);
std::string WriteButton();
std::string ShowFirstLineButton();
std::string WriteAgainButton();
std::string OnlyNewButton();
std::string CancelButton();
// The status bar's note after a run was cancelled.
std::string RunCancelledNote();
// Progress of a run: lines handled of all, or the writing.
std::string Progress(int done, int total, bool writing);

// --- Undo Exec --------------------------------------------------------------

std::string UndoExecCommand();
std::string ConfirmUndoExec();
std::string NothingToUndo();
ListMessage UndoSummaryList(const UndoOutcome& outcome);
std::string UndoSummary(const UndoOutcome& outcome);
std::string UndoFailed(const std::string& what);

// --- Find and replace ---------------------------------------------------------

// The search went on from the other end of the text (after the end when
// `forward`, before the start otherwise).
std::string FindWrapped(bool forward);
// "「what」が見つかりません。"; `what` is the searched text (Shift-JIS).
std::string FindNotFound(const std::string& what);
// The search text, or the replacement (`replacement`), has a character
// with no Shift-JIS form, so it cannot be in the editor's text.
std::string FindTextNotShiftJis(bool replacement);
// Replace All is done: how many places it replaced.
std::string ReplacedCount(std::int32_t count);
// The editor takes no edits now (read-only, or Exec is running).
std::string ReplaceRefused();
std::string FindBoxNotCreated();

// --- Daily use: files, the kept text, the folder field ----------------------

// Undo with nothing to take back (a step too large for the history is
// never kept, so nothing of it can be undone).
std::string NothingToUndoInEditor();
// Closing or opening over changes not yet saved to `fileName`'s file.
std::string SaveChangesQuestion(const std::string& fileName);
std::string SaveButton();
std::string DontSaveButton();
// The file dialogs' filter entries.
std::string TextFilesFilter();
std::string AllFilesFilter();
// The text could not be kept for the next start; the window stays open.
std::string KeepTextFailed(const FileError& error);
// The folder field's label and the folder dialog's title.
std::string FolderFieldLabel();
std::string FolderDialogTitle();
// --- The batch command (qorvex-convert) ---------------------------------------
// One-line reports, without the program's name; the command adds it and any
// name or text it quotes after the words.

std::string CommandUsage();
std::string CommandStandardInput();
std::string CommandFolderRequired();
std::string CommandFolderNeedsName();
// Followed by the option as typed.
std::string CommandUnknownOption();
std::string CommandTwoInputFiles();
std::string CommandCannotReadInput();
// Followed by the system's reason.
std::string CommandCannotOpenFile();
std::string CommandCannotReadFile();
// Followed by the folder name as typed.
std::string CommandFolderNotShiftJis();
// The input's line `line` has a character with no Shift-JIS form, or a NUL.
std::string CommandBadCharacter(int line);
std::string CommandNoRaces();
std::string CommandWarning();
// A horse line whose 3F figure is not a time; `figure` is its 4 bytes.
std::string CommandOddFigure(int line, const std::string& figure);
std::string CommandMoreOddFigures(int count);
std::string CommandStrictRefused(int count);
std::string CommandWrittenAgain(int races, int firstLine);
// --dry-run: what one file would get, then the whole.
std::string CommandPlannedFile(const FileOutcome& file, bool changes);
std::string CommandPlannedTotal(const RunOutcome& outcome);
std::string CommandWritten(const RunOutcome& outcome);

// --- Captions, labels and menu texts -----------------------------------------
// A "&" marks the access key. Each word is spelt here once; the menu bar,
// the editor's popup, the tooltips and the find box take it from here.

std::string UndoWord();
std::string PasteWord();
std::string MenuUndo();
std::string MenuRedo();
std::string MenuCut();
std::string MenuCopy();
std::string MenuPaste();
std::string MenuDelete();
std::string MenuSelectAll();

// The main window: its title for a version, its buttons (known by their
// English captions), their tooltips and the two check boxes.
std::string MainCaption(std::string_view version);
std::string FolderHint();
std::string BrowseButton();
std::string BrowseHint();
std::string PasteButton();
std::string UndoButton();
std::string ExecButton();
std::string ExecHint();
std::string ClearButton();
std::string ClearHint();
std::string FarlongCheck();
std::string PaceCheck();

// The find box.
std::string FindLabel();
std::string ReplaceLabel();
std::string MatchCaseLabel();
std::string FindNextButton();
std::string FindPreviousButton();
std::string ReplaceButton();
std::string ReplaceAllButton();
std::string CloseButton();

} // namespace qorvex::app::messages
