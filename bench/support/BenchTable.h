#pragma once
// The one table `make bench` prints: every figure is a ratio measured side
// by side in one run, shown next to its goal. A benchmark file registers its
// benchmarks with Google Benchmark as usual and its figures here, at static
// initialisation; the shared main runs everything and prints the table.

#include <cstddef>
#include <string>

namespace qorvex::bench {

// A row: the time of benchmark `measured` over the time of `baseline`
// (the best repetition of each: other work on the machine only adds time).
// A benchmark that reports a counter "seconds" is taken at that time. A
// benchmark with arguments is named "function/argument", e.g. "Scroll/1000".
void TimeRatio(std::string figure, std::string measured, std::string baseline, double goal);

// A row like TimeRatio's without a goal, shown for information.
void Info(std::string figure, std::string measured, std::string baseline);

// A row whose ratio benchmark `name` reports itself as counter `counter`
// (memory figures).
void CounterRatio(std::string figure, std::string name, std::string counter, double goal);

// A row showing counter `counter` of benchmark `name` as it is (a count,
// not a ratio), next to the most it should be.
void Count(std::string figure, std::string name, std::string counter, double most);

// Heap bytes in use now and the most in use since the last ResetPeak(),
// counted by the bench program's own operator new.
std::size_t HeapBytes();
std::size_t PeakHeapBytes();
void ResetPeak();

} // namespace qorvex::bench
