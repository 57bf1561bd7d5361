#include "conversion/ConversionRun.h"

#include "conversion/CommentFile.h"
#include "conversion/LineRules.h"
#include "conversion/MarkFile.h"
#include "conversion/RunCommit.h"
#include "platform/cp932.h"
#include "platform/nativepath.h"
#include "platform/textfile.h"

#include <algorithm>
#include <new>
#include <tuple>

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

// How often a plan looks at the progress it shares with the window.
constexpr int kProgressEvery = 1024;

// The key a race's records start with: course, year, meeting, day, race.
std::string RaceKey(const RaceHeaderFields& f) {
    return f.CourseCode + f.YearDigits + f.MeetingNumber + f.MeetingDay + f.RaceNumber;
}

// Where the records are kept: blocks large enough that a run of many
// meetings needs few, never grown, so the records never move.
constexpr std::size_t kRecordBlockBytes = 1 << 20;

// Whether `pieces`, one after another, are `bytes`.
bool SameBytes(const std::vector<std::string_view>& pieces, std::string_view bytes) {
    for (const std::string_view piece : pieces) {
        if (!bytes.starts_with(piece))
            return false;
        bytes.remove_prefix(piece.size());
    }
    return bytes.empty();
}

// The number of lines of `bytes` when every one ends in CR LF (cutting them
// as SplitFileLines does and joining them back then gives the same bytes),
// else nothing.
std::optional<std::size_t> LinesEndingInCrLf(std::string_view bytes) {
    if (bytes.empty() || bytes.back() != '\n')
        return std::nullopt;
    std::size_t lines = 0;
    for (std::size_t lf = bytes.find('\n'); lf != std::string_view::npos;
         lf = bytes.find('\n', lf + 1)) {
        if (lf == 0 || bytes[lf - 1] != '\r')
            return std::nullopt;
        ++lines;
    }
    return lines;
}

// A record starts with its race key (at most 8 bytes), a two-character horse
// number and "1".
constexpr std::size_t kRaceKeyBytes = 8;
constexpr std::size_t kRecordKeyBytes = 11;

} // namespace

RunError::RunError(RunErrorKind kind, int lineNumber, std::string lineText,
                   const std::string& message, std::string detail, std::string file,
                   FileOperation operation, std::uint32_t systemCode)
    : std::runtime_error((lineNumber > 0 ? "line " + std::to_string(lineNumber) + ": " : "") +
                         message),
      kind_(kind), lineNumber_(lineNumber), lineText_(std::move(lineText)),
      detail_(std::move(detail)), file_(std::move(file)), operation_(operation),
      systemCode_(systemCode) {}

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

const std::vector<std::string>& ConversionRun::CarryLines() const {
    if (carrySource_ == CarrySource::Emptied) {
        carryLines_.assign(static_cast<std::size_t>(carryCount_), std::string());
    } else if (carrySource_ == CarrySource::CommentFile) {
        // The lines in front of the comment file's own, last first: its
        // blocks are kept that way, each block's lines in file order.
        carryLines_.clear();
        for (const std::string_view block : comment_->front.blocks) {
            const std::vector<std::string> lines = SplitFileLines(block);
            carryLines_.insert(carryLines_.end(), lines.rbegin(), lines.rend());
        }
    }
    carrySource_ = CarrySource::Listed;
    return carryLines_;
}

RunPlan ConversionRun::Plan(const RunOptions& options, const LineSource& lines,
                            RunProgress* progress, const RunPlan* earlier) {
    CarryLines(); // the carried lines stay as the last run left them
    plan_ = RunPlan{};
    recordBlock_ = nullptr;
    plan_.folder = options.folder;
    earlier_ = earlier;
    currentLine_.clear();
    rawLine_.clear();
    lineNumber_ = 0;
    raceSlot_ = 0;
    fields_ = RaceHeaderFields{};
    headerLine_.clear();
    headerLineNumber_ = 0;
    raceExisting_ = raceReported_ = skipRace_ = false;
    files_.clear();
    order_.clear();
    comment_ = mark_ = nullptr;
    pending_ = {};
    usableNames_.clear();
    carryCount_ = 0;
    carryPending_ = false;

    // A folder problem is no fault of the text: said before a line is read.
    if (!FolderExists(plan_.folder))
        Fail(RunErrorKind::Folder,
             "cannot open the memo folder " + Quoted(plan_.folder) + ": the folder does not exist",
             "the folder does not exist", plan_.folder, FileOperation::OpenFolder);
    int count = 0;
    try {
        count = lines.Count();
    } catch (const std::bad_alloc& e) {
        Fail(RunErrorKind::Memory, e.what());
    } catch (const std::exception& e) {
        Fail(RunErrorKind::Input, e.what(), e.what());
    }
    if (progress)
        progress->linesTotal = count;
    for (int i = 0; i < count; ++i) {
        if (progress && i % kProgressEvery == 0) {
            progress->linesDone = i;
            if (progress->cancel)
                throw RunCancelled();
        }
        lineNumber_ = i + 1;
        try {
            lines.LineInto(i, rawLine_);
            currentLine_ = rawLine_;
            HandleLine(options);
        } catch (const RunError&) {
            throw;
        } catch (const FileError& e) {
            Fail(RunErrorKind::File, e.what(), e.Reason(), e.Path(), e.Operation(), e.SystemCode());
        } catch (const std::bad_alloc& e) {
            Fail(RunErrorKind::Memory, e.what());
        } catch (const std::exception& e) {
            Fail(RunErrorKind::Input, e.what(), e.what());
        }
    }
    FlushCarriedLines();
    if (progress) {
        progress->linesDone = count;
        if (progress->cancel)
            throw RunCancelled();
    }

    for (MemoFile* file : order_) {
        std::vector<std::string_view> pieces;
        if (file->comment) {
            const auto& front = file->front.blocks;
            const auto& appended = file->appended.blocks;
            pieces.reserve(front.size() + 1 + appended.size());
            pieces.assign(front.rbegin(), front.rend());
            if (!file->kept.empty())
                pieces.push_back(file->kept);
            pieces.insert(pieces.end(), appended.begin(), appended.end());
        } else {
            pieces.push_back(plan_.storage.emplace_back(std::move(file->bytes)));
        }
        if (!*file->original || !SameBytes(pieces, **file->original))
            plan_.files.push_back({plan_.folder + file->name, std::move(pieces)});
    }
    earlier_ = nullptr;
    files_.clear();
    order_.clear();
    comment_ = mark_ = nullptr;
    return std::move(plan_);
}

RunOutcome ConversionRun::Exec(const RunOptions& options, const LineSource& lines) {
    const RunPlan plan = Plan(options, lines);
    CommitPlan(plan);
    return plan.outcome;
}

void ConversionRun::HandleLine(const RunOptions& options) {
    if (IsRaceHeaderLine(currentLine_)) {
        FlushCarriedLines();
        headerLine_ = currentLine_;
        headerLineNumber_ = lineNumber_;
        DecodeRaceHeader();
        PrepareMeetingFiles();
        LoadCarriedLines();
        if (options.paceMarks)
            raceSlot_ = CheckedRaceSlot();
        raceExisting_ = RaceInFile(*comment_, RaceKey(fields_));
        raceReported_ = false;
        skipRace_ = raceExisting_ && options.skipExistingRaces;
    } else if (IsHorseLine(currentLine_)) {
        ++plan_.outcome.horseLines;
        if (options.horseRecords && !IsSkippedHorseLine(currentLine_))
            WriteHorseRecord(options);
        else
            ++plan_.outcome.skippedHorses;
    } else if (IsPaceLine(currentLine_)) {
        ++plan_.outcome.paceLines;
        FlushCarriedLines();
        carryLines_.assign(1, "Clear");
        carrySource_ = CarrySource::Listed;
        if (options.paceMarks && !skipRace_)
            SetRaceMark();
    } else {
        ++plan_.outcome.ignoredLines;
    }
}

void ConversionRun::Fail(RunErrorKind kind, const std::string& message, const std::string& detail,
                         const std::string& file, FileOperation operation,
                         std::uint32_t systemCode) const {
    throw RunError(kind, lineNumber_, rawLine_, message, detail, file, operation, systemCode);
}

ConversionRun::MemoFile& ConversionRun::Touch(const std::string& name, bool comment) {
    auto [it, added] = files_.try_emplace(name);
    MemoFile& file = it->second;
    if (!added)
        return file;
    const std::string path = plan_.folder + name;
    file.name = name;
    file.comment = comment;
    std::optional<std::string> original;
    const auto before = earlier_ ? earlier_->originals.find(path) : plan_.originals.end();
    if (earlier_ && before != earlier_->originals.end())
        original = before->second;
    else if (FileExists(path))
        original = ReadFileBytes(path);
    else if (!FolderExists(plan_.folder))
        // Found now, while nothing is written, rather than at the commit.
        throw FileError(FileOperation::Open, path, "the folder does not exist");
    const auto& kept = plan_.originals[path] = std::move(original);
    file.original = &kept;
    // A missing file is made here: an empty horse comment file, a race mark
    // file of blank lines.
    if (comment) {
        const std::string_view own = kept ? std::string_view(*kept) : std::string_view();
        if (const auto count = LinesEndingInCrLf(own)) {
            file.kept = own;
            file.keptLines = *count;
        } else {
            const std::vector<std::string> lines = SplitFileLines(own);
            file.kept = plan_.storage.emplace_back(JoinFileLines(lines, lines.size()));
            file.keptLines = lines.size();
        }
    } else
        file.bytes = kept ? *kept : NewMarkFileContent();
    order_.push_back(&file);
    return file;
}

FileOutcome& ConversionRun::OutcomeOf(MemoFile& file) {
    if (file.outcome < 0) {
        file.outcome = static_cast<int>(plan_.outcome.files.size());
        plan_.outcome.files.push_back(FileOutcome{file.name});
        plan_.outcome.files.back().created = !*file.original;
    }
    return plan_.outcome.files[static_cast<std::size_t>(file.outcome)];
}

bool ConversionRun::RaceInFile(MemoFile& file, const std::string& key) {
    if (!*file.original)
        return false;
    if (!file.keysBuilt) {
        file.keysBuilt = true;
        // The file's lines as SplitFileLines cuts them, looked at in place.
        const std::string_view bytes = **file.original;
        for (std::size_t start = 0; start < bytes.size();) {
            std::size_t end = bytes.find('\n', start);
            const std::size_t next = end == std::string_view::npos ? bytes.size() : end + 1;
            if (end == std::string_view::npos)
                end = bytes.size();
            else if (end > start && bytes[end - 1] == '\r')
                --end;
            // A race's records follow each other: lines that share a race
            // key's bytes answer every key alike, so one of them is kept.
            if (end - start >= kRecordKeyBytes &&
                (file.keys.empty() ||
                 bytes.compare(start, kRaceKeyBytes, file.keys.back(), 0, kRaceKeyBytes) != 0))
                file.keys.emplace_back(bytes.substr(start, kRecordKeyBytes));
            start = next;
        }
        std::sort(file.keys.begin(), file.keys.end());
    }
    // Sorted, the lines a key starts follow each other: the first one not
    // below the key tells.
    const auto it = std::lower_bound(file.keys.begin(), file.keys.end(), key);
    return it != file.keys.end() && it->starts_with(key);
}

void ConversionRun::DecodeRaceHeader() {
    qorvex::DecodeRaceHeader(currentLine_, fields_);
}

void ConversionRun::PrepareMeetingFiles() {
    // The name of a meeting seen before was found usable then.
    const auto pieces = std::tie(fields_.YearDigits, fields_.MeetingNumber, fields_.CourseMark);
    const std::string commentName = CommentFileNameOf(fields_);
    if (usableNames_.contains(pieces)) {
    } else if (auto problem = FileNameProblem(fields_)) {
        Fail(RunErrorKind::UnusableFileName,
             "race header line gives the file name " + Quoted(commentName) +
                 ", which cannot be used: " + *problem + "; no file was written",
             commentName);
    } else {
        usableNames_.emplace(pieces);
    }
    const bool seen = files_.contains(commentName);
    comment_ = &Touch(commentName, true);
    mark_ = &Touch(MarkFileNameOf(fields_), false);
    ++plan_.outcome.races;
    if (!seen) {
        ++plan_.outcome.meetings;
        OutcomeOf(*comment_);
        OutcomeOf(*mark_);
    }
}

void ConversionRun::LoadCarriedLines() {
    // While pending, the records in front of the file's own lines are the
    // carried lines; those written after a pace line stay where they are,
    // behind them.
    carrySource_ = CarrySource::CommentFile;
    carryCount_ =
        static_cast<int>(comment_->keptLines + comment_->front.lines + comment_->appended.lines);
    pending_ = {};
    carryPending_ = true;
}

void ConversionRun::WriteHorseRecord(const RunOptions& options) {
    if (!MeetingCurrent())
        Fail(RunErrorKind::HorseBeforeHeader,
             "horse line before the first race header line: there is no horse comment file "
             "to write its record to");
    const std::optional<std::string> horseNumber = HorseNumberOf(currentLine_);
    if (!horseNumber) {
        const std::string path = plan_.folder + comment_->name;
        Fail(RunErrorKind::HorseNumber,
             "horse number " + Quoted(BytesAt(currentLine_, 4, 2)) +
                 " (bytes 4-5) is not a number; no record written to " + Quoted(path),
             std::string(BytesAt(currentLine_, 4, 2)), path);
    }
    if (raceExisting_) {
        if (options.skipExistingRaces) {
            if (!raceReported_)
                ++plan_.outcome.skippedRaces;
            raceReported_ = true;
            return;
        }
        if (!raceReported_) {
            raceReported_ = true;
            plan_.existing.push_back({headerLineNumber_, headerLine_, comment_->name});
            ++OutcomeOf(*comment_).racesPresent;
        }
    }
    record_.clear();
    AppendHorseRecord(record_, fields_, *horseNumber, currentLine_);
    record_ += "\r\n";
    if (!FigureLooksLikeTime(currentLine_))
        plan_.outcome.oddFigureLines.push_back(lineNumber_);
    ++plan_.outcome.records;
    ++OutcomeOf(*comment_).records;
    KeepRecord(carryPending_ ? pending_ : comment_->appended, record_);
}

void ConversionRun::KeepRecord(RecordBlocks& records, std::string_view line) {
    if (!recordBlock_ || recordBlock_->capacity() - recordBlock_->size() < line.size()) {
        recordBlock_ = &plan_.storage.emplace_back();
        recordBlock_->reserve(std::max(kRecordBlockBytes, line.size()));
    }
    const char* at = recordBlock_->data() + recordBlock_->size();
    recordBlock_->append(line);
    // Records of one race follow each other in the block: one piece.
    std::vector<std::string_view>& blocks = records.blocks;
    if (!blocks.empty() && blocks.back().data() + blocks.back().size() == at)
        blocks.back() = std::string_view(blocks.back().data(), blocks.back().size() + line.size());
    else
        blocks.emplace_back(at, line.size());
    ++records.lines;
}

void ConversionRun::FlushCarriedLines() {
    if (!carryPending_ || !MeetingCurrent())
        return;
    // The race's records go in front of the carried lines. Its blocks are
    // pushed last first: the cost is the race's, not the file's.
    RecordBlocks& front = comment_->front;
    front.blocks.insert(front.blocks.end(), pending_.blocks.rbegin(), pending_.blocks.rend());
    front.lines += pending_.lines;
    carrySource_ = CarrySource::Emptied;
    pending_ = {};
    carryPending_ = false;
}

void ConversionRun::SetRaceMark() {
    if (!MeetingCurrent())
        Fail(RunErrorKind::PaceBeforeHeader,
             "pace line before the first race header line: there is no race mark file to "
             "mark");
    const std::optional<std::string> mark = PaceMarkOf(currentLine_);
    MarkFileContent(mark_->bytes, raceSlot_, mark, &mark_->markStarts);
    if (mark) {
        ++plan_.outcome.marks;
        ++OutcomeOf(*mark_).marks;
    }
}

// The race header names the race whose mark its pace line sets: a day or
// race with no line in the race mark file is a fault of the header.
int ConversionRun::CheckedRaceSlot() {
    // Named only when the run stops.
    const auto path = [this] { return plan_.folder + mark_->name; };
    const std::optional<int> day = StrictToInt(fields_.MeetingDay);
    const std::optional<int> race = StrictToInt(fields_.RaceNumber);
    if (!day)
        Fail(RunErrorKind::MeetingDay,
             "meeting day " + Quoted(fields_.MeetingDay) +
                 " (byte 24 of the race header line) is not a number; " + Quoted(path()) +
                 " was left as it was",
             fields_.MeetingDay, path());
    if (!race)
        Fail(RunErrorKind::RaceNumber,
             "race number " + Quoted(fields_.RaceNumber) +
                 " (bytes 27-28 of the race header line) is not a number; " + Quoted(path()) +
                 " was left as it was",
             fields_.RaceNumber, path());
    const std::optional<int> slot = RaceSlot(*day, *race);
    if (!slot)
        Fail(RunErrorKind::NoMarkLine,
             "day " + std::to_string(*day) + ", race " + std::to_string(*race) +
                 " has no line in the race mark file (days 1-8, races 1-12); " + Quoted(path()) +
                 " was left as it was",
             std::to_string(*day) + "," + std::to_string(*race), path());
    return *slot;
}

} // namespace qorvex
