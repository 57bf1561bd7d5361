#pragma once
// Windows-style initialisation files ("Com.ini"): sections of key=value
// lines in Shift-JIS with CR LF. Every read goes to the file and every write
// rewrites it, like the system's profile functions: there is no cached copy,
// so two objects on one file always see each other's values.
//
// Like the profile functions, the service reports no read errors: a missing
// or unreadable file reads as empty. A write replaces the file through a
// flushed temporary file, so a crash never leaves it half written; whether
// that worked is returned and may be ignored.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace qorvex {

class IniFile {
public:
    explicit IniFile(std::filesystem::path path) : path_(std::move(path)) {}

    const std::filesystem::path& Path() const { return path_; }

    // A section exists when it holds at least one key.
    bool SectionExists(std::string_view section) const;

    std::string ReadString(std::string_view section, std::string_view key,
                           std::string_view defaultValue) const;
    // Decimal, or hexadecimal after "0x"/"0X"; anything else gives the default.
    int ReadInteger(std::string_view section, std::string_view key, int defaultValue) const;
    // Read as an integer; any value but 0 is true.
    bool ReadBool(std::string_view section, std::string_view key, bool defaultValue) const;

    bool WriteString(std::string_view section, std::string_view key, std::string_view value);
    bool WriteInteger(std::string_view section, std::string_view key, int value);
    // Written "1" or "0".
    bool WriteBool(std::string_view section, std::string_view key, bool value);

private:
    // The file's bytes, or nothing when it cannot be read.
    std::optional<std::string> Load() const;

    std::filesystem::path path_;
};

// The text rules behind IniFile, on the file's bytes.
namespace ini {

bool HasSection(std::string_view content, std::string_view section);
std::optional<std::string> FindValue(std::string_view content, std::string_view section,
                                     std::string_view key);
// The content with section/key set to value (the key or the section added
// when missing). Lines end in CR LF afterwards.
std::string SetValue(std::string_view content, std::string_view section, std::string_view key,
                     std::string_view value);
// The integer rule of ReadInteger; nullopt when the text is not a number.
std::optional<int> ParseInteger(std::string_view text);

} // namespace ini
} // namespace qorvex
