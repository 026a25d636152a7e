#pragma once
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/Component.h"

namespace engine {

enum class Space { Self, World };
class Collider;
namespace detail {
class PhysicsWorld;
void CollidersMoved(Collider* first);
void TransformGone(Collider* first);
} // namespace detail

// Pose of an object. Conventions: y up, forward +z, right +x; Euler angles in degrees
// applied z, then x, then y; Euler angles read back lie in [0, 360).
class Transform : public ComponentT<Transform> {
public:
    Transform() = default;
    Transform(const Transform&) = default;
    ~Transform() override;

    glm::vec3 localPosition() const { return m_LocalPosition; }
    void SetLocalPosition(const glm::vec3& p) {
        m_LocalPosition = p;
        Touch();
    }
    glm::quat localRotation() const { return m_LocalRotation; }
    void SetLocalRotation(const glm::quat& q) {
        m_LocalRotation = glm::normalize(q);
        Touch();
    }
    glm::vec3 localScale() const { return m_LocalScale; }
    void SetLocalScale(const glm::vec3& s) {
        m_LocalScale = s;
        Touch();
    }
    glm::vec3 localEuler() const;
    void SetLocalEuler(const glm::vec3& degrees);

    // A world cache stamped with this transform's current stamp was filled under a parent
    // (a root gives its local parts without one) and nothing on the chain has changed
    // since, so it is read without a call.
    glm::vec3 position() const {
        return m_Position.stamp == m_Version ? m_Position.position : ReadPosition();
    }
    void SetPosition(const glm::vec3& p);
    glm::quat rotation() const {
        return m_Rotation.stamp == m_Version ? m_Rotation.rotation : ReadRotation();
    }
    void SetRotation(const glm::quat& q);
    glm::vec3 euler() const;
    void SetEuler(const glm::vec3& degrees);
    glm::vec3 worldScale() const { return m_Scale.stamp == m_Version ? m_Scale.scale : ReadScale(); }
    // What position(), rotation() and worldScale() give, from one look at the parent: a
    // collider brought up to date reads all three.
    struct Pose {
        glm::vec3 position{0.f};
        glm::quat rotation{1.f, 0.f, 0.f, 0.f};
        glm::vec3 scale{1.f};
    };
    Pose WorldPose() const;
    void SetPose(const glm::vec3& position, const glm::quat& rotation);

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

    void Translate(const glm::vec3& v, Space space = Space::Self);
    void Rotate(const glm::vec3& eulerDegrees, Space space = Space::Self);
    void RotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees);
    void LookAt(const glm::vec3& point, const glm::vec3& worldUp = glm::vec3(0, 1, 0));

    glm::vec3 LocalToWorld(const glm::vec3& p) const;
    glm::vec3 WorldToLocal(const glm::vec3& p) const;
    glm::vec3 LocalToWorldDir(const glm::vec3& v) const;
    glm::vec3 WorldToLocalDir(const glm::vec3& v) const;

    // Hierarchy.
    Transform* parent() const;
    void SetParent(Transform* parent, bool keepWorldPose = true);
    size_t ChildCount() const;
    Transform* Child(size_t i) const;
    Transform* FindChild(const std::string& path) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    // Room for n children, so objects re-parented here in play (a carried piece, a pile)
    // do not grow the list.
    void ReserveChildren(size_t n);
    void MakeFirstSibling() { SetSiblingIndex(0); }
    void MakeLastSibling();
    bool IsChildOf(const Transform* other) const;

    // This transform and every ancestor hold the identity pose (no offset, turn or scale):
    // points and turns pass to and from the world unchanged, with no walk up the chain.
    bool ChainIsIdentity() const;

    // Bumped on every write to this transform or an ancestor (physics and nav check it).
    uint64_t Version() const { return m_Version; }
    // Advances on every write to any transform: unchanged means nothing moved anywhere.
    static uint64_t ChangeClock() { return s_VersionClock; }

protected:
    // Every write takes a fresh stamp from one run-wide clock and hands it down the
    // subtree, so a transform's stamp changes whenever it, an ancestor, or the chain
    // itself does, and reading it needs no walk up the parents.
    void Touch();
    static void StampSubtree(const GameObject& o, uint64_t stamp);
    // The world parts under parent p (never null), from the caches when they are current.
    glm::vec3 PositionUnder(const Transform& p) const;
    glm::quat RotationUnder(const Transform& p) const;
    glm::vec3 ScaleUnder(const Transform& p) const;

private:
    glm::vec3 ReadPosition() const;
    glm::quat ReadRotation() const;
    glm::vec3 ReadScale() const;
    friend class GameObject;
    friend class detail::PhysicsWorld;
    friend std::unique_ptr<GameObject> CopyTree(const GameObject&, class CloneMap&);
    friend GameObject* Clone(const GameObject&, GameObject*, bool);
    glm::vec3 m_LocalPosition{0.f};
    glm::quat m_LocalRotation{1.f, 0.f, 0.f, 0.f};
    glm::vec3 m_LocalScale{1.f};
    uint64_t m_Version = 0;
    // The registered colliders of this object, told of every new stamp (a dirty list the
    // physics keeps, so it never walks the colliders that stood still). A copy has none.
    struct Watchers {
        Watchers() = default;
        Watchers(const Watchers&) {}
        Watchers& operator=(const Watchers&) { return *this; }
        Collider* first = nullptr;
    };
    Watchers m_Colliders;
    // World position, rotation and scale as last computed, with the Version() they were
    // computed at: read again only when this transform or an ancestor changed.
    // A copy (a clone) starts without one: its chain is another.
    struct WorldCache {
        WorldCache() = default;
        WorldCache(const WorldCache&) {}
        WorldCache& operator=(const WorldCache&) { return *this; }
        uint64_t stamp = ~0ull;
        glm::vec3 position{0.f};
        glm::quat rotation{1.f, 0.f, 0.f, 0.f};
        glm::vec3 scale{1.f};
    };
    mutable WorldCache m_Position, m_Rotation, m_Scale;
    // The parent's rotation and the local turn m_Rotation was last computed from: a move
    // that keeps both (a walker going straight on) takes the same product again.
    struct TurnInputs {
        TurnInputs() = default;
        TurnInputs(const TurnInputs&) {}
        TurnInputs& operator=(const TurnInputs&) { return *this; }
        glm::quat parent{1.f, 0.f, 0.f, 0.f};
        glm::quat local{1.f, 0.f, 0.f, 0.f};
    };
    mutable TurnInputs m_RotationFrom;
    struct IdentityCache {
        IdentityCache() = default;
        IdentityCache(const IdentityCache&) {}
        IdentityCache& operator=(const IdentityCache&) { return *this; }
        uint64_t stamp = ~0ull;
        bool identity = false;
    };
    mutable IdentityCache m_Identity;
    static inline uint64_t s_VersionClock = 0;
};

// Quaternion and vector helpers in the engine's conventions.
namespace Quat {
glm::quat Euler(const glm::vec3& degrees);
glm::vec3 ToEuler(const glm::quat& q); // degrees, each in [0, 360)
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = glm::vec3(0, 1, 0));
float Angle(const glm::quat& a, const glm::quat& b);
glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees);
glm::quat Slerp(const glm::quat& a, const glm::quat& b, float t);
glm::quat Lerp(const glm::quat& a, const glm::quat& b, float t);
glm::quat AngleAxis(float degrees, const glm::vec3& axis);
} // namespace Quat

namespace Vec {
// Inline: walkers and agents measure several times an ant a frame.
inline float Distance(const glm::vec3& a, const glm::vec3& b) {
    return glm::length(a - b);
}
float SqrMagnitude(const glm::vec3& v);
glm::vec3 Normalized(const glm::vec3& v); // zero stays zero
glm::vec3 MoveTowards(const glm::vec3& from, const glm::vec3& to, float maxDelta);
float Angle(const glm::vec3& a, const glm::vec3& b);             // degrees
glm::vec3 Lerp(const glm::vec3& a, const glm::vec3& b, float t); // t clamped to [0, 1]
} // namespace Vec

} // namespace engine
