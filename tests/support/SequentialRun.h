#pragma once
// The conversion run as its rules read, one file operation after another, on
// a folder held in memory: each horse record appended to the file, the
// carried lines read and the file deleted at each race header, written back
// at the pace line. The engine plans first and writes once; what it leaves
// must equal what this leaves.

#include "conversion/CommentFile.h"
#include "conversion/LineRules.h"
#include "conversion/MarkFile.h"
#include "conversion/RaceHeader.h"
#include "platform/textfile.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace qorvex::test {

// CP932 file name to bytes.
using FolderBytes = std::map<std::string, std::string>;

// Runs `lines` over `files`; returns the 1-based line that stopped the run,
// or nothing. On a stop `files` holds what the sequential run had written
// until then.
inline std::optional<int> SequentialRun(FolderBytes& files, const std::vector<std::string>& lines,
                                        bool horseRecords = true, bool paceMarks = true) {
    RaceHeaderFields fields;
    std::string ms, um;
    std::vector<std::string> carry{"Clear"};
    bool pending = false;
    auto flush = [&] {
        if (!pending || ms.empty())
            return;
        for (const std::string& line : carry)
            files[ms] += line + "\r\n";
        pending = false;
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string line = lines[i];
        const int number = static_cast<int>(i + 1);
        if (IsRaceHeaderLine(line)) {
            flush();
            DecodeRaceHeader(line, fields);
            if (FileNameProblem(fields))
                return number;
            ms = CommentFileNameOf(fields);
            um = MarkFileNameOf(fields);
            if (!files.contains(ms))
                files[ms] = "";
            if (!files.contains(um))
                files[um] = NewMarkFileContent();
            carry = SplitFileLines(files[ms]);
            files.erase(ms);
            pending = true;
        } else if (IsHorseLine(line)) {
            if (!horseRecords || IsSkippedHorseLine(line))
                continue;
            const std::optional<std::string> horse = HorseNumberOf(line);
            if (ms.empty() || !horse)
                return number;
            files[ms] += HorseRecord(fields, *horse, line) + "\r\n";
        } else if (IsPaceLine(line)) {
            flush();
            carry.assign(1, "Clear");
            if (!paceMarks)
                continue;
            if (um.empty())
                return number;
            const std::optional<int> day = StrictToInt(fields.MeetingDay);
            const std::optional<int> race = StrictToInt(fields.RaceNumber);
            const std::optional<int> slot = day && race ? RaceSlot(*day, *race) : std::nullopt;
            if (!slot)
                return number;
            files[um] = MarkedFileContent(files[um], *slot, PaceMarkOf(line));
        }
    }
    flush();
    return std::nullopt;
}

} // namespace qorvex::test
