// The shared main of the benchmark program: runs every registered benchmark
// quietly, then prints one table of ratios and goals.

#include "support/BenchTable.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <utility>
#include <vector>

namespace qorvex::bench {

namespace {

// One table row. The functions below fill it by position, so the order of the first five fields
// matters to them. The benchmark names must match the keys the reporter builds, arguments
// included, or the row reads "not measured".
struct Figure {
    std::string name;
    std::string measured;
    std::string baseline; // empty: a counter row
    std::string counter;
    double goal = 0;
    bool isCount = false; // shown as a plain number
    bool isInfo = false;  // no goal
};

// The list is built on first use, so registrations made during static initialisation in other
// source files find it ready, whatever order those files are initialised in.
std::vector<Figure>& Figures() {
    static std::vector<Figure> figures;
    return figures;
}

// Keeps the best repetition's time and the last counters of each benchmark;
// prints only a dot per run so that the table stands alone.
class TableReporter : public benchmark::BenchmarkReporter {
public:
    // Returning false here would make the library skip the benchmarks.
    bool ReportContext(const Context&) override { return true; }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // Aggregate rows such as mean or median are left out, as are failed runs, and a run
            // without iterations would divide by zero below.
            if (run.run_type != Run::RT_Iteration || run.iterations <= 0 || run.error_occurred) {
                continue;
            }
            // Benchmarks with arguments are named "function/argument".
            std::string name = run.run_name.function_name;
            if (!run.run_name.args.empty()) {
                name += "/" + run.run_name.args;
            }
            // A benchmark may report its own typical time (a median).
            const auto own = run.counters.find("seconds");
            // The accumulated time covers the whole run, so 2 s over 1000 iterations is stored as
            // 0.002 s.
            const double t = own != run.counters.end()
                                 ? own->second.value
                                 : run.real_accumulated_time / static_cast<double>(run.iterations);
            // An existing entry is left untouched by try_emplace and then lowered if needed:
            // repetitions of 3, 2 and 4 ms end as 2 ms.
            const auto [it, added] = times_.try_emplace(name, t);
            if (!added) {
                it->second = std::min(it->second, t);
            }
            for (const auto& [key, value] : run.counters) {
                // The line break keeps benchmark name and counter name apart in one key;
                // PrintTable has to join them the same way.
                counters_[name + "\n" + key] = value.value;
            }
            // Progress goes to stderr, so redirected standard output holds only the table.
            std::fputc('.', stderr);
            std::fflush(stderr);
        }
    }

    void PrintTable() const {
        std::fputc('\n', stderr);
        std::printf("| figure | ratio | goal |\n|---|---|---|\n");
        for (const Figure& f : Figures()) {
            // A negative ratio stands for a missing result, because measured times cannot produce
            // one.
            double ratio = -1;
            std::string detail;
            if (f.baseline.empty()) {
                const auto c = counters_.find(f.measured + "\n" + f.counter);
                if (c != counters_.end()) {
                    ratio = c->second;
                }
            } else {
                const auto a = times_.find(f.measured);
                const auto b = times_.find(f.baseline);
                // Without both times, or with a baseline of zero, the ratio stays at -1 and
                // nothing is divided. Times of 3 ms and 2 ms give 1.50x.
                if (a != times_.end() && b != times_.end() && b->second > 0) {
                    ratio = a->second / b->second;
                    detail = " (" + Duration(a->second) + " vs " + Duration(b->second) + ")";
                }
            }
            const char* unit = f.isCount ? "" : "x";
            if (f.isInfo) {
                if (ratio < 0) {
                    std::printf("| %s | not measured | for information |\n", f.name.c_str());
                } else {
                    std::printf("| %s%s | %.2fx | for information |\n", f.name.c_str(),
                                detail.c_str(), ratio);
                }
            } else if (ratio < 0) {
                std::printf("| %s | not measured | <= %.1f%s |\n", f.name.c_str(), f.goal, unit);
            } else if (f.isCount) {
                // A value equal to the goal passes. The comparison uses the unrounded value, so
                // 1.504 against a goal of 1.5 prints as "1.50 (over)".
                std::printf("| %s | %.2f%s | <= %.1f |\n", f.name.c_str(), ratio,
                            ratio <= f.goal ? "" : " (over)", f.goal);
            } else {
                std::printf("| %s%s | %.2fx%s | <= %.1fx |\n", f.name.c_str(), detail.c_str(),
                            ratio, ratio <= f.goal ? "" : " (over)", f.goal);
            }
        }
    }

private:
    // Picks the unit by size, with each limit belonging to the larger unit: 0.001 s prints as "1.0
    // ms", 0.00005 s as "50.00 us".
    static std::string Duration(double seconds) {
        char text[32];
        if (seconds >= 1.0) {
            std::snprintf(text, sizeof text, "%.2f s", seconds);
        } else if (seconds >= 1e-3) {
            std::snprintf(text, sizeof text, "%.1f ms", seconds * 1e3);
        } else {
            std::snprintf(text, sizeof text, "%.2f us", seconds * 1e6);
        }
        return text;
    }

    std::map<std::string, double> times_;
    std::map<std::string, double> counters_;
};

} // namespace

void TimeRatio(std::string figure, std::string measured, std::string baseline, double goal) {
    // A non-empty baseline is what makes PrintTable treat the row as a quotient of two times.
    Figures().push_back({std::move(figure), std::move(measured), std::move(baseline), {}, goal});
}

void Info(std::string figure, std::string measured, std::string baseline) {
    // The goal of 0 is never compared, since PrintTable tests isInfo first.
    Figure f{std::move(figure), std::move(measured), std::move(baseline), {}, 0};
    f.isInfo = true;
    Figures().push_back(std::move(f));
}

void CounterRatio(std::string figure, std::string name, std::string counter, double goal) {
    // The empty baseline sends PrintTable to the counters instead of the times.
    Figures().push_back({std::move(figure), std::move(name), {}, std::move(counter), goal});
}

void Count(std::string figure, std::string name, std::string counter, double most) {
    Figures().push_back(
        {std::move(figure), std::move(name), {}, std::move(counter), most, /*isCount=*/true});
}

} // namespace qorvex::bench

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    qorvex::bench::TableReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The table can only be printed after the run, which fills the reporter's maps. Figures whose
    // benchmarks were filtered out on the command line still get a row, and a figure over its goal
    // does not change the exit status.
    reporter.PrintTable();
    benchmark::Shutdown();
    return 0;
}
