// Whole-file text from outside becoming Shift-JIS: the encodings a dropped
// file may come in, and the bytes that are refused.
#include "platform/cp932.h"
#include "platform/textbytes.h"

#include <gtest/gtest.h>

namespace qorvex::test {
namespace {

using qorvex::OutsideTextError;
using qorvex::ShiftJisFromTextBytes;
using qorvex::TextEncoding;

// The two facts a refusal carries, put in a plain struct so that a test can check either in one
// expression.
struct Refused {
    OutsideTextError::Kind kind;
    int line;
};

// What the decoder refused, or a failure when it took the bytes.
Refused Refusal(const std::string& bytes) {
    try {
        ShiftJisFromTextBytes(bytes);
    } catch (const OutsideTextError& e) {
        return {e.GetKind(), e.Line()};
    }
    ADD_FAILURE() << "taken: " << ::testing::PrintToString(bytes);
    return {OutsideTextError::Kind::NotText, 0};
}

// "中山" in Shift-JIS, UTF-8 and UTF-16.
const std::string kSjis = "1\x92\x86\x8E\x52\r\n";
const std::string kUtf8 = "1\xE4\xB8\xAD\xE5\xB1\xB1\r\n";
// The length is given because the text is full of NULs: five units of two bytes, namely '1',
// U+4E2D, U+5C71, CR and LF.
const std::string kUtf16Le = std::string("1\0\x2D\x4E\x71\x5C\r\0\n\0", 10);
// The literal is split after "\0" because "\01" would be read as one octal escape, giving a single
// byte instead of a NUL and the digit 1.
const std::string kUtf16Be = std::string("\0"
                                         "1\x4E\x2D\x5C\x71\0\r\0\n",
                                         10);

TEST(ShiftJisFromTextBytes, ConvertsEachEncodingAFileMayHave) {
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"Shift-JIS as it is", kSjis},
        {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF" + kUtf8},
        {"UTF-8 without one", kUtf8},
        {"UTF-16 little-endian", "\xFF\xFE" + kUtf16Le},
        {"UTF-16 big-endian", "\xFE\xFF" + kUtf16Be},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShiftJisFromTextBytes(c.bytes), kSjis) << c.name;
    EXPECT_EQ(ShiftJisFromTextBytes(""), "");
    // A file that holds only the mark is an empty text; the mark itself must not reach the result.
    EXPECT_EQ(ShiftJisFromTextBytes("\xEF\xBB\xBF"), "");
}

TEST(EncodingOfTextBytes, TellsTheEncodingAndTheMark) {
    using enum TextEncoding::Kind;
    struct Case {
        const char* name;
        std::string bytes;
        TextEncoding::Kind kind;
        // Number of bytes the byte-order mark takes at the front, 0 when there is none.
        std::size_t mark;
    };
    // A mark does not settle the encoding by itself: the UTF-8 mark before Shift-JIS bytes is
    // counted as 3, yet the kind follows from the bytes behind it. Plain ASCII and empty input,
    // which are the same bytes in UTF-8 and Shift-JIS, are reported as ShiftJis.
    const Case cases[] = {
        {"Shift-JIS", kSjis, ShiftJis, 0},
        {"plain ASCII", "abc\r\n", ShiftJis, 0},
        {"nothing", "", ShiftJis, 0},
        {"UTF-8 without a mark", kUtf8, Utf8, 0},
        {"UTF-8 with a mark", "\xEF\xBB\xBF" + kUtf8, Utf8, 3},
        {"a UTF-8 mark alone", "\xEF\xBB\xBF", Utf8, 3},
        {"a UTF-8 mark before Shift-JIS", "\xEF\xBB\xBF" + kSjis, ShiftJis, 3},
        {"UTF-16 little-endian", "\xFF\xFE" + kUtf16Le, Utf16Le, 2},
        {"UTF-16 big-endian", "\xFE\xFF" + kUtf16Be, Utf16Be, 2},
    };
    for (const Case& c : cases) {
        const TextEncoding got = EncodingOfTextBytes(c.bytes);
        EXPECT_EQ(got.kind, c.kind) << c.name;
        EXPECT_EQ(got.mark, c.mark) << c.name;
    }
}

TEST(ShiftJisFromTextBytes, RefusesWhatIsNotText) {
    // In UTF-16 a zero byte is ordinary, being half of each ASCII character, so only a whole zero
    // unit counts as NUL. The last entry has three bytes: the mark and one byte that cannot form a
    // unit.
    const std::string notText[] = {
        std::string("MZ\x90\0\x03", 5), // a program
        std::string("\xEF\xBB\xBF"
                    "a\0b",
                    6), // NUL after a UTF-8 mark
        std::string("\xFF\xFE"
                    "a\0\0\0",
                    6), // NUL in UTF-16
        "\xFF\xFE"
        "a", // half a UTF-16 unit
    };
    for (const std::string& bytes : notText)
        EXPECT_EQ(Refusal(bytes).kind, OutsideTextError::Kind::NotText)
            << ::testing::PrintToString(bytes);
}

TEST(ShiftJisFromTextBytes, RefusesCharactersWithNoShiftJisForm) {
    // U+1F40E (a horse) in UTF-8 and as a UTF-16 surrogate pair.
    EXPECT_EQ(Refusal("\xEF\xBB\xBF\xF0\x9F\x90\x8E").kind, OutsideTextError::Kind::NoShiftJisForm);
    // Bytes 3D D8 0E DC are the units D83D and DC0E, which together stand for U+1F40E.
    EXPECT_EQ(Refusal(std::string("\xFF\xFE\x3D\xD8\x0E\xDC", 6)).kind,
              OutsideTextError::Kind::NoShiftJisForm);
}

TEST(ShiftJisFromTextBytes, NamesTheLineOfWhatItRefuses) {
    struct Case {
        const char* name;
        std::string bytes;
        int line;
    };
    // Lines count from 1, so the number is one more than the line breaks before the refused place:
    // in "a\r\nb\r\nc\0" two breaks precede the NUL, which gives 3. In UTF-16 the breaks are
    // counted in whole units, and the mark adds nothing.
    const Case cases[] = {
        {"NUL byte on line 3", std::string("a\r\nb\r\nc\0\r\n", 9), 3},
        {"UTF-8 horse on line 2", "\xE4\xB8\xAD\na\xF0\x9F\x90\x8E\nb", 2},
        {"UTF-16 NUL on line 2",
         std::string("\xFF\xFE"
                     "a\0\n\0\0\0",
                     8),
         2},
        {"UTF-16 horse on line 1", std::string("\xFF\xFE\x3D\xD8\x0E\xDC\n\0", 8), 1},
        {"half a UTF-16 unit after two lines",
         std::string("\xFF\xFE\n\0\n\0"
                     "a",
                     7),
         3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Refusal(c.bytes).line, c.line) << c.name;
}

} // namespace
} // namespace qorvex::test
