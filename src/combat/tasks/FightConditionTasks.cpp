/*
 * Small nodes through which a tree branches on a fighter's state, starts its attack or waits for
 * it. Nodes that ask about their own unit mostly look its fighter up in OnStart and test the kept
 * reference on every tick, so a fighter that disappears in between gives Failure. Running is used
 * only where the tree should be held: by the nest check and by the wait for an attack to end.
 */
#include "combat/tasks/FightConditionTasks.h"

#include "combat/fighters/FighterKinds.h"
#include "combat/fighters/InsectBaseEntity.h"
#include "shell/GameMgr.h"

namespace Moru {

using platform::TreeStatus;

TreeStatus HavaEnemy::OnTick() {
    // An unset list pointer counts the same as an empty list.
    const platform::TransformListPtr& list = targets.Value();
    return list && !list->empty() ? TreeStatus::Success : TreeStatus::Failure;
}

void CheckAttackType::OnStart() {
    m_Entity = InsectBaseEntity::Of(transform());
}

TreeStatus CheckAttackType::OnTick() {
    InsectBaseEntity* f = m_Entity.Get();
    // An empty list of kinds fails; it does not mean that any kind will do.
    if (!f || attackTypes.empty()) return TreeStatus::Failure;
    const int next = int(f->GetNextAttackType());
    for (int type : attackTypes)
        if (type == next) return TreeStatus::Success;
    return TreeStatus::Failure;
}

void CheckInsectGroupType::OnStart() {
    m_Entity = InsectBaseEntity::Of(transform());
}

TreeStatus CheckInsectGroupType::OnTick() {
    InsectBaseEntity* f = m_Entity.Get();
    return f && int(f->GetInsectGroupType()) == targetGroupType ? TreeStatus::Success : TreeStatus::Failure;
}

TreeStatus CheckEnterFight::OnTick() {
    GameMgr* game = GameMgr::Instance();
    return game && game->isCanEnterFight ? TreeStatus::Success : TreeStatus::Failure;
}

TreeStatus CheckNestId::OnTick() {
    InsectBaseEntity* unit = FighterOf(targetUnit.Value());
    if (!unit) return TreeStatus::Failure;
    // A mismatch holds the tree, while a missing fighter fails at once. With NestId 1, a unit
    // whose m_NestPosID is 2 keeps this Running until the field becomes 1.
    return unit->insectBaseData()->m_NestPosID == NestId.Value() ? TreeStatus::Success : TreeStatus::Running;
}

TreeStatus Attack::OnTick() {
    InsectBaseEntity* self = InsectBaseEntity::Of(transform());
    InsectBaseEntity* enemy = FighterOf(targetUnit.Value());
    // With either fighter missing the attack is skipped, yet the result is still Success, so a
    // sequence goes on to its next node.
    if (self && enemy) self->Attack(enemy);
    return TreeStatus::Success;
}

void WaitAttack::OnStart() {
    m_Entity = InsectBaseEntity::Of(transform());
}

TreeStatus WaitAttack::OnTick() {
    InsectBaseEntity* f = m_Entity.Get();
    if (!f) return TreeStatus::Failure;
    return f->isAttacking ? TreeStatus::Running : TreeStatus::Success;
}

void WaitHitTime::OnStart() {
    m_Entity = InsectBaseEntity::Of(transform());
}

TreeStatus WaitHitTime::OnTick() {
    return m_Entity.Get() ? TreeStatus::Success : TreeStatus::Failure;
}

} // namespace Moru
