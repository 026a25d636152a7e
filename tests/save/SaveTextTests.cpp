#include <string>

#include <gtest/gtest.h>

#include "SaveGameFixture.h"
#include "engine/Log.h"
#include "save/archive/SavePlayerMgr.h"
#include "save/records/SaveBuffData.h"
#include "save/records/SaveSystemMgr.h"
#include "save/records/SaveWorldMgr.h"
#include <filesystem>

namespace {
using savetest::ReadFile;

const std::string FixtureDir = std::string(ANT_FIXTURE_DIR) + "/save/";

class SaveText : public savetest::SaveGame {};

// A new player as the game saves it once the colony's first world was entered.
TEST_F(SaveText, ANewPlayersSaveTextMatchesTheFixtureByteForByte) {
    ASSERT_TRUE(Load());
    Moru::SaveSystemMgr::Instance();
    Moru::SaveWorldMgr::Instance();
    ASSERT_TRUE(Archive().Save());
    const std::string expected = ReadFile(FixtureDir + "new_player.json");
    if (const char* dump = std::getenv("MORU_DUMP_SAVE")) savetest::WriteFile(dump, SavedText());
    EXPECT_EQ(SavedText(), expected);
}

} // namespace

namespace {
using namespace Moru;

// A save written by an older version: no stores, soldier room, medical room or other
// records it never saved, a dictionary without key 424, unlock entries for three
// features, a plain password and a member this version does not know.
TEST_F(SaveText, AnOlderSaveLoadsWithDefaultsForWhatItLacks) {
    savetest::WriteFile(SettingsPath(), "");
    Helper().SetString("OOOOOO1", ReadFile(FixtureDir + "old_save.json"));
    ASSERT_TRUE(Helper().Save());
    Stop();
    Start();
    engine::LogCapture log;
    ASSERT_TRUE(Load());
    EXPECT_EQ(log.Count(engine::LogType::Error), 0); // an unknown member is no error
    SavePlayerData& p = Root();
    EXPECT_EQ(p.curWorldId, 3);
    EXPECT_EQ(p.newId, 12);
    EXPECT_EQ(p.CE, IdleNum(1.5f, 2));
    EXPECT_EQ(NetJsonHelper::ToJson(p.monthlyCardIsGet), R"({"423":true,"424":false})");
    EXPECT_EQ(p.periodicOfferPackcanGet.size(), 6u);
    EXPECT_EQ(p.saveBagData.AllItemDic.at(412)->Num, 250);
    EXPECT_EQ(p.saveBagData.AllItemDic.at(410)->bigNum, IdleNum(2.5f, 2));

    auto& world = *p.saveWorldDatas.at(3);
    EXPECT_EQ(world.roomHall.levelNum(), 8);
    EXPECT_FALSE(world.roomHall.firstRoomLock);
    // The amounts come from their twins, not from the object form beside them.
    EXPECT_EQ(world.roomHall.allCollectsNumDic.at(HallFoodType::plant), IdleNum(2500, 0, 0, 0));
    EXPECT_EQ(world.roomHall.allCollectsNumDic.at(HallFoodType::meat), IdleNum(3, 0, 0, 0));
    EXPECT_EQ(world.roomHall.allCollectsNumDic.size(), 2u);
    EXPECT_EQ(world.roomHall.plantPowerUp, IdleNum()); // no twin: zero
    auto& mine = *world.saveMineRoomDatas.at(RoomType::Mine3_Poison);
    EXPECT_EQ(mine.oneCarryNum, IdleNum(10, 0, 0, 0)); // a zero yield is the base yield
    EXPECT_EQ(mine.levelNum(), 2);
    EXPECT_EQ(mine.roomState, RoomState::DigFinish);
    EXPECT_EQ(world.digData.canDigPosLst, (std::vector<int>{4, 7}));
    EXPECT_EQ(world.taskDataDic.at(TaskType::MainTask)->curNodeId, 5);
    EXPECT_EQ(world.guardDataDic.at(GuardPosType::nest0), 12);
    // Records the older version never saved start from their defaults.
    EXPECT_EQ(world.roomMedicalData.woundedRate, 75.f);
    EXPECT_EQ(world.saveRoomPlantStoreData.storeCapacity, IdleNum(1500, 0, 0, 0));
    EXPECT_EQ(world.roomAntSoulData.slotCount, 200);
    EXPECT_EQ(world.roomSoldierData.saveRoomDigInfo.roomType, RoomType::SoldierAnt);
    EXPECT_TRUE(p.forestMapData.isFirstEnter);
    EXPECT_EQ(p.Password.Get(), "plainpw"); // a plain password is taken...

    // The managers bring it up to date: the restart is another entry of world 3.
    SaveSystemMgr& systems = SaveSystemMgr::Instance();
    EXPECT_EQ(p.systemUnlockStateDic.size(), 26u);
    EXPECT_TRUE(systems.IsUnlockState(SystemType::Shop));       // a stored value stays
    EXPECT_FALSE(systems.IsUnlockState(SystemType::BoostGift)); // a missing one is added locked
    EXPECT_TRUE(systems.IsUnlockState(SystemType::DigMine));    // world 3
    EXPECT_TRUE(systems.IsUnlockState(SystemType::War));        // guide "1000" past point 11001
    SaveWorldMgr& worlds = SaveWorldMgr::Instance();
    EXPECT_EQ(world.enterWorldTimes, 5);
    EXPECT_EQ(p.offlineExitTime, 63839660000); // no first-entry step repeated
    EXPECT_EQ(world.roomSpecialHatchData.waitTime, (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(world.taskDataDic.size(), 3u);
    EXPECT_EQ(worlds.GetTotalWorkAntNum(), 4);

    ASSERT_TRUE(Archive().Save()); // ...and sealed at the next write
    EXPECT_EQ(SavedText().find("plainpw"), std::string::npos);
    EXPECT_NE(SavedText().find("\"Password\":\"enc:v1:"), std::string::npos);
    Restart();
    EXPECT_EQ(Root().Password.Get(), "plainpw");
}

TEST(BigNumTwins, TheStoredTextCarriesTheNumberThroughASaveAndALoad) {
    struct Case {
        const char* twin;
        IdleNum expected;
    } cases[] = {
        {"2500_0", IdleNum(2500, 0, 0, 0)},
        {"12.5_2", IdleNum(12.5f, 2)},
        {"1.5_1", IdleNum(1500, 0, 0, 0)},
        {"3_-1", IdleNum()}, // a negative unit index
        {"", IdleNum()},
        {"abc", IdleNum()}, // logged, read as zero
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.twin);
        EXPECT_EQ(BigNumFromText(std::string(c.twin)), c.expected);
    }
    EXPECT_EQ(BigNumFromText(std::nullopt), IdleNum()); // a twin added after the save was written
    // The third digit group is not carried: 1.234567 thousand comes back as 1.234 thousand.
    // The twin is written in place, whatever it held.
    std::optional<std::string> twin = "a longer text left from an earlier save, in its own room";
    BigNumToText(IdleNum(1.234567f, 1), twin);
    EXPECT_EQ(twin, "1234_0");
    EXPECT_EQ(BigNumFromText(twin), IdleNum(1234, 0, 0, 0));
    twin.reset();
    BigNumToText(IdleNum(12.5f, 2), twin);
    EXPECT_EQ(twin, "12.5_2");

    // A record made after the last save is encoded by the next one like any other.
    SaveRoomHallData hall;
    for (int k = 0; k < 7; ++k)
        hall.allCollectsNumDic.insert_or_assign(static_cast<HallFoodType>(k), IdleNum(k + 1, 1, 0, 0));
    SaveRecordRegistry::Encode(nullptr);
    SaveRoomHallData back;
    ASSERT_EQ(NetJsonHelper::ReadInto(NetJsonHelper::ToJson(hall), back).status, JsonReadResult::Ok);
    SaveRecordRegistry::Decode(nullptr);
    for (int k = 0; k < 7; ++k)
        EXPECT_EQ(back.allCollectsNumDic.at(static_cast<HallFoodType>(k)), IdleNum(k + 1, 1, 0, 0)) << k;
}

TEST_F(SaveText, TheCloudTextOfTheRootHoldsPlayerValuesAccountAndSignInOnly) {
    ASSERT_TRUE(Load());
    SaveWorldMgr::Instance();
    Root().signInData.push_back(std::make_shared<SaveSignInInfo>());
    Root().UserId = "u-1";
    std::string cloud = NetJsonHelper::ToJson(Root(), JsonSettingsCustom::Settings);
    for (const char* kept :
         {"\"curWorldId\":1", "\"systemUnlockStateDic\"", "\"signInData\":[{\"isGet\":false",
          "\"LoginCount\"", "\"UserId\":\"u-1\"", "\"saveBagData\""})
        EXPECT_NE(cloud.find(kept), std::string::npos) << kept;
    for (const char* left : {"saveWorldDatas", "saveGuideData", "specialAntData", "fightData",
                             "forestMapData", "keyNetStorage", "\"CE\""})
        EXPECT_EQ(cloud.find(left), std::string::npos) << left;
    // The world's own cloud object: its four numbers and the base's counter.
    std::string world =
        NetJsonHelper::ToJson(*SaveWorldMgr::Instance().SaveData(), JsonSettingsCustom::Settings);
    EXPECT_EQ(world, "{\"Id\":1,\"LeaveWorldTime\":" + std::to_string(StartSeconds) +
                         ",\"enterWorldTimes\":1,\"roomUpgradeLevel\":0,\"antAssignNum\":0}");
}

TEST_F(SaveText, APasswordThatCannotBeOpenedIsKeptSealed) {
    ASSERT_TRUE(Load());
    Root().Password.Set("pw");
    ASSERT_TRUE(Archive().Save());
    Stop();
    std::filesystem::remove(dir.File("account.key")); // the key store lost its key
    Start();
    engine::LogCapture log;
    Load();
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "cannot be opened"));
    EXPECT_TRUE(Root().Password.IsSealed());
    EXPECT_FALSE(Root().Password.Get().has_value());
    const std::string sealed = *Root().Password.ToStored();
    ASSERT_TRUE(Archive().Save());
    EXPECT_NE(SavedText().find(sealed), std::string::npos); // written back as it was
}

} // namespace
