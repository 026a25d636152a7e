#pragma once
#include <string>

#include "core/GameEnums.h"
#include "platform/TreeValues.h"

namespace Moru {

class IFight;
class InsectBaseEntity;

// The behaviour tree a unit runs when it joins a side of a battle: ranged heroes,
// ranged soldiers and garrison heroes shoot on either side; on the player side every
// other unit fights in melee; on the enemy side melee heroes and monsters get their
// trees and other units (melee soldiers) keep their own. Empty: no change.
std::string FightTreeOf(const InsectBaseEntity& unit, CampType campType);

// The tree of a unit of the run-through occupy mode: "OccupyAnt_*" on the player side,
// "OccupyEnemy_*" on the other, "Remote" for ranged heroes, ranged soldiers and garrison
// heroes and "Short" for every other unit.
std::string OccupyTreeOf(const InsectBaseEntity& unit, CampType campType);

// A unit joins a side as the battle modes join them: owner, fighting, camp, tree by
// kind, the opposing side's live list as "AllEnemy" and, where its tree has the
// variable, fightRect as "FightRect". The caller appends it to its side.
void JoinFightSide(InsectBaseEntity& unit, IFight* owner, CampType campType, const platform::Rect* fightRect);

} // namespace Moru
