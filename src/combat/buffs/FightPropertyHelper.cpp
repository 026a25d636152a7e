/*
 * Works out the element properties of one side and spreads them over it. For every hero or nest
 * monster with an element it fills a FightProperty from the tables, and Hand sets this on the
 * holder as its attack and adds it to each fighter of the same side as a defence. A fighter whose
 * rows are missing gives nothing out, yet still receives the defences its companions bring.
 * ClearProperty goes over both sides and calls ClearDefProperty on each fighter.
 */
#include "combat/buffs/FightPropertyHelper.h"

#include <algorithm>

#include "combat/fighters/FighterKinds.h"
#include "combat/fighters/InsectBaseEntity.h"
#include "combat/fighters/MonsterBaseEntity.h"
#include "save/records/SaveSpecialAntData.h"
#include "tables/managers/DTInsectNestMgr.h"
#include "tables/managers/HeroTableMgrs.h"
#include "tables/managers/MergedTableMgrs.h"
#include "tables/rows/HeroRows.h"
#include "tables/rows/InsectRows.h"

namespace Moru {

namespace {

// The fighters of a list, in order; gone entries skipped.
std::vector<InsectBaseEntity*> Fighters(const platform::TransformListPtr& list) {
    std::vector<InsectBaseEntity*> out;
    if (!list) return out;
    for (auto& e : *list)
        if (InsectBaseEntity* f = FighterOf(e)) out.push_back(f);
    return out;
}

// The volley interval of the element, or false when the element has no row.
bool Interval(AttachedpropertyType element, float& cd) {
    // On a missing row cd keeps its old value, so both callers skip the fighter on false.
    const Rows::DRSpecialAntProperty* row = DTSpecialAntPropertyMgr::Instance().GetDataByPropertype(element);
    if (!row) return false;
    cd = row->CDIntervar();
    return true;
}

// The holder is itself in side, so it gets the defence entry of its own element too.
void Hand(const std::vector<InsectBaseEntity*>& side, InsectBaseEntity* holder, const FightProperty& atk) {
    holder->SetATKProperty(atk);
    FightProperty def = atk;
    for (InsectBaseEntity* f : side)
        f->AddDefProperty(atk.propertyType, def);
}

} // namespace

void FightPropertyHelper::AddHeroProperty(const platform::TransformListPtr& ants) {
    const std::vector<InsectBaseEntity*> side = Fighters(ants);
    for (InsectBaseEntity* f : side) {
        auto info = f->HeroInfo();
        if (!info) continue;
        const Rows::DRSpecialAnt* row = DTSpecialAntMgr::Instance().GetDataById(info->Id);
        if (!row || row->AttachedpropertyType() == AttachedpropertyType::None) continue;
        FightProperty p;
        p.propertyType = row->AttachedpropertyType();
        p.lv = info->propertyLevel;
        p.addATK = info->ATK_PropertyUP;
        p.addDEF = info->DEF_PropertyUP;
        if (!Interval(p.propertyType, p.cdInterval)) continue;
        p.cd = p.cdInterval;
        Hand(side, f, p);
    }
}

void FightPropertyHelper::AddEnemyProperty(const platform::TransformListPtr& enemies) {
    const std::vector<InsectBaseEntity*> side = Fighters(enemies);
    DTCrystalPropertyMgr& crystals = DTCrystalPropertyMgr::Instance();
    for (InsectBaseEntity* f : side) {
        // Other fighters of this side hand out nothing, but they stay in side and receive the
        // monsters' defence entries.
        if (!dynamic_cast<MonsterBaseEntity*>(f)) continue;
        const Rows::DRInsectNest* nest = DTInsectNestMgr::Instance().GetDataById(f->insectBaseData()->Id);
        if (!nest) continue;
        FightProperty p;
        p.propertyType = nest->AttachedpropertyType();
        p.lv = nest->LvProperty();
        if (!Interval(p.propertyType, p.cdInterval)) continue;
        p.cd = p.cdInterval;
        // These rates stand only when the crystal table has no row for the level and element;
        // otherwise both are overwritten.
        p.addATK = 20;
        p.addDEF = 20;
        // Only the lookup is capped: with a highest crystal level of 10, a nest of level 12 reads
        // the rates of level 10 while p.lv stays 12.
        const int level = std::min(p.lv, crystals.GetMaxLevel());
        if (const DRCrystalProperty* rates = crystals.GetDataById(level, p.propertyType)) {
            p.addATK = rates->AtkRate();
            p.addDEF = rates->DefRate();
        }
        Hand(side, f, p);
    }
}

void FightPropertyHelper::ClearProperty(const platform::TransformListPtr& ants,
                                        const platform::TransformListPtr& enemies) {
    // A null list gives no fighters, so either side may be absent.
    for (const auto* list : {&ants, &enemies})
        for (InsectBaseEntity* f : Fighters(*list))
            f->ClearDefProperty();
}

} // namespace Moru
