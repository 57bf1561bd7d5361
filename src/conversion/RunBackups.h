#pragma once
// The way back from a run: before a commit replaces memo files, their old
// bytes are kept in a folder of their own under the backup root, one per
// run, the last ten runs. Undo puts back the files of the last run that are
// still as that run left them, and touches no other file.

#include "conversion/ConversionRun.h"

#include <filesystem>
#include <string>
#include <vector>

namespace qorvex {

// What an undo did, by CP932 file name.
struct UndoOutcome {
    bool found = false;                 // there was a run to undo
    std::vector<std::string> restored;  // old bytes put back
    std::vector<std::string> removed;   // made by the run, removed again
    std::vector<std::string> leftAlone; // changed since the run: not touched
};

class RunBackups {
public:
    static constexpr int kRunsKept = 10;

    // `root`: the backup folder (created when first needed).
    explicit RunBackups(std::filesystem::path root);

    // Keeps the old bytes of every file the plan replaces and what the run
    // will leave in each, as the newest run; drops runs beyond the last ten.
    // Throws FileError.
    void Keep(const RunPlan& plan);

    // Forgets the newest run without touching its files: its commit was
    // put back, so there is nothing of it to undo.
    void ForgetNewest();

    // Whether a run can be undone.
    bool CanUndo() const;

    // Undoes the newest run and forgets it. A file is put back only when
    // its bytes are still those the run wrote. Throws FileError when a file
    // cannot be put back; the run is then kept.
    UndoOutcome UndoLast();

private:
    std::vector<std::filesystem::path> Runs() const;
    std::filesystem::path root_;
};

} // namespace qorvex
