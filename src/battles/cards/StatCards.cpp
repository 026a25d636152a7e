/*
 * Gives a percentage bonus on one attribute to the player's units; template arguments choose the
 * attribute, the group and whether the unit's bar is drawn anew. A use reads the percent and walks
 * the present units, filtering by group, then hands each match to SetInsectAdd. Heroes that join
 * later enter through SetInsectAdd directly and so skip the filter. Bonuses are entered under the
 * card's skillId, which is also how CardUpDEFA takes its own back.
 */
#include "battles/cards/StatCards.h"

#include "battles/adventure/AdventureFightSystem.h"
#include "combat/fighters/InsectBaseEntity.h"
#include "combat/monsters/MonsterMoves.h"
#include "heroes/battle/SpecialAntBaseEntity.h"

namespace Moru {

bool InCardGroup(const InsectBaseEntity& unit, CardGroup group) {
    const bool remote = dynamic_cast<const SpecialAntRemoteEntity*>(&unit) != nullptr;
    const bool shortRange = dynamic_cast<const SpecialAntShortEntity*>(&unit) != nullptr;
    const bool garrison = dynamic_cast<const SpecialAntGarrisonEntity*>(&unit) != nullptr;
    switch (group) {
    case CardGroup::Heroes:
        return remote || shortRange || garrison;
    case CardGroup::Remote:
        return remote;
    case CardGroup::Short:
        return shortRange;
    case CardGroup::Garrison:
        return garrison;
    case CardGroup::Every:
        return true;
    }
    // Reached only by a value outside the enumerators, which then matches no unit.
    return false;
}

template <AttributeType Kind, CardGroup Group, bool RedrawBar>
void StatCard<Kind, Group, RedrawBar>::UseCard() {
    CardBaseUp::UseCard();
    // Must come before the pass, since SetInsectAdd takes the amount from this field.
    percent = GetPercent();
    AdventureFightSystem* run = CardRun();
    if (!run) return;
    MonsterMoves::Pass(run->GetAnts(), [this](InsectBaseEntity& unit) {
        if (InCardGroup(unit, Group)) SetInsectAdd(unit);
    });
}

template <AttributeType Kind, CardGroup Group, bool RedrawBar>
void StatCard<Kind, Group, RedrawBar>::SetInsectAdd(InsectBaseEntity& ent) {
    if (!ent.m_InsectBaseData) return;
    ent.m_InsectBaseData->SetAdd(Kind, skillId, percent);
    // Decided at compile time: of the cards here, the HP and DamageReduce ones redraw the bar.
    if constexpr (RedrawBar) ent.InitBar();
}

void CardUpDEFA::RemoveCard() {
    StatCard::RemoveCard();
    AdventureFightSystem* run = CardRun();
    if (!run) return;
    // Asks no group, because SetInsectAdd may have given the bonus to a later hero without asking
    // either. It takes back the percent of the last use, so it has to run before UseCard reads a
    // new one.
    MonsterMoves::Pass(run->GetAnts(), [this](InsectBaseEntity& unit) {
        if (unit.m_InsectBaseData) unit.m_InsectBaseData->RemoveAdd(AttributeType::DEF, skillId, percent);
    });
}

// The template bodies are in this file, so each combination the header derives from needs an entry
// here or linking fails. CardUpATKC and CardUpATKD share one.
template class StatCard<AttributeType::ATK, CardGroup::Heroes>;
template class StatCard<AttributeType::ATK, CardGroup::Garrison>;
template class StatCard<AttributeType::ATK, CardGroup::Short>;
template class StatCard<AttributeType::DEF, CardGroup::Heroes>;
template class StatCard<AttributeType::DEF, CardGroup::Remote>;
template class StatCard<AttributeType::DEF, CardGroup::Short>;
template class StatCard<AttributeType::DEF, CardGroup::Garrison>;
template class StatCard<AttributeType::Dodge, CardGroup::Every>;
template class StatCard<AttributeType::HP, CardGroup::Every, true>;
template class StatCard<AttributeType::Crit, CardGroup::Every>;
template class StatCard<AttributeType::DamageReduce, CardGroup::Every, true>;

} // namespace Moru
