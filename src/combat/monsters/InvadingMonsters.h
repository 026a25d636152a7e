#pragma once
#include <string>

#include "combat/fighters/MonsterBaseEntity.h"

namespace Moru {

// The raiding forms of six species: no boss flag (their own tree, the withdrawal heard),
// the body-charge sweep as their one skill, and removal from the battle at death.
#define MORU_INVADING_MONSTER(Name)                                                                          \
    class Name : public engine::ComponentT<Name, MonsterBaseEntity> {                                        \
    public:                                                                                                  \
        void OnInit(const framework::UserData& userData) override;                                           \
        void OnShow(const framework::UserData& userData) override;                                           \
        void OnDead() override;                                                                              \
        void Attack(InsectBaseEntity* target) override;                                                      \
        void AttackEvent(const std::string& text) override;                                                  \
        void Attack02Event(const std::string& text) override;                                                \
        void AttackDamageEvent(const std::string& text) override;                                            \
        void HitAttackEvent(const std::string& text) override;                                               \
    };

MORU_INVADING_MONSTER(MantisEntityInvade)
MORU_INVADING_MONSTER(ScorpionEntityInvade)
MORU_INVADING_MONSTER(LocustEntityInvade)
MORU_INVADING_MONSTER(WaspEntityInvade)
MORU_INVADING_MONSTER(BeatleEntityInvade)
MORU_INVADING_MONSTER(SpiderMEntityInvade)

#undef MORU_INVADING_MONSTER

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
