// Text file and stream transfer of the line list. Files are read in large
// blocks and cut at their break bytes with memchr; a loaded file becomes
// stored-line form: every line ends with CR LF, the last one with NUL NUL.

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <istream>
#include <memory>
#include <ostream>

#include "linestore/Kelstrings.h"
#include "linestore/ThrowFileError.h"
#include "platform/nativepath.h"

namespace qorvex {

namespace {

constexpr std::size_t kBlockSize = std::size_t{1} << 20;
// Loading reads a quarter of that at a time: the buffer stays in the cache
// between the break scan and the copy into rows, and costs fewer fresh pages.
constexpr std::size_t kReadSize = kBlockSize / 4;

std::ifstream OpenForReading(const std::filesystem::path& path) {
    errno = 0;
    std::ifstream file(path, std::ios::binary);
    if (!file.is_open()) {
        linestore::ThrowFileError(FileOperation::Open, path);
    }
    return file;
}

std::streamoff FileSize(std::ifstream& file) {
    file.seekg(0, std::ios::end);
    const std::streamoff size = file.tellg();
    file.seekg(0, std::ios::beg);
    return size;
}

// Calls onLine(bytes, length) for every piece of the file ended by
// `separator` (the separator included), then returns the rest after the
// last separator, which may be empty. The pieces of a read block after its
// first are offered to onPieces(bytes, length) all at once first; it
// returns how many bytes of them it took. `last2` receives the file's last
// two bytes ("" or one byte for shorter files).
template <class OnLine, class OnPieces>
std::string SplitFile(std::ifstream& file, const std::filesystem::path& path, char separator,
                      std::string& last2, OnLine&& onLine, OnPieces&& onPieces) {
    const auto buffer = std::make_unique_for_overwrite<char[]>(kReadSize);
    std::string pending; // a line that runs on across a block boundary
    last2.clear();
    for (;;) {
        file.read(buffer.get(), kReadSize);
        if (file.bad()) {
            linestore::ThrowFileError(FileOperation::Read, path);
        }
        const auto got = static_cast<std::size_t>(file.gcount());
        if (got == 0) {
            break;
        }
        const char* pos = buffer.get();
        const char* const end = pos + got;
        bool offer = true;
        if (got >= 2) {
            last2.assign(end - 2, 2);
        } else {
            last2.push_back(*pos);
            if (last2.size() > 2) {
                last2.erase(0, 1);
            }
        }
        while (pos < end) {
            const auto* hit = static_cast<const char*>(
                std::memchr(pos, separator, static_cast<std::size_t>(end - pos)));
            if (hit == nullptr) {
                pending.append(pos, end);
                break;
            }
            if (pending.empty()) {
                onLine(pos, static_cast<std::size_t>(hit + 1 - pos));
            } else {
                pending.append(pos, hit + 1);
                onLine(pending.data(), pending.size());
                pending.clear();
            }
            pos = hit + 1;
            if (offer) {
                // The first piece may begin with an LF whose CR the last
                // block held, so it went on its own.
                offer = false;
                const char* last = end;
                while (last > pos && last[-1] != separator) {
                    --last;
                }
                if (last > pos) {
                    pos += onPieces(pos, static_cast<std::size_t>(last - pos));
                }
            }
        }
        if (got < kReadSize) {
            break;
        }
    }
    return pending;
}

using RowBatch = TKelStrings::RowBatch;

// The bytes with every `drop` byte left out.
void AppendWithout(RowBatch& out, const char* bytes, std::size_t length, char drop) {
    const char* const end = bytes + length;
    while (bytes < end) {
        const auto* hit = static_cast<const char*>(
            std::memchr(bytes, drop, static_cast<std::size_t>(end - bytes)));
        if (hit == nullptr) {
            out.Append({bytes, static_cast<std::size_t>(end - bytes)});
            return;
        }
        out.Append({bytes, static_cast<std::size_t>(hit - bytes)});
        bytes = hit + 1;
    }
}

void CheckRoom(const RowBatch& lines, const TKelStrings& list) {
    if (lines.Count() >= static_cast<std::size_t>(TKelStrings::kMaxListSize)) {
        list.RaiseIndexError();
    }
}

// CR LF files: a line ends at LF (with or without a CR before it); a CR
// anywhere else in a line is dropped.
RowBatch LoadCrLfLines(const std::filesystem::path& path, const TKelStrings& list) {
    std::ifstream file = OpenForReading(path);
    RowBatch lines(static_cast<std::size_t>(FileSize(file)));
    std::string last2;
    const std::string rest = SplitFile(
        file, path, '\n', last2,
        [&](const char* bytes, std::size_t length) {
            CheckRoom(lines, list);
            // A line ending in CR LF with no other CR is a row as it stands.
            const std::size_t text = length - 1;
            if (text >= 1 && bytes[text - 1] == '\r' &&
                std::memchr(bytes, '\r', text - 1) == nullptr) {
                lines.AddRow({bytes, length});
                return;
            }
            AppendWithout(lines, bytes, text, '\r');
            lines.AddRow(HardRowEnd);
        },
        [&](const char* bytes, std::size_t length) -> std::size_t {
            if (length / 2 >= static_cast<std::size_t>(TKelStrings::kMaxListSize) - lines.Count()) {
                return 0; // near the list's limit: line by line
            }
            // Rows that need mending are left to the line by line path.
            return lines.AddCrLfRows({bytes, length});
        });
    if (!rest.empty()) {
        CheckRoom(lines, list);
        AppendWithout(lines, rest.data(), rest.size(), '\r');
        lines.AddRow(HardRowEnd);
    }
    if (last2.size() == 2 && last2[0] == '\r') {
        // The file ends with a line break: the end of the text is a line of its own.
        CheckRoom(lines, list);
        lines.AddRow(FinalRowEnd);
    } else if (lines.Count() == 0) {
        lines.AddRow(FinalRowEnd);
    } else {
        lines.ReplaceLastRowTail(2, FinalRowEnd);
    }
    return lines;
}

// CR files and LF files: the separator ends a line, the other break byte is
// an ordinary byte, and NUL bytes are dropped.
RowBatch LoadSeparatedLines(const std::filesystem::path& path, char separator,
                            const TKelStrings& list) {
    std::ifstream file = OpenForReading(path);
    RowBatch lines(static_cast<std::size_t>(FileSize(file)));
    std::string last2;
    const std::string rest = SplitFile(
        file, path, separator, last2,
        [&](const char* bytes, std::size_t length) {
            CheckRoom(lines, list);
            AppendWithout(lines, bytes, length - 1, '\0');
            lines.AddRow(HardRowEnd);
        },
        [](const char*, std::size_t) { return std::size_t{0}; });
    CheckRoom(lines, list);
    if (rest.find_first_not_of('\0') == std::string::npos) {
        // Nothing after the last separator: the end of the text is a line of its own.
        lines.AddRow(FinalRowEnd);
    } else {
        AppendWithout(lines, rest.data(), rest.size(), '\0');
        lines.AddRow(FinalRowEnd);
    }
    return lines;
}

} // namespace

LineBreak DetectLineBreak(std::string_view fileName) {
    const std::filesystem::path path = NativePath(fileName);
    std::ifstream file = OpenForReading(path);
    char head[1024];
    file.read(head, sizeof head);
    if (file.bad()) {
        linestore::ThrowFileError(FileOperation::Read, path);
    }
    const auto size = static_cast<std::size_t>(file.gcount());
    if (size == 0) {
        return LineBreak::Empty;
    }
    for (std::size_t i = 0; i < size; ++i) {
        switch (head[i]) {
        case '\n':
            return LineBreak::Lf;
        case '\r':
            return i + 1 < size && head[i + 1] == '\n' ? LineBreak::CrLf : LineBreak::Cr;
        case '\0':
            return LineBreak::Cr;
        default:
            break;
        }
    }
    // No break at the start of the file: one long line, or a CR file.
    return LineBreak::Cr;
}

void TKelStrings::LoadFromFile(std::string_view fileName) {
    const LineBreak style = DetectLineBreak(fileName);
    const std::filesystem::path path = NativePath(fileName);
    switch (style) {
    case LineBreak::CrLf:
        Replace(LoadCrLfLines(path, *this));
        break;
    case LineBreak::Cr:
        Replace(LoadSeparatedLines(path, '\r', *this));
        break;
    case LineBreak::Lf:
        Replace(LoadSeparatedLines(path, '\n', *this));
        break;
    case LineBreak::Empty:
        break; // an empty file leaves the list as it is
    }
}

void TKelStrings::SaveToFile(std::string_view fileName) const {
    const std::filesystem::path path = NativePath(fileName);
    errno = 0;
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file.is_open()) {
        linestore::ThrowFileError(FileOperation::Create, path);
    }
    // Stored lines carry their own breaks; soft-wrapped rows run on into the
    // next one. Only the end-of-text terminator of the last line is left out.
    std::string block;
    block.reserve(kBlockSize + 4096);
    const auto count = static_cast<std::size_t>(Count());
    const Rows rows = Items();
    for (std::size_t i = 0; i < count; ++i) {
        std::string_view line = rows[i];
        if (i + 1 == count && line.ends_with(FinalRowEnd)) {
            line.remove_suffix(2);
        }
        block.append(line);
        if (block.size() >= kBlockSize || i + 1 == count) {
            file.write(block.data(), static_cast<std::streamsize>(block.size()));
            block.clear();
            if (!file) {
                linestore::ThrowFileError(FileOperation::Write, path);
            }
        }
    }
    file.close();
    if (!file) {
        linestore::ThrowFileError(FileOperation::Write, path);
    }
}

void TKelStrings::SaveToStream(std::ostream& stream) const {
    const std::string text = GetText();
    stream.write(text.data(), static_cast<std::streamsize>(text.size()));
    if (!stream) {
        throw std::ios_base::failure("cannot write stream");
    }
}

void TKelStrings::LoadFromStream(std::istream& stream) {
    std::string text;
    const auto buffer = std::make_unique_for_overwrite<char[]>(kBlockSize);
    while (stream.read(buffer.get(), kBlockSize) || stream.gcount() > 0) {
        text.append(buffer.get(), static_cast<std::size_t>(stream.gcount()));
    }
    if (stream.bad()) {
        throw std::ios_base::failure("cannot read stream");
    }
    stream.clear(std::ios::eofbit); // at the end, and usable again
    SetText(text);
}

} // namespace qorvex
