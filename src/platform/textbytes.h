#pragma once
// Text that arrives from outside as a whole file (a dropped file, the file
// named when the program starts) turned into the Shift-JIS text the editor
// keeps. Byte-order marks say UTF-8 or UTF-16; UTF-8 without one is
// recognised as the batch command does; anything else is Shift-JIS already.

#include <stdexcept>
#include <string>
#include <string_view>

namespace qorvex {

// The bytes are not text at all: NUL bytes, or UTF-16 cut in half.
class NotTextError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Shift-JIS text of the file content `bytes`. Throws NotTextError, or
// cp932::ConversionError for a character that has no Shift-JIS form.
// Bytes that are Shift-JIS already come back as they are, without a copy.
std::string ShiftJisFromTextBytes(std::string bytes);

} // namespace qorvex
