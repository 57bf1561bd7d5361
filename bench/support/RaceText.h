#pragma once
// A race text of many meetings for the conversion benchmarks: 200 meetings
// of 42 races, ten horses each.

#include <cstdio>
#include <string>
#include <vector>

namespace qorvex::bench {

inline constexpr int kMeetings = 200;
inline constexpr int kRacesPerMeeting = 42;
inline constexpr int kHorsesPerRace = 10;

// 年 月 日 回 Ｒ 中山 ペース
inline const std::string kNen = "\x94\x4e", kGatsu = "\x8c\x8e", kNichi = "\x93\xfa",
                         kKai = "\x89\xf1";
inline const std::string kRaceMark = "\x82\x71", kNakayama = "\x92\x86\x8e\x52";
inline const std::string kPace = "\x83\x79\x81\x5b\x83\x58";

// Meetings differ by year (00-99) and meeting number (1-2): 200 file pairs.
// Interleaved, the first race of every meeting comes first, then the second
// of each, and so on; each meeting's races keep their order, so both texts
// give the same files.
inline std::vector<std::string> RaceText(bool interleaved) {
    std::vector<std::string> lines;
    for (int i = 0; i < kMeetings * kRacesPerMeeting; ++i) {
        const int m = interleaved ? i % kMeetings : i / kRacesPerMeeting;
        const int r = interleaved ? i / kMeetings : i % kRacesPerMeeting;
        char year[8];
        std::snprintf(year, sizeof year, "20%02d", m % 100);
        const std::string meeting = std::to_string(1 + m / 100);
        const int day = 1 + r / 12;
        const int race = 1 + r % 12;
        lines.push_back(year + kNen + "1" + kGatsu + "06" + kNichi + "  " + meeting + kKai +
                        kNakayama + std::to_string(day) + kNichi + std::to_string(race) +
                        kRaceMark);
        for (int h = 1; h <= kHorsesPerRace; ++h) {
            std::string number(h < 10 ? 1 : 0, ' ');
            number += std::to_string(h);
            std::string line = number + " " + number + " ";
            line += "\x83\x54\x83\x4e\x83\x89"; // サクラ
            line.resize(49, ' ');
            line += "35.2 37.2 482";
            lines.push_back(std::move(line));
        }
        std::string pace = kPace;
        pace.append(" 12.2-10.9-11.6-12.3 ");
        pace += "HMS"[r % 3];
        lines.push_back(std::move(pace));
    }
    return lines;
}

} // namespace qorvex::bench
