// The row format: row ends and their predicates.

#include "linestore/RowFormat.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <string_view>
#include <utility>

namespace qorvex::test {
namespace {

struct LineEndCase {
    const char* name;
    std::string line;
    bool hasLineEnd;
    std::string stripped;
};

void PrintTo(const LineEndCase& c, std::ostream* os) {
    *os << c.name;
}

class LineEnd : public ::testing::TestWithParam<LineEndCase> {};

TEST_P(LineEnd, JudgedBySecondToLastByte) {
    const auto& c = GetParam();
    EXPECT_EQ(HasLineEnd(c.line), c.hasLineEnd);
    EXPECT_EQ(StripLineEnd(c.line), c.stripped);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LineEnd,
    ::testing::Values(LineEndCase{"Empty", "", false, ""}, LineEndCase{"OneByte", "x", false, "x"},
                      LineEndCase{"LoneCr", "\r", false, "\r"},
                      LineEndCase{"HardEnd", "x\r\n", true, "x"},
                      LineEndCase{"EndOfTextAlone", std::string("\0\0", 2), true, ""},
                      LineEndCase{"EndOfText", std::string("ab\0\0", 4), true, "ab"},
                      LineEndCase{"CrLfAlone", "\r\n", true, ""},
                      // A soft-wrapped row: no terminator, kept whole.
                      LineEndCase{"SoftRow", "\x92\x86\x95\xB6" /* 中文 */, false,
                                  "\x92\x86\x95\xB6"},
                      // Only the second-to-last byte counts.
                      LineEndCase{"CrThenOtherByte", "ab\rc", true, "ab"},
                      LineEndCase{"TrailingCrOnly", "ab\r", false, "ab\r"}),
    [](const auto& info) { return info.param.name; });

// The stripped view points into the caller's line, so a temporary string is
// refused at compile time while stored lines and literals are accepted.
template <class T>
concept Strippable = requires(T&& line) {
    StripLineEnd(std::forward<T>(line));
};
static_assert(!Strippable<std::string>);
static_assert(Strippable<const std::string&>);
static_assert(Strippable<std::string&>);
static_assert(Strippable<const char*>);
static_assert(Strippable<std::string_view>);

TEST(StripLineEnd, ViewsTheStoredLine) {
    const std::string line = "abc\r\n";
    const std::string_view stripped = StripLineEnd(line);
    EXPECT_EQ(stripped.data(), line.data());
    EXPECT_EQ(stripped, "abc");
}

} // namespace
} // namespace qorvex::test
