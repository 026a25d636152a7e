/*
 * Keeps one fighter's HP at or below its maximum and derives attack and defence from base values
 * plus percentage bonuses. Bonuses are stored per source in one map per attribute, which AddMap
 * picks for SetAdd, RemoveAdd and GetAdd, and they are summed at each read, so the base values
 * stay untouched. HP bonuses, regeneration and the cure all write through SetHP.
 */
#include "combat/fighters/InsectBaseData.h"

#include <algorithm>

namespace Moru {

namespace {
float SumOf(const std::map<int, float>& m) {
    float total = 0.f;
    for (const auto& [source, value] : m)
        total += value;
    return total;
}
} // namespace

InsectBaseData::InsectBaseData(int serialId, int entityId, FightType fightType)
    : EntityData(serialId, entityId), fightType(fightType) {}

// A zero maximum counts as not set, so HP can be filled in before the maximum is known.
void InsectBaseData::SetHP(const IdleNum& v) {
    m_HP = v;
    if (m_HP >= m_MaxHP && m_MaxHP != IdleNum::zero()) m_HP = m_MaxHP;
}

// Sources add up before they multiply: a base of 200 with entries 30 and -10 reads as 200 x 1.2 =
// 240.
IdleNum InsectBaseData::ATK() const {
    return m_ATK * (1.f + SumOf(atkAdd) / 100.f);
}

IdleNum InsectBaseData::DEF() const {
    return m_DEF * (1.f + SumOf(defAdd) / 100.f);
}

float InsectBaseData::HPRatio() const {
    return m_HP / m_MaxHP;
}

std::map<int, float>* InsectBaseData::AddMap(AttributeType type) {
    return const_cast<std::map<int, float>*>(std::as_const(*this).AddMap(type));
}

const std::map<int, float>* InsectBaseData::AddMap(AttributeType type) const {
    switch (type) {
    case AttributeType::HP:
        return &hpAdd;
    case AttributeType::DEF:
        return &defAdd;
    case AttributeType::ATK:
        return &atkAdd;
    case AttributeType::Dodge:
        return &dodgeAdd;
    case AttributeType::Crit:
        return &critAdd;
    case AttributeType::DamageReduce:
        return &damageReduceAdd;
    }
    return nullptr;
}

void InsectBaseData::SetAdd(AttributeType type, int sourceId, float value) {
    auto* m = AddMap(type);
    if (!m) return;
    (*m)[sourceId] += value;
    // At HP 50 of 100, a bonus of 20 gives 60; RemoveAdd leaves the HP as it is.
    if (type == AttributeType::HP) SetHP(m_HP * (1.f + value / 100.f));
}

void InsectBaseData::RemoveAdd(AttributeType type, int sourceId, float value) {
    auto* m = AddMap(type);
    if (!m) return;
    auto it = m->find(sourceId);
    if (it != m->end()) it->second -= value;
}

float InsectBaseData::GetAdd(AttributeType type) const {
    const auto* m = AddMap(type);
    if (!m) return 0.f;
    float total = SumOf(*m);
    if (type == AttributeType::DamageReduce) total = std::clamp(total, 0.f, 100.f);
    return total;
}

void InsectBaseData::RegainHP(float seconds) {
    IdleNum next = m_HP + m_ResumeHp * seconds;
    SetHP(next < m_MaxHP ? next : m_MaxHP);
}

void InsectBaseData::Cure() {
    m_healthState = HealthState::Health;
    SetHP(m_MaxHP);
}

} // namespace Moru
