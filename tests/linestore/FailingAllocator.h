#pragma once
// Makes the n-th allocation of this test program throw std::bad_alloc, to
// show that an operation that runs out of memory leaves the list as it was.

#include <cstddef>
#include <new>

namespace qorvex::test {

// Allocations from now on fail from the `n`-th one (0 = the next one).
void FailAllocationsFrom(std::size_t n);
// Back to normal allocation.
void StopFailingAllocations();

// Runs `operation` with the 0th, 1st, 2nd ... allocation failing until it
// succeeds; `checkUnchanged` runs after every failed attempt. Returns the
// number of failed attempts.
template <class Operation, class Check>
std::size_t RunUnderEveryAllocationFailure(Operation&& operation, Check&& checkUnchanged) {
    for (std::size_t n = 0;; ++n) {
        FailAllocationsFrom(n);
        try {
            operation();
            StopFailingAllocations();
            return n;
        } catch (const std::bad_alloc&) {
            StopFailingAllocations();
            checkUnchanged();
        }
    }
}

} // namespace qorvex::test
