/*
 * Chooses targets for a fighter out of candidate lists, and walks a unit to an item lying in the
 * scene. The two fighter searches share the m_IsATKNum counter on each candidate's data record: a
 * counted pick raises it, and later searches by other units read it to spread their choices. They
 * work on the list pointer taken in OnStart, whereas the rectangle search reads its list on every
 * tick. A successful search writes its pick to the target variable, where other nodes can read it.
 */
#include "combat/tasks/FightSearchTasks.h"

#include "combat/CombatPorts.h"
#include "combat/fighters/FighterKinds.h"
#include "combat/fighters/InsectBaseEntity.h"
#include "engine/GameObject.h"
#include "engine/Rng.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "framework/Entity.h"

namespace Moru {

using platform::TreeStatus;

namespace {

// Leaves out the square root, since only the order of distances matters. Height counts here,
// unlike in the ground rectangle search.
float SqrDistance(const glm::vec3& a, const glm::vec3& b) {
    glm::vec3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z;
}

} // namespace

// ---- SearchFightingObject ----

void SearchFightingObject::Fields(platform::TreeFields& f) {
    f("targets", targets);
    f("target", target);
    f("firstShort", firstShort);
    f("maxATKTargetNum", maxATKTargetNum);
}

void SearchFightingObject::OnDefaults() {
    firstShort = true;
    maxATKTargetNum = 5;
}

void SearchFightingObject::OnStart() {
    // The pointer is taken once per start, so another list assigned to the variable while the task
    // runs is not seen until the next start.
    m_List = targets.Value();
    m_Entity = InsectBaseEntity::Of(transform());
}

TreeStatus SearchFightingObject::OnTick() {
    if (!m_List || m_List->empty()) {
        // With nobody to fight the unit drops to its idle animation before the node fails.
        if (InsectBaseEntity* self = m_Entity.Get()) self->PlayAnimationInteger(AnimConditionId::IdleId);
        return TreeStatus::Failure;
    }
    m_Candidates.clear();
    if (firstShort)
        for (auto& e : *m_List)
            if (IsMeleeFighter(FighterOf(e))) m_Candidates.push_back(e);
    // Reached with no candidates either because melee was not asked for or because no melee
    // fighter is present; then the whole list competes, entries without a fighter included.
    if (m_Candidates.empty()) m_Candidates = *m_List;

    const glm::vec3 own = transform()->position();
    // This is a squared distance, so it corresponds to about 31,600 units; anything farther can't
    // win as nearest.
    float best = 1e9f;
    const engine::Ref<engine::Transform>* chosen = nullptr;
    for (auto& e : m_Candidates) {
        InsectBaseEntity* f = FighterOf(e);
        // The limit is inclusive: with 5, a candidate counted 5 times can still be picked and goes
        // to 6, after which it is skipped.
        if (!f || f->insectBaseData()->m_IsATKNum > maxATKTargetNum) continue;
        float d = SqrDistance(own, e.Get()->position());
        if (d < best) {
            best = d;
            chosen = &e;
        }
    }
    // The draw ignores the limit but stays within the candidates. If melee fighters were collected
    // and all are over the limit, one of them is drawn even when a ranged fighter in the list is
    // still under it.
    if (!chosen)
        chosen = engine::Rng::PickWhere(m_Candidates, [](auto& e) { return FighterOf(e) != nullptr; });
    if (!chosen) return TreeStatus::Failure;
    // Both the nearest pick and the random one are counted. Nothing in this task lowers the
    // counter again.
    FighterOf(*chosen)->insectBaseData()->m_IsATKNum += 1;
    // The pick points into m_Candidates, so it has to be copied to the target before that list is
    // cleared.
    target = *chosen;
    m_Candidates.clear();
    return TreeStatus::Success;
}

// ---- SearchRemotePriorityObject ----

void SearchRemotePriorityObject::Fields(platform::TreeFields& f) {
    f("targets", targets);
    f("target", target);
    f("maxATKTargetNum", maxATKTargetNum);
}

void SearchRemotePriorityObject::OnDefaults() {
    maxATKTargetNum = 5;
}

void SearchRemotePriorityObject::OnStart() {
    m_List = targets.Value();
}

TreeStatus SearchRemotePriorityObject::OnTick() {
    if (!m_List || m_List->empty()) return TreeStatus::Failure;
    m_Candidates.clear();
    for (auto& e : *m_List) {
        InsectBaseEntity* f = FighterOf(e);
        // The same inclusive limit as in SearchFightingObject, with the ranged flag as a further
        // condition.
        if (f && f->insectBaseData()->m_IsATKNum <= maxATKTargetNum && f->insectBaseData()->m_IsRemote)
            m_Candidates.push_back(e);
    }
    auto present = [](auto& e) { return FighterOf(e) != nullptr; };
    const engine::Ref<engine::Transform>* chosen = nullptr;
    if (!m_Candidates.empty()) {
        chosen = engine::Rng::PickWhere(m_Candidates, present);
        // No null check is needed: each candidate had a fighter when it was collected just above,
        // so the draw finds one.
        FighterOf(*chosen)->insectBaseData()->m_IsATKNum += 1;
    } else {
        // Nobody ranged under the limit: anyone present, and the pick is not counted.
        chosen = engine::Rng::PickWhere(*m_List, present);
        if (!chosen) return TreeStatus::Failure;
    }
    target = *chosen;
    m_Candidates.clear();
    return TreeStatus::Success;
}

// ---- FindInvadeRectRange ----

const engine::Ref<engine::Transform>* NearestInGroundRect(const platform::TransformList& list,
                                                          const platform::Rect& r, const glm::vec3& from,
                                                          platform::TransformList& inside,
                                                          float& sqrDistance) {
    // Emptying the caller's list keeps its storage, which spares an allocation on repeated
    // searches.
    inside.clear();
    for (auto& e : list) {
        engine::Transform* t = e.Get();
        if (!t) continue;
        glm::vec3 p = t->position();
        // The rectangle's y and height are measured along world z. As the edges are excluded, a
        // rectangle of zero width or height holds nobody.
        if (p.x > r.x && p.x < r.x + r.width && p.z > r.y && p.z < r.y + r.height) inside.push_back(e);
    }
    const engine::Ref<engine::Transform>* chosen = nullptr;
    // The nearest is sought in a second pass because the result points into `inside`, and adding
    // entries could move the earlier ones in memory.
    for (auto& e : inside) {
        glm::vec3 p = e.Get()->position();
        float d = (p.x - from.x) * (p.x - from.x) + (p.z - from.z) * (p.z - from.z);
        // The first unit is taken whatever sqrDistance held on entry, so the caller need not
        // prepare it. With nobody inside it stays untouched.
        if (!chosen || d < sqrDistance) {
            sqrDistance = d;
            chosen = &e;
        }
    }
    return chosen;
}

void FindInvadeRectRange::Fields(platform::TreeFields& f) {
    f("targets", targets);
    f("target", target);
    f("rangeRect", rangeRect);
}

void FindInvadeRectRange::OnDefaults() {
    rangeRect = {};
}

TreeStatus FindInvadeRectRange::OnTick() {
    const platform::TransformListPtr& list = targets.Value();
    if (!list || list->empty()) return TreeStatus::Failure;
    // The distance is required by the call but not used by this task.
    float best = 0.f;
    const engine::Ref<engine::Transform>* chosen =
        NearestInGroundRect(*list, rangeRect, transform()->position(), m_Inside, best);
    if (!chosen) return TreeStatus::Failure;
    target = *chosen;
    return TreeStatus::Success;
}

// ---- SearchSceneItem ----

void SearchSceneItem::Fields(platform::TreeFields& f) {
    NavMovementTask::Fields(f);
    f("sceneItem", sceneItem);
    f("waitTime", waitTime);
}

void SearchSceneItem::OnDefaults() {
    NavMovementTask::OnDefaults();
    waitTime = 1.f;
}

void SearchSceneItem::OnStart() {
    NavMovementTask::OnStart();
    m_Entity = InsectBaseEntity::Of(transform());
    engine::Transform* item = sceneItem.Value().Get();
    // Without an item no destination is set; the first tick then fails.
    if (!item) return;
    m_Countdown = waitTime;
    if (InsectBaseEntity* self = m_Entity.Get()) self->PlayAnimationInteger(AnimConditionId::RunId);
    // The position is read once, so the unit does not follow an item that moves later.
    m_ItemPos = item->position();
    SetDestination(m_ItemPos);
    if (engine::NavAgent* agent = Agent()) agent->updateRotation = true;
}

TreeStatus SearchSceneItem::OnTick() {
    // A collected item goes back to its entity pool: it is gone as much as a destroyed one.
    engine::Transform* item = sceneItem.Value().Get();
    const auto* entity = item ? item->gameObject()->Get<framework::EntityLogic>() : nullptr;
    if (!item || (entity && !entity->Available())) return TreeStatus::Failure;
    if (!HasArrived()) return TreeStatus::Running;
    // The countdown runs only on ticks where the unit has arrived. With waitTime 1 and ticks of
    // 0.25 it goes 0.75, 0.5, 0.25, 0, and the item is handed over on the fourth.
    m_Countdown -= engine::Time::dt;
    if (InsectBaseEntity* self = m_Entity.Get()) self->PlayAnimationInteger(AnimConditionId::IdleId);
    if (m_Countdown > 0.f) return TreeStatus::Running;
    // Rearming the wait repeats the hand-over after another waitTime if the item is still there.
    // The task never returns Success: it ends with Failure once the item is gone.
    m_Countdown = waitTime;
    SetDestination(m_ItemPos);
    if (engine::NavAgent* agent = Agent()) agent->updateRotation = true;
    // The run-through occupy mode collects the item; in any other battle nobody does and
    // the unit keeps waiting beside it.
    Port<IBattleModes>::Get().GetSceneItem(sceneItem.Value().Get());
    return TreeStatus::Running;
}

} // namespace Moru
