// What checking every memo file before the first write costs: the Exec of
// the 100,000-line race text (200 meetings) into the filled folder, whose
// 400 files are all replaced, with the check and without it, side by side.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "conversion/ConversionRun.h"
#include "conversion/RunCommit.h"
#include "platform/nativepath.h"
#include "support/BenchTable.h"
#include "support/RaceText.h"
#include "support/ScratchFolder.h"

using namespace qorvex;
namespace fs = std::filesystem;

namespace {

const VectorLineSource& Text() {
    static const VectorLineSource text(bench::RaceText(false));
    return text;
}

RunOptions OptionsFor(const fs::path& folder) {
    return {CompleteFolderPath(Cp932FromPath(folder))};
}

// The folder one run of the text leaves, made once.
const fs::path& Filled() {
    static const fs::path folder = [] {
        fs::path made = bench::FreshScratch("-check-seed");
        ConversionRun run;
        CommitPlan(run.Plan(OptionsFor(made), Text()));
        return made;
    }();
    return folder;
}

// Argument: with the check (1) or without (0).
void ExecIntoFilledFolder(benchmark::State& state) {
    const bool check = state.range(0) != 0;
    for (auto _ : state) {
        state.PauseTiming();
        const fs::path folder = bench::FreshScratch("-check-run");
        fs::copy(Filled(), folder);
        // The copy is on the disk before the clock starts.
        ::sync();
        state.ResumeTiming();
        ConversionRun run;
        CommitPlan(run.Plan(OptionsFor(folder), Text()), nullptr, check);
    }
}

// Once a round, the two in turn, so both see the same disk; the best round
// of each counts.
constexpr int kRounds = 5;

const bool registered = [] {
    for (int round = 0; round < kRounds; ++round)
        benchmark::RegisterBenchmark("ExecIntoFilledFolder", ExecIntoFilledFolder)
            ->Arg(0)
            ->Arg(1)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime()
            ->Iterations(1);
    bench::TimeRatio("Exec of 100,000 lines into the filled folder, checking its 400 files "
                     "before the first write vs not",
                     "ExecIntoFilledFolder/1", "ExecIntoFilledFolder/0", 1.1);
    return true;
}();

} // namespace
