// Find over a 100 MB Shift-JIS text held in the line store, with no match,
// next to a plain memmem of the same bytes held in one buffer.

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "editor/model/TextSearch.h"
#include "linestore/Kelstrings.h"
#include "support/BenchTable.h"
#include "support/SampleText.h"

using namespace qorvex;

namespace {

constexpr std::size_t kTextSize = 100u * 1000u * 1000u;

// The text as the editor stores it (CR LF line ends, the final empty row)
// and the same bytes in one buffer.
struct FindText {
    std::string bytes;
    TKelStrings rows;

    static const FindText& Get() {
        static const FindText text;
        return text;
    }

private:
    FindText() {
        bytes.reserve(kTextSize + 64);
        for (std::size_t n = 0; bytes.size() < kTextSize; ++n)
            bytes += bench::SampleLine(n) + "\r\n";
        bytes.append("\0\0", 2);
        std::int32_t at = 0;
        rows.InsertText(at, bytes);
    }
};

// 競馬場: the sample lines hold 競 and 馬 but never this word.
const std::string kWord = "\x8B\xA3\x94\x6E\x8F\xEA";
// Letters in either case: the search looks for both cases of the first.
const std::string kLetters = "Pace";

void MemmemNoMatch(benchmark::State& state, const std::string& what) {
    const FindText& text = FindText::Get();
    for (auto _ : state) {
        const void* hit = memmem(text.bytes.data(), text.bytes.size(), what.data(), what.size());
        benchmark::DoNotOptimize(hit);
        if (hit)
            state.SkipWithError("the text holds the word");
    }
}

void FindNoMatch(benchmark::State& state, const std::string& what, bool matchCase) {
    const FindText& text = FindText::Get();
    const TextSearch search(what, matchCase);
    for (auto _ : state) {
        const auto match = search.First(text.rows, 0, 0, text.rows.Count(), 0);
        benchmark::DoNotOptimize(match);
        if (match)
            state.SkipWithError("the text holds the word");
    }
}

BENCHMARK_CAPTURE(MemmemNoMatch, Word, kWord)
    ->Name("FindMemmemWord")
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3);
BENCHMARK_CAPTURE(FindNoMatch, Word, kWord, false)
    ->Name("FindWord")
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3);
BENCHMARK_CAPTURE(MemmemNoMatch, Letters, kLetters)
    ->Name("FindMemmemLetters")
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3);
BENCHMARK_CAPTURE(FindNoMatch, Letters, kLetters, false)
    ->Name("FindLettersAnyCase")
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(3);

const bool registered =
    (bench::TimeRatio("find a word, no match, 100 MB Shift-JIS vs memmem of one buffer", "FindWord",
                      "FindMemmemWord", 2.0),
     bench::Info("find letters in either case, no match, 100 MB vs memmem of one buffer",
                 "FindLettersAnyCase", "FindMemmemLetters"),
     true);

} // namespace
