/*
 * Binds the colony's room UI components to the string names by which the engine looks them up; a
 * name has to be registered here before anything asks for it.
 */
#include "colony_ui/ColonyUITypes.h"

#include "colony_ui/MapRoomOverlay.h"
#include "colony_ui/UIMapRoomDig.h"
#include "colony_ui/UIRoom.h"
#include "engine/SceneDocument.h"

namespace Moru {

void RegisterColonyUITypes() {
    using engine::ComponentTypes;
    ComponentTypes::Register<UIRoom>("Moru.UIRoom");
    ComponentTypes::Register<UIMapRoom>("Moru.UIMapRoom");
    ComponentTypes::Register<UIMapRoomLevelUp>("Moru.UIMapRoomLevelUp");
    ComponentTypes::Register<UIMapRoomDig>("Moru.UIMapRoomDig");
    ComponentTypes::Register<WorldUIMgr>("Moru.WorldUIMgr");
}

} // namespace Moru
