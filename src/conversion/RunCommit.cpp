#include "conversion/RunCommit.h"

#include "conversion/RunBackups.h"

namespace qorvex {

namespace {

std::string NameIn(const std::string& folder, const std::string& path) {
    return path.substr(std::min(folder.size(), path.size()));
}

std::string NameList(const std::vector<std::string>& names) {
    std::string list;
    for (const std::string& name : names)
        list += " " + name;
    return list;
}

std::string ReplacedNote(const std::vector<std::string>& replaced,
                         const std::vector<std::string>& putBack) {
    std::string note;
    if (!putBack.empty())
        note += "; put back as they were:" + NameList(putBack);
    if (replaced.empty())
        return note + "; no memo file was changed";
    return note + "; already replaced:" + NameList(replaced);
}

// Whether the plan read the file, so that a rename over it replaces bytes.
bool Existed(const RunPlan& plan, const PlannedFile& file) {
    const auto original = plan.originals.find(file.path);
    return original != plan.originals.end() && original->second;
}

// Puts the first `count` files of the plan back to the bytes the plan read
// (a file the run made is removed again). Returns the names it could not
// put back, which keep their new bytes.
std::vector<std::string> PutBack(const RunPlan& plan, std::size_t count,
                                 std::vector<std::string>& putBack) {
    std::vector<std::string> left;
    for (std::size_t i = 0; i < count; ++i) {
        const PlannedFile& file = plan.files[i];
        const std::string name = NameIn(plan.folder, file.path);
        try {
            if (Existed(plan, file))
                ReplaceFile(file.path, *plan.originals.at(file.path), FolderSync::Later);
            else
                RemoveFile(file.path);
            putBack.push_back(name);
        } catch (const FileError&) {
            left.push_back(name);
        }
    }
    try {
        SyncFolder(plan.folder);
    } catch (const FileError&) {
        // Every file holds its old bytes already; only how soon that
        // survives a power cut is lost.
    }
    return left;
}

} // namespace

CommitError::CommitError(const FileError& cause, std::vector<std::string> replaced,
                         std::vector<std::string> putBack)
    : std::runtime_error(cause.what() + ReplacedNote(replaced, putBack)), cause_(cause),
      replaced_(std::move(replaced)), putBack_(std::move(putBack)) {}

void CheckMemoFolder(const std::string& folder) {
    try {
        CheckFolderWritable(folder);
    } catch (const FileError& e) {
        throw RunError(RunErrorKind::Folder, 0, {}, e.what(), e.Reason(), e.Path(), e.Operation(),
                       e.SystemCode());
    }
}

void CommitPlan(const RunPlan& plan, RunBackups* backups, bool checkFirst) {
    if (plan.files.empty())
        return;
    // A program that holds a memo file refuses its rename for as long as it
    // runs: found now, before anything is written, rather than half way.
    for (const PlannedFile& file : plan.files) {
        if (!checkFirst)
            break;
        try {
            if (Existed(plan, file))
                CheckReplaceable(file.path);
        } catch (const FileError& e) {
            throw CommitError(e, {});
        }
    }
    // What a run killed between writing and renaming left behind.
    RemoveStaleTemporaries(plan.folder);
    std::size_t written = 0;
    auto removeTemporaries = [&](std::size_t from) {
        for (std::size_t i = from; i < written; ++i)
            RemoveTemporary(plan.files[i].path);
    };
    try {
        for (; written < plan.files.size(); ++written)
            WriteTemporary(plan.files[written].path, plan.files[written].pieces);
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
    for (std::size_t i = 0; i < plan.files.size(); ++i) {
        try {
            RenameTemporary(plan.files[i].path);
        } catch (const FileError& e) {
            // Taken between the check and now: the files already replaced
            // go back, so the folder is as it was.
            removeTemporaries(i);
            std::vector<std::string> putBack;
            std::vector<std::string> left = PutBack(plan, i, putBack);
            if (left.empty() && backups)
                backups->ForgetNewest();
            throw CommitError(e, std::move(left), std::move(putBack));
        }
    }
    // The renames never touch old content, so one sync makes them all
    // durable at once.
    try {
        SyncFolder(plan.folder);
    } catch (const FileError& e) {
        std::vector<std::string> replaced;
        for (const PlannedFile& file : plan.files)
            replaced.push_back(NameIn(plan.folder, file.path));
        throw CommitError(e, std::move(replaced));
    }
}

} // namespace qorvex
