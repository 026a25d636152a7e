#pragma once
#include <vector>

#include "combat/CombatTypes.h"
#include "engine/Ref.h"
#include "platform/TreeNode.h"
#include "platform/TreeValues.h"

namespace Moru {

class InsectBaseEntity;

// Success while the enemy list has entries (gone ones count: only the number matters).
class HavaEnemy : public platform::TreeCondition {
public:
    platform::TransformListVar targets;
    void Fields(platform::TreeFields& f) override { f("targets", targets); }
    platform::TreeStatus OnTick() override;
};

// Success when the fighter's next attack is one of the listed kinds.
class CheckAttackType : public platform::TreeCondition {
public:
    std::vector<int> attackTypes;
    void Fields(platform::TreeFields& f) override { f("attackTypes", attackTypes); }
    void OnDefaults() override { attackTypes.clear(); }
    void OnStart() override;
    platform::TreeStatus OnTick() override;

private:
    engine::Ref<InsectBaseEntity> m_Entity;
};

// Success when the fighter belongs to the group.
class CheckInsectGroupType : public platform::TreeCondition {
public:
    int targetGroupType = 0;
    void Fields(platform::TreeFields& f) override { f("targetGroupType", targetGroupType); }
    void OnDefaults() override { targetGroupType = 0; }
    void OnStart() override;
    platform::TreeStatus OnTick() override;

private:
    engine::Ref<InsectBaseEntity> m_Entity;
};

// Success while the colony may enter a fight.
class CheckEnterFight : public platform::TreeCondition {
public:
    platform::TreeStatus OnTick() override;
};

// Parks the tree until the watched unit belongs to the nest: running while the ids
// differ.
class CheckNestId : public platform::TreeAction {
public:
    platform::IntVar NestId{1};
    platform::TransformVar targetUnit;
    void Fields(platform::TreeFields& f) override {
        f("NestId", NestId);
        f("targetUnit", targetUnit);
    }
    void OnDefaults() override { NestId = 1; }
    platform::TreeStatus OnTick() override;
};

// Starts the fighter's attack on the target unit (range and facing are the approach's
// business); succeeds whether or not a target was set.
class Attack : public platform::TreeAction {
public:
    platform::TransformVar targetUnit;
    void Fields(platform::TreeFields& f) override { f("targetUnit", targetUnit); }
    platform::TreeStatus OnTick() override;
};

// Running while the fighter's attack has not been dealt.
class WaitAttack : public platform::TreeAction {
public:
    void OnStart() override;
    platform::TreeStatus OnTick() override;

private:
    engine::Ref<InsectBaseEntity> m_Entity;
};

// Succeeds for a unit that carries a fighter.
class WaitHitTime : public platform::TreeAction {
public:
    void OnStart() override;
    platform::TreeStatus OnTick() override;

private:
    engine::Ref<InsectBaseEntity> m_Entity;
};

} // namespace Moru
