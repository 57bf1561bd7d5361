#pragma once
// File names are CP932 text inside Qorvex; the file system wants UTF-16
// (Windows) or UTF-8 (Linux). These build the native path at the boundary,
// so "MS241中.DAT" becomes a proper Unicode file name on both systems.

#include <filesystem>
#include <string>
#include <string_view>

namespace qorvex {

// Throws cp932::ConversionError for bytes that are not Shift-JIS.
std::filesystem::path NativePath(std::string_view cp932);

// The CP932 form of a native path, for messages and for writing back into
// the user interface. Throws cp932::ConversionError for characters that have
// no Shift-JIS form.
std::string Cp932FromPath(const std::filesystem::path& path);

// The CP932 form of a path for messages: "?" when it has no Shift-JIS form,
// so that reporting a failure never fails itself.
std::string Cp932NameOf(const std::filesystem::path& path);

// The native path separator as CP932 text ("\\" on Windows, "/" elsewhere).
constexpr char kNativeSeparator =
#ifdef _WIN32
    '\\';
#else
    '/';
#endif

} // namespace qorvex
