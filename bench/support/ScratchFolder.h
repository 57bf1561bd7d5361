#pragma once
// Folders under the temporary folder for the benchmarks that write memo
// files.

#include <filesystem>

namespace qorvex::bench {

// A new folder of its own for every timed write, all removed when the
// program ends. Removing files between timed runs would not be fair: the
// file system passes over the files removed in the last minutes whenever it
// makes a new one, so each run would pay for the removals before it.
std::filesystem::path FreshScratch(const char* name);

} // namespace qorvex::bench
