/*
 * Turns a target position into a rotation with world up and applies it to the owner, either
 * directly or through a tween. Both ways go through LookRotation, which reports failure for a
 * direction too short to have a heading. On that failure the direct variant leaves the owner
 * alone, while the tweened ones still start a tween toward the current rotation, so a callback is
 * attached all the same.
 */
#include "combat/steering/LookAtUtils.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/TransformTweens.h"

namespace Moru {

namespace {
// Giving the target the owner's height makes the direction flat. A target straight above or below
// then leaves a zero vector, and the result is false with out untouched.
bool HorizontalRotation(const engine::Transform* owner, const glm::vec3& target, glm::quat& out) {
    glm::vec3 p = owner->position();
    return LookAtUtils::LookRotation(glm::vec3(target.x, p.y, target.z) - p, out);
}

void Tween(engine::Transform* owner, const glm::quat& end, float lerpTime, std::function<void()> callBack) {
    auto tween = platform::Tweens::Rotate(owner, end, lerpTime);
    if (callBack) tween.OnComplete(std::move(callBack));
}
} // namespace

bool LookAtUtils::LookRotation(const glm::vec3& dir, glm::quat& out) {
    // Normalising a zero vector would give NaN. out is written only on success, which the tweened
    // callers rely on when they preset it with the current rotation.
    if (glm::length(dir) <= 1e-6f) return false;
    out = engine::Quat::LookRotation(glm::normalize(dir), glm::vec3(0.f, 1.f, 0.f));
    return true;
}

void LookAtUtils::LookAtTarget2D(engine::Transform* owner, const engine::Transform* target) {
    if (!owner || !target) return;
    LookAtTarget2D(owner, target->position());
}

void LookAtUtils::LookAtTarget2D(engine::Transform* owner, const glm::vec3& target) {
    if (!owner) return;
    glm::quat q;
    if (HorizontalRotation(owner, target, q)) owner->SetRotation(q);
}

void LookAtUtils::LookAtTarget2DLerp(engine::Transform* owner, const engine::Transform* target,
                                     float lerpTime, std::function<void()> callBack) {
    if (!owner || !target) return;
    glm::quat q = owner->rotation();
    HorizontalRotation(owner, target->position(), q);
    Tween(owner, q, lerpTime, std::move(callBack));
}

void LookAtUtils::LookAtTargetLerp(engine::Transform* owner, const engine::Transform* target, float lerpTime,
                                   std::function<void()> callBack) {
    if (!owner || !target) return;
    glm::quat q = owner->rotation();
    LookRotation(target->position() - owner->position(), q);
    Tween(owner, q, lerpTime, std::move(callBack));
}

} // namespace Moru
