// Start-up under Wine: `qorvex.exe FILE` with a 1,000,000-line file, from
// process creation to the first paint of its text, next to the line store's
// load of the same file in the same Wine run. The Windows driver
// (bench/startup) measures both before this program starts; `make bench`
// names its output in QORVEX_STARTUP_FIGURES. The Exec driver's figures
// (the window's Exec against the batch command) come the same way.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <string>

#include "support/BenchTable.h"

namespace {

// "name seconds" lines; empty when the driver did not run or failed.
const std::map<std::string, double>& Figures() {
    static const std::map<std::string, double> figures = [] {
        std::map<std::string, double> read;
        if (const char* path = std::getenv("QORVEX_STARTUP_FIGURES")) {
            std::ifstream in(path);
            std::string name;
            double seconds = 0;
            while (in >> name >> seconds) {
                read[name] = seconds;
            }
        }
        return read;
    }();
    return figures;
}

void Reported(benchmark::State& state, const char* name) {
    const auto it = Figures().find(name);
    for (auto _ : state) {
    }
    if (it == Figures().end()) {
        state.SkipWithError("the driver under Wine did not run");
        return;
    }
    state.counters["seconds"] = it->second;
}

void StartupLoad(benchmark::State& state) {
    Reported(state, "load_seconds");
}

void Startup(benchmark::State& state) {
    Reported(state, "startup_seconds");
}

void StartupOneLine(benchmark::State& state) {
    Reported(state, "startup_one_line_seconds");
}

void StartupEmptyWindow(benchmark::State& state) {
    Reported(state, "startup_empty_window_seconds");
}

void StartupKept(benchmark::State& state) {
    Reported(state, "startup_kept_seconds");
}

void StartupKeptAdded(benchmark::State& state) {
    Reported(state, "startup_kept_added_seconds");
}

void ExecWindow(benchmark::State& state) {
    Reported(state, "exec_seconds");
}

void ExecBatch(benchmark::State& state) {
    Reported(state, "batch_seconds");
}

BENCHMARK(StartupLoad)->Iterations(1);
BENCHMARK(Startup)->Iterations(1);
BENCHMARK(StartupOneLine)->Iterations(1);
BENCHMARK(StartupEmptyWindow)->Iterations(1);
BENCHMARK(StartupKept)->Iterations(1);
BENCHMARK(StartupKeptAdded)->Iterations(1);
BENCHMARK(ExecWindow)->Iterations(1);
BENCHMARK(ExecBatch)->Iterations(1);

const bool registered = [] {
    qorvex::bench::TimeRatio(
        "qorvex.exe FILE (1,000,000 lines) under Wine, start to first paint of the text, "
        "vs the load of that file",
        "Startup", "StartupLoad", 1.5);
    qorvex::bench::Info("the same start with a one-line file vs the load of the large file",
                        "StartupOneLine", "StartupLoad");
    qorvex::bench::Info("an empty window program's start to first paint under the same Wine "
                        "vs the load of the large file",
                        "StartupEmptyWindow", "StartupLoad");
    qorvex::bench::TimeRatio("what the kept text of 1,000,000 lines adds to the start "
                             "(qorvex.exe with it, less without it) vs the load of that text",
                             "StartupKeptAdded", "StartupLoad", 1.3);
    qorvex::bench::Info("qorvex.exe with the kept text, start to first paint, vs the load",
                        "StartupKept", "StartupLoad");
    qorvex::bench::TimeRatio(
        "Exec of a 1,000,000-line race text in the window under Wine, until \"Complete\", "
        "vs the batch command on the same text",
        "ExecWindow", "ExecBatch", 1.3);
    return true;
}();

} // namespace
