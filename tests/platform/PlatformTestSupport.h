#pragma once
#include <string>

#include "engine/Runtime.h"
#include "engine/Time.h"

namespace platformtest {

// The phase of the running frame and the frame's number, "Phase@frame".
inline std::string Where() {
    return std::string(engine::PhaseName(engine::Runtime::Current()->CurrentPhase())) + "@" +
           std::to_string(engine::Time::frame);
}

} // namespace platformtest
