#include "linestore/FileError.h"

#include <cerrno>
#include <system_error>

namespace qorvex::linestore {

void ThrowFileError(const std::string& what, const std::filesystem::path& path) {
    const int cause = errno != 0 ? errno : EIO;
    throw std::filesystem::filesystem_error(what, path,
                                            std::error_code(cause, std::generic_category()));
}

} // namespace qorvex::linestore
