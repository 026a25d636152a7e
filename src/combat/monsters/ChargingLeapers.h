#pragma once
#include <string>

#include "combat/fighters/MonsterBaseEntity.h"

namespace Moru {

// The longhorn: a charge, a tracking leap, and a pinning leap that holds its target.
class LongicornEntity : public engine::ComponentT<LongicornEntity, MonsterBaseEntity> {
public:
    void OnInit(const framework::UserData& userData) override;
    void OnShow(const framework::UserData& userData) override;
    void OnDead() override;
    void HitAttack(InsectBaseEntity* target) override;
    void JumpAttack(InsectBaseEntity* target) override;
    void AttackEvent(const std::string& text) override;
    // Every ant of the fight.
    void GroupAttack();
};

// The cricket: a charge with a late strike, and the tracking leap for either skill.
class GryllusEntity : public engine::ComponentT<GryllusEntity, MonsterBaseEntity> {
public:
    void OnInit(const framework::UserData& userData) override;
    void OnShow(const framework::UserData& userData) override;
    void OnDead() override;
    void HitAttack(InsectBaseEntity* target) override;
    void JumpAttack(InsectBaseEntity* target) override;
    void AttackEvent(const std::string& text) override;
    void AttackDamageEvent(const std::string& text) override;
    // The ants within 2.5 of the landing point.
    void GroupAttack();
};

} // namespace Moru
