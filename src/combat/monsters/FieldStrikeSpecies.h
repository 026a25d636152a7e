#pragma once
#include <string>

#include "combat/fighters/MonsterBaseEntity.h"

namespace Moru {

// Species whose normal strike reaches every ant of the fight and whose one skill is
// their own JumpAttack; the death clip's times, the strike wave's distance and the
// strike's hop are the species' own.
class FieldStrikerEntity : public engine::ComponentT<FieldStrikerEntity, MonsterBaseEntity> {
public:
    FieldStrikerEntity(InsectType type, float dieAt, float die2At, float waveZ, float strikeHop)
        : m_Type(type), m_DieAt(dieAt), m_Die2At(die2At), m_WaveZ(waveZ), m_StrikeHop(strikeHop) {}

    void OnInit(const framework::UserData& userData) override;
    void OnShow(const framework::UserData& userData) override;
    void Attack(InsectBaseEntity* target) override;
    void AttackEvent(const std::string& text) override;

private:
    InsectType m_Type;
    float m_DieAt, m_Die2At, m_WaveZ, m_StrikeHop;
};

// A hop in place with a strike around the landing point.
class NemopteridaeEntity : public engine::ComponentT<NemopteridaeEntity, FieldStrikerEntity> {
public:
    NemopteridaeEntity();
    void JumpAttack(InsectBaseEntity* target) override;
    void GroupAttack();
};

// A stomp that strikes every ant of the fight after 1 s.
class AtractomorphaEntity : public engine::ComponentT<AtractomorphaEntity, FieldStrikerEntity> {
public:
    AtractomorphaEntity();
    void JumpAttack(InsectBaseEntity* target) override;
    void GroupAttack();
};

// An instant strike on every living ant at 1.5 times the damage.
class EarwigsEntity : public engine::ComponentT<EarwigsEntity, FieldStrikerEntity> {
public:
    EarwigsEntity();
    void JumpAttack(InsectBaseEntity* target) override;
};

// Two volleys that fall where the ants stand.
class AlcimocorisEntity : public engine::ComponentT<AlcimocorisEntity, FieldStrikerEntity> {
public:
    AlcimocorisEntity();
    void JumpAttack(InsectBaseEntity* target) override;
    void Shoot();
};

} // namespace Moru
