// The status bar's cost: moving the caret in a 1,000,000-line text with the
// status read and its texts made on every move (as the main window does on
// the editor's notice), next to the same moves without it.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "app/CaretStatus.h"
#include "app/Messages.h"
#include "editor/EditorConstants.h"
#include "editor/KelEdit.h"
#include "support/BenchHost.h"
#include "support/BenchTable.h"
#include "support/SampleText.h"

using namespace qorvex;
using qorvex::bench::BenchHost;

namespace {

constexpr std::int32_t kLines = 1000000;

struct Editor {
    BenchHost host;
    TKelEdit ed{host};
    app::CaretStatus last;
    std::string caret, count, mode;
};

Editor& Large() {
    static std::unique_ptr<Editor> e;
    if (!e) {
        e = std::make_unique<Editor>();
        e->ed.HandleCreate();
        e->ed.HandleSize(10 + 80 * 6, 4 + 40 * 12);
        e->ed.SetWordWrap(false);
        std::vector<std::string> text;
        text.reserve(kLines);
        for (std::int32_t n = 0; n + 1 < kLines; ++n)
            text.push_back(bench::SampleLine(static_cast<std::size_t>(n)) + "\r\n");
        text.push_back(bench::SampleLine(kLines - 1) + std::string(2, '\0'));
        e->ed.Doc().Lines.Assign(std::move(text));
        e->ed.ResetState();
        e->ed.MoveCaretTo({kLines / 2, 4}, true);
    }
    return *e;
}

// Down then Up in the middle of the text; arg 1 with the status bar.
void CaretMove(benchmark::State& state) {
    Editor& e = Large();
    if (state.range(0)) {
        // As the window does: a part's text is made when it changes.
        e.ed.FOnSelectionChange = [&e](TKelEdit& ed) {
            const app::CaretStatus s = app::ReadCaretStatus(ed);
            if (s.line != e.last.line || s.column != e.last.column)
                app::messages::StatusCaret(e.caret, s.line, s.column);
            if (s.lines != e.last.lines)
                e.count = app::messages::StatusLineCount(s.lines);
            if (s.insert != e.last.insert)
                e.mode = app::messages::StatusInsertMode(s.insert);
            e.last = s;
        };
    } else {
        e.ed.FOnSelectionChange = nullptr;
    }
    for (auto _ : state) {
        e.ed.HandleKeyDown(vk::Down);
        e.ed.HandleKeyDown(vk::Up);
    }
    benchmark::DoNotOptimize(e.caret);
    e.ed.FOnSelectionChange = nullptr;
}
BENCHMARK(CaretMove)->Arg(0)->Arg(1);

const bool registered =
    (bench::TimeRatio("caret move with the status bar vs without: 1,000,000 lines", "CaretMove/1",
                      "CaretMove/0", 1.2),
     true);

} // namespace
