/*
 * Classifies a line of race text by its leading bytes, using number and byte-range helpers that
 * report bad input as nullopt or an empty view instead of throwing.
 */
#include "conversion/LineRules.h"

namespace qorvex {

std::optional<int> StrictToInt(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i == text.size())
        return std::nullopt;
    long long value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9')
            return std::nullopt;
        value = value * 10 + (text[i] - '0');
        // Checked after each digit, so a long digit run cannot overflow value; -2147483648 is
        // refused too.
        if (value > 2147483647LL)
            return std::nullopt;
    }
    return static_cast<int>(negative ? -value : value);
}

std::string_view BytesAt(std::string_view line, std::size_t pos, std::size_t len) {
    // Position 0 would wrap around in pos - 1.
    if (pos == 0 || pos > line.size())
        return {};
    return line.substr(pos - 1, len);
}

bool IsRaceHeaderLine(std::string_view line) {
    return !line.empty() && line[0] == '2';
}

bool IsHorseLine(std::string_view line) {
    // "+7" counts as horse 7; "7 " does not, since trailing blanks fail.
    const std::optional<int> value = StrictToInt(BytesAt(line, 1, 2));
    return value && *value >= 1 && *value <= 18;
}

bool IsPaceLine(std::string_view line) {
    // CP932 bytes; a shorter line simply compares unequal.
    return line.substr(0, 6) == "\x83\x79\x81\x5B\x83\x58"; // ペース
}

bool IsSkippedHorseLine(std::string_view line) {
    return BytesAt(line, 6, 1) == "/";
}

} // namespace qorvex
