// Heap accounting for the memory figures: the bench program's operator new
// counts the usable size of every block in use and the most ever in use.
// Kept apart from code that allocates, so the compiler never sees a new
// paired with this file's free.

#include "support/BenchTable.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::size_t> gInUse{0};
std::atomic<std::size_t> gPeak{0};

} // namespace

namespace qorvex::bench {

std::size_t HeapBytes() {
    return gInUse.load(std::memory_order_relaxed);
}

std::size_t PeakHeapBytes() {
    return gPeak.load(std::memory_order_relaxed);
}

void ResetPeak() {
    gPeak.store(gInUse.load(std::memory_order_relaxed), std::memory_order_relaxed);
}

} // namespace qorvex::bench

void* operator new(std::size_t size) {
    void* p = std::malloc(size == 0 ? 1 : size);
    if (p == nullptr) {
        throw std::bad_alloc();
    }
    const std::size_t bytes = malloc_usable_size(p);
    const std::size_t now = gInUse.fetch_add(bytes, std::memory_order_relaxed) + bytes;
    std::size_t peak = gPeak.load(std::memory_order_relaxed);
    while (now > peak && !gPeak.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
    }
    return p;
}

void operator delete(void* p) noexcept {
    if (p != nullptr) {
        gInUse.fetch_sub(malloc_usable_size(p), std::memory_order_relaxed);
        std::free(p);
    }
}

void operator delete(void* p, std::size_t) noexcept {
    operator delete(p);
}
