// Shift+Down held: one key step extends the selection by a row (two once the
// key repeats at the view's edge) and the window repaints what scrolled.
// Run over texts of 1,000 and 100,000 rows side by side; the cost of a step
// must not depend on the length of the text.

#include <benchmark/benchmark.h>

#include "editor/KelEdit.h"
#include "support/BenchTable.h"
#include "support/HeadlessHost.h"

#include <string>
#include <vector>

using namespace qorvex;

namespace {

// Race-text-like rows: a number, Shift-JIS horse names and figures.
std::vector<std::string> SampleRows(int count) {
    const std::string name = "\x83\x5C\x81\x5B\x83\x58\x83\x41" /* ソースア */;
    std::vector<std::string> rows;
    rows.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        std::string row = std::to_string(i % 18 + 1) + " " + name + " 35.2 1:34.5";
        row += i + 1 < count ? std::string("\r\n") : std::string(2, '\0');
        rows.push_back(std::move(row));
    }
    return rows;
}

void BM_ShiftDownHeld(benchmark::State& state) {
    test::HeadlessHost host;
    TKelEdit ed(host);
    ed.HandleCreate();
    ed.HandleSize(510, 20 * 12 + 4); // 20 rows, as in the main window
    ed.SetWordWrap(false);
    ed.Doc().Lines.Assign(SampleRows(static_cast<int>(state.range(0))));
    ed.ResetState();
    ed.UpdateVertScrollBar(true);
    ed.RepaintAll();
    host.SetShift(true);
    const std::int32_t last = ed.Doc().Lines.Count() - 1;
    for (auto _ : state) {
        if (ed.Doc().FCaret.Row == last) {
            // The short text runs out: start again from the top.
            state.PauseTiming();
            host.SetShift(false);
            ed.KeyUp(vk::Down);
            ed.MoveTextStart();
            host.SetShift(true);
            state.ResumeTiming();
        }
        ed.HandleKeyDown(vk::Down); // held: no key release in between
        if (!host.invalidated.empty())
            ed.Paint(); // the window's paint request after a scroll
        host.ClearLog();
    }
    state.counters["rows"] = static_cast<double>(ed.Doc().Lines.Count());
}

} // namespace

// 10,000 steps of the held key on each text.
BENCHMARK(BM_ShiftDownHeld)->Arg(1000)->Arg(100000)->Iterations(10000);

namespace {
const bool registered = (bench::TimeRatio("Shift+Down held (with repaint): 100,000 rows vs 1,000",
                                          "BM_ShiftDownHeld/100000", "BM_ShiftDownHeld/1000", 2.0),
                         true);
} // namespace
