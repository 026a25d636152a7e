#pragma once
#include <cstdint>

#include "engine/WallClock.h"

namespace Moru {

// The clock of the saved time stamps: the device's local time as seconds since
// 0001-01-01.
struct SaveClock {
    static int64_t Seconds() { return engine::WallClock::LocalTicks() / engine::WallClock::TicksPerSecond; }
    static double SecondsDouble() {
        return double(engine::WallClock::LocalTicks()) / double(engine::WallClock::TicksPerSecond);
    }
};

} // namespace Moru
