#pragma once
#include "core/GameEnums.h"
#include "core/IdleNum.h"
#include "save/archive/SavePlayerData.h"

// Small questions about the line-up, the hatch record and the forest maps, answered from
// the records themselves; the managers of those records and the condition checker ask
// them.
namespace Moru::RosterQueries {

// The summed combat power of the heroes in the fight line-up.
IdleNum GetLineupCETotal(const SavePlayerData& root);

// Hero eggs of a kind: the stock plus the eggs lying in that kind's nests.
int GetTotalEggNumByType(const SavePlayerData& root, EggSpecialType type);

// Sweep tickets 405, 406 and 407 go onto forest map 1, 2 or 3 when the forest record
// holds that map; false (nothing added) otherwise.
bool GetSweepTicket(SavePlayerData& root, int itemId, int num);

} // namespace Moru::RosterQueries
