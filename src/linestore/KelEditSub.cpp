#include "linestore/KelEditSub.h"

#include <cerrno>
#include <fstream>

#include "linestore/ThrowFileError.h"
#include "platform/nativepath.h"

namespace qorvex {

LineBreak DetectLineBreak(std::string_view fileName) {
    const std::filesystem::path path = NativePath(fileName);
    errno = 0;
    std::ifstream file(path, std::ios::binary);
    if (!file.is_open()) {
        linestore::ThrowFileError(FileOperation::Open, path);
    }
    char head[1024];
    file.read(head, sizeof head);
    if (file.bad()) {
        linestore::ThrowFileError(FileOperation::Read, path);
    }
    const auto size = static_cast<std::size_t>(file.gcount());
    if (size == 0) {
        return LineBreak::Empty;
    }
    for (std::size_t i = 0; i < size; ++i) {
        switch (head[i]) {
        case '\n':
            return LineBreak::Lf;
        case '\r':
            return i + 1 < size && head[i + 1] == '\n' ? LineBreak::CrLf : LineBreak::Cr;
        case '\0':
            return LineBreak::Cr;
        default:
            break;
        }
    }
    // No break at the start of the file: one long line, or a CR file.
    return LineBreak::Cr;
}

} // namespace qorvex
