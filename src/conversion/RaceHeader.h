#pragma once
// The race header line: its normalisation, the decoded fields, and the names
// of the meeting's two files.

#include <optional>
#include <string>

namespace qorvex {

struct RaceHeaderFields {
    std::string YearDigits;    // bytes 3-4
    std::string MeetingNumber; // byte 17
    std::string MeetingDay;    // byte 24
    std::string RaceNumber;    // bytes 27-28
    std::string CourseCode;    // from the course table, by bytes 20-23
    std::string CourseMark;    // the course's character in file names
};

// Brings the single-digit numbers before bytes 8, 12 and 28 to two digits
// (in place), then reads the fields. An unknown course keeps the course of
// the previous header in `fields`.
void DecodeRaceHeader(std::string& line, RaceHeaderFields& fields);

// "MS" + year + meeting + course mark + ".DAT".
std::string CommentFileNameOf(const RaceHeaderFields& fields);
// "UM" + year + meeting + course mark + ".DAT".
std::string MarkFileNameOf(const RaceHeaderFields& fields);

// Why the file names built from these fields cannot be used (they would name
// another folder or are not valid file names), or nothing when they are fine.
std::optional<std::string> FileNameProblem(const RaceHeaderFields& fields);

} // namespace qorvex
