/*
 * Pins down how INI text is read and written, first as pure functions on a string of bytes, then
 * through IniFile on a real file. The byte-level tests fix how sections, keys and integers are
 * recognised and how a changed value is merged into existing content. The fixture then gives each
 * file test its own folder, so the tests can compare the exact bytes written, count what is left
 * in the folder and try paths that cannot be written. Failures are expected to show as defaults on
 * reading and as false on writing, not as exceptions.
 */
#include "platform/inifile.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace qorvex::test {

namespace fs = std::filesystem;

namespace {

// ---- reading rules on the file's bytes ----

struct FindCase {
    const char* name;
    std::string content;
    std::string section;
    std::string key;
    // No value means the key was not found, which differs from a key with nothing after its '=':
    // "x=" yields an empty string.
    std::optional<std::string> expected;
};

class FindValueTest : public ::testing::TestWithParam<FindCase> {};

TEST_P(FindValueTest, FindsTheValueOfAKeyInItsSection) {
    const auto& c = GetParam();
    EXPECT_EQ(ini::FindValue(c.content, c.section, c.key), c.expected) << c.name;
}

// Blanks are dropped around the section name, inside and outside its brackets, around the key and
// around the value. One pair of quotes is taken off the value, and a backslash before the closing
// quote is an ordinary byte, so "C:\a b\" keeps its last backslash.
INSTANTIATE_TEST_SUITE_P(
    Cases, FindValueTest,
    ::testing::Values(
        FindCase{"plain", "[Position]\r\nLeft=12\r\nTop=34\r\n", "Position", "Top", "34"},
        FindCase{"names ignore ASCII case", "[position]\r\nLEFT=12\r\n", "Position", "Left", "12"},
        FindCase{"blanks around names and value", "  [ Folder ]  \r\n  Name =  C:\\memo\\  \r\n",
                 "Folder", "Name", "C:\\memo\\"},
        FindCase{"value in quotes", "[Folder]\r\nName=\"C:\\a b\\\"\r\n", "Folder", "Name",
                 "C:\\a b\\"},
        FindCase{"LF line ends", "[Checked]\n3F=0\nPace=1\n", "Checked", "Pace", "1"},
        FindCase{"no line end at the end", "[Checked]\r\n3F=0", "Checked", "3F", "0"},
        FindCase{"key of another section", "[A]\r\nx=1\r\n[B]\r\ny=2\r\n", "B", "x", std::nullopt},
        FindCase{"missing section", "[A]\r\nx=1\r\n", "B", "x", std::nullopt},
        FindCase{"comment line is no key", "[A]\r\n;x=1\r\n", "A", "x", std::nullopt},
        FindCase{"first of two equal keys", "[A]\r\nx=1\r\nx=2\r\n", "A", "x", "1"},
        FindCase{"empty value", "[A]\r\nx=\r\n", "A", "x", ""},
        FindCase{"value keeps later '='", "[A]\r\nx=a=b\r\n", "A", "x", "a=b"},
        // "\x83\x5D" is ゾ: its trail byte has the code of ']'.
        FindCase{"trail byte with the code of ']'", "[\x83\x5D]\r\nx=1\r\n", "\x83\x5D", "x", "1"},
        // "\x83\x41" is ア, "\x83\x61" is ッ: the trail bytes are 'A' and 'a' and must
        // not be folded into each other.
        FindCase{"trail bytes are not case-folded", "[\x83\x41]\r\nx=1\r\n", "\x83\x61", "x",
                 std::nullopt},
        // "\x83\x81\x83\x82" is メモ.
        FindCase{"Shift-JIS value", "[Folder]\r\nName=C:\\\x83\x81\x83\x82\\\r\n", "Folder", "Name",
                 "C:\\\x83\x81\x83\x82\\"}));

TEST(IniSectionTest, ExistsOnlyWithAtLeastOneKey) {
    EXPECT_TRUE(ini::HasSection("[Checked]\r\n3F=0\r\n", "Checked"));
    // The blank line before the key does not end the section, and the name matches without regard
    // to ASCII case.
    EXPECT_TRUE(ini::HasSection("[Checked]\r\n\r\nPace=1\r\n[X]\r\n", "checked"));
    // Blank and comment lines do not count as entries, and the search stops at the next header:
    // Left belongs to Position and must not make Checked exist.
    EXPECT_FALSE(
        ini::HasSection("[Checked]\r\n\r\n; nothing\r\n[Position]\r\nLeft=1\r\n", "Checked"));
    EXPECT_FALSE(ini::HasSection("[Position]\r\nLeft=1\r\n", "Checked"));
    EXPECT_FALSE(ini::HasSection("", "Checked"));
}

struct IntCase {
    const char* text;
    // No value means the text as a whole is not an integer that fits; there is no partial result,
    // so "12a" does not give 12.
    std::optional<int> expected;
};

class ParseIntegerTest : public ::testing::TestWithParam<IntCase> {};

TEST_P(ParseIntegerTest, DecimalOrHexOrNothing) {
    EXPECT_EQ(ini::ParseInteger(GetParam().text), GetParam().expected) << GetParam().text;
}

// Hex may fill all 32 bits and is read as a signed bit pattern, so 0xFFFFFFFF is -1, while
// 0x100000000 needs a 33rd bit and is refused. Decimal must lie within int: 2147483647 passes,
// 2147483648 does not. Blanks are allowed around the number but not inside it, and a sign or "0x"
// without digits is nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseIntegerTest,
    ::testing::Values(IntCase{"100", 100}, IntCase{"-7", -7}, IntCase{"+7", 7}, IntCase{" 42 ", 42},
                      IntCase{"0x1F", 31}, IntCase{"0XfF", 255}, IntCase{"0xFFFFFFFF", -1},
                      IntCase{"-0x10", -16}, IntCase{"2147483647", 2147483647},
                      IntCase{"-2147483648", INT_MIN}, IntCase{"2147483648", std::nullopt},
                      IntCase{"0x100000000", std::nullopt}, IntCase{"abc", std::nullopt},
                      IntCase{"", std::nullopt}, IntCase{"12a", std::nullopt},
                      IntCase{"1 2", std::nullopt}, IntCase{"0x", std::nullopt},
                      IntCase{"-", std::nullopt}, IntCase{"0xG", std::nullopt},
                      IntCase{"1.5", std::nullopt}));

// ---- writing rules on the file's bytes ----

TEST(IniSetValueTest, ReplacesAnExistingKeyAndKeepsEverythingElse) {
    const std::string before = "; settings\r\n[Folder]\r\nname=C:\\old\\\r\n[Checked]\r\n3F=1\r\n";
    // The key is matched without regard to case but the line is rewritten with the caller's
    // spelling, so "name" becomes "Name". The comment and the other section must come through byte
    // for byte.
    EXPECT_EQ(ini::SetValue(before, "Folder", "Name", "D:\\new\\"),
              "; settings\r\n[Folder]\r\nName=D:\\new\\\r\n[Checked]\r\n3F=1\r\n");
}

TEST(IniSetValueTest, AddsAMissingKeyAfterTheSectionsLastEntry) {
    const std::string before = "[Checked]\r\n3F=1\r\n\r\n[Position]\r\nLeft=5\r\n";
    // The new line goes directly below 3F=1 and not below the blank line, so the gap before the
    // next section stays where it was.
    EXPECT_EQ(ini::SetValue(before, "Checked", "Pace", "0"),
              "[Checked]\r\n3F=1\r\nPace=0\r\n\r\n[Position]\r\nLeft=5\r\n");
}

TEST(IniSetValueTest, AddsAMissingSectionAtTheEnd) {
    EXPECT_EQ(ini::SetValue("", "Position", "Left", "193"), "[Position]\r\nLeft=193\r\n");
    // The old content is brought to CR LF as well, and its last line gets the line end it lacked;
    // otherwise the new header would be glued to "x=1".
    EXPECT_EQ(ini::SetValue("[A]\nx=1", "Position", "Top", "137"),
              "[A]\r\nx=1\r\n[Position]\r\nTop=137\r\n");
}

TEST(IniSetValueTest, AValueEndsAtItsFirstLineBreak) {
    // A line break inside a value would make a second, bogus entry.
    const std::string after = ini::SetValue("", "Folder", "Name", "C:\\a\\\r\n[Checked]\r\n3F=0");
    // Everything from the first CR on is dropped, so the text "[Checked]" inside the value never
    // reaches the file as a header of its own.
    EXPECT_EQ(after, "[Folder]\r\nName=C:\\a\\\r\n");
    EXPECT_FALSE(ini::HasSection(after, "Checked"));
}

// ---- the service on a real file ----

class IniFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The clock's tick count makes the folder name differ from run to run, so files left by an
        // earlier run do not disturb the counts and byte comparisons.
        dir_ = fs::temp_directory_path() /
               ("qorvex-ini-" +
                std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        fs::create_directories(dir_);
        // Only the path is set here; the file does not exist until a test or IniFile writes it.
        path_ = dir_ / "Com.ini";
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Binary mode keeps Windows from turning "\n" into "\r\n" on writing and back on reading,
    // which would falsify the byte comparisons. The temporary stream closes at the end of the
    // statement, so the bytes are on file before IniFile looks.
    void WriteBytes(const std::string& bytes) { std::ofstream(path_, std::ios::binary) << bytes; }
    std::string ReadBytes() const {
        std::ifstream in(path_, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    fs::path dir_;
    fs::path path_;
};

TEST_F(IniFileTest, AMissingFileReadsAsEmpty) {
    IniFile ini(path_);
    EXPECT_FALSE(ini.SectionExists("Folder"));
    EXPECT_EQ(ini.ReadString("Folder", "Name", "dflt"), "dflt");
    EXPECT_EQ(ini.ReadInteger("Position", "Left", 100), 100);
    EXPECT_TRUE(ini.ReadBool("Checked", "3F", true));
    // Reading must not create the file as a side effect.
    EXPECT_FALSE(fs::exists(path_));
}

TEST_F(IniFileTest, WritesShiftJisWithCrLfAndReadsItBack) {
    IniFile ini(path_);
    // "\x83\x81\x83\x82" is メモ; "\x95\x5C" is 表, whose trail byte is '\'.
    const std::string folder = "C:\\\x83\x81\x83\x82\\\x95\x5C\\";
    // The order of these writes decides the layout expected below: a new section goes to the end
    // of the file, and Pace goes under 3F because Checked already exists by then.
    EXPECT_TRUE(ini.WriteString("Folder", "Name", folder));
    EXPECT_TRUE(ini.WriteBool("Checked", "3F", false));
    EXPECT_TRUE(ini.WriteBool("Checked", "Pace", true));
    EXPECT_TRUE(ini.WriteInteger("Position", "Left", -1200));

    EXPECT_EQ(ReadBytes(), "[Folder]\r\nName=" + folder +
                               "\r\n[Checked]\r\n3F=0\r\nPace=1\r\n[Position]\r\nLeft=-1200\r\n");
    // A second object has to get the values from the file, so nothing the first one may hold in
    // memory can hide a bad write. The defaults passed here differ from the stored values, so
    // falling back to one would show.
    IniFile again(path_);
    EXPECT_EQ(again.ReadString("Folder", "Name", ""), folder);
    EXPECT_FALSE(again.ReadBool("Checked", "3F", true));
    EXPECT_TRUE(again.ReadBool("Checked", "Pace", false));
    EXPECT_EQ(again.ReadInteger("Position", "Left", 100), -1200);
    // Nothing but the file itself is left in the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

TEST_F(IniFileTest, ReadsAnExistingFileOfTheSameForm) {
    WriteBytes("[Folder]\r\nName=C:\\memo\\\r\n[Position]\r\nLeft=abc\r\nTop=0x20\r\n"
               "[Checked]\r\n3F=0\r\n");
    IniFile ini(path_);
    EXPECT_EQ(ini.ReadString("Folder", "Name", ""), "C:\\memo\\");
    // Left=abc is present but no number, so the default is returned just as for a missing key.
    EXPECT_EQ(ini.ReadInteger("Position", "Left", 100), 100);
    EXPECT_EQ(ini.ReadInteger("Position", "Top", 100), 32);
    EXPECT_FALSE(ini.ReadBool("Checked", "3F", true));
    EXPECT_TRUE(ini.ReadBool("Checked", "Pace", true));
}

TEST_F(IniFileTest, BooleansAreAnyNonZeroInteger) {
    WriteBytes("[B]\r\na=2\r\nb=-1\r\nc=0\r\nd=yes\r\n");
    IniFile ini(path_);
    EXPECT_TRUE(ini.ReadBool("B", "a", false));
    EXPECT_TRUE(ini.ReadBool("B", "b", false));
    EXPECT_FALSE(ini.ReadBool("B", "c", true));
    // Not a number: the default.
    EXPECT_TRUE(ini.ReadBool("B", "d", true));
    // Asking twice with opposite defaults proves that the answer comes from the default and not
    // from a fixed reading of "yes".
    EXPECT_FALSE(ini.ReadBool("B", "d", false));
}

// Each write has to start from the file as it is now. Had b kept the content it saw when it was
// made, its write of Top would wipe out the Left written by a.
TEST_F(IniFileTest, TwoObjectsOnOneFileSeeEachOthersWrites) {
    IniFile a(path_);
    IniFile b(path_);
    a.WriteInteger("Position", "Left", 7);
    b.WriteInteger("Position", "Top", 8);
    EXPECT_EQ(a.ReadInteger("Position", "Top", 0), 8);
    EXPECT_EQ(b.ReadInteger("Position", "Left", 0), 7);
}

TEST_F(IniFileTest, AFailedWriteIsReportedAndLeavesNoFile) {
    IniFile ini(dir_ / "missing-folder" / "Com.ini");
    EXPECT_FALSE(ini.WriteString("Folder", "Name", "x"));
    // The missing parent folder must not be created to make the write succeed.
    EXPECT_FALSE(fs::exists(dir_ / "missing-folder"));
}

} // namespace

namespace {

// A path that exists but cannot be opened as a file is treated like a missing file when reading,
// and as a failed write when writing.
TEST_F(IniFileTest, AFolderNamedLikeTheFileReadsAsEmptyAndRefusesWrites) {
    fs::create_directory(path_);
    IniFile ini(path_);
    EXPECT_FALSE(ini.SectionExists("Folder"));
    EXPECT_EQ(ini.ReadString("Folder", "Name", "dflt"), "dflt");
    EXPECT_EQ(ini.ReadInteger("Position", "Left", 100), 100);
    EXPECT_TRUE(ini.ReadBool("Checked", "3F", true));
    EXPECT_FALSE(ini.WriteString("Folder", "Name", "x"));
    EXPECT_TRUE(fs::is_directory(path_));
    // The folder is still the only entry, so the refused write left no helper file beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

} // namespace
} // namespace qorvex::test
