#pragma once
#include <cstdint>

#include "core/GameDataUtils.h"

namespace Moru {

// The clock of the saved time stamps: the game's seconds clock (local time as seconds
// since 0001-01-01).
struct SaveClock {
    static int64_t Seconds() { return GameDataUtils::GetCurDayTotalSeconds(); }
    static double SecondsDouble() { return GameDataUtils::GetCurDayTotalSecondsDouble(); }
};

} // namespace Moru
