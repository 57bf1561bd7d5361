#include "app/FileText.h"

#include "app/Messages.h"

#include "linestore/IncomingText.h"
#include "linestore/RowFormat.h"
#include "platform/cp932.h"
#include "platform/nativepath.h"
#include "platform/textbytes.h"
#include "platform/textfile.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <future>
#include <new>
#include <optional>

namespace qorvex::app {

namespace {

FileText Refused(const std::string& reason, const std::filesystem::path& file, int line = 0) {
    std::string message = reason;
    message += '\n';
    message += Cp932NameOf(file);
    if (line > 0) {
        message += '\n';
        message += messages::AtLine(line);
    }
    return {{}, std::move(message)};
}

// Adds one file's text to `result`; a refusal when it cannot.
std::optional<FileText> AddFile(FileText& result, std::uintmax_t& breaks,
                                const std::filesystem::path& file, const FileTextLimits& limits) {
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec))
        return Refused(messages::FileCannotBeRead(), file);
    // Checked before reading, so a huge file is never loaded; a file whose
    // size cannot be had is read, and the reading says why.
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (!ec && (size > limits.bytes || result.text.size() + size > limits.bytes))
        return Refused(messages::FileTooLarge(), file);
    std::string bytes;
    try {
        bytes = ReadNativeFileBytes(file);
    } catch (const FileError& e) {
        return FileText{{}, messages::FileFailed(e)};
    }
    // It may have grown since.
    if (result.text.size() + bytes.size() > limits.bytes)
        return Refused(messages::FileTooLarge(), file);
    std::string text;
    try {
        text = ShiftJisFromTextBytes(std::move(bytes));
    } catch (const OutsideTextError& e) {
        return Refused(e.GetKind() == OutsideTextError::Kind::NotText
                           ? messages::FileNotText()
                           : messages::FileHasNoShiftJisForm(),
                       file, e.Line());
    }
    breaks += static_cast<std::uintmax_t>(std::count(text.begin(), text.end(), '\n'));
    if (breaks > limits.lineBreaks)
        return Refused(messages::FileTooLarge(), file);
    if (result.text.empty())
        result.text = std::move(text);
    else
        result.text += text;
    return std::nullopt;
}

FileRows RefusedRows(FileText refused) {
    return {{}, std::move(refused.error)};
}

// Text from outside, cut into rows as a paste cuts it. It is given in
// pieces that end where no later byte can change them: after a line
// break, or before a CR.
class RowBuilder {
public:
    explicit RowBuilder(std::uintmax_t expectedBytes)
        : rows_(static_cast<std::size_t>(expectedBytes) + FinalRowEnd.size()) {}

    void Add(std::string_view piece) {
        // Clean text (the usual case) is cut as it is, without a copy.
        if (IsCleanIncomingText(piece))
            Cut(piece);
        else
            Cut(NormalizeIncomingText(piece));
    }
    // Rows ended by a line break so far.
    std::uintmax_t LineBreaks() const { return rows_.Count(); }
    // Another builder's rows behind these; every row here must be ended.
    void Take(RowBuilder&& after) { rows_.Take(std::move(after.rows_)); }
    TKelStrings::RowBatch Finish() && {
        rows_.Append(FinalRowEnd);
        rows_.EndRow();
        return std::move(rows_);
    }

private:
    // Clean text: every LF ends a row; what follows the last one stays open.
    void Cut(std::string_view text) {
        while (!text.empty()) {
            const auto* lf = static_cast<const char*>(std::memchr(text.data(), '\n', text.size()));
            if (lf == nullptr) {
                rows_.Append(text);
                return;
            }
            const auto n = static_cast<std::size_t>(lf - text.data()) + 1;
            rows_.AddRow(text.substr(0, n));
            text.remove_prefix(n);
        }
    }

    TKelStrings::RowBatch rows_;
};

// The bytes without a UTF-8 sequence the end cut in half.
std::string_view WithoutOpenSequence(std::string_view bytes) {
    for (std::size_t k = 1; k <= 3 && k <= bytes.size(); ++k) {
        const auto b = static_cast<unsigned char>(bytes[bytes.size() - k]);
        if (b < 0x80)
            break;
        if (b >= 0xC0) {
            const std::size_t length = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : 2;
            if (length > k)
                bytes.remove_suffix(k);
            break;
        }
    }
    return bytes;
}

// Where the bytes read so far can be cut without knowing the next ones:
// after the last line break, but before a CR at the very end (an LF may
// follow it). `kept`: the bytes before the newest block, which hold a line
// break only at their start. 0 when there is no such place yet.
std::size_t CutPoint(std::string_view bytes, std::size_t kept) {
    std::size_t after = bytes.size();
    while (after > kept && bytes[after - 1] != '\n' && bytes[after - 1] != '\r')
        --after;
    if (after == kept) {
        if (kept == 0 || bytes[0] != '\r')
            return 0;
        after = 1;
    }
    return bytes[after - 1] == '\r' && after == bytes.size() ? after - 1 : after;
}

// The 1-based line of the file's byte at `offset`.
int LineAtOffset(const std::filesystem::path& file, std::uintmax_t offset) {
    std::ifstream in(file, std::ios::binary);
    int line = 1;
    std::string block(kFileReadBlock, '\0');
    while (offset > 0 && in) {
        in.read(block.data(),
                static_cast<std::streamsize>(std::min<std::uintmax_t>(offset, kFileReadBlock)));
        const auto got = static_cast<std::size_t>(in.gcount());
        line += static_cast<int>(std::count(block.data(), block.data() + got, '\n'));
        offset -= got;
        if (got == 0)
            break;
    }
    return line;
}

} // namespace

FileText ReadTextFiles(const std::vector<std::filesystem::path>& files,
                       const FileTextLimits& limits) {
    FileText result;
    std::uintmax_t breaks = 0;
    for (const std::filesystem::path& file : files) {
        try {
            if (std::optional<FileText> refused = AddFile(result, breaks, file, limits))
                return std::move(*refused);
        } catch (const std::bad_alloc&) {
            return Refused(messages::FileNeedsMoreMemory(), file);
        }
    }
    return result;
}

namespace {

// How reading a stretch of the file ended.
enum class Stretch {
    Read,
    NotShiftJis, // or unreadable: the whole read converts it, or says why
    Refused,
};

// The file from `from` (just after a line break, or 0) to `to` (or its end)
// read in blocks into `rows`. `maybeUtf8`: nothing before `from` ruled
// UTF-8 out; it stays true while the stretch is ASCII.
Stretch ReadShiftJisStretch(std::ifstream& in, const std::filesystem::path& file,
                            std::uintmax_t from, std::uintmax_t to, const FileTextLimits& limits,
                            bool& maybeUtf8, RowBuilder& rows, FileRows& refused) {
    const auto refuse = [&](FileText text) {
        refused = RefusedRows(std::move(text));
        return Stretch::Refused;
    };
    if (from > 0 && !in.seekg(static_cast<std::streamoff>(from)))
        return Stretch::NotShiftJis;
    std::string bytes;           // not yet cut into rows, then the newest block
    std::uintmax_t start = from; // where `bytes` starts in the file
    for (;;) {
        const std::size_t kept = bytes.size();
        const std::uintmax_t at = start + kept;
        const auto want =
            static_cast<std::size_t>(std::min<std::uintmax_t>(kFileReadBlock, to - at));
        bytes.resize(kept + want);
        in.read(bytes.data() + kept, static_cast<std::streamsize>(want));
        if (in.bad())
            return Stretch::NotShiftJis;
        bytes.resize(kept + static_cast<std::size_t>(in.gcount()));
        const bool end = !in || start + bytes.size() >= to;
        const std::string_view block = std::string_view(bytes).substr(kept);
        if (at == 0 && EncodingOfTextBytes(block).mark > 0)
            return Stretch::NotShiftJis;
        // It may have grown since.
        if (start + bytes.size() > limits.bytes)
            return refuse(Refused(messages::FileTooLarge(), file));
        if (const auto* nul =
                static_cast<const char*>(std::memchr(block.data(), '\0', block.size())))
            return refuse(
                Refused(messages::FileNotText(), file,
                        LineAtOffset(file, at + static_cast<std::size_t>(nul - block.data()))));
        if (maybeUtf8 && !cp932::IsAscii(block)) {
            // All before this block was ASCII: whether the file is UTF-8 is
            // told by this block alone, unless it ends inside a character.
            // A block whose only non-ASCII bytes are a cut sequence is
            // left to the whole read.
            const std::string_view told = end ? block : WithoutOpenSequence(block);
            if (cp932::IsAscii(told) || EncodingOfTextBytes(told).kind == TextEncoding::Kind::Utf8)
                return Stretch::NotShiftJis;
            maybeUtf8 = false;
        }
        const std::size_t cut = end ? bytes.size() : CutPoint(bytes, kept);
        rows.Add(std::string_view(bytes).substr(0, cut));
        if (rows.LineBreaks() > limits.lineBreaks)
            return refuse(Refused(messages::FileTooLarge(), file));
        if (end)
            return Stretch::Read;
        bytes.erase(0, cut);
        start += cut;
    }
}

constexpr std::uintmax_t kToTheEnd = UINTMAX_MAX;

// Just after the first line break from the middle of the file on; 0 when
// none is near it.
std::uintmax_t SecondHalfStart(const std::filesystem::path& file, std::uintmax_t size) {
    std::ifstream in(file, std::ios::binary);
    const std::uintmax_t middle = size / 2;
    std::string near(std::size_t{64} << 10, '\0');
    if (!in.seekg(static_cast<std::streamoff>(middle)))
        return 0;
    in.read(near.data(), static_cast<std::streamsize>(near.size()));
    const auto got = static_cast<std::size_t>(in.gcount());
    const auto* lf = static_cast<const char*>(std::memchr(near.data(), '\n', got));
    return lf ? middle + static_cast<std::uintmax_t>(lf - near.data()) + 1 : 0;
}

// The file read in blocks; nothing when it is not Shift-JIS, or could not be
// read: the whole read then converts it, or says why it failed. A large
// file's halves are read side by side, each into rows of its own.
std::optional<FileRows> ReadShiftJisRows(const std::filesystem::path& file,
                                         const FileTextLimits& limits) {
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec))
        return std::nullopt;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec)
        return std::nullopt;
    if (size > limits.bytes)
        return RefusedRows(Refused(messages::FileTooLarge(), file));
    const std::uintmax_t half = size >= kFileSplitSize ? SecondHalfStart(file, size) : 0;
    if (half > 0) {
        struct Tail {
            RowBuilder rows;
            FileRows refused;
            bool maybeUtf8 = true;
            Stretch read = Stretch::NotShiftJis;
        };
        std::future<Tail> second = std::async(std::launch::async, [&] {
            Tail tail{RowBuilder(size - half), {}, true, Stretch::NotShiftJis};
            std::ifstream in(file, std::ios::binary);
            if (in)
                tail.read = ReadShiftJisStretch(in, file, half, kToTheEnd, limits, tail.maybeUtf8,
                                                tail.rows, tail.refused);
            return tail;
        });
        RowBuilder rows(half);
        FileRows refused;
        bool maybeUtf8 = true;
        std::ifstream in(file, std::ios::binary);
        const Stretch first =
            in ? ReadShiftJisStretch(in, file, 0, half, limits, maybeUtf8, rows, refused)
               : Stretch::NotShiftJis;
        Tail tail = second.get();
        if (first == Stretch::Refused)
            return refused;
        if (first == Stretch::NotShiftJis)
            return std::nullopt;
        if (tail.read == Stretch::Read) {
            if (rows.LineBreaks() + tail.rows.LineBreaks() > limits.lineBreaks)
                return RefusedRows(Refused(messages::FileTooLarge(), file));
            rows.Take(std::move(tail.rows));
            return FileRows{std::move(rows).Finish(), {}};
        }
        if (tail.read == Stretch::NotShiftJis && maybeUtf8)
            return std::nullopt;
        // The second half decided alone what only the whole file can tell:
        // it is read again in order.
    }
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    RowBuilder rows(size);
    FileRows refused;
    bool maybeUtf8 = true;
    switch (ReadShiftJisStretch(in, file, 0, kToTheEnd, limits, maybeUtf8, rows, refused)) {
    case Stretch::Read:
        return FileRows{std::move(rows).Finish(), {}};
    case Stretch::Refused:
        return refused;
    case Stretch::NotShiftJis:
        break;
    }
    return std::nullopt;
}

} // namespace

FileRows ReadFileRows(const std::filesystem::path& file, const FileTextLimits& limits) {
    try {
        if (std::optional<FileRows> read = ReadShiftJisRows(file, limits))
            return std::move(*read);
        FileText whole = ReadTextFiles({file}, limits);
        if (!whole.error.empty())
            return RefusedRows(std::move(whole));
        RowBuilder rows(whole.text.size());
        rows.Add(whole.text);
        if (rows.LineBreaks() > limits.lineBreaks)
            return RefusedRows(Refused(messages::FileTooLarge(), file));
        return {std::move(rows).Finish(), {}};
    } catch (const std::bad_alloc&) {
        return RefusedRows(Refused(messages::FileNeedsMoreMemory(), file));
    }
}

} // namespace qorvex::app
