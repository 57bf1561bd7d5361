// POSIX file access on native (UTF-8) paths; writes are flushed with
// fsync, and a rename is made durable by an fsync of the folder.
#include "platform/textfile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

namespace qorvex::textfile_detail {
namespace {

using textfile_testing::FileOp;

std::string Reason(int err) {
    return std::strerror(err);
}

class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    int get() const { return fd_; }
    // Closes now, so a failing close can be reported.
    int Close() {
        const int rc = ::close(fd_);
        fd_ = -1;
        return rc;
    }

private:
    int fd_;
};

// The pieces go out straight from where they lie, many to a call.
void WriteAll(int fd, FilePieces pieces, const std::string& path) {
    constexpr std::size_t kBatch = 512; // within every system's IOV_MAX
    iovec batch[kBatch];
    std::size_t next = 0; // the first piece not wholly written
    std::size_t skip = 0; // of which this many bytes are
    while (next < pieces.size()) {
        std::size_t count = 0;
        for (std::size_t i = next; i < pieces.size() && count < kBatch; ++i) {
            const std::string_view piece = pieces[i].substr(i == next ? skip : 0);
            if (!piece.empty())
                batch[count++] = {const_cast<char*>(piece.data()), piece.size()};
        }
        if (count == 0)
            break;
        const ssize_t n = ::writev(fd, batch, static_cast<int>(count));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw FileError(FileOperation::Write, path, Reason(errno));
        }
        // A short write ends inside a piece; the next call starts there.
        auto left = static_cast<std::size_t>(n);
        while (next < pieces.size() && left >= pieces[next].size() - skip) {
            left -= pieces[next].size() - skip;
            skip = 0;
            ++next;
        }
        skip += left;
    }
}

void SyncFolderOf(const std::filesystem::path& native, const std::string& path) {
    NativeSyncFolder(native.has_parent_path() ? native.parent_path() : std::filesystem::path("."),
                     path);
}

} // namespace

bool NativeFileExists(const std::filesystem::path& native) {
    struct stat st {};
    return ::stat(native.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string NativeReadAll(const std::filesystem::path& native, const std::string& path) {
    Fd fd(::open(native.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0)
        throw FileError(FileOperation::Open, path, Reason(errno));
    // Read straight into a string of the file's size; a file that grows
    // meanwhile is read on to its end.
    struct stat st {};
    const std::size_t expected =
        ::fstat(fd.get(), &st) == 0 && st.st_size > 0 ? static_cast<std::size_t>(st.st_size) : 0;
    std::string out(expected + 1, '\0');
    std::size_t got = 0;
    for (;;) {
        if (got == out.size())
            out.resize(out.size() * 2);
        const ssize_t n = ::read(fd.get(), out.data() + got, out.size() - got);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw FileError(FileOperation::Read, path, Reason(errno));
        }
        if (n == 0)
            break;
        got += static_cast<std::size_t>(n);
    }
    out.resize(got);
    return out;
}

bool NativeWriteFlushed(const std::filesystem::path& native, const std::string& path,
                        FilePieces pieces, bool exclusive, bool syncFolder, bool flush) {
    const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (exclusive ? O_EXCL : O_TRUNC);
    Fd fd(::open(native.c_str(), flags, 0666));
    if (fd.get() < 0) {
        if (exclusive && errno == EEXIST)
            return false;
        throw FileError(FileOperation::Create, path, Reason(errno));
    }
    WriteAll(fd.get(), pieces, path);
    if (flush) {
        Report(FileOp::Flush, path);
        if (::fsync(fd.get()) != 0)
            throw FileError(FileOperation::Flush, path, Reason(errno));
    }
    if (fd.Close() != 0)
        throw FileError(FileOperation::Close, path, Reason(errno));
    if (exclusive && syncFolder)
        SyncFolderOf(native, path);
    return true;
}

void NativeRenameReplace(const std::filesystem::path& nativeFrom,
                         const std::filesystem::path& nativeTo, const std::string& to,
                         bool syncFolder) {
    // The replacement keeps the permissions the user gave the file.
    // A read-only file is not to be changed, as writing to it would fail.
    struct stat st {};
    if (::stat(nativeTo.c_str(), &st) == 0) {
        if (::access(nativeTo.c_str(), W_OK) != 0)
            throw FileError(FileOperation::Replace, to, Reason(errno));
        ::chmod(nativeFrom.c_str(), st.st_mode & 07777);
    }
    if (::rename(nativeFrom.c_str(), nativeTo.c_str()) != 0)
        throw FileError(FileOperation::Replace, to, Reason(errno));
    if (syncFolder)
        SyncFolderOf(nativeTo, to);
}

void NativeSyncFolder(const std::filesystem::path& folder, const std::string& shown) {
    Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() < 0)
        throw FileError(FileOperation::OpenFolder, shown, Reason(errno));
    if (::fsync(dir.get()) != 0 && errno != EINVAL)
        throw FileError(FileOperation::FlushFolder, shown, Reason(errno));
}

void NativeRemoveQuietly(const std::filesystem::path& native) {
    ::unlink(native.c_str());
}

// An open file does not stop a rename here; the file's and the folder's
// permissions do.
void NativeCheckReplaceable(const std::filesystem::path& native, const std::string& shown) {
    struct stat st {};
    if (::stat(native.c_str(), &st) != 0)
        return;
    if (::access(native.c_str(), W_OK) != 0)
        throw FileError(FileOperation::Replace, shown, Reason(errno));
    const std::filesystem::path folder =
        native.has_parent_path() ? native.parent_path() : std::filesystem::path(".");
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        throw FileError(FileOperation::Replace, shown, Reason(errno));
}

} // namespace qorvex::textfile_detail
