#pragma once
// Race text from files: the files dropped on the editor and the file named
// when the program starts. Each file is read whole and becomes Shift-JIS
// text; a file that is not text, or more than the editor can take, is
// refused with a message for the user and nothing is inserted.

#include "linestore/Kelstrings.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace qorvex::app {

// How much the editor takes at once. The byte budget keeps a paste's
// working memory well inside what a desktop has; the line breaks must fit
// the editor's row list.
struct FileTextLimits {
    std::uintmax_t bytes = 256u << 20;
    std::uintmax_t lineBreaks = 100'000'000;
};

struct FileText {
    std::string text;  // the files' text, in order, as Shift-JIS
    std::string error; // CP932 message naming the refused file; empty when fine
};

FileText ReadTextFiles(const std::vector<std::filesystem::path>& files,
                       const FileTextLimits& limits = {});

// One file's text as the editor's rows: what pasting ReadTextFiles' text
// into an empty editor (word wrap off) leaves in it, the last row ending
// the text. Shift-JIS is read in blocks straight into the rows, with no
// copy of the whole file; only a file with a byte order mark or in UTF-8
// is read whole and converted first.
// The size of the blocks ReadFileRows reads.
inline constexpr std::size_t kFileReadBlock = std::size_t{1} << 20;
// From this size on a file's halves are read side by side.
inline constexpr std::uintmax_t kFileSplitSize = std::uintmax_t{4} << 20;

struct FileRows {
    TKelStrings::RowBatch rows;
    std::string error; // as FileText's
};

FileRows ReadFileRows(const std::filesystem::path& file, const FileTextLimits& limits = {});

} // namespace qorvex::app
