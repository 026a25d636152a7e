/*
 * Binds type names, given as strings, to the colony's concrete classes so that objects can be made
 * by name. One function fills three separate registries: components, entity logic and behaviour
 * tree tasks. It has to run before anything asks for one of these names.
 */
#include "colony/ColonyTypes.h"

#include "colony/ants/AntWorkEntity.h"
#include "colony/ants/AutoAssignSystem.h"
#include "colony/CarryChunk.h"
#include "colony/meat/DebrisEntity.h"
#include "colony/dev/DeveloperTools.h"
#include "colony/dig/DigSystem.h"
#include "colony/plants/FoodBlock.h"
#include "colony/ants/FreeAntSystem.h"
#include "colony/rooms/HallFoodEntity.h"
#include "colony/honeydew/HoneydewCollectSystem.h"
#include "colony/honeydew/HoneydewSystem.h"
#include "colony/meat/MeatCollectSystem.h"
#include "colony/mines/MiningSystems.h"
#include "colony/dig/PathBlock.h"
#include "colony/plants/PlantModels.h"
#include "colony/plants/PlantsCollectSystem.h"
#include "colony/plants/MushroomEntity.h"
#include "colony/plants/PlantEatTasks.h"
#include "colony/rooms/RoomHallEntity.h"
#include "colony/rooms/RoomHallSystem.h"
#include "colony/queen/RoomHatchSystem.h"
#include "colony/rooms/RoomMedicalSystem.h"
#include "colony/rooms/RoomModels.h"
#include "colony/queen/RoomQueenSystem.h"
#include "colony/rooms/RoomSoldierSystem.h"
#include "colony/rooms/RoomStoreSystems.h"
#include "colony/rooms/RoomSystems.h"
#include "colony/rooms/RoomTrainCampSystem.h"
#include "colony/rooms/SundriesEntity.h"
#include "colony/rooms/WarehouseEntities.h"
#include "colony/queen/WorkEggLaying.h"
#include "colony/meat/MonsterDeadEntity.h"
#include "combat/steering/SearchCube.h"
#include "engine/SceneDocument.h"
#include "platform/TreeNode.h"
#include "shell/entities/EntityExtension.h"

namespace Moru {

// In each call the string is the key and the template argument the class made for it. The strings
// are written out and not derived from the classes, so renaming a class leaves its key as it was,
// while changing a string breaks whatever still asks for the old one. A new colony type needs its
// header above and a line in the matching group here.
void RegisterColonyTypes() {
    using engine::ComponentTypes;
    // Every fractured template makes the colony's chunk, which carries its carry state.
    ComponentTypes::Register<CarryChunk>("FracturedChunk");
    // From here on the component keys carry the "Moru." prefix, unlike the chunk's key above. The
    // prefix is part of the key: "FoodBlock" alone is a different name.
    ComponentTypes::Register<FoodBlock>("Moru.FoodBlock");
    ComponentTypes::Register<RoomMedicalSystem>("Moru.RoomMedicalSystem");
    ComponentTypes::Register<RoomSoldierSystem>("Moru.RoomSoldierSystem");
    ComponentTypes::Register<RoomTrainCampSystem>("Moru.RoomTrainCampSystem");
    ComponentTypes::Register<SearchCube>("Moru.SearchCube");
    ComponentTypes::Register<SearchPath>("Moru.SearchPath");
    ComponentTypes::Register<PathBlock>("Moru.PathBlock");
    // HallFoodEntityType is a component, while HallFoodEntity further down is entity logic. They
    // are two classes in two registries, and neither registration stands in for the other.
    ComponentTypes::Register<HallFoodEntityType>("Moru.HallFoodEntityType");
    ComponentTypes::Register<UnlockRoomButton>("Moru.UnlockRoomButton");
    // The systems of the world scene's object "System".
    ComponentTypes::Register<RoomHallSystem>("Moru.RoomHallSystem");
    ComponentTypes::Register<RoomAntWorkSystem>("Moru.RoomAntWorkSystem");
    ComponentTypes::Register<RoomVariationCentreSystem>("Moru.RoomVariationCentreSystem");
    ComponentTypes::Register<RoomSpecialAntHatchSystem>("Moru.RoomSpecialAntHatchSystem");
    ComponentTypes::Register<RoomAntSoulSystem>("Moru.RoomAntSoulSystem");
    ComponentTypes::Register<DigSystem>("Moru.DigSystem");
    ComponentTypes::Register<FreeAntSystem>("Moru.FreeAntSystem");
    ComponentTypes::Register<MeatCollectSystem>("Moru.MeatCollectSystem");
    ComponentTypes::Register<PlantsCollectSystem>("Moru.PlantsCollectSystem");
    ComponentTypes::Register<RoomPlantStoreSystem>("Moru.RoomPlantStoreSystem");
    // Several rooms appear twice in this function, once as a system and once as an entity. The
    // queen's room has RoomQueenSystem here under "Moru.RoomQueenSystem" and RoomQueenEntity in
    // the logic group under "RoomQueenEntity", so a change to such a room's types may touch both
    // groups.
    ComponentTypes::Register<RoomQueenSystem>("Moru.RoomQueenSystem");
    ComponentTypes::Register<RoomHatchSystem>("Moru.RoomHatchSystem");
    ComponentTypes::Register<WorkEggLaying>("Moru.WorkEggLaying");
    ComponentTypes::Register<RoomMeatStoreSystem>("Moru.RoomMeatStoreSystem");
    ComponentTypes::Register<AutoAssignSystem>("Moru.AutoAssignSystem");
    ComponentTypes::Register<HoneydewSystem>("Moru.HoneydewSystem");
    ComponentTypes::Register<HoneydewCollectSystem>("Moru.HoneydewCollectSystem");
    // The five mining systems are separate classes, and the digit and suffix belong to each key. A
    // further one needs its own class and its own line.
    ComponentTypes::Register<MiningSystem1_Fire>("Moru.MiningSystem1_Fire");
    ComponentTypes::Register<MiningSystem2_Ice>("Moru.MiningSystem2_Ice");
    ComponentTypes::Register<MiningSystem3_Poison>("Moru.MiningSystem3_Poison");
    ComponentTypes::Register<MiningSystem4_Electric>("Moru.MiningSystem4_Electric");
    ComponentTypes::Register<MiningSystem5_Physical>("Moru.MiningSystem5_Physical");
#if ANT_DEVELOPER_TOOLS
    // These two names exist only in builds where ANT_DEVELOPER_TOOLS is non-zero. Data meant for
    // other builds must not refer to them, as nothing is registered here under those names then.
    ComponentTypes::Register<SearchPathTest>("Moru.SearchPathTest");
    ComponentTypes::Register<HitToCreate>("Moru.HitToCreate");
#endif

    // Entity logic goes into its own registry, with keys that have no "Moru." prefix and equal the
    // class name. Copying a line from the component group therefore means changing the key's form
    // as well as the call.
    EntityExtension::RegisterLogic<AntWorkEntity>("AntWorkEntity");
    EntityExtension::RegisterLogic<AntEntity>("AntEntity");
    EntityExtension::RegisterLogic<HallFoodEntity>("HallFoodEntity");
    EntityExtension::RegisterLogic<RoomHallEntity>("RoomHallEntity");
    EntityExtension::RegisterLogic<RoomWorkAntEntity>("RoomWorkAntEntity");
    EntityExtension::RegisterLogic<RoomSpecialHatchEntity>("RoomSpecialHatchEntity");
    EntityExtension::RegisterLogic<RoomAntSoulEntity>("RoomAntSoulEntity");
    EntityExtension::RegisterLogic<VariationCenterEntity>("VariationCenterEntity");
    EntityExtension::RegisterLogic<SundriesEntity>("SundriesEntity");
    EntityExtension::RegisterLogic<RoomMedicalEntity>("RoomMedicalEntity");
    EntityExtension::RegisterLogic<RoomSoldierAntEntity>("RoomSoldierAntEntity");
    EntityExtension::RegisterLogic<RoomTrainCampEntity>("RoomTrainCampEntity");
    EntityExtension::RegisterLogic<PlantWarehouseEntity>("PlantWarehouseEntity");
    EntityExtension::RegisterLogic<MeatWarehouseEntity>("MeatWarehouseEntity");
    EntityExtension::RegisterLogic<MushroomEntity>("MushroomEntity");
    EntityExtension::RegisterLogic<RoomQueenEntity>("RoomQueenEntity");
    EntityExtension::RegisterLogic<AntQueenEntity>("AntQueenEntity");
    EntityExtension::RegisterLogic<EggEntity>("EggEntity");
    EntityExtension::RegisterLogic<RoomHatchEntity>("RoomHatchEntity");
    EntityExtension::RegisterLogic<HoneydewEntity>("HoneydewEntity");
    // The plant models register through a function of their own, so their names do not appear in
    // this list. It is called from here so that a single call to RegisterColonyTypes covers them
    // too.
    RegisterPlantModelTypes();
    EntityExtension::RegisterLogic<DebrisEntity>("DebrisEntity");
    EntityExtension::RegisterLogic<MonsterDeadEntity>("MonsterDeadEntity");
    // The plant eaters' tree tasks join the fight's in the runner's one registry.
    platform::TreeNodeTypes::Register<HavaPlantFragment>("HavaPlantFragment");
    // Tree tasks share one set of names with the fight's tasks, so a new key must not repeat one
    // used there. The keys have no prefix and match the class names letter for letter, including
    // the spelling HavaPlantFragment; a tree has to use the same spelling to find its task.
    platform::TreeNodeTypes::Register<MoveToPlantFragment>("MoveToPlantFragment");
    platform::TreeNodeTypes::Register<EatPlant>("EatPlant");
}

} // namespace Moru
