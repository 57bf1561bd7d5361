// Replaces the global operator new of the linestore test program, so an
// armed test can make a chosen allocation fail.

#include "FailingAllocator.h"

#include <cstdlib>
#include <new>

namespace {

bool armed = false;
std::size_t remaining = 0;

} // namespace

namespace qorvex::test {

void FailAllocationsFrom(std::size_t n) {
    remaining = n;
    armed = true;
}

void StopFailingAllocations() {
    armed = false;
}

} // namespace qorvex::test

void* operator new(std::size_t size) {
    if (armed) {
        if (remaining == 0) {
            throw std::bad_alloc();
        }
        --remaining;
    }
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
