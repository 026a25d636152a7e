/*
 * Boots the game on copied content and checks what handing out awards does to the saved data. The
 * tests write starting values straight into the shared world record, pass an award kind with its
 * amount as text to the award manager, and read the record again. They cover plain additions,
 * amounts that are refused, limits, the events that follow, and next-level amounts scaled by room
 * factors. The last test builds fly icons from award kinds, item ids and table cells, without
 * handing anything out.
 */
#include <functional>
#include <string>
#include <vector>

#include "engine/Scene.h"
#include "events/ColonyEvents.h"
#include "events/FightEvents.h"
#include "events/RecordEvents.h"
#include "framework/EventPool.h"
#include "framework/Framework.h"
#include "meta/AwardMgr.h"
#include "save/archive/SavePlayerMgr.h"
#include "save/records/SaveBagMgr.h"
#include "save/records/SaveRoomStoreMgrs.h"
#include "save/records/SaveWorldData.h"
#include "save/records/SaveWorldMgr.h"
#include "shell/GameMgr.h"
#include "shell/forms/UIFlyIconData.h"
#include "tables/managers/TableManagers.h"
#include "tables/rows/ColonyRows.h"
#include "support/GameHarness.h"

namespace metatest {
namespace {

using Moru::AwardType;

class AwardMgrTest : public harness::GameTest {
protected:
    // The order matters: content must be in place and the test forms chosen before Boot. A failed
    // assertion in SetUp keeps the test body from running, so no test works on a half-built scene.
    void SetUp() override {
        harness::GameTest::SetUp();
        ASSERT_TRUE(content->CopyGameContent());
        content->UseTestMainForms();
        Boot();
        ASSERT_TRUE(RunUntil(
            [] {
                // The manager may not exist yet in the first frames, so a null result counts as
                // not built and the waiting goes on.
                auto* mgr = engine::Query::FindComponent<Moru::GameMgr>();
                return mgr && mgr->IsSceneBuilt();
            },
            3000));
    }
    // Returns the live record, so writing through it sets up a test and reading it shows the
    // effect of an award.
    static Moru::SaveWorldData& W() { return *Moru::SaveWorldMgr::Instance().SaveData(); }
};

// Each award kind with its amount text, the value it changes read before and after.
TEST_F(AwardMgrTest, EveryAwardKindChangesItsOwnValue) {
    // The amount is text because that is what PutAward takes. The same read runs before and after
    // the award, and change is the expected difference, zero where nothing may be added.
    struct Case {
        AwardType type;
        std::string amount;
        std::function<double()> read;
        double change;
    };
    auto& bag = Moru::SaveBagMgr::Instance();
    // Some rows expect more than an addition. FightingCapacity "6" adds 6 but "6|1" adds nothing,
    // FreeEggTime "30" lowers the waiting time by 30, and a bag item given without an id leaves
    // the diamonds alone. Unreadable or empty amounts change nothing either.
    const std::vector<Case> cases = {
        {AwardType::Diamond, "7", [&] { return double(bag.GetDiamond()); }, 7},
        {AwardType::AntWorkMoveRate, "0.5", [] { return W().saveWorkAntData.antWorkMoveSpeedRate; }, 0.5},
        {AwardType::AntWorkDigRate, "0.25", [] { return W().saveWorkAntData.antWorkDigSpeedRate; }, 0.25},
        {AwardType::AntWorkCollectRate, "1", [] { return W().saveWorkAntData.antWorkCollectSpeedRate; }, 1},
        {AwardType::AntSoldierMoveRate, "2",
         [] { return Moru::SavePlayerMgr::Instance().SaveData()->AntSoldierMoveSpeedRate; }, 2},
        {AwardType::MedicalCapacity, "3", [] { return double(W().roomMedicalData.capacity); }, 3},
        {AwardType::MedicalWoundedRate, "1.5", [] { return W().roomMedicalData.woundedRate; }, 1.5},
        {AwardType::AntNumLimit, "4", [] { return double(W().roomQueen.workAntLimit); }, 4},
        {AwardType::HatchRate, "5", [] { return double(W().roomHatch.hatchSpeedRate); }, 5},
        {AwardType::FightingCapacity, "6", [] { return double(W().roomHall.CEAddition); }, 6},
        {AwardType::FightingCapacity, "6|1", [] { return double(W().roomHall.CEAddition); }, 0},
        {AwardType::HoneydewNum, "2", [] { return double(W().roomHall.hondewNum); }, 2},
        {AwardType::Offline, "120", [] { return double(W().roomHall.offlineWorkTimeAdd); }, 120},
        {AwardType::Honey, "3", [] { return double(Moru::SavePlayerMgr::Instance().HoneydewNum()); }, 3},
        {AwardType::Honey, "0", [] { return double(Moru::SavePlayerMgr::Instance().HoneydewNum()); }, 0},
        {AwardType::FoodPowerUp, "0.75", [] { return W().roomHall.foodPowerUp; }, 0.75},
        {AwardType::FreeEggTime, "30", [] { return double(W().roomSpecialHatchData.waitTime[2]); }, -30},
        {AwardType::BagItem, "5", [&] { return double(bag.GetDiamond()); }, 0},
        {AwardType::Diamond, "lots", [&] { return double(bag.GetDiamond()); }, 0},
        {AwardType::MedicalCapacity, "", [] { return double(W().roomMedicalData.capacity); }, 0},
    };
    // All cases share one running game, so earlier awards stay in effect. Comparing differences
    // instead of totals keeps the rows independent of their order.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(EnumName(c.type)) + " '" + c.amount + "'");
        const double before = c.read();
        Moru::AwardMgr::Instance().PutAward(c.type, c.amount);
        EXPECT_NEAR(c.read() - before, c.change, 1e-5);
    }
    // The text "lots" must be reported and not silently taken as zero.
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "amount is not a whole number: lots"));
}

TEST_F(AwardMgrTest, LimitsHoldAndTheOfflineChangeIsHeardAtOnce) {
    auto& medical = W().roomMedicalData;
    // 80 + 15 would be 95, so the rate stops at its limit of 90 and the overrun is logged.
    medical.cureRate = 80.f;
    Moru::AwardMgr::Instance().PutAward(AwardType::MedicalCureRate, "15");
    EXPECT_FLOAT_EQ(medical.cureRate, 90.f);
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "cureRate:"));

    auto& camp = W().roomTrainCampData;
    // Both ends of the range are tried: 18 + 5 = 23 is held at 20, and 2 - 5 = -3 is held at 0.
    camp.remoteSoldierLimit = 18;
    camp.shortSoldierLimit = 2;
    Moru::AwardMgr::Instance().PutAward(AwardType::RemoteAntTrainNumLimit, "5");
    Moru::AwardMgr::Instance().PutAward(AwardType::ShortAntTrainNumLimit, "-5");
    EXPECT_EQ(camp.remoteSoldierLimit, 20);
    EXPECT_EQ(camp.shortSoldierLimit, 0);

    int heard = 0;
    framework::Svc<framework::EventPool>()->Subscribe<Moru::OfflineNumChangeEventArgs>(
        [&](Moru::OfflineNumChangeEventArgs&) { ++heard; });
    // No frame runs between the award and the check, so the event must reach the subscriber inside
    // PutAward itself.
    Moru::AwardMgr::Instance().PutAward(AwardType::Offline, "10");
    EXPECT_EQ(heard, 1);

    const Moru::IdleNum plant = W().roomHall.plantPowerUp;
    // Large amounts come as number text with a unit part; the award must read "2_1" just as
    // IdleNum does.
    Moru::AwardMgr::Instance().PutAward(AwardType::PlantPowerUp, "2_1");
    EXPECT_EQ(W().roomHall.plantPowerUp, plant + Moru::IdleNum("2_1"));
}

} // namespace
} // namespace metatest

namespace metatest {
namespace {

using Moru::AwardType;

// The award cases that carry a rule of their own beyond "add the amount".
TEST_F(AwardMgrTest, CureRateUnderTheCapLogsNothingAndBarredCapacityStillRefreshes) {
    // 30 + 50 = 80 stays below the limit of 90, so the full amount counts and no error may be
    // logged.
    W().roomMedicalData.cureRate = 30.f;
    Moru::AwardMgr::Instance().PutAward(AwardType::MedicalCureRate, "50");
    EXPECT_FLOAT_EQ(W().roomMedicalData.cureRate, 80.f);
    EXPECT_FALSE(log->Contains(engine::LogType::Error, "cureRate:"));

    int changes = 0;
    framework::Svc<framework::EventPool>()->Subscribe<Moru::CEChangeEventArgs>(
        [&](Moru::CEChangeEventArgs&) { ++changes; });
    const int before = W().roomHall.CEAddition;
    Moru::AwardMgr::Instance().PutAward(AwardType::FightingCapacity, "1|2");
    // Unlike the offline event, this one is given two frames to arrive. At least one is asked for,
    // as the exact number is not part of the rule.
    Frames(2);
    EXPECT_EQ(W().roomHall.CEAddition, before);
    EXPECT_GE(changes, 1) << "the soldier stats are recomputed and announced";

    auto player = Moru::SavePlayerMgr::Instance().SaveData();
    // Taken before the award, because both the waiting times and the running finish times must
    // move by the same 600 in all three slots.
    std::vector<int64_t> waits, finishes;
    for (int i = 0; i < 3; ++i) {
        waits.push_back(int64_t(W().roomSpecialHatchData.waitTime[i]));
        finishes.push_back(int64_t(player->hatchInfo.finishTime[i]));
    }
    Moru::AwardMgr::Instance().PutAward(AwardType::FreeEggTime, "600");
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(int64_t(W().roomSpecialHatchData.waitTime[i]), waits[size_t(i)] - 600) << i;
        EXPECT_EQ(int64_t(player->hatchInfo.finishTime[i]), finishes[size_t(i)] - 600) << i;
    }
}

TEST_F(AwardMgrTest, NextLevelAmountsFollowTheRoomFactors) {
    auto& mgr = Moru::AwardMgr::Instance();
    // The factors differ so that a mix-up between rooms shows in the result.
    W().saveRoomPlantStoreData.doubleNum = 2;
    W().saveRoomMeatStoreData.doubleNum = 3;
    W().roomSoldierData.doubleNum = 1;
    W().roomAntWorkData.doubleNum = 1.5f;
    // The amount is level times 10 times the room's factor: 3 x 10 x 2 = 60 here, 3 x 10 x 3 = 90
    // for meat, 4 x 10 x 1 = 40 for fighting and 2 x 10 x 1.5 = 30 for carrying. A kind without
    // such a rule gives zero.
    EXPECT_EQ(mgr.GetAwardNextLevel(AwardType::PlantStoreCapacity, 3), Moru::IdleNum(60, 0, 0, 0));
    EXPECT_EQ(mgr.GetAwardNextLevel(AwardType::MeatStoreCapacity, 3), Moru::IdleNum(90, 0, 0, 0));
    EXPECT_EQ(mgr.GetAwardNextLevel(AwardType::FightingCapacity, 4), Moru::IdleNum(40, 0, 0, 0));
    EXPECT_EQ(mgr.GetAwardNextLevel(AwardType::CarryCapacity, 2), Moru::IdleNum(30, 0, 0, 0));
    EXPECT_EQ(mgr.GetAwardNextLevel(AwardType::Diamond, 3), Moru::IdleNum());
    // These two ignore the factors set above: 7 gives 70, not 105 with the worker factor of 1.5.
    EXPECT_EQ(mgr.GetCarryPlantAward(7), Moru::IdleNum(70, 0, 0, 0));
    EXPECT_EQ(mgr.GetCarryMeatAward(2), Moru::IdleNum(20, 0, 0, 0));
}

// The fly icon built from an award kind takes the first row of that kind; the food, meat
// and diamond rows fly their own icon and the bag-item row shows the item.
TEST_F(AwardMgrTest, FlyIconsFromAwardKindsAndItems) {
    // The item id passed is 0, yet the icon ends up with 11, so the id comes from the award kind's
    // row.
    const Moru::UIFlyIconData food(AwardType::FoodNum, "1_1", 0);
    EXPECT_EQ(food.itemId, 11);
    EXPECT_EQ(food.iconName, "Award/fly_FoodNum");
    EXPECT_EQ(food.num, "1_1");
    const Moru::UIFlyIconData rate(AwardType::AntWorkDigRate, "0.1", 0);
    EXPECT_EQ(rate.iconName, "Award/task_AntWorkDigRate");
    EXPECT_EQ(rate.awardType, AwardType::AntWorkDigRate);

    const auto* item = Moru::TableManagers::RowOf<Moru::Rows::DRItem>(412);
    ASSERT_NE(item, nullptr);
    const Moru::UIFlyIconData bag(AwardType::BagItem, "3", 412);
    EXPECT_EQ(bag.itemId, 412);
    EXPECT_EQ(bag.iconName, item->Icon());

    // No row has kind 99, so nothing passed in is kept: amount and item id stay at their defaults,
    // and the kind reads FoodNum.
    const Moru::UIFlyIconData none(AwardType(99), "5", 3);
    EXPECT_TRUE(none.num.empty());
    EXPECT_TRUE(none.iconName.empty());
    EXPECT_EQ(none.awardType, AwardType::FoodNum);
    EXPECT_EQ(none.itemId, 0);

    // A cell split into parts gives the item id first and the amount third; the award kind comes
    // from the item's row.
    const Moru::UIFlyIconData cell(std::vector<std::string>{"412", "x", "7"});
    EXPECT_EQ(cell.itemId, 412);
    EXPECT_EQ(cell.num, "7");
    EXPECT_EQ(cell.awardType, item->AwardType());
    // An unknown item must leave the icon name empty and log the id, not fail.
    const Moru::UIFlyIconData missing(987654, "1");
    EXPECT_TRUE(missing.iconName.empty());
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "no item row 987654"));
}

} // namespace
} // namespace metatest
