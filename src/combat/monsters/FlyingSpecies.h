#pragma once
#include <string>

#include "combat/fighters/MonsterBaseEntity.h"

namespace Moru {

// The flyers: a slash and a late single strike, a ring blow of 1.5 times the damage, and
// at death a settle to a little above the height they were shown at.
class FlyerEntity : public engine::ComponentT<FlyerEntity, MonsterBaseEntity> {
public:
    FlyerEntity(InsectType type, float settleRaise) : m_Type(type), m_SettleRaise(settleRaise) {}

    // The height the body settles to at death.
    float oriY = 0.f;

    void OnInit(const framework::UserData& userData) override;
    void OnShow(const framework::UserData& userData) override;
    void OnDead() override;
    void AttackEvent(const std::string& text) override;
    void AttackDamageEvent(const std::string& text) override;
    void GroupAttack(engine::Transform* tf);

private:
    InsectType m_Type;
    float m_SettleRaise;
};

// The butterfly: a rise with a heavy blow, and a higher rise that drops a blast on its
// target.
class ButterflyEntity : public engine::ComponentT<ButterflyEntity, FlyerEntity> {
public:
    ButterflyEntity();
    void HitAttack(InsectBaseEntity* target) override;
    void JumpAttack(InsectBaseEntity* target) override;
};

// The dragonfly: a back-off and dash, and a seize-and-dive.
class DragonflyEntity : public engine::ComponentT<DragonflyEntity, FlyerEntity> {
public:
    DragonflyEntity();
    void HitAttack(InsectBaseEntity* target) override;
    void JumpAttack(InsectBaseEntity* target) override;
};

} // namespace Moru
