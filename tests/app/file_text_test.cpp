// Race text read from dropped files and the file named at start: the files'
// text in order, and the refusals that leave the editor alone.
#include "app/FileText.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace qorvex::test {
namespace {

using qorvex::app::FileTextLimits;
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

} // namespace
} // namespace qorvex::test
