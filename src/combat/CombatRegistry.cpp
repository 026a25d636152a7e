#include "combat/CombatRegistry.h"

#include "combat/AnimationSystem.h"
#include "combat/CombatTreeTasks.h"
#include "combat/ModelShadow.h"
#include "combat/SceneCreatures.h"
#include "combat/Steering2D.h"
#include "combat/WanderTasks.h"
#include "combat/Effect.h"
#include "combat/FightBuff.h"
#include "combat/HPFlyEffect.h"
#include "combat/InsectBaseUI.h"
#include "combat/LookAtXZ.h"
#include "combat/MonsterBaseEntity.h"
#include "combat/MonsterSystem.h"
#include "combat/monsters/MonsterTypes.h"
#include "combat/AnimatorEvent.h"
#include "combat/UIBuffInfo.h"
#include "meta/UISideTip.h"
#include "combat/SoldierBaseEntity.h"
#include "combat/SoldierSystem.h"
#include "colony/RoomMedicalSystem.h"
#include "colony/RoomSoldierSystem.h"
#include "colony/RoomTrainCampSystem.h"
#include "battles/HuntingFightSystem.h"
#include "combat/Projectiles.h"
#include "engine/SceneDocument.h"
#include "platform/TreeNode.h"
#include "shell/entities/EntityExtension.h"
#include "shell/forms/FormTypes.h"
#include "combat/UISkillPanel.h"
#include "combat/UITrainStrengthen.h"

namespace Moru {

void RegisterCombatTypes() {
    using engine::ComponentTypes;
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
    RegisterMonsterTypes();
    EntityExtension::RegisterLogic<CrownEntity>("CrownEntity");
    EntityExtension::RegisterLogic<AntShortSoldierEntity>("AntShortSoldierEntity");
    EntityExtension::RegisterLogic<AntRemoteSoldierEntity>("AntRemoteSoldierEntity");

    ComponentTypes::Register<AnimationSystem>("Moru.AnimationSystem");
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
    ComponentTypes::Register<MonsterSystem>("Moru.MonsterSystem");
    ComponentTypes::Register<BuffSystem>("Moru.BuffSystem");
    ComponentTypes::Register<UIBuffInfo>("Moru.UIBuffInfo");
    ComponentTypes::Register<UISideTip>("Moru.UISideTip");
    ComponentTypes::Register<SoldierAntUI>("Moru.SoldierAntUI");
    ComponentTypes::Register<SoldierSystem>("Moru.SoldierSystem");
    ComponentTypes::Register<RoomMedicalSystem>("Moru.RoomMedicalSystem");
    ComponentTypes::Register<RoomSoldierSystem>("Moru.RoomSoldierSystem");
    ComponentTypes::Register<RoomTrainCampSystem>("Moru.RoomTrainCampSystem");
    ComponentTypes::Register<HuntingFightSystem>("Moru.HuntingFightSystem");
    ComponentTypes::Register<FlockBehavior>("Moru.FlockBehavior");
    ComponentTypes::Register<ModelShadow>("Moru.ModelShadow");
    ComponentTypes::Register<FlyGroup>("Moru.FlyGroup");
    ComponentTypes::Register<FlyObjectGroup>("Moru.FlyObjectGroup");

    platform::TreeNodeTypes::Register<LookAtXZ>("LookAtXZ");
    platform::TreeNodeTypes::Register<MonsterAttack>("MonsterAttack");
    platform::TreeNodeTypes::Register<SoldierAntDef>("SoldierAntDef");
    platform::TreeNodeTypes::Register<SoldierPatrol>("SoldierPatrol");
    RegisterCombatTreeTasks();
    RegisterSteeringTypes();

    FightBuffTypes::RegisterAll();
}

} // namespace Moru
