// The C and C++ libraries' causes of a file failure become the Win32 codes
// the program has words for (the words: tests/app/messages_test.cpp).
#include "platform/systemerror.h"

#include <gtest/gtest.h>

namespace qorvex {
namespace {

TEST(Win32CodeOf, NoErrorAndUncommonCausesGiveNoCode) {
    EXPECT_EQ(Win32CodeOf(std::error_code()), 0u);
    EXPECT_EQ(Win32CodeOf(std::make_error_code(std::errc::broken_pipe)), 0u);
}

#ifdef _WIN32
TEST(Win32CodeOf, TheSystemsOwnCodeIsKept) {
    EXPECT_EQ(Win32CodeOf(std::error_code(1231, std::system_category())), 1231u);
}
#endif

} // namespace
} // namespace qorvex
