/*
 * Draws distinct integers from a pool of candidates, overwriting each picked entry with the last
 * one still open, so no value comes twice and no draw has to be repeated.
 */
#include "core/ArrayUtils.h"

#include <random>
#include <string>

#include "engine/Log.h"

namespace Moru {

std::vector<int> ArrayUtils::GetRandom(int min, int max, int count) {
    std::vector<int> pool;
    for (int i = 0; i < max; ++i)
        pool.push_back(min + i);
    std::vector<int> out;
    for (int i = 0; i < count && i < max; ++i) {
        const int r = engine::Rng::Int(0, max - i);
        out.push_back(pool[size_t(r)]);
        // With min 5 and max 3 the pool is 5, 6, 7. If r is 0, 5 goes out and 7 takes its place,
        // so the next draw chooses between 7 and 6.
        pool[size_t(r)] = pool[size_t(max - i - 1)];
    }
    return out;
}

std::optional<std::vector<int>> ArrayUtils::UseDoubleArrayToNonRepeatedRandom(int length, int minValue,
                                                                              int maxValue) {
    // A range exactly as long as length passes and gives all its values in random order.
    if (maxValue - minValue < length) {
        engine::Log::Info("length > maxValue - minValue");
        engine::Log::Info("length   " + std::to_string(length));
        engine::Log::Info("maxValue   " + std::to_string(maxValue));
        engine::Log::Info("minValue   " + std::to_string(minValue));
        engine::Log::Info("maxValue - minValue   " + std::to_string(maxValue - minValue));
        return std::nullopt;
    }
    std::vector<int> pool;
    for (int v = minValue; v < maxValue; ++v)
        pool.push_back(v);
    // Seeded from a fresh identifier, which itself comes from the engine's random source.
    std::mt19937 generator(uint32_t(engine::Guid::Hash(engine::Guid::New())));
    std::vector<int> out;
    size_t remaining = pool.size();
    for (int i = 0; i < length; ++i) {
        // The range check keeps remaining at 1 or more here, so the subtraction can't wrap around.
        const size_t pick = std::uniform_int_distribution<size_t>(0, remaining - 1)(generator);
        out.push_back(pool[pick]);
        pool[pick] = pool[remaining - 1];
        --remaining;
    }
    return out;
}

} // namespace Moru
