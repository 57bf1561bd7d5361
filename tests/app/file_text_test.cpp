// Race text read from dropped files and the file named at start: the files'
// text in order, and the refusals that leave the editor alone.
#include "app/FileText.h"
#include "support/HeadlessEditor.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace qorvex::test {
namespace {

using qorvex::app::FileTextLimits;
using qorvex::app::kFileReadBlock;
using qorvex::app::kFileSplitSize;
using qorvex::app::ReadFileRows;
using qorvex::app::ReadTextFiles;

class FileTextTest : public ::testing::Test {
protected:
    std::filesystem::path File(const std::string& name, const std::string& bytes) {
        folder.Write(name, bytes);
        return folder.Path() / name;
    }
    TempFolder folder;
};

TEST_F(FileTextTest, JoinsTheFilesInOrderAsShiftJis) {
    const auto sjis = File("a.txt", "1\x92\x86\x8E\x52\r\n");
    const auto utf8 = File("b.txt", "\xEF\xBB\xBF"
                                    "2\xE4\xB8\xAD\r\n");
    const auto result = ReadTextFiles({sjis, utf8});
    EXPECT_EQ(result.error, "");
    EXPECT_EQ(result.text, "1\x92\x86\x8E\x52\r\n2\x92\x86\r\n");
}

TEST_F(FileTextTest, RefusesAFileThatIsNotTextOrTooLargeAndNamesIt) {
    const auto good = File("good.txt", "text\r\n");
    const auto binary = File("tool.exe", std::string("MZ\0\0", 4));
    const auto big = File("big.txt", std::string(64, 'x'));
    const auto lines = File("lines.txt", std::string(8, '\n'));
    const FileTextLimits small{32, 4};
    struct Case {
        std::vector<std::filesystem::path> files;
        const char* reason; // start of the message
        const char* name;
    };
    const Case cases[] = {
        {{good, binary},
         "\x83"
         "e\x83L\x83X\x83g",
         "tool.exe"}, // テキスト...
        {{big},
         "\x83t\x83@\x83"
         "C\x83\x8B\x82\xAA",
         "big.txt"}, // ファイルが...
        {{lines},
         "\x83t\x83@\x83"
         "C\x83\x8B\x82\xAA",
         "lines.txt"},
        {{folder.Path() / "missing.txt"},
         "\x83t\x83@\x83"
         "C\x83\x8B\x82\xF0",
         "missing.txt"},
        {{folder.Path()},
         "\x83t\x83@\x83"
         "C\x83\x8B\x82\xF0",
         ""}, // a folder
    };
    for (const Case& c : cases) {
        const auto result = ReadTextFiles(c.files, small);
        EXPECT_EQ(result.text, "") << c.name;
        EXPECT_EQ(result.error.rfind(c.reason, 0), 0u) << c.name;
        EXPECT_NE(result.error.find(c.name), std::string::npos) << c.name;
    }
    // Text that cannot be read names its line.
    const auto nulOnLine2 = File("zero-byte.txt", std::string("ok\r\nn\0l\r\n", 9));
    const std::string error = ReadTextFiles({nulOnLine2}).error;
    EXPECT_NE(error.find("\n2 \x8Ds\x96\xDA"), std::string::npos) << error; // 2 行目
}

// Plain lines of exactly `n` bytes, the last one perhaps cut short, so that
// what follows starts at a chosen place of the file.
std::string Filler(std::size_t n) {
    std::string text;
    while (text.size() + 11 <= n)
        text += "race memo\r\n";
    text.append(n - text.size(), 'x');
    return text;
}

// `line` again and again, to at least `n` bytes.
std::string Repeated(const std::string& line, std::size_t n) {
    std::string text;
    while (text.size() < n)
        text += line;
    return text;
}

// "" when both editors hold the same rows, else the first that differs.
std::string RowDifference(const TKelEdit& a, const TKelEdit& b) {
    const std::vector<std::string> rowsA(a.Doc().Lines.Items().begin(),
                                         a.Doc().Lines.Items().end());
    const std::vector<std::string> rowsB(b.Doc().Lines.Items().begin(),
                                         b.Doc().Lines.Items().end());
    for (std::size_t i = 0; i < std::max(rowsA.size(), rowsB.size()); ++i) {
        const std::string rowA = i < rowsA.size() ? rowsA[i] : "(none)";
        const std::string rowB = i < rowsB.size() ? rowsB[i] : "(none)";
        if (rowA != rowB)
            return "row " + std::to_string(i) + ": \"" + rowA + "\" vs \"" + rowB + "\"";
    }
    return "";
}

// The file read in blocks into rows leaves the editor as the whole file
// read, converted and pasted into it did: the same rows, errors and caret,
// wrapped or not, wherever the blocks fall.
TEST_F(FileTextTest, ReadingInBlocksGivesThePastedText) {
    const std::size_t edge = kFileReadBlock;
    const std::string longLine(300, 'w');
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"empty", ""},
        {"one break", "\r\n"},
        {"no final break", "1\x92\x86\r\n2"}, // 1中 2
        {"LF and lone CR", "a\nb\rc\r\r\nd"},
        {"lone lead bytes", "a\x92\r\nb\x92\nc\x92"},
        {"a long line to wrap", longLine + "\r\n" + longLine},
        {"CR LF across blocks", Filler(edge - 1) + "\r\n2\r\n"},
        {"lone CR at a block end", Filler(edge - 1) + "\rb\r\n"},
        {"CR at a block end, CR after", Filler(edge - 1) + "\r\r\n"},
        {"pair across blocks", Filler(edge - 1) + "\x92\x86\r\n"},    // 中
        {"lead byte, then CR across", Filler(edge - 1) + "\x92\r\n"}, // lone lead
        {"lead at the end of the file", Filler(edge) + "\x92"},
        {"a line longer than blocks", std::string(2 * edge + 5, 'q') + "\r\nend"},
        {"a CR file",
         [] {
             std::string text;
             while (text.size() < kFileReadBlock + 100)
                 text += "cr line\r";
             return text;
         }()},
        {"UTF-8 after a block of ASCII", Filler(edge) + "\xE4\xB8\xAD\r\n"}, // 中
        {"UTF-8 across blocks", Filler(edge - 1) + "\xE4\xB8\xAD\r\n"},
        {"UTF-8 with its mark", "\xEF\xBB\xBF\xE4\xB8\xAD\n\xE4\xB8\xAD"},
        {"a mark, then Shift-JIS", "\xEF\xBB\xBF\x92\x86\r\n"},
        {"UTF-16", std::string("\xFF\xFE\x2D\x4E\r\0\n\0a\0", 10)}, // 中
        {"NUL in the second block", Filler(edge) + "a\r\nb" + std::string(1, '\0')},
        {"no Shift-JIS form", "a\r\n\xE2\x82\xA9\r\n"}, // ₩
        // Large files, whose halves are read side by side.
        {"halves of Shift-JIS", Repeated("\x92\x86 memo\r\n", kFileSplitSize)}, // 中
        {"halves of lone CRs and LFs", Repeated("a\rb\r\nc\n\r", kFileSplitSize)},
        {"UTF-8 only in the second half", Filler(kFileSplitSize) + "\xE4\xB8\xAD\r\n"}, // 中
        {"Shift-JIS first, UTF-8 in the second half",
         "\x92\x86\r\n" + Filler(kFileSplitSize) + "\xE4\xB8\xAD\r\n"}, // 中, then 中
        {"NUL in the second half", Filler(kFileSplitSize) + "a\r\nb" + std::string(1, '\0')},
        {"no line break near the middle", std::string(kFileSplitSize, 'q') + "\r\nend"},
    };
    for (const Case& c : cases) {
        for (const bool wrap : {false, true}) {
            const auto file = File("case.txt", c.bytes);
            HeadlessEditor pasted;
            pasted.ed.SetWordWrap(wrap);
            const auto whole = ReadTextFiles({file});
            pasted.ed.PasteText(whole.text);
            pasted.ed.ClearUndo();
            pasted.ed.MoveTextStart();

            HeadlessEditor loaded;
            loaded.ed.SetWordWrap(wrap);
            auto read = ReadFileRows(file);
            EXPECT_EQ(read.error, whole.error) << c.name;
            if (read.error.empty())
                loaded.ed.LoadRows(std::move(read.rows));
            EXPECT_EQ(RowDifference(loaded.ed, pasted.ed), "")
                << c.name << (wrap ? ", wrapped" : "");
            EXPECT_EQ(loaded.ed.Caret(), (DisplayPos{0, 0})) << c.name;
            EXPECT_FALSE(loaded.ed.CanUndo()) << c.name;
        }
    }
}

TEST_F(FileTextTest, ReadingInBlocksRefusesWhatTheWholeReadRefuses) {
    const auto lines = File("lines.txt", std::string(8, '\n'));
    const auto crs = File("crs.txt", std::string(8, '\r'));
    const auto big = File("big.txt", std::string(64, 'x'));
    const FileTextLimits small{32, 4};
    for (const auto& file : {lines, big, folder.Path() / "missing.txt", folder.Path()}) {
        const auto read = ReadFileRows(file, small);
        EXPECT_EQ(read.error, ReadTextFiles({file}, small).error) << file;
        EXPECT_NE(read.error, "") << file;
    }
    // Lone CRs become line breaks too, and count against the editor's rows.
    EXPECT_NE(ReadFileRows(crs, small).error, "");
    // A large file's halves count together: more than either half holds,
    // and more than the first half alone holds.
    const auto large = File("large.txt", Filler(kFileSplitSize));
    const std::uintmax_t breaks = kFileSplitSize / 11;
    for (const std::uintmax_t limit : {breaks / 4, breaks * 3 / 4, breaks - 1}) {
        const FileTextLimits lines{kFileSplitSize, limit};
        const auto read = ReadFileRows(large, lines);
        EXPECT_EQ(read.error, ReadTextFiles({large}, lines).error) << limit;
        EXPECT_NE(read.error, "") << limit;
    }
    EXPECT_EQ(ReadFileRows(large, FileTextLimits{kFileSplitSize, breaks}).error, "");
}

} // namespace
} // namespace qorvex::test
