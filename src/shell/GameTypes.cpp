/*
 * Binds the game's component, data row and procedure classes to the registries through which they
 * are found at run time. One function does it all: it first calls the registration functions of
 * the separate areas, then enters the shell's own components and the procedures by name. It
 * creates no component or procedure itself, so it has to run before anything looks one of these
 * names up.
 */
#include "shell/GameTypes.h"

#include "battles/fight/BattleTypes.h"
#include "colony/ColonyTypes.h"
#include "colony/ui/ColonyUITypes.h"
#include "combat/CombatRegistry.h"
#include "core/CoreTypes.h"
#include "heroes/battle/HeroBattleRegistry.h"
#include "engine/SceneDocument.h"
#include "heroes/HeroGrowthTypes.h"
#include "shell/GuideCompoment.h"
#include "shell/forms/IconFlyCompoment.h"
#include "save/archive/ArchiveMgr.h"
#include "save/records/SaveRecordTypes.h"
#include "shell/BuiltinDataComponent.h"
#include "shell/GameEntry.h"
#include "shell/GameMgr.h"
#include "shell/ShellTypes.h"
#include "shell/SystemMgr.h"
#include "shell/entities/HPBarComponent.h"
#include "shell/forms/FormTypes.h"
#include "shell/forms/GameUIMgr.h"
#include "shell/forms/LoadUICompoment.h"
#include "shell/forms/SpriteCollectionComponent.h"
#include "shell/input/InputComponent.h"
#include "shell/procedures/ProcedureChangeScene.h"
#include "shell/procedures/ProcedureLaunch.h"
#include "shell/procedures/ProcedureLoadConfig.h"
#include "shell/procedures/ProcedurePreload.h"
#include "tables/DataTableExtension.h"

namespace Moru {

void RegisterGameTypes() {
    RegisterCoreTypes();
    DataRowClasses::RegisterAll();
    RegisterShellTypes();
    RegisterSaveRecordTypes();
    RegisterColonyTypes();
    RegisterCombatTypes();
    RegisterBattleTypes();
    RegisterHeroBattleTypes();
    RegisterColonyUITypes();
    RegisterHeroGrowthTypes();

    using engine::ComponentTypes;
    // The string is the key, separate from the class name, so renaming a class must leave it
    // alone. Data that names a component has to match it exactly, including the spelling
    // "Compoment".
    ComponentTypes::Register<GameEntry>("Moru.GameEntry");
    ComponentTypes::Register<BuiltinDataComponent>("Moru.BuiltinDataComponent");
    ComponentTypes::Register<UpdateResourceForm>("Moru.UpdateResourceForm");
    ComponentTypes::Register<HPBarComponent>("Moru.HPBarComponent");
    ComponentTypes::Register<SpriteCollectionComponent>("Moru.SpriteCollectionComponent");
    ComponentTypes::Register<IconFlyCompoment>("Moru.IconFlyCompoment");
    // Unlike the other own services, the guide has no accessor in GameEntry, which reports its
    // state through IsGuide().
    ComponentTypes::Register<GuideCompoment>("Moru.GuideCompoment");
    ComponentTypes::Register<InputComponent>("Moru.InputComponent");
    ComponentTypes::Register<LoadUICompoment>("Moru.LoadUICompoment");
    ComponentTypes::Register<UILoadingView>("Moru.UILoadingView");
    ComponentTypes::Register<ArchiveMgr>("Moru.ArchiveMgr");
    // GameMgr finds its systems by interface on the scene's object "System", so a new system type
    // needs a registration but no entry in GameMgr.
    ComponentTypes::Register<GameMgr>("Moru.GameMgr");
    ComponentTypes::Register<GameUIMgr>("Moru.GameUIMgr");
    ComponentTypes::Register<SystemMgr>("Moru.SystemMgr");
    ComponentTypes::Register<BottomButtonBg>("Moru.BottomButtonBg");
    RegisterFormTypes();

    // The chain's order; the launcher names the entrance.
    ProcedureTypes::Register<ProcedureLaunch>("ProcedureLaunch");
    // Procedure names carry no "Moru." prefix, unlike the components above. The entrance set in
    // GameEntry, "ProcedureLaunch" by default, must equal one of these strings, and an empty
    // procedure list there means all of them.
    ProcedureTypes::Register<ProcedureSplash>("ProcedureSplash");
    ProcedureTypes::Register<ProcedureInitResources>("ProcedureInitResources");
    ProcedureTypes::Register<ProcedureLoadConfig>("ProcedureLoadConfig");
    ProcedureTypes::Register<ProcedurePreload>("ProcedurePreload");
    ProcedureTypes::Register<ProcedureChangeScene>("ProcedureChangeScene");
    ProcedureTypes::Register<ProcedureLevel>("ProcedureLevel");
}

} // namespace Moru
