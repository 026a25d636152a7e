#pragma once
#include <cstdint>
#include <limits>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/Collider.h"
#include "engine/Ray.h"

namespace engine {

class Runtime;
class Transform;

struct RayHit {
    glm::vec3 point{0.f};
    glm::vec3 normal{0.f};
    float distance = 0.f;
    Collider* collider = nullptr;   // valid within the current call only
    Transform* transform = nullptr; // the collider's transform
};

// Whether a query reports trigger colliders. Queries hit triggers by default.
enum class QueryTriggers { Collide, Ignore };

namespace detail {
bool RayShape(const Shape& s, const glm::vec3& origin, const glm::vec3& dir, float maxDistance,
              float& distance, glm::vec3& normal);
bool Overlap(const Shape& s, const Shape& t);
// Two boxes by the separating axis test alone, every axis tried (Overlap answers some
// pairs sooner, always the same way).
bool BoxesMeetOnEveryAxis(const Shape& a, const Shape& b);
void InstallPhysics(Runtime& runtime);
} // namespace detail

// Triggers: in every fixed step (after the bodies moved), each enabled trigger collider
// is tested against the other enabled colliders (triggers included, colliders of its own
// object excluded) where one of the two moved, changed or appeared since the last test.
// OnVolumeEnter(other) runs once when an overlap begins, OnVolumeExit(other) when it
// ends; both go to the enabled components of the trigger's object. When the other
// collider is disabled, deactivated or destroyed, the exit comes at that moment, while
// it still exists. A trigger that is itself switched off ends its overlaps silently and
// enters them again when it comes back.
//
// Ray casts against enabled colliders on active objects.
// - The direction need not be unit length; a zero direction hits nothing.
// - A ray that starts inside a collider does not hit that collider (it only leaves it).
// - A hit exactly at maxDistance counts; maxDistance may be kUnlimited.
// - Trigger colliders are hit unless the query passes QueryTriggers::Ignore.
class Physics {
public:
    static constexpr float kUnlimited = std::numeric_limits<float>::infinity();
    static constexpr uint32_t kAllLayers = 0xffffffffu;
    static inline glm::vec3 gravity{0.f, -9.81f, 0.f};

    // The nearest hit.
    static bool RayCast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                        uint32_t layerMask, RayHit& hit, QueryTriggers triggers = QueryTriggers::Collide);
    static bool RayCast(const Ray& ray, float maxDistance, uint32_t layerMask, RayHit& hit,
                        QueryTriggers triggers = QueryTriggers::Collide);
    // Every hit, nearest first; equal distances keep the order in which the colliders
    // were enabled.
    static std::vector<RayHit> RayCastAll(const glm::vec3& origin, const glm::vec3& direction,
                                          float maxDistance, uint32_t layerMask,
                                          QueryTriggers triggers = QueryTriggers::Collide);
    static std::vector<RayHit> RayCastAll(const Ray& ray, float maxDistance, uint32_t layerMask,
                                          QueryTriggers triggers = QueryTriggers::Collide);

    // Test inspection: trigger pairs currently overlapping.
    static size_t OverlapCount();
};

} // namespace engine
