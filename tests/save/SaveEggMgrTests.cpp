/*
 * Checks how the egg manager hands out laying places, numbers and finds eggs, and decides whether
 * the queen may lay. The fixture loads a new save and keeps pointers to the manager and the
 * current world; tests set limits and ant counts straight in the world record and then ask the
 * manager. Places are a limit less the ants and eggs that already fill it. Asking for worker
 * places can itself change the save, as the over-limit test shows.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SaveGameFixture.h"
#include "engine/Log.h"
#include "events/WorldEvents.h"
#include "save/archive/SavePlayerMgr.h"
#include "save/records/SaveEggMgr.h"
#include "save/records/SaveWorldMgr.h"

namespace {
using namespace Moru;

class EggTest : public savetest::SaveGame {
protected:
    void SetUp() override {
        SaveGame::SetUp();
        // The load comes before the managers are fetched, as they work on the loaded save.
        ASSERT_TRUE(Load());
        eggs = &SaveEggMgr::Instance();
        // A borrowed pointer: the save data keeps ownership, so it must not be used after a reset.
        world = SaveWorldMgr::Instance().SaveData().get();
    }
    SaveEggMgr* eggs = nullptr;
    SaveWorldData* world = nullptr;
};

TEST_F(EggTest, OrderingEggsFillsTheWorkAntPlacesWithNewIdsAndAnnouncesEach) {
    std::vector<AntType> announced;
    EventSubscription heard;
    heard.Subscribe<CreateEggEventArgs>([&](CreateEggEventArgs& e) { announced.push_back(e.antType); });
    EXPECT_EQ(eggs->CanLayEggWorkAntNum(), 4); // a new world's limit, no ants, no eggs
    std::vector<int> ids;
    for (int i = 0; i < 4; ++i) {
        auto egg = eggs->CreateEgg(AntType::WorkAnt);
        EXPECT_EQ(egg->eggState, EggState::WaitLay);
        EXPECT_EQ(egg->readyLayingTime, 1.5f);
        ids.push_back(egg->Id);
    }
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_TRUE(announced.empty()); // queued for the next update
    events->DrainForTests();
    EXPECT_EQ(announced, std::vector<AntType>(4, AntType::WorkAnt));
    EXPECT_EQ(eggs->CanLayEggWorkAntNum(), 0);
    EXPECT_EQ(eggs->GetTotalWorkAntAndEgg(), 4);
    // Ids are never reused.
    eggs->RemoveEgg(4);
    eggs->RemoveEgg(99); // no such egg: nothing
    EXPECT_EQ(eggs->AllEggLst().size(), 3u);
    // Id 4 is free again after the removal, yet the next egg gets 5, because numbering goes on
    // from the last id given out.
    EXPECT_EQ(eggs->CreateEgg(AntType::Short)->Id, 5);
    EXPECT_EQ(eggs->GetEggById(2)->Id, 2);
    EXPECT_EQ(eggs->GetEggById(4), nullptr);
    EXPECT_EQ(eggs->GetEggByType(AntType::Short).size(), 1u);
}

TEST_F(EggTest, AWorldOverItsLimitTakesTheExcessFromTheBusiestJob) {
    // The count is the limit less all workers, miners included, less worker eggs: the first row
    // gives 4 - 5 - 1 = -2. Below zero, the job with the most ants pays, and the first in column
    // order wins a tie. The logged maxNum is that job's size before the cut: 3, left at 1. In the
    // mines row the count is negative too, but the other jobs are empty, so nothing is taken or
    // logged.
    struct Case {
        const char* name;
        int limit, idle, dig, plant, meat, honey, mine, workEggs;
        int result;
        std::vector<int> after; // idle, dig, plant, meat, honey
        const char* logged;     // empty: nothing logged
    } cases[] = {
        {"idle busiest", 4, 3, 2, 0, 0, 0, 0, 1, 0, {1, 2, 0, 0, 0}, "maxNum:3  count:-2"},
        {"tie keeps the earlier", 3, 0, 2, 2, 0, 0, 0, 0, 0, {0, 1, 2, 0, 0}, "maxNum:2  count:-1"},
        {"later strictly more", 3, 1, 1, 0, 3, 0, 0, 0, 0, {1, 1, 0, 1, 0}, "maxNum:3  count:-2"},
        {"mines are not taken from", 1, 0, 0, 0, 0, 0, 4, 0, 0, {0, 0, 0, 0, 0}, ""},
        {"an excess beyond the busiest job leaves it at 0",
         1,
         2,
         2,
         0,
         0,
         0,
         0,
         2,
         0,
         {0, 2, 0, 0, 0},
         "maxNum:2  count:-5"},
        {"room left", 9, 1, 1, 1, 1, 1, 1, 1, 2, {1, 1, 1, 1, 1}, ""},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        world->roomQueen.workAntLimit = c.limit;
        world->saveFreeAntData.SetAntAssignNum(c.idle);
        world->digData.SetAntAssignNum(c.dig);
        world->savePlantCollectionData.SetAntAssignNum(c.plant);
        world->saveMeatCollectionData.SetAntAssignNum(c.meat);
        world->saveHoneydewData.SetAntAssignNum(c.honey);
        SaveWorldMgr::Instance().GetMineSaveByType(RoomType::Mine1_Fire)->SetAntAssignNum(c.mine);
        // Rows share one save, so eggs of the row before must go, just as every job count above is
        // overwritten.
        eggs->AllEggLst().clear();
        for (int i = 0; i < c.workEggs; ++i)
            eggs->CreateEgg(AntType::WorkAnt);
        // Opened after the row is set up, so it catches what the call below logs.
        engine::LogCapture log;
        // This query has a side effect: over the limit it lowers the busiest job's assignment,
        // which is why the counts are read after it.
        EXPECT_EQ(eggs->CanLayEggWorkAntNum(), c.result);
        EXPECT_EQ((std::vector<int>{world->saveFreeAntData.antAssignNum(), world->digData.antAssignNum(),
                                    world->savePlantCollectionData.antAssignNum(),
                                    world->saveMeatCollectionData.antAssignNum(),
                                    world->saveHoneydewData.antAssignNum()}),
                  c.after);
        if (*c.logged)
            EXPECT_TRUE(log.Contains(engine::LogType::Error, std::string(">>>>>>>>>count < 0  ") + c.logged));
        else
            EXPECT_EQ(log.Count(engine::LogType::Error), 0);
    }
}

TEST_F(EggTest, LayingNeedsAnOrderedEggAndRoomAmongTheEggsWaitingForCarriers) {
    EXPECT_FALSE(eggs->CanLayEgg()); // nothing ordered
    eggs->CreateEgg(AntType::Remote);
    EXPECT_TRUE(eggs->CanLayEgg());
    // Ten eggs in WaitCarry are enough to block laying. Moving one on to Carrying leaves nine and
    // opens it again.
    for (int i = 0; i < 10; ++i)
        eggs->CreateEgg(AntType::Short)->eggState = EggState::WaitCarry;
    EXPECT_FALSE(eggs->CanLayEgg()); // ten wait for carriers
    eggs->GetEggByEggState(EggState::WaitCarry)[0]->eggState = EggState::Carrying;
    EXPECT_TRUE(eggs->CanLayEgg());
    // The ten short eggs have left WaitLay, so the remote egg is the one still to be laid.
    EXPECT_EQ(eggs->GetLayingEgg()->antType, AntType::Remote);
    EXPECT_EQ(eggs->GetWorkEggByState(EggState::WaitLay).size(), 0u);
}

TEST_F(EggTest, SoldierPlacesNeverGoBelowZero) {
    // A new world allows no soldiers.
    EXPECT_EQ(eggs->CanLayEggRemoteSoldierNum(), 0);
    EXPECT_EQ(eggs->CanLayEggShortSoldierNum(), 0);
    world->roomQueen.remoteLimit = 3;
    world->roomQueen.shortLimit = 2;
    // With no ants or eggs yet, the free places equal the three limits; the maximum below is one
    // more than their sum.
    EXPECT_EQ(eggs->CanLayEggTotalNum(), 4 + 3 + 2);
    EXPECT_EQ(eggs->GetMaxAntNum(), 4 + 3 + 2 + 1);
    auto& soldiers = SavePlayerMgr::Instance().GetSholdierData();
    // Just the list lengths matter here: 2 wounded and 1 egg use up the remote limit of 3.
    soldiers.remoteInjuredAntLst.resize(2); // the wounded count
    eggs->CreateEgg(AntType::Remote);
    EXPECT_EQ(eggs->CanLayEggRemoteSoldierNum(), 0);
    soldiers.shortAntLst.resize(2);
    eggs->CreateEgg(AntType::Short);
    EXPECT_EQ(eggs->GetTotalShortAndEgg(), 3);
    // Two ants and one egg exceed the limit of 2 by one, and the answer is 0, not -1.
    EXPECT_EQ(eggs->CanLayEggShortSoldierNum(), 0);
}

} // namespace
