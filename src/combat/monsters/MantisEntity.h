#pragma once
#include <string>

#include "combat/fighters/MonsterBaseEntity.h"

namespace Moru {

// The mantis: a close strike, a sweep carried by its wave and a leap onto its target
// with a landing blow.
class MantisEntity : public engine::ComponentT<MantisEntity, MonsterBaseEntity> {
public:
    void OnInit(const framework::UserData& userData) override;
    void OnShow(const framework::UserData& userData) override;
    void OnDead() override;
    void JumpAttack(InsectBaseEntity* target) override;
    void AttackEvent(const std::string& text) override;
    void AttackDamageEvent(const std::string& text) override;
    void HitAttackEvent(const std::string& text) override;
    // The landing blow, 1 ahead of where the leap came down.
    void GroupAttack();
};

} // namespace Moru
