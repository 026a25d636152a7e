/*
 * Walks a group of ants to one shared target object and stops each one at the target or behind an
 * ant that has already stopped. OnStart builds the group and sets isStart; until then OnTick only
 * reports Running. A tick first steers and stops the ants, then hands those near an enemy to
 * SoldierSystem. moveState and m_Entitys run parallel to the group by index, so Build refills them
 * together, and SetTarget calls it before sending the ants off again.
 */
#include "combat/tasks/QueueTask.h"

#include "combat/fighters/InsectBaseEntity.h"
#include "combat/fighters/SoldierSystem.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Navigation.h"
#include "engine/Transform.h"

namespace Moru {

using platform::TreeStatus;

namespace {

float QueueSqrDistance(const glm::vec3& a, const glm::vec3& b) {
    return engine::Vec::SqrMagnitude(a - b);
}

} // namespace

void Queue::Fields(platform::TreeFields& f) {
    GroupMovementTask::Fields(f);
    f("neighborDistance", neighborDistance);
    f("separationDistance", separationDistance);
    f("maxQueueAheadDistance", maxQueueAheadDistance);
    f("maxQueueRadius", maxQueueRadius);
    f("slowDownSpeed", slowDownSpeed);
    f("targetGameobject", targetGameobject);
    f("AgentsLst", AgentsLst);
    f("EnemysLst", EnemysLst);
    f("paramaterName", paramaterName);
    f("magnitude", magnitude);
}

void Queue::OnDefaults() {
    GroupMovementTask::OnDefaults();
    neighborDistance = 10.f;
    separationDistance = 2.f;
    maxQueueAheadDistance = 2.f;
    maxQueueRadius = 20.f;
    slowDownSpeed = 0.15f;
    paramaterName = "AnimCondition";
    magnitude = 1.f;
}

// Without a list the old group and its parallel vectors stay untouched; an empty list still counts
// as success.
bool Queue::Build() {
    const platform::TransformListPtr& list = AgentsLst.Value();
    if (!list) return false;
    SetGroup(*list);
    moveState.assign(GroupSize(), true);
    m_Entitys.clear();
    for (size_t i = 0; i < GroupSize(); ++i)
        m_Entitys.emplace_back(InsectBaseEntity::Of(TransformAt(i)));
    return true;
}

void Queue::OnStart() {
    if (!Build()) {
        engine::Log::Debug(">>>>>>>>>queue agent null");
        return;
    }
    for (size_t i = 0; i < GroupSize(); ++i) {
        ApplySpeeds(i);
        if (engine::NavAgent* a = AgentAt(i)) a->isStopped = false;
    }
    isStart = true;
    // Squared once here, so a later change to magnitude reaches the enemy check only when the task
    // starts again.
    magnitudeSqr = magnitude * magnitude;
}

// Clearing the flag makes this ant an obstacle for ants checked later, even in the same tick. With
// atOwnPosition its route is replaced by the place it stands on.
void Queue::Stop(size_t i, bool atOwnPosition) {
    moveState[i] = false;
    if (atOwnPosition) SetDestination(i, TransformAt(i)->position());
    if (InsectBaseEntity* f = m_Entitys[i].Get()) f->PlayAnimationInteger(AnimConditionId::IdleId);
}

TreeStatus Queue::OnTick() {
    if (!isStart) return TreeStatus::Running;
    const float aheadSqr = maxQueueAheadDistance.Value() * maxQueueAheadDistance.Value();
    engine::GameObject* target = targetGameobject.Value().Get();
    for (size_t i = 0; i < GroupSize(); ++i) {
        engine::NavAgent* agent = AgentAt(i);
        engine::Transform* self = TransformAt(i);
        if (!agent || !self || !agent->enabled() || !agent->IsActive()) continue;
        bool blocked = false;
        for (size_t j = 0; j < GroupSize() && !blocked; ++j) {
            // Only stopped ants block. With the default distance of 2 the limit is 4: a stopped
            // ant 1.5 away (2.25) blocks, one exactly 2 away does not.
            if (j == i || moveState[j]) continue;
            engine::Transform* other = TransformAt(j);
            blocked = other && QueueSqrDistance(self->position(), other->position()) < aheadSqr;
        }
        if (blocked) {
            Stop(i, true);
            continue;
        }
        if (!agent->updateRotation) agent->updateRotation = true;
        if (target) {
            SetDestination(i, target->transform()->position());
            if (moveState[i] && !agent->pathPending() &&
                agent->remainingDistance() <= agent->stoppingDistance)
                Stop(i, false);
        }
    }

    // Walk copies: joining the defence takes the ant out of the list being walked.
    const platform::TransformListPtr& ants = AgentsLst.Value();
    const platform::TransformListPtr& enemies = EnemysLst.Value();
    if (!ants || !enemies || enemies->empty()) return TreeStatus::Running;
    m_Scratch.assign(ants->begin(), ants->end());
    const platform::TransformList foes(enemies->begin(), enemies->end());
    for (auto a = m_Scratch.rbegin(); a != m_Scratch.rend(); ++a) {
        engine::Transform* ant = a->Get();
        if (!ant) continue;
        for (auto e = foes.rbegin(); e != foes.rend(); ++e) {
            engine::Transform* enemy = e->Get();
            if (!enemy || QueueSqrDistance(ant->position(), enemy->position()) >= magnitudeSqr) continue;
            if (SoldierSystem* soldiers = SoldierSystem::Existing()) soldiers->AttackJoinDef(ant);
            // One enemy in range is enough, so an ant is handed over at most once per tick.
            break;
        }
    }
    m_Scratch.clear();
    return TreeStatus::Running;
}

// Called before the task has started, it tries OnStart itself and gives up if there is still no
// agent list or no target object. The group is built again because ants that joined the defence
// have left the list, which shifts the indices.
void Queue::SetTarget(const glm::vec3& point) {
    if (!isStart) OnStart();
    engine::GameObject* target = targetGameobject.Value().Get();
    if (!isStart || !target) return;
    target->transform()->SetPosition(point);
    Build();
    for (size_t i = 0; i < GroupSize(); ++i) {
        engine::NavAgent* a = AgentAt(i);
        if (!a || !a->IsActive()) continue;
        ApplySpeeds(i);
        a->isStopped = false;
        a->updateRotation = true;
    }
    for (size_t i = 0; i < GroupSize(); ++i) {
        engine::NavAgent* a = AgentAt(i);
        if (!a) continue;
        if (!a->IsActive()) a->SetEnabled(true);
        a->isStopped = false;
        moveState[i] = true;
        SetDestination(i, point);
        InsectBaseEntity* f = m_Entitys[i].Get();
        // An ant already within stopping distance, with no path pending, counts as stopped at once
        // and gets no run animation.
        if (a->pathPending() || a->remainingDistance() > a->stoppingDistance) {
            if (f) f->PlayAnimationInteger(AnimConditionId::RunId);
        } else {
            moveState[i] = false;
        }
    }
}

} // namespace Moru
