// The line store's file transfer over arbitrary bytes: a loaded file is in
// stored-line form (every row ends in CR LF, the last in the end mark), and
// saving and loading it again gives the same rows.
#include "FuzzCheck.h"
#include "linestore/Kelstrings.h"
#include "platform/nativepath.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <unistd.h>

using namespace qorvex;
using fuzz::Check;

namespace {

std::string FilePath(const char* name) {
    static const std::filesystem::path dir = [] {
        const auto d = std::filesystem::temp_directory_path() /
                       ("qorvex-fuzz-lines-" + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        return d;
    }();
    return Cp932FromPath(dir / name);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string in = FilePath("in.txt");
    const std::string out = FilePath("out.txt");
    std::ofstream(NativePath(in), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    TKelStrings first;
    first.LoadFromFile(in);
    // In a CR or an LF file the other break byte is an ordinary byte; such
    // rows do not come back the same once saved with CR LF.
    bool plain = true;
    for (std::int32_t i = 0; i < first.Count(); ++i) {
        const std::string_view row = first.Get(i);
        const bool last = i == first.Count() - 1;
        Check(row.size() >= 2 &&
                  row.compare(row.size() - 2, 2, last ? std::string("\0\0", 2) : "\r\n") == 0,
              "row " + std::to_string(i) + " has its terminator");
        for (std::size_t b = 0; b + 2 < row.size(); ++b)
            plain = plain && row[b] != '\r' && row[b] != '\n';
    }
    if (!plain)
        return 0;
    first.SaveToFile(out);
    TKelStrings second;
    second.LoadFromFile(out);
    if (first.Count() == 1 && first.Get(0) == std::string_view("\0\0", 2)) {
        // No text (a file of bytes the loader drops) saves as an empty
        // file, and loading an empty file leaves the fresh list empty.
        Check(second.Count() == 0, "an empty file loads as no rows");
        return 0;
    }
    Check(second.Count() == first.Count(), "save and load keep the row count");
    for (std::int32_t i = 0; i < first.Count(); ++i)
        Check(second.Get(i) == first.Get(i), "save and load keep row " + std::to_string(i));
    return 0;
}
