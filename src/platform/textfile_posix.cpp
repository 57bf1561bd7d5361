// POSIX file access: CP932 names become UTF-8 paths; writes are flushed with
// fsync, and a rename is made durable by an fsync of the folder.
#include "platform/cp932.h"
#include "platform/nativepath.h"
#include "platform/textfile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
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

std::string Native(const std::string& path) {
    try {
        return NativePath(path).native();
    } catch (const cp932::ConversionError&) {
        throw FileError("cannot use the name", path, "it is not Shift-JIS text");
    }
}

void WriteAll(int fd, std::string_view bytes, const std::string& path) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw FileError("cannot write", path, Reason(errno));
        }
        done += static_cast<std::size_t>(n);
    }
}

void SyncFolderOf(const std::string& nativePath, const std::string& path) {
    std::string folder = nativePath;
    const std::size_t slash = folder.find_last_of('/');
    folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : folder.substr(0, slash));
    Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() < 0)
        throw FileError("cannot open the folder of", path, Reason(errno));
    if (::fsync(dir.get()) != 0 && errno != EINVAL)
        throw FileError("cannot flush the folder of", path, Reason(errno));
}

} // namespace

bool NativeFileExists(const std::string& path) {
    struct stat st {};
    return ::stat(Native(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string NativeReadAll(const std::string& path) {
    Fd fd(::open(Native(path).c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0)
        throw FileError("cannot open", path, Reason(errno));
    std::string out;
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw FileError("cannot read", path, Reason(errno));
        }
        if (n == 0)
            break;
        out.append(buffer, static_cast<std::size_t>(n));
    }
    return out;
}

bool NativeWriteFlushed(const std::string& path, std::string_view bytes, bool exclusive) {
    const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | (exclusive ? O_EXCL : O_TRUNC);
    const std::string native = Native(path);
    Fd fd(::open(native.c_str(), flags, 0666));
    if (fd.get() < 0) {
        if (exclusive && errno == EEXIST)
            return false;
        throw FileError("cannot create", path, Reason(errno));
    }
    WriteAll(fd.get(), bytes, path);
    Report(FileOp::Flush, path);
    if (::fsync(fd.get()) != 0)
        throw FileError("cannot flush", path, Reason(errno));
    if (fd.Close() != 0)
        throw FileError("cannot close", path, Reason(errno));
    if (exclusive)
        SyncFolderOf(native, path);
    return true;
}

void NativeAppend(const std::string& path, std::string_view bytes) {
    Fd fd(::open(Native(path).c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666));
    if (fd.get() < 0)
        throw FileError("cannot open", path, Reason(errno));
    WriteAll(fd.get(), bytes, path);
    if (fd.Close() != 0)
        throw FileError("cannot close", path, Reason(errno));
}

void NativeRenameReplace(const std::string& from, const std::string& to) {
    const std::string nativeTo = Native(to);
    const std::string nativeFrom = Native(from);
    // The replacement keeps the permissions the user gave the file.
    // A read-only file is not to be changed, as writing to it would fail.
    struct stat st {};
    if (::stat(nativeTo.c_str(), &st) == 0) {
        if (::access(nativeTo.c_str(), W_OK) != 0)
            throw FileError("cannot replace", to, Reason(errno));
        ::chmod(nativeFrom.c_str(), st.st_mode & 07777);
    }
    if (::rename(nativeFrom.c_str(), nativeTo.c_str()) != 0)
        throw FileError("cannot replace", to, Reason(errno));
    SyncFolderOf(nativeTo, to);
}

void NativeRemoveQuietly(const std::string& path) {
    ::unlink(Native(path).c_str());
}

} // namespace qorvex::textfile_detail
