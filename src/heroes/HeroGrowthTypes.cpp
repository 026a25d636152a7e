/*
 * Ties the hero forms, their component classes and one entity logic to text names, so that they
 * can be created from a name found in data. One function makes the entries through three
 * registries: RegisterForm, ComponentTypes::Register and EntityExtension::RegisterLogic. It has to
 * run before one of these names is looked up.
 */
#include "heroes/HeroGrowthTypes.h"

#include "engine/SceneDocument.h"
#include "heroes/growth/UISpecial.h"
#include "heroes/insects/UIDomestic.h"
#include "heroes/insects/UIEvolution.h"
#include "heroes/insects/UIEvolutionPanel.h"
#include "heroes/growth/UISpecialAntStarUp.h"
#include "heroes/growth/UIPropertyPanelUp.h"
#include "heroes/growth/UISpecialAntDevelop.h"
#include "heroes/growth/UISpecialAntFeed.h"
#include "heroes/growth/UISpecialAntNew.h"
#include "heroes/growth/UISpecialAnt_new.h"
#include "heroes/growth/UIBreakStar.h"
#include "heroes/growth/UIStarUp_new.h"
#include "heroes/growth/UIStarLight.h"
#include "heroes/growth/UISpecialAntUp.h"
#include "heroes/growth/UISpecialSkill.h"
#include "heroes/hatch/UIFragment.h"
#include "heroes/hatch/UISpecialAntHatch.h"
#include "heroes/lineup/SpecialAntHighEntity.h"
#include "heroes/lineup/UIGarrisonArrange.h"
#include "heroes/lineup/UISpecialAntArrangeNew.h"
#include "heroes/lineup/UISpecialAntFightArrange.h"
#include "heroes/lineup/UISpecialAntRaise.h"
#include "shell/entities/EntityExtension.h"
#include "shell/forms/FormTypes.h"

namespace Moru {

// Each string is a key of its own and does not follow the C++ class name. Renaming a class leaves
// its key as it was, and changing a key breaks whatever still asks for the old one.
void RegisterHeroGrowthTypes() {
    using engine::ComponentTypes;
    RegisterForm<UISpecialAntHatch>("Moru.UISpecialAntHatch");
    RegisterForm<UIDomestic>("Moru.UIDomestic");
    RegisterForm<UIEvolution>("Moru.UIEvolution");
    ComponentTypes::Register<UIDragImg>("Moru.UIDragImg");
    ComponentTypes::Register<UIDragBag>("Moru.UIDragBag");
    ComponentTypes::Register<UIEvolutionGrid>("Moru.UIEvolutionGrid");
    ComponentTypes::Register<UIEvolutionPanel>("Moru.UIEvolutionPanel");
    ComponentTypes::Register<UIEvolutionInsect>("Moru.UIEvolutionInsect");
    RegisterForm<UISpecialAntHatchTip>("Moru.UISpecialAntHatchTip");
    RegisterForm<UISpecialAntRaise>("Moru.UISpecialAntRaise");
    RegisterForm<UISpecialAntArrangeNew>("Moru.UISpecialAntArrangeNew");
    RegisterForm<UISpecialAntStarUp>("Moru.UISpecialAntStarUp");
    ComponentTypes::Register<UpStarHead>("Moru.UpStarHead");
    ComponentTypes::Register<UIStarUpConditionGrid>("Moru.UIStarUpConditionGrid");
    ComponentTypes::Register<UIStarUpSelectCard>("Moru.UIStarUpSelectCard");
    // The UI prefix does not tell how a class is registered: this one and UIGarrisonArrange go in
    // as plain components, while UISkillTip after them goes in as a form.
    ComponentTypes::Register<UISpecialAntFightArrange>("Moru.UISpecialAntFightArrange");
    ComponentTypes::Register<UIGarrisonArrange>("Moru.UIGarrisonArrange");
    RegisterForm<UISkillTip>("Moru.UISkillTip");
    RegisterForm<UISpecialAntUp>("Moru.UISpecialAntUp");
    RegisterForm<UISpecialAntNew>("Moru.UISpecialAntNew");
    // UISpecialAntNew and UISpecialAnt_new are two classes with their own headers, and their keys
    // differ only in the underscore and a capital. Keep each key with its own class.
    RegisterForm<UISpecialAnt_new>("Moru.UISpecialAnt_new");
    ComponentTypes::Register<UIStarUp_new>("Moru.UIStarUp_new");
    ComponentTypes::Register<UIBreakStar>("Moru.UIBreakStar");
    ComponentTypes::Register<UIStarLight>("Moru.UIStarLight");
    ComponentTypes::Register<UIStarLightItem>("Moru.UIStarLightItem");
    RegisterForm<UISpecialAntFeed>("Moru.UISpecialAntFeed");
    RegisterForm<UISpecialAntDevelop>("Moru.UISpecialAntDevelop");
    ComponentTypes::Register<UIPropertyPanelUp>("Moru.UIPropertyPanelUp");
    ComponentTypes::Register<UICollectViewItemNew>("Moru.UICollectViewItemNew");
    RegisterForm<UISkillUp>("Moru.UISkillUp");
    ComponentTypes::Register<UISpecial>("Moru.UISpecial");
    ComponentTypes::Register<UISpecialSkill>("Moru.UISpecialSkill");
    ComponentTypes::Register<UIHatchNest>("Moru.UIHatchNest");
    ComponentTypes::Register<UIRaise>("Moru.UIRaise");
    ComponentTypes::Register<UIFragment>("Moru.UIFragment");
    ComponentTypes::Register<UIFragmentAnt>("Moru.UIFragmentAnt");
    ComponentTypes::Register<CameraRaise>("Moru.CameraRaise");
    // The logic's key is the bare class name, without the "Moru." prefix that the entries above
    // carry.
    EntityExtension::RegisterLogic<SpecialAntHighEntity>("SpecialAntHighEntity");
}

} // namespace Moru
