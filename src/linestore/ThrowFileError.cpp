/*
 * Builds the thrown FileError from whatever errno holds at the call, with EIO standing in for zero
 * so that a cause is present.
 */
#include "linestore/ThrowFileError.h"

#include "platform/nativepath.h"
#include "platform/systemerror.h"

#include <cerrno>
#include <system_error>

namespace qorvex::linestore {

void ThrowFileError(FileOperation operation, const std::filesystem::path& path) {
    const std::error_code cause(errno != 0 ? errno : EIO, std::generic_category());
    throw FileError(operation, Cp932NameOf(path), cause.message(), Win32CodeOf(cause));
}

} // namespace qorvex::linestore
