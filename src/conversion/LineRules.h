#pragma once
// How a line of race text is recognised, and the strict number reading the
// conversion uses for horse numbers, meeting days and race numbers.

#include <optional>
#include <string>
#include <string_view>

namespace qorvex {

// Decimal text: optional leading blanks, an optional sign, then at least one
// digit up to the end. " 5" and "05" read 5; "5 ", "" and "1a" do not read.
std::optional<int> StrictToInt(std::string_view text);

// Bytes [pos, pos + len) of a line by 1-based position, cut at the line's
// end (possibly empty).
std::string_view BytesAt(std::string_view line, std::size_t pos, std::size_t len);

// The first byte is "2".
bool IsRaceHeaderLine(std::string_view line);

// The first two bytes read as a number from 1 to 18.
bool IsHorseLine(std::string_view line);

// The first six bytes are ペース.
bool IsPaceLine(std::string_view line);

// Byte 6 of a horse line is "/": the horse has no record.
bool IsSkippedHorseLine(std::string_view line);

} // namespace qorvex
