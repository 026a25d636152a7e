#pragma once
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/Component.h"
#include "engine/Transform.h"

namespace engine {

namespace detail {
class PhysicsWorld;
// The registered colliders of an object hear of every move of its transform (or an
// ancestor's) and of the transform's end.
void CollidersMoved(Collider* first);
void TransformGone(Collider* first);
// A collider joined the world's components or left them (made or freed, enabled or not).
void ColliderMade(Collider& c);
void ColliderGone(Collider& c);
// A collider's volume in world space.
struct Shape {
    enum class Kind { Box, Sphere, Capsule } kind = Kind::Box;
    glm::vec3 center{0.f};
    glm::vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}; // box: unit axes
    glm::vec3 half{0.f};                                   // box: half extents
    glm::vec3 a{0.f}, b{0.f};                              // capsule: segment ends
    float radius = 0.f;                                    // sphere, capsule
    bool operator==(const Shape&) const = default;
};
// World-space box around a shape, a little wider than it, for the broad phase.
struct Bounds {
    glm::vec3 lo{0.f}, hi{0.f};
};
} // namespace detail

// A volume for ray casts and triggers. The layer is the object's layer; world bounds
// follow the transform (position, rotation, and the absolute world scale). A collider
// takes part while it is enabled on an object active in the hierarchy.
// Subclasses that override OnEnabled/OnDisabled must call these versions.
class Collider : public Component {
public:
    Collider() = default;
    Collider(const Collider& o);
    ~Collider() override;

    bool isTrigger() const { return m_IsTrigger; }
    void SetTrigger(bool trigger) {
        m_IsTrigger = trigger;
        if (trigger) ReserveForPartners();
        MarkChanged();
    }
    glm::vec3 center() const { return m_Center; }
    void SetCenter(const glm::vec3& c) {
        m_Center = c;
        MarkChanged();
    }
    int layer() const;

    void OnEnabled() override;
    void OnDisabled() override;
    void ReadFields(const FieldReader& f) override;

    // The collider's volume in world space now.
    detail::Shape WorldShape() const;

    // Room in a trigger's list of what is inside it for `count` at once, for a crowd its
    // game knows of ahead (grown by doubling, so a crowd counted up one by one is cheap).
    void KeepRoomForPartners(size_t count) {
        if (m_Partners.capacity() < count) m_Partners.reserve(std::max(count, 2 * m_Partners.capacity()));
    }

protected:
    // The volume for its transform t's world pose (t null: none, the identity pose); sets
    // every field of s, so it may be the shape kept from the last time.
    virtual void PlaceShape(const Transform* t, const Transform::Pose& pose, detail::Shape& s) const = 0;
    // The unit axes turned by the world rotation q (x, y, z), as a box or capsule needs them.
    void TurnAxes(const glm::quat& q, glm::vec3 axes[3]) const;
    uint8_t KindFlags() const override { return ComponentKind::Collider; }

    // A trigger's list of what is inside it gets its room when it becomes one, not in
    // the frame that something first enters (a nest cell holds a dozen ants at busy times).
    void ReserveForPartners() { KeepRoomForPartners(16); }
    void MarkChanged() {
        m_ShapeChanged = true;
        m_GeometryDirty = true;
        if (m_Registered) Queue();
    }

private:
    friend class detail::PhysicsWorld;
    friend void detail::CollidersMoved(Collider*);
    friend void detail::TransformGone(Collider*);
    // Onto the world's list of colliders to bring up to date before the next query.
    void Queue();
    // What a move and the update after it read and write come first, side by side, so a
    // walker's collider is brought up to date from as few cache lines as may be.
    bool m_IsTrigger = false;
    bool m_GeometryDirty = true;
    bool m_Queued = false;             // on the world's list of colliders to bring up to date
    bool m_Untested = false;           // brought up to date since the last trigger test
    int m_Bucket = -1;                 // the broad phase's layer list it is in
    int m_SweepAt = -1;                // its entry in that list's sweep, or -1 (wide ones)
    Collider* m_NextWatcher = nullptr; // the next collider of the transform it watches
    // The world shape as last computed, and what it was computed from: it is computed
    // again only when the transform (or an ancestor) or the geometry changed.
    const void* m_ShapeTransform = nullptr;
    uint64_t m_ShapeVersion = 0;
    // The world rotation and scale the shape was placed for: a move that keeps both (a
    // walker going straight on) only carries it.
    glm::quat m_PlacedTurn{1.f, 0.f, 0.f, 0.f};
    glm::vec3 m_PlacedScale{1.f};
    detail::Shape m_Shape;
    detail::Bounds m_Bounds;
    glm::vec3 m_Extent{0.f}; // how far a placed box or sphere reaches from its centre
    // The rotation TurnAxes last turned and what it gave: a collider that moved without
    // turning takes them again (identity gives the unit axes, as the start says).
    mutable glm::quat m_AxesTurn{1.f, 0.f, 0.f, 0.f};
    mutable glm::vec3 m_Axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    glm::vec3 m_Center{0.f};
    // Bookkeeping of the world: registration, and what the trigger test needs to tell
    // whether this collider moved, changed or just appeared.
    bool m_Registered = false;
    bool m_Counted = false; // its making gave the physics lists room (taken back at its end)
    bool m_ShapeChanged = true;
    bool m_Moved = false; // in the current trigger test
    // The shape was placed (not only carried) since the last trigger test; until it is, the
    // test compares only the centre with the tested shape's.
    bool m_PlacedSinceTest = true;
    bool m_RestUnequal = false; // the tested shape's fields but the centre are unequal to themselves (a NaN)
    detail::Shape m_TestedShape;
    uint64_t m_Order = 0;
    Transform* m_Watched = nullptr;    // the transform whose moves it hears of
    std::vector<Collider*> m_Partners; // a trigger's colliders inside it
};

// An oriented box of size (local units) around the centre.
class BoxCollider : public ComponentT<BoxCollider, Collider> {
public:
    glm::vec3 size() const { return m_Size; }
    void SetSize(const glm::vec3& s) {
        m_Size = s;
        MarkChanged();
    }
    void ReadFields(const FieldReader& f) override;

private:
    void PlaceShape(const Transform* t, const Transform::Pose& pose, detail::Shape& s) const override;
    glm::vec3 m_Size{1.f};
};

// Radius scaled by the largest absolute world scale component.
class SphereCollider : public ComponentT<SphereCollider, Collider> {
public:
    float radius() const { return m_Radius; }
    void SetRadius(float r) {
        m_Radius = r;
        MarkChanged();
    }
    void ReadFields(const FieldReader& f) override;

private:
    void PlaceShape(const Transform* t, const Transform::Pose& pose, detail::Shape& s) const override;
    float m_Radius = 0.5f;
};

// A capsule along a local axis (0 x, 1 y, 2 z); height includes both caps.
class CapsuleCollider : public ComponentT<CapsuleCollider, Collider> {
public:
    float radius() const { return m_Radius; }
    void SetRadius(float r) {
        m_Radius = r;
        MarkChanged();
    }
    float height() const { return m_Height; }
    void SetHeight(float h) {
        m_Height = h;
        MarkChanged();
    }
    int direction() const { return m_Direction; }
    void SetDirection(int axis) {
        m_Direction = axis < 0 || axis > 2 ? 1 : axis;
        MarkChanged();
    }
    void ReadFields(const FieldReader& f) override;

private:
    void PlaceShape(const Transform* t, const Transform::Pose& pose, detail::Shape& s) const override;
    float m_Radius = 0.5f;
    float m_Height = 2.f;
    int m_Direction = 1;
};

// A flat rectangle in the local x/z plane (normal local +y), hit from either side.
class PlaneCollider : public ComponentT<PlaneCollider, Collider> {
public:
    glm::vec2 size() const { return m_Size; }
    void SetSize(const glm::vec2& s) {
        m_Size = s;
        MarkChanged();
    }
    void ReadFields(const FieldReader& f) override;

private:
    void PlaceShape(const Transform* t, const Transform::Pose& pose, detail::Shape& s) const override;
    glm::vec2 m_Size{10.f, 10.f};
};

} // namespace engine
