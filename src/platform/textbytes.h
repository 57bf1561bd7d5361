#pragma once
// Text that arrives from outside (a dropped file, the file named when the
// program starts, the batch command's input) turned into the Shift-JIS text
// the system keeps. Byte-order marks say UTF-8 or UTF-16; UTF-8 without one
// is recognised by being valid UTF-8 that is not plain ASCII; anything else
// is Shift-JIS already.

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace qorvex {

// Why outside bytes cannot become Shift-JIS text, and on which line.
class OutsideTextError : public std::runtime_error {
public:
    enum class Kind {
        NotText,        // NUL bytes, or UTF-16 cut in half
        NoShiftJisForm, // a character Shift-JIS cannot hold
    };
    // `message`: one line of English naming what was found.
    OutsideTextError(Kind kind, int line, const std::string& message);
    Kind GetKind() const { return kind_; }
    // The 1-based line of the text where the failing character stands.
    int Line() const { return line_; }

private:
    Kind kind_;
    int line_;
};

// How outside bytes are encoded, as the bytes themselves tell.
struct TextEncoding {
    enum class Kind { ShiftJis, Utf8, Utf16Le, Utf16Be };
    Kind kind;
    // Bytes of the byte order mark at the start; a UTF-8 mark before bytes
    // that are not UTF-8 is dropped from Shift-JIS text.
    std::size_t mark;
};
TextEncoding EncodingOfTextBytes(std::string_view bytes);

// Shift-JIS text of the content `bytes`; line breaks stay as they are.
// Throws OutsideTextError. Bytes that are Shift-JIS already come back as
// they are, without a copy.
std::string ShiftJisFromTextBytes(std::string bytes);

} // namespace qorvex
