#pragma once
#include <vector>

#include <glm/vec3.hpp>

#include "engine/Navigation.h"
#include "engine/Ref.h"
#include "platform/TreeNode.h"

namespace platform {

// Base of the tasks that move their unit with its navigation agent. Its settings are
// variables of the tree (bindable).
// - Start: enables the agent, gives it speed and angular speed, clears its stop flag
//   and applies updateRotation.
// - SetDestination: clears the stop flag; a destination equal to the current one starts
//   no new path.
// - HasArrived: no path pending and the remaining distance at most arriveDistance.
// - End: stops the agent when stopOnTaskEnd, else gives it back the body-turning setting
//   it had at the start.
// A task that skips the base start still has the agent, destination and arrival test.
class NavMovementTask : public TreeAction {
public:
    FloatVar speed{10.f};
    FloatVar angularSpeed{120.f};
    FloatVar arriveDistance{0.2f};
    BoolVar stopOnTaskEnd{true};
    BoolVar updateRotation{true};

    void Fields(TreeFields& f) override;
    void OnDefaults() override;
    void OnStart() override;
    void OnEnd() override;

protected:
    engine::NavAgent* Agent();
    bool SetDestination(const glm::vec3& point);
    bool HasArrived();

private:
    engine::Ref<engine::NavAgent> m_Agent;
    bool m_StartUpdateRotation = true;
};

// Base of the tasks that move a group: the agents and transforms of a list's entries,
// in list order, with a shared speed and angular speed.
class GroupMovementTask : public TreeAction {
public:
    FloatVar speed{10.f};
    FloatVar angularSpeed{120.f};

    void Fields(TreeFields& f) override;
    void OnDefaults() override;

protected:
    // Takes the entries of the list as the group (an entry that is gone or has no agent
    // keeps its place with none).
    void SetGroup(const TransformList& entries);
    size_t GroupSize() const { return m_Transforms.size(); }
    engine::Transform* TransformAt(size_t i) const;
    engine::NavAgent* AgentAt(size_t i) const;
    // Gives agent i the shared speed and angular speed.
    void ApplySpeeds(size_t i);
    // No change when agent i already has that destination.
    bool SetDestination(size_t i, const glm::vec3& point);
    glm::vec3 Velocity(size_t i) const;

private:
    std::vector<engine::Ref<engine::Transform>> m_Transforms;
    std::vector<engine::Ref<engine::NavAgent>> m_Agents;
};

} // namespace platform
