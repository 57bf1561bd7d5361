#pragma once
// The commit of a planned run: each changed memo file is written once
// (temporary file, flush, rename) and the folder is synced once.

#include "conversion/ConversionRun.h"
#include "platform/textfile.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace qorvex {

class RunBackups;

// The commit stopped. Every file holds either its old or its new bytes;
// Replaced() names the ones that hold the new.
class CommitError : public std::runtime_error {
public:
    CommitError(const FileError& cause, std::vector<std::string> replaced);
    // The file error that stopped the commit.
    const FileError& Cause() const { return cause_; }
    // CP932 names of the files already replaced, in the order written.
    const std::vector<std::string>& Replaced() const { return replaced_; }
    // The backups could not be kept, so nothing was replaced.
    bool InBackup() const { return inBackup_; }
    void SetInBackup() { inBackup_ = true; }

private:
    FileError cause_;
    std::vector<std::string> replaced_;
    bool inBackup_ = false;
};

// Writes the plan. With `backups`, the old bytes of the files it replaces
// are kept there before the first rename. Throws CommitError.
void CommitPlan(const RunPlan& plan, RunBackups* backups = nullptr);

} // namespace qorvex
