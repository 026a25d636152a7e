#pragma once
#include <cstdint>
#include <limits>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/Component.h"
#include "engine/RuntimeList.h"

namespace engine {

class Runtime;
class Transform;

namespace detail {
class World2D;
}

// 2D colliders live in the world x/y plane; the layer is the object's layer.
// Subclasses that override OnEnabled/OnDisabled must call these versions.
class Collider2D : public Component {
public:
    Collider2D() = default;
    Collider2D(const Collider2D& o) : Component(o), m_Offset(o.m_Offset) {}
    ~Collider2D() override;

    glm::vec2 offset() const { return m_Offset; }
    void SetOffset(const glm::vec2& o) { m_Offset = o; }
    int layer() const;

    struct Bounds {
        glm::vec2 min{0.f}, max{0.f}, center{0.f};
    };
    // World-space axis-aligned bounds.
    Bounds WorldBounds() const;
    // Outline in world space, counter-clockwise or clockwise as authored.
    std::vector<glm::vec2> WorldOutline() const;

    void OnEnabled() override;
    void OnDisabled() override;
    void ReadFields(const FieldReader& f) override;

protected:
    virtual std::vector<glm::vec2> LocalOutline() const = 0;

private:
    friend class detail::World2D;
    glm::vec2 m_Offset{0.f};
    ListMembership<Collider2D> m_InList;
};

class BoxCollider2D : public ComponentT<BoxCollider2D, Collider2D> {
public:
    glm::vec2 size() const { return m_Size; }
    void SetSize(const glm::vec2& s) { m_Size = s; }
    void ReadFields(const FieldReader& f) override;

protected:
    std::vector<glm::vec2> LocalOutline() const override;

private:
    glm::vec2 m_Size{1.f};
};

class PolygonCollider2D : public ComponentT<PolygonCollider2D, Collider2D> {
public:
    const std::vector<glm::vec2>& points() const { return m_Points; }
    void SetPoints(std::vector<glm::vec2> points) { m_Points = std::move(points); }
    void ReadFields(const FieldReader& f) override;

protected:
    std::vector<glm::vec2> LocalOutline() const override;

private:
    std::vector<glm::vec2> m_Points;
};

// A plain 2D integrator run in the fixed step: velocity, angular velocity (degrees per
// second about z), forces in the body's own axes, and kinematic moves.
class Body2D : public ComponentT<Body2D> {
public:
    Body2D() = default;
    Body2D(const Body2D& o);
    ~Body2D() override;

    glm::vec2 velocity{0.f};
    float angularVelocity = 0.f;
    float mass = 1.f;

    // A force in body axes, applied over the next fixed step.
    void AddForce(const glm::vec2& localForce);
    // Puts the body at p in the next fixed step (velocity is left alone).
    void MoveTo(const glm::vec2& p);

    void OnEnabled() override;
    void OnDisabled() override;
    void ReadFields(const FieldReader& f) override;

private:
    friend class detail::World2D;
    glm::vec2 m_Force{0.f};
    bool m_HasMove = false;
    glm::vec2 m_Move{0.f};
    ListMembership<Body2D> m_InList;
};

struct RayHit2D {
    glm::vec2 point{0.f};
    glm::vec2 normal{0.f};
    float distance = 0.f;
    Collider2D* collider = nullptr; // valid within the current call only
    Transform* transform = nullptr;
};

// 2D queries: like the 3D ones, a ray that starts inside a collider does not hit it,
// and hits are ordered nearest first.
class Physics2D {
public:
    static constexpr float kUnlimited = std::numeric_limits<float>::infinity();
    static bool RayCast(const glm::vec2& origin, const glm::vec2& direction, float maxDistance,
                        uint32_t layerMask, RayHit2D& hit);
    // Every collider the segment from a to b crosses.
    static std::vector<RayHit2D> SegmentCastAll(const glm::vec2& a, const glm::vec2& b, uint32_t layerMask);
};

namespace detail {
void InstallPhysics2D(Runtime& runtime);
}

} // namespace engine
