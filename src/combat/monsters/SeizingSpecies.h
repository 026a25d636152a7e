#pragma once
#include <string>

#include "combat/fighters/MonsterBaseEntity.h"
#include "combat/monsters/MonsterMoves.h"
#include "engine/Routine.h"

namespace Moru {

// The orchid mantis: a bite, and a seize that pulls the ant into its claws, holds it 4 s
// and bites it once.
class Mantis02Entity : public engine::ComponentT<Mantis02Entity, MonsterBaseEntity> {
public:
    engine::Ref<engine::Transform> eatPoint;

    void OnInit(const framework::UserData& userData) override;
    void OnShow(const framework::UserData& userData) override;
    void OnHide(bool isShutdown, const framework::UserData& userData) override;
    void Attack(InsectBaseEntity* target) override;
    void HitAttack(InsectBaseEntity* target) override;
    void JumpAttack(InsectBaseEntity* target) override;
    void AttackEvent(const std::string& text) override;
    void AttackDamageEvent(const std::string& text) override;
    void OnDead() override;
    engine::Routine BackToOriPositon(engine::Ref<InsectBaseEntity> target);
    void RemapReferences(const engine::CloneMap& map) override;

private:
    MonsterMoves::Held m_Held;
};

// The desert scorpion: a charging strike, and a pin of an ant close in front that holds
// it 4 s before the blow.
class Scorpion02Entity : public engine::ComponentT<Scorpion02Entity, MonsterBaseEntity> {
public:
    void OnInit(const framework::UserData& userData) override;
    void OnShow(const framework::UserData& userData) override;
    void OnHide(bool isShutdown, const framework::UserData& userData) override;
    void Attack(InsectBaseEntity* target) override;
    void HitAttack(InsectBaseEntity* target) override;
    void JumpAttack(InsectBaseEntity* target) override;
    void AttackEvent(const std::string& text) override;
    void JumpEvent(const std::string& text) override;
    void OnDead() override;
    engine::Routine JumpAttack02();

private:
    MonsterMoves::Held m_Held;
    bool m_HoldStarted = false;
};

} // namespace Moru
