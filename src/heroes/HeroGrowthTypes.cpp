#include "heroes/HeroGrowthTypes.h"

#include "engine/SceneDocument.h"
#include "heroes/growth/UISpecial.h"
#include "heroes/hatch/UIFragment.h"
#include "heroes/hatch/UISpecialAntHatch.h"
#include "heroes/lineup/SpecialAntHighEntity.h"
#include "heroes/lineup/UISpecialAntRaise.h"
#include "shell/entities/EntityExtension.h"
#include "shell/forms/FormTypes.h"

namespace Moru {

void RegisterHeroGrowthTypes() {
    using engine::ComponentTypes;
    RegisterForm<UISpecialAntHatch>("Moru.UISpecialAntHatch");
    RegisterForm<UISpecialAntHatchTip>("Moru.UISpecialAntHatchTip");
    RegisterForm<UISpecialAntRaise>("Moru.UISpecialAntRaise");
    ComponentTypes::Register<UISpecial>("Moru.UISpecial");
    ComponentTypes::Register<UIHatchNest>("Moru.UIHatchNest");
    ComponentTypes::Register<UIRaise>("Moru.UIRaise");
    ComponentTypes::Register<UIFragment>("Moru.UIFragment");
    ComponentTypes::Register<UIFragmentAnt>("Moru.UIFragmentAnt");
    ComponentTypes::Register<CameraRaise>("Moru.CameraRaise");
    EntityExtension::RegisterLogic<SpecialAntHighEntity>("SpecialAntHighEntity");
}

} // namespace Moru
