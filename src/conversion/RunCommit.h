#pragma once
// The commit of a planned run: each changed memo file is written once
// (temporary file, flush, rename) and the folder is synced once. It is all
// or nothing across files: every file is checked before the first write,
// and a rename that still fails puts back the files already replaced.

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
    CommitError(const FileError& cause, std::vector<std::string> replaced,
                std::vector<std::string> putBack = {});
    // The file error that stopped the commit.
    const FileError& Cause() const { return cause_; }
    // CP932 names of the files that hold their new bytes, in the order
    // written: those that could not be put back.
    const std::vector<std::string>& Replaced() const { return replaced_; }
    // CP932 names of the files replaced and then put back.
    const std::vector<std::string>& PutBack() const { return putBack_; }
    // Nothing was changed, so the same commit may be tried again.
    bool FolderAsItWas() const { return replaced_.empty(); }
    // The backups could not be kept, so nothing was replaced.
    bool InBackup() const { return inBackup_; }
    void SetInBackup() { inBackup_ = true; }

private:
    FileError cause_;
    std::vector<std::string> replaced_;
    std::vector<std::string> putBack_;
    bool inBackup_ = false;
};

// Throws RunError (kind Folder, no line) when the memo folder is missing or
// takes no new file: a folder problem, told before the text is read.
void CheckMemoFolder(const std::string& folder);

// Writes the plan. With `backups`, the old bytes of the files it replaces
// are kept there before the first rename. Throws CommitError. `checkFirst`
// is false only where the cost of the check is measured.
void CommitPlan(const RunPlan& plan, RunBackups* backups = nullptr, bool checkFirst = true);

} // namespace qorvex
