// Keystrokes in a 1,000,000-row text next to the same keystrokes in a
// 100-row text: each operation is timed alone (the untimed step after it
// takes the text back), in the middle and at the end, wrap off and on.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "editor/EditorConstants.h"
#include "editor/KelEdit.h"
#include "linestore/RowFormat.h"
#include "support/BenchHost.h"
#include "support/BenchTable.h"
#include "support/SampleText.h"

using namespace qorvex;
using qorvex::bench::BenchHost;

namespace {

constexpr std::int32_t kSmall = 100;
constexpr std::int32_t kLarge = 1000000;
constexpr std::int32_t kStep = 10000;
constexpr std::int32_t kPage = 40; // rows in the benchmark's window

struct Editor {
    BenchHost host;
    TKelEdit ed{host};
    std::int32_t row = 0; // where each operation starts
    std::int32_t col = 0;
};

// The lines of a text: the sample lines (every eighth one wider than a row)
// or race lines of 24 to 81 bytes (about one in six wider).
enum class Lines { Sample, Race };

// A text of about `rows` display rows with the caret in the middle or at the
// end; built once per shape and shared by the operations.
Editor& EditorFor(std::int32_t rows, bool wrap, bool atEnd, Lines kind = Lines::Sample) {
    static std::map<std::tuple<std::int32_t, bool, bool, Lines>, std::unique_ptr<Editor>> editors;
    auto& slot = editors[{rows, wrap, atEnd, kind}];
    if (!slot) {
        // Only one large text lives at a time.
        if (rows == kLarge) {
            for (auto& [key, e] : editors) {
                if (std::get<0>(key) == kLarge) {
                    e.reset();
                }
            }
        }
        slot = std::make_unique<Editor>();
        Editor& e = *slot;
        e.ed.HandleCreate();
        e.ed.HandleSize(10 + 80 * 6, 4 + 40 * 12);
        e.ed.SetWordWrap(false);
        e.ed.SetColumn(72);
        // With wrap on every eighth sample line takes two rows, and nine
        // race lines in 58.
        const auto lines = static_cast<std::size_t>(!wrap                   ? rows
                                                    : kind == Lines::Sample ? rows * 8LL / 9
                                                                            : rows * 58LL / 67);
        const auto line = [kind](std::size_t n) {
            return kind == Lines::Sample ? bench::SampleLine(n) : bench::RaceLine(n);
        };
        std::vector<std::string> text;
        text.reserve(lines);
        // Every text ends in the same lines, the last one wider than the
        // window with wrap off, so that an operation at the end does the
        // same work (scrolling sideways included) whatever the text's size.
        const std::size_t first = kLarge - lines;
        for (std::size_t n = first; n + 1 < kLarge; ++n) {
            text.push_back(line(n) + "\r\n");
        }
        // Race texts end in a line wider than a row: Return at the end
        // goes in after its cut.
        std::size_t last = kLarge - 1;
        while (kind == Lines::Race && line(last).size() <= 72) {
            ++last;
        }
        text.push_back(line(last) + std::string(2, '\0'));
        e.ed.Doc().Lines.Assign(std::move(text));
        if (wrap) {
            e.ed.ChangeWrapMode(true);
        }
        e.ed.ResetState();
        e.row = atEnd ? e.ed.Doc().Lines.Count() - 1 : e.ed.Doc().Lines.Count() / 2;
        // In a race text the middle place is on the first row of a line
        // wider than a row, so that an edit there re-cuts two rows.
        while (wrap && kind == Lines::Race && !atEnd && HasLineEnd(e.ed.Doc().Lines.Get(e.row))) {
            ++e.row;
        }
        // Middle: after the first few characters; end: at the end of the text.
        const auto len = static_cast<std::int32_t>(e.ed.Doc().Lines.Get(e.row).size()) - 2;
        e.col = atEnd ? len : 2;
        e.ed.MoveCaretTo({e.row, e.col}, true);
    }
    return *slot;
}

struct Op {
    const char* name;
    std::function<void(Editor&)> prepare; // untimed, before
    std::function<void(Editor&)> run;     // timed
    std::function<void(Editor&)> restore; // untimed, after
};

void Nothing(Editor&) {}

// Takes back what the operation recorded.
std::function<void(Editor&)> UndoAll(std::size_t* before) {
    return [before](Editor& e) {
        while (e.ed.History().Records().size() > *before) {
            e.ed.Undo();
        }
    };
}

std::vector<Op> Operations() {
    static std::size_t historySize = 0;
    auto remember = [](Editor& e) { historySize = e.ed.History().Records().size(); };
    const auto undo = UndoAll(&historySize);
    const std::string line80 = std::string(78, 'p') + "\r\n";
    return {
        {"type char", remember, [](Editor& e) { e.ed.HandleChar('a'); }, undo},
        {"Return", remember, [](Editor& e) { e.ed.HandleKeyDown(vk::Return); }, undo},
        {"Backspace", remember, [](Editor& e) { e.ed.HandleKeyDown(vk::Back); }, undo},
        // Delete, Shift+Down and Page Down start a little before the place,
        // so that at the end of the text they have something to do.
        {"Delete",
         [=](Editor& e) {
             remember(e);
             e.ed.MoveCaretTo({e.row, e.col - 1}, true);
         },
         [](Editor& e) { e.ed.HandleKeyDown(vk::Delete); },
         [=](Editor& e) {
             undo(e);
             e.ed.MoveCaretTo({e.row, e.col}, true);
         }},
        {"Undo", [](Editor& e) { e.ed.HandleChar('a'); }, [](Editor& e) { e.ed.Undo(); }, Nothing},
        {"paste 80-byte line",
         [=](Editor& e) {
             historySize = e.ed.History().Records().size();
             e.host.clipboard = line80;
         },
         [](Editor& e) { e.ed.PasteFromClipboard(); }, undo},
        {"Shift+Down",
         [](Editor& e) {
             e.ed.MoveCaretTo({e.row - 1, e.col}, true);
             e.host.SetShift(true);
         },
         [](Editor& e) { e.ed.HandleKeyDown(vk::Down); },
         [](Editor& e) {
             e.host.SetShift(false);
             e.ed.MoveCaretTo({e.row, e.col}, true);
         }},
        {"Page Down",
         [](Editor& e) {
             e.ed.MoveCaretTo({e.row - 2 * kPage, e.col}, true);
         },
         [](Editor& e) { e.ed.HandleKeyDown(vk::Next); },
         [](Editor& e) {
             e.ed.MoveCaretTo({e.row, e.col}, true);
         }},
    };
}

void RunOp(benchmark::State& state, const Op& op, std::int32_t rows, bool wrap, bool atEnd,
           Lines kind = Lines::Sample) {
    Editor& e = EditorFor(rows, wrap, atEnd, kind);
    std::vector<double> times;
    times.reserve(static_cast<std::size_t>(state.max_iterations));
    for (auto _ : state) {
        op.prepare(e);
        const auto t0 = std::chrono::steady_clock::now();
        op.run(e);
        const auto t1 = std::chrono::steady_clock::now();
        op.restore(e);
        const double t = std::chrono::duration<double>(t1 - t0).count();
        state.SetIterationTime(t);
        times.push_back(t);
    }
    // The median keystroke: on a shared machine a few keystrokes wait for
    // the processor, which says nothing about the editor.
    std::nth_element(times.begin(), times.begin() + static_cast<std::ptrdiff_t>(times.size() / 2),
                     times.end());
    state.counters["seconds"] = times[times.size() / 2];
    // Every operation is taken back: the caret must be where it started.
    if (e.ed.Doc().FCaret.Row != e.row || e.ed.Doc().FCaret.Col != e.col) {
        state.SkipWithError("the operation was not taken back");
    }
}

// Registered in the order the table lists them; each large text is built
// once for its eight operations.
const bool registered = [] {
    for (const bool wrap : {false, true}) {
        for (const bool atEnd : {false, true}) {
            const std::string where =
                std::string(atEnd ? "end" : "middle") + (wrap ? ", wrap on" : ", wrap off");
            for (const Op& op : Operations()) {
                std::string names[2];
                for (const std::int32_t rows : {kSmall, kLarge}) {
                    const std::string name =
                        std::string("key/") + op.name + "/" + where + "/" + std::to_string(rows);
                    names[rows == kLarge ? 1 : 0] = name;
                    benchmark::RegisterBenchmark(name.c_str(),
                                                 [op, rows, wrap, atEnd](benchmark::State& s) {
                                                     RunOp(s, op, rows, wrap, atEnd);
                                                 })
                        ->UseManualTime()
                        ->Iterations(2000)
                        ->Repetitions(3);
                }
                bench::TimeRatio(std::string(op.name) + ", " + where + ": 1,000,000 rows vs 100",
                                 names[1], names[0], 2.0);
                // A cost that comes with the second row block shows as a
                // step already at 10,000 rows; race lines, some wider than
                // a row, make the wrap-on edits re-cut lines of two rows.
                const std::string_view name = op.name;
                if (wrap && ((name == "Backspace" && !atEnd) || (name == "Return" && atEnd))) {
                    const std::string step =
                        std::string("key/") + op.name + "/" + where + "/" + std::to_string(kStep);
                    benchmark::RegisterBenchmark(step.c_str(),
                                                 [op, wrap, atEnd](benchmark::State& s) {
                                                     RunOp(s, op, kStep, wrap, atEnd);
                                                 })
                        ->UseManualTime()
                        ->Iterations(2000)
                        ->Repetitions(3);
                    bench::TimeRatio(std::string(op.name) + ", " + where + ": 10,000 rows vs 100",
                                     step, names[0], 2.0);
                    std::string race[3];
                    for (const std::int32_t rows : {kSmall, kStep, kLarge}) {
                        const std::string raceName = std::string("key/") + op.name + "/" + where +
                                                     "/race lines/" + std::to_string(rows);
                        race[rows == kSmall ? 0 : rows == kStep ? 1 : 2] = raceName;
                        benchmark::RegisterBenchmark(raceName.c_str(),
                                                     [op, rows, wrap, atEnd](benchmark::State& s) {
                                                         RunOp(s, op, rows, wrap, atEnd,
                                                               Lines::Race);
                                                     })
                            ->UseManualTime()
                            ->Iterations(2000)
                            ->Repetitions(3);
                    }
                    const std::string what =
                        std::string(op.name) + ", " + where + ", race lines of 24-81 bytes: ";
                    bench::TimeRatio(what + "10,000 rows vs 100", race[1], race[0], 2.0);
                    bench::TimeRatio(what + "1,000,000 rows vs 100", race[2], race[0], 2.0);
                }
            }
        }
    }
    return true;
}();

} // namespace
