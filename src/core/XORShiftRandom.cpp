#include "core/XORShiftRandom.h"

#include "core/Format.h"
#include "engine/Log.h"

namespace Moru {

int XORShiftRandom::Next(int min, int max) {
    if (max < min) engine::Log::Error(Format("min:{0}   >   max:{1}", min, max));
    const uint32_t x = Step();
    // The span is taken on 32 bits; a span that wraps to 0 (the full range, or max just
    // below min) keeps the draw whole instead of dividing by zero.
    const uint32_t span = uint32_t(int64_t(max) - int64_t(min) + 1);
    const uint32_t offset = span == 0 ? x : x % span;
    return int(uint32_t(min) + offset);
}

} // namespace Moru
