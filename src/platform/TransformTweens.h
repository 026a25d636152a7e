#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/Transform.h"
#include "platform/Tween.h"

// Tweens of a transform; the transform is their target (KillTarget(transform) finds
// them, and they die silently with it).
namespace platform::Tweens {

Tween Move(engine::Transform* t, glm::vec3 to, float duration); // world position
Tween MoveX(engine::Transform* t, float x, float duration);
Tween MoveY(engine::Transform* t, float y, float duration);
Tween MoveZ(engine::Transform* t, float z, float duration);
Tween LocalMove(engine::Transform* t, glm::vec3 to, float duration);
Tween LocalMoveX(engine::Transform* t, float x, float duration);
Tween LocalMoveY(engine::Transform* t, float y, float duration);
Tween LocalMoveZ(engine::Transform* t, float z, float duration);

Tween Scale(engine::Transform* t, glm::vec3 to, float duration); // local scale
Tween Scale(engine::Transform* t, float uniform, float duration);
Tween ScaleX(engine::Transform* t, float x, float duration);
Tween ScaleY(engine::Transform* t, float y, float duration);
Tween ScaleZ(engine::Transform* t, float z, float duration);

// Rotations turn the short way between the start and the end orientation.
Tween Rotate(engine::Transform* t, glm::vec3 eulerDegrees, float duration); // world
Tween Rotate(engine::Transform* t, glm::quat to, float duration);
Tween LocalRotate(engine::Transform* t, glm::vec3 eulerDegrees, float duration);
Tween LocalRotate(engine::Transform* t, glm::quat to, float duration);
// Turns to face a world point (taken where the transform is when the tween starts);
// verticalAxisOnly keeps it upright, turning about y alone.
Tween LookAt(engine::Transform* t, glm::vec3 point, float duration, bool verticalAxisOnly = false);

// Punches swing out by the punch and back, vibrato times, decaying to rest at the start
// value; elasticity 0..1 is how far each swing back passes the start.
Tween PunchPosition(engine::Transform* t, glm::vec3 punch, float duration, int vibrato = 10,
                    float elasticity = 1.f);
Tween PunchScale(engine::Transform* t, glm::vec3 punch, float duration, int vibrato = 10,
                 float elasticity = 1.f);
Tween PunchRotation(engine::Transform* t, glm::vec3 punchDegrees, float duration, int vibrato = 10,
                    float elasticity = 1.f);

// Shakes jump between random offsets up to strength (per axis), vibrato per second;
// randomness (degrees) is how far each jump may turn from straight back; fadeOut
// shrinks the offsets to nothing over the duration; snapping rounds to whole units.
// Offsets come from the engine's random source. The shake ends at the start value.
Tween ShakePosition(engine::Transform* t, float duration, glm::vec3 strength, int vibrato = 10,
                    float randomness = 90.f, bool snapping = false, bool fadeOut = true);
Tween ShakePosition(engine::Transform* t, float duration, float strength = 1.f, int vibrato = 10,
                    float randomness = 90.f, bool snapping = false, bool fadeOut = true);
Tween ShakeRotation(engine::Transform* t, float duration, glm::vec3 strengthDegrees, int vibrato = 10,
                    float randomness = 90.f, bool fadeOut = true);

} // namespace platform::Tweens

namespace platform::detail {
// The punch offset curve (fraction of the punch) at progress u in [0, 1].
float PunchCurve(float u, int vibrato, float elasticity);
} // namespace platform::detail
