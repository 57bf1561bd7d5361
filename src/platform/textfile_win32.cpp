// Win32 file access through the wide API on UTF-16 paths (built from CP932
// names with code page 932 named explicitly), so Japanese file names work on
// any system locale. Writes are flushed with FlushFileBuffers; a replacement is
// a MoveFileExW over the original, retried briefly while another program
// (a virus scanner, a sync client) holds the file.
#include "platform/textfile.h"

#include "platform/uniquehandle.h"

#include <windows.h>

#include <algorithm>

namespace qorvex::textfile_detail {
namespace {

using textfile_testing::FileOp;

std::string Reason(DWORD err) {
    switch (err) {
    case ERROR_FILE_NOT_FOUND:
        return "the file does not exist";
    case ERROR_PATH_NOT_FOUND:
        return "the folder does not exist";
    case ERROR_ACCESS_DENIED:
        return "access denied";
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return "the file is in use by another program";
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return "the disk is full";
    case ERROR_INVALID_NAME:
        return "the file name is not valid";
    case ERROR_WRITE_PROTECT:
        return "the disk is write-protected";
    default:
        return "system error " + std::to_string(err);
    }
}

// The error with the English reason (for the batch command) and the code
// the window tells in its own words.
FileError Failure(FileOperation operation, const std::string& path, DWORD err) {
    return FileError(operation, path, Reason(err), err);
}

// A file opened with CreateFileW.
struct CloseFile {
    static HANDLE Empty() { return INVALID_HANDLE_VALUE; }
    void operator()(HANDLE h) const { CloseHandle(h); }
};
using File = UniqueHandle<HANDLE, CloseFile>;

void WriteAll(HANDLE h, FilePieces pieces, const std::string& path) {
    for (const std::string_view bytes : pieces) {
        std::size_t done = 0;
        while (done < bytes.size()) {
            const DWORD chunk =
                static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 20));
            DWORD written = 0;
            if (!WriteFile(h, bytes.data() + done, chunk, &written, nullptr))
                throw Failure(FileOperation::Write, path, GetLastError());
            done += written;
        }
    }
}

} // namespace

bool NativeFileExists(const std::filesystem::path& native) {
    const DWORD attrs = GetFileAttributesW(native.c_str());
    return attrs != INVALID_FILE_ATTRIBUTES && (attrs & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

std::string NativeReadAll(const std::filesystem::path& native, const std::string& path) {
    const File h(CreateFileW(native.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                             nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!h)
        throw Failure(FileOperation::Open, path, GetLastError());
    // Read straight into a buffer of the file's size (and one byte more, to
    // meet the end without growing); a file that grows meanwhile is read on.
    std::string out;
    LARGE_INTEGER size{};
    if (GetFileSizeEx(h.Get(), &size) && size.QuadPart >= 0)
        out.reserve(static_cast<std::size_t>(size.QuadPart) + 1);
    for (;;) {
        const std::size_t at = out.size();
        const std::size_t room = out.capacity() > at ? out.capacity() - at : 1u << 16;
        const auto chunk = static_cast<DWORD>(std::min<std::size_t>(room, 1u << 30));
        out.resize(at + chunk);
        DWORD n = 0;
        const BOOL read = ReadFile(h.Get(), out.data() + at, chunk, &n, nullptr);
        out.resize(at + (read ? n : 0));
        if (!read)
            throw Failure(FileOperation::Read, path, GetLastError());
        if (n == 0)
            break;
    }
    return out;
}

bool NativeWriteFlushed(const std::filesystem::path& native, const std::string& path,
                        FilePieces pieces, bool exclusive, bool /*syncFolder*/, bool flush) {
    File h(CreateFileW(native.c_str(), GENERIC_WRITE, 0, nullptr,
                       exclusive ? CREATE_NEW : CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!h) {
        const DWORD err = GetLastError();
        if (exclusive && (err == ERROR_FILE_EXISTS || err == ERROR_ALREADY_EXISTS))
            return false;
        throw Failure(FileOperation::Create, path, err);
    }
    WriteAll(h.Get(), pieces, path);
    if (flush) {
        Report(FileOp::Flush, path);
        if (!FlushFileBuffers(h.Get()))
            throw Failure(FileOperation::Flush, path, GetLastError());
    }
    // The close is where a full disk may show; it must not pass unseen.
    if (!CloseHandle(h.Release()))
        throw Failure(FileOperation::Close, path, GetLastError());
    return true;
}

namespace {

// Runs `attempt` until it succeeds, for about two seconds in all while
// another program holds the file. Returns 0, or the last error.
template <class Attempt> DWORD RetryWhileHeld(Attempt attempt) {
    DWORD err = 0;
    for (int tries = 0; tries < 20; ++tries) {
        if (attempt())
            return 0;
        err = GetLastError();
        if (err != ERROR_ACCESS_DENIED && err != ERROR_SHARING_VIOLATION &&
            err != ERROR_LOCK_VIOLATION)
            break;
        Sleep(100);
    }
    return err;
}

// A read-only file is not to be changed; no point in waiting for it.
void RefuseReadOnly(const std::wstring& wide, const std::string& shown) {
    const DWORD attrs = GetFileAttributesW(wide.c_str());
    if (attrs != INVALID_FILE_ATTRIBUTES && (attrs & FILE_ATTRIBUTE_READONLY))
        throw FileError(FileOperation::Replace, shown, "the file is read-only");
}

} // namespace

// MOVEFILE_WRITE_THROUGH makes each rename durable; there is no separate
// folder flush on Windows.
void NativeRenameReplace(const std::filesystem::path& from, const std::filesystem::path& native,
                         const std::string& to, bool /*syncFolder*/) {
    const std::wstring wideFrom = from.wstring();
    const std::wstring wideTo = native.wstring();
    RefuseReadOnly(wideTo, to);
    const DWORD err = RetryWhileHeld([&] {
        return MoveFileExW(wideFrom.c_str(), wideTo.c_str(),
                           MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
    });
    if (err != 0)
        throw Failure(FileOperation::Replace, to, err);
}

// A rename over a file needs delete access to it, which a program holding
// it without delete sharing refuses: asking for that access tells in advance.
void NativeCheckReplaceable(const std::filesystem::path& native, const std::string& shown) {
    const std::wstring wide = native.wstring();
    if (GetFileAttributesW(wide.c_str()) == INVALID_FILE_ATTRIBUTES)
        return;
    RefuseReadOnly(wide, shown);
    const DWORD err = RetryWhileHeld([&] {
        const File h(CreateFileW(wide.c_str(), DELETE,
                                 FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                 OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!h && GetLastError() == ERROR_FILE_NOT_FOUND)
            return true;
        return static_cast<bool>(h);
    });
    if (err != 0)
        throw Failure(FileOperation::Replace, shown, err);
}

void NativeSyncFolder(const std::filesystem::path&, const std::string&) {}

void NativeRemoveQuietly(const std::filesystem::path& native) {
    DeleteFileW(native.c_str());
}

} // namespace qorvex::textfile_detail
