/*
 * Fills the lookup tables that turn a name into a fight class: entity logics first, then
 * components and forms, then behaviour-tree nodes, and last the buffs. Some groups are registered
 * by functions of their own, called from here, so this one call covers them too. It has to run
 * before the first lookup of any of these names.
 */
#include "combat/CombatRegistry.h"

#include "combat/effects/AnimationSystem.h"
#include "combat/tasks/CombatTreeTasks.h"
#include "combat/effects/ModelShadow.h"
#include "combat/SceneCreatures.h"
#include "combat/steering/Steering2D.h"
#include "combat/tasks/WanderTasks.h"
#include "combat/effects/Effect.h"
#include "combat/buffs/FightBuff.h"
#include "combat/effects/HPFlyEffect.h"
#include "combat/ui/InsectBaseUI.h"
#include "combat/steering/LookAtXZ.h"
#include "combat/fighters/MonsterBaseEntity.h"
#include "combat/fighters/MonsterSystem.h"
#include "combat/monsters/MonsterTypes.h"
#include "combat/effects/AnimatorEvent.h"
#include "combat/ui/UIBuffInfo.h"
#include "combat/fighters/SoldierBaseEntity.h"
#include "combat/fighters/SoldierSystem.h"
#include "combat/effects/Projectiles.h"
#include "engine/SceneDocument.h"
#include "platform/TreeNode.h"
#include "shell/entities/EntityExtension.h"
#include "shell/forms/FormTypes.h"
#include "combat/ui/UISkillPanel.h"
#include "combat/ui/UITrainStrengthen.h"

namespace Moru {

// Class and string are given separately and nothing checks that they agree. Renaming a class
// leaves its string alone, while changing a string breaks whatever data still spells the old one.
void RegisterCombatTypes() {
    using engine::ComponentTypes;
    // Entity logics go by their bare class name, without the "Moru." prefix the components below
    // carry.
    EntityExtension::RegisterLogic<Effect>("Effect");
    EntityExtension::RegisterLogic<PGYEntity>("PGYEntity");
    EntityExtension::RegisterLogic<SpiderEntity>("SpiderEntity");
    EntityExtension::RegisterLogic<CommonEntity>("CommonEntity");
    EntityExtension::RegisterLogic<HPFlyEffectCustomGravity>("HPFlyEffectCustomGravity");
    EntityExtension::RegisterLogic<HPFlyEffect>("HPFlyEffect");
    EntityExtension::RegisterLogic<NumberTxtEntity>("NumberTxtEntity");
    EntityExtension::RegisterLogic<Arrow>("Arrow");
    EntityExtension::RegisterLogic<SingleArrow>("SingleArrow");
    EntityExtension::RegisterLogic<FlyMineProperTypeEntity>("FlyMineProperTypeEntity");
    EntityExtension::RegisterLogic<FlyBuffEffectEntity>("FlyBuffEffectEntity");
    EntityExtension::RegisterLogic<MonsterBaseEntity>("MonsterBaseEntity");
    // Adds the particular monsters; MonsterBaseEntity itself is registered just above.
    RegisterMonsterTypes();
    EntityExtension::RegisterLogic<CrownEntity>("CrownEntity");
    EntityExtension::RegisterLogic<AntShortSoldierEntity>("AntShortSoldierEntity");
    EntityExtension::RegisterLogic<AntRemoteSoldierEntity>("AntRemoteSoldierEntity");

    ComponentTypes::Register<AnimationSystem>("Moru.AnimationSystem");
    // Forms go through RegisterForm, while the pieces that sit with them, such as UIStrengthen and
    // UISkill, are plain components.
    RegisterForm<UITrainStrengthen>("Moru.UITrainStrengthen");
    ComponentTypes::Register<UIStrengthen>("Moru.UIStrengthen");
    ComponentTypes::Register<UITrainAnt>("Moru.UITrainAnt");
    RegisterForm<UISkillPanel>("Moru.UISkillPanel");
    ComponentTypes::Register<UISkill>("Moru.UISkill");
    ComponentTypes::Register<InsectBaseUI>("Moru.InsectBaseUI");
    ComponentTypes::Register<HPFlyEffectCustomGravityData>("Moru.HPFlyEffectCustomGravityData");
    ComponentTypes::Register<FlyHPData>("Moru.FlyHPData");
    ComponentTypes::Register<MonsterUI>("Moru.MonsterUI");
    ComponentTypes::Register<AnimatorEvent>("Moru.AnimatorEvent");
    ComponentTypes::Register<MeshAnimatorEvent>("Moru.MeshAnimatorEvent");
    // The systems are components as well, so they are registered by name in the same table as the
    // UI pieces.
    ComponentTypes::Register<MonsterSystem>("Moru.MonsterSystem");
    ComponentTypes::Register<BuffSystem>("Moru.BuffSystem");
    ComponentTypes::Register<UIBuffInfo>("Moru.UIBuffInfo");
    ComponentTypes::Register<SoldierAntUI>("Moru.SoldierAntUI");
    ComponentTypes::Register<SoldierSystem>("Moru.SoldierSystem");
    ComponentTypes::Register<FlockBehavior>("Moru.FlockBehavior");
    ComponentTypes::Register<ModelShadow>("Moru.ModelShadow");
    ComponentTypes::Register<FlyGroup>("Moru.FlyGroup");
    ComponentTypes::Register<FlyObjectGroup>("Moru.FlyObjectGroup");

    // Tree nodes have a table of their own and bare names, so LookAtXZ is found there and not
    // among the components.
    platform::TreeNodeTypes::Register<LookAtXZ>("LookAtXZ");
    platform::TreeNodeTypes::Register<MonsterAttack>("MonsterAttack");
    platform::TreeNodeTypes::Register<SoldierAntDef>("SoldierAntDef");
    platform::TreeNodeTypes::Register<SoldierPatrol>("SoldierPatrol");
    RegisterCombatTreeTasks();
    RegisterSteeringTypes();

    FightBuffTypes::RegisterAll();
}

} // namespace Moru
