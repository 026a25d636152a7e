#pragma once
#include <memory>
#include <string>

#include "core/GameEnums.h"
#include "core/IdleNum.h"

namespace Moru {

class SaveSpecialAntInfo;

// The one feeding rule of every place that feeds a hero: level caps by breakthrough count,
// the price plan of several levels, what a feeding changes and whom it tells.
namespace HeroGrowth {

// The absolute level ceiling: the cap of the last breakthrough.
int Ceiling();
// The level cap after b breakthroughs (b clamped into the table).
int Cap(int b);
// The honeydew price of the breakthrough after b; 0 when none follows.
int BreakthroughPrice(int b);
// True when the hero stands at its breakthrough cap below the ceiling.
bool AwaitsBreakthrough(const SaveSpecialAntInfo& hero);

struct Plan {
    int levels = 0; // levels the meat pays for; 0 when not even one
    IdleNum price;  // their summed price, or the price of one level when none is affordable
};
// The largest run of up to `most` levels whose summed price the meat covers, the k-th
// level (k from 1) priced P(firstPriceLevel + k - 1).
Plan PlanLevels(int firstPriceLevel, int most, const IdleNum& meat);

// Raises the hero by n levels and recomputes its stats for the new level.
void Raise(SaveSpecialAntInfo& hero, int n);
// Raises the breakthrough count by one and recomputes the stats.
void BreakThrough(SaveSpecialAntInfo& hero);
// Counts the levels fed and fires the feed event.
void TellFed(const void* sender, const std::shared_ptr<SaveSpecialAntInfo>& hero, int gained);

// The value the hero forms show where a next level, cap or stat does not exist.
inline constexpr const char* MaxText = "<color=#FF9F49>Max</color>";
// The hero's combat power from its current stats.
IdleNum CE(const SaveSpecialAntInfo& hero);
// The roster's quality name in its colour; "未知" in white for no quality.
std::string RosterQualityText(QualityType quality);

// The class badge sprite, or nullptr for a class without one.
const char* ClassBadge(SpecialAntType type);

} // namespace HeroGrowth
} // namespace Moru
