// The batch conversion of a 100,000-line race text (200 meetings, 8,400
// races) into an empty memo folder and again into the filled one, each next
// to a plain write of the same output files with one sync per file; and the
// file operations a run makes per meeting.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "conversion/ConversionRun.h"
#include "conversion/LineSource.h"
#include "platform/nativepath.h"
#include "platform/textfile.h"
#include "support/BenchTable.h"

using namespace qorvex;
namespace fs = std::filesystem;

namespace {

constexpr int kMeetings = 200;
constexpr int kRacesPerMeeting = 42;
constexpr int kHorsesPerRace = 10;

// 年 月 日 回 Ｒ 中山 ペース
const std::string kNen = "\x94\x4e", kGatsu = "\x8c\x8e", kNichi = "\x93\xfa", kKai = "\x89\xf1";
const std::string kRaceMark = "\x82\x71", kNakayama = "\x92\x86\x8e\x52";
const std::string kPace = "\x83\x79\x81\x5b\x83\x58";

// Meetings differ by year (00-99) and meeting number (1-2): 200 file pairs.
std::vector<std::string> RaceText() {
    std::vector<std::string> lines;
    for (int m = 0; m < kMeetings; ++m) {
        char year[8];
        std::snprintf(year, sizeof year, "20%02d", m % 100);
        const std::string meeting = std::to_string(1 + m / 100);
        for (int r = 0; r < kRacesPerMeeting; ++r) {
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
    }
    return lines;
}

const VectorLineSource& Text() {
    static const VectorLineSource text(RaceText());
    return text;
}

fs::path Scratch(const char* name) {
    return fs::temp_directory_path() / ("qorvex-bench-" + std::to_string(::getpid()) + name);
}

void Convert(const fs::path& folder) {
    ConversionRun run;
    run.Exec({CompleteFolderPath(Cp932FromPath(folder))}, Text());
}

using Files = std::map<fs::path, std::string>;

Files FilesOf(const fs::path& folder) {
    Files files;
    for (const auto& e : fs::directory_iterator(folder)) {
        std::ifstream in(e.path(), std::ios::binary);
        files[e.path().filename()] = {std::istreambuf_iterator<char>(in), {}};
    }
    return files;
}

void Fill(const fs::path& folder, const Files& files) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    for (const auto& [name, bytes] : files) {
        std::ofstream(folder / name, std::ios::binary) << bytes;
    }
}

// The folder after one run and after a second one, made once.
struct Outputs {
    Files afterOne;
    Files afterTwo;
};
const Outputs& Expected() {
    static const Outputs out = [] {
        Outputs o;
        const fs::path folder = Scratch("-expected");
        Fill(folder, {});
        Convert(folder);
        o.afterOne = FilesOf(folder);
        Convert(folder);
        o.afterTwo = FilesOf(folder);
        fs::remove_all(folder);
        return o;
    }();
    return out;
}

// What a program that knew the output would do: write each file and sync it.
void PlainWrite(const fs::path& folder, const Files& files) {
    for (const auto& [name, bytes] : files) {
        const int fd = ::open((folder / name).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        if (fd < 0 ||
            ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
            std::abort();
        }
        ::fsync(fd);
        ::close(fd);
    }
}

void PlainWriteOfOutput(benchmark::State& state) {
    const bool filled = state.range(0) != 0;
    const Files& files = filled ? Expected().afterTwo : Expected().afterOne;
    const fs::path folder = Scratch("-plain");
    for (auto _ : state) {
        state.PauseTiming();
        Fill(folder, {});
        state.ResumeTiming();
        PlainWrite(folder, files);
    }
    fs::remove_all(folder);
}

void Conversion(benchmark::State& state) {
    const bool filled = state.range(0) != 0;
    const fs::path folder = Scratch("-run");
    std::map<textfile_testing::FileOp, int> ops;
    for (auto _ : state) {
        state.PauseTiming();
        Fill(folder, filled ? Expected().afterOne : Files{});
        ops.clear();
        textfile_testing::SetHook(
            [&ops](textfile_testing::FileOp op, const std::string&) { ++ops[op]; });
        state.ResumeTiming();
        Convert(folder);
        state.PauseTiming();
        textfile_testing::SetHook(nullptr);
        state.ResumeTiming();
    }
    if (FilesOf(folder) != (filled ? Expected().afterTwo : Expected().afterOne)) {
        state.SkipWithError("the run wrote other files than the first runs");
    }
    fs::remove_all(folder);
    using textfile_testing::FileOp;
    const double opened = ops[FileOp::Read] + ops[FileOp::Create] + ops[FileOp::WriteTemp];
    state.counters["opened"] = opened / kMeetings;
    state.counters["renamed"] = static_cast<double>(ops[FileOp::Rename]) / kMeetings;
    state.counters["synced"] =
        static_cast<double>(ops[FileOp::Flush] + ops[FileOp::SyncFolder]) / kMeetings;
}

// Each into an empty folder (0) and into the filled one (1), timed once a
// repetition: a run takes seconds.
void EmptyAndFilled(benchmark::internal::Benchmark* b) {
    b->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(3);
}
BENCHMARK(PlainWriteOfOutput)->Apply(EmptyAndFilled);
BENCHMARK(Conversion)->Apply(EmptyAndFilled);

const bool registered = [] {
    bench::TimeRatio("conversion of 100,000 lines into an empty folder vs plain write",
                     "Conversion/0", "PlainWriteOfOutput/0", 3.0);
    bench::TimeRatio("conversion of 100,000 lines into the filled folder vs plain write",
                     "Conversion/1", "PlainWriteOfOutput/1", 3.0);
    // A meeting has two memo files: each opened to read (or made, in an
    // empty folder, the blank mark file with a sync) and to write its
    // replacement once, renamed once, with one sync of each replacement and
    // one of the folder.
    for (const char* run : {"Conversion/0", "Conversion/1"}) {
        const std::string where = run[11] == '0' ? "empty folder" : "filled folder";
        bench::Count("files opened per meeting, " + where, run, "opened", 4);
        bench::Count("files replaced per meeting, " + where, run, "renamed", 2);
        bench::Count("syncs per meeting, " + where, run, "synced", 4);
    }
    return true;
}();

} // namespace
