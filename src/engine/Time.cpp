/*
 * Puts the frame clocks and their settings back to the values they start with.
 */
#include "engine/Time.h"

namespace engine {
void Time::Reset() {
    dt = 0.f;
    time = 0.f;
    unscaledDt = 0.f;
    unscaledTime = 0.f;
    realSinceStart = 0.0;
    frame = 0;
    timeScale = 1.f;
    fixedDt = 0.02f;
    maxDt = 1.f / 3.f;
    targetFps = 60;
    vsyncCount = 0;
}
} // namespace engine
