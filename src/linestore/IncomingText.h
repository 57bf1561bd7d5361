#pragma once
// Text that enters the rows from outside, brought into row form.

#include <cstddef>
#include <string>
#include <string_view>

namespace qorvex {

// Text from outside (clipboard, drop, IME, typing) in the form rows can hold:
// a lone CR or LF becomes CR LF, NUL bytes are dropped, and a lead byte
// without a valid trail byte becomes '?', so that no character can swallow a
// line break or pair with the byte after the insertion point. Text already in
// that form comes back unchanged.
std::string NormalizeIncomingText(std::string_view text);

// True when `text` is already in that form, so it can be used as it is.
bool IsCleanIncomingText(std::string_view text);

// Only the line-break and NUL part of NormalizeIncomingText: for text that
// was in the rows before (undo), whose bytes must come back unchanged.
std::string NormalizeLineBreaks(std::string_view text);
// True when NormalizeLineBreaks would give `text` back unchanged.
bool HasCleanLineBreaks(std::string_view text);

// Index of the first CR or NUL byte in `text` (where a row end may start),
// or its size.
std::size_t FindCrOrNul(std::string_view text);

} // namespace qorvex
