#pragma once
// The Exec run: walks the race text line by line and writes the horse
// comment file and the race mark file of each meeting in the memo folder.
//
// The memo files are the user's data, so no earlier line is ever at risk:
// a meeting's horse comment lines and race mark file are held in memory
// while its races are read, and each file is replaced once, in one step
// (temporary file, flush, rename), when the meeting changes, at the end of
// the run, and before an error is reported. Nothing is ever appended in
// place. If even the replacement fails, the file still holds every line it
// had.

#include "conversion/LineSource.h"
#include "conversion/RaceHeader.h"

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace qorvex {

// Why a run stopped. what() is one line of CP932 text naming the 1-based
// input line and the file involved.
class RunError : public std::runtime_error {
public:
    // `atEnd`: the failure came after the last line (line `lineNumber`), in
    // the final write-back.
    RunError(int lineNumber, const std::string& message, const std::string& file,
             bool atEnd = false);
    // The 1-based input line (the last line for the final write-back).
    int LineNumber() const { return lineNumber_; }
    bool AtEnd() const { return atEnd_; }
    // The CP932 path of the file involved (empty when none is).
    const std::string& File() const { return file_; }
    // The message without the line number.
    const std::string& Message() const { return message_; }

private:
    int lineNumber_;
    bool atEnd_;
    std::string message_;
    std::string file_;
};

// What a run is asked to do. One value, so an option that changes the
// conversion is added here and read where it applies.
struct RunOptions {
    // The memo data folder, completed (CompleteFolderPath) by the caller.
    std::string folder;
    // FarlongChk: a record per horse line in the horse comment file.
    bool horseRecords = true;
    // PaceChk: the pace of each race in the race mark file.
    bool paceMarks = true;
};

// What a run wrote into one memo file.
struct FileOutcome {
    std::string name; // CP932 file name in the memo folder
    int records = 0;  // horse records added
    int marks = 0;    // race marks set
};

// What a run did, for the report after it.
struct RunOutcome {
    int meetings = 0; // distinct meetings whose files the run opened
    int races = 0;    // race header lines
    int records = 0;  // horse records written
    int marks = 0;    // race marks set
    int horseLines = 0;
    int paceLines = 0;
    int ignoredLines = 0;
    int skippedHorses = 0; // horse lines with "/" at byte 6, or with records off
    // Per memo file, in the order the run first touched them.
    std::vector<FileOutcome> files;
};

class ConversionRun {
public:
    ConversionRun();

    // The whole run. Throws RunError on any failure.
    RunOutcome Exec(const RunOptions& options, const LineSource& lines);

    // The steps of a run, on the current line and run state.
    void DecodeRaceHeader();
    void PrepareMeetingFiles();
    void LoadCarriedLines();
    void WriteHorseRecord();
    void FlushCarriedLines();
    void SetRaceMark();

    // Run state.
    const std::string& FolderPath() const { return folderPath_; }
    const std::string& CurrentLine() const { return currentLine_; }
    const std::string& YearDigits() const { return fields_.YearDigits; }
    const std::string& MeetingNumber() const { return fields_.MeetingNumber; }
    const std::string& MeetingDay() const { return fields_.MeetingDay; }
    const std::string& RaceNumber() const { return fields_.RaceNumber; }
    const std::string& CourseCode() const { return fields_.CourseCode; }
    const std::string& CourseMark() const { return fields_.CourseMark; }
    const std::string& CommentFileName() const { return commentFileName_; }
    const std::string& MarkFileName() const { return markFileName_; }

    // Program state: the carried lines of the current meeting's horse comment
    // file ("Clear" as the first entry when nothing was loaded since the last
    // pace line) and how many of them are to be written back.
    const std::vector<std::string>& CarryLines() const { return carryLines_; }
    int CarryCount() const { return carryCount_; }
    // Whether carried lines are waiting for their write-back.
    bool CarryPending() const { return carryPending_; }

    // What the last run wrote (so far, when it stopped).
    const RunOutcome& Outcome() const { return outcome_; }

private:
    void ResetRunState(const std::string& folderPath, int lineNumber);
    void HandleLine(const RunOptions& options);
    FileOutcome& FileCount(const std::string& name);
    // Runs one step; any failure becomes a RunError for the current line,
    // after the pending lines were written back.
    void Guarded(const std::function<void()>& step);
    // Writes pending records and carried lines back after a failure; returns
    // a note for the message when even that failed and records were lost.
    std::string WriteBackAfterError() noexcept;
    // Replaces the held meeting's files whose content changed.
    void CommitMeeting();
    // Makes the names written so far durable with one folder flush.
    void SyncFolderOnce();
    // After a failed write-back: forgets the held changes and says which
    // ones the files do not have.
    std::string NotWrittenNote(bool recordsHeld, bool marksHeld) noexcept;
    // The first write of a run clears what a killed run left behind.
    void BeforeFirstWrite();
    [[noreturn]] void Fail(const std::string& message, const std::string& file = {}) const;
    bool MeetingCurrent() const { return !commentFileName_.empty(); }
    std::string CommentPath() const { return folderPath_ + commentFileName_; }
    std::string MarkPath() const { return folderPath_ + markFileName_; }

    // Run state.
    std::string folderPath_;
    std::string currentLine_;
    int lineNumber_ = 0;
    bool atEnd_ = false;
    RaceHeaderFields fields_;
    std::string commentFileName_;
    std::string markFileName_;
    // Records written while the carried lines are pending, in input order.
    std::vector<std::string> pendingRecords_;
    bool folderCleaned_ = false;

    // The meeting whose files are held in memory (full CP932 paths; empty
    // when none is). The horse comment lines are the file's content apart
    // from what is pending; the race mark file is read at its first pace
    // line.
    std::string heldCommentPath_;
    std::string heldMarkPath_;
    std::vector<std::string> commentLines_;
    bool commentLoaded_ = false;
    bool commentDirty_ = false;
    int uncommittedRecords_ = 0;
    std::optional<std::string> markContent_;
    bool markDirty_ = false;
    // Files created or replaced since the folder was last flushed.
    bool folderDirty_ = false;
    RunOutcome outcome_;
    std::vector<std::string> meetingsSeen_;

    // Program state.
    std::vector<std::string> carryLines_;
    int carryCount_ = 0;
    bool carryPending_ = false;
};

// The folder text ending in the native separator. A double-byte character
// whose trail byte has the separator's code does not count as one.
std::string CompleteFolderPath(const std::string& folderText);

} // namespace qorvex
