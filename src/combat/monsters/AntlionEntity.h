#pragma once
#include <string>

#include "combat/fighters/MonsterBaseEntity.h"
#include "combat/monsters/MonsterMoves.h"

namespace Moru {

// The antlion: a bite, a forward sweep, and a burrowing leap that seizes the weakest foe
// from below, throws it aside and hits it twice, immune while it lasts.
class AntlionEntity : public engine::ComponentT<AntlionEntity, MonsterBaseEntity> {
public:
    using MonsterBaseEntity::ApplyDamage;
    using MonsterBaseEntity::JumpAttack;

    bool isImmunity = false;
    engine::Ref<InsectBaseEntity> target;
    bool agentEnable = true;

    void OnInit(const framework::UserData& userData) override;
    void OnShow(const framework::UserData& userData) override;
    void OnHide(bool isShutdown, const framework::UserData& userData) override;
    void ApplyDamage(engine::Transform* attacker, const IdleNum& damage, float hitHeight, bool isCrit,
                     bool isSkillAttack, FlyHpType flyHpType) override;
    void JumpAttack(InsectBaseEntity* beAttacker) override;
    void AttackEvent(const std::string& text) override;
    void AttackDamageEvent(const std::string& text) override;
    void HitAttackEvent(const std::string& text) override;
    void OnDead() override;
    // "JumpUp": the rise under the seized foe.
    virtual void JumpUp(const std::string& text);
    // "JumpAttack": the first hit and the throw.
    virtual void JumpAttack(const std::string& text);

private:
    void Seize();
    void EndLeap();
    MonsterMoves::Held m_Held;
};

} // namespace Moru
