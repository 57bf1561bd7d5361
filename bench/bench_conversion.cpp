// The conversion of a 100,000-line race text (200 meetings, 8,400 races),
// grouped by meeting and interleaved race by race as result pages list
// them, into an empty memo folder and again into the filled one, each next
// to a plain write of the same output files with one sync per file; and the
// file operations a run makes.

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
#include "support/RaceText.h"
#include "support/ScratchFolder.h"

using namespace qorvex;
namespace fs = std::filesystem;

namespace {

using bench::FreshScratch;
using bench::kMeetings;
using bench::RaceText;

const VectorLineSource& Text(bool interleaved) {
    static const VectorLineSource grouped(RaceText(false));
    static const VectorLineSource byRace(RaceText(true));
    return interleaved ? byRace : grouped;
}

void Convert(const fs::path& folder, bool interleaved = false) {
    ConversionRun run;
    run.Exec({CompleteFolderPath(Cp932FromPath(folder))}, Text(interleaved));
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
    for (const auto& [name, bytes] : files) {
        std::ofstream(folder / name, std::ios::binary) << bytes;
    }
    // The filling is on the disk before the clock starts, not written out
    // beside the run.
    ::sync();
}

// The folder after one run and after a second one, made once.
struct Outputs {
    Files afterOne;
    Files afterTwo;
};
const Outputs& Expected() {
    static const Outputs out = [] {
        Outputs o;
        const fs::path folder = FreshScratch("-expected");
        Convert(folder);
        o.afterOne = FilesOf(folder);
        Convert(folder);
        o.afterTwo = FilesOf(folder);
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
    for (auto _ : state) {
        state.PauseTiming();
        const fs::path folder = FreshScratch("-plain");
        state.ResumeTiming();
        PlainWrite(folder, files);
    }
}

// Arguments: into the filled folder (1) or an empty one (0); the text
// interleaved race by race (1) or grouped by meeting (0).
void Conversion(benchmark::State& state) {
    const bool filled = state.range(0) != 0;
    const bool interleaved = state.range(1) != 0;
    fs::path folder;
    std::map<textfile_testing::FileOp, int> ops;
    for (auto _ : state) {
        state.PauseTiming();
        folder = FreshScratch("-run");
        if (filled)
            Fill(folder, Expected().afterOne);
        ops.clear();
        textfile_testing::SetHook(
            [&ops](textfile_testing::FileOp op, const std::string&) { ++ops[op]; });
        state.ResumeTiming();
        Convert(folder, interleaved);
        state.PauseTiming();
        textfile_testing::SetHook(nullptr);
        state.ResumeTiming();
    }
    if (FilesOf(folder) != (filled ? Expected().afterTwo : Expected().afterOne)) {
        state.SkipWithError("the run wrote other files than the first runs");
    }
    using textfile_testing::FileOp;
    state.counters["opened"] = ops[FileOp::Read] + ops[FileOp::Create] + ops[FileOp::WriteTemp];
    state.counters["renamed"] = ops[FileOp::Rename];
    state.counters["synced"] = ops[FileOp::Flush] + ops[FileOp::SyncFolder];
}

// Timed once a round, each run writing its 400 files. The plain writes and
// the runs take turns, round after round, so that the disk's better and
// worse spells fall on both alike; the best round of each counts.
constexpr int kRounds = 7;

const bool registered = [] {
    for (int round = 0; round < kRounds; ++round) {
        benchmark::RegisterBenchmark("PlainWriteOfOutput", PlainWriteOfOutput)
            ->Arg(0)
            ->Arg(1)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(1);
        benchmark::RegisterBenchmark("Conversion", Conversion)
            ->ArgsProduct({{0, 1}, {0, 1}})
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(1);
    }
    struct Case {
        const char* run;
        const char* plain;
        const char* what;
    };
    const Case cases[] = {
        {"Conversion/0/0", "PlainWriteOfOutput/0", "grouped, into an empty folder"},
        {"Conversion/1/0", "PlainWriteOfOutput/1", "grouped, into the filled folder"},
        {"Conversion/0/1", "PlainWriteOfOutput/0", "interleaved, into an empty folder"},
        {"Conversion/1/1", "PlainWriteOfOutput/1", "interleaved, into the filled folder"},
    };
    for (const Case& c : cases)
        bench::TimeRatio(std::string("conversion of 100,000 lines, ") + c.what + " vs plain write",
                         c.run, c.plain, 1.5);
    // Each of the 400 memo files read once (none in an empty folder), its
    // replacement written, flushed and renamed once, and one folder sync:
    // whatever the order of the races.
    for (const Case& c : cases) {
        bench::Count(std::string("files opened per run, ") + c.what, c.run, "opened",
                     4 * kMeetings);
        bench::Count(std::string("files replaced per run, ") + c.what, c.run, "renamed",
                     2 * kMeetings);
        bench::Count(std::string("syncs per run, ") + c.what, c.run, "synced", 2 * kMeetings + 1);
    }
    return true;
}();

} // namespace
