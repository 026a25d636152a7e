/*
 * A tree action that reads its target on each tick, hands the horizontal turn to LookAtUtils and
 * finishes within that same tick.
 */
#include "combat/steering/LookAtXZ.h"

#include "combat/steering/LookAtUtils.h"
#include "engine/Log.h"

namespace Moru {

void LookAtXZ::Fields(platform::TreeFields& f) {
    f("target", target);
    f("duration", duration);
}

void LookAtXZ::OnDefaults() {
    target.SetValue({});
    duration = 0.2f;
}

platform::TreeStatus LookAtXZ::OnTick() {
    engine::Transform* t = target.Value().Get();
    if (!t) {
        engine::Log::Warn("Transform is null");
        return platform::TreeStatus::Failure;
    }
    if (duration > 0.f)
        LookAtUtils::LookAtTarget2DLerp(transform(), t, duration);
    else
        LookAtUtils::LookAtTarget2D(transform(), t);
    // Success is returned as soon as a tween has started, so the unit may still be turning when
    // the tree moves on.
    return platform::TreeStatus::Success;
}

} // namespace Moru
