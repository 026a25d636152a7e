/*
 * Displays a store's stock by switching existing child objects on and off. ChangeMaxCapacity has
 * to run before drawing, because maxCapacity caps what is shown. ShowFood then redraws from the
 * stock and leaves its position in index and foodNum, from which AddFood and
 * GetMushroomTargetCarryPos carry on. The plant and meat classes supply the stock, the number of
 * open groups and the child number where storage begins. The second scheme keeps a count per group
 * in FoodNumbers instead of that position.
 */
#include "colony/rooms/WarehouseEntities.h"

#include <algorithm>

#include "colony/rooms/RoomStoreSystems.h"
#include "core/Format.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Transform.h"
#include "events/ColonyEvents.h"
#include "events/FightEvents.h"
#include "events/FireEvent.h"
#include "save/archive/SavePlayerMgr.h"
#include "save/records/SaveRoomStoreMgrs.h"

namespace Moru {

engine::Transform* WarehouseEntity::Group(int child) const {
    engine::Transform* root = transform();
    return child >= 0 && size_t(child) < root->ChildCount() ? root->Child(size_t(child)) : nullptr;
}

int WarehouseEntity::Slots(int child) const {
    engine::Transform* g = Group(child);
    // A missing group counts as 0 slots, so the sums and loops built on this need no null check of
    // their own.
    return g ? int(g->ChildCount()) : 0;
}

void WarehouseEntity::ShowModels(int child, int shown) const {
    engine::Transform* g = Group(child);
    if (!g) return;
    for (size_t k = 0; k < g->ChildCount(); ++k)
        g->Child(k)->gameObject()->SetActive(int(k) < shown);
}

// Counts the slots of the groups before the current one, which holds as their model count because
// ShowFood and AddFood fill a group before moving on. With 10 slots per group, a first group of 1
// and index 3, the result is 20.
int WarehouseEntity::ShownBefore() const {
    int n = 0;
    for (int g = FirstGroup(); g < index; ++g)
        n += Slots(g);
    return n;
}

void WarehouseEntity::ChangeMaxCapacity() {
    count = OpenGroups();
    maxCapacity = 0;
    for (int k = 0; k < count; ++k)
        maxCapacity += Slots(FirstGroup() + k);
}

bool WarehouseEntity::CapacityFull(int num) {
    if (num <= maxCapacity) {
        // The event goes out with false as well, so a listener also hears that the stock fits.
        FireEventNow<RoomTipsEventArgs>(this, RoomTipsType::Full, Room(), false);
        return false;
    }
    engine::Log::Info(Format("当前食物数量{0}超过开放仓库间的总存储量{1}！", num, maxCapacity));
    FireEventNow<RoomTipsEventArgs>(this, RoomTipsType::Full, Room(), true);
    FireEventNow<GameTipsEventArgs>(
        this, Room() == RoomType::PlantStore ? GameTipsType::FoodFull : GameTipsType::MeatFull, false);
    return true;
}

void WarehouseEntity::ShowFood() {
    const int n = StockModels();
    foodNum = n;
    index = FirstGroup();
    if (CapacityFull(n)) foodNum = maxCapacity;
    HideExtras();
    const int last = int(transform()->ChildCount());
    // Full groups before the current one show every model. The walk stops at the first
    // group that holds the rest, so a smaller group further on never takes it over.
    for (int g = FirstGroup(); g < last && Slots(g) < foodNum; ++g) {
        // With three open groups of 10 slots and 23 models, two groups are passed and 3 models
        // remain for the third. With exactly 10 models the walk stays at the first group, which is
        // then current and full.
        foodNum -= Slots(g);
        index = g + 1;
        ShowModels(g, Slots(g));
    }
    ShowModels(index, foodNum);
    for (int g = index + 1; g < last; ++g)
        ShowModels(g, 0);
}

void WarehouseEntity::AddFood() {
    if (CapacityFull(ShownBefore() + foodNum + 1)) return;
    ++foodNum;
    // A full current group is left only when the next model arrives: with 10 slots, foodNum goes
    // from 10 to 11, so the next group becomes current with 1 model.
    if (foodNum > Slots(index)) {
        ++index;
        foodNum = 1;
    }
    if (engine::Transform* g = Group(index); g && size_t(foodNum) <= g->ChildCount())
        g->Child(size_t(foodNum - 1))->gameObject()->SetActive(true);
}

int WarehouseEntity::GetMushroomTargetCarryPos() {
    if (NextGroupDue(Slots(index)))
        freeLocationId = index + 1 > count ? 0 : index + 1;
    else
        freeLocationId = index;
    return freeLocationId;
}

// The group (from 0) of the next model of the second scheme: the first open group below
// two thirds of its slots, else the first open group with a free slot; -1 when all are full.
int WarehouseEntity::NextOfSecondScheme() {
    std::span<int> numbers = FoodNumbers();
    const int open = std::min(int(numbers.size()), count);
    // Multiplying both sides avoids rounding in the division. With 10 slots, 6 models give 18 < 20
    // and the group is still due, while 7 give 21, so it takes 7 before the next group gets one.
    for (int k = 0; k < open; ++k)
        if (numbers[k] * 3 < Slots(FirstGroup() + k) * 2) return k;
    for (int k = 0; k < open; ++k)
        if (numbers[k] < Slots(FirstGroup() + k)) return k;
    return -1;
}

void WarehouseEntity::ShowFood2() {
    std::span<int> numbers = FoodNumbers();
    std::fill(numbers.begin(), numbers.end(), 0);
    HideExtras();
    // Models are placed one at a time because each changes which group is due next. With three
    // open groups of 10 slots, 16 models end up as 7, 7 and 2.
    for (int n = std::min(StockModels(), maxCapacity); n > 0; --n) {
        const int k = NextOfSecondScheme();
        if (k < 0) break;
        ++numbers[k];
    }
    for (size_t k = 0; k < numbers.size(); ++k)
        ShowModels(FirstGroup() + int(k), numbers[k]);
}

void WarehouseEntity::AddFood2() {
    const int k = NextOfSecondScheme();
    if (k < 0) return;
    std::span<int> numbers = FoodNumbers();
    ++numbers[k];
    ShowModels(FirstGroup() + k, numbers[k]);
}

int WarehouseEntity::GetMushroomTargetCarryPos2() {
    const int k = NextOfSecondScheme();
    freeLocationId = k < 0 ? 0 : FirstGroup() + k;
    return freeLocationId;
}

void PlantWarehouseEntity::OnInit(const framework::UserData& userData) {
    WarehouseEntity::OnInit(userData);
    saveData = SavePlayerMgr::Instance().SaveData();
    plantStoreData = SaveRoomPlantStoreMgr::Instance().SaveData();
    // Must follow the plantStoreData assignment, as OpenGroups returns 0 without the record and
    // the capacity would be 0 too.
    ChangeMaxCapacity();
    if (RoomPlantStoreSystem* store = RoomPlantStoreSystem::Existing()) store->GetPlantWarehouseEntity(this);
}

void PlantWarehouseEntity::OnShow(const framework::UserData& userData) {
    WarehouseEntity::OnShow(userData);
    // Recomputed before drawing, since the record's count can have changed after OnInit and
    // ShowFood caps the stock with this value.
    ChangeMaxCapacity();
    ShowFood();
}

int PlantWarehouseEntity::OpenGroups() const {
    return plantStoreData ? plantStoreData->count : 0;
}

int PlantWarehouseEntity::StockModels() const {
    return SaveRoomPlantStoreMgr::Instance().GetShowFoodEntityNum();
}

void PlantWarehouseEntity::HideExtras() {
    if (engine::Transform* extras = Group(0))
        for (size_t k = 0; k < extras->ChildCount(); ++k)
            extras->Child(k)->gameObject()->SetActive(false);
}

void MeatWarehouseEntity::OnInit(const framework::UserData& userData) {
    WarehouseEntity::OnInit(userData);
    saveData = SavePlayerMgr::Instance().SaveData();
    meatStoreData = SaveRoomMeatStoreMgr::Instance().SaveData();
    ChangeMaxCapacity();
    // Drawn here once the capacity is known; this class has no OnShow of its own to do it.
    ShowFood();
}

int MeatWarehouseEntity::OpenGroups() const {
    return meatStoreData ? meatStoreData->count : 0;
}

int MeatWarehouseEntity::StockModels() const {
    return SaveRoomMeatStoreMgr::Instance().GetShowFoodEntityNum();
}

} // namespace Moru
