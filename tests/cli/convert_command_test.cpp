/*
 * Runs the qorvex-convert command inside the test process and checks its three results: exit
 * status, standard output and standard error, together with the memo files it leaves. Most tests
 * go through Command(), which feeds text as standard input and collects both output streams, while
 * a MemoFolder supplies a folder to write into. Status 0 means done, 1 a run that failed, 2 a
 * wrong command line. Many tests run the command twice on one folder, because a second run adds
 * the same races again, so the order of runs within a test matters. The last tests cover the
 * helpers that read the locale, split race text and make messages printable.
 */
#include "cli/ConvertCommand.h"
#include "conversion/ConversionRun.h"
#include "platform/cp932.h"
#include "support/RaceSample.h"

#include "Version.h"

#include <gtest/gtest.h>

#include <sstream>

namespace qorvex::test {
namespace {

// What one run of the command leaves behind, apart from files. The two streams are kept apart
// because the tests also check which of them a message goes to.
struct Result {
    int status;
    std::string out;
    std::string err;
};

// Calls the command with string streams in place of the real ones, so no process is started.
// Arguments and input are taken as raw bytes; input is empty unless given, and messages are
// English unless a test asks for Japanese.
Result Command(const std::vector<std::string>& args, const std::string& input = {},
               Language language = Language::English) {
    std::istringstream in(input);
    std::ostringstream out, err;
    const int status = RunConvertCommand(args, in, out, err, language);
    return {status, out.str(), err.str()};
}

// In C++20 u8string() gives char8_t units, which do not convert to std::string, so the bytes are
// copied one by one. The command takes its folder and file arguments in this UTF-8 form on each
// platform.
std::string Utf8Of(const std::filesystem::path& p) {
    const std::u8string s = p.u8string();
    return std::string(s.begin(), s.end());
}

// Lets a u8 literal be compared with the command's output. Reading char8_t storage through a char
// pointer is allowed and changes no byte.
std::string U8(const char8_t* text) {
    return reinterpret_cast<const char*>(text);
}

// Counts line feeds, not lines: a message without its final break would give 0. A result of 1
// therefore shows a single line that is also ended.
std::size_t LineCount(const std::string& text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

TEST(ConvertCommand, HelpAndUsageErrors) {
    // No folder is given, so --help and --version must be answered before the check that --folder
    // is present.
    const Result help = Command({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("usage: qorvex-convert --folder DIR"), std::string::npos);

    const Result version = Command({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "qorvex-convert " QORVEX_VERSION "\n");

    // No arguments, a file without a folder, --folder without a value, an empty value, an unknown
    // option, and two input files. Each has to give status 2 and the usage text on standard error,
    // with standard output left empty for whatever reads it.
    const std::vector<std::vector<std::string>> bad = {
        {},
        {"file.txt"},
        {"--folder"},
        {"--folder", ""},
        {"--folder", "memo", "--bogus"},
        {"--folder", "memo", "a.txt", "b.txt"},
    };
    for (const auto& args : bad) {
        const Result r = Command(args);
        EXPECT_EQ(r.status, 2) << ::testing::PrintToString(args);
        EXPECT_NE(r.err.find("usage:"), std::string::npos);
        EXPECT_EQ(r.out, "");
    }
}

TEST(ConvertCommand, SampleFileIntoAJapaneseNamedFolder) {
    MemoFolder root;
    // Built from a u8 literal so that the name does not depend on the compiler's or the system's
    // narrow character set.
    const std::filesystem::path memo = root.Root() / std::filesystem::path(u8"メモ");
    std::filesystem::create_directory(memo);
    const Result r = Command({"--folder", Utf8Of(memo), SamplePath()});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "Complete\n");
    // The summary goes to standard error, which leaves the single word "Complete" on standard
    // output for a calling program.
    EXPECT_EQ(r.err, "qorvex-convert: 3 meetings, 5 races, 16 records, 5 marks written\n");
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(memo)) {
        std::ifstream in(entry.path(), std::ios::binary);
        // Keys are the file names as Shift-JIS bytes, the form the expected map uses, so names and
        // contents are compared in one step.
        files[Cp932FromPath(entry.path().filename())] =
            std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    EXPECT_EQ(files, SampleFilesAfterOneRun());
}

TEST(ConvertCommand, Utf8TextWithLfBreaksFromStandardInput) {
    std::string utf8 = cp932::ToUtf8(SampleBytes());
    std::string lf;
    // Dropping each CR turns the sample's CR LF breaks into bare LF. The files written must still
    // equal those from the Shift-JIS sample.
    for (char c : utf8)
        if (c != '\r')
            lf += c;
    // The same text without and with a UTF-8 byte order mark; the mark must not become part of the
    // first line.
    for (const std::string& input : {lf, "\xEF\xBB\xBF" + lf}) {
        MemoFolder folder;
        const Result r = Command({"--folder", Utf8Of(folder.Root()), "-"}, input);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(FolderFiles(folder), SampleFilesAfterOneRun());
        // Leaving the file argument out means standard input, just as "-" did above. This second
        // run into the same folder adds the races again, hence the files of two runs.
        const Result again = Command({"--folder", Utf8Of(folder.Root())}, input);
        EXPECT_EQ(again.status, 0) << again.err;
        EXPECT_EQ(FolderFiles(folder), SampleFilesAfterTwoRuns());
    }
}

TEST(ConvertCommand, OptionsSwitchTheOutputsOff) {
    MemoFolder folder;
    // The two switches stand on either side of --folder and its value, which shows that options
    // are taken in any order.
    const Result r =
        Command({"--no-3f", "--folder", Utf8Of(folder.Root()), "--no-pace"}, SampleBytes());
    EXPECT_EQ(r.status, 0) << r.err;
    // Switching the outputs off does not stop the files from being made: those named MS... hold
    // one line break, and the others hold a blank mark file.
    for (const auto& [name, content] : FolderFiles(folder))
        EXPECT_EQ(content, name.rfind("MS", 0) == 0 ? "\r\n" : BlankMarkFile());
}

TEST(ConvertCommand, AMissingFolderIsOneLineNamingTheFolderNotALine) {
    MemoFolder folder;
    const std::string missing = Utf8Of(folder.Root() / "absent");
    // The dry run must fail in the same way, since a plan for a folder that is not there would
    // promise a run that cannot work.
    for (const bool dryRun : {false, true}) {
        std::vector<std::string> args{"--folder", missing, SamplePath()};
        if (dryRun)
            args.push_back("--dry-run");
        const Result r = Command(args);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(LineCount(r.err), 1u) << r.err;
        EXPECT_NE(r.err.find("folder \"" + missing), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("the folder does not exist"), std::string::npos) << r.err;
        // The folder is at fault and not the text, so the message must not point to an input line.
        EXPECT_EQ(r.err.find("line "), std::string::npos) << r.err;
    }
}

TEST(ConvertCommand, BadHorseNumberAndUnconvertibleText) {
    MemoFolder folder;
    const std::string text = Lines({HeaderLine(), HorseLine(" 1", "1 ", "AAAA")});
    const Result r = Command({"--folder", Utf8Of(folder.Root())}, text);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("standard input: line 2: horse number"), std::string::npos) << r.err;

    const Result emoji =
        Command({"--folder", Utf8Of(folder.Root())}, "text\n\xF0\x9F\x90\x8E horse\n");
    EXPECT_EQ(emoji.status, 1);
    EXPECT_NE(emoji.err.find("line 2: "), std::string::npos) << emoji.err;
}

TEST(ConvertCommand, MissingInputFile) {
    MemoFolder folder;
    const Result r = Command({"--folder", Utf8Of(folder.Root()), Utf8Of(folder.Root() / "none")});
    // The command line itself is well formed, so a file that does not exist gives 1 and not the 2
    // of a usage error.
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("cannot open the input file"), std::string::npos);
}

// A stream whose reads fail the way reading a folder does.
class FailingBuffer : public std::streambuf {
protected:
    // Called as soon as a reader asks for the first byte. The input functions of istream catch
    // such an exception and set badbit, while a stream buffer iterator lets it pass, so a reader
    // has to handle whichever of the two applies to it.
    int_type underflow() override { throw std::ios_base::failure("read error: Is a directory"); }
};

TEST(ConvertCommand, UnreadableInputIsOneLineAndExitOne) {
    MemoFolder folder;
    // The folder is passed a second time as the input file, which gives a path that exists but
    // holds no text.
    const Result dir = Command({"--folder", Utf8Of(folder.Root()), Utf8Of(folder.Root())});
    EXPECT_EQ(dir.status, 1);
    EXPECT_EQ(LineCount(dir.err), 1u) << dir.err;
    // Windows refuses to open a folder, POSIX to read it.
    EXPECT_NE(dir.err.find(" the input file: "), std::string::npos) << dir.err;

    FailingBuffer buffer;
    std::istream in(&buffer);
    std::ostringstream out, err;
    // Called directly because Command() builds its own input stream from a string and could not
    // carry the failing buffer. The language is left to its default, which gives the English
    // message below.
    EXPECT_EQ(RunConvertCommand({"--folder", Utf8Of(folder.Root())}, in, out, err), 1);
    EXPECT_EQ(err.str(), "qorvex-convert: standard input: cannot read the input\n");
    EXPECT_EQ(out.str(), "");
    EXPECT_TRUE(folder.Names().empty());
}

// Writes the byte order mark and then each 16-bit unit in the chosen order. 中 is 0x4E2D, so it
// becomes 2D 4E in little endian and 4E 2D in big endian.
std::string Utf16Bytes(const std::u16string& text, bool bigEndian) {
    std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (char16_t u : text) {
        const char hi = static_cast<char>(u >> 8), lo = static_cast<char>(u & 0xFF);
        out += bigEndian ? std::string{hi, lo} : std::string{lo, hi};
    }
    return out;
}

TEST(ConvertCommand, Utf16WithByteOrderMarkConverts) {
    const std::string utf8 = cp932::ToUtf8(SampleBytes());
    const std::u16string utf16 = cp932::ToUtf16(SampleBytes());
    // Makes sure the sample is there and converts before its UTF-16 form is used; an empty input
    // would fail further down for another reason.
    ASSERT_FALSE(utf8.empty());
    for (bool bigEndian : {false, true}) {
        MemoFolder folder;
        const Result r = Command({"--folder", Utf8Of(folder.Root())}, Utf16Bytes(utf16, bigEndian));
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(FolderFiles(folder), SampleFilesAfterOneRun()) << bigEndian;
    }
}

TEST(ConvertCommand, NulBytesAreRefusedAndNothingIsWritten) {
    MemoFolder folder;
    // UTF-16 without its byte order mark: every other byte is NUL.
    std::string noBom = Utf16Bytes(cp932::ToUtf16(SampleBytes()), false).substr(2);
    // The length is needed because the constructor would otherwise stop at the NUL: 5 bytes for
    // the first line with its break, then x, NUL, y, CR and LF make 10.
    const std::string withNulOnLine2("abc\r\nx\0y\r\n", 10);
    for (const std::string& input : {noBom, withNulOnLine2}) {
        const Result r = Command({"--folder", Utf8Of(folder.Root())}, input);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(LineCount(r.err), 1u) << r.err;
        EXPECT_NE(r.err.find("NUL"), std::string::npos) << r.err;
        // Both inputs share one folder, so a file written for the first would also be seen in the
        // second round.
        EXPECT_TRUE(folder.Names().empty());
    }
    EXPECT_NE(Command({"--folder", Utf8Of(folder.Root())}, withNulOnLine2).err.find("line 2: "),
              std::string::npos);
}

TEST(ConvertCommand, DryRunPrintsThePlanAndWritesNothing) {
    MemoFolder folder;
    const std::string dir = Utf8Of(folder.Root());
    // The plan is the result the user asked for, so it goes to standard output, unlike the summary
    // of a real run.
    const Result r = Command({"--folder", dir, "--dry-run"}, SampleBytes());
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(folder.Names().empty());
    // "MS241中.DAT: ... records, 0 marks, 0 races already present, new file"
    EXPECT_NE(r.out.find(U8(u8"MS241中.DAT: ")), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("0 races already present, new file"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("nothing written (--dry-run)"), std::string::npos) << r.out;

    // A real run in between, so that the next plan is made against files that already hold the
    // sample's races.
    ASSERT_EQ(Command({"--folder", dir}, SampleBytes()).status, 0);
    const Result again = Command({"--folder", dir, "--dry-run"}, SampleBytes());
    // With the files in place, "new file" must be gone from the whole plan. The records are still
    // counted, 10 of them, because without --skip-existing a real run would write them again.
    EXPECT_EQ(again.out.find("new file"), std::string::npos) << again.out;
    // "MS241中.DAT: 10 records, 0 marks, 3 races already present"
    EXPECT_NE(again.out.find(U8(u8"MS241中.DAT: 10 records, 0 marks, 3 races already present\n")),
              std::string::npos)
        << again.out;
    // Still the files of one run, so neither of the two dry runs added anything.
    EXPECT_EQ(FolderFiles(folder), SampleFilesAfterOneRun());
}

TEST(ConvertCommand, RacesWrittenAgainAreWarnedAboutOrSkipped) {
    MemoFolder folder;
    const std::string dir = Utf8Of(folder.Root());
    const Result first = Command({"--folder", dir}, SampleBytes());
    EXPECT_EQ(first.err.find("warning"), std::string::npos) << first.err;

    // Has to come before the repeated run below: the folder still holds one run's files, and
    // skipping must leave them as they are. Nothing is written twice, so there is nothing to warn
    // about.
    const Result skipping = Command({"--folder", dir, "--skip-existing"}, SampleBytes());
    EXPECT_EQ(skipping.status, 0);
    EXPECT_EQ(skipping.err.find("warning"), std::string::npos) << skipping.err;
    EXPECT_NE(skipping.err.find(" 0 records"), std::string::npos) << skipping.err;
    EXPECT_EQ(FolderFiles(folder), SampleFilesAfterOneRun());

    // Without the switch a repeated race is no error: the status stays 0, a warning names the
    // first line concerned, and the records are added again.
    const Result again = Command({"--folder", dir}, SampleBytes());
    EXPECT_EQ(again.status, 0);
    EXPECT_NE(again.err.find("qorvex-convert: warning: "), std::string::npos) << again.err;
    EXPECT_NE(again.err.find("written again (first at line "), std::string::npos) << again.err;
    EXPECT_EQ(FolderFiles(folder), SampleFilesAfterTwoRuns());
}

TEST(ConvertCommand, ATextWithNoRaceIsAnError) {
    MemoFolder folder;
    const Result r = Command({"--folder", Utf8Of(folder.Root())}, "no race text here\n");
    // A text without a header gives status 1 and no "Complete", so a script cannot take an empty
    // result for a finished conversion.
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "qorvex-convert: standard input: no race was found (no race header line); "
                     "nothing was written\n");
    EXPECT_TRUE(folder.Names().empty());
}

TEST(ConvertCommand, FiguresThatAreNoTimeAreWarnedAboutAndStrictRefusesThem) {
    std::vector<std::string> lines{HeaderLine()};
    for (int h = 1; h <= 23; ++h)
        lines.push_back(HorseLine(" 1", " 3", h == 1 ? "35.1" : "ABCD"));
    const std::string text = Lines(lines);
    MemoFolder folder;
    // Strict runs first, while the folder is empty, so that a single look at its names shows
    // whether anything was written.
    const Result strict = Command({"--folder", Utf8Of(folder.Root()), "--strict"}, text);
    EXPECT_EQ(strict.status, 1);
    EXPECT_EQ(strict.out, "");
    EXPECT_NE(strict.err.find("22 lines have a 3F figure that is not a time; nothing was written"),
              std::string::npos)
        << strict.err;
    EXPECT_TRUE(folder.Names().empty());

    const Result r = Command({"--folder", Utf8Of(folder.Root())}, text);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("warning: line 3: the 3F figure (bytes 50-53) is not a time: \"ABCD\"\n"),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("warning: line 22: "), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("warning: line 23: "), std::string::npos) << "twenty, then a count";
    EXPECT_NE(r.err.find("warning: 2 more lines with a 3F figure"), std::string::npos) << r.err;
    // A figure that is not a time brings a warning but is neither changed nor dropped.
    EXPECT_NE(folder.Read("MS241\x92\x86.DAT").find("ABCD"), std::string::npos)
        << "written as they stand";
}

TEST(ConvertCommand, AMemoFileThatCannotBeReplacedChangesNothing) {
    MemoFolder folder;
    const std::string dir = Utf8Of(folder.Root());
    // Makes the files first, so that the next run has something to replace and the replace check
    // is reached.
    ASSERT_EQ(Command({"--folder", dir}, SampleBytes()).status, 0);
    const auto before = FolderFiles(folder);
    // Counts the replace checks alone: && stops at any other operation, so ++checks is not
    // evaluated for it. By the second check one file has already passed, and that file must stay
    // unchanged too.
    int checks = 0;
    textfile_testing::SetHook([&](textfile_testing::FileOp op, const std::string& path) {
        // The second file the run would replace is held by another program.
        if (op == textfile_testing::FileOp::CheckReplace && ++checks == 2)
            throw FileError(FileOperation::Replace, path, "the file is in use by another program");
    });
    const Result r = Command({"--folder", dir}, SampleBytes());
    // The hook refers to a local counter, so it is taken off as soon as the run is over.
    textfile_testing::SetHook(nullptr);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(LineCount(r.err), 1u) << r.err;
    EXPECT_NE(r.err.find("in use by another program; no memo file was changed"), std::string::npos)
        << r.err;
    // Names and contents both equal the earlier snapshot, so all files must have been checked
    // before the first was replaced.
    EXPECT_EQ(FolderFiles(folder), before);
}

// The bytes C2 A5 are the yen sign. The literal is split before b, which would otherwise be read
// as a hex digit of the escape. The name has to be refused as it stands and not swapped for a
// similar character.
TEST(ConvertCommand, AFolderNameWithALookAlikeIsRefused) {
    MemoFolder root;
    // "a¥b": on Linux iconv would quietly write into "a\b".
    const Result r = Command({"--folder", Utf8Of(root.Root()) + "/a\xC2\xA5" + "b"}, SampleBytes());
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("no Shift-JIS form"), std::string::npos) << r.err;
    EXPECT_TRUE(root.Names().empty());
}

// Looks at LC_ALL, then LC_MESSAGES, then LANG. An empty string counts as not set, so {"", "",
// "ja"} goes on to the third, while "C" is a set value and gives English even though LANG is
// Japanese. Where none is set, the answer is English.
TEST(LanguageFromLocale, TheFirstVariableSetDecides) {
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        Language expected;
    };
    const Case cases[] = {
        {nullptr, nullptr, nullptr, Language::English},
        {nullptr, nullptr, "ja_JP.UTF-8", Language::Japanese},
        {nullptr, nullptr, "en_US.UTF-8", Language::English},
        {nullptr, "ja_JP.eucJP", "en_US.UTF-8", Language::Japanese},
        {"C", nullptr, "ja_JP.UTF-8", Language::English},
        {"", "", "ja", Language::Japanese},
        {"ja_JP.SJIS", "C", "C", Language::Japanese},
        {nullptr, nullptr, "jam", Language::Japanese}, // no such locale; "ja" is all we read
    };
    for (const Case& c : cases)
        EXPECT_EQ(LanguageFromLocale(c.lcAll, c.lcMessages, c.lang), c.expected)
            << (c.lcAll ? c.lcAll : "-") << " " << (c.lcMessages ? c.lcMessages : "-") << " "
            << (c.lang ? c.lang : "-");
}

// The main messages in both languages: the words a user reads, the exit
// status and the stream they go to. "DIR" stands for the memo folder.
TEST(ConvertCommand, MainMessagesInEnglishAndJapanese) {
    // Names the text that goes to standard input, so that the table below need not repeat it. None
    // stands for an empty input.
    enum Input { None, Sample, NoRace, OddFigures };
    struct Case {
        std::vector<std::string> args;
        Input input;
        int status;
        const char* english;
        const char8_t* japanese;
        // True where the text is expected on standard output, as for the help and the dry run's
        // plan; otherwise it must be on standard error.
        bool toOut;
    };
    // Each text is searched for inside the stream, so an entry may be a whole line or just a part
    // of one.
    const Case cases[] = {
        {{"--help"},
         None,
         0,
         "usage: qorvex-convert --folder DIR",
         u8"使い方: qorvex-convert --folder フォルダ",
         true},
        {{},
         None,
         2,
         "qorvex-convert: --folder is required\n",
         u8"qorvex-convert: --folder でメモデータのフォルダを指定してください\n",
         false},
        {{"--folder"},
         None,
         2,
         "qorvex-convert: --folder needs a folder\n",
         u8"qorvex-convert: --folder の後にフォルダを指定してください\n",
         false},
        {{"--folder", "DIR", "--bogus"},
         None,
         2,
         "qorvex-convert: unknown option --bogus\n",
         u8"qorvex-convert: 知らないオプションです: --bogus\n",
         false},
        {{"--folder", "DIR", "a.txt", "b.txt"},
         None,
         2,
         "more than one input file\n",
         u8"入力ファイルは 1 つだけ指定できます\n",
         false},
        {{"--folder", "DIR"},
         NoRace,
         1,
         "qorvex-convert: standard input: no race was found (no race header line); nothing was "
         "written\n",
         u8"qorvex-convert: 標準入力: レースが見つかりませんでした (レース見出し行がありません)。"
         u8"メモファイルには何も書き込んでいません。\n",
         false},
        {{"--folder", "DIR"},
         Sample,
         0,
         "qorvex-convert: 3 meetings, 5 races, 16 records, 5 marks written\n",
         u8"qorvex-convert: 開催 3、レース 5、記録 16 件、印 5 件を書き込みました\n",
         false},
        {{"--folder", "DIR", "--dry-run"},
         Sample,
         0,
         "nothing written (--dry-run)\n",
         u8"開催 3、レース 5。何も書き込んでいません (--dry-run)\n",
         true},
        {{"--folder", "DIR", "--dry-run"},
         Sample,
         0,
         "MS241\xE4\xB8\xAD.DAT: 10 records, 0 marks, 0 races already present, new file\n",
         u8"MS241中.DAT: 記録 10 件、印 0 件、記録が既にあるレース 0、新規ファイル\n",
         true},
        {{"--folder", "DIR"},
         OddFigures,
         0,
         "qorvex-convert: warning: line 3: the 3F figure (bytes 50-53) is not a time: \"ABCD\"\n",
         u8"qorvex-convert: 警告: 3 行目: 3F 欄 (50-53 バイト目) が時計の形ではありません: "
         u8"「ABCD」\n",
         false},
        {{"--folder", "DIR", "--strict"},
         OddFigures,
         1,
         "1 line has a 3F figure that is not a time; nothing was written (--strict)\n",
         u8"1 行の 3F 欄が時計の形ではないため、何も書き込んでいません (--strict)\n",
         false},
        {{"--folder", "DIR/absent"},
         Sample,
         1,
         "the folder does not exist",
         u8"(フォルダがありません) メモファイルには何も書き込んでいません。\n",
         false},
    };
    const std::string odd =
        Lines({HeaderLine(), HorseLine(" 1", " 3", "35.1"), HorseLine(" 2", " 4", "ABCD")});
    for (const Case& c : cases) {
        for (const Language language : {Language::English, Language::Japanese}) {
            // A new folder for each case and language. A shared one would hold the races of
            // earlier cases, and the plan could not say "0 races already present, new file".
            MemoFolder folder;
            std::vector<std::string> args = c.args;
            // Replaces the three letters DIR at the start of an argument and keeps the rest, so
            // "DIR/absent" becomes the folder's path followed by "/absent".
            for (std::string& a : args)
                if (a.rfind("DIR", 0) == 0)
                    a = Utf8Of(folder.Root()) + a.substr(3);
            const std::string input = c.input == Sample       ? SampleBytes()
                                      : c.input == NoRace     ? "no race text here\n"
                                      : c.input == OddFigures ? odd
                                                              : "";
            const Result r = Command(args, input, language);
            const std::string expected = language == Language::English ? c.english : U8(c.japanese);
            const std::string& stream = c.toOut ? r.out : r.err;
            EXPECT_EQ(r.status, c.status) << expected;
            EXPECT_NE(stream.find(expected), std::string::npos) << expected << "\n-- got:\n"
                                                                << stream;
            // Applies to successful real runs; the help and the dry run print their own text on
            // standard output. The word is not translated, so a calling program can look for it in
            // either language.
            if (c.status == 0 && !c.toOut && c.input != None) {
                EXPECT_EQ(r.out, "Complete\n") << "the same word in every language";
            }
        }
    }
}

TEST(ConvertCommand, JapaneseHelpNamesEveryFlag) {
    const std::string help = Command({"--help"}, {}, Language::Japanese).out;
    // The two spaces before the flag tie the search to the list of options; a mention within a
    // sentence after a single space would not match.
    for (const char* flag : {"--folder", "--no-3f", "--no-pace", "--skip-existing", "--dry-run",
                             "--strict", "--help", "--version"})
        EXPECT_NE(help.find(std::string("  ") + flag), std::string::npos) << flag;
    EXPECT_NE(help.find("\"Complete\""), std::string::npos);
}

TEST(ConvertCommand, JapaneseWarningForRacesWrittenAgain) {
    MemoFolder folder;
    const std::string dir = Utf8Of(folder.Root());
    // The first run fills the folder. Without it no race would be there already and the second run
    // would have nothing to warn about.
    ASSERT_EQ(Command({"--folder", dir}, SampleBytes(), Language::Japanese).status, 0);
    const Result again = Command({"--folder", dir}, SampleBytes(), Language::Japanese);
    EXPECT_EQ(again.status, 0);
    EXPECT_EQ(again.out, "Complete\n");
    EXPECT_NE(again.err.find(U8(u8"qorvex-convert: 警告: 5 レースは既にメモファイルに記録があり、"
                                u8"もう一度書き込みました (最初は 3 行目。")),
              std::string::npos)
        << again.err;
    EXPECT_EQ(FolderFiles(folder), SampleFilesAfterTwoRuns());
}

TEST(ConvertCommand, JapaneseRunErrorIsTheWindowsWordsOnOneLine) {
    MemoFolder folder;
    // The same left-aligned horse number as in the English test, so this checks the wording: the
    // source of the text, the line number, and one single line.
    const std::string text = Lines({HeaderLine(), HorseLine(" 1", "1 ", "AAAA")});
    const Result r = Command({"--folder", Utf8Of(folder.Root())}, text, Language::Japanese);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(LineCount(r.err), 1u) << r.err;
    EXPECT_NE(r.err.find(U8(u8"qorvex-convert: 標準入力: ")), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(U8(u8"2 行目")), std::string::npos) << r.err;
    EXPECT_TRUE(folder.Names().empty());
}

// Shift-JIS bytes stay as they are, and UTF-8 is converted to them, so both inputs give the same
// bytes for 中. CR LF and LF both end a line, a break at the very end leaves an empty last element,
// and a byte order mark is dropped.
TEST(RaceTextLines, ShiftJisStaysUtf8IsConverted) {
    const std::string naka = "\x92\x86"; // 中
    EXPECT_EQ(RaceTextLines(naka + "\r\nb"), (std::vector<std::string>{naka, "b"}));
    EXPECT_EQ(RaceTextLines(U8(u8"中\nb\n")), (std::vector<std::string>{naka, "b", ""}));
    EXPECT_EQ(RaceTextLines("\xEF\xBB\xBF"
                            "abc"),
              (std::vector<std::string>{"abc"}));
}

// A0 is no character in Shift-JIS, so it is shown as the four characters \xA0 and the text goes on
// with z. The message stays readable UTF-8 even when a name does not convert.
TEST(MessageUtf8, ShowsBytesThatDoNotConvert) {
    EXPECT_EQ(MessageUtf8("MS241\x92\x86.DAT"), U8(u8"MS241中.DAT"));
    EXPECT_EQ(MessageUtf8("a\xa0z"), "a\\xA0z");
}

} // namespace
} // namespace qorvex::test
