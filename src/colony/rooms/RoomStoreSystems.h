#pragma once
#include <array>
#include <functional>
#include <vector>

#include <glm/vec3.hpp>

#include "colony/ants/AntBaseSystem.h"
#include "colony/IFood.h"
#include "shell/IRoom.h"
#include "colony/plants/MushroomEntity.h"
#include "colony/rooms/SundriesEntity.h"
#include "colony/rooms/WarehouseEntities.h"
#include "core/IdleNum.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "save/records/SaveRoomData.h"
#include "shell/ISystem.h"

namespace Moru {

// What the two stores share: the warehouse model, the clutter props over the closed
// storage groups, and the room life cycle. A dug store is restored at every start, and
// a store left digging resumes, as every other room does.
template <class TSystem, class TWarehouse> class StoreRoom : public IRoom {
public:
    engine::Ref<TWarehouse> entity;
    std::vector<engine::Ref<SundriesEntity>> sundriesEntity;

    // The warehouse's open slots; 0 while there is no warehouse model.
    int GetMaximumCapacity() const { return entity ? entity->maxCapacity : 0; }
    // The prop the next clearing removes, or null.
    SundriesEntity* LastSundries() const {
        return sundriesEntity.empty() ? nullptr : sundriesEntity.back().Get();
    }
    void AddFood() {
        if (TWarehouse* w = entity.Get()) w->AddFood();
    }
    int GetMushroomTargetCarryPos() {
        TWarehouse* w = entity.Get();
        return w ? w->GetMushroomTargetCarryPos() : 0;
    }

protected:
    // Shows the warehouse (when shown: kept and the stock drawn) and one prop per closed group.
    void ShowItems(int warehouseId, int propId, const glm::vec3* propPos, int groups, int openGroups);
    void HideLastSundries();
    // At the late start: a store left digging resumes, a dug one shows its warehouse again.
    void RestoreAtStart(SaveRoomBaseData& record);
};

// The plant store: shows the bag's plant food as food models and opens a storage group
// per level-up clearing. It also holds the mushroom ants (dormant: nothing feeds it).
class RoomPlantStoreSystem : public StandardAntSystem<RoomPlantStoreSystem, SaveRoomPlantStoreData>,
                             public StoreRoom<RoomPlantStoreSystem, PlantWarehouseEntity> {
public:
    static constexpr int WarehouseEntityId = 30400;
    static constexpr int SundriesEntityId = 50100;
    static constexpr int Groups = 3;
    static constexpr std::array<glm::vec3, 2> sundriesPos{glm::vec3(11.33f, 10.f, 6.7f),
                                                          glm::vec3(12.4f, 12.f, 6.f)};

    // ---- scene system ----
    void BuildScene(std::function<void(int)> callBack) override;
    void Init() override {}
    void DelayStart() override;

    // ---- room ----
    void InitDig() override;
    void StartDig(int digPosId) override;
    void RoomDigFinish(int digFloor) override;
    void GenerateItems();
    void GetPlantWarehouseEntity(PlantWarehouseEntity* warehouse);
    void RefreshShowFood();
    SundriesEntity* GetCleanSun() const { return LastSundries(); }
    // A level-up opens storage group `count` (one prop per call, never back).
    void HideSundries(int count);
    void UnloadFood(IFragment* fc, const IdleNum& foodNum);

    // ---- the mushroom ants (nothing starts the routine or feeds the fermenting food yet) ----
    static constexpr int MushroomNodeId = 3;
    static constexpr int MushroomEntityId = 55000; // plus 0..3
    int m_MaxMushroomNum = 20;
    std::vector<engine::Ref<MushroomEntity>> m_MushroomLst;
    std::vector<engine::Ref<IFragment>> m_PlantBlockLst;

    void CreateMushroomWorkAnt();
    void CreateMushroomWorkAnt(std::function<void(AntWorkEntity*)> callBack, int serialId);
    // Every 5 s (the first after 5 s) a mushroom, once the fermenting food reaches one.
    engine::Routine CreateMushroomUpdate();
    // One round of the routine.
    void TryCreateMushroom();
    void CreateMushroom();
    void DestroyMushroom(MushroomEntity* mushroom);
    void StartCarryMushroom();
    MushroomEntity* GetCarryMushroom() const;

    // ---- controller ----
    void AssiginAnt(EntityMoru* antEnt) override;
    void BackRest(EntityMoru* antEnt) override;

private:
    void ShowMushroomAnt(int serialId, const glm::vec3& at, std::function<void(AntWorkEntity*)> callBack);
};

// The meat store: the same for the bag's meat, with four storage groups; no job.
class RoomMeatStoreSystem : public BaseSystem<RoomMeatStoreSystem, SaveRoomMeatStoreData>,
                            public StoreRoom<RoomMeatStoreSystem, MeatWarehouseEntity> {
public:
    static constexpr int WarehouseEntityId = 30500;
    static constexpr int SundriesEntityId = 50200;
    static constexpr int Groups = 4;
    static constexpr std::array<glm::vec3, 3> sundriesPos{
        glm::vec3(-5.39f, 10.17f, 6.68f), glm::vec3(-3.88f, 11.8f, 6.88f), glm::vec3(-7.25f, 13.2f, 6.68f)};

    void BuildScene(std::function<void(int)> callBack) override;
    void Init() override;
    void DelayStart() override;

    void InitDig() override;
    void StartDig(int digPosId) override;
    void RoomDigFinish(int digFloor) override;
    void InitGenerateItems();
    void RefreshShowFood();
    SundriesEntity* GetCleanSunEnt() const { return LastSundries(); }
    void HideSundries(int count);
    void UnloadFood(IFragment* fc, const IdleNum& num);
};

} // namespace Moru
