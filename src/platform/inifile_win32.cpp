// Safe replacement of a settings file on Windows: write a temporary file
// beside it, flush it to disk, move it over the original. Virus scanners and
// sync clients hold files open for a moment, so a refused move is retried
// briefly.
#include "platform/inifile.h"

#include <windows.h>

#include <algorithm>
#include <string>

namespace qorvex::ini {
namespace {

class FileHandle {
public:
    explicit FileHandle(HANDLE h) : h_(h) {}
    ~FileHandle() { Close(); }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    HANDLE Get() const { return h_; }
    bool Valid() const { return h_ != INVALID_HANDLE_VALUE; }
    bool Close() {
        if (!Valid())
            return true;
        const bool ok = CloseHandle(h_) != 0;
        h_ = INVALID_HANDLE_VALUE;
        return ok;
    }

private:
    HANDLE h_;
};

bool WriteAll(HANDLE h, std::string_view bytes) {
    while (!bytes.empty()) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
        DWORD done = 0;
        if (!WriteFile(h, bytes.data(), chunk, &done, nullptr) || done == 0)
            return false;
        bytes.remove_prefix(done);
    }
    return true;
}

} // namespace

bool ReplaceFileContents(const std::filesystem::path& path, std::string_view bytes) {
    const std::wstring target = path.native();
    const std::wstring temp = target + L".tmp" + std::to_wstring(GetCurrentProcessId());
    {
        FileHandle file(CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file.Valid())
            return false;
        const bool ok = WriteAll(file.Get(), bytes) && FlushFileBuffers(file.Get());
        if (!file.Close() || !ok) {
            DeleteFileW(temp.c_str());
            return false;
        }
    }
    for (int attempt = 0; attempt < 10; ++attempt) {
        if (MoveFileExW(temp.c_str(), target.c_str(),
                        MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return true;
        const DWORD error = GetLastError();
        if (error != ERROR_ACCESS_DENIED && error != ERROR_SHARING_VIOLATION)
            break;
        Sleep(50);
    }
    DeleteFileW(temp.c_str());
    return false;
}

} // namespace qorvex::ini
