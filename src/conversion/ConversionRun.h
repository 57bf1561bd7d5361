#pragma once
// The Exec run, as a plan and then a commit.
//
// Planning walks the race text line by line under the sequential rules of
// the run and works out, in memory, the new content of every memo file the
// text touches, reading each existing file once. Nothing is written, so an
// error on any line (or a cancel) leaves every file as it was, and the order
// of the races in the text does not change the cost. Committing (RunCommit.h)
// then writes each changed file once and syncs the folder once.

#include "conversion/LineSource.h"
#include "conversion/MarkFile.h"
#include "conversion/RaceHeader.h"
#include "platform/textfile.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <exception>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace qorvex {

// What a run is asked to do. One value, so an option that changes the
// conversion is added here and read where it applies.
struct RunOptions {
    // The memo data folder, completed (CompleteFolderPath) by the caller.
    std::string folder;
    // FarlongChk: a record per horse line in the horse comment file.
    bool horseRecords = true;
    // PaceChk: the pace of each race in the race mark file.
    bool paceMarks = true;
    // Races whose records are in their file already are left out (their
    // records and their mark).
    bool skipExistingRaces = false;
};

// What a run writes into one memo file.
struct FileOutcome {
    std::string name;     // CP932 file name in the memo folder
    int records = 0;      // horse records added
    int marks = 0;        // race marks set
    int racesPresent = 0; // races of the text whose records the file had already
    bool created = false; // the file did not exist
};

// What a run does, for the report after it.
struct RunOutcome {
    int meetings = 0; // distinct meetings whose files the run touches
    int races = 0;    // race header lines
    int records = 0;  // horse records written
    int marks = 0;    // race marks set
    int horseLines = 0;
    int paceLines = 0;
    int ignoredLines = 0;
    int skippedHorses = 0; // horse lines with "/" at byte 6, or with records off
    int skippedRaces = 0;  // races left out because their records were there
    // Lines (from 1) of the horse records written whose figure bytes do not
    // look like a time (FigureLooksLikeTime), in text order.
    std::vector<int> oddFigureLines;
    // Per memo file, in the order the run first touches them.
    std::vector<FileOutcome> files;
};

// A race of the text whose records its horse comment file holds already.
struct ExistingRace {
    int line = 0;       // 1-based line of its race header
    std::string header; // the race header line
    std::string file;   // the horse comment file's name
};

// The new content of one memo file: pieces that follow each other in the
// file, lying in the plan that holds it (its storage or the bytes it read),
// so the content is written without being gathered first.
struct PlannedFile {
    std::string path; // CP932 path
    std::vector<std::string_view> pieces;

    // The content as one string.
    std::string Bytes() const { return JoinedPieces(pieces); }
};

// Everything a run will write, worked out before anything is written.
struct RunPlan {
    RunPlan() = default;
    // Moved, never copied: the files' pieces point into the plan itself.
    RunPlan(RunPlan&&) = default;
    RunPlan& operator=(RunPlan&&) = default;
    RunPlan(const RunPlan&) = delete;
    RunPlan& operator=(const RunPlan&) = delete;

    std::string folder;
    RunOutcome outcome;
    // The files whose bytes change (new files included), in the order the
    // run first touches them.
    std::vector<PlannedFile> files;
    // Each memo file the plan read, by CP932 path: its bytes, or nothing
    // when it did not exist.
    std::map<std::string, std::optional<std::string>> originals;
    // Races written again although their records are there, in text order.
    std::vector<ExistingRace> existing;
    // The bytes the pieces of `files` lie in besides `originals`: the
    // records, in blocks that never move, and the files made anew.
    std::deque<std::string> storage;
};

// Why a run stopped.
enum class RunErrorKind {
    UnusableFileName, // the race header gives a name that cannot be used
    HorseBeforeHeader,
    HorseNumber, // bytes 4-5 of a horse line are no number
    PaceBeforeHeader,
    MeetingDay, // the race header's day is no number
    RaceNumber, // the race header's race number is no number
    NoMarkLine, // day and race have no line in the race mark file
    File,       // a memo file could not be read
    Folder,     // the memo folder is missing or takes no file; no line is at fault
    Input,      // the text itself could not be read
    Memory,     // the text or the files did not fit in memory
};

// Why a run stopped. what() is one line of CP932 text in English naming the
// 1-based input line (when a line is at fault) and the file involved.
class RunError : public std::runtime_error {
public:
    RunError(RunErrorKind kind, int lineNumber, std::string lineText, const std::string& message,
             std::string detail = {}, std::string file = {},
             FileOperation operation = FileOperation::Read, std::uint32_t systemCode = 0);
    RunErrorKind Kind() const { return kind_; }
    // The 1-based input line and its text.
    int LineNumber() const { return lineNumber_; }
    const std::string& LineText() const { return lineText_; }
    // The value at fault: the bytes that are no number, the unusable file
    // name, "day,race", or the file error's reason.
    const std::string& Detail() const { return detail_; }
    // The CP932 path of the file involved (empty when none is).
    const std::string& File() const { return file_; }
    // What failed on that file (kind File only).
    FileOperation Operation() const { return operation_; }
    // The Win32 error code behind a file failure (0 when none).
    std::uint32_t SystemCode() const { return systemCode_; }

private:
    RunErrorKind kind_;
    int lineNumber_;
    std::string lineText_;
    std::string detail_;
    std::string file_;
    FileOperation operation_;
    std::uint32_t systemCode_;
};

// A plan stopped on request; nothing was written.
class RunCancelled : public std::exception {
public:
    const char* what() const noexcept override { return "the run was cancelled"; }
};

// Shared by a run on a worker thread and the window that shows it.
struct RunProgress {
    std::atomic<int> linesDone{0};
    std::atomic<int> linesTotal{0};
    // The plan is done and the files are being written: too late to cancel.
    std::atomic<bool> writing{false};
    std::atomic<bool> cancel{false};
};

class ConversionRun {
public:
    ConversionRun();

    // Works out what the run writes. Throws RunError, or RunCancelled when
    // `progress` asks to stop. With `earlier`, files are not read again but
    // taken from that plan of the same text.
    RunPlan Plan(const RunOptions& options, const LineSource& lines,
                 RunProgress* progress = nullptr, const RunPlan* earlier = nullptr);

    // Plan and commit in one go. Throws RunError or CommitError.
    RunOutcome Exec(const RunOptions& options, const LineSource& lines);

    // Program state: the carried lines of the current meeting's horse comment
    // file ("Clear" as the first entry when nothing was loaded since the last
    // pace line) and how many of them are to be written back.
    const std::vector<std::string>& CarryLines() const;
    int CarryCount() const { return carryCount_; }
    // Whether carried lines are waiting for their write-back.
    bool CarryPending() const { return carryPending_; }

private:
    // Records kept in the plan's storage, in blocks of whole lines.
    struct RecordBlocks {
        std::vector<std::string_view> blocks;
        std::size_t lines = 0;
    };

    // A memo file as the run sees it.
    struct MemoFile {
        const std::optional<std::string>* original = nullptr; // in plan_.originals
        std::string name;
        bool comment = false;
        // A horse comment file lives as blocks of records, each line ended
        // by CR LF: `front` from the file's first line on read backwards
        // race by race (a race's records go in front of those before it;
        // a race's own blocks are pushed last first), then the `kept` lines
        // the file held before the run, then `appended` in order (records
        // written after a race's pace line). A race mark file lives as
        // bytes.
        RecordBlocks front;
        RecordBlocks appended;
        std::string bytes;
        MarkLineStarts markStarts; // of `bytes`, for a race mark file
        // The file's own lines as they are written back, each ending in
        // CR LF: a view of the bytes read, or of the plan's copy of them
        // when those had other line ends. They are never cut into lines
        // of their own.
        std::string_view kept;
        std::size_t keptLines = 0;
        // Record keys the file held before the run (course, year, meeting,
        // day, race), built at the first race that asks.
        std::vector<std::string> keys;
        bool keysBuilt = false;
        int outcome = -1; // index in plan_.outcome.files
    };

    void HandleLine(const RunOptions& options);
    void DecodeRaceHeader();
    void PrepareMeetingFiles();
    void LoadCarriedLines();
    void WriteHorseRecord(const RunOptions& options);
    void FlushCarriedLines();
    void SetRaceMark();
    // Adds a record line (with its CR LF) to the plan's storage and to
    // `records`.
    void KeepRecord(RecordBlocks& records, std::string_view line);
    int CheckedRaceSlot();
    MemoFile& Touch(const std::string& name, bool comment);
    bool RaceInFile(MemoFile& file, const std::string& key);
    FileOutcome& OutcomeOf(MemoFile& file);
    [[noreturn]] void Fail(RunErrorKind kind, const std::string& message,
                           const std::string& detail = {}, const std::string& file = {},
                           FileOperation operation = FileOperation::Read,
                           std::uint32_t systemCode = 0) const;
    bool MeetingCurrent() const { return comment_ != nullptr; }

    // Run state.
    RunPlan plan_;
    const RunPlan* earlier_ = nullptr;
    std::string currentLine_;
    // The line as the text holds it, for messages: the header's
    // normalisation changes only the working copy.
    std::string rawLine_;
    int lineNumber_ = 0;
    // The race mark file's line of the current race (when marks are set).
    int raceSlot_ = 0;
    RaceHeaderFields fields_;
    std::string headerLine_;
    int headerLineNumber_ = 0;
    bool raceExisting_ = false;
    bool raceReported_ = false;
    bool skipRace_ = false;
    std::map<std::string, MemoFile> files_; // by file name
    std::vector<MemoFile*> order_;
    MemoFile* comment_ = nullptr;
    MemoFile* mark_ = nullptr;
    // Records written while the carried lines are pending, in input order.
    RecordBlocks pending_;
    // The storage block records are added to, and the record being made.
    std::string* recordBlock_ = nullptr;
    std::string record_;
    // Year, meeting and course mark of the file names found usable.
    std::set<std::tuple<std::string, std::string, std::string>, std::less<>> usableNames_;

    // Program state. Once written back, the carried lines are CarryCount
    // emptied lines; while pending, they are the lines in front of the
    // current comment file's own (last first). Either is made only when
    // asked for; until then `carryLines_` is out of date.
    enum class CarrySource { Listed, Emptied, CommentFile };
    mutable std::vector<std::string> carryLines_;
    mutable CarrySource carrySource_ = CarrySource::Listed;
    int carryCount_ = 0;
    bool carryPending_ = false;
};

// The folder text ending in the native separator. A double-byte character
// whose trail byte has the separator's code does not count as one.
std::string CompleteFolderPath(const std::string& folderText);

} // namespace qorvex
