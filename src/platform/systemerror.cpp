/*
 * Reduces a library error to one Win32 code: success gives 0, a Windows system error gives its own
 * value, and other errors are matched by cause against a fixed table, where a miss also gives 0.
 */
#include "platform/systemerror.h"

namespace qorvex {

std::uint32_t Win32CodeOf(const std::error_code& error) {
    if (!error)
        return 0;
#ifdef _WIN32
    // The library's Windows calls report the system's own code.
    if (error.category() == std::system_category())
        return static_cast<std::uint32_t>(error.value());
#endif
    // The C library's causes (errno) that the system names too.
    struct Same {
        std::errc cause;
        std::uint32_t code;
    };
    static constexpr Same kSame[] = {
        {std::errc::no_such_file_or_directory, win32error::kFileNotFound},
        {std::errc::permission_denied, win32error::kAccessDenied},
        {std::errc::operation_not_permitted, win32error::kAccessDenied},
        {std::errc::file_exists, win32error::kAlreadyExists},
        {std::errc::no_space_on_device, win32error::kDiskFull},
        {std::errc::read_only_file_system, win32error::kWriteProtect},
        {std::errc::filename_too_long, win32error::kFileNameTooLong},
        {std::errc::not_a_directory, win32error::kDirectory},
        {std::errc::too_many_files_open, win32error::kTooManyOpenFiles},
        {std::errc::not_enough_memory, win32error::kNotEnoughMemory},
        {std::errc::device_or_resource_busy, win32error::kSharingViolation},
        {std::errc::invalid_argument, win32error::kInvalidName},
    };
    for (const Same& same : kSame) {
        // Comparing with an errc goes through the error's category, so a POSIX system error
        // matches as well as a generic one: ENOSPC equals no_space_on_device and gives 112. The
        // first matching row wins.
        if (error == same.cause)
            return same.code;
    }
    return 0;
}

} // namespace qorvex
