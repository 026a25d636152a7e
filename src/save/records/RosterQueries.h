#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "core/GameEnums.h"
#include "save/archive/SavePlayerData.h"

// Small questions about the hero roster, the hatch record and the forest maps that the
// bag, the buffs, the guard posts and the condition checker ask, answered from the
// records themselves.
namespace Moru::RosterQueries {

// The integers of a list text split at the separator; empty pieces are dropped and a
// piece that is no number counts as 0.
std::vector<int> ReadIntList(std::string_view text, char separator);

// The first hero of the roster with that id, or none.
std::shared_ptr<SaveSpecialAntInfo> GetSpecialAntById(const SavePlayerData& root, int id);

// The heroes that have a skill (of their hero row) whose guard buff is that buff, in
// roster order, a hero once per such skill.
std::vector<std::shared_ptr<SaveSpecialAntInfo>> GetGuradByType(const SavePlayerData& root,
                                                                BuffType buffType);

// The summed combat power of the heroes in the fight line-up.
IdleNum GetLineupCETotal(const SavePlayerData& root);

// Hero eggs of a kind: the stock plus the eggs lying in that kind's nests.
int GetTotalEggNumByType(const SavePlayerData& root, EggSpecialType type);

// Sweep tickets 405, 406 and 407 go onto forest map 1, 2 or 3 when the forest record
// holds that map; false (nothing added) otherwise.
bool GetSweepTicket(SavePlayerData& root, int itemId, int num);

} // namespace Moru::RosterQueries
