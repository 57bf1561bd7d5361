#pragma once
// The system's own words for a Win32 error code, for the reasons the
// program has no words of its own for.

#include <cstdint>
#include <string>
#include <system_error>

namespace qorvex {

// Win32 error codes, as the system's headers name them.
namespace win32error {
enum : std::uint32_t {
    kFileNotFound = 2,
    kPathNotFound = 3,
    kTooManyOpenFiles = 4,
    kAccessDenied = 5,
    kNotEnoughMemory = 8,
    kOutOfMemory = 14,
    kInvalidDrive = 15,
    kWriteProtect = 19,
    kNotReady = 21,
    kCrc = 23,
    kSharingViolation = 32,
    kLockViolation = 33,
    kHandleDiskFull = 39,
    kBadNetPath = 53,
    kNetNameDeleted = 64,
    kBadNetName = 67,
    kFileExists = 80,
    kDiskFull = 112,
    kInvalidName = 123,
    kAlreadyExists = 183,
    kFileNameTooLong = 206,
    kDirectory = 267,
    kDeviceNotConnected = 1167,
    kNetworkUnreachable = 1231,
};
} // namespace win32error

// The Win32 error code of an error the C++ or C library reports: its own
// on Windows when it holds one, else the code of the same common cause;
// 0 for any other cause.
std::uint32_t Win32CodeOf(const std::error_code& error);

// CP932 text without a closing line break: in Japanese where the system
// has the text in Japanese, else in the system's language. Empty when the
// system has no text for the code, and on systems other than Windows.
std::string SystemErrorText(std::uint32_t code);

} // namespace qorvex
