#pragma once
#include <string>

#include "combat/fighters/MonsterBaseEntity.h"

namespace Moru {

// The scorpion: a double strike, a sweep carried by a travelling effect, and a leap of
// two blows with an area hit after each, closing in on its target as the leap starts.
class ScorpionEntity : public engine::ComponentT<ScorpionEntity, MonsterBaseEntity> {
public:
    void OnInit(const framework::UserData& userData) override;
    void OnShow(const framework::UserData& userData) override;
    void OnDead() override;
    void JumpAttack(InsectBaseEntity* target) override;
    // The dash, on the leap clip's start notification.
    using MonsterBaseEntity::AniStartEvent;
    void AniStartEvent();
    void AttackEvent(const std::string& text) override;
    void Attack02Event(const std::string& text) override;
    void AttackDamageEvent(const std::string& text) override;
    void HitAttackEvent(const std::string& text) override;
    void JumpEvent(const std::string& text) override;
    void Jump02Event(const std::string& text) override;
    void GroupAttack();

private:
    void Blow();
};

} // namespace Moru
