#include "linestore/FileError.h"

#include "platform/nativepath.h"
#include "platform/textfile.h"

#include <cerrno>
#include <system_error>

namespace qorvex::linestore {

void ThrowFileError(const std::string& what, const std::filesystem::path& path) {
    const int cause = errno != 0 ? errno : EIO;
    throw FileError(what, Cp932NameOf(path), std::generic_category().message(cause));
}

} // namespace qorvex::linestore
