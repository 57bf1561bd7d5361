// Text files and streams: loading into stored-line form and saving back.

#include "linestore/Kelstrings.h"
#include "platform/textfile.h"

#include <gtest/gtest.h>

#include <ostream>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "platform/nativepath.h"

namespace qorvex::test {
namespace {

using Lines = std::vector<std::string>;

Lines Contents(const TKelStrings& list) {
    return Lines(list.Items().begin(), list.Items().end());
}

const std::string kEnd("\0\0", 2); // end-of-text terminator

class TextFile : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = std::filesystem::temp_directory_path() /
               (std::string("qorvex-linestore-") + info->test_suite_name() + "-" + info->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // CP932 name of a file in the test folder.
    std::string Name(const std::string& leaf) const {
        return Cp932FromPath(dir_) + kNativeSeparator + leaf;
    }
    std::string Write(const std::string& leaf, const std::string& bytes) const {
        std::ofstream(NativePath(Name(leaf)), std::ios::binary) << bytes;
        return Name(leaf);
    }
    std::string Read(const std::string& name) const {
        std::ifstream in(NativePath(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::filesystem::path dir_;
};

struct LoadCase {
    const char* name;
    std::string bytes;
    LineBreak style;
    Lines loaded;
    std::string saved; // the file written back from the loaded list
};

void PrintTo(const LoadCase& c, std::ostream* os) {
    *os << c.name;
}

class LoadFile : public TextFile, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(LoadFile, LoadsStoredLinesAndSavesThemBack) {
    const auto& c = GetParam();
    const std::string in = Write("in.txt", c.bytes);
    EXPECT_EQ(DetectLineBreak(in), c.style);
    TKelStrings list;
    list.Assign(Lines{"old", "lines"});
    list.LoadFromFile(in);
    EXPECT_EQ(Contents(list), c.loaded);
    EXPECT_EQ(list.Capacity(), list.Count());
    const std::string out = Name("out.txt");
    list.SaveToFile(out);
    EXPECT_EQ(Read(out), c.saved);
}

// "\x92\x86" is 中, "\x83\x5C" is ソ (its trail byte is the backslash code).
INSTANTIATE_TEST_SUITE_P(
    Cases, LoadFile,
    ::testing::Values(
        LoadCase{"CrLfEndingWithBreak",
                 "a\r\nb\r\n",
                 LineBreak::CrLf,
                 {"a\r\n", "b\r\n", kEnd},
                 "a\r\nb\r\n"},
        LoadCase{
            "CrLfWithoutFinalBreak", "a\r\nb", LineBreak::CrLf, {"a\r\n", "b" + kEnd}, "a\r\nb"},
        LoadCase{"CrLfShiftJis",
                 "\x92\x86\r\n\r\n\x83\x5C\r\n",
                 LineBreak::CrLf,
                 {"\x92\x86\r\n", "\r\n", "\x83\x5C\r\n", kEnd},
                 "\x92\x86\r\n\r\n\x83\x5C\r\n"},
        LoadCase{"CrLfOnlyABreak", "\r\n", LineBreak::CrLf, {"\r\n", kEnd}, "\r\n"},
        // A lone LF in a CR LF file also ends a line; a lone CR is dropped.
        LoadCase{"CrLfWithLoneLf",
                 "a\r\nb\nc\r\n",
                 LineBreak::CrLf,
                 {"a\r\n", "b\r\n", "c\r\n", kEnd},
                 "a\r\nb\r\nc\r\n"},
        LoadCase{"CrLfWithLoneCr",
                 "a\r\nb\rc\r\n",
                 LineBreak::CrLf,
                 {"a\r\n", "bc\r\n", kEnd},
                 "a\r\nbc\r\n"},
        // The CR LF loader keeps NUL bytes; a final lone LF ends the text like a
        // missing break.
        LoadCase{"CrLfKeepsNul",
                 std::string("a\r\nb\0c\r\n", 8),
                 LineBreak::CrLf,
                 {"a\r\n", std::string("b\0c\r\n", 5), kEnd},
                 std::string("a\r\nb\0c\r\n", 8)},
        LoadCase{
            "CrLfEndingWithLoneLf", "a\r\nb\n", LineBreak::CrLf, {"a\r\n", "b" + kEnd}, "a\r\nb"},
        LoadCase{"LfFile", "a\nb\n", LineBreak::Lf, {"a\r\n", "b\r\n", kEnd}, "a\r\nb\r\n"},
        LoadCase{"LfWithoutFinalBreak",
                 "a\n\nb",
                 LineBreak::Lf,
                 {"a\r\n", "\r\n", "b" + kEnd},
                 "a\r\n\r\nb"},
        LoadCase{"CrFile", "a\rb\r", LineBreak::Cr, {"a\r\n", "b\r\n", kEnd}, "a\r\nb\r\n"},
        LoadCase{"CrWithoutFinalBreak",
                 "a\r\x92\x86",
                 LineBreak::Cr,
                 {"a\r\n", "\x92\x86" + kEnd},
                 "a\r\n\x92\x86"},
        // No break at all: the CR loader takes the whole file as one line.
        LoadCase{"NoBreak", "abc", LineBreak::Cr, {"abc" + kEnd}, "abc"},
        // In an LF file a CR is an ordinary byte, NUL bytes are dropped.
        LoadCase{"LfKeepsCrDropsNul",
                 std::string("a\nb\r\0c\n\0", 9),
                 LineBreak::Lf,
                 {"a\r\n", "b\rc\r\n", kEnd},
                 "a\r\nb\rc\r\n"},
        LoadCase{"NulFirstMeansNoBreak",
                 std::string("\0a\nb", 4),
                 LineBreak::Cr,
                 {"a\nb" + kEnd},
                 "a\nb"}),
    [](const auto& info) { return info.param.name; });

TEST_F(TextFile, EmptyFileLeavesTheListAsItWas) {
    const std::string name = Write("empty.txt", "");
    EXPECT_EQ(DetectLineBreak(name), LineBreak::Empty);
    TKelStrings list;
    list.Assign(Lines{"kept\r\n", kEnd});
    list.LoadFromFile(name);
    EXPECT_EQ(Contents(list), (Lines{"kept\r\n", kEnd}));
}

TEST_F(TextFile, OnlyTheFirst1024BytesDecideTheStyle) {
    // LF breaks after a first kilobyte without any: loaded by the CR loader.
    std::string bytes(1024, 'x');
    bytes += "\nyz\n";
    const std::string name = Write("late.txt", bytes);
    EXPECT_EQ(DetectLineBreak(name), LineBreak::Cr);
    TKelStrings list;
    list.LoadFromFile(name);
    EXPECT_EQ(Contents(list), (Lines{std::string(1024, 'x') + "\nyz\n" + kEnd}));
}

TEST_F(TextFile, CrAsThe1024thByteCountsAsLoneCr) {
    std::string bytes(1023, 'x');
    bytes += "\r\nnext\r\n";
    EXPECT_EQ(DetectLineBreak(Write("edge.txt", bytes)), LineBreak::Cr);
    bytes.erase(0, 1); // now the CR LF lies within the first kilobyte
    EXPECT_EQ(DetectLineBreak(Write("edge2.txt", bytes)), LineBreak::CrLf);
}

TEST_F(TextFile, LongLinesLoadWholeAcrossBlocks) {
    // Lines far longer than any read buffer, in each of the three styles.
    const std::string longLine(3 * 1024 * 1024 + 17, '\x82'); // lead bytes; content is opaque
    for (const std::string brk : {"\n", "\r", "\r\n"}) {
        const std::string name = Write("long.txt", "s" + brk + longLine + brk + "t" + brk);
        TKelStrings list;
        list.LoadFromFile(name);
        ASSERT_EQ(list.Count(), 4) << "break " << brk.size();
        EXPECT_EQ(list.Get(0), "s\r\n");
        EXPECT_EQ(list.Get(1), longLine + "\r\n");
        EXPECT_EQ(list.Get(2), "t\r\n");
        EXPECT_EQ(list.Get(3), kEnd);
    }
}

TEST_F(TextFile, LfLineLongerThan16KiB) {
    std::string longLine;
    for (int i = 0; longLine.size() < 40000; ++i) {
        longLine += "\x92\x86" /* 中 */ + std::to_string(i);
    }
    const std::string name = Write("lf.txt", "a\n" + longLine + "\nb");
    TKelStrings list;
    list.LoadFromFile(name);
    EXPECT_EQ(Contents(list), (Lines{"a\r\n", longLine + "\r\n", "b" + kEnd}));
}

TEST_F(TextFile, ManyLinesRoundTripByteForByte) {
    // Enough lines to cross several read blocks, with breaks landing on
    // block boundaries somewhere among them.
    std::string bytes;
    for (int i = 0; bytes.size() < 3 * 1024 * 1024; ++i) {
        bytes += std::string(static_cast<std::size_t>(i % 61), 'a' + static_cast<char>(i % 26));
        bytes += "\x83\x5C\r\n"; // ソ CR LF
    }
    const std::string in = Write("many.txt", bytes);
    TKelStrings list;
    list.LoadFromFile(in);
    EXPECT_EQ(list.Get(list.Count() - 1), kEnd);
    list.SaveToFile(Name("many-out.txt"));
    EXPECT_EQ(Read(Name("many-out.txt")), bytes);
}

TEST_F(TextFile, LoneBreakBytesNearReadBlockEdgesAreMended) {
    // CR LF lines over three 1 MiB read blocks, one byte on either side of
    // the first block's end made a lone CR or a lone LF.
    constexpr std::size_t kBlock = std::size_t{1} << 20;
    std::string clean = "a\r\n";
    for (int i = 0; clean.size() < 2 * kBlock + 100; ++i) {
        clean += std::string(static_cast<std::size_t>(i % 40), 'x') + "\r\n";
    }
    for (const char lone : {'\r', '\n'}) {
        for (const int offset : {-17, -16, -2, -1, 0, 1, 15, 16}) {
            std::string bytes = clean;
            bytes[kBlock + static_cast<std::size_t>(offset)] = lone;
            // A line ends at LF; its CRs are dropped and it ends with CR LF.
            Lines expected;
            for (std::size_t start = 0; start < bytes.size();) {
                const std::size_t lf = bytes.find('\n', start);
                std::string line = bytes.substr(start, lf - start);
                std::erase(line, '\r');
                expected.push_back(line + "\r\n");
                start = lf + 1;
            }
            expected.push_back(kEnd);
            TKelStrings list;
            list.LoadFromFile(Write("edge.txt", bytes));
            EXPECT_EQ(Contents(list), expected) << "byte " << offset << " made " << int{lone};
        }
    }
}

TEST_F(TextFile, ShiftJisFileName) {
    const std::string name = Write("\x92\x86\x83\x5C.txt" /* 中ソ.txt */, "x\r\n");
    EXPECT_TRUE(std::filesystem::exists(dir_ / u8"中ソ.txt"));
    TKelStrings list;
    list.LoadFromFile(name);
    EXPECT_EQ(Contents(list), (Lines{"x\r\n", kEnd}));
}

TEST_F(TextFile, MissingFileRaisesFileErrorAndKeepsTheList) {
    TKelStrings list;
    list.Assign(Lines{"kept"});
    EXPECT_THROW(list.LoadFromFile(Name("missing.txt")), FileError);
    EXPECT_THROW(DetectLineBreak(Name("missing.txt")), FileError);
    EXPECT_EQ(Contents(list), (Lines{"kept"}));
}

TEST_F(TextFile, SaveIntoMissingFolderRaisesFileError) {
    TKelStrings list;
    list.Assign(Lines{"x" + kEnd});
    EXPECT_THROW(list.SaveToFile(Name("no-such-folder") + kNativeSeparator + "f.txt"), FileError);
}

struct SaveCase {
    const char* name;
    Lines lines;
    std::string saved;
};

void PrintTo(const SaveCase& c, std::ostream* os) {
    *os << c.name;
}

class SaveFile : public TextFile, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(SaveFile, WritesStoredLinesAsTheyAre) {
    TKelStrings list;
    list.Assign(GetParam().lines);
    const std::string name = Write("out.txt", "previous content");
    list.SaveToFile(name);
    EXPECT_EQ(Read(name), GetParam().saved);
}

INSTANTIATE_TEST_SUITE_P(Cases, SaveFile,
                         ::testing::Values(
                             // Soft-wrapped rows run on into the next row.
                             SaveCase{"SoftRowsJoin", {"ab", "cd\r\n", "ef" + kEnd}, "abcd\r\nef"},
                             SaveCase{"EndOfTextAloneWritesNothingForIt", {"a\r\n", kEnd}, "a\r\n"},
                             SaveCase{"OnlyEndOfText", {kEnd}, ""},
                             // A last line without the end-of-text terminator is written whole.
                             SaveCase{
                                 "LastLineWithoutTerminatorKept", {"a\r\n", "bcd"}, "a\r\nbcd"},
                             SaveCase{"LastLineWithCrLfKept", {"a\r\n", "b\r\n"}, "a\r\nb\r\n"},
                             SaveCase{"EmptyListWritesEmptyFile", {}, ""}),
                         [](const auto& info) { return info.param.name; });

TEST(Stream, LoadTakesTheRemainingBytesAsSetTextDoes) {
    std::istringstream in("skip\r\none\r\n\r\nthree\nfour");
    in.seekg(6);
    TKelStrings list;
    list.Assign(Lines{"old"});
    list.LoadFromStream(in);
    EXPECT_EQ(Contents(list), (Lines{"one", "", "three", "four"}));
    EXPECT_FALSE(in.bad());
    EXPECT_FALSE(in.fail());
}

TEST(Stream, LoadFromExhaustedStreamEmptiesTheList) {
    std::istringstream in("");
    TKelStrings list;
    list.Assign(Lines{"old"});
    list.LoadFromStream(in);
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.Capacity(), 0);
}

TEST(Stream, SaveWritesGetTextAtThePosition) {
    std::ostringstream out;
    out << "head:";
    TKelStrings list;
    list.Assign(Lines{"a", "\x92\x86" /* 中 */});
    list.SaveToStream(out);
    EXPECT_EQ(out.str(), "head:a\r\n\x92\x86\r\n");
}

TEST(Stream, RoundTripThroughStream) {
    TKelStrings list;
    list.Assign(Lines{"x", "", "y z"});
    std::stringstream s;
    list.SaveToStream(s);
    TKelStrings back;
    back.LoadFromStream(s);
    EXPECT_EQ(Contents(back), Contents(list));
}

TEST(Stream, FailedWriteRaises) {
    std::ostringstream out;
    out.setstate(std::ios::badbit);
    TKelStrings list;
    list.Assign(Lines{"a"});
    EXPECT_THROW(list.SaveToStream(out), std::ios_base::failure);
}

} // namespace
} // namespace qorvex::test
