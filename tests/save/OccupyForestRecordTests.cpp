/*
 * Exercises the saved stamina, treasure, card and forest ticket records under a wall clock that
 * the tests move by hand. A test changes a record through its manager, advances the clock, then
 * refreshes or runs frames and checks what the record holds. The tests of persistence also save,
 * restart the game and fetch the managers again. Two time scales are in use: the stamina and
 * treasure ends count local seconds, while the forest ends count seconds since 1970 with the zone
 * offset removed.
 */
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "HeroRecordFixture.h"
#include "core/DateTime.h"
#include "core/DateTimeTool.h"
#include "engine/SceneDocument.h"
#include "engine/Scene.h"
#include "save/records/SaveForestMapMgr.h"
#include "save/records/SaveOccupyMgr.h"
#include "save/records/SaveRecordTypes.h"

namespace {
using namespace Moru;

// Counts the calls, so a test can tell one notification from none or from one per frame.
class RedPoints : public IRedPoints {
public:
    void CheckWar() override { ++checks; }
    int checks = 0;
};

class OccupyRecords : public savetest::HeroRecordGame {
protected:
    // Looks the manager up on each call, so tests can go on using it after RestartGame without a
    // reference from before.
    SaveOccupyMgr& Occupy() { return *SaveOccupyMgr::Instance(); }
    SaveOccupyData& Data() { return *Occupy().SaveData(); }
    // The integer division drops fractions of a second before the conversion, so results compare
    // cleanly with the stored end times.
    double Now() const { return double(engine::WallClock::LocalTicks() / engine::WallClock::TicksPerSecond); }
};

TEST_F(OccupyRecords, StaminaRefillsOnTheWallClock) {
    EXPECT_EQ(Occupy().RefreshStrength(), 10);
    EXPECT_FALSE(Data().isCD);

    Occupy().UseStrength(); // from the maximum: the refill starts
    EXPECT_EQ(Data().stamina, 9);
    EXPECT_TRUE(Data().isCD);
    EXPECT_DOUBLE_EQ(Data().finishTime, Now() + 60);
    engine::WallClock::Advance(59);
    EXPECT_EQ(Occupy().RefreshStrength(), 9);
    engine::WallClock::Advance(1);
    EXPECT_EQ(Occupy().RefreshStrength(), 10);
    EXPECT_FALSE(Data().isCD);

    // Spending while the refill runs keeps the next point where it was.
    Occupy().UseStrength();
    // The refill began 20 seconds before the second point is spent, so the next point is still 40
    // seconds away and not 60.
    const double due = Data().finishTime;
    engine::WallClock::Advance(20);
    Occupy().UseStrength();
    EXPECT_EQ(Data().stamina, 8);
    EXPECT_DOUBLE_EQ(Data().finishTime, due);

    // A long absence: the due point plus one per full period after it, and the next point
    // keeps its phase.
    Data().stamina = 0;
    // With a period of 60 seconds, 150 seconds past due gives one point for the due time and two
    // for the full periods after it, so 3. The next due time is 180 seconds after the old one,
    // which is 30 seconds from now.
    Data().finishTime = Now() - 150;
    EXPECT_EQ(Occupy().RefreshStrength(), 3);
    EXPECT_DOUBLE_EQ(Data().finishTime, Now() + 30);
    EXPECT_TRUE(Data().isCD);

    // Refilling stops at the maximum; a gift above it is kept.
    Data().finishTime = Now() - 100000;
    // The elapsed time would give over 1600 points; the result stops at 10 and the refill ends.
    EXPECT_EQ(Occupy().RefreshStrength(), 10);
    EXPECT_FALSE(Data().isCD);
    Data().stamina = 12;
    EXPECT_EQ(Occupy().RefreshStrength(), 12);
}

TEST_F(OccupyRecords, TheRefillGoesOnAcrossASaveAndAFreshLoad) {
    Occupy().UseStrength();
    Occupy().UseStrength();
    Data().stageId = 4;
    Data().maxLevel = 3;
    SaveNow();

    RestartGame();
    // The stamina was saved at 8 with its first point due after 60 seconds and the second after
    // 120, so 125 seconds cover both.
    engine::WallClock::Advance(125); // two points due while the game was away
    EXPECT_EQ(Occupy().RefreshStrength(), 10);
    EXPECT_EQ(Occupy().HighesttLevel(), 3);
    // Levels up to the saved maxLevel of 3 count as defeated, and level 4 does not.
    EXPECT_TRUE(Occupy().IsDefeatLevel(3, 0));
    EXPECT_TRUE(Occupy().IsDefeatLevel(1, 0));
    EXPECT_FALSE(Occupy().IsDefeatLevel(4, 0));
}

TEST_F(OccupyRecords, TheTerritoryTreasureGivesOneItemOfEachGroupAndRestsTwoHours) {
    auto redPoints = std::make_shared<RedPoints>();
    // Installed before any frame runs, so the manager's call reaches this counter. The test keeps
    // its own pointer to read the count.
    Port<IRedPoints>::Install(redPoints);
    const std::set<int> first{100, 101, 102}, second{105, 106, 107}, third{1, 2};
    std::set<int> seen;
    // Enough draws for all eight items to turn up: if the three items of a group are equally
    // likely, a given one is missed sixty times with a chance of (2/3)^60, about 3 in 10^11.
    for (int i = 0; i < 60; ++i) {
        const UIRewardData reward = Occupy().GetTreasureReward();
        ASSERT_EQ(reward.itemDic.size(), 3u);
        // Relies on itemDic keeping insertion order: the third group has the smallest keys, 1 and
        // 2, yet comes last.
        auto it = reward.itemDic.begin();
        EXPECT_TRUE(first.count(it->first));
        EXPECT_TRUE(it->second == "1" || it->second == "2");
        seen.insert(it->first);
        ++it;
        EXPECT_TRUE(second.count(it->first));
        EXPECT_TRUE(it->second == "1" || it->second == "2");
        seen.insert(it->first);
        ++it;
        EXPECT_TRUE(third.count(it->first));
        EXPECT_EQ(it->second, "1");
        seen.insert(it->first);
    }
    EXPECT_EQ(seen.size(), 8u); // every item of every group comes up
    EXPECT_TRUE(Data().isTsCD);
    // The clock stands still during the loop, so all sixty draws lead to the same end time.
    EXPECT_DOUBLE_EQ(Data().tsFinishTime, Now() + 7200);

    engine::WallClock::Advance(7200);
    // The rest is ended by the frame update, not by moving the clock. At exactly 7200 seconds it
    // still runs; one second later it ends, with a single CheckWar call over two frames.
    runtime->RunFrames(2);
    EXPECT_TRUE(Data().isTsCD); // not yet past the end
    EXPECT_EQ(redPoints->checks, 0);
    engine::WallClock::Advance(1);
    runtime->RunFrames(2);
    EXPECT_FALSE(Data().isTsCD);
    EXPECT_EQ(redPoints->checks, 1);
}

TEST_F(OccupyRecords, ACardBecomesACardRewardWithoutItsTexts) {
    SaveCardInfo card;
    card.lv = 7;
    card.antType = AntType::Remote;
    card.cardAwardType = LevelCardAwardType::soldiers;
    card.Id = 3001;
    card.name = "name";
    card.msg = "msg";
    card.starNum = 4;
    card.specialAntType = SpecialAntType::Garrison;
    card.qualityType = QualityType::Legend;
    card.atk = "1.5_1";
    card.def = "2_0";
    card.hp = "9_2";
    card.fightBuffType = FightBuffType::TimeShield;
    card.soldierAntCount = 6;
    // The name and msg were filled in above so that their absence from the result proves they are
    // left out. The cardAwardType arrives under the different name awardType.
    const LevelCardReward r = card.CopyToLevelCardReward();
    EXPECT_EQ(r.lv, 7);
    EXPECT_EQ(r.antType, AntType::Remote);
    EXPECT_EQ(r.awardType, LevelCardAwardType::soldiers);
    EXPECT_EQ(r.Id, 3001);
    EXPECT_FALSE(r.name.has_value());
    EXPECT_FALSE(r.msg.has_value());
    EXPECT_EQ(r.starNum, 4);
    EXPECT_EQ(r.specialAntType, SpecialAntType::Garrison);
    EXPECT_EQ(r.qualityType, QualityType::Legend);
    EXPECT_EQ(r.atk, "1.5_1");
    EXPECT_EQ(r.def, "2_0");
    EXPECT_EQ(r.hp, "9_2");
    EXPECT_EQ(r.fightBuffType, FightBuffType::TimeShield);
    EXPECT_EQ(r.soldierAntCount, 6);
}

TEST_F(OccupyRecords, AColonySceneCarriesTheManagerWithItsOwnStaminaSettings) {
    // The scene text names its component by type string, so the types must be registered before
    // the scene is built.
    RegisterSaveRecordTypes();
    engine::Scene* scene = engine::Scenes::Create("Colony");
    engine::SceneDocument::BuildScene(nlohmann::json::parse(R"({"objects": [
        {"name": "Systems", "components": [{"type": "Moru.SaveOccupyMgr", "waitTime": 30, "maxStamina": 5}]}]})"),
                                      scene);
    engine::Scenes::MarkLoaded(scene);
    // Shows that the instance is the component from the scene, with that scene's settings in
    // force.
    EXPECT_EQ(Occupy().gameObject()->name(), "Systems");
    EXPECT_EQ(Occupy().maxStamina, 5);
    // Puts the stamina at this scene's maximum, because the refill starts when a point is spent
    // from there.
    Data().stamina = 5;
    Occupy().UseStrength();
    EXPECT_DOUBLE_EQ(Data().finishTime, Now() + 30);
    engine::WallClock::Advance(30);
    EXPECT_EQ(Occupy().RefreshStrength(), 5);
}

class ForestRecords : public savetest::HeroRecordGame {
protected:
    void SetUp() override {
        HeroRecordGame::SetUp();
        // The game clock runs with the wall clock here.
        DateTimeTool::SetRunClock([] { return DateTime::Now(); }, [] { return true; });
    }
    void TearDown() override {
        // The run clock is static and would otherwise carry over into later tests.
        DateTimeTool::SetRunClock(nullptr, nullptr);
        engine::WallClock::SetTimeZoneOffsetMinutes(0);
        HeroRecordGame::TearDown();
    }
    SaveForestMapMgr& Forest() { return *SaveForestMapMgr::Instance(); }
    // Adding the record to the list is what opens a map. The returned pointer shares that record,
    // so changes made by the manager are visible to the test.
    std::shared_ptr<SaveForestAntMapInfo> OpenMap(int mapId) {
        auto map = std::make_shared<SaveForestAntMapInfo>();
        map->mapId = mapId;
        Forest().MapData()->forestInfoList.push_back(map);
        return map;
    }
    // Seconds since 1970 of a local time, with the clock's zone offset.
    static int64_t Unix(int y, int mo, int d, int h, int mi = 0) {
        // Turns local ticks into UTC ticks and then into seconds since 1970. The offset is the one
        // set at the time of the call, so the zone must be set first.
        return (engine::WallClock::Ticks(y, mo, d, h, mi) -
                int64_t(engine::WallClock::TimeZoneOffsetMinutes()) * 60 * engine::WallClock::TicksPerSecond -
                engine::WallClock::UnixEpochTicks) /
               engine::WallClock::TicksPerSecond;
    }
};

TEST_F(ForestRecords, FreeTicketsAreScheduledForTheNextReceiveHour) {
    struct Case {
        std::string what;
        int zoneMinutes;
        int y, mo, d, h, mi;
        int64_t expected;
    };
    const std::vector<Case> cases = {
        {"before the first hour", 0, 2024, 3, 5, 7, 59, Unix(2024, 3, 5, 8)},
        {"between hours", 0, 2024, 3, 5, 10, 0, Unix(2024, 3, 5, 12)},
        {"exactly on an hour", 0, 2024, 3, 5, 12, 0, Unix(2024, 3, 5, 21)},
        {"after the last hour", 0, 2024, 3, 5, 21, 30, Unix(2024, 3, 6, 8)},
        {"last day of a month", 0, 2024, 1, 31, 21, 30, Unix(2024, 2, 1, 8)},
        {"last day of a leap February", 0, 2024, 2, 29, 23, 0, Unix(2024, 3, 1, 8)},
        {"last day of the year", 0, 2024, 12, 31, 22, 0, Unix(2025, 1, 1, 8)},
        {"hours are local", 150, 2024, 3, 5, 10, 0, 0},
    };
    auto map = OpenMap(1);
    for (const auto& c : cases) {
        engine::WallClock::SetTimeZoneOffsetMinutes(c.zoneMinutes);
        engine::WallClock::SetNowLocal(c.y, c.mo, c.d, c.h, c.mi);
        // The table was built before this row's zone was set, so its expected value is worked out
        // here: with an offset of 150 minutes, 12:00 local is 09:30 UTC.
        const int64_t expected = c.zoneMinutes ? Unix(2024, 3, 5, 12) : c.expected;
        // Cleared for each row, so the check below shows that this very call started the wait.
        map->isCD = false;
        Forest().ReceiveTicket(*map);
        EXPECT_TRUE(map->isCD) << c.what;
        // The next hour must be strictly later than now: at 12:00 sharp the result is 21:00, and
        // from 21:00 on it is 08:00 of the following day, across the end of a month or year.
        EXPECT_EQ(map->nextFinishTime, expected) << c.what;
    }
    // A receipt adds 5 tickets to those already held, so the eight rows leave 40.
    EXPECT_EQ(map->ticket, 5 * int(cases.size()));
}

TEST_F(ForestRecords, TicketsGoOntoTheirOwnMapOnceItIsOpen) {
    auto first = OpenMap(1);
    // Item 406 belongs to map 2. Without a record for that map the call returns false and creates
    // none.
    EXPECT_FALSE(Forest().GetSweepTicket(406, 3)); // map 2 has no record yet
    auto second = OpenMap(2);
    EXPECT_TRUE(Forest().GetSweepTicket(406, 3));
    EXPECT_EQ(second->ticket, 3);
    EXPECT_FALSE(Forest().GetSweepTicket(404, 1));
    EXPECT_FALSE(Forest().GetSweepTicket(408, 1));
    EXPECT_EQ(first->ticket, 0);

    engine::WallClock::SetNowLocal(2024, 3, 5, 10, 0);
    Forest().ReceiveTicket(*second);
    // The 3 sweep tickets plus the 5 of a free receipt.
    EXPECT_EQ(second->ticket, 8);
    EXPECT_EQ(first->ticket, 0);
}

TEST_F(ForestRecords, TheWaitEndsAtTheScheduledTimeAndEverythingSurvivesAFreshLoad) {
    engine::WallClock::SetNowLocal(2024, 3, 5, 10, 0);
    auto map = OpenMap(3);
    Forest().ReceiveTicket(*map);
    auto area = std::make_shared<SaveForestAntInfo>();
    area->mapId = 3;
    area->antId = 201;
    area->areaId = 12;
    area->isCD = true;
    area->finishTime = 1234.5;
    auto enemy = std::make_shared<SaveSpecialAntInfo>();
    enemy->Id = 201;
    enemy->lv = 33;
    enemy->HP = IdleNum(4.5f, 2);
    area->antInfoList.push_back(enemy);
    map->antInfoList.push_back(area);
    Forest().MapData()->isFirstEnter = false;
    Forest().MapData()->sweepCount = 6;
    SaveNow();

    RestartGame();
    // Installed again for the restarted game before any frame runs.
    DateTimeTool::SetRunClock([] { return DateTime::Now(); }, [] { return true; });
    const auto& data = *Forest().MapData();
    EXPECT_FALSE(data.isFirstEnter);
    EXPECT_EQ(data.sweepCount, 6);
    ASSERT_EQ(data.forestInfoList.size(), 1u);
    // Refers to the live record in the loaded data, so changes made by the frames below show
    // through it.
    const auto& back = *data.forestInfoList[0];
    EXPECT_EQ(back.ticket, 5);
    EXPECT_TRUE(back.isCD);
    EXPECT_EQ(back.nextFinishTime, Unix(2024, 3, 5, 12));
    ASSERT_EQ(back.antInfoList.size(), 1u);
    EXPECT_EQ(back.antInfoList[0]->areaId, 12);
    EXPECT_DOUBLE_EQ(back.antInfoList[0]->finishTime, 1234.5);
    ASSERT_EQ(back.antInfoList[0]->antInfoList.size(), 1u);
    EXPECT_EQ(back.antInfoList[0]->antInfoList[0]->lv, 33);
    EXPECT_EQ(back.antInfoList[0]->antInfoList[0]->HP, IdleNum(4.5f, 2));

    // One second before the scheduled 12:00 the wait still runs, and at exactly 12:00 it ends.
    // This differs from the treasure rest, which must be past its end.
    engine::WallClock::SetNowLocal(2024, 3, 5, 11, 59, 59);
    runtime->RunFrames(1);
    EXPECT_TRUE(back.isCD);
    engine::WallClock::SetNowLocal(2024, 3, 5, 12, 0);
    runtime->RunFrames(1);
    EXPECT_FALSE(back.isCD);
}

TEST_F(ForestRecords, TheSceneMaySetOtherHoursButOnlyAscendingOnes) {
    Forest().ReadFields(engine::FieldReader(nlohmann::json{{"receiveTime", {6, 18}}}));
    EXPECT_EQ(Forest().receiveTime, (std::vector<int>{6, 18}));
    Forest().ReadFields(engine::FieldReader(nlohmann::json{{"receiveTime", {20, 9}}}));
    // The descending list is refused as a whole, and the hours accepted before it stay in force,
    // not the defaults.
    EXPECT_EQ(Forest().receiveTime, (std::vector<int>{6, 18}));
}

} // namespace
