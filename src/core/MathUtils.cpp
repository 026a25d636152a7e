/*
 * Computes flat distances, directions and turns on the X-Z plane, facing through a transform's
 * yaw, and points on curves and rectangles. The Transform overloads only read positions and hand
 * them to the vector overloads, so each formula stands in one place; their pointers must not be
 * null. The random and middle points work on x and y instead. No state is kept between calls.
 */
#include "core/MathUtils.h"

#include <cmath>

#include "core/CommonUtils.h"
#include "engine/Rng.h"
#include "engine/Transform.h"

namespace Moru {

float MathUtils::GetDistance(const glm::vec3& a, const glm::vec3& b) {
    return std::sqrt(GetDistanceSqrMagnitude(a, b));
}

float MathUtils::GetDistance(const engine::Transform* a, const engine::Transform* b) {
    return GetDistance(a->position(), b->position());
}

// Leaves out the square root, so compare the result with a squared range: (0, 5, 0) and (3, 0, 4)
// give 25, whatever their heights.
float MathUtils::GetDistanceSqrMagnitude(const glm::vec3& a, const glm::vec3& b) {
    const float dx = a.x - b.x, dz = a.z - b.z;
    return dx * dx + dz * dz;
}

float MathUtils::GetDistanceSqrMagnitude(const engine::Transform* a, const engine::Transform* b) {
    return GetDistanceSqrMagnitude(a->position(), b->position());
}

glm::vec3 MathUtils::GetDirection(const glm::vec3& a, const glm::vec3& b) {
    return {b.x - a.x, 0.f, b.z - a.z};
}

glm::vec3 MathUtils::GetDirection(const engine::Transform* a, const engine::Transform* b) {
    return GetDirection(a->position(), b->position());
}

// A positive angle takes +Z towards +X: at 90 degrees (0, 0, 1) becomes (1, 0, 0) and (1, 0, 0)
// becomes (0, 0, -1).
glm::vec3 MathUtils::SetRotationMatrix(const glm::vec3& v, float angle) {
    const float a = angle * piDivide180;
    const float c = std::cos(a), s = std::sin(a);
    return {v.x * c + v.z * s, 0.f, v.z * c - v.x * s};
}

bool MathUtils::IsFacingRight(const engine::Transform* t) {
    return !(t->localEuler().y > 0.f);
}

void MathUtils::FacingRight(engine::Transform* t) {
    t->SetLocalEuler({0.f, 0.f, 0.f});
}

void MathUtils::FacingLeft(engine::Transform* t) {
    t->SetLocalEuler({0.f, 180.f, 0.f});
}

glm::vec2 MathUtils::GetRandomPointRadius(const glm::vec3& a, float radius) {
    const glm::vec2 r = engine::Rng::InDisc();
    return {a.x + r.x * radius, a.y + r.y * radius};
}

// The weights sum to 1: t = 0 gives p0, t = 1 gives p2, and t = 0.5 mixes them 0.25, 0.5, 0.25. t
// is not clamped.
glm::vec3 MathUtils::Bezier(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& p2, float t) {
    const float u = 1.f - t;
    return u * u * p0 + 2.f * t * u * p1 + t * t * p2;
}

glm::vec3 MathUtils::GetMiddlePos(const glm::vec3& s, const glm::vec3& e, MiddlePosType type) {
    if (std::isnan(s.x) || std::isnan(s.y) || std::isnan(s.z) || std::isnan(e.x) || std::isnan(e.y) ||
        std::isnan(e.z))
        return glm::vec3(0.f);
    const float midX = (s.x + e.x) / 2.f, midY = (s.y + e.y) / 2.f;
    // Case A: the start lies below-left or above-right of the end; case B: the others.
    const bool caseA = (s.x <= e.x && s.y <= e.y) || (s.x >= e.x && s.y >= e.y);
    // In case A the Left types follow the outline from s to e by way of (s.x, e.y), the Right
    // types by way of (e.x, s.y); case B swaps the two routes. From (0, 0) to (4, 2) the Left
    // types give (0, 1), (0, 2) and (2, 2).
    switch (type) {
    case MiddlePosType::MPT_LeftMiddle:
        return caseA ? glm::vec3(s.x, midY, s.z) : glm::vec3(midX, s.y, s.z);
    case MiddlePosType::MPT_LeftTop:
        return caseA ? glm::vec3(s.x, e.y, s.z) : glm::vec3(e.x, s.y, s.z);
    case MiddlePosType::MPT_LeftTopMiddle:
        return caseA ? glm::vec3(midX, e.y, s.z) : glm::vec3(e.x, midY, s.z);
    case MiddlePosType::MPT_RightMiddle:
        return caseA ? glm::vec3(midX, s.y, s.z) : glm::vec3(s.x, midY, s.z);
    case MiddlePosType::MPT_RightTop:
        return caseA ? glm::vec3(e.x, s.y, s.z) : glm::vec3(s.x, e.y, s.z);
    case MiddlePosType::MPT_RightTopMiddle:
        return caseA ? glm::vec3(e.x, midY, s.z) : glm::vec3(midX, e.y, s.z);
    }
    // Reached only by a value outside the six enumerators.
    return {0.f, 0.f, s.z};
}

glm::vec3 MathUtils::RandomMiddlePos(const glm::vec3& startPos, const glm::vec3& endPos) {
    return GetMiddlePos(startPos, endPos, CommonUtils::RandomRange<MiddlePosType>(0));
}

} // namespace Moru
