#pragma once
#include <glm/vec3.hpp>

#include "engine/Component.h"
#include "engine/RuntimeList.h"

namespace engine {

namespace detail {
class PhysicsWorld;
}

// A body moved by the fixed step: gravity and velocity, no collision response.
// Subclasses that override OnEnabled/OnDisabled must call these versions.
class RigidBody : public ComponentT<RigidBody> {
public:
    RigidBody() = default;
    RigidBody(const RigidBody& o);
    ~RigidBody() override;

    bool useGravity = true;
    bool isKinematic = false; // kinematic bodies are moved only by code
    float mass = 1.f;
    glm::vec3 velocity{0.f};

    // An instantaneous change of momentum; ignored by kinematic bodies.
    void AddForce(const glm::vec3& impulse);

    void OnEnabled() override;
    void OnDisabled() override;
    void ReadFields(const FieldReader& f) override;

private:
    friend class detail::PhysicsWorld;
    ListMembership<RigidBody> m_InList;
};

} // namespace engine
