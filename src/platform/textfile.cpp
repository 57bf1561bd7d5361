/*
 * Reads, creates, replaces and removes files named by CP932 text or by a native path. A typical
 * call turns the name into a native path, reports the step to the test hook and then lets a
 * textfile_detail function do the system work. A replacement writes a temporary file beside the
 * target and renames it over the target; WriteTemporary and RenameTemporary offer these two steps
 * separately, with RemoveTemporary to give up in between.
 */
#include "platform/textfile.h"

#include "platform/cp932.h"
#include "platform/nativepath.h"
#include "platform/systemerror.h"

#include <utility>

namespace qorvex {

namespace {
// The one hook shared by SetHook and Report. As a local static it is built on first use, so it is
// ready even for a call made during static initialisation; access to it is not locked.
textfile_testing::Hook& HookSlot() {
    static textfile_testing::Hook hook;
    return hook;
}
} // namespace

namespace {
const char* OperationText(FileOperation operation) {
    switch (operation) {
    case FileOperation::Open:
        return "cannot open";
    case FileOperation::Read:
        return "cannot read";
    case FileOperation::Create:
        return "cannot create";
    case FileOperation::Write:
        return "cannot write";
    case FileOperation::Flush:
        return "cannot flush";
    case FileOperation::Close:
        return "cannot close";
    case FileOperation::Replace:
        return "cannot replace";
    case FileOperation::Remove:
        return "cannot remove";
    case FileOperation::UseName:
        return "cannot use the name";
    case FileOperation::OpenFolder:
        return "cannot open the folder";
    case FileOperation::FlushFolder:
        return "cannot flush the folder";
    case FileOperation::WriteInFolder:
        return "cannot write in the folder";
    }
    return "cannot use";
}
} // namespace

// Builds a message such as: cannot open "A.DAT": reason. The parts are also kept singly, so that
// CheckFolderWritable can raise the same reason and code under another operation.
FileError::FileError(FileOperation operation, const std::string& path, const std::string& reason,
                     std::uint32_t systemCode)
    : std::runtime_error(OperationText(operation) + std::string(" \"") + path + "\": " + reason),
      operation_(operation), path_(path), reason_(reason), systemCode_(systemCode) {}

namespace textfile_testing {
void SetHook(Hook hook) {
    HookSlot() = std::move(hook);
}

const char* OpName(FileOp op) {
    switch (op) {
    case FileOp::Read:
        return "read";
    case FileOp::Create:
        return "create";
    case FileOp::WriteTemp:
        return "write temporary file";
    case FileOp::Flush:
        return "flush";
    case FileOp::Rename:
        return "rename";
    case FileOp::RemoveTemp:
        return "remove temporary file";
    case FileOp::SyncFolder:
        return "flush folder";
    case FileOp::Remove:
        return "remove";
    case FileOp::CheckReplace:
        return "check replace";
    }
    return "file operation";
}
} // namespace textfile_testing

namespace textfile_detail {
// Runs before the system call it announces, so a hook that throws makes the operation fail at that
// step. An empty hook makes this a no-op.
void Report(textfile_testing::FileOp op, const std::string& path) {
    if (HookSlot())
        HookSlot()(op, path);
}
} // namespace textfile_detail

using textfile_detail::Report;
using textfile_testing::FileOp;

namespace {

// Turns a failed conversion into a FileError, so callers need not know of cp932::ConversionError.
std::filesystem::path NativeOf(const std::string& path) {
    try {
        return NativePath(path);
    } catch (const cp932::ConversionError&) {
        throw FileError(FileOperation::UseName, path, "it is not Shift-JIS text");
    }
}

// The replacement itself: the flushed temporary file beside the target,
// then the rename over it. `shown` names both in reports and messages.
constexpr std::string_view kTemporarySuffix = ".qorvex-tmp";

void ReplaceThroughTemporary(const std::filesystem::path& native, const std::string& shown,
                             FilePieces pieces, FolderSync sync) {
    std::filesystem::path tempNative = native;
    // += extends the file name where /= would add a level: "A.DAT" becomes "A.DAT.qorvex-tmp". The
    // temporary file thus shares the target's folder, and the rename need not cross file systems.
    tempNative += kTemporarySuffix;
    const std::string temp = TemporaryPathFor(shown);
    try {
        Report(FileOp::WriteTemp, temp);
        textfile_detail::NativeWriteFlushed(tempNative, temp, pieces, false, false);
        Report(FileOp::Rename, shown);
        textfile_detail::NativeRenameReplace(tempNative, native, shown, sync == FolderSync::Now);
    } catch (...) {
        // The original is untouched; only the temporary file may be left.
        try {
            // An exception from the cleanup, even from the hook, is swallowed here so that the
            // rethrow below passes on the first failure.
            Report(FileOp::RemoveTemp, temp);
            textfile_detail::NativeRemoveQuietly(tempNative);
        } catch (...) {
        }
        throw;
    }
}

} // namespace

bool FileExists(const std::string& path) {
    return textfile_detail::NativeFileExists(NativeOf(path));
}

// An empty path means the current folder. With the error code overload, a missing or inaccessible
// folder gives false instead of an exception; a name that is not Shift-JIS still throws.
bool FolderExists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_directory(NativeOf(path.empty() ? std::string(".") : path), ec);
}

std::string ReadFileBytes(const std::string& path) {
    Report(FileOp::Read, path);
    return textfile_detail::NativeReadAll(NativeOf(path), path);
}

std::string ReadNativeFileBytes(const std::filesystem::path& path) {
    const std::string shown = Cp932NameOf(path);
    Report(FileOp::Read, shown);
    return textfile_detail::NativeReadAll(path, shown);
}

bool CreateNewFile(const std::string& path, std::string_view bytes, FolderSync sync) {
    Report(FileOp::Create, path);
    return textfile_detail::NativeWriteFlushed(NativeOf(path), path, FilePieces(&bytes, 1), true,
                                               sync == FolderSync::Now);
}

bool CreateEmptyFile(const std::string& path, FolderSync sync) {
    Report(FileOp::Create, path);
    return textfile_detail::NativeWriteFlushed(NativeOf(path), path, {}, true,
                                               sync == FolderSync::Now, false);
}

std::string JoinedPieces(FilePieces pieces) {
    // Adding up the sizes first lets one reservation hold all the pieces.
    std::size_t size = 0;
    for (const std::string_view piece : pieces)
        size += piece.size();
    std::string bytes;
    bytes.reserve(size);
    for (const std::string_view piece : pieces)
        bytes += piece;
    return bytes;
}

// Gives the temporary name in CP932 for reports and messages. The native path gets the same suffix
// elsewhere, and the two must keep naming the same file.
std::string TemporaryPathFor(const std::string& path) {
    return path + std::string(kTemporarySuffix);
}

void ReplaceFile(const std::string& path, std::string_view bytes, FolderSync sync) {
    ReplaceThroughTemporary(NativeOf(path), path, FilePieces(&bytes, 1), sync);
}

void ReplaceNativeFile(const std::filesystem::path& path, std::string_view bytes) {
    ReplaceNativeFile(path, FilePieces(&bytes, 1));
}

void ReplaceNativeFile(const std::filesystem::path& path, FilePieces pieces) {
    ReplaceThroughTemporary(path, Cp932NameOf(path), pieces, FolderSync::Now);
}

// First step of a split replacement; the target is not touched until RenameTemporary. The name is
// converted outside the try, so a bad name throws before there is anything to clean up.
void WriteTemporary(const std::string& path, FilePieces pieces) {
    const std::string temp = TemporaryPathFor(path);
    std::filesystem::path tempNative = NativeOf(path);
    tempNative += kTemporarySuffix;
    try {
        Report(FileOp::WriteTemp, temp);
        textfile_detail::NativeWriteFlushed(tempNative, temp, pieces, false, false);
    } catch (...) {
        RemoveTemporary(path);
        throw;
    }
}

// Second step, which needs the file WriteTemporary left. Unlike ReplaceFile, it removes nothing on
// failure, and it asks for no folder flush: a caller that needs one uses SyncFolder afterwards.
void RenameTemporary(const std::string& path) {
    const std::filesystem::path native = NativeOf(path);
    std::filesystem::path tempNative = native;
    tempNative += kTemporarySuffix;
    Report(FileOp::Rename, path);
    textfile_detail::NativeRenameReplace(tempNative, native, path, false);
}

// Swallows every failure, so WriteTemporary can call it inside a handler and still rethrow its own
// exception.
void RemoveTemporary(const std::string& path) noexcept {
    try {
        std::filesystem::path tempNative = NativeOf(path);
        tempNative += kTemporarySuffix;
        Report(FileOp::RemoveTemp, TemporaryPathFor(path));
        textfile_detail::NativeRemoveQuietly(tempNative);
    } catch (...) {
    }
}

void CheckReplaceable(const std::string& path) {
    const std::filesystem::path native = NativeOf(path);
    Report(FileOp::CheckReplace, path);
    textfile_detail::NativeCheckReplaceable(native, path);
}

void RemoveFile(const std::string& path) {
    const std::filesystem::path native = NativeOf(path);
    Report(FileOp::Remove, path);
    std::error_code ec;
    // A file that is already gone sets no error, so removing it counts as success.
    std::filesystem::remove(native, ec);
    if (ec)
        throw FileError(FileOperation::Remove, path, ec.message(), Win32CodeOf(ec));
}

// Writes to the path itself, without a temporary file, and leaves flushing the folder to
// SyncNativeFolder.
void WriteNativeFileFlushed(const std::filesystem::path& path, std::string_view bytes) {
    const std::string shown = Cp932NameOf(path);
    Report(FileOp::Create, shown);
    textfile_detail::NativeWriteFlushed(path, shown, FilePieces(&bytes, 1), false, false);
}

void SyncNativeFolder(const std::filesystem::path& folder) {
    const std::string shown = Cp932NameOf(folder);
    Report(FileOp::SyncFolder, shown);
    textfile_detail::NativeSyncFolder(folder, shown);
}

void SyncFolder(const std::string& folderPath) {
    Report(FileOp::SyncFolder, folderPath);
    // The empty path is opened as ".", but messages still show it as the caller gave it.
    textfile_detail::NativeSyncFolder(NativeOf(folderPath.empty() ? std::string(".") : folderPath),
                                      folderPath);
}

// Tests by really writing an empty probe file, since permission bits alone do not tell whether a
// write succeeds.
void CheckFolderWritable(const std::string& folderPath) {
    if (!FolderExists(folderPath))
        throw FileError(FileOperation::OpenFolder, folderPath, "the folder does not exist");
    std::filesystem::path probe = NativeOf(folderPath.empty() ? std::string(".") : folderPath);
    probe /= "qorvex-probe";
    // The suffix makes "DATA" probe "DATA/qorvex-probe.qorvex-tmp", so a probe left behind is
    // swept up by RemoveStaleTemporaries.
    probe += kTemporarySuffix;
    const std::string shown = Cp932NameOf(probe);
    try {
        Report(FileOp::Create, shown);
        textfile_detail::NativeWriteFlushed(probe, shown, {}, false, false, false);
    } catch (const FileError& e) {
        // Names the folder the caller asked about instead of the probe, and keeps the reason and
        // system code.
        throw FileError(FileOperation::WriteInFolder, folderPath, e.Reason(), e.SystemCode());
    }
    textfile_detail::NativeRemoveQuietly(probe);
}

// Best effort: a bad name, an unreadable folder or an error while listing ends the sweep without
// an exception. Subfolders are not entered.
void RemoveStaleTemporaries(const std::string& folderPath) {
    std::filesystem::path folder;
    try {
        folder = NativeOf(folderPath.empty() ? std::string(".") : folderPath);
    } catch (const FileError&) {
        return;
    }
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        const std::filesystem::path& p = it->path();
        const std::u8string name = p.filename().u8string();
        // Comparing in UTF-8 avoids CP932, so names with no Shift-JIS form are handled too.
        const std::u8string_view suffix(reinterpret_cast<const char8_t*>(kTemporarySuffix.data()),
                                        kTemporarySuffix.size());
        // The suffix has 11 characters; a name of just those 11 has no target name before it and
        // is kept.
        if (name.size() <= suffix.size() || !name.ends_with(suffix))
            continue;
        // Kept apart from ec, so a file whose type cannot be read is skipped without ending the
        // loop.
        std::error_code typeError;
        if (it->is_regular_file(typeError))
            textfile_detail::NativeRemoveQuietly(p);
    }
}

// Splits at LF or CR LF: "a\r\n\r\nb" gives "a", "" and "b". A final line break adds no empty
// line, so "a\n" gives just "a". A CR without an LF stays in the text. Searching bytes suits
// Shift-JIS, whose second bytes start at 0x40 and so never equal LF.
std::vector<std::string> SplitFileLines(std::string_view bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t lf = bytes.find('\n', start);
        if (lf == std::string_view::npos) {
            lines.emplace_back(bytes.substr(start));
            break;
        }
        std::size_t end = lf;
        if (end > start && bytes[end - 1] == '\r')
            --end;
        lines.emplace_back(bytes.substr(start, end - start));
        start = lf + 1;
    }
    // Empty input still gives one empty line, so callers can rely on a first element.
    if (lines.empty())
        lines.emplace_back();
    return lines;
}

std::vector<std::string> ReadFileLines(const std::string& path) {
    return SplitFileLines(ReadFileBytes(path));
}

} // namespace qorvex
