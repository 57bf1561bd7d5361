#pragma once
// The line store's file failures raise the system's one file error
// (qorvex::FileError), naming the file and the cause.

#include "platform/textfile.h"

#include <filesystem>

namespace qorvex::linestore {

// Uses errno as the cause when the C library set one.
[[noreturn]] void ThrowFileError(FileOperation operation, const std::filesystem::path& path);

} // namespace qorvex::linestore
