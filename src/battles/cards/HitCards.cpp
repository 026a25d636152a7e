/*
 * Implements battle cards that add an effect to a hit, such as splash damage, life steal, thorns
 * or reduced healing, and cards that summon a unit. The hit cards load their numbers from the
 * skill table in UseCard, which their Init also calls, and their effect methods then use the
 * stored values. Summon cards act at once in UseCard: SummonCard works out a level and hands it to
 * the Summon of the concrete card. Splash and summons need a running adventure fight and do
 * nothing without one.
 */
#include "battles/cards/HitCards.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "battles/adventure/AdventureFightSystem.h"
#include "combat/fighters/DamageStep.h"
#include "combat/fighters/InsectBaseEntity.h"
#include "combat/monsters/MonsterMoves.h"
#include "save/records/SaveSpecialAntMgr.h"
#include "tables/managers/DTInsectNestMgr.h"
#include "tables/managers/HeroTableMgrs.h"

namespace Moru {

// Damages the units near the attacker on the opposing side: enemies for a player unit, the
// player's ants otherwise.
void CardSpatter::Spatter(InsectBaseEntity& attacker) {
    AdventureFightSystem* run = CardRun();
    if (!run) return;
    const IdleNum atk = attacker.GetATK();
    auto targets = attacker.GetCampType() == CampType::Player ? run->GetEnemys() : run->GetAnts();
    const glm::vec3 at = attacker.transform()->position();
    MonsterMoves::PlaySound(SoundId, at);
    // Comparing squared distances avoids a square root per unit: a range of 3 is tested against 9.
    // A unit exactly at the range is still hit.
    const float reachSqr = range * range;
    const glm::vec3 back = 0.5f * attacker.transform()->forward();
    MonsterMoves::Pass(targets, [&](InsectBaseEntity& u) {
        const glm::vec3 d = u.transform()->position() - at;
        if (glm::dot(d, d) > reachSqr || &u == &attacker || !u.IsHealth() || MonsterMoves::Immune(u)) return;
        // Runs the normal damage step with the target's own defence, scaled by the card: a percent
        // of 40 passes a factor of 0.4.
        const IdleNum damage = DamageStep(atk, u.GetDEF(), false, BlowScale::Times(percent / 100.f));
        u.ApplyDamage(attacker.transform(), damage, 0.f, false, false, FlyHpType::soldierAttackHp);
        // Moves the effect half a unit against the attacker's facing, so for a target straight
        // ahead it appears on the near side.
        MonsterMoves::EffectAt(EffectId, 3.f, u.transform()->position() - back);
    });
}

namespace {
// Shared guard of life steal and thorns: gives null for a transform without a unit or a unit that
// is not healthy, so the dead are neither healed nor hurt again.
InsectBaseEntity* HealthyUnit(engine::Transform* t) {
    InsectBaseEntity* unit = InsectBaseEntity::Of(t);
    return unit && unit->IsHealth() ? unit : nullptr;
}
} // namespace

void CardSuckBlood::Init() {
    OccupyCard::Init();
    UseCard();
}

// Assigns the percent instead of adding to it, so using the card again does not stack the effect.
void CardSuckBlood::UseCard() {
    OccupyCard::UseCard();
    percent = float(IntOf(HeroSkills::Cell::Value));
}

void CardSuckBlood::SuckBlood(engine::Transform* tf, const IdleNum& damage) {
    // The second argument is the sign, here +1 for a gain: 500 damage at 20 percent restores 100
    // HP.
    if (InsectBaseEntity* unit = HealthyUnit(tf)) unit->HpChange(damage * (percent / 100.f), 1, false);
}

void CardThorns::Init() {
    OccupyCard::Init();
    UseCard();
}

void CardThorns::UseCard() {
    OccupyCard::UseCard();
    percent = float(IntOf(HeroSkills::Cell::Value));
}

// The HP loss, marked by -1, falls on beAttacker; tf plays no part in the result.
void CardThorns::Thorns(engine::Transform* beAttacker, engine::Transform* tf, const IdleNum& damage) {
    (void)tf;
    if (InsectBaseEntity* unit = HealthyUnit(beAttacker))
        unit->HpChange(damage * (percent / 100.f), -1, false);
}

void CardReplyReduced::Init() {
    OccupyCard::Init();
    UseCard();
}

void CardReplyReduced::UseCard() {
    OccupyCard::UseCard();
    percent = float(IntOf(HeroSkills::Cell::Value));
}

void CardReplyReduced::ReplyReduced(engine::Transform* target) {
    InsectBaseEntity* unit = InsectBaseEntity::Of(target);
    // A target already listed is left alone, so a new hit does not extend the running time, and
    // each id is in the list at most once.
    if (!unit || IsReduced(target)) return;
    const int id = unit->Id();
    lst.push_back(id);
    // The timer can fire after the card is gone, so it holds a weak pointer and does nothing if
    // the lock fails. It keeps the unit's id, not a pointer, for the same reason.
    std::weak_ptr<OccupyCard> self = Self();
    TimeOpenOnce(time, [self, id] {
        if (auto card = std::static_pointer_cast<CardReplyReduced>(self.lock())) std::erase(card->lst, id);
    });
}

bool CardReplyReduced::IsReduced(engine::Transform* target) const {
    InsectBaseEntity* unit = InsectBaseEntity::Of(target);
    return unit && std::find(lst.begin(), lst.end(), unit->Id()) != lst.end();
}

void CardAultipleAttack::Init() {
    OccupyCard::Init();
    UseCard();
}

// Two table cells are read: the number of attacks from BuffValue01, and their percentage from
// BuffDuration01, which holds no duration for this card.
void CardAultipleAttack::UseCard() {
    OccupyCard::UseCard();
    attackCount = IntOf(HeroSkills::Cell::BuffValue01);
    attackPercent = float(IntOf(HeroSkills::Cell::BuffDuration01));
}

// Shifts the base level by card quality: from 12, a Legend card gives 17, a Rare card 7, and other
// qualities keep 12. A Rare card at base level 3 would reach -2 and is raised to 1.
int SummonCard::SummonLevel() const {
    int lv = SaveSpecialAntMgr::Instance().CalculateAdventrueSelectLevel(100, 0);
    if (cardQualityType == QualityType::Legend) lv += 5;
    if (cardQualityType == QualityType::Rare) lv -= 5;
    // The Rare card's step down can pass below the lower bound of the level formula.
    return std::max(1, lv);
}

// Each use summons again, and the level is worked out anew each time, so it follows the current
// state of the save.
void SummonCard::UseCard() {
    OccupyCard::UseCard();
    Summon(SummonLevel());
}

void CardCallMonster::Summon(int lv) {
    AdventureFightSystem* run = CardRun();
    const Rows::DRInsectNest* row = DTInsectNestMgr::Instance().GetRandomInsect();
    // Without a run or a table row the card is used up with no summon. The award type tells the
    // run which table the row id belongs to, so the two must be changed together.
    if (run && row) run->CreateCardInsect(LevelCardAwardType::bossInsect, row->Id(), lv, 1);
}

// Same path as CardCallMonster, but the row comes from the special ant table.
void CardCallSpecialAnt::Summon(int lv) {
    AdventureFightSystem* run = CardRun();
    const Rows::DRSpecialAnt* row = DTSpecialAntMgr::Instance().GetRandomSpecialAnt();
    if (run && row) run->CreateCardInsect(LevelCardAwardType::specialAnt, row->Id(), lv, 1);
}

} // namespace Moru
