/*
 * Binds text names to C++ classes in three registries: components, tree nodes and procedures.
 * Documents can then name a class in text, and the launcher can name its first procedure. The work
 * is split into two calls because the entry object's services, forms and procedures have to follow
 * the subsystems' registrations. The strings are a contract with that data: when a class is
 * renamed in code its string has to stay, or existing documents no longer match.
 */
#include "shell/ShellTypes.h"

#include "engine/SceneDocument.h"
#include "save/archive/ArchiveMgr.h"
#include "shell/BuiltinDataComponent.h"
#include "shell/GameEntry.h"
#include "shell/GameMgr.h"
#include "shell/SystemMgr.h"
#include "shell/entities/HPBarComponent.h"
#include "shell/forms/FormTypes.h"
#include "shell/forms/GameUIMgr.h"
#include "shell/forms/IconFlyCompoment.h"
#include "shell/forms/LoadUICompoment.h"
#include "shell/forms/SpriteCollectionComponent.h"
#include "shell/procedures/ProcedureChangeScene.h"
#include "shell/procedures/ProcedureLaunch.h"
#include "shell/procedures/ProcedureLoadConfig.h"
#include "shell/procedures/ProcedureLogin.h"
#include "shell/procedures/ProcedurePreload.h"
#include "shell/procedures/ProcedureResourceUpdate.h"
#include "shell/scenes/PointMgr.h"
#include "shell/SceneRange.h"
#include "shell/camera/AntCameraRangeControl.h"
#include "shell/camera/ChangeMoveType.h"
#include "shell/camera/UICameraControl.h"
#include "shell/entities/HideByBoundary.h"
#include "shell/input/FollowMouseObject.h"
#include "shell/input/InputComponent.h"

namespace Moru {

// Component names carry the "Moru." prefix, while the tree node at the end goes by its bare class
// name.
void RegisterShellTypes() {
    engine::ComponentTypes::Register<AntCameraRangeControl>("Moru.AntCameraRangeControl");
    engine::ComponentTypes::Register<ChangeMoveType>("Moru.ChangeMoveType");
    engine::ComponentTypes::Register<UICameraControl>("Moru.UICameraControl");
    // Bound again in RegisterShellEntryTypes, so both places must keep the same string. A set-up
    // that makes only this call still gets the component.
    engine::ComponentTypes::Register<InputComponent>("Moru.InputComponent");
    engine::ComponentTypes::Register<HideByBoundary>("Moru.HideByBoundary");
    engine::ComponentTypes::Register<FollowMouseObject>("Moru.FollowMouseObject");
    engine::ComponentTypes::Register<PointMgr>("Moru.PointMgr");
    // Tree tasks join the runner's own nodes in its one registry.
    platform::TreeNodeTypes::Register<SceneRange>("SceneRange");
}

void RegisterShellEntryTypes() {
    using engine::ComponentTypes;
    // Launcher::Build looks for a GameEntry that the launcher document has already placed, and
    // adds one itself only when there is none.
    ComponentTypes::Register<GameEntry>("Moru.GameEntry");
    ComponentTypes::Register<BuiltinDataComponent>("Moru.BuiltinDataComponent");
    ComponentTypes::Register<UpdateResourceForm>("Moru.UpdateResourceForm");
    ComponentTypes::Register<HPBarComponent>("Moru.HPBarComponent");
    ComponentTypes::Register<SpriteCollectionComponent>("Moru.SpriteCollectionComponent");
    ComponentTypes::Register<IconFlyCompoment>("Moru.IconFlyCompoment");
    ComponentTypes::Register<IconFlyBase>("Moru.IconFlyBase");
    ComponentTypes::Register<IconCurveFlyBase>("Moru.IconCurveFlyBase");
    ComponentTypes::Register<IconFlyDebris>("Moru.IconFlyDebris");
    ComponentTypes::Register<IconFlyCtrl>("Moru.IconFlyCtrl");
    ComponentTypes::Register<InputComponent>("Moru.InputComponent");
    ComponentTypes::Register<LoadUICompoment>("Moru.LoadUICompoment");
    ComponentTypes::Register<UILoadingView>("Moru.UILoadingView");
    ComponentTypes::Register<ArchiveMgr>("Moru.ArchiveMgr");
    ComponentTypes::Register<GameMgr>("Moru.GameMgr");
    ComponentTypes::Register<GameUIMgr>("Moru.GameUIMgr");
    ComponentTypes::Register<SystemMgr>("Moru.SystemMgr");
    // A document gives this component its slot and background path, which arrive through
    // ReadFields; SystemMgr reads the slot when the button is registered.
    ComponentTypes::Register<BottomButtonBg>("Moru.BottomButtonBg");
    // The start-popup queue keeps registration order, so moving this call ahead of the subsystems'
    // registrations can change the order of the popups.
    RegisterFormTypes();

    // The chain's order; the launcher names the entrance.
    ProcedureTypes::Register<ProcedureLaunch>("ProcedureLaunch");
    // Procedures are registered without the "Moru." prefix, unlike the components above.
    ProcedureTypes::Register<ProcedureSplash>("ProcedureSplash");
    ProcedureTypes::Register<ProcedureInitResources>("ProcedureInitResources");
    ProcedureTypes::Register<ProcedureCheckVersion>("ProcedureCheckVersion");
    ProcedureTypes::Register<ProcedureUpdateVersion>("ProcedureUpdateVersion");
    ProcedureTypes::Register<ProcedureVerifyResources>("ProcedureVerifyResources");
    ProcedureTypes::Register<ProcedureCheckResources>("ProcedureCheckResources");
    ProcedureTypes::Register<ProcedureUpdateResources>("ProcedureUpdateResources");
    // Stands before login because it lets the chain move on only when every load has succeeded, so
    // the later steps can count on the configuration, the tables and the dictionary.
    ProcedureTypes::Register<ProcedureLoadConfig>("ProcedureLoadConfig");
    ProcedureTypes::Register<ProcedureLogin>("ProcedureLogin");
    ProcedureTypes::Register<ProcedureDataAsync>("ProcedureDataAsync");
    ProcedureTypes::Register<ProcedurePreload>("ProcedurePreload");
    ProcedureTypes::Register<ProcedureChangeScene>("ProcedureChangeScene");
    ProcedureTypes::Register<ProcedureLevel>("ProcedureLevel");
}

} // namespace Moru
