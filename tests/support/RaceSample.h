#pragma once
// examples/race-sample.txt and the memo files one run of it must produce.

#include "conversion/MarkFile.h"
#include "support/MemoFolder.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>

namespace qorvex::test {

inline std::string SamplePath() {
    const char* source = std::getenv("QORVEX_SOURCE_DIR");
    return std::string(source ? source : ".") + "/examples/race-sample.txt";
}

inline std::string SampleBytes() {
    std::ifstream in(SamplePath(), std::ios::binary);
    EXPECT_TRUE(in) << SamplePath();
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// One record: course, meeting 1 of 2024, day, race, horse, figure.
inline std::string SampleRecord(const std::string& course, const std::string& day,
                                const std::string& race, const std::string& horse,
                                const std::string& figure) {
    return course + "241" + day + race + horse + "1" + figure + Blanks(56);
}

// The records of each meeting file after one run, newest race first.
inline std::vector<std::string> SampleRecords(const std::string& file) {
    if (file == "MS241\x92\x86.DAT") // 中山: day 2 race 1, day 1 race 11, day 1 race 1
        return {SampleRecord("06", "2", "01", "10", "36.2"),
                SampleRecord("06", "2", "01", "04", "36.6"),
                SampleRecord("06", "1", "11", "08", "36.0"),
                SampleRecord("06", "1", "11", "02", "36.3"),
                SampleRecord("06", "1", "11", "12", "35.8"),
                SampleRecord("06", "1", "01", "03", "35.2"),
                SampleRecord("06", "1", "01", "11", "34.8"),
                SampleRecord("06", "1", "01", "07", "35.9"),
                SampleRecord("06", "1", "01", "14", "35.5"),
                SampleRecord("06", "1", "01", "05", "36.1")};
    if (file == "MS241\x8b\x9e.DAT") // 京都
        return {SampleRecord("08", "1", "11", "06", "34.9"),
                SampleRecord("08", "1", "11", "15", "35.1"),
                SampleRecord("08", "1", "11", "01", "34.6")};
    // 中京, whose mark is 名
    return {SampleRecord("07", "5", "12", "13", "34.7"),
            SampleRecord("07", "5", "12", "06", "35.0"),
            SampleRecord("07", "5", "12", "16", "35.4")};
}

// File name -> content after one run of the sample into an empty folder.
inline std::map<std::string, std::string> SampleFilesAfterOneRun() {
    const std::string ms = "MS241", um = "UM241";
    const std::string naka = "\x92\x86", kyo = "\x8b\x9e", mei = "\x96\xbc"; // 中 京 名
    std::map<std::string, std::string> files;
    for (const std::string& mark : {naka, kyo, mei}) {
        std::vector<std::string> lines = SampleRecords(ms + mark + ".DAT");
        lines.push_back("");
        files[ms + mark + ".DAT"] = Lines(lines);
    }
    files[um + naka + ".DAT"] =
        WithMark(WithMark(WithMark(BlankMarkFile(), 1, "07High"), 11, "02Mid "), 13, "00Slow");
    files[um + kyo + ".DAT"] = WithMark(BlankMarkFile(), 11, "02Mid ");
    files[um + mei + ".DAT"] = WithMark(BlankMarkFile(), 60, "07High");
    return files;
}

// After a second run of the same text: the new records in front of the
// whole file of the first run; the marks are the same.
inline std::map<std::string, std::string> SampleFilesAfterTwoRuns() {
    std::map<std::string, std::string> files = SampleFilesAfterOneRun();
    for (auto& [name, content] : files) {
        if (name.rfind("MS", 0) == 0)
            content = Lines(SampleRecords(name)) + content;
    }
    return files;
}

inline std::map<std::string, std::string> FolderFiles(const MemoFolder& folder) {
    std::map<std::string, std::string> files;
    for (const std::string& name : folder.Names())
        files[name] = folder.Read(name);
    return files;
}

} // namespace qorvex::test
