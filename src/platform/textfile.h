#pragma once
// Text files of the memo folder, named by CP932 paths. The contents are raw
// bytes (Shift-JIS with CR LF); the names become native Unicode paths at the
// boundary. Replacing a file never leaves it half written: the new content
// goes to a temporary file in the same folder, is flushed to the disk, and is
// then renamed over the original.

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace qorvex {

// A failed file operation. what() is CP932 text naming the operation and the
// file, e.g. `cannot open "C:\memo\MS241中.DAT": access denied`.
class FileError : public std::runtime_error {
public:
    FileError(const std::string& operation, const std::string& path, const std::string& reason);
    // The CP932 path of the file involved.
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

// Whether a file (not a folder) exists at the CP932 path.
bool FileExists(const std::string& path);

// The whole content of a file.
std::string ReadFileBytes(const std::string& path);

// Creates a file with the given content, failing when it exists already, so
// a file that appeared meanwhile is never overwritten. Returns false (and
// leaves everything alone) when the file exists.
bool CreateNewFile(const std::string& path, std::string_view bytes);

// Appends to a file, creating it when missing. Earlier bytes are not touched.
void AppendToFile(const std::string& path, std::string_view bytes);

// Replaces the whole content of a file (creating it when missing) through a
// flushed temporary file in the same folder and a rename over the original.
// At any instant the file holds either its old or its new content.
void ReplaceFile(const std::string& path, std::string_view bytes);

// The same replacement for a file known by its native path, such as a
// settings file beside the executable, whose folder name may have no
// Shift-JIS form. Messages show the name in CP932 as far as it has one.
void ReplaceNativeFile(const std::filesystem::path& path, std::string_view bytes);

// The name of the temporary file ReplaceFile uses for `path`.
std::string TemporaryPathFor(const std::string& path);

// Splits file content into lines: CR LF or a lone LF ends a line (a lone CR
// is an ordinary byte). A final line break does not start another line; an
// empty content is one empty line, as reading line by line to the end gives.
std::vector<std::string> SplitFileLines(std::string_view bytes);

// The lines of a file by the rule above.
std::vector<std::string> ReadFileLines(const std::string& path);

// Test seam: every file operation reports itself here before it touches the
// disk; a hook that throws (a FileError) makes that operation fail. Used by
// the tests to fail the n-th operation, or every one from the n-th on (a
// process that died at that instant).
namespace textfile_testing {
enum class FileOp { Read, Create, Append, WriteTemp, Flush, Rename, RemoveTemp };
using Hook = std::function<void(FileOp op, const std::string& path)>;
void SetHook(Hook hook);
const char* OpName(FileOp op);
} // namespace textfile_testing

namespace textfile_detail {
// Called by the platform files before each operation.
void Report(textfile_testing::FileOp op, const std::string& path);
// Platform primitives (textfile_posix.cpp / textfile_win32.cpp). Each takes
// the native path it opens and the CP932 name its errors show.
bool NativeFileExists(const std::filesystem::path& native);
std::string NativeReadAll(const std::filesystem::path& native, const std::string& shown);
// Writes `bytes` to a new or truncated file and flushes it to the disk.
// With `exclusive`, returns false when the file exists already.
bool NativeWriteFlushed(const std::filesystem::path& native, const std::string& shown,
                        std::string_view bytes, bool exclusive);
void NativeAppend(const std::filesystem::path& native, const std::string& shown,
                  std::string_view bytes);
// Renames `from` over `to`, replacing it, and makes the rename durable.
void NativeRenameReplace(const std::filesystem::path& from, const std::filesystem::path& to,
                         const std::string& shownTo);
void NativeRemoveQuietly(const std::filesystem::path& native);
} // namespace textfile_detail

} // namespace qorvex
