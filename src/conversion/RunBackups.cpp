/*
 * Keeps the old bytes of the files a run replaces and puts them back on request. Keep writes a
 * numbered folder holding the backups and a manifest, which ties each path to its backup and to a
 * fingerprint of the bytes the run writes. UndoLast reads the newest manifest and touches only
 * files whose present bytes still give that fingerprint. Keep has to finish before the files are
 * replaced, and ForgetNewest drops its folder when the commit was rolled back. The folders on disk
 * are the only record of runs, so they outlast the program.
 */
#include "conversion/RunBackups.h"

#include "platform/nativepath.h"
#include "platform/systemerror.h"
#include "platform/textfile.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <set>
#include <span>

namespace qorvex {

namespace {

namespace fs = std::filesystem;

constexpr char kManifest[] = "manifest.txt";

// A file's bytes, one piece after another, known by their size and FNV-1a
// hash.
std::string Fingerprint(std::span<const std::string_view> pieces) {
    std::uint64_t h = 1469598103934665603ull;
    std::size_t size = 0;
    // Piece boundaries leave no trace in the result, so the pieces Keep hashes and the whole file
    // UndoLast reads give the same text for the same bytes.
    for (const std::string_view bytes : pieces) {
        for (char c : bytes) {
            h ^= static_cast<unsigned char>(c);
            h *= 1099511628211ull;
        }
        size += bytes.size();
    }
    char text[48];
    std::snprintf(text, sizeof text, "%zu-%016llx", size, static_cast<unsigned long long>(h));
    return text;
}

std::string Fingerprint(std::string_view bytes) {
    return Fingerprint(std::span<const std::string_view>(&bytes, 1));
}

// One manifest line: backup file (empty: the run made the file), the
// fingerprint of what the run wrote, the CP932 path.
struct Entry {
    std::string backup;
    std::string written;
    std::string path;
};

std::string ManifestLine(const Entry& e) {
    return e.backup + "\t" + e.written + "\t" + e.path + "\n";
}

std::optional<Entry> ParseLine(const std::string& line) {
    // Only the first two tabs separate fields. A line that starts with a tab has an empty backup
    // name, which marks a file the run made; a line with fewer than two tabs gives nothing, and
    // UndoLast skips it.
    const std::size_t a = line.find('\t');
    const std::size_t b = a == std::string::npos ? a : line.find('\t', a + 1);
    if (b == std::string::npos)
        return std::nullopt;
    return Entry{line.substr(0, a), line.substr(a + 1, b - a - 1), line.substr(b + 1)};
}

std::string FolderOf(const std::string& path) {
    const std::size_t sep = path.rfind(kNativeSeparator);
    return sep == std::string::npos ? std::string() : path.substr(0, sep + 1);
}

std::string NameOf(const std::string& path) {
    return path.substr(FolderOf(path).size());
}

// The number of a run folder (its name is all digits), or nothing.
std::optional<unsigned long> RunNumber(const fs::path& folder) {
    const std::u8string name = folder.filename().u8string();
    // At most nine digits, so std::stoul cannot overflow even a 32-bit unsigned long.
    if (name.empty() || name.size() > 9 ||
        !std::all_of(name.begin(), name.end(), [](char8_t c) { return c >= u8'0' && c <= u8'9'; }))
        return std::nullopt;
    return std::stoul(std::string(name.begin(), name.end()));
}

void MakeFolder(const fs::path& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec)
        throw FileError(FileOperation::Create, Cp932NameOf(folder), ec.message(), Win32CodeOf(ec));
}

} // namespace

RunBackups::RunBackups(fs::path root) : root_(std::move(root)) {}

std::vector<fs::path> RunBackups::Runs() const {
    std::vector<fs::path> runs;
    std::error_code ec;
    // A root that does not exist yet sets `ec`, which ends the loop at once and leaves the list
    // empty.
    for (fs::directory_iterator it(root_, ec), end; !ec && it != end; it.increment(ec)) {
        if (RunNumber(it->path()) && fs::exists(it->path() / kManifest))
            runs.push_back(it->path());
    }
    // Keep pads the numbers to eight digits, so sorting by name puts the oldest run first and the
    // newest last.
    std::sort(runs.begin(), runs.end());
    return runs;
}

void RunBackups::Keep(const RunPlan& plan) {
    if (plan.files.empty())
        return;
    MakeFolder(root_);
    const std::vector<fs::path> runs = Runs();
    unsigned long next = 1;
    std::error_code ec;
    // Goes over the numbered folders again, those without a manifest included, so that a
    // half-written folder's number is not used twice: with 7 left unfinished, the next is 8.
    for (fs::directory_iterator it(root_, ec), end; !ec && it != end; it.increment(ec)) {
        if (const auto number = RunNumber(it->path()))
            next = std::max(next, *number + 1);
    }
    char name[16];
    std::snprintf(name, sizeof name, "%08lu", next);
    const fs::path run = root_ / name;
    MakeFolder(run);
    std::string manifest;
    for (std::size_t i = 0; i < plan.files.size(); ++i) {
        const PlannedFile& file = plan.files[i];
        Entry entry{{}, Fingerprint(file.pieces), file.path};
        const auto original = plan.originals.find(file.path);
        if (original != plan.originals.end() && original->second) {
            entry.backup = std::to_string(i) + ".bak";
            WriteNativeFileFlushed(run / entry.backup, *original->second);
        }
        manifest += ManifestLine(entry);
    }
    // The manifest last: a run folder without one is no run.
    WriteNativeFileFlushed(run / kManifest, manifest);
    // CommitPlan renames over the old files once Keep returns, so the backups have to be durable
    // by then.
    SyncNativeFolder(run);
    SyncNativeFolder(root_);
    // `runs` was listed before the new folder was made, so nine older ones may stay: with 10
    // listed, only index 0 meets i + 10 < 11 and is removed.
    for (std::size_t i = 0; i + kRunsKept < runs.size() + 1; ++i)
        fs::remove_all(runs[i], ec);
}

void RunBackups::ForgetNewest() {
    const std::vector<fs::path> runs = Runs();
    std::error_code ec;
    if (!runs.empty())
        fs::remove_all(runs.back(), ec);
}

bool RunBackups::CanUndo() const {
    return !Runs().empty();
}

UndoOutcome RunBackups::UndoLast() {
    UndoOutcome outcome;
    const std::vector<fs::path> runs = Runs();
    if (runs.empty())
        return outcome;
    outcome.found = true;
    const fs::path run = runs.back();
    std::set<std::string> folders;
    for (const std::string& line : SplitFileLines(ReadNativeFileBytes(run / kManifest))) {
        const std::optional<Entry> entry = ParseLine(line);
        if (!entry)
            continue;
        const bool present = FileExists(entry->path);
        if (!present || Fingerprint(ReadFileBytes(entry->path)) != entry->written) {
            outcome.leftAlone.push_back(NameOf(entry->path));
            continue;
        }
        if (entry->backup.empty()) {
            RemoveFile(entry->path);
            outcome.removed.push_back(NameOf(entry->path));
        } else {
            ReplaceFile(entry->path, ReadNativeFileBytes(run / entry->backup), FolderSync::Later);
            outcome.restored.push_back(NameOf(entry->path));
        }
        folders.insert(FolderOf(entry->path));
    }
    // Each folder is synced once for all its files, and before the run folder, which holds the
    // backups, is deleted. An exception up to here leaves that folder in place.
    for (const std::string& folder : folders)
        SyncFolder(folder);
    std::error_code ec;
    fs::remove_all(run, ec);
    return outcome;
}

} // namespace qorvex
