#pragma once
// The system's own words for a Win32 error code, for the reasons the
// program has no words of its own for.

#include <cstdint>
#include <string>

namespace qorvex {

// CP932 text without a closing line break: in Japanese where the system
// has the text in Japanese, else in the system's language. Empty when the
// system has no text for the code, and on systems other than Windows.
std::string SystemErrorText(std::uint32_t code);

} // namespace qorvex
