#include "conversion/RunCommit.h"

#include "conversion/RunBackups.h"

namespace qorvex {

namespace {

std::string NameIn(const std::string& folder, const std::string& path) {
    return path.substr(std::min(folder.size(), path.size()));
}

std::string ReplacedNote(const std::vector<std::string>& replaced) {
    if (replaced.empty())
        return "; no memo file was changed";
    std::string note = "; already replaced:";
    for (const std::string& name : replaced)
        note += " " + name;
    return note;
}

} // namespace

CommitError::CommitError(const FileError& cause, std::vector<std::string> replaced)
    : std::runtime_error(cause.what() + ReplacedNote(replaced)), cause_(cause),
      replaced_(std::move(replaced)) {}

void CommitPlan(const RunPlan& plan, RunBackups* backups) {
    if (plan.files.empty())
        return;
    // What a run killed between writing and renaming left behind.
    RemoveStaleTemporaries(plan.folder);
    std::size_t written = 0;
    auto removeTemporaries = [&](std::size_t from) {
        for (std::size_t i = from; i < written; ++i)
            RemoveTemporary(plan.files[i].path);
    };
    try {
        for (; written < plan.files.size(); ++written)
            WriteTemporary(plan.files[written].path, plan.files[written].newBytes);
    } catch (const FileError& e) {
        removeTemporaries(0);
        throw CommitError(e, {});
    }
    if (backups) {
        try {
            backups->Keep(plan);
        } catch (const FileError& e) {
            removeTemporaries(0);
            CommitError error(e, {});
            error.SetInBackup();
            throw error;
        }
    }
    std::vector<std::string> replaced;
    for (std::size_t i = 0; i < plan.files.size(); ++i) {
        try {
            RenameTemporary(plan.files[i].path);
        } catch (const FileError& e) {
            removeTemporaries(i);
            throw CommitError(e, std::move(replaced));
        }
        replaced.push_back(NameIn(plan.folder, plan.files[i].path));
    }
    // The renames never touch old content, so one sync makes them all
    // durable at once.
    try {
        SyncFolder(plan.folder);
    } catch (const FileError& e) {
        throw CommitError(e, std::move(replaced));
    }
}

} // namespace qorvex
