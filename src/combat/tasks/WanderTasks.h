#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "platform/MovementTasks.h"
#include "platform/TreeNode.h"
#include "platform/TreeValues.h"

namespace engine {
class Camera;
class NavAgent;
} // namespace engine

namespace Moru {

class EntityMoru;
class InsectBaseEntity;

// A nest monster's stroll: pause, walk to a spot near its nest's anchor, pause again.
// Never finishes; the agent is switched off when the tree leaves the task.
class Wander : public platform::TreeAction {
public:
    platform::FloatVar moveSpeed{2.5f};
    platform::FloatVar rotationSpeed{120.f};
    float minWaitTime = 3.f;
    float maxWaitTime = 6.f;
    float stoppingDistance = 1.f;
    float radius = 6.f;
    float moveMinDistance = 4.f;
    float calculateMaxNum = 10.f;

    void Fields(platform::TreeFields& f) override;
    void OnDefaults() override;
    void OnLoad() override;
    void OnStart() override;
    platform::TreeStatus OnTick() override;
    void OnEnd() override;

    // Negative while walking.
    float Countdown() const { return m_Countdown; }
    glm::vec3 NestCentre() const { return m_NestCentre; }
    glm::vec3 NewSpot() const;

private:
    engine::NavAgent* Agent() const { return m_Agent.Get(); }
    engine::Ref<engine::NavAgent> m_Agent;
    engine::Ref<InsectBaseEntity> m_Entity;
    glm::vec3 m_NestCentre{0.f};
    float m_Countdown = 0.f;
};

// Any entity's stroll round the place where the task started: a new spot every few
// seconds, arrived or not. Keeps the agent's own speed.
class Wander02 : public platform::NavMovementTask {
public:
    float range = 3.f;
    float waitMinTime = 3.f;
    float waitMaxTime = 8.f;

    void Fields(platform::TreeFields& f) override;
    void OnDefaults() override;
    void OnStart() override;
    platform::TreeStatus OnTick() override;

    glm::vec3 StartPoint() const { return m_Start; }

private:
    engine::Ref<EntityMoru> m_Entity;
    glm::vec3 m_Start{0.f};
    float m_Countdown = 0.f;
};

// One member of a flock: heads for the world point under the pointer, moving by its
// acceleration once a frame, and wraps round the edges of a square.
class FlockBehavior : public engine::ComponentT<FlockBehavior> {
public:
    float MoveSpeed = 0.f;
    float MaxForce = 0.f;
    float BorderVallue = 0.f;
    float desiredSeparation = 0.f;
    float neighbordist = 0.f;

    void OnStart() override;
    void run();

    glm::vec2 velocity{0.f};
    glm::vec2 acceleration{0.f};

private:
    glm::vec3 Goal() const;
    engine::Ref<engine::Camera> m_Camera;
};

} // namespace Moru
