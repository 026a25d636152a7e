#pragma once
#include <string>
#include <vector>

#include "combat/fighters/MonsterBaseEntity.h"

namespace Moru {

// The wasp: a close strike, a wave sweep and a hover leap with a follow-up strike.
class WaspEntity : public engine::ComponentT<WaspEntity, MonsterBaseEntity> {
public:
    void OnInit(const framework::UserData& userData) override;
    void OnShow(const framework::UserData& userData) override;
    void OnDead() override;
    void JumpAttack(InsectBaseEntity* target) override;
    void AttackEvent(const std::string& text) override;
    void AttackDamageEvent(const std::string& text) override;
    void HitAttackEvent(const std::string& text) override;
    void GroupAttack();
};

// The beetle: the wasp's moves with a wider wave and a lower, quicker leap.
class BeatleEntity : public engine::ComponentT<BeatleEntity, MonsterBaseEntity> {
public:
    void OnInit(const framework::UserData& userData) override;
    void OnShow(const framework::UserData& userData) override;
    void OnDead() override;
    void JumpAttack(InsectBaseEntity* target) override;
    void AttackEvent(const std::string& text) override;
    void AttackDamageEvent(const std::string& text) override;
    void HitAttackEvent(const std::string& text) override;
    void GroupAttack();
};

// The locust: a ballistic hop that comes down at its target's height.
class LocustEntity : public engine::ComponentT<LocustEntity, MonsterBaseEntity> {
public:
    void OnInit(const framework::UserData& userData) override;
    void OnShow(const framework::UserData& userData) override;
    void OnDead() override;
    void JumpAttack(InsectBaseEntity* target) override;
    void AttackEvent(const std::string& text) override;
    void AttackDamageEvent(const std::string& text) override;
    void HitAttackEvent(const std::string& text) override;
    void GroupAttack();
};

// The spider: a wave sweep and a web ball that binds the ants it lands on.
class SpiderMEntity : public engine::ComponentT<SpiderMEntity, MonsterBaseEntity> {
public:
    // Shown web balls (serial ids), hidden when the fight ends.
    std::vector<int> effectList;

    void OnInit(const framework::UserData& userData) override;
    void OnShow(const framework::UserData& userData) override;
    void OnDead() override;
    void FightFinish(SceneType sceneType) override;
    void JumpAttack(InsectBaseEntity* target) override;
    void AttackEvent(const std::string& text) override;
    void AttackDamageEvent(const std::string& text) override;
    void HitAttackEvent(const std::string& text) override;
    void JumpEvent(const std::string& text) override;
    void GroupAttack(engine::Transform* ball);
    void HideEffect();
};

// The waterbug: a strike or a bite, a body charge and a leap onto its target.
class WaterbugEntity : public engine::ComponentT<WaterbugEntity, MonsterBaseEntity> {
public:
    void OnInit(const framework::UserData& userData) override;
    void OnShow(const framework::UserData& userData) override;
    void Attack(InsectBaseEntity* target) override;
    void OnDead() override;
    void JumpAttack(InsectBaseEntity* target) override;
    void AttackEvent(const std::string& text) override;
    void AttackDamageEvent(const std::string& text) override;
    void HitAttackEvent(const std::string& text) override;
    // The bite's clip handler, on "PickUp".
    virtual void PickUp(const std::string& text);
    // Starts the bite.
    void PickUp(InsectBaseEntity* target);
    void GroupAttack();
};

// The stick insect: a body charge with a blow, and a ring blast as its only skill.
class StickEntity : public engine::ComponentT<StickEntity, MonsterBaseEntity> {
public:
    void OnInit(const framework::UserData& userData) override;
    void OnShow(const framework::UserData& userData) override;
    void OnDead() override;
    void JumpAttack(InsectBaseEntity* target) override;
    void AttackEvent(const std::string& text) override;
    void AttackDamageEvent(const std::string& text) override;
    void HitAttackEvent(const std::string& text) override;
    void GroupAttack();
};

} // namespace Moru
