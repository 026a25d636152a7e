/*
 * Works out how much food one shown pile stands for and how many piles the bag's food fills, for
 * the plant and the meat store. The Calculate methods cache the per-pile figure that
 * GetShowFoodEntityNum reads, so they have to run first. Plant capacity comes from the room
 * record, meat capacity from a member that CalculateCapacity fills.
 */
#include "save/records/SaveRoomStoreMgrs.h"

#include <limits>

#include "engine/Log.h"
#include "events/WorldEvents.h"
#include "formulas/EquationUtility.h"
#include "save/archive/SavePlayerMgr.h"
#include "save/records/SaveBagMgr.h"
#include "save/records/SaveWorldMgr.h"

namespace Moru {
namespace {
// A capacity of 1500 over 30 piles gives 50 food per pile; over 2000 piles it gives 0.75, which is
// raised to 1.
IdleNum FoodPerPile(const IdleNum& capacity, int count) {
    IdleNum perPile = capacity / count;
    if (perPile < 1) perPile = IdleNum::One();
    return perPile;
}

// Piles the food fills, cut toward zero; none while no food per pile was worked out.
int Piles(const IdleNum& food, const IdleNum& perPile) {
    const float piles = food / perPile;
    // Written as a negation so that NaN, which fails the comparison, also counts as no piles.
    if (!(piles > 0.f)) return 0;
    // As a float the literal rounds to 2147483648; casting a value that large to int is undefined,
    // so it is capped first.
    if (piles >= 2147483647.f) return std::numeric_limits<int>::max();
    return static_cast<int>(piles);
}
} // namespace

// Both stores take the new world's record on a rebirth like the other world managers;
// holding the old world's record would show and fill the previous world's stores.
SaveRoomPlantStoreMgr::SaveRoomPlantStoreMgr() {
    Init();
    playerData = SavePlayerMgr::Instance().SaveData();
    m_OnReborn.Subscribe<RebornWorldOfSaveEventArgs>([this](RebornWorldOfSaveEventArgs&) { Init(); });
}

void SaveRoomPlantStoreMgr::Init() {
    saveData = SaveWorldMgr::Instance().Part(&SaveWorldData::saveRoomPlantStoreData);
}

IdleNum SaveRoomPlantStoreMgr::CalculateMushroomNeedFood(int count) {
    m_OneMushroomNeedFood = FoodPerPile(saveData->storeCapacity, count);
    return m_OneMushroomNeedFood;
}

int SaveRoomPlantStoreMgr::GetShowFoodEntityNum() const {
    return Piles(SaveBagMgr::Instance().GetPlant(), m_OneMushroomNeedFood);
}

float SaveRoomPlantStoreMgr::CalculateOneMushroomNeedFoodRatio() const {
    return m_OneMushroomNeedFood / m_FermentfoodNum;
}

bool SaveRoomPlantStoreMgr::CanCreateMushroom(int count) {
    // Refreshes the cached need, which is also the amount OffFermentFood takes away afterwards.
    CalculateMushroomNeedFood(count);
    return m_FermentfoodNum >= m_OneMushroomNeedFood;
}

SaveRoomMeatStoreMgr::SaveRoomMeatStoreMgr() {
    engine::Log::Debug(">>>>>>>>>>>>>>SavePlayerMgr");
    Init();
    playerData = SavePlayerMgr::Instance().SaveData();
    m_OnReborn.Subscribe<RebornWorldOfSaveEventArgs>([this](RebornWorldOfSaveEventArgs&) { Init(); });
}

void SaveRoomMeatStoreMgr::Init() {
    saveData = SaveWorldMgr::Instance().Part(&SaveWorldData::saveRoomMeatStoreData);
}

void SaveRoomMeatStoreMgr::CalculateCapacity() {
    // Replaces the capacity outright, so amounts put in by AddCapacity have to be added again
    // after this call.
    m_CapacityNum = EquationUtility::GetMeatStoreCapacity(saveData->levelNum());
}

IdleNum SaveRoomMeatStoreMgr::CalculateOneMeatNeedFood(int count) {
    m_OneMeatNeedFood = FoodPerPile(m_CapacityNum, count);
    return m_OneMeatNeedFood;
}

int SaveRoomMeatStoreMgr::GetShowFoodEntityNum() const {
    return Piles(SaveBagMgr::Instance().GetMeat(), m_OneMeatNeedFood);
}

} // namespace Moru
