#include "platform/textfile.h"

#include <utility>

namespace qorvex {

namespace {
textfile_testing::Hook& HookSlot() {
    static textfile_testing::Hook hook;
    return hook;
}
} // namespace

FileError::FileError(const std::string& operation, const std::string& path,
                     const std::string& reason)
    : std::runtime_error(operation + " \"" + path + "\": " + reason), path_(path) {}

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
    case FileOp::Append:
        return "append";
    case FileOp::WriteTemp:
        return "write temporary file";
    case FileOp::Flush:
        return "flush";
    case FileOp::Rename:
        return "rename";
    case FileOp::RemoveTemp:
        return "remove temporary file";
    }
    return "file operation";
}
} // namespace textfile_testing

namespace textfile_detail {
void Report(textfile_testing::FileOp op, const std::string& path) {
    if (HookSlot())
        HookSlot()(op, path);
}
} // namespace textfile_detail

using textfile_detail::Report;
using textfile_testing::FileOp;

bool FileExists(const std::string& path) {
    return textfile_detail::NativeFileExists(path);
}

std::string ReadFileBytes(const std::string& path) {
    Report(FileOp::Read, path);
    return textfile_detail::NativeReadAll(path);
}

bool CreateNewFile(const std::string& path, std::string_view bytes) {
    Report(FileOp::Create, path);
    return textfile_detail::NativeWriteFlushed(path, bytes, true);
}

void AppendToFile(const std::string& path, std::string_view bytes) {
    Report(FileOp::Append, path);
    textfile_detail::NativeAppend(path, bytes);
}

std::string TemporaryPathFor(const std::string& path) {
    return path + ".tmp";
}

void ReplaceFile(const std::string& path, std::string_view bytes) {
    const std::string temp = TemporaryPathFor(path);
    try {
        Report(FileOp::WriteTemp, temp);
        textfile_detail::NativeWriteFlushed(temp, bytes, false);
        Report(FileOp::Rename, path);
        textfile_detail::NativeRenameReplace(temp, path);
    } catch (...) {
        // The original is untouched; only the temporary file may be left.
        try {
            Report(FileOp::RemoveTemp, temp);
            textfile_detail::NativeRemoveQuietly(temp);
        } catch (...) {
        }
        throw;
    }
}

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
    if (lines.empty())
        lines.emplace_back();
    return lines;
}

std::vector<std::string> ReadFileLines(const std::string& path) {
    return SplitFileLines(ReadFileBytes(path));
}

} // namespace qorvex
