/*
 * Behaviour tree nodes that pick a target in reach of their unit or walk it to a battle point.
 * Conditions write what they found into a tree variable and answer Success, or Failure when
 * nothing qualifies, so later nodes should read the variable only after a Success. Two of the
 * nodes ask the running OccFightSystemCP for its items or centre point and have nothing to work on
 * without it. Fields binds the named settings, and OnLoad derives squared ranges from them where a
 * node defines it.
 */
#include "battles/fight/FightRangeConditions.h"

#include <glm/geometric.hpp>

#include "battles/fight/OccFightSystemCP.h"
#include "combat/tasks/FightSearchTasks.h"
#include "combat/fighters/InsectBaseEntity.h"
#include "engine/Navigation.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Transform.h"

namespace Moru {

using platform::TreeStatus;

namespace {

// The ray hit the unit itself or one of its parts.
bool IsPartOf(engine::Transform* hit, engine::Transform* unit) {
    // Climbs from the hit part to the root, since a ray may strike a child of the unit's
    // transform.
    for (engine::Transform* t = hit; t; t = t->parent())
        if (t == unit) return true;
    return false;
}

} // namespace

// ---- WithinDistanceMoreTargets ----

void WithinDistanceMoreTargets::Fields(platform::TreeFields& f) {
    f("magnitude", magnitude);
    f("lineOfSight", lineOfSight);
    f("targetTag", targetTag);
    f("target", target);
    f("dynamicTargets", dynamicTargets);
    f("targetGroup01", targetGroup01);
    f("targetGroup02", targetGroup02);
    f("targetGroup03", targetGroup03);
    f("direction", direction);
}

// Takes the first match in list order, which need not be the nearest. Depends on sqrMagnitude from
// OnLoad, so a magnitude changed afterwards has no effect here. After a failure, direction still
// holds the offset of the last unit looked at.
bool WithinDistanceMoreTargets::TryGroup(const platform::TransformListPtr& group) {
    if (!group || group->empty()) return false;
    m_targetLst = *group;
    const glm::vec3 own = transform()->position();
    for (auto& e : m_targetLst) {
        engine::Transform* unit = e.Get();
        if (!unit) continue;
        direction = unit->position() - own;
        // Strict: with a magnitude of 5 the limit is 25, and a unit exactly 5 away is passed over.
        if (!(sqrMagnitude > glm::dot(direction, direction))) continue;
        if (lineOfSight) {
            engine::RayHit hit;
            // The ray has no length limit and hits all layers, so whatever it meets first decides:
            // a wall in front of the unit rules that unit out and the search goes on.
            if (!engine::Physics::RayCast(own, direction, engine::Physics::kUnlimited,
                                          engine::Physics::kAllLayers, hit) ||
                !IsPartOf(hit.transform, unit))
                continue;
        }
        target = e;
        return true;
    }
    return false;
}

TreeStatus WithinDistanceMoreTargets::OnTick() {
    // A group with units but none in reach does not end the search; the next group is still tried,
    // so 01 merely has priority over 02 and 03.
    for (platform::TransformListVar* group : {&targetGroup01, &targetGroup02, &targetGroup03})
        if (TryGroup(group->Value())) return TreeStatus::Success;
    return TreeStatus::Failure;
}

// ---- WithinRectRange ----

void WithinRectRange::Fields(platform::TreeFields& f) {
    f("magnitude", magnitude);
    f("rangeRect", rangeRect);
    f("target", target);
    f("targets", targets);
}

TreeStatus WithinRectRange::OnTick() {
    const platform::TransformListPtr& list = targets.Value();
    if (!list || list->empty()) return TreeStatus::Failure;
    const engine::Ref<engine::Transform>* chosen =
        NearestInGroundRect(*list, rangeRect.Value(), transform()->position(), inRangeLst, sqrMagnitude);
    // On failure target is not cleared and keeps the unit of an earlier success.
    if (!chosen) return TreeStatus::Failure;
    target = *chosen;
    return TreeStatus::Success;
}

// ---- WithinSceneItem ----

void WithinSceneItem::Fields(platform::TreeFields& f) {
    f("sceneItem", sceneItem);
    f("magnitude", magnitude);
}

TreeStatus WithinSceneItem::OnTick() {
    OccFightSystemCP* mode = OccFightSystemCP::Instance();
    if (!mode || !mode->itemLst) return TreeStatus::Failure;
    const glm::vec3 own = transform()->position();
    // Squared on each tick, so a changed magnitude counts at once. The edge is inside here: with
    // 10 the limit is 100, and an item exactly 10 away is taken.
    const float reach = magnitude * magnitude;
    for (auto& e : *mode->itemLst) {
        engine::Transform* item = e.Get();
        if (!item) continue;
        glm::vec3 d = item->position() - own;
        if (glm::dot(d, d) <= reach) {
            sceneItem = e;
            return TreeStatus::Success;
        }
    }
    return TreeStatus::Failure;
}

// ---- WithinOccupyFighting ----

void WithinOccupyFighting::Fields(platform::TreeFields& f) {
    f("magnitude", magnitude);
    f("targets", targets);
    f("direction", direction);
}

TreeStatus WithinOccupyFighting::OnTick() {
    engine::Log::Error("功能暂时屏蔽");
    return TreeStatus::Failure;
}

// ---- GOToLevelCenter ----

void GOToLevelCenter::Fields(platform::TreeFields& f) {
    NavMovementTask::Fields(f);
    f("targetPos", targetPos);
}

// Without the mode it returns before a destination is set, and targetPos keeps its value.
void GOToLevelCenter::Aim() {
    OccFightSystemCP* mode = OccFightSystemCP::Instance();
    if (!mode) return;
    targetPos = mode->GetCenterPos();
    SetDestination(targetPos);
    if (engine::NavAgent* agent = Agent()) agent->updateRotation = true;
}

void GOToLevelCenter::OnStart() {
    NavMovementTask::OnStart();
    // Enabled before Aim, which gives this agent its destination and turns its rotation on.
    if (engine::NavAgent* agent = Agent()) agent->SetEnabled(true);
    Aim();
    if (InsectBaseEntity* unit = InsectBaseEntity::Of(transform()))
        unit->PlayAnimationInteger(AnimConditionId::RunId);
}

// Arrival picks a new point instead of ending the node, and it never reports Success, so the tree
// has to interrupt it to move on.
TreeStatus GOToLevelCenter::OnTick() {
    if (HasArrived()) Aim();
    return TreeStatus::Running;
}

void RegisterFightRangeConditions() {
    using platform::TreeNodeTypes;
    TreeNodeTypes::Register<WithinDistanceMoreTargets>("WithinDistanceMoreTargets");
    TreeNodeTypes::Register<WithinRectRange>("WithinRectRange");
    TreeNodeTypes::Register<WithinSceneItem>("WithinSceneItem");
    TreeNodeTypes::Register<WithinOccupyFighting>("WithinOccupyFighting");
    TreeNodeTypes::Register<GOToLevelCenter>("GOToLevelCenter");
}

} // namespace Moru
