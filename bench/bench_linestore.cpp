// Loading a 100 MB Shift-JIS text file with CR LF breaks into the line list,
// measured next to a plain read of the same file into one string. Both run
// on a warm file cache; the figure that matters is their ratio.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

#include "linestore/Kelstrings.h"
#include "platform/nativepath.h"

using namespace qorvex;

namespace {

constexpr std::size_t kFileSize = 100u * 1000u * 1000u;

std::filesystem::path gFile;
std::string gFileName; // CP932

// Race-text-like lines: a Shift-JIS horse name and comment of varying length.
void WriteSampleFile(const std::filesystem::path& path) {
    // 中 山 競 馬 ソ ー ス ア イ ウ
    const std::string kana[] = {"\x92\x86", "\x8E\x52", "\x8B\xA3", "\x94\x6E", "\x83\x5C",
                                "\x81\x5B", "\x83\x58", "\x83\x41", "\x83\x43", "\x83\x45"};
    std::string block;
    std::size_t written = 0;
    std::ofstream out(path, std::ios::binary);
    for (std::size_t n = 0; written < kFileSize; ++n) {
        std::string line = std::to_string(n % 18 + 1) + " ";
        const std::size_t chars = 4 + (n * 7919) % 29; // 4 to 32 double-byte characters
        for (std::size_t c = 0; c < chars; ++c) {
            line += kana[(n + c * 3) % 10];
        }
        line += " 35.2 1:34.5\r\n";
        if (written + line.size() > kFileSize) {
            line.assign(kFileSize - written - 2, 'x');
            line += "\r\n";
        }
        block += line;
        written += line.size();
        if (block.size() > (1u << 20)) {
            out.write(block.data(), static_cast<std::streamsize>(block.size()));
            block.clear();
        }
    }
    out.write(block.data(), static_cast<std::streamsize>(block.size()));
}

void BM_PlainRead(benchmark::State& state) {
    for (auto _ : state) {
        std::ifstream in(gFile, std::ios::binary);
        std::string bytes(static_cast<std::size_t>(std::filesystem::file_size(gFile)), '\0');
        in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        benchmark::DoNotOptimize(bytes.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kFileSize));
}
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0)->Repetitions(3);

void BM_LoadFromFile(benchmark::State& state) {
    std::int32_t lines = 0;
    for (auto _ : state) {
        TKelStrings list;
        list.LoadFromFile(gFileName);
        lines = list.Count();
        benchmark::DoNotOptimize(lines);
    }
    state.counters["lines"] = lines;
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kFileSize));
}
BENCHMARK(BM_LoadFromFile)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0)
    ->Repetitions(3);

// The console report, plus the two figures and their ratio at the end (best
// repetition of each).
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && run.iterations > 0) {
                // The best repetition: other work on the machine only adds time.
                const auto n = static_cast<double>(run.iterations);
                const std::pair<double, double> time{run.real_accumulated_time / n,
                                                     run.cpu_accumulated_time / n};
                const auto [it, added] = times_.try_emplace(run.run_name.function_name, time);
                if (!added) {
                    it->second.first = std::min(it->second.first, time.first);
                    it->second.second = std::min(it->second.second, time.second);
                }
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void PrintRatio() const {
        const auto read = times_.find("BM_PlainRead");
        const auto load = times_.find("BM_LoadFromFile");
        if (read == times_.end() || load == times_.end()) {
            return;
        }
        const auto& [readReal, readCpu] = read->second;
        const auto& [loadReal, loadCpu] = load->second;
        std::printf("\n100 MB Shift-JIS CR LF file:\n"
                    "  wall time: plain read %.1f ms, LoadFromFile %.1f ms, ratio %.2f\n"
                    "  CPU time:  plain read %.1f ms, LoadFromFile %.1f ms, ratio %.2f\n",
                    readReal * 1e3, loadReal * 1e3, loadReal / readReal, readCpu * 1e3,
                    loadCpu * 1e3, loadCpu / readCpu);
    }

private:
    std::map<std::string, std::pair<double, double>> times_; // wall, CPU seconds per run
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    gFile = std::filesystem::temp_directory_path() /
            ("qorvex-bench-linestore-" + std::to_string(::getpid()) + ".txt");
    gFileName = Cp932FromPath(gFile);
    WriteSampleFile(gFile);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio();
    std::filesystem::remove(gFile);
    benchmark::Shutdown();
    return 0;
}
