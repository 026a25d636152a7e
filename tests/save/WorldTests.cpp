/*
 * Follows a world's record through its life: made on first use, entered again after a restart, and
 * left for the next world, along with the player and feature unlock records around it. The fixture
 * loads a save before each test, and the managers under test then work on the one Root() that the
 * tests also read and write directly. SaveWorldMgr brings the current world into being, and the
 * rebirth events make it and the other managers switch to the next. The clock is moved by hand, so
 * time stamps can be checked exactly.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SaveGameFixture.h"
#include "engine/Log.h"
#include "events/WorldEvents.h"
#include "save/archive/CloudRecordSink.h"
#include "save/archive/SavePlayerMgr.h"
#include "save/records/SaveAntWorkMgrs.h"
#include "save/records/SaveEggMgr.h"
#include "save/records/SaveSystemMgr.h"
#include "save/records/SaveWorldMgr.h"

namespace {
using namespace Moru;

class WorldTest : public savetest::SaveGame {
protected:
    // A failed load ends the setup, and gtest then skips the test body, so no test runs on a save
    // that is not there.
    void SetUp() override {
        SaveGame::SetUp();
        ASSERT_TRUE(Load());
    }
    // The next-world step of the task system.
    void EnterNextWorld() {
        // The id is raised before the events so that their handlers see the new world as the
        // current one. The events follow in the order start, save, after.
        SavePlayerMgr::Instance().SetWorldId(SavePlayerMgr::Instance().WorldId() + 1);
        Root().AntColonyLv += 1;
        events->FireNow(nullptr, RebornWorldStartEventArgs::Create());
        events->FireNow(nullptr, RebornWorldOfSaveEventArgs::Create());
        events->FireNow(nullptr, RebornWorldAfterEventArgs::Create());
    }
};

TEST_F(WorldTest, TheFirstWorldIsMadeOnFirstUseAndPreparedOnItsFirstEntry) {
    EXPECT_TRUE(Root().saveWorldDatas.empty()); // a new player has no world
    // Moving the clock sets the entry's time apart from the time the save began, so the stamps
    // below can only come from the entry.
    engine::WallClock::Advance(30);
    SaveWorldMgr& worlds = SaveWorldMgr::Instance();
    SaveWorldData& w = *worlds.SaveData();
    EXPECT_EQ(w.Id, 1);
    EXPECT_EQ(w.enterWorldTimes, 1);
    EXPECT_EQ(Root().offlineExitTime, StartSeconds + 30);
    EXPECT_EQ(w.LeaveWorldTime, StartSeconds + 30);
    EXPECT_EQ(w.roomSpecialHatchData.waitTime, (std::array<int, 3>{21600, 43200, 86400}));
    // Main and dig tasks are among the three kinds that get a record. Daily tasks get none, so
    // code that looks them up here must expect a missing key.
    ASSERT_EQ(w.taskDataDic.size(), 3u);
    EXPECT_EQ(w.taskDataDic.begin()->first, TaskType::MainTask);
    EXPECT_FALSE(w.taskDataDic.contains(TaskType::DailyTask));
    EXPECT_EQ(w.taskDataDic.at(TaskType::DigTask)->curNodeId, 1);
    EXPECT_TRUE(w.roomHall.firstRoomLock); // nothing carried over into world 1
    EXPECT_EQ(w.saveFreeAntData.antAssignNum(), 0);
    EXPECT_EQ(worlds.GetTotalAntNum(), 1); // the queen alone
    // The capacity is held as a number and as text, and both must be set when the world is made.
    EXPECT_EQ(w.saveRoomPlantStoreData.storeCapacity, IdleNum(1500, 0, 0, 0));
    EXPECT_EQ(w.saveRoomPlantStoreData.storeCapacity_S, "1.5_1");

    // Every room starts at level 1, locked, with an empty dig info naming its own soil
    // set where the room has one.
    struct Room {
        RoomType type;
        // The hall, queen, hatchery and plant collection share the hall's soil set, while the
        // other rooms listed name their own.
        RoomType digType;
    } rooms[] = {{RoomType::Hall, RoomType::Hall},
                 {RoomType::Queen, RoomType::Hall},
                 {RoomType::Hatch, RoomType::Hall},
                 {RoomType::Medical, RoomType::Medical},
                 {RoomType::TrainCamp, RoomType::TrainCamp},
                 {RoomType::SoldierAnt, RoomType::SoldierAnt},
                 {RoomType::WorkAnt, RoomType::WorkAnt},
                 {RoomType::VariationCenter, RoomType::VariationCenter},
                 {RoomType::PlantStore, RoomType::PlantStore},
                 {RoomType::MeatStore, RoomType::MeatStore},
                 {RoomType::PlantCollect, RoomType::Hall},
                 {RoomType::SpecialHatch, RoomType::SpecialHatch},
                 {RoomType::AntSoul, RoomType::AntSoul}};
    for (auto& r : rooms) {
        SCOPED_TRACE(static_cast<int>(r.type));
        SaveRoomBaseData* room = worlds.GetRoomUserData(r.type);
        // A missing room ends the test here, before the pointer is used.
        ASSERT_NE(room, nullptr);
        EXPECT_EQ(room->levelNum(), 1);
        EXPECT_EQ(room->roomState, RoomState::IsLock);
        EXPECT_EQ(room->upNum, 1);
        EXPECT_EQ(room->saveRoomDigInfo.roomType, r.digType);
        EXPECT_TRUE(room->saveRoomDigInfo.userPathBlockInfoLst.empty());
    }
    // A second use is the same world.
    EXPECT_EQ(SavePlayerMgr::Instance().GetCurWorldData().get(), &w);
}

TEST_F(WorldTest, RestartingInAWorldCountsAnEntryButRepeatsNoFirstEntryStep) {
    // The id is set before the manager is first used, so world 3 is made directly, without passing
    // through worlds 1 and 2.
    Root().curWorldId = 3;
    SaveWorldMgr::Instance();
    // These values differ from those of a first entry, so a first-entry step run again after the
    // restart would overwrite them and show.
    SaveWorldMgr::Instance().SaveData()->roomSpecialHatchData.waitTime = {5, 5, 5};
    ASSERT_TRUE(Archive().Save());
    engine::WallClock::Advance(500);
    Restart();
    SaveWorldData& w = *SaveWorldMgr::Instance().SaveData();
    EXPECT_EQ(w.Id, 3);
    // One entry before the restart and one after it. The save was written before the clock moved,
    // so offlineExitTime keeps the starting time, while LeaveWorldTime is stamped again on entry,
    // 500 seconds later.
    EXPECT_EQ(w.enterWorldTimes, 2);
    EXPECT_EQ(w.roomSpecialHatchData.waitTime, (std::array<int, 3>{5, 5, 5}));
    EXPECT_EQ(Root().offlineExitTime, StartSeconds); // the last save's stamp, not the entry's
    EXPECT_EQ(w.LeaveWorldTime, StartSeconds + 500);
}

TEST_F(WorldTest, TheNextWorldTakesOverTheWorkForceLimitsHatcheryAndDigTasks) {
    SaveWorldMgr& worlds = SaveWorldMgr::Instance();
    // Managers of world records made before the move must follow it.
    SaveFreeDataMgr& idle = SaveFreeDataMgr::Instance();
    SaveDigDataMgr& dig = SaveDigDataMgr::Instance();
    SaveWorkAntDataMgr& work = SaveWorkAntDataMgr::Instance();
    SaveEggMgr& eggs = SaveEggMgr::Instance();

    SaveWorldData& w1 = *worlds.SaveData();
    // Work ants are spread over several records: 4 idle, 1 digging and 2 collecting plants make
    // the total of 7 checked below.
    w1.saveFreeAntData.SetAntAssignNum(4);
    w1.digData.SetAntAssignNum(1);
    w1.savePlantCollectionData.SetAntAssignNum(2);
    w1.roomHatch.SetLevelNum(5);
    w1.roomHatch.roomState = RoomState::UpgradeFinish;
    w1.roomHatch.areadyHatchCount = 9;
    w1.roomQueen.workAntLimit = 7;
    w1.roomQueen.shortLimit = 2;
    w1.roomQueen.remoteLimit = 3;
    w1.taskDataDic.at(TaskType::DigTask)->curNodeId = 4;
    auto& soldiers = Root().fightData.saveSoldierAntData;
    // Two healthy ranged soldiers, one wounded and one melee. The numbers differ so that a count
    // that took in the wounded, or swapped the kinds, would show.
    soldiers.remoteAntLst = {std::make_shared<SaveRemoteAntData>(), std::make_shared<SaveRemoteAntData>()};
    soldiers.remoteInjuredAntLst = {std::make_shared<SaveRemoteAntData>()};
    soldiers.shortAntLst = {std::make_shared<SaveShortAntData>()};
    auto nest = std::make_shared<SaveNestData>();
    nest->isUnLock = true;
    nest->isDie = true;
    // The nest belongs to the fight data and not to a world, so the same record is still in use
    // after the move and this pointer can check it.
    Root().fightData.saveMonsterData.nestMonsterDic.insert_or_assign(0, nest);
    Root().fightData.saveMonsterData.crownBossFightSuccessCount = 6;
    // These counters get values other than zero, so that the reset on the move can be seen.
    Root().occupyData.levelPassRecord = 8;
    Root().specialAntData.feedCount = 3;
    Root().specialAntData.starUpgradeCount = 2;
    Root().hatchInfo.tenDrawCount = 4;
    Root().hatchInfo.hatchDic.insert_or_assign(QualityType::Epic, 2);
    eggs.CreateEgg(AntType::WorkAnt); // eggs are not counted as ants
    EXPECT_EQ(worlds.GetTotalWorkAntNum(), 7);

    EnterNextWorld();
    // Both references stay usable, since world 1 keeps its record in the save when world 2 is
    // added.
    SaveWorldData& w2 = *worlds.SaveData();
    ASSERT_EQ(w2.Id, 2);
    EXPECT_EQ(w2.saveFreeAntData.antAssignNum(), 7); // every work ant arrives idle
    // The egg counts start from the ants brought along: 7 workers, 2 healthy ranged and 1 melee.
    EXPECT_EQ(w2.roomQueen.workLayEggCount, 7);
    EXPECT_EQ(w2.roomQueen.remoteLayEggCount, 2); // the wounded not counted
    EXPECT_EQ(w2.roomQueen.shortLayEggCount, 1);
    EXPECT_EQ(w2.roomQueen.workAntLimit, 7);
    EXPECT_EQ(w2.roomQueen.shortLimit, 2);
    EXPECT_EQ(w2.roomQueen.remoteLimit, 3);
    EXPECT_EQ(w2.roomHatch.levelNum(), 5);
    EXPECT_EQ(w2.roomHatch.roomState, RoomState::UpgradeFinish);
    EXPECT_EQ(w2.roomHatch.areadyHatchCount, 9);
    EXPECT_FALSE(w2.roomHall.firstRoomLock);
    // The dig tasks are shared and not copied, so progress made in world 2 also changes what world
    // 1 holds. The main tasks get a record of their own.
    EXPECT_EQ(w2.taskDataDic.at(TaskType::DigTask), w1.taskDataDic.at(TaskType::DigTask)); // the same record
    EXPECT_NE(w2.taskDataDic.at(TaskType::MainTask), w1.taskDataDic.at(TaskType::MainTask));
    EXPECT_EQ(Root().occupyData.levelPassRecord, 0);
    EXPECT_EQ(Root().specialAntData.feedCount, 0);
    EXPECT_EQ(Root().specialAntData.starUpgradeCount, 0);
    EXPECT_EQ(Root().hatchInfo.tenDrawCount, 0);
    EXPECT_TRUE(Root().hatchInfo.hatchDic.empty());
    EXPECT_EQ(Root().fightData.saveMonsterData.crownBossFightSuccessCount, 0);
    EXPECT_TRUE(nest->isCD);
    EXPECT_FALSE(nest->isDie);
    // The cooldown is checked as a range, so this test accepts any value from 10 to 29.
    EXPECT_GE(nest->CD, 10.f);
    EXPECT_LE(nest->CD, 29.f);
    EXPECT_EQ(Root().saveWorldDatas.at(1)->saveFreeAntData.antAssignNum(), 4); // world 1 unchanged
    // The managers were made in world 1, so equal addresses prove that they now write to world 2.
    // The egg laid in world 1 is not brought along.
    EXPECT_EQ(idle.SaveData().get(), &w2.saveFreeAntData);
    EXPECT_EQ(dig.SaveData().get(), &w2.digData);
    EXPECT_EQ(work.SaveData().get(), &w2.saveWorkAntData);
    EXPECT_TRUE(eggs.AllEggLst().empty());
}

TEST_F(WorldTest, RoomRecordsByTypeAndTheirCloudObjects) {
    SaveWorldMgr& worlds = SaveWorldMgr::Instance();
    // Asking for a mine by its type creates the record if there is none, and a second call returns
    // the same one. Its Id is 1000 plus the mine's number: 1003 here and 1005 for Mine5 below.
    SaveRoomBaseData* mine = worlds.GetRoomUserData(RoomType::Mine3_Poison);
    ASSERT_NE(mine, nullptr);
    auto& mines = worlds.SaveData()->saveMineRoomDatas;
    ASSERT_EQ(mines.size(), 1u);
    EXPECT_EQ(mines.begin()->first, RoomType::Mine3_Poison);
    EXPECT_EQ(mines.begin()->second->Id, 1003);
    EXPECT_EQ(mine->roomState, RoomState::IsLock);
    EXPECT_EQ(mine->saveRoomDigInfo.roomType, RoomType::Mine3_Poison);
    EXPECT_EQ(worlds.GetRoomUserData(RoomType::Mine3_Poison), mine);
    EXPECT_EQ(worlds.GetMineSaveByType(RoomType::Hall), nullptr);

    engine::LogCapture log;
    // A type with no room gives null and an error in the log. A value without a name is logged as
    // its number, while None is logged by name.
    EXPECT_EQ(worlds.GetRoomUserData(static_cast<RoomType>(13)), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "roomType:13"));
    EXPECT_EQ(worlds.GetRoomUserData(RoomType::None), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "roomType:None"));

    // Keeps the collection, the key and the first 12 characters of the JSON, enough to tell the
    // records apart without fixing their full contents.
    struct Sink : ICloudRecordSink {
        std::vector<std::string> writes;
        void Write(const std::string& c, const std::string& k, const std::string& json) override {
            writes.push_back(c + "/" + k + " " + json.substr(0, 12));
        }
    };
    auto sink = std::make_shared<Sink>();
    CloudRecordSink::Install(sink);
    worlds.SendRoomSaveToServer(RoomType::Mine5_Physical);
    worlds.SendRoomSaveToServer(RoomType::Hall);
    worlds.SendWorldSaveToServer();
    // The sink is global, so it is removed before the check and later tests do not write into it.
    CloudRecordSink::Install(nullptr);
    // Mines share one collection and are keyed by type, while the hall and the world have a
    // collection of their own whose name is also the key. Mine5 had no record before, so sending
    // it also created one.
    EXPECT_EQ(sink->writes, (std::vector<std::string>{"SaveRoomMineData/Mine5_Physical {\"Id\":1005,\"",
                                                      "SaveRoomHallData/SaveRoomHallData {\"firstRoomL",
                                                      "SaveWorldData/SaveWorldData {\"Id\":1,\"Lea"}));
}

TEST_F(WorldTest, RatesAndUpgradeCountsChangeTheCurrentWorld) {
    SaveWorldMgr& worlds = SaveWorldMgr::Instance();
    // Each call adds to the rate and does not replace it: 3 × 5 = 15.
    for (int i = 0; i < 3; ++i)
        worlds.AddAntWorkDigRate(5);
    worlds.AddAntWorkMoveRate(250); // no upper bound
    EXPECT_EQ(worlds.GetWorkAntData().antWorkDigSpeedRate, 15.f);
    EXPECT_EQ(worlds.GetWorkAntData().antWorkMoveSpeedRate, 250.f);
    // The first event is handled at once, the second waits in the queue until it is drained. Both
    // raise the same counter, whichever room was upgraded.
    events->FireNow(nullptr, RoomUpgradeEventAgrs::Create(RoomType::Hatch, 1));
    events->Fire(nullptr, RoomUpgradeEventAgrs::Create(RoomType::Mine1_Fire, 1));
    events->DrainForTests();
    EXPECT_EQ(worlds.SaveData()->roomUpgradeLevel, 2);
}

class PlayerMgrTest : public WorldTest {};

TEST_F(PlayerMgrTest, WorldsIdsAndShopTests) {
    SavePlayerMgr& player = SavePlayerMgr::Instance();
    // GetWorldData only looks a world up and gives null if there is none, while GetCurWorldData
    // creates the current one. The size check confirms that asking for world 5 added nothing.
    EXPECT_EQ(player.GetWorldData(1), nullptr);
    auto w = player.GetCurWorldData();
    EXPECT_EQ(w->Id, 1);
    EXPECT_EQ(player.GetCurWorldData(), w);
    EXPECT_EQ(player.GetWorldData(5), nullptr);
    EXPECT_EQ(Root().saveWorldDatas.size(), 1u);

    // The counter is raised first and then returned, so ids start at 1 and newId holds the last
    // one given out.
    EXPECT_EQ(player.GetNewId(), 1);
    EXPECT_EQ(player.GetNewId(), 2);
    EXPECT_EQ(player.GetNewId(), 3);
    EXPECT_EQ(Root().newId, 3);

    EXPECT_TRUE(player.isLimitedOfferGetOver());
    EXPECT_FALSE(player.IsAnyMonthlyCardGet());
    Root().specialPanelGiftGetNum.insert_or_assign(19, 1);
    Root().monthlyCardIsGet.insert_or_assign(424, true);
    EXPECT_FALSE(player.isLimitedOfferGetOver());
    EXPECT_TRUE(player.IsAnyMonthlyCardGet());
    Root().specialPanelGiftGetNum.clear();
    EXPECT_TRUE(player.isLimitedOfferGetOver());

    // Resizing adds empty entries, which is enough because the counts go by the length of the
    // lists. Melee is 2 healthy plus 1 wounded, ranged is 3, so there are 6 soldiers, and 7 ants
    // with the queen.
    auto& s = player.GetSholdierData();
    s.shortAntLst.resize(2);
    s.shortInjuredAntLst.resize(1);
    s.remoteAntLst.resize(3);
    s.deathRemoteLst.resize(4); // the dead count nowhere
    EXPECT_EQ(player.GetShortSoldierNum(), 2);
    EXPECT_EQ(player.GetTotalShortSoldierNum(), 3);
    EXPECT_EQ(player.GetRemoteSoldierNum(), 3);
    EXPECT_EQ(player.GetTotalSoldierNum(), 6);
    EXPECT_EQ(SaveWorldMgr::Instance().GetTotalAntNum(), 7);
    player.AddSoldierMoveRate(0.5f);
    EXPECT_EQ(Root().AntSoldierMoveSpeedRate, 0.5f);
}

TEST_F(PlayerMgrTest, FeatureUnlocksFollowWorldAndGuideProgress) {
    SaveSystemMgr& systems = SaveSystemMgr::Instance();
    int open = 0;
    for (auto& [type, on] : Root().systemUnlockStateDic)
        open += on;
    EXPECT_EQ(Root().systemUnlockStateDic.size(), 26u);
    EXPECT_EQ(open, 1);
    EXPECT_TRUE(systems.IsUnlockState(SystemType::Ant));
    for (SystemType none : {SystemType::None, SystemType::SpecialRaise, SystemType::DigWaveActivity}) {
        systems.UnlockSystem(none); // no entry: can never be recorded as open
        EXPECT_FALSE(systems.IsUnlockState(none));
    }
    systems.UnlockSystem(SystemType::Shop);
    EXPECT_TRUE(systems.IsUnlockState(SystemType::Shop));

    // Digging mines opens from world 3, adventure from world 4 and the boss activity from world 5.
    // The cases must run upwards, because a feature opened by one stays open for those after it.
    struct WorldCase {
        int world;
        bool digMine, adventure, boss;
    } worlds[] = {
        {2, false, false, false}, {3, true, false, false}, {4, true, true, false}, {5, true, true, true}};
    for (auto& c : worlds) {
        SCOPED_TRACE(c.world);
        Root().curWorldId = c.world;
        systems.UnLockByWorld();
        EXPECT_EQ(systems.IsUnlockState(SystemType::DigMine), c.digMine);
        EXPECT_EQ(systems.IsUnlockState(SystemType::Adventure), c.adventure);
        EXPECT_EQ(systems.IsUnlockState(SystemType::BossActivity), c.boss);
    }
    Root().curWorldId = 2;
    systems.UnLockByWorld(); // nothing is ever closed again
    EXPECT_TRUE(systems.IsUnlockState(SystemType::BossActivity));

    // War opens once guide group 1000 has moved past point 11001 or is on the finished list. A
    // point that is not a number does not count, nor does a high point in another group.
    struct GuideCase {
        const char* group;
        const char* point;
        bool finished;
        bool war;
    } guides[] = {{"1000", "11001", false, false},
                  {"1000", "11002", false, true},
                  {"1000", "step", false, false},
                  {"999", "20000", false, false},
                  {"-1", "0", true, true}};
    for (auto& c : guides) {
        SCOPED_TRACE(std::string(c.group) + " " + c.point);
        // War is closed again for each case, because an unlock from the case before would
        // otherwise remain and hide a wrong result.
        Root().systemUnlockStateDic.insert_or_assign(SystemType::War, false);
        Root().saveGuideData.executingGroupId = c.group;
        Root().saveGuideData.executingConfigPointId = c.point;
        Root().saveGuideData.finishGuideGroupLst.clear();
        if (c.finished) Root().saveGuideData.finishGuideGroupLst.push_back("1000");
        systems.OldPlayerUnlockSystem();
        EXPECT_EQ(systems.IsUnlockState(SystemType::War), c.war);
    }
}

} // namespace
