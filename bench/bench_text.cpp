// Whole texts: a 100 MB Shift-JIS file loaded into the line store, loaded
// and wrapped at Column 72, and pasted into the empty editor through the
// main window's Paste (wrap off and on), each next to one read of the same
// file into memory just allocated; and the memory the store holds at rest
// and at the peak of a paste.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <memory>
#include <string>
#include <unistd.h>

#include "editor/KelEdit.h"
#include "linestore/Kelstrings.h"
#include "platform/nativepath.h"
#include "support/BenchHost.h"
#include "support/BenchTable.h"
#include "support/SampleText.h"

using namespace qorvex;
using qorvex::bench::BenchHost;

namespace {

constexpr std::size_t kFileSize = 100u * 1000u * 1000u;

// The sample file, written on first use and removed at exit.
class SampleFile {
public:
    static const SampleFile& Get() {
        static const SampleFile file;
        return file;
    }
    ~SampleFile() {
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
    }
    std::filesystem::path path;
    std::string name; // CP932

private:
    SampleFile() {
        path = std::filesystem::temp_directory_path() /
               ("qorvex-bench-" + std::to_string(::getpid()) + ".txt");
        name = Cp932FromPath(path);
        std::ofstream out(path, std::ios::binary);
        std::string block;
        std::size_t written = 0;
        for (std::size_t n = 0; written < kFileSize; ++n) {
            std::string line = bench::SampleLine(n) + "\r\n";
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
};

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes(static_cast<std::size_t>(std::filesystem::file_size(path)), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

// Every timed step starts from a heap that has given its free memory back,
// so that no step gets pages an earlier one touched for free.
void ReleaseFreeMemory(benchmark::State& state) {
    state.PauseTiming();
    malloc_trim(0);
    state.ResumeTiming();
}

// One read of the whole file into `bytes` (`size` long); false when it fails.
bool ReadInto(const std::filesystem::path& path, char* bytes, std::size_t size) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0) {
        return false;
    }
    std::size_t got = 0;
    while (got < size) {
        const ssize_t n = ::read(fd, bytes + got, size - got);
        if (n <= 0) {
            break;
        }
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    return got == size;
}

// The floor of every whole-text figure: one read of the file into memory
// just allocated and never touched before. It pays once for the fresh pages,
// as the store must, and for nothing else.
void PlainRead(benchmark::State& state) {
    const SampleFile& file = SampleFile::Get();
    const auto size = static_cast<std::size_t>(std::filesystem::file_size(file.path));
    for (auto _ : state) {
        ReleaseFreeMemory(state);
        const auto bytes = std::make_unique_for_overwrite<char[]>(size);
        if (!ReadInto(file.path, bytes.get(), size)) {
            state.SkipWithError("the sample file could not be read");
        }
        benchmark::DoNotOptimize(bytes.get());
    }
}

// For information beside it: the read into a new buffer the program fills
// first (two passes over fresh memory), and into a buffer whose pages were
// touched before the timing.
void PlainReadFilled(benchmark::State& state) {
    const SampleFile& file = SampleFile::Get();
    for (auto _ : state) {
        ReleaseFreeMemory(state);
        const std::string bytes = ReadAll(file.path);
        benchmark::DoNotOptimize(bytes.data());
    }
}

void PlainReadTouched(benchmark::State& state) {
    const SampleFile& file = SampleFile::Get();
    std::string bytes(static_cast<std::size_t>(std::filesystem::file_size(file.path)), '\0');
    for (auto _ : state) {
        if (!ReadInto(file.path, bytes.data(), bytes.size())) {
            state.SkipWithError("the sample file could not be read");
        }
        benchmark::DoNotOptimize(bytes.data());
    }
}

void Load(benchmark::State& state) {
    const SampleFile& file = SampleFile::Get();
    double rest = 0;
    for (auto _ : state) {
        ReleaseFreeMemory(state);
        const std::size_t before = bench::HeapBytes();
        TKelStrings list;
        list.LoadFromFile(file.name);
        // Memory at rest over the text, less 16 bytes a row.
        const double held = static_cast<double>(bench::HeapBytes() - before);
        rest = (held - 16.0 * list.Count()) / static_cast<double>(kFileSize);
    }
    state.counters["rest"] = rest;
}

void Prepare(TKelEdit& ed, bool wrap) {
    ed.HandleCreate();
    ed.HandleSize(10 + 80 * 6, 4 + 40 * 12);
    ed.SetWordWrap(false);
    ed.SetColumn(72);
    ed.SetWordWrap(wrap);
}

void LoadAndWrap(benchmark::State& state) {
    const SampleFile& file = SampleFile::Get();
    for (auto _ : state) {
        ReleaseFreeMemory(state);
        BenchHost host;
        TKelEdit ed(host);
        Prepare(ed, false);
        ed.Doc().Lines.LoadFromFile(file.name);
        ed.SetWordWrap(true);
        benchmark::DoNotOptimize(ed.Doc().Lines.Count());
    }
}

void Paste(benchmark::State& state, bool wrap) {
    const SampleFile& file = SampleFile::Get();
    double peak = 0;
    for (auto _ : state) {
        state.PauseTiming();
        BenchHost host;
        host.clipboard = ReadAll(file.path);
        auto ed = std::make_unique<TKelEdit>(host);
        Prepare(*ed, wrap);
        malloc_trim(0);
        const std::size_t before = bench::HeapBytes();
        bench::ResetPeak();
        state.ResumeTiming();
        // The main window's Paste: the clipboard's text, then a line break.
        ed->PasteFromClipboard();
        ed->InsertString("\r\n");
        state.PauseTiming();
        peak =
            static_cast<double>(bench::PeakHeapBytes() - before) / static_cast<double>(kFileSize);
        ed.reset();
        state.ResumeTiming();
    }
    state.counters["peak"] = peak;
}

BENCHMARK(PlainRead)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3)->Repetitions(3);
BENCHMARK(PlainReadFilled)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3)
    ->Repetitions(3);
BENCHMARK(PlainReadTouched)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3)
    ->Repetitions(3);
BENCHMARK(Load)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(3);
BENCHMARK(LoadAndWrap)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(2);
BENCHMARK_CAPTURE(Paste, WrapOff, false)
    ->Name("PasteWrapOff")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(2);
BENCHMARK_CAPTURE(Paste, WrapOn, true)
    ->Name("PasteWrapOn")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(2);

const bool registered = [] {
    bench::Info("read into a new buffer filled first vs plain read (one read into fresh memory)",
                "PlainReadFilled", "PlainRead");
    bench::Info("plain read into a buffer touched before vs plain read", "PlainReadTouched",
                "PlainRead");
    bench::TimeRatio("load 100 MB file vs plain read", "Load", "PlainRead", 1.3);
    bench::TimeRatio("load + whole-text wrap (Column 72) vs plain read", "LoadAndWrap", "PlainRead",
                     2.0);
    bench::TimeRatio("main window Paste of 100 MB (paste + line break), wrap off, vs plain read",
                     "PasteWrapOff", "PlainRead", 1.5);
    bench::TimeRatio("main window Paste of 100 MB (paste + line break), wrap on, vs plain read",
                     "PasteWrapOn", "PlainRead", 2.5);
    bench::CounterRatio("memory at rest: (heap - 16 B/row) / text", "Load", "rest", 1.5);
    bench::CounterRatio("memory peak during a paste (wrap off) / text", "PasteWrapOff", "peak",
                        3.0);
    bench::CounterRatio("memory peak during a paste (wrap on) / text", "PasteWrapOn", "peak", 3.0);
    return true;
}();

} // namespace
