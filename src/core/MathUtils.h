#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "core/EnumInfo.h"

namespace engine {
class Transform;
}

namespace Moru {

// Corner and edge points of the rectangle spanned by two positions in the x-y plane.
#define MORU_MIDDLE_POS_TYPE_(X)                                                                             \
    X(MPT_LeftMiddle, 0)                                                                                     \
    X(MPT_LeftTop, 1)                                                                                        \
    X(MPT_LeftTopMiddle, 2) X(MPT_RightMiddle, 3) X(MPT_RightTop, 4) X(MPT_RightTopMiddle, 5)
MORU_DEFINE_ENUM(MiddlePosType, MORU_MIDDLE_POS_TYPE_)

// Geometry on the ground plane: the ground is X-Z with Y up, and flat distances and
// directions ignore Y.
class MathUtils {
public:
    using MiddlePosType = Moru::MiddlePosType;
    static constexpr float piDivide180 = 0.017453292f;

    static float GetDistance(const glm::vec3& a, const glm::vec3& b);
    static float GetDistance(const engine::Transform* a, const engine::Transform* b);
    static float GetDistanceSqrMagnitude(const glm::vec3& a, const glm::vec3& b);
    static float GetDistanceSqrMagnitude(const engine::Transform* a, const engine::Transform* b);
    // b - a with y = 0, not normalised.
    static glm::vec3 GetDirection(const glm::vec3& a, const glm::vec3& b);
    static glm::vec3 GetDirection(const engine::Transform* a, const engine::Transform* b);
    // Turns v about the Y axis by angle degrees; y becomes 0.
    static glm::vec3 SetRotationMatrix(const glm::vec3& v, float angle);
    static glm::vec2 GetVector2(const glm::vec3& a) { return {a.x, a.z}; }
    static glm::vec3 GetVector3(const glm::vec2& a) { return {a.x, 0.f, a.y}; }
    static bool IsFacingRight(const engine::Transform* t);
    static void FacingRight(engine::Transform* t);
    static void FacingLeft(engine::Transform* t);
    // (a.x, a.y) plus a random point of the circle of that radius.
    static glm::vec2 GetRandomPointRadius(const glm::vec3& a, float radius);
    static glm::vec3 Bezier(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, float t);
    static glm::vec3 GetMiddlePos(const glm::vec3& startPos, const glm::vec3& endPos, MiddlePosType type);
    static glm::vec3 RandomMiddlePos(const glm::vec3& startPos, const glm::vec3& endPos);
};

} // namespace Moru
