#pragma once
// The error raised when a file of the line store cannot be opened, read or
// written: std::filesystem::filesystem_error naming the file and the cause.

#include <filesystem>
#include <string>

namespace qorvex::linestore {

// Uses errno as the cause when the C library set one.
[[noreturn]] void ThrowFileError(const std::string& what, const std::filesystem::path& path);

} // namespace qorvex::linestore
