/*
 * Moves units about in three separate ways that share no state. Wander alternates between waiting
 * and walking near its nest, with the sign of one countdown as its state; its agent is fetched on
 * load, enabled on start and disabled on end. Wander02 picks a new spot round its start point
 * whenever its timer runs out. FlockBehavior is a component and not a tree task: a call to run
 * steers it toward the pointer, turns it and wraps it at the border.
 */
#include "combat/tasks/WanderTasks.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "shell/scenes/PointMgr.h"
#include "combat/fighters/InsectBaseEntity.h"
#include "combat/steering/Steering2D.h"
#include "core/MathUtils.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Navigation.h"
#include "engine/Rng.h"
#include "engine/Time.h"
#include "engine/Transform.h"

namespace Moru {

using platform::TreeStatus;

// ---- Wander ----

void Wander::Fields(platform::TreeFields& f) {
    f("moveSpeed", moveSpeed);
    f("rotationSpeed", rotationSpeed);
    f("minWaitTime", minWaitTime);
    f("maxWaitTime", maxWaitTime);
    f("stoppingDistance", stoppingDistance);
    f("radius", radius);
    f("moveMinDistance", moveMinDistance);
    f("calculateMaxNum", calculateMaxNum);
}

void Wander::OnDefaults() {
    moveSpeed = 2.5f;
    rotationSpeed = 120.f;
    minWaitTime = 3.f;
    maxWaitTime = 6.f;
    stoppingDistance = 1.f;
    radius = 6.f;
    moveMinDistance = 4.f;
    calculateMaxNum = 10.f;
}

// The agent gets its speeds here and not in OnStart, so a changed moveSpeed or rotationSpeed
// reaches it only when this runs again.
void Wander::OnLoad() {
    engine::GameObject* go = gameObject();
    m_Agent = go ? go->Get<engine::NavAgent>() : nullptr;
    if (engine::NavAgent* agent = Agent()) {
        agent->speed = moveSpeed.Value();
        agent->angularSpeed = rotationSpeed.Value();
    }
}

void Wander::OnStart() {
    if (!m_Agent.Get()) OnLoad();
    engine::NavAgent* agent = Agent();
    if (agent) {
        // OnEnd switches the agent off, so it has to be enabled before the IsActive check below.
        agent->SetEnabled(true);
        agent->isStopped = false;
    }
    m_Entity = InsectBaseEntity::Of(transform());
    InsectBaseEntity* self = m_Entity.Get();
    m_NestCentre = glm::vec3(0.f);
    if (self && self->insectBaseData())
        if (PointMgr* points = PointMgr::Instance())
            m_NestCentre = points->GetInsectNestPoints(self->insectBaseData()->m_NestPosID);
    m_Countdown = engine::Rng::Float(minWaitTime, maxWaitTime);
    if (agent && agent->IsActive()) agent->SetDestination(transform()->position());
    if (self) self->PlayAnimationInteger(AnimConditionId::IdleId);
}

// Draws from a square round the nest, so with radius 6 a corner lies about 8.5 away. The minimum
// distance is measured from the unit itself: with 4 the limit is 16, so an offset of (3, 0, 3)
// passes with 18 and (2, 0, 3) fails with 13.
glm::vec3 Wander::NewSpot() const {
    const glm::vec3 own = transform()->position();
    const float minSqr = moveMinDistance * moveMinDistance;
    glm::vec3 spot = own;
    for (int i = 0; i < int(std::ceil(calculateMaxNum)); ++i) {
        // x is drawn before z (argument order is unspecified).
        const float x = engine::Rng::Float(-radius, radius);
        const float z = engine::Rng::Float(-radius, radius);
        spot = m_NestCentre + glm::vec3(x, 0.f, z);
        if (engine::Vec::SqrMagnitude(spot - own) >= minSqr) break;
    }
    // No try far enough: the last one stands.
    return spot;
}

TreeStatus Wander::OnTick() {
    engine::NavAgent* agent = Agent();
    InsectBaseEntity* self = m_Entity.Get();
    // Zero or more means waiting. A countdown of 0.01 less a frame of 0.016 gives -0.006, which
    // starts the walk and then stays unchanged until arrival.
    if (m_Countdown >= 0.f) {
        m_Countdown -= engine::Time::dt;
        // An exact zero would count as waiting on the next tick and draw a second spot, hence the
        // nudge below zero.
        if (m_Countdown <= 0.f) {
            // Negative from here on: walking.
            if (m_Countdown == 0.f) m_Countdown = -1e-6f;
            if (agent && agent->IsActive()) agent->SetDestination(NewSpot());
            if (self) self->PlayAnimationInteger(AnimConditionId::RunId);
        }
    } else if (!agent || (!agent->pathPending() && agent->remainingDistance() <= stoppingDistance)) {
        if (agent && agent->IsActive()) agent->SetDestination(transform()->position());
        m_Countdown = engine::Rng::Float(minWaitTime, maxWaitTime);
        if (self) self->PlayAnimationInteger(AnimConditionId::IdleId);
    }
    return TreeStatus::Running;
}

void Wander::OnEnd() {
    if (engine::NavAgent* agent = Agent()) agent->SetEnabled(false);
}

// ---- Wander02 ----

void Wander02::Fields(platform::TreeFields& f) {
    NavMovementTask::Fields(f);
    f("range", range);
    f("waitMinTime", waitMinTime);
    f("waitMaxTime", waitMaxTime);
}

void Wander02::OnDefaults() {
    NavMovementTask::OnDefaults();
    range = 3.f;
    waitMinTime = 3.f;
    waitMaxTime = 8.f;
}

void Wander02::OnStart() {
    // The movement base's start is skipped on purpose: the agent keeps its own speed.
    engine::GameObject* go = gameObject();
    m_Entity = go ? go->Get<EntityMoru>() : nullptr;
    m_Start = transform()->position();
    m_Countdown = engine::Rng::Float(waitMinTime, waitMaxTime);
}

TreeStatus Wander02::OnTick() {
    EntityMoru* self = m_Entity.Get();
    // Idle comes before the timer check, so when a new spot is chosen in the same tick, run is the
    // last animation requested.
    if (HasArrived() && self) self->PlayAnimationInteger(AnimConditionId::IdleId);
    m_Countdown -= engine::Time::dt;
    if (m_Countdown <= 0.f) {
        // Not re-normalised: a unit facing straight up gets its start point.
        const glm::vec3 dir =
            MathUtils::SetRotationMatrix(transform()->forward(), float(engine::Rng::Int(0, 360)));
        // Measured from the start point and not from the current position, so the stroll does not
        // drift away.
        SetDestination(m_Start + dir * engine::Rng::Float(0.f, range));
        m_Countdown = engine::Rng::Float(waitMinTime, waitMaxTime);
        if (self) self->PlayAnimationInteger(AnimConditionId::RunId);
    }
    return TreeStatus::Running;
}

// ---- FlockBehavior ----

void FlockBehavior::OnStart() {
    acceleration = glm::vec2(0.f);
    m_Camera = engine::Cameras::Main();
}

glm::vec3 FlockBehavior::Goal() const {
    engine::Camera* cam = m_Camera.Get();
    if (!cam) return transform()->position();
    // The depth is the camera's distance from the plane z = 0: a camera at z = -10 gives 10.
    return PointerWorldPoint(cam, -cam->transform()->position().z);
}

void FlockBehavior::run() {
    acceleration = glm::vec2(0.f);
    engine::Transform* t = transform();
    const glm::vec3 pos = t->position();
    const glm::vec3 goal = Goal();
    glm::vec2 desired(goal.x - pos.x, goal.y - pos.y);
    const float len = glm::length(desired);
    desired = len > 0.f ? desired / len * MoveSpeed : glm::vec2(0.f);
    glm::vec2 steer = desired - velocity;
    const float steerLen = glm::length(steer);
    // Caps the length but keeps the direction: with MaxForce 0.5 a steer of (3, 4), length 5, is
    // scaled by 0.1 to (0.3, 0.4).
    if (steerLen > MaxForce && steerLen > 0.f) steer *= MaxForce / steerLen;
    acceleration += steer;

    glm::vec3 next = pos + glm::vec3(acceleration.x, acceleration.y, 0.f);
    const float accLen = glm::length(acceleration);
    // Zero acceleration has no direction, so the old rotation stays. Otherwise the local x axis
    // turns along the step; (0, 1) gives 90 degrees.
    if (accLen > 0.f) {
        const float degrees = glm::degrees(std::atan2(acceleration.y, acceleration.x));
        t->SetRotation(engine::Quat::AngleAxis(degrees, {0.f, 0.f, 1.f}));
    }
    const float b = BorderVallue;
    // Crossing an edge lands exactly on the opposite one and drops the overshoot: with a border of
    // 10, x = 10.3 becomes -10. The strict comparisons keep a unit that was just moved to an edge
    // from being flipped back.
    if (next.x < -b) next.x = b;
    if (next.y < -b) next.y = b;
    if (next.x > b) next.x = -b;
    if (next.y > b) next.y = -b;
    t->SetPosition(next);
}

} // namespace Moru
