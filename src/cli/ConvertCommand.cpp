/*
 * Runs the batch conversion from arguments to exit status: the options are parsed, the input bytes
 * are read and decoded to CP932 lines, a ConversionRun turns them into a plan in memory, and
 * CommitPlan carries the plan out. Refusals such as a text without races or a strict failure
 * return before the commit. Text inside the conversion is CP932 while arguments and messages are
 * UTF-8, so names cross over through cp932::FromUtf8 on the way in and MessageUtf8 on the way out.
 */
#include "cli/ConvertCommand.h"

#include "app/Messages.h"
#include "conversion/ConversionRun.h"
#include "conversion/LineRules.h"
#include "conversion/RunCommit.h"
#include "platform/cp932.h"
#include "platform/textbytes.h"
#include "platform/textfile.h"

#include "Version.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <istream>
#include <iterator>
#include <ostream>
#include <sstream>
#include <string_view>

namespace qorvex {

namespace {

namespace msg = app::messages;

// The English words, or the catalogue's Japanese ones as UTF-8.
class Words {
public:
    // The language is fixed once here; the helpers below receive the object by reference, so one
    // run does not mix languages.
    explicit Words(Language language) : japanese_(language == Language::Japanese) {}
    bool Japanese() const { return japanese_; }
    // Both arguments are callables, so only the chosen language's text is built. The English one
    // has to yield UTF-8 already, while the catalogue's CP932 result is converted here and must
    // not be converted by the caller as well.
    template <class English, class Catalogue>
    std::string operator()(English english, Catalogue catalogue) const {
        return japanese_ ? MessageUtf8(catalogue()) : std::string(english());
    }

private:
    bool japanese_;
};

constexpr const char* kUsage =
    "usage: qorvex-convert --folder DIR [--no-3f] [--no-pace] [--skip-existing] [--dry-run]\n"
    "                      [--strict] [FILE]\n"
    "Converts race text into the memo files of the folder DIR: a record per horse line\n"
    "in the meeting's horse comment file (MS*.DAT), and the pace of each race in its\n"
    "race mark file (UM*.DAT). The text is read from FILE, or from standard input when\n"
    "FILE is absent or \"-\"; it may be Shift-JIS, UTF-8, or UTF-16 with a byte order\n"
    "mark, with CR LF or LF line breaks.\n"
    "  --folder DIR  the memo data folder\n"
    "  --no-3f       write no horse records (the early three-furlong figure)\n"
    "  --no-pace     set no race marks from pace lines\n"
    "  --skip-existing  leave out the races whose records are in their memo file\n"
    "                already (without it they are written again, with a warning)\n"
    "  --dry-run     print what would be written per file, and write nothing\n"
    "  --strict      write nothing when a horse line's 3F figure (bytes 50-53) is not\n"
    "                a time (without it each such line is warned about)\n"
    "  --help        show this help and exit\n"
    "  --version     show the version and exit\n"
    "Prints \"Complete\" and exits 0 when done, with a count of the meetings, races,\n"
    "records and marks written on standard error; a failure (a text with no race\n"
    "header line among them) is reported on one line of standard error and changes no\n"
    "memo file (exit 1); a usage error exits 2.\n";

// Odd figures warned about one by one; the rest are counted.
constexpr std::size_t kFigureWarnings = 20;

// The defaults describe a full run: both kinds of output on and standard input as the source. The
// two "have" flags record that an argument was given, which the values alone cannot tell: an
// explicit "-" equals the default file, and an empty folder may have been typed.
struct Options {
    std::string folder;
    bool haveFolder = false;
    bool horseRecords = true;
    bool paceMarks = true;
    bool skipExisting = false;
    bool dryRun = false;
    bool strict = false;
    std::string file = "-";
    bool haveFile = false;
    bool help = false;
    bool version = false;
};

// Returns an error text for a usage error, empty when fine.
std::string ParseOptions(const std::vector<std::string>& args, Options& o, const Words& w) {
    // Set by "--"; from then on each argument is taken as an input file name, even one that starts
    // with a dash.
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
            // The next argument is taken as the folder whatever it looks like: "--folder --strict"
            // names a folder "--strict" and does not turn strict mode on.
            if (i + 1 >= args.size())
                return w([] { return "--folder needs a folder"; }, msg::CommandFolderNeedsName);
            o.folder = args[++i];
            o.haveFolder = true;
        } else if (!optionsDone && a.rfind("--folder=", 0) == 0) {
            // Nine is the length of "--folder=". Nothing after the equals sign gives an empty
            // folder, which the check after the loop rejects.
            o.folder = a.substr(9);
            o.haveFolder = true;
        } else if (!optionsDone && a == "--no-3f") {
            o.horseRecords = false;
        } else if (!optionsDone && a == "--no-pace") {
            o.paceMarks = false;
        } else if (!optionsDone && a == "--skip-existing") {
            o.skipExisting = true;
        } else if (!optionsDone && a == "--dry-run") {
            o.dryRun = true;
        } else if (!optionsDone && a == "--strict") {
            // The size test lets a lone "-" fall through to the last branch, where it becomes the
            // input file name for standard input.
            o.strict = true;
        } else if (!optionsDone && a.size() > 1 && a[0] == '-') {
            return w([] { return "unknown option "; }, msg::CommandUnknownOption) + a;
        } else {
            // An explicit "-" also counts as an input file, so "- a.txt" is refused.
            if (o.haveFile)
                return w([] { return "more than one input file"; }, msg::CommandTwoInputFiles);
            o.file = a;
            o.haveFile = true;
        }
    }
    // Help and version need no folder, so they leave before the folder checks. A bad option has
    // already returned its error from the loop, so it still wins over "--help".
    if (o.help || o.version)
        return {};
    if (!o.haveFolder)
        return w([] { return "--folder is required"; }, msg::CommandFolderRequired);
    if (o.folder.empty())
        return w([] { return "--folder needs a folder"; }, msg::CommandFolderNeedsName);
    return {};
}

std::vector<std::string> SplitInputLines(const std::string& text) {
    // Pasted text, unlike a file, keeps the empty line after its last break.
    std::vector<std::string> lines = SplitFileLines(text);
    if (text.ends_with('\n'))
        lines.emplace_back();
    return lines;
}

// What a run would write, per file, for --dry-run.
void PrintPlan(const RunPlan& plan, std::ostream& out, const Words& w) {
    for (const FileOutcome& f : plan.outcome.files) {
        // Plan lists a file in plan.files only when it is missing on disk or its new bytes differ
        // from the old, while outcome.files also holds touched files that stay the same. Setting a
        // mark that yields the same bytes therefore shows "1 mark" together with "unchanged". The
        // paths compare equal because Plan joins folder and name in the same way.
        const bool changes =
            std::any_of(plan.files.begin(), plan.files.end(),
                        [&](const PlannedFile& p) { return p.path == plan.folder + f.name; });
        if (w.Japanese()) {
            out << MessageUtf8(msg::CommandPlannedFile(f, changes)) << "\n";
            continue;
        }
        out << MessageUtf8(f.name) << ": " << f.records
            << (f.records == 1 ? " record, " : " records, ") << f.marks
            << (f.marks == 1 ? " mark, " : " marks, ") << f.racesPresent
            << (f.racesPresent == 1 ? " race" : " races") << " already present"
            << (f.created ? ", new file" : "") << (changes ? "" : ", unchanged") << "\n";
    }
    if (w.Japanese()) {
        out << MessageUtf8(msg::CommandPlannedTotal(plan.outcome)) << "\n";
        return;
    }
    out << plan.outcome.meetings << (plan.outcome.meetings == 1 ? " meeting, " : " meetings, ")
        << plan.outcome.races << (plan.outcome.races == 1 ? " race" : " races")
        << "; nothing written (--dry-run)\n";
}

// A warning per horse line whose figure is not a time (the first ones),
// then how many more.
void WarnOddFigures(const RunPlan& plan, const LineSource& text, std::ostream& err,
                    const Words& w) {
    const std::vector<int>& lines = plan.outcome.oddFigureLines;
    const std::string warning =
        "qorvex-convert: " + w([] { return "warning: "; }, msg::CommandWarning);
    for (std::size_t i = 0; i < lines.size() && i < kFigureWarnings; ++i) {
        // The plan counts lines from 1 and the line source from 0. The text passed in must be the
        // very one the plan was made from, or the quoted figures belong to other lines.
        const std::string figure(BytesAt(text.Line(lines[i] - 1), 50, 4));
        if (w.Japanese()) {
            err << warning << MessageUtf8(msg::CommandOddFigure(lines[i], figure)) << "\n";
            continue;
        }
        err << warning << "line " << lines[i] << ": the 3F figure (bytes 50-53) is not a time: \""
            << MessageUtf8(figure) << "\"\n";
    }
    if (lines.size() <= kFigureWarnings)
        return;
    // With 25 odd lines, 20 are shown above and this gives 5; the early return keeps it from being
    // zero or negative.
    const int more = static_cast<int>(lines.size() - kFigureWarnings);
    err << warning
        << w(
               [&] {
                   return std::to_string(more) + " more lines with a 3F figure that is not a time";
               },
               [&] { return msg::CommandMoreOddFigures(more); })
        << "\n";
}

// A run error in one line: the catalogue's words may break lines for a box.
std::string OneLine(std::string text) {
    // This works on CP932 bytes before conversion. A line feed byte cannot be the second half of a
    // double-byte character there, so the replacement does not cut one apart.
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

} // namespace

// Decoding comes before splitting: in UTF-16 input a line break is two bytes wide, so the raw
// bytes cannot be cut at line feed bytes.
std::vector<std::string> RaceTextLines(const std::string& bytes) {
    return SplitInputLines(ShiftJisFromTextBytes(bytes));
}

// The whole text is tried in one conversion first. Only when that fails is it walked character by
// character, so that a bad byte is escaped by itself and the readable text around it survives.
// This lets error messages quote arbitrary input bytes.
std::string MessageUtf8(const std::string& cp932Text) {
    try {
        return cp932::ToUtf8(cp932Text);
    } catch (const cp932::ConversionError&) {
    }
    std::string out;
    for (std::size_t i = 0; i < cp932Text.size();) {
        // At least one byte is taken per round; a length of zero would keep the loop at the same
        // place for good.
        const std::size_t n = std::max<std::size_t>(1, cp932::CharLengthAt(cp932Text, i));
        const std::string piece = cp932Text.substr(i, n);
        try {
            out += cp932::ToUtf8(piece);
        } catch (const cp932::ConversionError&) {
            for (char c : piece) {
                char hex[8];
                // The cast keeps a byte of 0x80 or above from being sign-extended: 0x82 prints as
                // "\x82", four characters that fit the buffer with their terminator.
                std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned char>(c));
                out += hex;
            }
        }
        i += n;
    }
    return out;
}

// An empty value counts as unset and the next one is looked at. With an empty LC_ALL, LC_MESSAGES
// "en_US" and LANG "ja_JP" the result is English, because LC_MESSAGES decides and LANG is not
// reached.
Language LanguageFromLocale(const char* lcAll, const char* lcMessages, const char* lang) {
    // The first one set decides, as for any program's messages.
    for (const char* value : {lcAll, lcMessages, lang})
        if (value && *value)
            return std::string_view(value).starts_with("ja") ? Language::Japanese
                                                             : Language::English;
    return Language::English;
}

int RunConvertCommand(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                      std::ostream& err, Language language) {
    const Words w(language);
    Options o;
    const std::string usageError = ParseOptions(args, o, w);
    // Built before the branches because both the help output and a usage error print it, on
    // different streams.
    const std::string usage = w([] { return kUsage; }, msg::CommandUsage);
    if (o.help && usageError.empty()) {
        out << usage;
        return 0;
    }
    if (o.version && usageError.empty()) {
        out << "qorvex-convert " QORVEX_VERSION "\n";
        return 0;
    }
    if (!usageError.empty()) {
        err << "qorvex-convert: " << usageError << "\n" << usage;
        return 2;
    }

    // The name alone decides, so "-" means standard input even after "--"; a file of that name
    // needs a path such as "./-".
    const bool fromStdin = o.file == "-";
    const std::string inputName =
        fromStdin ? w([] { return "standard input"; }, msg::CommandStandardInput) : o.file;
    const std::string prefix = "qorvex-convert: " + inputName + ": ";

    // Whatever the input is (a folder, a device that fails), reading it ends
    // in the one-line report, never in an escaped stream exception.
    std::string bytes;
    if (fromStdin) {
        try {
            // These iterators read the stream's buffer directly and do not set the stream's state
            // on a failure. An exception from the buffer is therefore turned into badbit, which
            // the check below reports.
            bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        } catch (const std::exception&) {
            in.setstate(std::ios::badbit);
        }
        if (in.bad()) {
            err << prefix << w([] { return "cannot read the input"; }, msg::CommandCannotReadInput)
                << "\n";
            return 1;
        }
    } else {
        try {
            // The argument is UTF-8. Passing it as char8_t makes the path decode it as such, where
            // a plain char string would be read in the system code page on Windows.
            bytes = ReadNativeFileBytes(std::filesystem::path(
                std::u8string(reinterpret_cast<const char8_t*>(o.file.data()), o.file.size())));
        } catch (const FileError& e) {
            err << prefix
                << (e.Operation() == FileOperation::Open
                        ? w([] { return "cannot open the input file: "; },
                            msg::CommandCannotOpenFile)
                        : w([] { return "cannot read the input file: "; },
                            msg::CommandCannotReadFile))
                << e.Reason() << "\n";
            return 1;
        }
    }

    std::string folder;
    try {
        // The conversion handles paths as CP932 strings, so a folder name without such a form
        // cannot be used. The messages below print the original argument, which is UTF-8 already.
        folder = cp932::FromUtf8(o.folder);
    } catch (const cp932::ConversionError&) {
        if (w.Japanese())
            err << "qorvex-convert: " << MessageUtf8(msg::CommandFolderNotShiftJis()) << o.folder
                << "\n";
        else
            err << "qorvex-convert: the folder name " << o.folder
                << " has characters with no Shift-JIS form\n";
        return 1;
    }

    std::vector<std::string> text;
    try {
        // A character that cannot be decoded ends the command here, before the memo folder is
        // looked at.
        text = RaceTextLines(bytes);
    } catch (const OutsideTextError& e) {
        err << prefix
            << w([&] { return "line " + std::to_string(e.Line()) + ": " + e.what(); },
                 [&] { return msg::CommandBadCharacter(e.Line()); })
            << "\n";
        return 1;
    }
    ConversionRun run;
    // Declared outside the try block because the report after the commit still reads its outcome
    // and its list of existing races.
    RunPlan plan;
    // The text moves into the line source, which has to live through both Plan and WarnOddFigures;
    // the vector must not be read afterwards.
    const VectorLineSource lines(std::move(text));
    try {
        // A dry run skips this check, but Plan itself stops when the folder does not exist, so a
        // wrong name is still reported.
        if (!o.dryRun)
            CheckMemoFolder(CompleteFolderPath(folder));
        // Plan joins folder and file name by plain concatenation, so the folder must already end
        // in a separator; CompleteFolderPath adds one where it is missing.
        plan = run.Plan({.folder = CompleteFolderPath(folder),
                         .horseRecords = o.horseRecords,
                         .paceMarks = o.paceMarks,
                         .skipExistingRaces = o.skipExisting},
                        lines);
        // A text without a header line can pass through Plan without an error, for example when
        // every line is ignored. It is turned into a failure here, for a dry run too.
        if (plan.outcome.races == 0) {
            err << prefix
                << w([] { return "no race was found (no race header line); nothing was written"; },
                     msg::CommandNoRaces)
                << "\n";
            return 1;
        }
        // The warnings come before the strict check, so a refused run still names the lines to
        // correct.
        WarnOddFigures(plan, lines, err, w);
        // Only lines that gave a record are in this list: with --no-3f, or for races left out by
        // --skip-existing, an odd figure does not trigger the refusal. Strict also comes before
        // the dry run, which then prints no plan and exits 1.
        if (o.strict && !plan.outcome.oddFigureLines.empty()) {
            const int odd = static_cast<int>(plan.outcome.oddFigureLines.size());
            err << prefix
                << w(
                       [&] {
                           return std::to_string(odd) + (odd == 1 ? " line has" : " lines have") +
                                  " a 3F figure that is not a time; nothing was written (--strict)";
                       },
                       [&] { return msg::CommandStrictRefused(odd); })
                << "\n";
            return 1;
        }
        if (o.dryRun) {
            PrintPlan(plan, out, w);
            return 0;
        }
        CommitPlan(plan);
    } catch (const std::exception& e) {
        // The words object calls its callable at once, inside this handler; std::current_exception
        // would return null once the handler has ended.
        err << prefix
            << w([&] { return MessageUtf8(e.what()); },
                 [] { return OneLine(msg::ErrorMessage(std::current_exception())); })
            << "\n";
        return 1;
    }
    const RunOutcome& sum = plan.outcome;
    // Plan adds an entry for each header whose race was in its comment file before the run and got
    // a record again, so a race whose header comes twice counts twice. Entries follow the text's
    // order, which makes the front one the first line to name. With --skip-existing the list stays
    // empty.
    if (!plan.existing.empty() && w.Japanese())
        err << "qorvex-convert: " << MessageUtf8(msg::CommandWarning())
            << MessageUtf8(msg::CommandWrittenAgain(static_cast<int>(plan.existing.size()),
                                                    plan.existing.front().line))
            << "\n";
    else if (!plan.existing.empty())
        err << "qorvex-convert: warning: " << plan.existing.size()
            << (plan.existing.size() == 1 ? " race was in its memo file already and was"
                                          : " races were in their memo files already and were")
            << " written again (first at line " << plan.existing.front().line
            << "; --skip-existing leaves such races out)\n";
    out << "Complete\n";
    // So a script (or a user) sees when a run found nothing to do.
    if (w.Japanese()) {
        err << "qorvex-convert: " << MessageUtf8(msg::CommandWritten(sum)) << "\n";
        return 0;
    }
    err << "qorvex-convert: " << sum.meetings << (sum.meetings == 1 ? " meeting, " : " meetings, ")
        << sum.races << (sum.races == 1 ? " race, " : " races, ") << sum.records
        << (sum.records == 1 ? " record, " : " records, ") << sum.marks
        << (sum.marks == 1 ? " mark" : " marks") << " written\n";
    return 0;
}

} // namespace qorvex
