/*
 * Answers yes-or-no questions about where one point lies relative to another: inside a box, a
 * circle, a sector or the main camera's view. The world-space box tests split the offset to the
 * target into a part along the attacker's forward and a part along its right, so those boxes turn
 * with the attacker, while the screen-plane ones compare plain x and y. Nothing is stored between
 * calls, and a missing transform gives false.
 */
#include "combat/steering/CheckRangeUtils.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/Camera.h"

namespace Moru {

namespace {
// Accepts an offset of up to half the length to either side, but not exactly 0: with a length of
// 6, 3 and -3 pass while 0 and 3.1 fail.
bool MiddleOffset(float f, float forwardDistance) {
    return (f > 0.f && f <= forwardDistance / 2.f) || (f >= -forwardDistance / 2.f && f < 0.f);
}
} // namespace

bool CheckRangeUtils::CheckRectangleRange(const engine::Transform* attacker,
                                          const engine::Transform* targetTr, float forwardDistance,
                                          float with) {
    if (!attacker || !targetTr) return false;
    glm::vec3 v = targetTr->position() - attacker->position();
    // f is the signed distance ahead and s the unsigned distance sideways; the part along the
    // attacker's up axis is not tested, so height does not limit the box.
    float f = glm::dot(v, attacker->forward());
    float s = std::fabs(glm::dot(v, attacker->right()));
    // The second test on f keeps targets that overlap the attacker: with a length of 5, offsets
    // from just above -1 up to 5 pass.
    return ((f > 0.f && f <= forwardDistance) || std::fabs(f) < 1.f) && s < with;
}

bool CheckRangeUtils::CheckRectangleMiddleRange(const engine::Transform* attacker,
                                                const engine::Transform* targetTr, float forwardDistance,
                                                float with) {
    if (!attacker || !targetTr) return false;
    glm::vec3 v = targetTr->position() - attacker->position();
    float f = glm::dot(v, attacker->forward());
    float s = std::fabs(glm::dot(v, attacker->right()));
    // Here with is the full width: 4 accepts less than 2 to each side, where CheckRectangleRange
    // would accept less than 4.
    return MiddleOffset(f, forwardDistance) && s < with / 2.f;
}

bool CheckRangeUtils::CheckCircleRange(const engine::Transform* startTr, const engine::Transform* target,
                                       float radius) {
    if (!startTr || !target) return false;
    return glm::distance(startTr->position(), target->position()) <= radius;
}

bool CheckRangeUtils::CheckSectorRange(const engine::Transform* attacker, const engine::Transform* attacked,
                                       float radius, float angle) {
    if (!attacker || !attacked) return false;
    glm::vec3 v = attacked->position() - attacker->position();
    float dist = glm::length(v);
    // A target on the very same spot has no direction and would make the division below yield NaN,
    // so it counts as outside.
    if (dist <= 0.f) return false;
    // Rounding can push the dot product of two unit vectors just past 1, where acos returns NaN;
    // the clamp prevents that.
    float dot = glm::clamp(glm::dot(attacker->forward(), v / dist), -1.f, 1.f);
    float degrees = glm::degrees(std::acos(dot));
    // angle is the whole opening in degrees: 90 accepts less than 45 to either side.
    return degrees < angle / 2.f && dist < radius;
}

bool CheckRangeUtils::CheckRectangleRange2(const glm::vec3& worldAttacker, const glm::vec3& uiTarget,
                                           float forwardDistance, float with) {
    glm::vec3 d = worldAttacker - uiTarget;
    // d runs from the target to the attacker, so a positive y means the target has the lower y.
    return d.y > 0.f && d.y <= forwardDistance && std::fabs(d.x) < with / 2.f;
}

bool CheckRangeUtils::CheckRectangleMiddleRange2(const glm::vec3& worldAttacker, const glm::vec3& uiTarget,
                                                 float forwardDistance, float with) {
    glm::vec3 d = worldAttacker - uiTarget;
    return MiddleOffset(d.y, forwardDistance) && std::fabs(d.x) < with / 2.f;
}

bool CheckRangeUtils::CheckRectangleMiddleRange2(const engine::Transform* worldAttacker,
                                                 const engine::Transform* uiTarget, float forwardDistance,
                                                 float with) {
    if (!worldAttacker || !uiTarget) return false;
    return CheckRectangleMiddleRange2(worldAttacker->position(), uiTarget->position(), forwardDistance, with);
}

bool CheckRangeUtils::CheckEnemyIsView(const engine::Transform* targetTr) {
    engine::Camera* cam = engine::Cameras::Main();
    if (!targetTr || !cam) return false;
    glm::vec3 toTarget = targetTr->position() - cam->transform()->position();
    if (glm::length(toTarget) <= 0.f) return false;
    // A point behind a perspective camera can still project into the 0 to 1 range, so the side is
    // tested before the viewport.
    if (glm::dot(cam->transform()->forward(), glm::normalize(toTarget)) <= 0.f) return false;
    glm::vec3 vp = cam->WorldToViewport(targetTr->position());
    return vp.x > 0.f && vp.x < 1.f && vp.y > 0.f && vp.y < 1.f;
}

} // namespace Moru
