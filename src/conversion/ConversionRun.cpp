#include "conversion/ConversionRun.h"

#include "conversion/CommentFile.h"
#include "conversion/LineRules.h"
#include "conversion/MarkFile.h"
#include "platform/cp932.h"
#include "platform/nativepath.h"
#include "platform/textfile.h"

#include <algorithm>

namespace qorvex {

namespace {

// Input text quoted for a one-line message: control bytes shown as "?".
std::string Quoted(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        const auto b = static_cast<unsigned char>(c);
        out += (b < 0x20 || b == 0x7F) ? '?' : c;
    }
    return out + "\"";
}

} // namespace

RunError::RunError(int lineNumber, const std::string& message, const std::string& file, bool atEnd)
    : std::runtime_error((atEnd ? "after the last line (line " + std::to_string(lineNumber) + ")"
                                : "line " + std::to_string(lineNumber)) +
                         ": " + message),
      lineNumber_(lineNumber), atEnd_(atEnd), message_(message), file_(file) {}

std::string CompleteFolderPath(const std::string& folderText) {
    if (folderText.empty())
        return folderText;
    const std::size_t last = folderText.size() - 1;
    if (folderText[last] == kNativeSeparator &&
        cp932::ByteTypeAt(folderText, last) != cp932::ByteType::Trail)
        return folderText;
    return folderText + kNativeSeparator;
}

ConversionRun::ConversionRun() : carryLines_{"Clear"} {}

void ConversionRun::ResetRunState(const std::string& folderPath, int lineNumber) {
    folderPath_ = folderPath;
    currentLine_.clear();
    lineNumber_ = lineNumber;
    atEnd_ = false;
    fields_ = RaceHeaderFields{};
    commentFileName_.clear();
    markFileName_.clear();
    pendingRecords_.clear();
    outcome_ = RunOutcome{};
    meetingsSeen_.clear();
    folderCleaned_ = false;
    heldCommentPath_.clear();
    heldMarkPath_.clear();
    commentLines_.clear();
    commentLoaded_ = false;
    commentDirty_ = false;
    uncommittedRecords_ = 0;
    markContent_.reset();
    markDirty_ = false;
    folderDirty_ = false;
    carryCount_ = 0;
    // Lines left pending by an earlier run that stopped are still in their
    // file: it is only ever replaced as a whole.
    carryPending_ = false;
}

RunOutcome ConversionRun::Exec(const RunOptions& options, const LineSource& lines) {
    ResetRunState(options.folder, 0);

    int count = 0;
    Guarded([&] { count = lines.Count(); });
    for (int i = 0; i < count; ++i) {
        lineNumber_ = i + 1;
        Guarded([&] {
            currentLine_ = lines.Line(i);
            HandleLine(options);
        });
    }
    lineNumber_ = count;
    atEnd_ = true;
    Guarded([&] {
        FlushCarriedLines();
        CommitMeeting();
        SyncFolderOnce();
    });
    return outcome_;
}

FileOutcome& ConversionRun::FileCount(const std::string& name) {
    for (FileOutcome& f : outcome_.files)
        if (f.name == name)
            return f;
    outcome_.files.push_back(FileOutcome{name});
    return outcome_.files.back();
}

void ConversionRun::HandleLine(const RunOptions& options) {
    if (IsRaceHeaderLine(currentLine_)) {
        FlushCarriedLines();
        DecodeRaceHeader();
        PrepareMeetingFiles();
        LoadCarriedLines();
    } else if (IsHorseLine(currentLine_)) {
        ++outcome_.horseLines;
        if (options.horseRecords && !IsSkippedHorseLine(currentLine_))
            WriteHorseRecord();
        else
            ++outcome_.skippedHorses;
    } else if (IsPaceLine(currentLine_)) {
        ++outcome_.paceLines;
        FlushCarriedLines();
        carryLines_.assign(1, "Clear");
        if (options.paceMarks)
            SetRaceMark();
    } else {
        ++outcome_.ignoredLines;
    }
}

void ConversionRun::Guarded(const std::function<void()>& step) {
    try {
        step();
    } catch (const RunError& e) {
        const std::string note = WriteBackAfterError();
        if (note.empty())
            throw;
        throw RunError(e.LineNumber(), e.Message() + note, e.File(), e.AtEnd());
    } catch (const FileError& e) {
        throw RunError(lineNumber_, e.what() + WriteBackAfterError(), e.Path(), atEnd_);
    } catch (const std::exception& e) {
        throw RunError(lineNumber_, e.what() + WriteBackAfterError(), {}, atEnd_);
    }
}

std::string ConversionRun::WriteBackAfterError() noexcept {
    if (heldCommentPath_.empty())
        return {};
    const bool recordsHeld = uncommittedRecords_ > 0;
    const bool marksHeld = markDirty_;
    try {
        FlushCarriedLines();
        CommitMeeting();
    } catch (...) {
        return NotWrittenNote(recordsHeld, marksHeld);
    }
    // The files hold their new content; a folder that cannot be synced now
    // only leaves the new names less durable, and the first error is the one
    // reported.
    try {
        SyncFolderOnce();
    } catch (...) {
    }
    return {};
}

std::string ConversionRun::NotWrittenNote(bool recordsHeld, bool marksHeld) noexcept {
    // The files were never touched: they still hold every line they had
    // before this meeting's first header line.
    carryPending_ = false;
    commentDirty_ = false;
    markDirty_ = false;
    uncommittedRecords_ = 0;
    try {
        std::string note;
        if (recordsHeld)
            note += "; the new records of this meeting were not written, " +
                    Quoted(heldCommentPath_) + " keeps its earlier lines";
        if (marksHeld)
            note += "; the race marks of this meeting were not written, " + Quoted(heldMarkPath_) +
                    " keeps its earlier marks";
        return note;
    } catch (...) {
        return {};
    }
}

void ConversionRun::BeforeFirstWrite() {
    if (folderCleaned_)
        return;
    folderCleaned_ = true;
    RemoveStaleTemporaries(folderPath_);
}

void ConversionRun::CommitMeeting() {
    if (carryPending_)
        FlushCarriedLines();
    if (commentDirty_) {
        ReplaceFile(heldCommentPath_, JoinFileLines(commentLines_, commentLines_.size()),
                    FolderSync::Later);
        commentDirty_ = false;
        uncommittedRecords_ = 0;
        folderDirty_ = true;
    }
    if (markDirty_ && markContent_) {
        ReplaceFile(heldMarkPath_, *markContent_, FolderSync::Later);
        markDirty_ = false;
        folderDirty_ = true;
    }
}

// Replacing a file never touches its old content, so until the folder is
// synced a power cut can only bring back the old names and contents: once
// at the end of the run (or before an error is reported) is enough.
void ConversionRun::SyncFolderOnce() {
    if (folderDirty_) {
        SyncFolder(folderPath_);
        folderDirty_ = false;
    }
}

void ConversionRun::Fail(const std::string& message, const std::string& file) const {
    throw RunError(lineNumber_, message, file, atEnd_);
}

void ConversionRun::DecodeRaceHeader() {
    qorvex::DecodeRaceHeader(currentLine_, fields_);
}

void ConversionRun::PrepareMeetingFiles() {
    if (auto problem = FileNameProblem(fields_))
        Fail("race header line gives the file name " + Quoted(CommentFileNameOf(fields_)) +
             ", which cannot be used: " + *problem + "; no file was written");
    // A new meeting: the one held until now goes to its files first.
    const std::string comment = folderPath_ + CommentFileNameOf(fields_);
    if (comment != heldCommentPath_) {
        CommitMeeting();
        heldCommentPath_.clear();
        heldMarkPath_.clear();
        commentLines_.clear();
        commentLoaded_ = false;
        markContent_.reset();
    }
    commentFileName_ = CommentFileNameOf(fields_);
    markFileName_ = MarkFileNameOf(fields_);
    ++outcome_.races;
    if (std::find(meetingsSeen_.begin(), meetingsSeen_.end(), commentFileName_) ==
        meetingsSeen_.end()) {
        meetingsSeen_.push_back(commentFileName_);
        FileCount(commentFileName_);
        FileCount(markFileName_);
        ++outcome_.meetings;
    }
    if (!heldCommentPath_.empty())
        return;
    BeforeFirstWrite();
    // Files made here hold what was just written: they are not read back.
    if (!FileExists(CommentPath()) && CreateEmptyFile(CommentPath(), FolderSync::Later)) {
        folderDirty_ = true;
        commentLines_ = SplitFileLines({});
        commentLoaded_ = true;
    }
    if (!FileExists(MarkPath())) {
        std::string fresh = NewMarkFileContent();
        if (CreateNewFile(MarkPath(), fresh, FolderSync::Later)) {
            folderDirty_ = true;
            markContent_ = std::move(fresh);
        }
    }
    heldCommentPath_ = CommentPath();
    heldMarkPath_ = MarkPath();
}

void ConversionRun::LoadCarriedLines() {
    if (!commentLoaded_) {
        commentLines_ = ReadFileLines(CommentPath());
        commentLoaded_ = true;
    }
    // While pending, the file's lines live in the carried lines.
    carryLines_ = std::move(commentLines_);
    commentLines_.clear();
    carryCount_ = static_cast<int>(carryLines_.size());
    pendingRecords_.clear();
    carryPending_ = true;
}

void ConversionRun::WriteHorseRecord() {
    if (!MeetingCurrent())
        Fail("horse line before the first race header line: there is no horse comment file "
             "to write its record to");
    const std::optional<std::string> horseNumber = HorseNumberOf(currentLine_);
    if (!horseNumber)
        Fail("horse number " + Quoted(BytesAt(currentLine_, 4, 2)) +
                 " (bytes 4-5) is not a number; no record written to " + Quoted(CommentPath()),
             CommentPath());
    std::string record = HorseRecord(fields_, *horseNumber, currentLine_);
    ++outcome_.records;
    ++FileCount(commentFileName_).records;
    ++uncommittedRecords_;
    if (carryPending_) {
        pendingRecords_.push_back(std::move(record));
    } else {
        commentLines_.push_back(std::move(record));
        commentDirty_ = true;
    }
}

void ConversionRun::FlushCarriedLines() {
    if (!carryPending_ || !MeetingCurrent())
        return;
    std::vector<std::string> lines;
    lines.reserve(pendingRecords_.size() + static_cast<std::size_t>(carryCount_));
    for (std::string& record : pendingRecords_)
        lines.push_back(std::move(record));
    for (int i = 0; i < carryCount_; ++i) {
        std::string& carried = carryLines_[static_cast<std::size_t>(i)];
        lines.push_back(std::move(carried));
        carried.clear();
    }
    commentLines_ = std::move(lines);
    commentDirty_ = true;
    pendingRecords_.clear();
    carryPending_ = false;
}

void ConversionRun::SetRaceMark() {
    if (!MeetingCurrent())
        Fail("pace line before the first race header line: there is no race mark file to "
             "mark");
    const std::optional<std::string> mark = PaceMarkOf(currentLine_);
    if (!markContent_)
        markContent_ = ReadFileBytes(MarkPath());
    const std::optional<int> day = StrictToInt(fields_.MeetingDay);
    const std::optional<int> race = StrictToInt(fields_.RaceNumber);
    if (!day)
        Fail("meeting day " + Quoted(fields_.MeetingDay) +
                 " (byte 24 of the race header line) is not a number; " + Quoted(MarkPath()) +
                 " was left as it was",
             MarkPath());
    if (!race)
        Fail("race number " + Quoted(fields_.RaceNumber) +
                 " (bytes 27-28 of the race header line) is not a number; " + Quoted(MarkPath()) +
                 " was left as it was",
             MarkPath());
    const std::optional<int> slot = RaceSlot(*day, *race);
    if (!slot)
        Fail("day " + std::to_string(*day) + ", race " + std::to_string(*race) +
                 " has no line in the race mark file (days 1-8, races 1-12); " +
                 Quoted(MarkPath()) + " was left as it was",
             MarkPath());
    markContent_ = MarkedFileContent(*markContent_, *slot, mark);
    markDirty_ = true;
    if (mark) {
        ++outcome_.marks;
        ++FileCount(markFileName_).marks;
    }
}

} // namespace qorvex
