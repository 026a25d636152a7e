#include "colony/ColonyTypes.h"

#include "colony/CarryChunk.h"
#include "colony/FoodBlock.h"
#include "colony/PlantModels.h"
#include "colony/PointMgr.h"
#include "colony/RoomMedicalSystem.h"
#include "colony/RoomSoldierSystem.h"
#include "colony/RoomTrainCampSystem.h"
#include "colony/SundriesEntity.h"
#include "colony/WarehouseEntities.h"
#include "combat/SearchCube.h"
#include "engine/SceneDocument.h"
#include "shell/entities/EntityExtension.h"

namespace Moru {

void RegisterColonyTypes() {
    using engine::ComponentTypes;
    // Every fractured template makes the colony's chunk, which carries its carry state.
    ComponentTypes::Register<CarryChunk>("FracturedChunk");
    ComponentTypes::Register<FoodBlock>("Moru.FoodBlock");
    ComponentTypes::Register<PointMgr>("Moru.PointMgr");
    ComponentTypes::Register<SearchCube>("Moru.SearchCube");

    EntityExtension::RegisterLogic<SundriesEntity>("SundriesEntity");
    EntityExtension::RegisterLogic<RoomMedicalEntity>("RoomMedicalEntity");
    EntityExtension::RegisterLogic<RoomSoldierAntEntity>("RoomSoldierAntEntity");
    EntityExtension::RegisterLogic<RoomTrainCampEntity>("RoomTrainCampEntity");
    EntityExtension::RegisterLogic<PlantWarehouseEntity>("PlantWarehouseEntity");
    EntityExtension::RegisterLogic<MeatWarehouseEntity>("MeatWarehouseEntity");
    RegisterPlantModelTypes();
}

} // namespace Moru
