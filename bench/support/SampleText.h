#pragma once
// Race-text-like Shift-JIS lines for the benchmarks: a number, a horse name
// and comment in double-byte characters, times; every eighth line is longer
// than a 72-byte row, so that wrapping cuts it.

#include <cstddef>
#include <string>

namespace qorvex::bench {

// Line n without its line break.
inline std::string SampleLine(std::size_t n) {
    // 中 山 競 馬 ソ ー ス ア イ ウ
    static const char* const kChars[] = {"\x92\x86", "\x8E\x52", "\x8B\xA3", "\x94\x6E",
                                         "\x83\x5C", "\x81\x5B", "\x83\x58", "\x83\x41",
                                         "\x83\x43", "\x83\x45"};
    std::string line = std::to_string(n % 18 + 1) + " ";
    const std::size_t chars = n % 8 == 7 ? 44 : 4 + (n * 7919) % 20;
    for (std::size_t c = 0; c < chars; ++c) {
        line += kChars[(n + c * 3) % 10];
    }
    line += " 35.2 1:34.5";
    return line;
}

// Race line n without its line break: 24 to 81 bytes, so that about one
// line in six is wider than a 72-byte row and takes two rows with wrap on.
inline std::string RaceLine(std::size_t n) {
    static const char* const kChars[] = {"\x92\x86", "\x8E\x52", "\x8B\xA3", "\x94\x6E",
                                         "\x83\x5C", "\x81\x5B", "\x83\x58", "\x83\x41",
                                         "\x83\x43", "\x83\x45"};
    constexpr std::size_t kTimes = 12; // " 35.2 1:34.5"
    const std::size_t length = 24 + (n * 37) % 58;
    std::string line = std::to_string(n % 18 + 1) + " ";
    for (std::size_t c = 0; line.size() + 2 + kTimes <= length; ++c) {
        line += kChars[(n + c * 3) % 10];
    }
    line.resize(length - kTimes, ' ');
    line += " 35.2 1:34.5";
    return line;
}

} // namespace qorvex::bench
