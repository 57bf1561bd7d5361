#include "linestore/FileError.h"

#include "platform/nativepath.h"
#include "platform/textfile.h"

#include <cerrno>
#include <system_error>

namespace qorvex::linestore {

namespace {
// The file's name for the message; a name with no Shift-JIS form is still
// a file error, not a conversion error.
std::string NameOf(const std::filesystem::path& path) {
    try {
        return Cp932FromPath(path);
    } catch (const std::exception&) {
        return std::string(1, '?');
    }
}
} // namespace

void ThrowFileError(const std::string& what, const std::filesystem::path& path) {
    const int cause = errno != 0 ? errno : EIO;
    throw FileError(what, NameOf(path), std::generic_category().message(cause));
}

} // namespace qorvex::linestore
