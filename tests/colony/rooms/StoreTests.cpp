// The food stores as rooms: the warehouse and clutter props shown when the store is dug
// and again at every start, the storage groups opened by level-ups, deliveries unloaded,
// and the plant store's mushroom side.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "colony/ColonyTestSupport.h"
#include "colony/ui/RoomCalls.h"
#include "colony/ants/AntWorkMushroomStates.h"
#include "colony/dig/DigSystem.h"
#include "colony/plants/FoodBlock.h"
#include "colony/rooms/RoomStoreSystems.h"
#include "engine/GameObject.h"
#include "events/PlantEvents.h"
#include "framework/EventPool.h"
#include "framework/Framework.h"
#include "save/records/SaveBagMgr.h"
#include "save/records/SaveRoomStoreMgrs.h"

namespace colonytest {
namespace {

using Moru::RoomMeatStoreSystem;
using Moru::RoomPlantStoreSystem;

// Fixture for the plant and meat stores in a running colony. Start edits the save and looks up
// both systems; Dug supplies an edit for stores that are already finished, while without it a test
// plays the dig itself. The tests then drive the stores by direct calls and read props, slots and
// stock, some of them across a restart.
class Stores : public ColonyTest {
protected:
    RoomPlantStoreSystem* plant = nullptr;
    RoomMeatStoreSystem* meat = nullptr;

    void Start(const Edit& edit = {}) {
        StartColony([edit](Moru::SavePlayerData& player, Moru::SaveWorldData& world) {
            player.autoAssignWorkAnt = false;
            world.roomHall.firstRoomLock = false;
            // The test's edit runs after the fixture's own settings and can override them. It may
            // be empty, hence the check.
            if (edit) edit(player, world);
        });
        plant = RoomPlantStoreSystem::Existing();
        meat = RoomMeatStoreSystem::Existing();
        ASSERT_TRUE(plant && meat);
    }
    // Both stores dug out before this start, with the bag holding plant food.
    static Edit Dug(int plantFood) {
        // The amount is captured by value because the returned edit runs after Dug has ended.
        return [plantFood](Moru::SavePlayerData&, Moru::SaveWorldData& world) {
            for (Moru::SaveRoomBaseData* r :
                 {static_cast<Moru::SaveRoomBaseData*>(&world.saveRoomPlantStoreData),
                  static_cast<Moru::SaveRoomBaseData*>(&world.saveRoomMeatStoreData)}) {
                r->roomState = Moru::RoomState::DigFinish;
                r->canUse = true;
            }
            auto& bag = Moru::SaveBagMgr::Instance();
            // The bag is emptied before adding, so the stock equals plantFood exactly whatever the
            // save held.
            bag.UsePlant(bag.GetPlant(), false);
            bag.AddPlant(Moru::IdleNum(plantFood, 0, 0, 0), false);
        };
    }
    // Waits for both warehouses and the props of stores with just their first group open: 2 for
    // plants, 3 for meat. A test that has opened a group has to wait for its own number instead.
    bool ItemsShown() {
        return RunUntil(
            [&] {
                return plant->entity && plant->sundriesEntity.size() == 2 && meat->entity &&
                       meat->sundriesEntity.size() == 3;
            },
            30);
    }
};

// The saved state is set first and the finish reported after it, for each store. This is the first
// dig, so it shows the models, turns canUse on and saves the floor passed in.
TEST_F(Stores, AFirstDigShowsTheWarehouseAndAPropPerClosedGroup) {
    Start();
    EXPECT_FALSE(plant->entity);
    World().saveRoomPlantStoreData.roomState = Moru::RoomState::DigFinish;
    plant->RoomDigFinish(2);
    World().saveRoomMeatStoreData.roomState = Moru::RoomState::DigFinish;
    meat->RoomDigFinish(2);
    ASSERT_TRUE(ItemsShown());
    EXPECT_TRUE(World().saveRoomPlantStoreData.canUse);
    EXPECT_EQ(World().saveRoomPlantStoreData.saveRoomDigInfo.digFloor, 2);
    EXPECT_EQ(Moru::SaveRoomPlantStoreMgr::Instance().GetCurCapacityNum(), Moru::IdleNum(1500, 0, 0, 0));
    EXPECT_EQ(plant->GetMaximumCapacity(), 8) << "the first storage group's slots";
    EXPECT_EQ(plant->sundriesEntity.front()->transform()->position(), RoomPlantStoreSystem::sundriesPos[0]);
    // A later finish of the same store shows nothing more.
    plant->RoomDigFinish(3);
    // Gives extra props time to appear, so an unchanged count means that none were asked for.
    Frames(5);
    EXPECT_EQ(plant->sundriesEntity.size(), 2u);
}

// A plant group adds 8 slots and a meat group 6, so opening the second group gives 16 and 12. The
// slots follow the count, while props are removed one per accepted call, which is why the meat
// store can lose two props and stay at 12.
TEST_F(Stores, LevelUpsOpenOneGroupAtATimeAndTheMeatStoreDoesNotCompareCounts) {
    Start(Dug(0));
    ASSERT_TRUE(ItemsShown());
    // One call and the state expected after it, for the store that was called.
    struct Step {
        bool plantStore;
        int count;
        size_t propsLeft;
        int maxCapacity;
    };
    // The order matters, as each step starts from what the last one left. The plant store goes
    // from 2 props to 1 and stays there; the meat store goes from 3 to 2 to 1.
    const Step steps[] = {
        {true, 2, 1, 16},  {true, 2, 1, 16},  // the same count twice clears one prop
        {true, 4, 1, 16},                     // past the last group: nothing
        {false, 1, 3, 6},                     // the meat store ignores 1
        {false, 2, 2, 12}, {false, 2, 1, 12}, // and clears a prop each time for 2
    };
    // Through the upgrade forms' call.
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string(s.plantStore ? "plant " : "meat ") + std::to_string(s.count));
        // The count travels as text through this call, as it does from the forms.
        Moru::RoomCalls::HideStoreSundries(
            s.plantStore ? Moru::RoomType::PlantStore : Moru::RoomType::MeatStore, std::to_string(s.count));
        if (s.plantStore) {
            EXPECT_EQ(plant->sundriesEntity.size(), s.propsLeft);
            EXPECT_EQ(plant->GetMaximumCapacity(), s.maxCapacity);
        } else {
            EXPECT_EQ(meat->sundriesEntity.size(), s.propsLeft);
            EXPECT_EQ(meat->GetMaximumCapacity(), s.maxCapacity);
        }
    }
}

// Three starts on one save: a freshly dug store, the same store after a group was opened, and then
// the meat store put back to digging.
TEST_F(Stores, ADugStoreIsBackAtTheNextStartWithItsStockAndADiggingOneResumes) {
    Start(Dug(750));
    ASSERT_TRUE(ItemsShown());
    // 1500 over 8 slots: 187.5 a model, so 750 shows 4.
    EXPECT_EQ(ShownFood(plant->entity.Get()), 4);
    // Opens the second group just before the shutdown, so the next start has to take the 16 slots
    // and the single remaining prop from the save.
    plant->HideSundries(2);
    Shutdown();
    RestartColony();
    // Both systems belong to the run just ended, so the pointers are fetched again.
    plant = RoomPlantStoreSystem::Existing();
    meat = RoomMeatStoreSystem::Existing();
    // ItemsShown would not fit here: one plant prop is gone and it waits for two.
    ASSERT_TRUE(RunUntil([&] { return plant->entity && plant->sundriesEntity.size() == 1; }, 30));
    EXPECT_EQ(plant->GetMaximumCapacity(), 16);
    // 1500 over 16: 93.75 a model.
    EXPECT_EQ(ShownFood(plant->entity.Get()), 8);

    Shutdown();
    // The meat store was finished in the earlier runs. Setting its state back makes this start
    // take up a dig at position 9.
    RestartColony([](Moru::SavePlayerData&, Moru::SaveWorldData& world) {
        world.saveRoomMeatStoreData.roomState = Moru::RoomState::Digging;
        world.saveRoomMeatStoreData.diggingPos = 9;
    });
    meat = RoomMeatStoreSystem::Existing();
    auto* dig = Moru::DigSystem::Existing();
    ASSERT_TRUE(dig);
    EXPECT_EQ(World().saveRoomMeatStoreData.diggingPos, 9);
    EXPECT_EQ(dig->m_RoomContrl, static_cast<Moru::IRoom*>(meat)) << "the dig of the store goes on";
}

TEST_F(Stores, AnUnloadedDeliveryIsAnnouncedWithItsAmount) {
    Start(Dug(0));
    ASSERT_TRUE(ItemsShown());
    std::vector<Moru::IdleNum> plantEvents;
    framework::Svc<framework::EventPool>()->Subscribe<Moru::PlantCollectEventAgrs>(
        [&](Moru::PlantCollectEventAgrs& e) { plantEvents.push_back(e.curIdleNum); });
    plant->UnloadFood(nullptr, Moru::IdleNum(25, 0, 0, 0));
    // No frame runs between the unloading and this check, so the event has to be fired inside the
    // call. Comparing the whole list also rules out a second event.
    EXPECT_EQ(plantEvents, std::vector<Moru::IdleNum>{Moru::IdleNum(25, 0, 0, 0)});
}

// Making a mushroom costs a fixed amount of fermenting food, and the blocks lying in the store
// shrink by the same share. The steps build up the amount: 50 is too little for one, then 350 more
// make 400.
TEST_F(Stores, AMushroomTakesAShareOfTheBlocksAndItsFoodOffTheFermentingAmount) {
    Start(Dug(0));
    ASSERT_TRUE(ItemsShown());
    auto& mgr = Moru::SaveRoomPlantStoreMgr::Instance();
    // A capacity of 800 over the 8 open slots: 100 a mushroom.
    mgr.SaveData()->storeCapacity = Moru::IdleNum(800, 0, 0, 0);
    // 800 over 8 slots gives 100; the later numbers rest on this.
    ASSERT_EQ(mgr.CalculateMushroomNeedFood(plant->GetMaximumCapacity()), Moru::IdleNum(100, 0, 0, 0));
    // The objects are kept here as well, because the store drops the used blocks from its list and
    // the test still has to see that they were hidden.
    std::vector<engine::GameObject*> blocks;
    for (int k = 0; k < 10; ++k) {
        blocks.push_back(engine::GameObject::Create("Block" + std::to_string(k)));
        plant->m_PlantBlockLst.emplace_back(blocks.back()->AddComponent<Moru::FoodBlock>());
    }
    // Below one mushroom's food: nothing.
    mgr.AddFermentFood(Moru::IdleNum(50, 0, 0, 0));
    plant->TryCreateMushroom();
    // A mushroom appears some frames after it is asked for, so the empty list is checked after
    // waiting.
    Frames(3);
    EXPECT_TRUE(plant->m_MushroomLst.empty());
    EXPECT_EQ(plant->m_PlantBlockLst.size(), 10u);
    mgr.AddFermentFood(Moru::IdleNum(350, 0, 0, 0));
    plant->TryCreateMushroom();
    ASSERT_TRUE(RunUntil([&] { return !plant->m_MushroomLst.empty(); }, 10));
    // 100 / 400 of 10 blocks, rounded up: the last three go.
    EXPECT_EQ(plant->m_PlantBlockLst.size(), 7u);
    // Blocks are taken from the end: 0 to 6 stay visible, while 7, 8 and 9 are hidden.
    for (int k = 0; k < 10; ++k)
        EXPECT_EQ(blocks[size_t(k)]->IsActiveSelf(), k < 7);
    // One mushroom's 100 is taken off the 400, although the remainder would be enough for more.
    EXPECT_EQ(mgr.FermentFood(), Moru::IdleNum(300, 0, 0, 0));
}

TEST_F(Stores, MushroomAntsFetchTheOldestMushroomAndRestHiddenWithoutOne) {
    Start(Dug(0));
    ASSERT_TRUE(ItemsShown());
    std::vector<Moru::AntWorkEntity*> ants;
    for (int k = 0; k < 2; ++k)
        plant->CreateMushroomWorkAnt([&](Moru::AntWorkEntity* ant) { ants.push_back(ant); },
                                     Moru::EntityExtension::GenerateSerialId());
    // The ants are handed over through the callback once created, so wait for both before indexing
    // the vector.
    ASSERT_TRUE(RunUntil([&] { return ants.size() == 2; }, 10));
    plant->SetAssignAntNum(2);
    EXPECT_EQ(plant->NeedAssiginAnt(), 0);
    // With no mushroom an ant sent to bite stands still there.
    ants[0]->ChangeFmsState<Moru::AntWorkMushroomCollectState>();
    const glm::vec3 before = ants[0]->transform()->position();
    // Thirty frames give the ant time to move or change state if it were going to.
    Frames(30);
    EXPECT_TRUE(ants[0]->IsInState<Moru::AntWorkMushroomCollectState>());
    EXPECT_EQ(ants[0]->transform()->position(), before);
    // Puts the first ant back to moving, so that the new mushroom finds neither ant already in the
    // collecting state.
    ants[0]->ChangeFmsState<Moru::AntWorkMoveState>();

    // Called directly, this makes a mushroom without the food check that TryCreateMushroom goes
    // through.
    plant->CreateMushroom();
    ASSERT_TRUE(RunUntil([&] { return !plant->m_MushroomLst.empty(); }, 10));
    Moru::MushroomEntity* oldest = plant->m_MushroomLst.front().Get();
    // Both ants have to be collecting already when the mushroom is in the list, and both aim at
    // the same one.
    for (auto* ant : ants) {
        ASSERT_TRUE(ant->IsInState<Moru::AntWorkMushroomCollectState>());
        EXPECT_EQ(ant->m_Fms->GetState<Moru::AntWorkMushroomCollectState>()->m_PlantFc.Get(), oldest);
    }
    // Bitten, carried to a storage group, put away; then to the hidden rest point.
    ASSERT_TRUE(RunSecondsUntil([&] { return plant->m_MushroomLst.empty(); }, 60.f));
    ASSERT_TRUE(RunSecondsUntil(
        [&] {
            // The position is compared exactly, so an ant must stand on the rest point, not near
            // it. One ant elsewhere keeps the wait going.
            for (auto* ant : ants)
                if (ant->transform()->position() != glm::vec3(100000.f, 0.f, 0.f)) return false;
            return true;
        },
        60.f));
}

} // namespace
} // namespace colonytest
