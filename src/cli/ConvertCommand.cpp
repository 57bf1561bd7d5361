#include "cli/ConvertCommand.h"

#include "conversion/ConversionRun.h"
#include "platform/cp932.h"
#include "platform/textfile.h"

#include "Version.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <istream>
#include <iterator>
#include <ostream>
#include <sstream>

namespace qorvex {

namespace {

constexpr const char* kUsage =
    "usage: qorvex-convert --folder DIR [--no-3f] [--no-pace] [FILE]\n"
    "Converts race text into the memo files of the folder DIR: a record per horse line\n"
    "in the meeting's horse comment file (MS*.DAT), and the pace of each race in its\n"
    "race mark file (UM*.DAT). The text is read from FILE, or from standard input when\n"
    "FILE is absent or \"-\"; it may be Shift-JIS, UTF-8, or UTF-16 with a byte order\n"
    "mark, with CR LF or LF line breaks.\n"
    "  --folder DIR  the memo data folder\n"
    "  --no-3f       write no horse records (the early three-furlong figure)\n"
    "  --no-pace     set no race marks from pace lines\n"
    "  --help        show this help and exit\n"
    "  --version     show the version and exit\n"
    "Prints \"Complete\" and exits 0 when done, with a count of the meetings, races,\n"
    "records and marks written on standard error; a failure is reported on one line of\n"
    "standard error (exit 1); a usage error exits 2.\n";

struct Options {
    std::string folder;
    bool haveFolder = false;
    bool farlong = true;
    bool pace = true;
    std::string file = "-";
    bool haveFile = false;
    bool help = false;
    bool version = false;
};

// Returns an error text for a usage error, empty when fine.
std::string ParseOptions(const std::vector<std::string>& args, Options& o) {
    bool optionsDone = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (!optionsDone && a == "--") {
            optionsDone = true;
        } else if (!optionsDone && (a == "--help" || a == "-h")) {
            o.help = true;
        } else if (!optionsDone && a == "--version") {
            o.version = true;
        } else if (!optionsDone && a == "--folder") {
            if (i + 1 >= args.size())
                return "--folder needs a folder";
            o.folder = args[++i];
            o.haveFolder = true;
        } else if (!optionsDone && a.rfind("--folder=", 0) == 0) {
            o.folder = a.substr(9);
            o.haveFolder = true;
        } else if (!optionsDone && a == "--no-3f") {
            o.farlong = false;
        } else if (!optionsDone && a == "--no-pace") {
            o.pace = false;
        } else if (!optionsDone && a.size() > 1 && a[0] == '-') {
            return "unknown option " + a;
        } else {
            if (o.haveFile)
                return "more than one input file";
            o.file = a;
            o.haveFile = true;
        }
    }
    if (o.help || o.version)
        return {};
    if (!o.haveFolder)
        return "--folder is required";
    if (o.folder.empty())
        return "--folder needs a folder";
    return {};
}

std::vector<std::string> SplitInputLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t lf = text.find('\n', start);
        if (lf == std::string::npos) {
            lines.push_back(text.substr(start));
            return lines;
        }
        std::size_t end = lf;
        if (end > start && text[end - 1] == '\r')
            --end;
        lines.push_back(text.substr(start, end - start));
        start = lf + 1;
    }
}

int LineOfOffset(const std::string& text, std::size_t offset) {
    return 1 + static_cast<int>(std::count(
                   text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
}

// UTF-16 after its byte order mark, split into lines and converted line by
// line, so an error names its line.
std::vector<std::string> Utf16Lines(const std::string& bytes, bool bigEndian) {
    if (bytes.size() % 2 != 0)
        throw RunError(1, "the UTF-16 text ends in half a character", {});
    std::u16string text(bytes.size() / 2 - 1, u'\0');
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto hi = static_cast<unsigned char>(bytes[2 * i + 2 + (bigEndian ? 0 : 1)]);
        const auto lo = static_cast<unsigned char>(bytes[2 * i + 2 + (bigEndian ? 1 : 0)]);
        text[i] = static_cast<char16_t>((hi << 8) | lo);
    }
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (;;) {
        const int lineNumber = static_cast<int>(lines.size() + 1);
        std::size_t lf = text.find(u'\n', start);
        std::u16string_view line = std::u16string_view(text).substr(
            start, lf == std::u16string::npos ? std::u16string::npos : lf - start);
        if (!line.empty() && line.back() == u'\r')
            line.remove_suffix(1);
        if (line.find(u'\0') != std::u16string_view::npos)
            throw RunError(lineNumber, "the input holds NUL characters: it is not race text", {});
        try {
            lines.push_back(cp932::FromUtf16(line));
        } catch (const cp932::ConversionError&) {
            throw RunError(lineNumber, "the UTF-16 text has a character with no Shift-JIS form",
                           {});
        }
        if (lf == std::u16string::npos)
            return lines;
        start = lf + 1;
    }
}

} // namespace

std::vector<std::string> RaceTextLines(const std::string& bytes) {
    if (bytes.rfind("\xFF\xFE", 0) == 0 || bytes.rfind("\xFE\xFF", 0) == 0)
        return Utf16Lines(bytes, bytes[0] == '\xFE');
    // NUL bytes are no part of race text in any encoding we read: most
    // likely UTF-16 without its byte order mark, or a binary file.
    if (const std::size_t nul = bytes.find('\0'); nul != std::string::npos)
        throw RunError(LineOfOffset(bytes, nul),
                       "the input holds NUL bytes: it is not race text (UTF-16 text needs its "
                       "byte order mark)",
                       {});
    std::string text = bytes;
    const bool bom = text.rfind("\xEF\xBB\xBF", 0) == 0;
    if (bom)
        text.erase(0, 3);
    std::vector<std::string> lines = SplitInputLines(text);
    if ((bom || !cp932::IsAscii(text)) && cp932::IsValidUtf8(text)) {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            try {
                lines[i] = cp932::FromUtf8(lines[i]);
            } catch (const cp932::ConversionError&) {
                throw RunError(static_cast<int>(i + 1),
                               "the UTF-8 text has a character with no Shift-JIS form", {});
            }
        }
    }
    return lines;
}

std::string MessageUtf8(const std::string& cp932Text) {
    try {
        return cp932::ToUtf8(cp932Text);
    } catch (const cp932::ConversionError&) {
    }
    std::string out;
    for (std::size_t i = 0; i < cp932Text.size();) {
        const std::size_t n = std::max<std::size_t>(1, cp932::CharLengthAt(cp932Text, i));
        const std::string piece = cp932Text.substr(i, n);
        try {
            out += cp932::ToUtf8(piece);
        } catch (const cp932::ConversionError&) {
            for (char c : piece) {
                char hex[8];
                std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned char>(c));
                out += hex;
            }
        }
        i += n;
    }
    return out;
}

int RunConvertCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                      std::ostream& err) {
    Options o;
    const std::string usageError = ParseOptions(args, o);
    if (o.help && usageError.empty()) {
        out << kUsage;
        return 0;
    }
    if (o.version && usageError.empty()) {
        out << "qorvex-convert " QORVEX_VERSION "\n";
        return 0;
    }
    if (!usageError.empty()) {
        err << "qorvex-convert: " << usageError << "\n" << kUsage;
        return 2;
    }

    const bool fromStdin = o.file == "-";
    const std::string inputName = fromStdin ? std::string("standard input") : o.file;
    const std::string prefix = "qorvex-convert: " + inputName + ": ";

    // Whatever the input is (a folder, a device that fails), reading it ends
    // in the one-line report, never in an escaped stream exception.
    std::string bytes;
    if (fromStdin) {
        try {
            bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        } catch (const std::exception&) {
            in.setstate(std::ios::badbit);
        }
        if (in.bad()) {
            err << prefix << "cannot read the input\n";
            return 1;
        }
    } else {
        try {
            bytes = ReadNativeFileBytes(std::filesystem::path(
                std::u8string(reinterpret_cast<const char8_t*>(o.file.data()), o.file.size())));
        } catch (const FileError& e) {
            const bool opened = std::string_view(e.what()).rfind("cannot open", 0) != 0;
            err << prefix << (opened ? "cannot read" : "cannot open")
                << " the input file: " << e.Reason() << "\n";
            return 1;
        }
    }

    std::string folder;
    try {
        folder = cp932::FromUtf8(o.folder);
    } catch (const cp932::ConversionError&) {
        err << "qorvex-convert: the folder name " << o.folder
            << " has characters with no Shift-JIS form\n";
        return 1;
    }

    ConversionRun run;
    try {
        const VectorLineSource lines(RaceTextLines(bytes));
        SilentRunHost host;
        run.Exec(folder, o.farlong, o.pace, lines, host);
    } catch (const RunError& e) {
        err << prefix << MessageUtf8(e.what()) << "\n";
        return 1;
    } catch (const std::exception& e) {
        err << prefix << MessageUtf8(e.what()) << "\n";
        return 1;
    }
    out << "Complete\n";
    // So a script (or a user) sees when a run found nothing to do.
    const RunSummary& sum = run.Summary();
    err << "qorvex-convert: " << sum.meetings << (sum.meetings == 1 ? " meeting, " : " meetings, ")
        << sum.races << (sum.races == 1 ? " race, " : " races, ") << sum.records
        << (sum.records == 1 ? " record, " : " records, ") << sum.marks
        << (sum.marks == 1 ? " mark" : " marks") << " written\n";
    return 0;
}

} // namespace qorvex
