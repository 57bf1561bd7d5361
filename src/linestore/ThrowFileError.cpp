#include "linestore/ThrowFileError.h"

#include "platform/nativepath.h"

#include <cerrno>
#include <system_error>

namespace qorvex::linestore {

void ThrowFileError(FileOperation operation, const std::filesystem::path& path) {
    const int cause = errno != 0 ? errno : EIO;
    throw FileError(operation, Cp932NameOf(path), std::generic_category().message(cause));
}

} // namespace qorvex::linestore
