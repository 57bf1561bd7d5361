#pragma once
// The drivers' clock: seconds from the performance counter.

#include <windows.h>

namespace qorvex::bench {

inline double Now() {
    LARGE_INTEGER count;
    LARGE_INTEGER frequency;
    QueryPerformanceCounter(&count);
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(count.QuadPart) / static_cast<double>(frequency.QuadPart);
}

} // namespace qorvex::bench
