/*
 * Fills the behaviour-tree node registry with the combat tasks: target searches, movement toward
 * or around a target, fight conditions and attack steps, and the wander and queue behaviours. Each
 * call ties one C++ class to the string key under which a tree finds it. Nothing is created or run
 * here, and the function keeps no state of its own.
 */
#include "combat/tasks/CombatTreeTasks.h"

#include "combat/tasks/FightConditionTasks.h"
#include "combat/tasks/FightSearchTasks.h"
#include "combat/tasks/FightSeekTasks.h"
#include "combat/tasks/QueueTask.h"
#include "combat/tasks/WanderTasks.h"
#include "platform/TreeNode.h"

namespace Moru {

void RegisterCombatTreeTasks() {
    using platform::TreeNodeTypes;
    // The key is a plain string, independent of the class name: renaming a class is harmless,
    // while changing the string cuts off the trees that use it.
    TreeNodeTypes::Register<SearchFightingObject>("SearchFightingObject");
    TreeNodeTypes::Register<SearchRemotePriorityObject>("SearchRemotePriorityObject");
    TreeNodeTypes::Register<FindInvadeRectRange>("FindInvadeRectRange");
    TreeNodeTypes::Register<SearchSceneItem>("SearchSceneItem");

    TreeNodeTypes::Register<SeekShortSoldier>("SeekShortSoldier");
    TreeNodeTypes::Register<SeekEnemy>("SeekEnemy");
    TreeNodeTypes::Register<SeekMonster>("SeekMonster");
    TreeNodeTypes::Register<SeekRemoteSoldier>("SeekRemoteSoldier");
    TreeNodeTypes::Register<SeekDEFRemoteSoldier>("SeekDEFRemoteSoldier");
    TreeNodeTypes::Register<SeekRemoteEntity>("SeekRemoteEntity");
    TreeNodeTypes::Register<SeekRandomPosition>("SeekRandomPosition");
    TreeNodeTypes::Register<SeekInvadeGatherPos>("SeekInvadeGatherPos");

    // The spelling is part of the key, so it has to stay the same as in the tree assets.
    TreeNodeTypes::Register<HavaEnemy>("HavaEnemy");
    TreeNodeTypes::Register<CheckAttackType>("CheckAttackType");
    TreeNodeTypes::Register<CheckInsectGroupType>("CheckInsectGroupType");
    TreeNodeTypes::Register<CheckEnterFight>("CheckEnterFight");
    TreeNodeTypes::Register<CheckNestId>("CheckNestId");
    TreeNodeTypes::Register<Attack>("Attack");
    TreeNodeTypes::Register<WaitAttack>("WaitAttack");
    TreeNodeTypes::Register<WaitHitTime>("WaitHitTime");

    TreeNodeTypes::Register<Wander>("Wander");
    TreeNodeTypes::Register<Wander02>("Wander02");
    TreeNodeTypes::Register<Queue>("Queue");
}

} // namespace Moru
