#pragma once
#include <cstdint>

namespace engine {

// Frame clocks. Only timeScale, fixedDt, maxDt and targetFps are for the game to write;
// the runtime advances the rest once per frame in the clocks phase.
struct Time {
    static inline float dt = 0.f;   // scaled step of this frame
    static inline float time = 0.f; // scaled time since start
    static inline float unscaledDt = 0.f;
    static inline float unscaledTime = 0.f;
    static inline double realSinceStart = 0.0;
    static inline int64_t frame = 0;
    static inline float timeScale = 1.f;
    static inline float fixedDt = 0.02f;
    static inline float maxDt = 1.f / 3.f;
    static inline int targetFps = 60;
    static inline int vsyncCount = 0;

    static void Reset();
};

} // namespace engine
