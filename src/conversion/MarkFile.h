#pragma once
// The race mark file: 96 fixed lines, one per race slot (8 days of 12 races),
// whose first six bytes hold the pace of the race.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace qorvex {

constexpr int kMarkFileLines = 96;
constexpr int kMeetingDays = 8;
constexpr int kRacesPerDay = 12;

// A new race mark file: 96 lines of 42 blanks.
std::string NewMarkFileContent();

// "07High", "02Mid " or "00Slow" by the last byte of a pace line ("H", "M",
// "S"); nothing for any other ending, a double-byte character included.
std::optional<std::string> PaceMarkOf(std::string_view paceLine);

// The 1-based line of day `day`, race `race`, or nothing when either is
// outside the file (days 1-8, races 1-12).
std::optional<int> RaceSlot(int day, int race);

// The file content after marking line `slot`: the first 96 lines of the old
// content (missing ones empty), line `slot` starting with `mark` in place of
// its first six bytes, each line ended by CR LF.
std::string MarkedFileContent(std::string_view oldContent, int slot,
                              const std::optional<std::string>& mark);

// Where each line of a marked content starts (and where it ends), kept
// between markings so a file marked race after race is not scanned again.
struct MarkLineStarts {
    std::array<std::size_t, kMarkFileLines + 1> at{};
    bool known = false;
};

// The same change made to `content` itself. Content already in that form
// (what a marking leaves) is changed in place, without taking it apart.
// With `starts`, the line starts are taken from there when known and kept
// up to date; nothing but this function may change `content` meanwhile.
void MarkFileContent(std::string& content, int slot, const std::optional<std::string>& mark,
                     MarkLineStarts* starts = nullptr);

} // namespace qorvex
