#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "core/GameEnums.h"
#include "save/archive/SavePlayerData.h"

// Small questions about the line-up, the hatch record and the forest maps that the bag,
// the passes and the condition checker ask, answered from the records themselves.
namespace Moru::RosterQueries {

// The integers of a list text split at the separator; empty pieces are dropped and a
// piece that is no number counts as 0.
std::vector<int> ReadIntList(std::string_view text, char separator);

// The summed combat power of the heroes in the fight line-up.
IdleNum GetLineupCETotal(const SavePlayerData& root);

// Hero eggs of a kind: the stock plus the eggs lying in that kind's nests.
int GetTotalEggNumByType(const SavePlayerData& root, EggSpecialType type);

// Sweep tickets 405, 406 and 407 go onto forest map 1, 2 or 3 when the forest record
// holds that map; false (nothing added) otherwise.
bool GetSweepTicket(SavePlayerData& root, int itemId, int num);

} // namespace Moru::RosterQueries
