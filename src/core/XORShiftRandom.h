#pragma once
#include <cstdint>

namespace Moru {

// Marsaglia's xorshift on 32 bits with the shifts 13, 17, 5: reproducible from its seed.
// A state of 0 never changes. One generator belongs to one thread.
class XORShiftRandom {
public:
    explicit XORShiftRandom(uint32_t seed) : _state(seed) {}

    uint32_t Next() { return Step(); }
    int32_t NextInt() { return int32_t(Step()); }
    // An integer from min to max, both included. max below min is a caller error: it is
    // logged and the result means nothing.
    int Next(int min, int max);

private:
    uint32_t Step() {
        uint32_t x = _state;
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        _state = x;
        return x;
    }
    uint32_t _state;
};

} // namespace Moru
