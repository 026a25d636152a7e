/*
 * Computes what feeding a hero costs and allows, and applies the result to its record. The caps
 * and breakthrough prices come from tables in Constant::Ant, indexed by the breakthrough count.
 * PlanLevels only reads; Raise and BreakThrough change the record and recompute its stats. TellFed
 * reports the level as it stands, so it belongs after Raise.
 */
#include "heroes/growth/HeroGrowth.h"

#include <algorithm>

#include "core/CommonUtility.h"
#include "core/Constant.h"
#include "events/FireEvent.h"
#include "events/HeroGrowthEvents.h"
#include "formulas/EquationUtility.h"
#include "save/records/SaveSpecialAntData.h"
#include "save/records/SaveSpecialAntMgr.h"

namespace Moru::HeroGrowth {

int Ceiling() {
    return Constant::Ant::specialAntStarMaxLv.back();
}

// Clamping makes a count past the table give the last cap, the same value as Ceiling. Both need a
// table with at least one entry.
int Cap(int b) {
    const auto& caps = Constant::Ant::specialAntStarMaxLv;
    return caps[size_t(std::clamp(b, 0, int(caps.size()) - 1))];
}

int BreakthroughPrice(int b) {
    const auto& prices = Constant::Ant::breakThroughSpecialAntHoney;
    // The last breakthrough reaches the ceiling: no price is charged beyond it.
    if (b < 0 || b >= int(prices.size()) - 1) return 0;
    return prices[size_t(b)];
}

// The second test excludes a hero at the last cap, which has no breakthrough left to wait for.
bool AwaitsBreakthrough(const SaveSpecialAntInfo& hero) {
    return hero.lv >= Cap(hero.developNum) && hero.lv < Ceiling();
}

Plan PlanLevels(int firstPriceLevel, int most, const IdleNum& meat) {
    Plan plan;
    IdleNum sum;
    // Stops at the first level the running sum cannot cover. With prices 10, 12 and 15 and 25
    // meat, the sums are 10, 22 and 37, giving 2 levels for 22.
    for (int k = 1; k <= most; ++k) {
        sum = sum + EquationUtility::UpSpecialAntPrice(firstPriceLevel + k - 1);
        if (!(meat >= sum)) break;
        plan.levels = k;
        plan.price = sum;
    }
    if (plan.levels == 0) plan.price = EquationUtility::UpSpecialAntPrice(firstPriceLevel);
    return plan;
}

// Checks no cap, so the caller must bound n.
void Raise(SaveSpecialAntInfo& hero, int n) {
    hero.lv += n;
    SaveSpecialAntMgr::Instance().RecomputeStats(hero);
}

void BreakThrough(SaveSpecialAntInfo& hero) {
    hero.developNum += 1;
    SaveSpecialAntMgr::Instance().RecomputeStats(hero);
}

void TellFed(const void* sender, const std::shared_ptr<SaveSpecialAntInfo>& hero, int gained) {
    if (!hero || gained < 1) return;
    // Counted before the event fires, so a listener reading feedCount finds this feeding included.
    if (const auto& data = SaveSpecialAntMgr::Instance().SaveData()) data->feedCount += gained;
    FireEvent<SpecialAntFeedEventArgs>(sender, hero, gained, hero->lv);
}

IdleNum CE(const SaveSpecialAntInfo& hero) {
    return EquationUtility::GetCE(hero.ATK, hero.DEF, hero.HP);
}

std::string RosterQualityText(QualityType quality) {
    switch (quality) {
    case QualityType::Rare:
    case QualityType::Epic:
    case QualityType::Legend:
    case QualityType::Myth:
        return QualityNameInColour(quality, "#FF991A");
    default:
        return "<color=#FFFFFF>未知</color>";
    }
}

const char* ClassBadge(SpecialAntType type) {
    switch (type) {
    case SpecialAntType::ShortTank:
        return "SpecialAnt/icon_gongjixing_1";
    case SpecialAntType::RemoteTank:
        return "SpecialAnt/icon_yuanchengxing_1";
    case SpecialAntType::Garrison:
        return "SpecialAnt/icon_zhushouxing_1";
    default:
        return nullptr;
    }
}

} // namespace Moru::HeroGrowth
