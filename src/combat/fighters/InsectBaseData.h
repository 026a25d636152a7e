#pragma once
#include <map>
#include <string>

#include <glm/vec3.hpp>

#include "combat/CombatTypes.h"
#include "core/IdleNum.h"
#include "shell/entities/EntityData.h"

namespace Moru {

// The stats record of one fighter, handed to its entity as the show data and kept by it
// (never copied) for its whole life. Each kind of fighter fills it in a data class of its
// own. ATK and DEF read with the record's percentage bonuses; HP never exceeds a
// maximum once one is set.
class InsectBaseData : public EntityData {
public:
    InsectBaseData(int serialId, int entityId, FightType fightType);

    int Id = 0;
    bool m_IsRemote = false;
    HealthState m_healthState = HealthState::Health;
    IdleNum m_CE;
    IdleNum m_MaxHP;
    IdleNum m_HP;
    IdleNum m_ATK;
    IdleNum m_DEF;
    int m_NestPosID = 0;
    // How often a target search picked this fighter since the last fight reset.
    int m_IsATKNum = 0;
    int lv = 0;
    // Read by the base rule of the next attack; nothing in the fight core raises it.
    int m_Rage = 0;
    FightType fightType = FightType::None;
    // Percentages per source (a skill or card id), one map per AttributeType.
    std::map<int, float> hpAdd;
    std::map<int, float> atkAdd;
    std::map<int, float> defAdd;
    std::map<int, float> dodgeAdd;
    std::map<int, float> critAdd;
    std::map<int, float> damageReduceAdd;
    // HP regained per second out of fights; a kind that regenerates sets it to
    // MaxHP / m_ResumeHpTime.
    IdleNum m_ResumeHp;
    float m_ResumeHpTime = 20.f;

    IdleNum MaxHP() const { return m_MaxHP; }
    void SetMaxHP(const IdleNum& v) { m_MaxHP = v; }
    IdleNum HP() const { return m_HP; }
    // Stores the value, then caps it at a non-zero maximum.
    void SetHP(const IdleNum& v);
    // Base times (1 + total bonus / 100); a total of -100 or less reads as zero.
    IdleNum ATK() const;
    void SetATK(const IdleNum& v) { m_ATK = v; }
    IdleNum DEF() const;
    void SetDEF(const IdleNum& v) { m_DEF = v; }
    IdleNum CE() const { return m_CE; }
    void SetCE(const IdleNum& v) { m_CE = v; }
    float HPRatio() const;
    bool IsHealth() const { return m_healthState == HealthState::Health; }

    // Adds to the source's entry (made at the value); an HP bonus also raises the
    // current HP by that percentage at once, up to the maximum.
    void SetAdd(AttributeType type, int sourceId, float value);
    // Subtracts from an existing entry; the entry stays, even at zero.
    void RemoveAdd(AttributeType type, int sourceId, float value);
    // The sum of the type's entries; DamageReduce is held to 0..100.
    float GetAdd(AttributeType type) const;
    // Every insect asks each frame, mostly at full health: the compare is inline.
    void ResumeHP(float seconds) {
        if (m_HP < m_MaxHP) RegainHP(seconds);
    }
    void ResetFight() { m_IsATKNum = 0; }
    void Cure();

    std::map<int, float>* AddMap(AttributeType type);
    const std::map<int, float>* AddMap(AttributeType type) const;

private:
    void RegainHP(float seconds);
};

// One unit as level data lists it: what to spawn, with which stats, where.
struct InsectData {
    int Id = 0;
    std::string name;
    std::string atk; // IdleNum stored forms
    std::string def;
    std::string hp;
    int lv = 10;
    glm::vec3 pos{0.f};
    glm::vec3 angle{0.f}; // Euler degrees
    int count = 1;

    template <class V> void FieldList(V& v) {
        v("Id", Id);
        v("name", name);
        v("atk", atk);
        v("def", def);
        v("hp", hp);
        v("lv", lv);
        v("pos", pos);
        v("angle", angle);
        v("count", count);
    }
};

} // namespace Moru
