#include "platform/cp932.h"
#include "platform/nativepath.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace qorvex::test {

using cp932::ByteType;

namespace {

struct ByteTypeCase {
    const char* name;
    std::string text;
    std::size_t index;
    ByteType expected;
};

class ByteTypeTest : public ::testing::TestWithParam<ByteTypeCase> {};

TEST_P(ByteTypeTest, JudgedFromTheStartOfTheString) {
    const auto& c = GetParam();
    EXPECT_EQ(cp932::ByteTypeAt(c.text, c.index), c.expected) << c.name;
}

// "\x92\x86" is 中; "\x83\x5C" is ソ, whose trail byte is the backslash code;
// "\x82\xA0" is あ.
INSTANTIATE_TEST_SUITE_P(
    Cases, ByteTypeTest,
    ::testing::Values(
        ByteTypeCase{"ascii", "ab", 1, ByteType::Single},
        ByteTypeCase{"lead", "a\x92\x86", 1, ByteType::Lead},
        ByteTypeCase{"trail", "a\x92\x86", 2, ByteType::Trail},
        ByteTypeCase{"trail with backslash code", "\x83\x5C", 1, ByteType::Trail},
        // 0x82 0x82 0xA0: the second 0x82 is a trail byte although it is a
        // lead-byte value.
        ByteTypeCase{"lead value in trail position", "\x82\x82\xA0", 1, ByteType::Trail},
        ByteTypeCase{"after two-byte char", "\x82\x82\x82\xA0", 2, ByteType::Lead},
        ByteTypeCase{"half-width kana is single", "\xB1", 0, ByteType::Single},
        ByteTypeCase{"lead at end has no trail", "a\x92", 1, ByteType::Single},
        ByteTypeCase{"lead before CR has no trail", "a\x92\r\n", 1, ByteType::Single},
        ByteTypeCase{"CR after a lone lead stays single", "a\x92\r\n", 2, ByteType::Single},
        ByteTypeCase{"lead before LF has no trail", "\x92\n", 0, ByteType::Single},
        ByteTypeCase{"lead before NUL has no trail", std::string("\x92\0\0", 3), 1,
                     ByteType::Single},
        ByteTypeCase{"past the end", "ab", 5, ByteType::Single},
        ByteTypeCase{"lead range top", "\xFC\x40", 0, ByteType::Lead},
        ByteTypeCase{"0xA0 is not a lead", "\xA0\x40", 0, ByteType::Single}),
    [](const auto& info) {
        std::string n = info.param.name;
        for (auto& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return n;
    });

TEST(Cp932Conversion, RoundTripsMicrosoftMappings) {
    struct {
        std::string sjis;
        std::u16string utf16;
    } cases[] = {
        {"abc", u"abc"},
        {"\x92\x86\x8E\x52", u"中山"},
        {"\x81\x60", u"\uFF5E"}, // 〜 maps to FULLWIDTH TILDE in CP932
        {"\x81\x5F", u"\uFF3C"}, // ＼ maps to FULLWIDTH REVERSE SOLIDUS
        {"\x87\x40", u"\u2460"}, // ① (NEC special row)
        {"\xB1", u"\uFF71"},     // half-width katakana ｱ
        {"", u""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cp932::ToUtf16(c.sjis), c.utf16);
        EXPECT_EQ(cp932::FromUtf16(c.utf16), c.sjis);
    }
}

TEST(Cp932Conversion, Utf8RoundTrip) {
    const std::string sjis = "MS241\x92\x86.DAT"; // MS241中.DAT
    EXPECT_EQ(cp932::ToUtf8(sjis), "MS241\xE4\xB8\xAD.DAT");
    EXPECT_EQ(cp932::FromUtf8("MS241\xE4\xB8\xAD.DAT"), sjis);
}

TEST(Cp932Conversion, ReportsWhatDoesNotConvert) {
    EXPECT_THROW(cp932::ToUtf16("a\x92"), cp932::ConversionError);      // lead without trail
    EXPECT_THROW(cp932::FromUtf16(u"a\u00E9"), cp932::ConversionError); // é has no CP932 form
    EXPECT_THROW(cp932::FromUtf8("\xC3"), cp932::ConversionError);      // broken UTF-8
    try {
        cp932::FromUtf16(u"ab\U0001F600");
        FAIL() << "emoji converted";
    } catch (const cp932::ConversionError& e) {
        EXPECT_EQ(e.offset(), 2u);
    }
}

TEST(Cp932Conversion, LookAlikesAreRefusedNotSubstituted) {
    // The Windows conversion refuses these; a quiet look-alike would turn a
    // folder "a¥b" into "a\b".
    const struct {
        std::u16string text;
        std::size_t offset;
    } cases[] = {
        {u"a\u00A5b", 1}, // ¥ YEN SIGN (not 0x5C)
        {u"ab\u203E", 2}, // ‾ OVERLINE (not 0x7E)
        {u"\u301C", 0},   // 〜 WAVE DASH (CP932 has only FULLWIDTH TILDE)
    };
    for (const auto& c : cases) {
        try {
            const std::string out = cp932::FromUtf16(c.text);
            ADD_FAILURE() << "converted to " << ::testing::PrintToString(out);
        } catch (const cp932::ConversionError& e) {
            EXPECT_EQ(e.offset(), c.offset);
        }
    }
    EXPECT_THROW(cp932::FromUtf8("/x/a\xC2\xA5"
                                 "b"),
                 cp932::ConversionError);
}

TEST(Cp932Conversion, Utf8Detection) {
    EXPECT_TRUE(cp932::IsValidUtf8("plain"));
    EXPECT_TRUE(cp932::IsValidUtf8("\xE4\xB8\xAD"));
    EXPECT_FALSE(cp932::IsValidUtf8("\x92\x86\x8E\x52")); // 中山 in Shift-JIS
    EXPECT_FALSE(cp932::IsValidUtf8("\xE4\xB8"));         // cut short
    EXPECT_FALSE(cp932::IsValidUtf8("\xC0\xAF"));         // overlong '/'
    EXPECT_FALSE(cp932::IsValidUtf8("\xED\xA0\x80"));     // surrogate
}

TEST(NativePath, JapaneseFileNameIsUnicodeOnDisk) {
    const auto dir = std::filesystem::temp_directory_path() / "qorvex-nativepath-test";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const std::string name = "MS241\x92\x86.DAT"; // MS241中.DAT
    { std::ofstream(dir / NativePath(name)) << "x"; }
    int found = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        EXPECT_EQ(entry.path().filename().u8string(), u8"MS241中.DAT");
        EXPECT_EQ(Cp932FromPath(entry.path().filename()), name);
        ++found;
    }
    EXPECT_EQ(found, 1);
    std::filesystem::remove_all(dir);
}

} // namespace
} // namespace qorvex::test
