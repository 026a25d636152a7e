/*
 * Drives engine navigation agents for tree tasks, either the one on the task's own unit or those
 * of a list of transforms. For one unit, the start pushes the bound settings into the agent,
 * derived tasks then set destinations and test arrival, and the end stops the agent or restores
 * its turning setting. The group half runs no start or end of its own: a derived task calls
 * SetGroup first, then works by index. A missing agent is tolerated throughout and reads as no
 * movement.
 */
#include "platform/MovementTasks.h"

#include <charconv>

#include "engine/GameObject.h"
#include "engine/Log.h"

namespace platform {

namespace {
// The float as the console shows it: shortest text, no forced decimal point.
std::string ShortFloat(float v) {
    // The shortest form of a float fits well within 32 characters. to_chars writes no terminator,
    // so the string is built from the end pointer; 10.f gives "10".
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}
} // namespace

// ---- one unit ----

void NavMovementTask::Fields(TreeFields& f) {
    f("speed", speed);
    f("angularSpeed", angularSpeed);
    f("arriveDistance", arriveDistance);
    f("stopOnTaskEnd", stopOnTaskEnd);
    f("updateRotation", updateRotation);
}

void NavMovementTask::OnDefaults() {
    speed = 10.f;
    angularSpeed = 120.f;
    arriveDistance = 0.2f;
    stopOnTaskEnd = true;
    updateRotation = true;
}

engine::NavAgent* NavMovementTask::Agent() {
    // The lookup is repeated while the reference is empty, so an agent that appears after the
    // first call is still found.
    if (!m_Agent)
        if (auto* o = gameObject()) m_Agent = o->Get<engine::NavAgent>();
    return m_Agent.Get();
}

void NavMovementTask::OnStart() {
    engine::NavAgent* agent = Agent();
    if (!agent) {
        engine::Log::Error("Movement task on '" + (gameObject() ? gameObject()->name() : std::string()) +
                           "': the unit has no navigation agent");
        return;
    }
    agent->SetEnabled(true);
    agent->speed = speed.Value();
    agent->angularSpeed = angularSpeed.Value();
    agent->isStopped = false;
    // Saved before the next line overwrites it, since OnEnd may hand this value back.
    m_StartUpdateRotation = agent->updateRotation;
    agent->updateRotation = updateRotation.Value();
    if (engine::Log::Wants(engine::LogType::Debug))
        engine::Log::Debug(">>>>>>InsectName:" + gameObject()->name() +
                           "   move speed:" + ShortFloat(agent->speed));
}

bool NavMovementTask::SetDestination(const glm::vec3& point) {
    engine::NavAgent* agent = Agent();
    if (!agent) return false;
    // Cleared before the early return below, so a unit stopped on its way to this same point sets
    // off again.
    agent->isStopped = false;
    if ((agent->pathPending() || agent->hasPath()) && agent->destination() == point) return true;
    return agent->SetDestination(point);
}

bool NavMovementTask::HasArrived() {
    engine::NavAgent* agent = Agent();
    // A pending path counts as not arrived, whatever distance the agent reports.
    return agent && !agent->pathPending() && agent->remainingDistance() <= arriveDistance.Value();
}

void NavMovementTask::OnEnd() {
    engine::NavAgent* agent = Agent();
    if (!agent) return;
    if (stopOnTaskEnd.Value())
        agent->isStopped = true;
    else
        agent->updateRotation = m_StartUpdateRotation;
}

// ---- a group ----

void GroupMovementTask::Fields(TreeFields& f) {
    f("speed", speed);
    f("angularSpeed", angularSpeed);
}

void GroupMovementTask::OnDefaults() {
    speed = 10.f;
    angularSpeed = 120.f;
}

void GroupMovementTask::SetGroup(const TransformList& entries) {
    m_Transforms.clear();
    m_Agents.clear();
    for (auto& e : entries) {
        m_Transforms.push_back(e);
        engine::Transform* t = e.Get();
        // An empty reference is added for a missing agent, so index i means the same entry in both
        // lists.
        m_Agents.emplace_back(t ? t->gameObject()->Get<engine::NavAgent>() : nullptr);
    }
}

engine::Transform* GroupMovementTask::TransformAt(size_t i) const {
    return i < m_Transforms.size() ? m_Transforms[i].Get() : nullptr;
}

engine::NavAgent* GroupMovementTask::AgentAt(size_t i) const {
    return i < m_Agents.size() ? m_Agents[i].Get() : nullptr;
}

void GroupMovementTask::ApplySpeeds(size_t i) {
    if (engine::NavAgent* a = AgentAt(i)) {
        a->speed = speed.Value();
        a->angularSpeed = angularSpeed.Value();
    }
}

bool GroupMovementTask::SetDestination(size_t i, const glm::vec3& point) {
    engine::NavAgent* a = AgentAt(i);
    if (!a) return false;
    if ((a->pathPending() || a->hasPath()) && a->destination() == point) return true;
    return a->SetDestination(point);
}

glm::vec3 GroupMovementTask::Velocity(size_t i) const {
    engine::NavAgent* a = AgentAt(i);
    return a ? a->velocity() : glm::vec3(0.f);
}

} // namespace platform
