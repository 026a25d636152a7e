#pragma once
#include <string>

#include "combat/fighters/MonsterBaseEntity.h"

namespace Moru {

struct InvaderInfo;

// The raiding forms of six species: no boss flag (their own tree, the withdrawal heard),
// the body-charge sweep as their one skill, and removal from the battle at death; their
// slashes, reaches and charges sit in one table in the source.
class RaiderEntity : public engine::ComponentT<RaiderEntity, MonsterBaseEntity> {
public:
    explicit RaiderEntity(const InvaderInfo& info) : m_Info(&info) {}

    void OnInit(const framework::UserData& userData) override;
    void OnShow(const framework::UserData& userData) override;
    void OnDead() override;
    void Attack(InsectBaseEntity* target) override;
    void AttackEvent(const std::string& text) override;
    void Attack02Event(const std::string& text) override;
    void AttackDamageEvent(const std::string& text) override;
    void HitAttackEvent(const std::string& text) override;

private:
    const InvaderInfo* m_Info;
};

class MantisEntityInvade : public engine::ComponentT<MantisEntityInvade, RaiderEntity> {
public:
    MantisEntityInvade();
};
class ScorpionEntityInvade : public engine::ComponentT<ScorpionEntityInvade, RaiderEntity> {
public:
    ScorpionEntityInvade();
};
class LocustEntityInvade : public engine::ComponentT<LocustEntityInvade, RaiderEntity> {
public:
    LocustEntityInvade();
};
class WaspEntityInvade : public engine::ComponentT<WaspEntityInvade, RaiderEntity> {
public:
    WaspEntityInvade();
};
class BeatleEntityInvade : public engine::ComponentT<BeatleEntityInvade, RaiderEntity> {
public:
    BeatleEntityInvade();
};
class SpiderMEntityInvade : public engine::ComponentT<SpiderMEntityInvade, RaiderEntity> {
public:
    SpiderMEntityInvade();
};

// The base of the invading antlion, butterfly and dragonfly: their show, attack choice
// and death, and their normal strike.
class InvadeBaseEntity : public engine::ComponentT<InvadeBaseEntity, MonsterBaseEntity> {
public:
    void OnShow(const framework::UserData& userData) override;
    void Attack(InsectBaseEntity* target) override;
    void OnDead() override;
    // The normal strike at its damage moment: a target closer than 2.
    void AttackDamageEvent(const std::string& text) override;
};

class AntlionEntityInvade : public engine::ComponentT<AntlionEntityInvade, InvadeBaseEntity> {
public:
    void OnInit(const framework::UserData& userData) override;
    void HitAttackEvent(const std::string& text) override;
};

class ButterflyEntityInvade : public engine::ComponentT<ButterflyEntityInvade, InvadeBaseEntity> {
public:
    void OnInit(const framework::UserData& userData) override;
    void HitAttack(InsectBaseEntity* target) override;
};

class DragonflyEntityInvade : public engine::ComponentT<DragonflyEntityInvade, InvadeBaseEntity> {
public:
    void OnInit(const framework::UserData& userData) override;
    void HitAttack(InsectBaseEntity* target) override;
};

} // namespace Moru
