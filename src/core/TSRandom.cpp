/*
 * On start, applies the frame rate from the scene fields and logs ten numbers from 1 to 100, the
 * same on each run because the seed is fixed.
 */
#include "core/TSRandom.h"

#include <string>

#include "core/XORShiftRandom.h"
#include "engine/Log.h"
#include "engine/SceneDocument.h"
#include "engine/Time.h"

namespace Moru {

void TSRandom::OnStart() {
    engine::Time::targetFps = frameRate;
    XORShiftRandom random(645231);
    for (int i = 0; i < 10; ++i)
        engine::Log::Info(std::to_string(random.Next(1, 100)));
}

void TSRandom::ReadFields(const engine::FieldReader& f) {
    frameRate = f.Int("frameRate", frameRate);
}

} // namespace Moru
