/*
 * Binds the colony's UI classes to the names that scenes use for them. One function makes all the
 * bindings in a single pass, through RegisterForm for forms and ComponentTypes::Register for the
 * other components. It has to run before a scene that uses one of these names is loaded, since a
 * class can be found by name only once it is registered.
 */
#include "colony/ui/ColonyUITypes.h"
#include "colony/ui/UIHuntInsect.h"

#include "colony/ui/MainForms.h"
#include "colony/ui/UIAntManagementCenter.h"
#include "colony/ui/UIDigTips.h"
#include "colony/ui/UIHatchEggButton.h"
#include "colony/ui/UIMeat.h"
#include "colony/ui/UIMeatWarehouse.h"
#include "colony/ui/UIMedicalCare.h"
#include "colony/ui/MapRoomOverlay.h"
#include "colony/ui/UIMapRoomDig.h"
#include "colony/ui/UIRoom.h"
#include "colony/ui/UIRoomAntForms.h"
#include "colony/ui/UIRoomForms.h"
#include "colony/ui/UIPlantCollection.h"
#include "colony/ui/UIRoomMineBase.h"
#include "colony/ui/UIRoomTips.h"
#include "colony/ui/UISpeedUp.h"
#include "colony/ui/UIOffline.h"
#include "colony/ui/UIQueenLayEggs.h"
#include "colony/ui/UIAntSoul.h"
#include "shell/forms/UIProp.h"
#include "colony/ui/UISoul.h"
#include "engine/SceneDocument.h"
#include "shell/forms/FormTypes.h"

namespace Moru {

void RegisterColonyUITypes() {
    using engine::ComponentTypes;
    // Each name is a separate literal and is not derived from the class, so the compiler does not
    // notice when the two drift apart. When a class is renamed, its string has to stay as the
    // scenes spell it.
    ComponentTypes::Register<UIHuntInsect>("Moru.UIHuntInsect");
    ComponentTypes::Register<UIRoom>("Moru.UIRoom");
    ComponentTypes::Register<UIMapRoom>("Moru.UIMapRoom");
    ComponentTypes::Register<UIMapRoomLevelUp>("Moru.UIMapRoomLevelUp");
    ComponentTypes::Register<UIMapRoomDig>("Moru.UIMapRoomDig");
    ComponentTypes::Register<WorldUIMgr>("Moru.WorldUIMgr");
    ComponentTypes::Register<UITopPanel>("Moru.UITopPanel");
    ComponentTypes::Register<UIBottomPanel>("Moru.UIBottomPanel");
    ComponentTypes::Register<UILeftPanel>("Moru.UILeftPanel");
    ComponentTypes::Register<UIRightPanel>("Moru.UIRightPanel");
    ComponentTypes::Register<BottomButton>("Moru.BottomButton");
    RegisterForm<UIMain>("Moru.UIMain");
    // The low variant has a name of its own, so the UIMain entry does not cover it.
    RegisterForm<UIMainLow>("Moru.UIMainLow");
    RegisterForm<UIAntManagementCenter>("Moru.UIAntManagementCenter");
    RegisterForm<UIVariationCenter>("Moru.UIVariationCenter");
    RegisterForm<UIMeatWarehouse>("Moru.UIMeatWarehouse");
    RegisterForm<UIRoomTips>("Moru.UIRoomTips");
    RegisterForm<UISpeedUp>("Moru.UISpeedUp");
    RegisterForm<UIOffline>("Moru.UIOffline");
    RegisterForm<UIQueenLayEggs>("Moru.UIQueenLayEggs");
    RegisterForm<UIAntSoul>("Moru.UIAntSoul");
    // This one sits among the forms but is registered as a plain component; the call used decides
    // the kind, not the place in the list.
    ComponentTypes::Register<UIProp>("Moru.UIProp");
    RegisterForm<UIPlantWarehouse>("Moru.UIPlantWarehouse");
    RegisterForm<UIRoomHall>("Moru.UIRoomHall");
    RegisterForm<UIRoomQueen>("Moru.UIRoomQueen");
    RegisterForm<UIRoomHatch>("Moru.UIRoomHatch");
    RegisterForm<UIRoomMedical>("Moru.UIRoomMedical");
    RegisterForm<UIRoomTrainCamp>("Moru.UIRoomTrainCamp");
    RegisterForm<UIRoomSpecialAntHatch>("Moru.UIRoomSpecialAntHatch");
    RegisterForm<UIRoomWorkAnt>("Moru.UIRoomWorkAnt");
    RegisterForm<UIRoomSoldierAnt>("Moru.UIRoomSoldierAnt");
    // The five mine forms have a class and a name each, so another mine form would need its own
    // entry as well.
    RegisterForm<UIRoomMine01_Fire>("Moru.UIRoomMine01_Fire");
    RegisterForm<UIRoomMine02_Ice>("Moru.UIRoomMine02_Ice");
    RegisterForm<UIRoomMine03_Poison>("Moru.UIRoomMine03_Poison");
    RegisterForm<UIRoomMine04_Electric>("Moru.UIRoomMine04_Electric");
    RegisterForm<UIRoomMine05_Physical>("Moru.UIRoomMine05_Physical");
    RegisterForm<UIDigTips>("Moru.UIDigTips");
    RegisterForm<UIMedicalCare>("Moru.UIMedicalCare");
    ComponentTypes::Register<UIMedicalAnt>("Moru.UIMedicalAnt");
    ComponentTypes::Register<UIMapRoomTips>("Moru.UIMapRoomTips");
    ComponentTypes::Register<UISoul>("Moru.UISoul");
    ComponentTypes::Register<UIHatchEggButton>("Moru.UIHatchEggButton");
    ComponentTypes::Register<UIEgg>("Moru.UIEgg");
    ComponentTypes::Register<UIMeat>("Moru.UIMeat");
    RegisterForm<UIPlantCollection>("Moru.UIPlantCollection");
    // UIPlantNew and UIPlantItem, like UIEgg and UIMedicalAnt, have no include named after them
    // and come in through another header, so an include that matches no entry here may still be
    // needed.
    ComponentTypes::Register<UIPlantNew>("Moru.UIPlantNew");
    ComponentTypes::Register<UIPlantItem>("Moru.UIPlantItem");
}

} // namespace Moru
