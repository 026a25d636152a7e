#pragma once
#include <memory>

#include "core/IdleNum.h"
#include "core/Singleton.h"
#include "events/EventSubscription.h"
#include "save/archive/SavePlayerData.h"
#include "save/records/SaveRoomData.h"

namespace Moru {

// The plant store: its capacity (kept in the room record), the food one shown pile
// stands for and how many piles the bag's plant food fills. The fermenting amount that
// would grow mushrooms is never fed, so it stays zero.
class SaveRoomPlantStoreMgr : public Singleton<SaveRoomPlantStoreMgr> {
public:
    const std::shared_ptr<SaveRoomPlantStoreData>& SaveData() const { return saveData; }

    void AddCapacity(const IdleNum& num) { saveData->storeCapacity = saveData->storeCapacity + num; }
    IdleNum GetCurCapacityNum() const { return saveData->storeCapacity; }
    // Capacity over the pile count, at least 1.
    IdleNum CalculateMushroomNeedFood(int count);
    int GetShowFoodEntityNum() const;
    float CalculateOneMushroomNeedFoodRatio() const;
    void OffFermentFood() { m_FermentfoodNum = m_FermentfoodNum - m_OneMushroomNeedFood; }
    void AddFermentFood(const IdleNum& num) { m_FermentfoodNum = m_FermentfoodNum + num; }
    const IdleNum& FermentFood() const { return m_FermentfoodNum; }
    bool CanCreateMushroom(int count);
    // Takes the current world's store record (on creation and on every next world).
    void Init();

private:
    friend class Singleton<SaveRoomPlantStoreMgr>;
    SaveRoomPlantStoreMgr();

    std::shared_ptr<SaveRoomPlantStoreData> saveData;
    std::shared_ptr<SavePlayerData> playerData;
    IdleNum m_FermentfoodNum;
    IdleNum m_OneMushroomNeedFood;
    EventSubscription m_OnReborn;
};

// The meat store: its capacity lives only here and is rebuilt from the room level.
class SaveRoomMeatStoreMgr : public Singleton<SaveRoomMeatStoreMgr> {
public:
    const std::shared_ptr<SaveRoomMeatStoreData>& SaveData() const { return saveData; }

    // 1000 x 1.2 to the power of the room's level.
    void CalculateCapacity();
    void AddCapacity(const IdleNum& num) { m_CapacityNum = m_CapacityNum + num; }
    const IdleNum& CapacityNum() const { return m_CapacityNum; }
    IdleNum CalculateOneMeatNeedFood(int count);
    int GetShowFoodEntityNum() const;
    void Init();

private:
    friend class Singleton<SaveRoomMeatStoreMgr>;
    SaveRoomMeatStoreMgr();

    std::shared_ptr<SaveRoomMeatStoreData> saveData;
    std::shared_ptr<SavePlayerData> playerData;
    IdleNum m_CapacityNum;
    IdleNum m_FermentfoodNum;
    IdleNum m_OneMeatNeedFood;
    EventSubscription m_OnReborn;
};

} // namespace Moru
