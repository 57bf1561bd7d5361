#pragma once
// The line store's file failures raise the system's one file error
// (qorvex::FileError), naming the file and the cause.

#include <filesystem>
#include <string>

namespace qorvex::linestore {

// Uses errno as the cause when the C library set one.
[[noreturn]] void ThrowFileError(const std::string& what, const std::filesystem::path& path);

} // namespace qorvex::linestore
