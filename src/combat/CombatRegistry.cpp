#include "combat/CombatRegistry.h"

#include "combat/AnimationSystem.h"
#include "combat/Effect.h"
#include "combat/FightBuff.h"
#include "combat/HPFlyEffect.h"
#include "combat/InsectBaseUI.h"
#include "combat/LookAtXZ.h"
#include "combat/Projectiles.h"
#include "engine/SceneDocument.h"
#include "platform/TreeNode.h"
#include "shell/entities/EntityExtension.h"

namespace Moru {

void RegisterCombatTypes() {
    using engine::ComponentTypes;
    EntityExtension::RegisterLogic<Effect>("Effect");
    EntityExtension::RegisterLogic<HPFlyEffectCustomGravity>("HPFlyEffectCustomGravity");
    EntityExtension::RegisterLogic<HPFlyEffect>("HPFlyEffect");
    EntityExtension::RegisterLogic<NumberTxtEntity>("NumberTxtEntity");
    EntityExtension::RegisterLogic<Arrow>("Arrow");
    EntityExtension::RegisterLogic<SingleArrow>("SingleArrow");
    EntityExtension::RegisterLogic<FlyMineProperTypeEntity>("FlyMineProperTypeEntity");
    EntityExtension::RegisterLogic<FlyBuffEffectEntity>("FlyBuffEffectEntity");

    ComponentTypes::Register<AnimationSystem>("Moru.AnimationSystem");
    ComponentTypes::Register<InsectBaseUI>("Moru.InsectBaseUI");
    ComponentTypes::Register<HPFlyEffectCustomGravityData>("Moru.HPFlyEffectCustomGravityData");
    ComponentTypes::Register<FlyHPData>("Moru.FlyHPData");

    platform::TreeNodeTypes::Register<LookAtXZ>("LookAtXZ");

    FightBuffTypes::RegisterAll();
}

} // namespace Moru
