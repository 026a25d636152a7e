#pragma once
#include <cstdio>
#include <cstdlib>

// A property of the parser under test. A failed one aborts, so the fuzzer keeps the input
// that broke it, as it does for a crash or a sanitizer report.
#define FUZZ_CHECK(condition)                                                                                \
    do {                                                                                                     \
        if (!(condition)) {                                                                                  \
            std::fprintf(stderr, "fuzz check failed: %s (%s:%d)\n", #condition, __FILE__, __LINE__);         \
            std::abort();                                                                                    \
        }                                                                                                    \
    } while (0)
