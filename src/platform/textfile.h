#pragma once
// Text files of the memo folder, named by CP932 paths. The contents are raw
// bytes (Shift-JIS with CR LF); the names become native Unicode paths at the
// boundary. Replacing a file never leaves it half written: the new content
// goes to a temporary file in the same folder, is flushed to the disk, and is
// then renamed over the original.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace qorvex {

// What a failed file operation was doing.
enum class FileOperation {
    Open,
    Read,
    Create,
    Write,
    Flush,
    Close,
    Replace,
    Remove,
    UseName, // the name has no native form
    OpenFolder,
    FlushFolder,
    WriteInFolder,
};

// A failed file operation. what() is CP932 text naming the operation and the
// file, e.g. `cannot open "C:\memo\MS241中.DAT": access denied`.
class FileError : public std::runtime_error {
public:
    FileError(FileOperation operation, const std::string& path, const std::string& reason,
              std::uint32_t systemCode = 0);
    FileOperation Operation() const { return operation_; }
    // The CP932 path of the file involved.
    const std::string& Path() const { return path_; }
    // Why the operation failed, e.g. "access denied".
    const std::string& Reason() const { return reason_; }
    // The Win32 error code behind the failure; 0 when the program found the
    // fault itself, or on another system.
    std::uint32_t SystemCode() const { return systemCode_; }

private:
    FileOperation operation_;
    std::string path_;
    std::string reason_;
    std::uint32_t systemCode_;
};

// Whether a file (not a folder) exists at the CP932 path.
bool FileExists(const std::string& path);

// Whether a folder exists at the CP932 path (with or without its final
// separator; empty is the current folder).
bool FolderExists(const std::string& path);

// The whole content of a file.
std::string ReadFileBytes(const std::string& path);

// The whole content of a file known by its native path (an input file named
// on a command line, a settings file). Messages show the name in CP932 as
// far as it has one. A folder is refused like any unreadable file.
std::string ReadNativeFileBytes(const std::filesystem::path& path);

// Whether a write makes its folder entry durable at once, or leaves that to
// one SyncFolder after a batch of writes. Either way the file's bytes are on
// the disk before its name points at them, so no earlier content is ever at
// risk; only how soon the new content survives a power cut differs.
enum class FolderSync { Now, Later };

// Creates a file with the given content, failing when it exists already, so
// a file that appeared meanwhile is never overwritten. Returns false (and
// leaves everything alone) when the file exists.
bool CreateNewFile(const std::string& path, std::string_view bytes,
                   FolderSync sync = FolderSync::Now);

// CreateNewFile with no content. An empty file has no bytes to lose, so it
// is not flushed; only its name waits for the folder's sync.
bool CreateEmptyFile(const std::string& path, FolderSync sync = FolderSync::Now);

// Replaces the whole content of a file (creating it when missing) through a
// flushed temporary file in the same folder and a rename over the original.
// At any instant the file holds either its old or its new content. There is
// deliberately no way to append: a write cut short by a full disk would leave
// a partial line in the user's file.
void ReplaceFile(const std::string& path, std::string_view bytes,
                 FolderSync sync = FolderSync::Now);

// File content in pieces written one after another (a text's blocks as
// they lie in memory), so a large text is never gathered into one string
// first.
using FilePieces = std::span<const std::string_view>;

// The pieces one after another, as one string.
std::string JoinedPieces(FilePieces pieces);

// ReplaceFile in two halves, to replace several files together: first the
// flushed temporary file of each, then the renames. A temporary file that is
// not to be renamed after all is removed with RemoveTemporary.
void WriteTemporary(const std::string& path, FilePieces pieces);
void RenameTemporary(const std::string& path);
void RemoveTemporary(const std::string& path) noexcept;

// Throws the FileError (Replace) a rename over the file would meet now: a
// read-only file, a folder we may not change, or (on Windows) a file another
// program holds open without delete sharing, after the same brief wait the
// rename gives it. A file that does not exist passes.
void CheckReplaceable(const std::string& path);

// Removes a file; a file that is already gone is fine.
void RemoveFile(const std::string& path);

// A new file by its native path (a backup), written and flushed; its
// folder's entry waits for SyncNativeFolder.
void WriteNativeFileFlushed(const std::filesystem::path& path, std::string_view bytes);
void SyncNativeFolder(const std::filesystem::path& folder);

// Throws a FileError naming the folder (a CP932 path) when it does not exist
// (OpenFolder) or takes no new file (WriteInFolder), found by making and
// removing an empty temporary file in it.
void CheckFolderWritable(const std::string& folderPath);

// Makes the names of earlier FolderSync::Later writes in the folder (a CP932
// path, with or without its final separator) durable.
void SyncFolder(const std::string& folderPath);

// Removes the temporary files our replacements leave behind when a process
// dies between writing and renaming, from the folder (a CP932 path). Other
// files are never touched; a file that cannot be removed is left alone.
void RemoveStaleTemporaries(const std::string& folderPath);

// The same replacement for a file known by its native path, such as a
// settings file beside the executable, whose folder name may have no
// Shift-JIS form. Messages show the name in CP932 as far as it has one.
void ReplaceNativeFile(const std::filesystem::path& path, std::string_view bytes);
// The same with the content in pieces.
void ReplaceNativeFile(const std::filesystem::path& path, FilePieces pieces);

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
enum class FileOp {
    Read,
    Create,
    WriteTemp,
    Flush,
    Rename,
    RemoveTemp,
    SyncFolder,
    Remove,
    CheckReplace,
};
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
// Writes the pieces, one after another, to a new or truncated file and
// flushes it to the disk (unless `flush` is false). With `exclusive`,
// returns false when the file exists already, and makes the new name
// durable when `syncFolder`.
bool NativeWriteFlushed(const std::filesystem::path& native, const std::string& shown,
                        FilePieces pieces, bool exclusive, bool syncFolder, bool flush = true);
// Renames `from` over `to`, replacing it; with `syncFolder` the rename is
// made durable before returning.
void NativeRenameReplace(const std::filesystem::path& from, const std::filesystem::path& to,
                         const std::string& shownTo, bool syncFolder);
// Makes the folder's entries durable (nothing to do where renames are
// written through).
void NativeSyncFolder(const std::filesystem::path& folder, const std::string& shown);
void NativeRemoveQuietly(const std::filesystem::path& native);
void NativeCheckReplaceable(const std::filesystem::path& native, const std::string& shown);
} // namespace textfile_detail

} // namespace qorvex
