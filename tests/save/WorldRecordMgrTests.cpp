/*
 * Exercises the managers of a world's save records: stores, corpses, nests, guard posts and tasks,
 * and then the read-only view that formulas use on the same records. The fixture fills the tables
 * with rows whose numbers can be traced by hand, and the tests change records through a manager or
 * directly under Root() and read them back. Managers are singletons reached by Instance(), and
 * several tests keep a reference to one across EnterNextWorld to see whether it has moved to the
 * new world's record. Root() is shared state, so within a test the order of the changes matters.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SaveTablesFixture.h"
#include "events/RecordEvents.h"
#include "events/WorldEvents.h"
#include "formulas/EquationUtility.h"
#include "save/archive/SavePlayerMgr.h"
#include "save/records/SaveBagMgr.h"
#include "save/records/SaveBuffMgr.h"
#include "save/records/SaveEggMgr.h"
#include "save/records/SaveGameStateView.h"
#include "save/records/SaveGuardMgr.h"
#include "save/records/SaveMeatCollectMgr.h"
#include "save/records/SaveMonsterMgr.h"
#include "save/records/SaveRoomStoreMgrs.h"
#include "save/records/SaveTaskMgr.h"
#include "save/records/SaveWorldMgr.h"
#include "tables/managers/DTInsectNestMgr.h"
#include "tables/rows/InsectRows.h"

namespace {
using Moru::GuardPosType;
using Moru::IdleNum;
using Moru::MonsterDeadState;
using Moru::TaskType;

using savetest::N;

// Columns built from the id let a test tell which row a value came from. Row 1 carries 101, 11 and
// 5001, and row 6 carries 106 and 16, which are the level offset and count the monster formulas
// take further down.
std::string NestRow(int id) {
    return savetest::Row({std::to_string(id),
                          "nest",
                          "0",
                          "0",
                          std::to_string(100 + id),
                          std::to_string(10 + id),
                          "100",
                          "10",
                          "5",
                          std::to_string(5000 + id),
                          "1",
                          "1",
                          "1",
                          "1",
                          "1",
                          "1",
                          "1",
                          "1",
                          "10",
                          "1",
                          "False",
                          "",
                          "",
                          "",
                          "0",
                          "1",
                          "",
                          ""});
}

class WorldRecords : public savetest::SaveRecords {
protected:
    // The base fixture has to be set up first. The tables are filled before the tests touch the
    // other managers, since a new player's first nest takes its id, count and dead entity from the
    // first nest row.
    void SetUp() override {
        SaveRecords::SetUp();
        Fill<Moru::Rows::DRItem>(savetest::BagItems());
        Fill<Moru::Rows::DRRebornAddition>(savetest::RebornAdditions());
        std::string nests;
        for (int id = 1; id <= 8; ++id)
            nests += NestRow(id); // index i holds row i + 1
        Fill<Moru::Rows::DRInsectNest>(nests);
        // Hero 100 has skill 8, hero 200 lists skill 8 twice around a 9, and hero 300 has skill 9
        // alone. Skill 8 gives the Meat buff with two values, 15 and 25, while skill 9 gives no
        // buff. The guard test depends on this mix, the repeated 8 above all.
        Fill<Moru::Rows::DRSpecialAnt>(savetest::HeroRow(100, "8") + savetest::HeroRow(200, "8|9|8") +
                                       savetest::HeroRow(300, "9"));
        Fill<Moru::Rows::DRSpecialAntSkill>(savetest::SkillRow(8, "15|25", Moru::BuffType::Meat) +
                                            savetest::SkillRow(9, "5", Moru::BuffType::None));
        Moru::SaveWorldMgr::Instance();
    }
    // The next-world step: a new current world and the two rebirth events.
    void EnterNextWorld() {
        // The id changes before the events go out, so a listener that looks up the current world
        // while handling them gets the new one. The tests check results straight after this call,
        // which is why the events are fired at once and not queued.
        Root().curWorldId += 1;
        events->FireNow(this, Moru::RebornWorldStartEventArgs::Create());
        events->FireNow(this, Moru::RebornWorldOfSaveEventArgs::Create());
    }
};

TEST_F(WorldRecords, StoresShowPilesOfTheirCapacity) {
    auto& plant = Moru::SaveRoomPlantStoreMgr::Instance();
    auto& meat = Moru::SaveRoomMeatStoreMgr::Instance();
    EXPECT_FALSE(plant.CanCreateMushroom(10)) << "nothing ferments";
    // The level 1 store holds 1500, so ten piles come to 150 each.
    EXPECT_EQ(plant.CalculateMushroomNeedFood(10), N(150));
    auto& bag = Moru::SaveBagMgr::Instance();
    // The starting stock is used up first, so that the pile count below rests on the 1000 added
    // next. With 150 to a pile, 1000 makes 6.67 piles and 6 are shown. By plain division, 2000
    // piles would come to 0.75 each, hence the floor of one.
    ASSERT_TRUE(bag.UsePlant(bag.GetPlant(), false));
    bag.AddPlant(N(1000), false);
    EXPECT_EQ(plant.GetShowFoodEntityNum(), 6);
    EXPECT_EQ(plant.CalculateMushroomNeedFood(2000), N(1)) << "never below one per pile";

    // The capacity is worked out from the room's level, 1200 at level 1, and an award is added on
    // top: 1200 + 300 = 1500, or 500 for each of three piles. Calculating again starts from the
    // level and drops the award.
    meat.CalculateCapacity();
    EXPECT_EQ(meat.CapacityNum(), N(1200));
    meat.AddCapacity(N(300));
    EXPECT_EQ(meat.CapacityNum(), N(1500));
    EXPECT_EQ(meat.CalculateOneMeatNeedFood(3), N(500));
    EXPECT_EQ(meat.GetShowFoodEntityNum(), 0);
    meat.CalculateCapacity();
    EXPECT_EQ(meat.CapacityNum(), N(1200)) << "the award lasts until the room is built again";
}

TEST_F(WorldRecords, StoreManagersTakeTheNewWorldsRecordsOnARebirth) {
    auto& plant = Moru::SaveRoomPlantStoreMgr::Instance();
    auto& meat = Moru::SaveRoomMeatStoreMgr::Instance();
    // The old world's record is held on to, so it can be inspected after the move. Its meat store
    // goes to level 4 so that a manager still reading it would work out something other than the
    // 1200 of level 1.
    auto firstWorld = Moru::SaveWorldMgr::Instance().SaveData();
    firstWorld->saveRoomMeatStoreData.SetLevelNum(4);
    plant.AddCapacity(N(500));
    EXPECT_EQ(plant.GetCurCapacityNum(), N(2000));

    EnterNextWorld();
    auto secondWorld = Moru::SaveWorldMgr::Instance().SaveData();
    ASSERT_NE(secondWorld, firstWorld);
    // Addresses are compared, not values: the manager must work on the record inside the new
    // world, because a copy with equal numbers would lose later changes.
    EXPECT_EQ(plant.SaveData().get(), &secondWorld->saveRoomPlantStoreData);
    EXPECT_EQ(meat.SaveData().get(), &secondWorld->saveRoomMeatStoreData);
    EXPECT_EQ(plant.GetCurCapacityNum(), N(1500)) << "the new world's store";
    // A write after the move shows where the manager's changes land. The first world stays at its
    // 1500 + 500 = 2000.
    plant.AddCapacity(N(100));
    EXPECT_EQ(firstWorld->saveRoomPlantStoreData.storeCapacity, N(2000))
        << "the old world's store is left alone";
    meat.CalculateCapacity();
    EXPECT_EQ(meat.CapacityNum(), N(1200)) << "level 1 of the new world, not level 4 of the old";
}

TEST_F(WorldRecords, CorpsesBlockTheirNestUntilTheyAreCarriedOrCollected) {
    auto& meat = Moru::SaveMeatCollectMgr::Instance();
    // There are two carry targets, 0 and 1, and the lowest free one is handed out. The answer is
    // -1 once both are held, and a corpse whose own target is -1 holds none, so setting it back
    // frees target 0 again.
    EXPECT_EQ(meat.GetFreeUnionCarryTargetPos(), 0);
    auto a = meat.CreateNewData();
    a->nestPosId = 1;
    a->unionCarryTargetPos = 0;
    EXPECT_EQ(meat.GetFreeUnionCarryTargetPos(), 1);
    auto b = meat.CreateNewData();
    b->nestPosId = 2;
    b->unionCarryTargetPos = 1;
    EXPECT_EQ(meat.GetFreeUnionCarryTargetPos(), -1);
    a->unionCarryTargetPos = -1;
    EXPECT_EQ(meat.GetFreeUnionCarryTargetPos(), 0) << "only target 1 taken";

    struct Case {
        bool cutInPlace;
        MonsterDeadState state;
        bool clear;
    };
    // When a corpse is carried off whole, its nest is clear as soon as the carrying has begun.
    // When it is cut up in place the nest stays blocked through the carrying and collecting
    // states, until the fragments are finished. UnionCarrying appears in both groups because its
    // answer depends on the flag.
    const std::vector<Case> cases = {
        {false, MonsterDeadState::WaitUnionCarry, false},
        {false, MonsterDeadState::WillUnionCarry, false},
        {false, MonsterDeadState::UnionCarrying, true},
        {true, MonsterDeadState::UnionCarrying, false},
        {true, MonsterDeadState::FragmentCollecting, false},
        {true, MonsterDeadState::FragmentCollectFinish, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        // Corpse a lies at nest 1 and b at nest 2, so changing a alone decides the answer for
        // position 1.
        a->isCollectInNestPos = c.cutInPlace;
        a->deadState = c.state;
        EXPECT_EQ(meat.CheckPosCarryFinish(1), c.clear);
    }
    EXPECT_TRUE(meat.CheckPosCarryFinish(0)) << "no corpse there";
    meat.RemoveDeadUserData(a);
    EXPECT_EQ(meat.SaveData()->saveMonsterDeadLst.size(), 1u);
}

TEST_F(WorldRecords, ANewPlayersNestsAndTheirRefill) {
    auto& nests = Moru::SaveMonsterMgr::Instance();
    auto& dic = nests.saveData->nestMonsterDic;
    // A new player has three nests, keyed 0 to 2 and locked. Nest 0 is filled from row 1, which
    // gives 10 + 1 = 11 monsters and dead entity 5000 + 1. An id of 0 marks a nest that has no row
    // yet.
    ASSERT_EQ(dic.size(), 3u);
    EXPECT_EQ(dic.at(0)->id, 1) << "the first row";
    EXPECT_EQ(dic.at(0)->monsterNum, 11);
    EXPECT_EQ(dic.at(0)->deadEntityId, 5001);
    EXPECT_EQ(dic.at(1)->id, 0);
    for (auto& [pos, nest] : dic)
        EXPECT_FALSE(nest->isUnLock);

    // The highest index is still 0, so row 1 is the only candidate, and nest 0 holds it. The
    // refill then leaves the nest as it was instead of doubling a row.
    nests.RefreshNestMonster(*dic.at(1));
    EXPECT_EQ(dic.at(1)->id, 0) << "with H 0 the only row is taken";

    // Highest index 5 reaches rows 1 to 6. The other two nests hold rows 6 and 5, at indexes 5 and
    // 4, so the search downwards settles on index 3, which is row 4.
    nests.saveData->curHighestNestIndex = 5;
    dic.at(1)->id = 6;
    dic.at(2)->id = 5;
    nests.RefreshNestMonster(*dic.at(0));
    EXPECT_EQ(dic.at(0)->id, 4) << "rows at 5 and 4 are held: index 3";
    EXPECT_FALSE(dic.at(0)->isCD);

    struct Case {
        int row, state;
    };
    // The highest index is 5 and the nests now hold rows 4, 6 and 5. Row 6 sits at the highest
    // index and gives 1, row 7 lies beyond it and gives 0, and rows 5 and 4 are below it but in a
    // nest and give 2. Row 3 is below and in no nest, which gives -1.
    for (Case c : std::vector<Case>{{6, 1}, {7, 0}, {5, 2}, {4, 2}, {3, -1}})
        EXPECT_EQ(nests.GetMonsterStateById(c.row), c.state) << c.row;
    // The answer is the nest's key in the dictionary, not the row's index: row 6 was put into nest
    // 1, and the refill gave row 4 to nest 0.
    EXPECT_EQ(nests.GetNestPosId(6, 0), 1);
    EXPECT_EQ(nests.GetNestPosId(4, 0), 0);
    EXPECT_EQ(nests.GetNestPosId(8, 0), 0) << "not found";
    EXPECT_TRUE(nests.IsFirstKillBoss(1));

    // Index 5 is the highest reached, so its monsters have full strength, while index 3 lies below
    // it and its monsters are scaled by 0.3.
    auto top = nests.GetTempNest(5);
    auto below = nests.GetTempNest(3);
    auto fullTop = nests.GetMonsterInfo(*top);
    auto weak = nests.GetMonsterInfo(*below);
    const auto* row = Moru::DTInsectNestMgr::Instance().GetInsectByIndex(3);
    // The comparison is exact, so the expected value has to go through the same formula and the
    // same float factor as the code under test.
    EXPECT_EQ(weak.ATK, Moru::EquationUtility::GetATK_Monster(row->LVOffset(), *row, row->Count(), 1) * 0.3f);
    // The full-strength factor 1 is applied too: float steps round the last digits.
    EXPECT_EQ(fullTop.HP, Moru::EquationUtility::GetHP_Monster(
                              106, *Moru::DTInsectNestMgr::Instance().GetDataById(6), 16, 1) *
                              1.f);
}

TEST_F(WorldRecords, CrownKillsOpenTheNestsAndWrapPastTheLastRow) {
    auto& nests = Moru::SaveMonsterMgr::Instance();
    auto& data = *nests.saveData;
    // Each win raises the highest index by one, from 0 to 2 here, and nests 1 and 2 have been
    // unlocked by the time both are done.
    nests.CrownKillSuccess();
    nests.CrownKillSuccess();
    EXPECT_EQ(data.curHighestNestIndex, 2);
    EXPECT_TRUE(data.nestMonsterDic.at(1)->isUnLock);
    EXPECT_TRUE(data.nestMonsterDic.at(2)->isUnLock);
    EXPECT_EQ(data.nestMonsterDic.at(2)->CD, 5.f);
    EXPECT_EQ(data.crownBossFightSuccessCount, 2);

    // Eight rows end at index 7, so one more win has nowhere higher to go. The index wraps and
    // reBornNum counts the wrap.
    data.curHighestNestIndex = 7; // the last row
    nests.CrownKillSuccess();
    EXPECT_EQ(data.curHighestNestIndex, 1) << "1, not 0";
    EXPECT_EQ(data.reBornNum, 1);

    data.nestMonsterDic.at(0)->isDie = true;
    EnterNextWorld();
    // The reference to the monster data is still good here because that record hangs on Root() and
    // not on a world. The move puts the nests on cooldown, brings the dead one back and clears the
    // count of crown wins.
    for (auto& [pos, nest] : data.nestMonsterDic) {
        EXPECT_TRUE(nest->isCD);
        EXPECT_FALSE(nest->isDie);
    }
    EXPECT_EQ(data.crownBossFightSuccessCount, 0);
}

TEST_F(WorldRecords, GuardPostsKeepOneHeroEachAndTheirBuffs) {
    auto& root = Root();
    savetest::AddHero(root, 100, 8, 2);
    savetest::AddHero(root, 200, 8, 1);
    savetest::AddHero(root, 300, 9, 1);
    // Collects the event that changes of guard send out. The events are queued, so the count is
    // read after the next frame.
    savetest::EventLog<Moru::OfflineNumChangeEventArgs> offline(*events);
    auto& guards = Moru::SaveGuardMgr::Instance();
    auto ids = [](const std::vector<std::shared_ptr<Moru::SaveSpecialAntInfo>>& heroes) {
        std::vector<int> out;
        for (auto& h : heroes)
            out.push_back(h->Id);
        return out;
    };
    EXPECT_EQ(guards.GetGuardHeroInfo(GuardPosType::nest0), nullptr);
    // Skill 8 carries the Meat buff, which suits the nest posts. Hero 300 has no such skill and is
    // left out, and no hero here suits the plant post.
    EXPECT_EQ(ids(guards.GetCanGuardHeros(GuardPosType::nest0)), (std::vector<int>{100, 200, 200}))
        << "a hero once per matching skill of its row";
    EXPECT_TRUE(guards.GetCanGuardHeros(GuardPosType::plant).empty());

    // Hero 100 was added with level 2 for skill 8, so the second of its values, 25, applies and
    // the post gains 0.25.
    guards.SetGuardHeroInfo(GuardPosType::nest0, 100);
    EXPECT_EQ(guards.GetGuardHeroInfo(GuardPosType::nest0)->Id, 100);
    EXPECT_FLOAT_EQ(Moru::SaveBuffMgr::Instance().GetGuardBuffAddition(GuardPosType::nest0), 0.25f);
    // A hero on guard is not offered to other posts but is still offered to the post it holds, so
    // nest1 loses hero 100 while nest0 keeps it.
    EXPECT_EQ(ids(guards.GetCanGuardHeros(GuardPosType::nest1)), (std::vector<int>{200, 200}));
    EXPECT_EQ(ids(guards.GetCanGuardHeros(GuardPosType::nest0)), (std::vector<int>{100, 200, 200}));
    // Each guard elsewhere strikes one entry from the list. Hero 100 goes entirely, but hero 200
    // was in it twice, so one entry remains.
    guards.SetGuardHeroInfo(GuardPosType::nest1, 200);
    EXPECT_EQ(ids(guards.GetCanGuardHeros(GuardPosType::nest2)), (std::vector<int>{200}))
        << "the last copy goes";

    // Hero id 0 empties the post. Its key stays in the dictionary, but there is no hero and the
    // buff falls back to 0, so a caller must check the hero and not whether the key exists.
    guards.SetGuardHeroInfo(GuardPosType::nest0, 0);
    EXPECT_TRUE(guards.guardDataDic->contains(GuardPosType::nest0));
    EXPECT_EQ(guards.GetGuardHeroInfo(GuardPosType::nest0), nullptr);
    EXPECT_FLOAT_EQ(Moru::SaveBuffMgr::Instance().GetGuardBuffAddition(GuardPosType::nest0), 0.f);
    // Asking with the post none gives the heroes on guard anywhere, which is now hero 200 at
    // nest1.
    EXPECT_EQ(guards.GetAreadyGuardHeroInfo(GuardPosType::none), (std::vector<int>{200}));
    NextFrame();
    EXPECT_EQ(offline.seen.size(), 3u) << "one per change";
}

TEST_F(WorldRecords, TasksMoveFromOpenToFinishedAndDigTasksCarryOver) {
    auto& tasks = Moru::SaveTaskMgr::Instance();
    auto t = tasks.CreateNewTask(5, TaskType::MainTask);
    // Asking for a task that is already open returns its record, so a repeated call cannot create
    // a duplicate or lose progress.
    EXPECT_EQ(tasks.CreateNewTask(5, TaskType::MainTask), t);
    EXPECT_EQ(tasks.GetUnFinishTasks(TaskType::MainTask).size(), 1u);
    EXPECT_FALSE(tasks.IsComplete(TaskType::MainTask, 5));
    t->taskState = Moru::TaskState::Complete;
    EXPECT_TRUE(tasks.IsComplete(TaskType::MainTask, 5));
    // Leaving the open list and changing the state are separate steps. The caller's pointer still
    // refers to the same record, and IsComplete finds the task after both, while an id never
    // created counts as not complete.
    tasks.TashFinish(t, TaskType::MainTask);
    EXPECT_TRUE(tasks.GetUnFinishTasks(TaskType::MainTask).empty());
    t->taskState = Moru::TaskState::Finish;
    EXPECT_TRUE(tasks.IsComplete(TaskType::MainTask, 5));
    EXPECT_FALSE(tasks.IsComplete(TaskType::MainTask, 6));
    // A world keeps no entry for daily tasks, so the lookup throws instead of adding one.
    EXPECT_THROW(tasks.CreateNewTask(1, TaskType::DailyTask), std::out_of_range);

    // The dig tasks pass to the next world as the same record: the node stays at 4 and asking for
    // task 9 gives back the open task. The main tasks start over at node 1.
    auto dig = tasks.CreateNewTask(9, TaskType::DigTask);
    tasks.GetTaskData(TaskType::DigTask).curNodeId = 4;
    EnterNextWorld();
    EXPECT_TRUE(tasks.GetUnFinishTasks(TaskType::MainTask).empty()) << "a new world's main tasks";
    EXPECT_EQ(tasks.GetTaskData(TaskType::MainTask).curNodeId, 1);
    EXPECT_EQ(tasks.GetTaskData(TaskType::DigTask).curNodeId, 4);
    EXPECT_EQ(tasks.CreateNewTask(9, TaskType::DigTask), dig);
}

TEST_F(WorldRecords, ACorpseKeepsItsPlaceAndFacingThroughARestart) {
    auto dead = Moru::SaveMeatCollectMgr::Instance().CreateNewData();
    dead->pos = {1.f, 2.f, 3.f};
    // The components are exact in binary, so equality still holds after saving and loading. The
    // single negative one shows whether y has changed places with another component.
    dead->rotation = glm::quat(0.5f, 0.5f, -0.5f, 0.5f);
    dead->waitCD = 1000;
    SaveNow();
    RestartGame();
    // The list is fetched again after the restart, because the earlier pointer belongs to the
    // session before it and would prove nothing about the loaded save.
    const auto& list = Moru::SaveMeatCollectMgr::Instance().SaveData()->saveMonsterDeadLst;
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]->pos, glm::vec3(1.f, 2.f, 3.f));
    EXPECT_EQ(list[0]->rotation, glm::quat(0.5f, 0.5f, -0.5f, 0.5f));
    EXPECT_EQ(list[0]->waitCD, 1000);
}

// The formulas' view of the save reads the current world's records as they stand, and a
// read never adds a record.
TEST_F(WorldRecords, TheStateViewReadsTheCurrentWorldsRooms) {
    // The view is made before the changes below and kept over the move to the next world, so a
    // value it had stored up front would show as stale.
    const Moru::SaveGameStateView view;
    using Moru::RoomType;
    auto& worlds = Moru::SaveWorldMgr::Instance();
    struct Case {
        RoomType room;
        int level, ants;
    };
    const Case cases[] = {{RoomType::WorkAnt, 12, 0},
                          {RoomType::SoldierAnt, 30, 0},
                          {RoomType::PlantCollect, 1, 7},
                          {RoomType::Hall, 5, 2}};
    for (const Case& c : cases) {
        EXPECT_EQ(view.RoomLevel(c.room), 1) << int(c.room) << ": a new room";
        worlds.GetRoomUserData(c.room)->SetLevelNum(c.level);
        worlds.GetRoomUserData(c.room)->SetAntAssignNum(c.ants);
    }
    // A second loop reads after every room has been written, so a room whose setter reached
    // another room's record would be caught.
    for (const Case& c : cases) {
        EXPECT_EQ(view.RoomLevel(c.room), c.level) << int(c.room);
        EXPECT_EQ(view.RoomAntAssignNum(c.room), c.ants) << int(c.room);
    }

    // A mine never opened has no record, and asking does not make one.
    EXPECT_FALSE(view.Mine(RoomType::Mine1_Fire));
    // Without a record the view answers with the level of a new room, and the check after it
    // proves that this answer created nothing.
    EXPECT_EQ(view.RoomLevel(RoomType::Mine1_Fire), 1);
    EXPECT_FALSE(worlds.SaveData()->saveMineRoomDatas.contains(RoomType::Mine1_Fire));
    // Unlike the view, this manager call does create the missing record, which is why the mine can
    // be changed and then read.
    auto mine = worlds.GetMineSaveByType(RoomType::Mine2_Ice);
    mine->SetAntAssignNum(3);
    mine->roomState = Moru::RoomState::DigFinish;
    mine->oneCarryNum = N(42);
    mine->SetLevelNum(4);
    ASSERT_TRUE(view.Mine(RoomType::Mine2_Ice));
    EXPECT_EQ(view.Mine(RoomType::Mine2_Ice)->antAssignNum, 3);
    EXPECT_EQ(view.Mine(RoomType::Mine2_Ice)->roomState, Moru::RoomState::DigFinish);
    EXPECT_EQ(view.Mine(RoomType::Mine2_Ice)->oneCarryNum, N(42));
    EXPECT_EQ(view.RoomLevel(RoomType::Mine2_Ice), 4);

    // The next world starts its rooms anew; the view follows it.
    EnterNextWorld();
    EXPECT_EQ(view.CurWorldId(), Root().curWorldId);
    EXPECT_EQ(view.RoomLevel(RoomType::SoldierAnt), 1);
    EXPECT_EQ(view.RoomAntAssignNum(RoomType::PlantCollect), 0);
    EXPECT_FALSE(view.Mine(RoomType::Mine2_Ice));
}

TEST_F(WorldRecords, TheStateViewCountsWhatTheRecordsHold) {
    const Moru::SaveGameStateView view;
    auto& root = Root();
    auto& world = *Moru::SaveWorldMgr::Instance().SaveData();
    auto& soldiers = root.fightData.saveSoldierAntData;
    // Change and read are stored as functions, so that nothing runs until the loop gets to the
    // case and the value before it can be checked first.
    struct Case {
        const char* name;
        std::function<void()> change;
        std::function<int()> read;
        int before, after;
    };
    // The cases share one save and run in order. The first adds a healthy and a wounded ranged
    // soldier, so the second starts at 2 and its egg makes 3. The starting values taken from
    // records are read while this table is built, before any change has run.
    const Case cases[] = {
        {"healthy ranged soldiers only",
         [&] {
             soldiers.remoteAntLst.push_back(std::make_shared<Moru::SaveRemoteAntData>());
             soldiers.remoteInjuredAntLst.push_back(std::make_shared<Moru::SaveRemoteAntData>());
         },
         [&] { return view.RemoteSoldierNum(); }, 0, 1},
        {"ranged soldiers, wounded and eggs",
         [] { Moru::SaveEggMgr::Instance().CreateEgg(Moru::AntType::Remote); },
         [&] { return view.TotalRemoteAndEgg(); }, 2, 3},
        {"melee soldiers",
         [&] { soldiers.shortAntLst.push_back(std::make_shared<Moru::SaveShortAntData>()); },
         [&] { return view.ShortSoldierNum(); }, 0, 1},
        {"meat ants", [&] { world.saveMeatCollectionData.SetAntAssignNum(6); },
         [&] { return view.MeatCollectAntNum(); }, 0, 6},
        {"hall combat bonus", [&] { world.roomHall.CEAddition = 15; }, [&] { return view.CEAddition(); }, 0,
         15},
        {"queen's ranged limit", [&] { world.roomQueen.remoteLimit = 9; },
         [&] { return view.QueenRemoteLimit(); }, 0, 9},
        {"hatchery nests", [&] { world.roomHatch.CreateNest(); }, [&] { return view.HatcheryNestCount(); }, 0,
         1},
        {"train camp melee slots", [&] { world.roomTrainCampData.shortSoldierLimit = 3; },
         [&] { return view.TrainShortSoldierLimit(); }, world.roomTrainCampData.shortSoldierLimit, 3},
        {"first free egg wait", [&] { world.roomSpecialHatchData.waitTime[0] = 7260; },
         [&] { return view.SpecialHatchFirstWaitTime(); }, world.roomSpecialHatchData.waitTime[0], 7260},
        {"highest nest", [] { Moru::SaveMonsterMgr::Instance().saveData->curHighestNestIndex = 4; },
         [&] { return view.CurHighestNestIndex(); }, 0, 4},
        {"won boss fights", [] { Moru::SaveMonsterMgr::Instance().KillBossSuccess(); },
         [&] { return view.BossFightSuccessCount(); }, 0, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.read(), c.before) << c.name;
        c.change();
        EXPECT_EQ(c.read(), c.after) << c.name;
    }
}

TEST_F(WorldRecords, TheStateViewReadsBuffsGuardsPlantsKillsAndTheLineup) {
    const Moru::SaveGameStateView view;
    auto& root = Root();
    auto& world = *Moru::SaveWorldMgr::Instance().SaveData();
    auto& buffs = Moru::SaveBuffMgr::Instance();
    // Buffs of one type add up and are given as percent: 20 + 30 = 50, read as 0.5. Another type
    // is not affected.
    buffs.AddBuff(Moru::BuffType::Plant, "20");
    buffs.AddBuff(Moru::BuffType::Plant, "30");
    EXPECT_FLOAT_EQ(view.BuffAddition(Moru::BuffType::Plant), 0.5f);
    EXPECT_FLOAT_EQ(view.BuffAddition(Moru::BuffType::Meat), 0.f);

    savetest::AddHero(root, 100, 8, 2);
    EXPECT_FALSE(view.HasGuardHero(GuardPosType::nest0));
    Moru::SaveGuardMgr::Instance().SetGuardHeroInfo(GuardPosType::nest0, 100);
    EXPECT_TRUE(view.HasGuardHero(GuardPosType::nest0));
    EXPECT_FALSE(view.HasGuardHero(GuardPosType::nest1));
    EXPECT_FLOAT_EQ(view.GuardBuffAddition(GuardPosType::nest0), 0.25f);

    auto plant = std::make_shared<Moru::SavePlantInfo>();
    plant->id = 3;
    plant->lv = 40;
    plant->breachCount = 2;
    world.savePlantCollectionData.plantList.push_back(plant);
    auto kill = std::make_shared<Moru::SaveInsectInfo>();
    kill->id = 5;
    kill->lv = 17;
    Moru::SaveMonsterMgr::Instance().saveData->killInfoList.push_back(kill);
    // The list is written over: what it held before goes.
    std::vector<Moru::GameStateView::PlantRecord> plants(3);
    view.Plants(plants);
    ASSERT_EQ(plants.size(), 1u);
    EXPECT_EQ(plants[0].id, 3);
    EXPECT_EQ(plants[0].lv, 40);
    EXPECT_EQ(plants[0].breachCount, 2);
    ASSERT_EQ(view.Kills().size(), 1u);
    EXPECT_EQ(view.Kills()[0].lv, 17);

    // Only heroes in the fight line-up add their power.
    auto fighter = savetest::AddHero(root, 200);
    fighter->ATK = N(10);
    fighter->HP = N(100);
    // Both heroes are owned but neither is in the line-up, so the sum is zero. Setting the flag
    // makes the total exactly the power of this one fighter, with hero 100 still adding nothing.
    EXPECT_EQ(view.LineupCETotal(), IdleNum());
    fighter->isFightLst = true;
    EXPECT_EQ(view.LineupCETotal(), Moru::EquationUtility::GetCE(fighter->ATK, fighter->DEF, fighter->HP));
}

} // namespace
