/*
 * Picks the behaviour tree for a unit from its class and camp, and puts a unit into a battle with
 * that tree. Both pickers rest on one test for shooters, so a new ranged class has to be added
 * there to count as ranged in either mode.
 */
#include "battles/fight/FightTrees.h"

#include "combat/IFight.h"
#include "combat/fighters/InsectBaseEntity.h"
#include "combat/fighters/MonsterBaseEntity.h"
#include "combat/fighters/SoldierBaseEntity.h"
#include "heroes/battle/SpecialAntBaseEntity.h"

namespace Moru {

namespace {
bool Shoots(const InsectBaseEntity& unit) {
    return dynamic_cast<const SpecialAntRemoteEntity*>(&unit) ||
           dynamic_cast<const AntRemoteSoldierEntity*>(&unit) ||
           dynamic_cast<const SpecialAntGarrisonEntity*>(&unit);
}
} // namespace

// The order matters: shooters are sorted out first, so a ranged unit on the player side does not
// get the melee tree.
std::string FightTreeOf(const InsectBaseEntity& unit, CampType campType) {
    if (Shoots(unit)) return "SpecialAnt_Remote_Behavior";
    if (campType == CampType::Player) return "SpecialAnt_Short_Behavior";
    if (dynamic_cast<const SpecialAntShortEntity*>(&unit)) return "SpecialAnt_Short_Behavior";
    if (dynamic_cast<const MonsterBaseEntity*>(&unit)) return "Insect_Fight_Behavior";
    return {};
}

std::string OccupyTreeOf(const InsectBaseEntity& unit, CampType campType) {
    const std::string side = campType == CampType::Player ? "OccupyAnt_" : "OccupyEnemy_";
    return side + (Shoots(unit) ? "Remote_Behavior" : "Short_Behavior");
}

void JoinFightSide(InsectBaseEntity& unit, IFight* owner, CampType campType,
                   const platform::Rect* fightRect) {
    unit.m_OwnerCtr = owner;
    unit.isFighting = true;
    unit.SetCampType(campType);
    // The tree is refreshed before its variables are set, so that they land on the tree the unit
    // will run. An empty name leaves the present tree in place.
    if (std::string tree = FightTreeOf(unit, campType); !tree.empty()) unit.RefreshBehavior(tree);
    platform::BehaviorTree* tree = unit.m_BehaviourTree.Get();
    if (!tree || !owner) return;
    platform::TransformListPtr foes = campType == CampType::Player ? owner->GetEnemys() : owner->GetAnts();
    tree->SetVariable("AllEnemy", foes);
    if (fightRect && tree->Variable("FightRect")) tree->SetVariable("FightRect", *fightRect);
}

} // namespace Moru
