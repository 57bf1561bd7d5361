#pragma once
// Record lines of the horse comment file.

#include "conversion/RaceHeader.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qorvex {

// The two-character horse number from bytes 4-5 of a horse line: values
// below 10 become "0" + digits (cut to two characters), others stay as they
// stand. Nothing when bytes 4-5 are not a number.
std::optional<std::string> HorseNumberOf(std::string_view horseLine);

// Key (course, year, meeting, day, race, horse, "1") and the result comment
// field: bytes 50-53 of the horse line followed by 56 blanks. A short field
// shifts what follows; nothing pads it.
std::string HorseRecord(const RaceHeaderFields& fields, const std::string& horseNumber,
                        std::string_view horseLine);
// The same record added to the end of `out`.
void AppendHorseRecord(std::string& out, const RaceHeaderFields& fields,
                       const std::string& horseNumber, std::string_view horseLine);

// Whether bytes 50-53 of a horse line hold a time as the figure should
// ("35.1", " 9.8") or nothing (four blanks). A shifted line (a longer name,
// a full-width blank, a tab) puts part of a name there, or half of a
// double-byte character.
bool FigureLooksLikeTime(std::string_view horseLine);

// Lines joined as file content, each ended by CR LF.
std::string JoinFileLines(const std::vector<std::string>& lines, std::size_t count);

} // namespace qorvex
