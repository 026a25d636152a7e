// The skip shared by the modes that let the player resolve a fight by combat power, and
// the joining of a unit summoned during a fight.
#include "battles/fight/FightBaseSystem.h"

#include "combat/fighters/InsectBaseEntity.h"
#include "combat/fighters/SoldierBaseEntity.h"
#include "combat/fighters/SoldierSystem.h"
#include "engine/Navigation.h"
#include "engine/Rng.h"
#include "platform/BehaviorTree.h"
#include "formulas/EquationUtility.h"
#include "save/records/SaveWorldMgr.h"
#include "shell/forms/GameUIMgr.h"

namespace Moru {

// The bounds are strict, so a ratio of exactly 2 falls to the next step and gives 80, and 0.3 or
// less gives 0. The tests must run from the highest bound down, since a ratio of 1.6 passes every
// one below it too.
int FightBaseCore::SkipChance(float ratio) {
    if (ratio > 2.f) return 100;
    if (ratio > 1.5f) return 80;
    if (ratio > 1.f) return 60;
    if (ratio > 0.7f) return 45;
    if (ratio > 0.5f) return 25;
    if (ratio > 0.3f) return 10;
    return 0;
}

// Entries with no live unit, or with a unit that has no data, add nothing to the sum.
IdleNum FightBaseCore::SideCE(const platform::TransformList& side) {
    IdleNum sum;
    for (const auto& entry : side)
        if (auto* unit = InsectBaseEntity::Of(LiveUnit(entry)))
            if (unit->m_InsectBaseData)
                sum = sum +
                      EquationUtility::GetCE(unit->GetATK(), unit->GetDEF(), unit->m_InsectBaseData->HP());
    return sum;
}

bool FightBaseCore::RollSkip() const {
    const IdleNum own = SideCE(*AntLst), enemy = SideCE(*EnemyLst);
    // No enemy left is a win outright; no own unit a loss.
    const float ratio = enemy > IdleNum::zero() ? own / enemy : (own > IdleNum::zero() ? 1e9f : 0.f);
    // With own strength 120 against 100 the ratio is 1.2 and the chance 60, so a roll below 60
    // wins. The ends take no roll: 100 returns true at once and 0 returns false.
    const int chance = SkipChance(ratio);
    if (chance >= 100) return true;
    return chance > 0 && engine::Rng::Int(0, 100) < chance;
}

void FightBaseCore::HaltUnit(InsectBaseEntity& unit, bool die) {
    unit.DisableBehavior();
    if (engine::NavAgent* agent = unit.m_Agent.Get()) agent->SetEnabled(false);
    if (die) {
        if (unit.m_InsectBaseData) unit.m_InsectBaseData->m_healthState = HealthState::Die;
        unit.PlayAnimationInteger(AnimConditionId::Die);
    } else {
        unit.PlayAnimationInteger(AnimConditionId::IdleId);
    }
}

void FightBaseCore::SkipLostPlayerSide(platform::TransformList& removed) {
    for (const auto& entry : *EnemyLst)
        if (auto* unit = InsectBaseEntity::Of(LiveUnit(entry))) HaltUnit(*unit, false);
    GameUIMgr* ui = GameUIMgr::Instance();
    const bool medical = ui && ui->JudgeJumpOfRoom(RoomType::Medical);
    const float woundedRate = SaveWorldMgr::CurrentWorld().roomMedicalData.woundedRate;
    SoldierSystem* soldiers = SoldierSystem::Existing();
    // The loop walks a copy, so a removal that takes an entry out of AntLst cannot upset the
    // iteration.
    for (const auto& entry : platform::TransformList(*AntLst)) {
        engine::Transform* t = LiveUnit(entry);
        auto* unit = InsectBaseEntity::Of(t);
        if (!unit) continue;
        HaltUnit(*unit, true);
        // The position is read before the unit is removed or hidden, because the tombstone is
        // placed there afterwards.
        const glm::vec3 at = t->position();
        auto* soldier = dynamic_cast<SoldierBaseEntity*>(unit);
        if (Holds(*tempLst, t) || !soldier) {
            removed.push_back(entry);
        } else {
            const int r = engine::Rng::Int(0, 100);
            // With a rate of 30 the rolls 0 to 29 wound and a roll of 30 kills. Without the
            // Medical room or a soldier system the soldier dies whatever the roll.
            if (woundedRate > float(r) && medical && soldiers) {
                soldiers->InjuryRemove(soldier);
            } else {
                soldier->DeadRemove();
                HideUnit(t);
            }
        }
        CreateTombStone(at);
    }
    AntLst->clear();
}

void FightBaseCore::JoinSide(engine::Transform* tf, CampType campType) {
    auto* unit = InsectBaseEntity::Of(tf);
    if (!unit) return;
    unit->m_OwnerCtr = this;
    unit->RefreshBehavior();
    unit->EnableBehavior();
    unit->SetCampType(campType);
    const bool player = campType == CampType::Player;
    (player ? AntLst : EnemyLst)->push_back(tf);
    // The tree receives the shared list itself, so units that join or leave the other side later
    // show up in it.
    if (platform::BehaviorTree* tree = unit->m_BehaviourTree.Get())
        tree->SetVariable("AllEnemy", player ? EnemyLst : AntLst);
}

} // namespace Moru
