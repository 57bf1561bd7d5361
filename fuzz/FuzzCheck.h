#pragma once
// A failed property ends the fuzz run with a message and a crash, so
// libFuzzer keeps the input that showed it.

#include <cstdio>
#include <cstdlib>
#include <string>

namespace qorvex::fuzz {

[[noreturn]] inline void Fail(const std::string& what) {
    std::fprintf(stderr, "property failed: %s\n", what.c_str());
    std::abort();
}

inline void Check(bool ok, const std::string& what) {
    if (!ok)
        Fail(what);
}

} // namespace qorvex::fuzz
