// Daily use: the main window's Paste of a decade of race text (50 MB), its
// Undo and its Redo, each against the paste itself; and saving a
// 1,000,000-line text (temporary file, flush, rename) against a plain write
// and sync of the same bytes.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <filesystem>
#include <malloc.h>
#include <memory>
#include <string>
#include <unistd.h>

#include "app/PasteCommand.h"
#include "app/TextDocument.h"
#include "editor/KelEdit.h"
#include "support/BenchHost.h"
#include "support/BenchTable.h"
#include "support/SampleText.h"

using namespace qorvex;
using qorvex::bench::BenchHost;

namespace {

constexpr std::size_t kDecadeBytes = 50u * 1000u * 1000u;
constexpr std::size_t kSavedLines = 1000000;

const std::string& DecadeText() {
    static const std::string text = [] {
        std::string t;
        t.reserve(kDecadeBytes + 200);
        for (std::size_t n = 0; t.size() < kDecadeBytes; ++n) {
            t += bench::SampleLine(n);
            t += "\r\n";
        }
        return t;
    }();
    return text;
}

// The main window's editor: wrap off, its history's budget.
std::unique_ptr<TKelEdit> MainEditor(BenchHost& host) {
    auto ed = std::make_unique<TKelEdit>(host);
    ed->HandleCreate();
    ed->HandleSize(10 + 80 * 6, 4 + 40 * 12);
    ed->SetWordWrap(false);
    ed->Doc().FHistory.SetLimit(256 << 20);
    return ed;
}

enum class Timed { Paste, Undo, Redo };

void Decade(benchmark::State& state, Timed timed) {
    for (auto _ : state) {
        state.PauseTiming();
        BenchHost host;
        host.clipboard = DecadeText();
        auto ed = MainEditor(host);
        malloc_trim(0);
        if (timed == Timed::Paste)
            state.ResumeTiming();
        app::PasteKeepingLines(*ed);
        if (timed == Timed::Undo)
            state.ResumeTiming();
        if (timed != Timed::Paste)
            ed->Undo();
        if (timed == Timed::Redo)
            state.ResumeTiming();
        if (timed == Timed::Redo)
            ed->Redo();
        state.PauseTiming();
        // After an Undo the text is empty again; otherwise the paste is in.
        const bool empty = ed->Doc().Lines.Count() < 2;
        ed.reset();
        state.ResumeTiming();
        if (empty != (timed == Timed::Undo)) {
            state.SkipWithError("the text is not what the timed command leaves");
            break;
        }
    }
}

std::filesystem::path TempFile(const char* what) {
    return std::filesystem::temp_directory_path() /
           ("qorvex-bench-" + std::to_string(::getpid()) + "-" + what + ".txt");
}

// An editor holding a 1,000,000-line race text, made once.
TKelEdit& SavedEditor() {
    static BenchHost host;
    static const std::unique_ptr<TKelEdit> ed = [] {
        auto e = MainEditor(host);
        std::string text;
        for (std::size_t n = 0; n < kSavedLines; ++n) {
            text += bench::SampleLine(n);
            text += "\r\n";
        }
        e->PasteText(text);
        return e;
    }();
    return *ed;
}

void Save(benchmark::State& state) {
    TKelEdit& ed = SavedEditor();
    const std::filesystem::path file = TempFile("save");
    for (auto _ : state)
        app::SaveEditorText(ed, file);
    std::filesystem::remove(file);
}

// The floor: the same bytes written to a file and synced, nothing else.
// Made once, as the editor is: neither side pays for fresh memory.
void PlainWriteSync(benchmark::State& state) {
    static const std::string bytes = app::EditorFileBytes(SavedEditor());
    const std::filesystem::path file = TempFile("plain");
    for (auto _ : state) {
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        std::size_t done = 0;
        while (fd >= 0 && done < bytes.size()) {
            const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
            if (n <= 0)
                break;
            done += static_cast<std::size_t>(n);
        }
        if (fd < 0 || done != bytes.size() || ::fsync(fd) != 0)
            state.SkipWithError("the plain write failed");
        if (fd >= 0)
            ::close(fd);
    }
    std::filesystem::remove(file);
}

// One timed pass over fresh state per repetition, in wall time.
void OncePerRepetition(benchmark::internal::Benchmark* b, int repetitions) {
    b->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1)->Repetitions(repetitions);
}
void ThreeTimes(benchmark::internal::Benchmark* b) {
    OncePerRepetition(b, 3);
}
void FiveTimes(benchmark::internal::Benchmark* b) {
    OncePerRepetition(b, 5);
}

BENCHMARK_CAPTURE(Decade, Paste, Timed::Paste)->Name("DecadePaste")->Apply(ThreeTimes);
BENCHMARK_CAPTURE(Decade, Undo, Timed::Undo)->Name("DecadeUndo")->Apply(ThreeTimes);
BENCHMARK_CAPTURE(Decade, Redo, Timed::Redo)->Name("DecadeRedo")->Apply(ThreeTimes);
BENCHMARK(Save)->Apply(FiveTimes);
BENCHMARK(PlainWriteSync)->Apply(FiveTimes);

const bool registered = [] {
    bench::TimeRatio("Undo of the main window's Paste of 50 MB vs the paste", "DecadeUndo",
                     "DecadePaste", 2.0);
    bench::TimeRatio("Redo of the main window's Paste of 50 MB vs the paste", "DecadeRedo",
                     "DecadePaste", 2.0);
    bench::TimeRatio("Ctrl+S of a 1,000,000-line text (temporary file, flush, rename) "
                     "vs a plain write + sync of the same bytes",
                     "Save", "PlainWriteSync", 1.5);
    return true;
}();

} // namespace
