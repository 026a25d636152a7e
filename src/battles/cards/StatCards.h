#pragma once
#include "battles/cards/OccupyCard.h"
#include "combat/CombatTypes.h"

namespace Moru {

// Which of the player's units a stat card's use reaches.
enum class CardGroup {
    Heroes,   // remote, short-range and garrison heroes
    Remote,   // remote heroes
    Short,    // short-range heroes
    Garrison, // garrison heroes
    Every,    // every unit, soldiers and insects too
};

// True when the unit belongs to the group.
bool InCardGroup(const InsectBaseEntity& unit, CardGroup group);

// A stat card: each use adds its percent to its skill's entry of one stat of the group's
// units; a hero that joins later gets the same entry whatever the group.
template <AttributeType Kind, CardGroup Group, bool RedrawBar = false> class StatCard : public CardBaseUp {
public:
    void UseCard() override;
    void SetInsectAdd(InsectBaseEntity& ent) override;
};

class CardUpATKA : public StatCard<AttributeType::ATK, CardGroup::Heroes> {};
class CardUpATKB : public StatCard<AttributeType::ATK, CardGroup::Garrison> {};
class CardUpATKC : public StatCard<AttributeType::ATK, CardGroup::Short> {};
// The same heroes as CardUpATKC: no attack card is for the remote heroes alone.
class CardUpATKD : public StatCard<AttributeType::ATK, CardGroup::Short> {};
// Its reset takes its share back from every unit before the next use adds it again, so
// each hero carries one share.
class CardUpDEFA : public StatCard<AttributeType::DEF, CardGroup::Heroes> {
public:
    void RemoveCard() override;
};
class CardUpDEFB : public StatCard<AttributeType::DEF, CardGroup::Remote> {};
class CardUpDEFC : public StatCard<AttributeType::DEF, CardGroup::Short> {};
class CardUpDEFD : public StatCard<AttributeType::DEF, CardGroup::Garrison> {};
class CardUpAgile : public StatCard<AttributeType::Dodge, CardGroup::Every> {};
class CardUpConstitution : public StatCard<AttributeType::HP, CardGroup::Every, true> {};
class CardUpCrit : public StatCard<AttributeType::Crit, CardGroup::Every> {};
class CardUpDamageReduce : public StatCard<AttributeType::DamageReduce, CardGroup::Every, true> {};

} // namespace Moru
