/*
 * Tells a behaviour tree whether the target has left a circle around the unit or one around a
 * centre.
 */
#include "shell/SceneRange.h"

#include "core/MathUtils.h"
#include "engine/Transform.h"

namespace Moru {

void SceneRange::Fields(platform::TreeFields& f) {
    f("target", target);
    f("centerPosition", centerPosition);
    f("targetPos", targetPos);
    f("magnitude", magnitude);
    f("range", range);
    f("sqrDistance", sqrDistance);
}

void SceneRange::OnDefaults() {
    target = engine::Ref<engine::Transform>();
    centerPosition = glm::vec3(0.f);
    targetPos = glm::vec3(0.f);
    magnitude = 0.f;
    range = 2.5f;
    sqrDistance = 0.f;
}

void SceneRange::OnStart() {
    // Squared once per start, so a magnitude changed while the node runs counts only from the next
    // start.
    sqrDistance = magnitude.Value() * magnitude.Value();
}

platform::TreeStatus SceneRange::OnTick() {
    engine::Transform* t = target.Value().Get();
    if (!t) return platform::TreeStatus::Failure;
    targetPos = t->position();
    // The default range of 2.5 gives a limit of 6.25. Exactly 2.5 away succeeds, while the centre
    // test below needs strictly more.
    if (MathUtils::GetDistanceSqrMagnitude(targetPos, transform()->position()) >= range * range)
        return platform::TreeStatus::Success;
    return MathUtils::GetDistanceSqrMagnitude(targetPos, centerPosition.Value()) > sqrDistance
               ? platform::TreeStatus::Success
               : platform::TreeStatus::Failure;
}

} // namespace Moru
