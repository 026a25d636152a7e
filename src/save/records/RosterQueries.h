#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "core/GameEnums.h"
#include "save/archive/SavePlayerData.h"

// The line-up's combat power, which the combat-power pass and the condition checker
// compare with their targets, answered from the hero records.
namespace Moru::RosterQueries {

// The first hero of the roster with that id, or none.
std::shared_ptr<SaveSpecialAntInfo> GetSpecialAntById(const SavePlayerData& root, int id);

// The heroes that have a skill (of their hero row) whose guard buff is that buff, in
// roster order, a hero once per such skill.
std::vector<std::shared_ptr<SaveSpecialAntInfo>> GetGuradByType(const SavePlayerData& root,
                                                                BuffType buffType);

// The summed combat power of the heroes in the fight line-up.
IdleNum GetLineupCETotal(const SavePlayerData& root);

} // namespace Moru::RosterQueries
