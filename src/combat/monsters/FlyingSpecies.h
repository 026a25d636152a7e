#pragma once
#include <string>

#include "combat/fighters/MonsterBaseEntity.h"

namespace Moru {

// The butterfly: a late single strike, a rise with a heavy blow, and a higher rise that
// drops a blast on its target.
class ButterflyEntity : public engine::ComponentT<ButterflyEntity, MonsterBaseEntity> {
public:
    // The height the body settles to at death.
    float oriY = 0.f;

    void OnInit(const framework::UserData& userData) override;
    void OnShow(const framework::UserData& userData) override;
    void OnDead() override;
    void HitAttack(InsectBaseEntity* target) override;
    void JumpAttack(InsectBaseEntity* target) override;
    void AttackEvent(const std::string& text) override;
    void AttackDamageEvent(const std::string& text) override;
    void GroupAttack(engine::Transform* tf);
};

// The dragonfly: a late single strike, a back-off and dash, and a seize-and-dive.
class DragonflyEntity : public engine::ComponentT<DragonflyEntity, MonsterBaseEntity> {
public:
    float oriY = 0.f;

    void OnInit(const framework::UserData& userData) override;
    void OnShow(const framework::UserData& userData) override;
    void OnDead() override;
    void HitAttack(InsectBaseEntity* target) override;
    void JumpAttack(InsectBaseEntity* target) override;
    void AttackEvent(const std::string& text) override;
    void AttackDamageEvent(const std::string& text) override;
    void GroupAttack(engine::Transform* tf);
};

} // namespace Moru
