// The INI service over arbitrary file bytes: reading never fails, a value
// written reads back as written, writing it again changes nothing, and the
// file service on disk agrees with the rules on bytes.
#include "FuzzCheck.h"
#include "platform/inifile.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace qorvex;
using fuzz::Check;

namespace {

struct Key {
    const char* section;
    const char* key;
};
constexpr Key kKeys[] = {{"Folder", "Name"},
                         {"Position", "Left"},
                         {"Checked", "3F"},
                         {"\x83\x5D", "x"} /* ゾ: trail byte ']' */};

// A value that reads back unchanged: one line, no blanks or quotes at its ends.
bool PlainValue(std::string_view v) {
    // An empty value counts as plain, and leaving here also keeps front() and back() below off an
    // empty view, where they are undefined.
    if (v.empty())
        return true;
    if (v.find_first_of("\r\n") != std::string_view::npos)
        return false;
    const auto edge = [](char c) { return c == ' ' || c == '\t' || c == '"' || c == '\''; };
    return !edge(v.front()) && !edge(v.back());
}

// Built once per process and reused for every input, so each run overwrites the same file. The
// process id in the folder name keeps fuzzers running side by side out of each other's file.
const std::filesystem::path& IniPath() {
    static const std::filesystem::path path = [] {
        const auto dir = std::filesystem::temp_directory_path() /
                         ("qorvex-fuzz-ini-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        return dir / "Com.ini";
    }();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2)
        return 0;
    // The first byte picks the key by remainder: 6 % 4 gives index 2, "Checked" with "3F".
    const Key& k = kKeys[data[0] % std::size(kKeys)];
    // The second byte asks for the value's length, capped at what follows it. With size 10, a 3
    // gives 3 value bytes and 5 of content; a 200 gives 8 and an empty file.
    const std::size_t valueLength = std::min<std::size_t>(data[1], size - 2);
    const std::string value(reinterpret_cast<const char*>(data + 2), valueLength);
    const std::string content(reinterpret_cast<const char*>(data + 2 + valueLength),
                              size - 2 - valueLength);

    // Kept from before the write, to compare with what the file service reads further down.
    const auto before = ini::FindValue(content, k.section, k.key);
    // The result is dropped: the call only has to return for arbitrary bytes, as do the
    // ParseInteger calls below.
    ini::HasSection(content, k.section);
    if (before)
        ini::ParseInteger(*before);
    ini::ParseInteger(value);

    const std::string written = ini::SetValue(content, k.section, k.key, value);
    Check(written.size() >= 2 && written.compare(written.size() - 2, 2, "\r\n") == 0,
          "the file ends with CR LF");
    Check(ini::HasSection(written, k.section), "the section exists after a write");
    const auto after = ini::FindValue(written, k.section, k.key);
    Check(after.has_value(), "the key exists after a write");
    // Other values must still leave the key present and pass the repeat check below; only their
    // exact text is not compared.
    if (PlainValue(value))
        Check(*after == value, "the value reads back as written");
    Check(ini::SetValue(written, k.section, k.key, value) == written,
          "writing the same value again changes the file");

    // The stream is a temporary, closed at the end of this statement, so the bytes are written out
    // before IniFile opens the path.
    std::ofstream(IniPath(), std::ios::binary | std::ios::trunc) << content;
    IniFile file(IniPath());
    // The "\x01" default stands for a missing key on both sides, so a missing key is not mistaken
    // for an empty value.
    Check(file.ReadString(k.section, k.key, "\x01") == before.value_or("\x01"),
          "the file service reads what the rules find");
    Check(file.WriteString(k.section, k.key, value), "a write to a writable file fails");
    std::ifstream in(IniPath(), std::ios::binary);
    const std::string onDisk{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    Check(onDisk == written, "the file service writes what the rules give");
    return 0;
}
