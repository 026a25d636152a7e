#pragma once
#include <functional>

#include <glm/vec3.hpp>

#include "engine/Transform.h"

namespace Moru {

// Turns an object toward a target, at once or by a short rotation tween. Nothing happens
// (and no callback runs) when the owner or the target is missing.
class LookAtUtils {
public:
    // Faces the target in the horizontal plane (world up; the pitch stays level).
    static void LookAtTarget2D(engine::Transform* owner, const engine::Transform* target);
    static void LookAtTarget2D(engine::Transform* owner, const glm::vec3& target);
    // The end rotation is taken now and tweened to over lerpTime; callBack runs at its end.
    static void LookAtTarget2DLerp(engine::Transform* owner, const engine::Transform* target, float lerpTime,
                                   std::function<void()> callBack = nullptr);
    // As above along the full 3D direction (tilting up or down).
    static void LookAtTargetLerp(engine::Transform* owner, const engine::Transform* target, float lerpTime,
                                 std::function<void()> callBack = nullptr);
    // The rotation that looks along dir with world up; none for a zero direction.
    static bool LookRotation(const glm::vec3& dir, glm::quat& out);
};

} // namespace Moru
