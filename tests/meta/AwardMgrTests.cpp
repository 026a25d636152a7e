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
#include "support/GameHarness.h"

namespace metatest {
namespace {

using Moru::AwardType;

class AwardMgrTest : public harness::GameTest {
protected:
    void SetUp() override {
        harness::GameTest::SetUp();
        ASSERT_TRUE(content->CopyGameContent());
        content->UseTestMainForms();
        Boot();
        ASSERT_TRUE(RunUntil(
            [] {
                auto* mgr = engine::Query::FindComponent<Moru::GameMgr>();
                return mgr && mgr->IsSceneBuilt();
            },
            3000));
    }
    static Moru::SaveWorldData& W() { return *Moru::SaveWorldMgr::Instance().SaveData(); }
};

// Each award kind with its amount text, the value it changes read before and after.
TEST_F(AwardMgrTest, EveryAwardKindChangesItsOwnValue) {
    struct Case {
        AwardType type;
        std::string amount;
        std::function<double()> read;
        double change;
    };
    auto& bag = Moru::SaveBagMgr::Instance();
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
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(EnumName(c.type)) + " '" + c.amount + "'");
        const double before = c.read();
        Moru::AwardMgr::Instance().PutAward(c.type, c.amount);
        EXPECT_NEAR(c.read() - before, c.change, 1e-5);
    }
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "amount is not a whole number: lots"));
}

TEST_F(AwardMgrTest, LimitsHoldAndTheOfflineChangeIsHeardAtOnce) {
    auto& medical = W().roomMedicalData;
    medical.cureRate = 80.f;
    Moru::AwardMgr::Instance().PutAward(AwardType::MedicalCureRate, "15");
    EXPECT_FLOAT_EQ(medical.cureRate, 90.f);
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "cureRate:"));

    auto& camp = W().roomTrainCampData;
    camp.remoteSoldierLimit = 18;
    camp.shortSoldierLimit = 2;
    Moru::AwardMgr::Instance().PutAward(AwardType::RemoteAntTrainNumLimit, "5");
    Moru::AwardMgr::Instance().PutAward(AwardType::ShortAntTrainNumLimit, "-5");
    EXPECT_EQ(camp.remoteSoldierLimit, 20);
    EXPECT_EQ(camp.shortSoldierLimit, 0);

    int heard = 0;
    framework::Svc<framework::EventPool>()->Subscribe<Moru::OfflineNumChangeEventArgs>(
        [&](Moru::OfflineNumChangeEventArgs&) { ++heard; });
    Moru::AwardMgr::Instance().PutAward(AwardType::Offline, "10");
    EXPECT_EQ(heard, 1);

    const Moru::IdleNum plant = W().roomHall.plantPowerUp;
    Moru::AwardMgr::Instance().PutAward(AwardType::PlantPowerUp, "2_1");
    EXPECT_EQ(W().roomHall.plantPowerUp, plant + Moru::IdleNum("2_1"));
}

} // namespace
} // namespace metatest
