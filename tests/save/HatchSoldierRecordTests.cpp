/*
 * Tests the saved records behind egg hatching, colony soldiers and the soul slots of dead
 * soldiers. The tests start from a loaded save, reach the live data through the manager
 * singletons, change it by hand or by a manager call, and read the same data back. Where
 * persistence matters, the test writes the save, restarts and fetches the data again, since a
 * restart brings fresh managers. Soldiers that die pass from the soldier lists to a soul slot, and
 * a revive hands them back through the colony ports, which a test double fills and records.
 */
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "HeroRecordFixture.h"
#include "events/HeroFightEvents.h"
#include "events/WorldEvents.h"
#include "save/records/SaveFightMgrs.h"
#include "save/records/SaveSpecialAntHatchMgrs.h"
#include "shell/entities/EntityExtension.h"

namespace {
using namespace Moru;
using savetest::Heard;

// The keys come out in the map's own order, so comparing with a vector checks the order of the
// lists as well as which ones exist.
std::vector<EggSpecialType> NestKeys(const SaveSpecialAntHatchInfo& hatch) {
    std::vector<EggSpecialType> keys;
    for (const auto& [kind, list] : hatch.nestList)
        keys.push_back(kind);
    return keys;
}

class HatchRecords : public savetest::HeroRecordGame {};

TEST_F(HatchRecords, TheFirstUseMakesTheThreeNestListsOnlyWhenThereAreNone) {
    EXPECT_TRUE(Player().hatchInfo.nestList.empty());
    // Called for its side effect: the first access to the manager fills the empty map, which the
    // line before has shown to hold nothing.
    SaveSpecialAntHatchInfoMgr::Instance();
    EXPECT_EQ(
        NestKeys(Player().hatchInfo),
        (std::vector<EggSpecialType>{EggSpecialType::normal, EggSpecialType::gold, EggSpecialType::orange}));

    // A save that holds any list keeps exactly what it holds.
    Player().hatchInfo.nestList.clear();
    // Indexing the cleared map creates the orange list alone. After the restart the manager's
    // first use finds one list, so it must not add the normal and gold ones.
    Player().hatchInfo.nestList[EggSpecialType::orange].push_back(std::make_shared<SaveSpecialNestInfo>());
    SaveNow();
    RestartGame();
    SaveSpecialAntHatchInfoMgr::Instance();
    EXPECT_EQ(NestKeys(Player().hatchInfo), std::vector<EggSpecialType>{EggSpecialType::orange});
    EXPECT_EQ(SaveSpecialAntHatchInfoMgr::Instance().GetTotalEggNumByType(EggSpecialType::orange), 1);
}

TEST_F(HatchRecords, EggCountsJoinTheStockAndTheNests) {
    auto& mgr = SaveSpecialAntHatchInfoMgr::Instance();
    auto& hatch = *mgr.SaveData();
    // The first entry is the stock of normal eggs. With the three nests added below, the normal
    // total is 6 + 3 = 9, one short of ten.
    hatch.nums = {6, 2, 0};
    for (int i = 0; i < 3; ++i)
        hatch.nestList[EggSpecialType::normal].push_back(std::make_shared<SaveSpecialNestInfo>());
    hatch.nestList[EggSpecialType::orange].push_back(std::make_shared<SaveSpecialNestInfo>());
    EXPECT_EQ(mgr.GetTotalEggNumByType(EggSpecialType::normal), 9);
    EXPECT_FALSE(mgr.IsFullTen());
    // One more normal egg makes 7 + 3 = 10 and turns the answer to true. Eggs of other kinds do
    // not help: all kinds together already stood at 12 when it was false.
    hatch.nums[0] = 7;
    EXPECT_TRUE(mgr.IsFullTen());
    // The count for the current kind differs from the total by kind. Orange reads 3, which equals
    // its one nest plus the 2 in the second stock entry, while gold reads 0.
    mgr.currentEggType = EggSpecialType::orange;
    EXPECT_EQ(mgr.GetCurrentEggNum(), 3);
    mgr.currentEggType = EggSpecialType::gold;
    EXPECT_EQ(mgr.GetCurrentEggNum(), 0);
}

TEST_F(HatchRecords, InitialStarsByQualityAndOccupyProgress) {
    auto& mgr = SaveSpecialAntHatchInfoMgr::Instance();
    struct Case {
        QualityType quality;
        int maxLevel;
        int star;
    };
    // The two Legend rows sit on either side of a limit: an occupy level of 15 still gives 3 stars
    // and 16 gives 4.
    const std::vector<Case> cases = {
        {QualityType::Legend, 15, 3}, {QualityType::Legend, 16, 4}, {QualityType::Rare, 0, 1},
        {QualityType::Epic, 30, 2},   {QualityType::Myth, 0, 8},    {QualityType::None, 0, 1},
    };
    for (const auto& c : cases) {
        // The level is written straight into the save before each call, so the manager has to read
        // it afresh each time.
        Player().occupyData.maxLevel = c.maxLevel;
        EXPECT_EQ(mgr.GetInitStar(c.quality), c.star) << EnumName(c.quality) << " at " << c.maxLevel;
    }
}

class SoldierRecords : public savetest::HeroRecordGame {
protected:
    // Fetched through the manager on each call, so that after a restart it reaches the reloaded
    // data and not a reference into the old save.
    SaveSoldierAntData& Soldiers() { return SaveFightMgr::Instance().SaveData()->saveSoldierAntData; }
};

TEST_F(SoldierRecords, SoldiersMoveBetweenHealthyAndWoundedLists) {
    Heard<SoldierNumChangeEventArgs> counted(*events);
    auto shortAnt = Soldiers().CreateShortAntData(1.f, 2.f, 3.f);
    auto remote = Soldiers().CreateRemoteAntData(0.f, 0.f, 0.f);
    EXPECT_EQ(shortAnt->Id, 1);
    EXPECT_EQ(remote->Id, 2);
    EXPECT_EQ(shortAnt->pos, glm::vec3(1.f, 2.f, 3.f));
    EXPECT_EQ(shortAnt->groupType, InsectGroupType::AttackAnt);
    EXPECT_EQ(shortAnt->needTime, 60);

    // Wounding the same soldier twice must list it once, or a later cure would leave a second
    // entry behind.
    Soldiers().SetInjuredShortData(shortAnt);
    Soldiers().SetInjuredShortData(shortAnt);
    EXPECT_EQ(Soldiers().shortInjuredAntLst.size(), 1u);
    EXPECT_EQ(shortAnt->healthState, HealthState::Injured);
    // The plain count and the membership test look at healthy soldiers, while the total also
    // includes the wounded.
    EXPECT_EQ(Soldiers().GetShortNum(), 0);
    EXPECT_EQ(Soldiers().GetTotalShortNum(), 1);
    EXPECT_FALSE(Soldiers().HaveSoldierData(shortAnt));

    // Set by hand as if a cure were under way. Curing has to clear both fields, with -1 standing
    // for no cure place.
    shortAnt->isCure = true;
    shortAnt->cureIndex = 2;
    Soldiers().CureInjuredData(shortAnt);
    EXPECT_EQ(shortAnt->healthState, HealthState::Health);
    EXPECT_FALSE(shortAnt->isCure);
    EXPECT_EQ(shortAnt->cureIndex, -1);
    EXPECT_TRUE(Soldiers().shortInjuredAntLst.empty());
    EXPECT_TRUE(Soldiers().HaveSoldierData(shortAnt));

    // A soldier that is not wounded stays where it is; the count is announced anyway.
    remote->cureIndex = 4;
    Soldiers().CureInjuredData(remote);
    EXPECT_EQ(remote->cureIndex, 4);
    EXPECT_EQ(Soldiers().GetRemoteNum(), 1);
    // Queued events reach the listener during a frame. Two have been sent by now, over two
    // creations, two woundings and two cures.
    runtime->RunFrames(1);
    EXPECT_EQ(counted.Events().size(), 2u);

    Soldiers().RemoveSoldierData(remote);
    EXPECT_EQ(Soldiers().GetTotalRemoteNum(), 0);
    EXPECT_EQ(Soldiers().GetShortNum(), 1);
}

// The colony side of a revive: the soldier system, the scene points and the room test.
class Colony : public ISoldierSystem, public IColonyPoints, public IRoomJumps {
public:
    // One request to show a soldier, with the kind taken from the function that was called. It
    // shares the record, so a test can check that the same object reaches the soldier list.
    struct Shown {
        bool remote;
        int serialId;
        std::shared_ptr<SaveSoldierAntDataBase> record;
        int nodeId;
    };
    class Entity : public ISoldierEntity {
    public:
        void StopMove(bool) override { ++stops; }
        void BornMoveLand(const glm::vec3& target) override { walkTo = target; }
        int stops = 0;
        glm::vec3 walkTo{0.f};
    };

    // The callback runs inside the call, so whatever the caller does with the entity is finished
    // when the call returns. All soldiers shown share the one entity.
    void CreateShortAnt(ShownCallback cb, int serialId, std::shared_ptr<SaveSoldierAntDataBase> record,
                        int nodeId) override {
        shown.push_back({false, serialId, record, nodeId});
        cb(entity);
    }
    void CreateRemoteAnt(ShownCallback cb, int serialId, std::shared_ptr<SaveSoldierAntDataBase> record,
                         int nodeId) override {
        shown.push_back({true, serialId, record, nodeId});
        cb(entity);
    }
    glm::vec3 AntSoulPoint() const override { return {4.f, 0.f, 4.f}; }
    glm::vec3 GetRemoteSoldierRandomPoint() override { return {9.f, 0.f, 1.f}; }
    bool JudgeJumpOfRoom(RoomType roomType) override { return roomType == RoomType::AntSoul && soulRoomDug; }

    // One object serves all three ports. After a restart the test installs a new one, whose list
    // of shown soldiers starts empty.
    static std::shared_ptr<Colony> Install() {
        auto colony = std::make_shared<Colony>();
        Port<ISoldierSystem>::Install(colony);
        Port<IColonyPoints>::Install(colony);
        Port<IRoomJumps>::Install(colony);
        return colony;
    }

    bool soulRoomDug = true;
    std::vector<Shown> shown;
    Entity entity;
};

TEST_F(SoldierRecords, DeadSoldiersTakeASoulSlotOnlyInADugRoomWithASlotFree) {
    auto colony = Colony::Install();
    auto& souls = SaveAntSoulMgr::Instance();
    auto& room = *souls.SoulData();
    room.slotCount = 2;
    room.waitTime = 600.f;

    colony->soulRoomDug = false;
    // With two slots free, the undug room is the one reason for the soldier to be turned away.
    souls.SetSoldierSoul(Soldiers().CreateShortAntData(0, 0, 0));
    EXPECT_TRUE(room.infoLst.empty());

    colony->soulRoomDug = true;
    auto dying = Soldiers().CreateShortAntData(0, 0, 0);
    dying->starNum = 2;
    souls.SetSoldierSoul(dying);
    souls.SetSoldierSoul(Soldiers().CreateRemoteAntData(0, 0, 0));
    souls.SetSoldierSoul(Soldiers().CreateRemoteAntData(0, 0, 0)); // no slot left
    ASSERT_EQ(room.infoLst.size(), 2u);
    // The slot stores the moment the wait ends, not the time left: the start of the test clock
    // plus the 600 seconds of waiting.
    EXPECT_DOUBLE_EQ(room.infoLst[0]->finishTime, double(StartSeconds) + 600.0);
    EXPECT_EQ(room.infoLst[0]->soldierAntType, AntType::Short);
    EXPECT_EQ(room.infoLst[1]->soldierAntType, AntType::Remote);

    // Turning the waiting soldier into souls keeps its slot but drops its record. The star 2
    // soldier gives 3 souls.
    souls.AntSoulTransformation(*room.infoLst[0]);
    EXPECT_TRUE(room.infoLst[0]->isSoul);
    EXPECT_EQ(room.infoLst[0]->soulNum, 3);
    EXPECT_EQ(room.infoLst[0]->soldierData, nullptr);

    // Without the colony's room test nobody knows the room is dug.
    Port<IRoomJumps>::Install(nullptr);
    // Ten slots rule out a full room as the reason for the refusal that follows.
    room.slotCount = 10;
    souls.SetSoldierSoul(Soldiers().CreateShortAntData(0, 0, 0));
    EXPECT_EQ(room.infoLst.size(), 2u);
}

TEST_F(SoldierRecords, AWaitingSoldierRevivedAfterARestartComesBackAsItsOwnKind) {
    auto colony = Colony::Install();
    SaveAntSoulMgr::Instance().SoulData()->slotCount = 203; // slots bought
    auto remote = Soldiers().CreateRemoteAntData(0, 0, 0);
    // Star and combat value are set to distinct values, so that finding them after the reload
    // shows they came from the save.
    remote->starNum = 4;
    remote->CE = IdleNum(1.5f, 1);
    // Taken off the colony's list before it waits, so that the one entry found after the revive
    // must be the revived soldier.
    Soldiers().RemoveSoldierData(remote);
    SaveAntSoulMgr::Instance().SetSoldierSoul(remote);
    SaveNow();

    RestartGame();
    colony = Colony::Install();
    EntityExtension::ResetForTests();
    // Gone before the next restart takes its event service.
    auto counted = std::make_optional<Heard<SoldierNumChangeEventArgs>>(*events);
    auto& room = *SaveAntSoulMgr::Instance().SoulData();
    EXPECT_EQ(room.slotCount, 203);
    ASSERT_EQ(room.infoLst.size(), 1u);
    SaveAntSoulMgr::Instance().ReviveSoldierAnt(*room.infoLst[0]);

    ASSERT_EQ(colony->shown.size(), 1u);
    const auto& shown = colony->shown[0];
    EXPECT_TRUE(shown.remote);
    // The slot holds the record by its base type, so the loader must rebuild the remote kind for
    // this cast to succeed.
    EXPECT_NE(std::dynamic_pointer_cast<SaveRemoteAntData>(shown.record), nullptr);
    EXPECT_EQ(shown.record->Id, remote->Id);
    EXPECT_EQ(shown.record->starNum, 4);
    EXPECT_EQ(shown.record->CE, IdleNum(1.5f, 1));
    EXPECT_EQ(shown.record->healthState, HealthState::Health);
    // The soldier is born at the soul point and then walks to the random point for remote
    // soldiers, both given by the test colony.
    EXPECT_EQ(shown.record->pos, glm::vec3(4.f, 0.f, 4.f));
    EXPECT_EQ(shown.nodeId, 12);
    EXPECT_EQ(shown.serialId, -1);
    EXPECT_EQ(colony->entity.stops, 1);
    EXPECT_EQ(colony->entity.walkTo, glm::vec3(9.f, 0.f, 1.f));
    runtime->RunFrames(1);
    EXPECT_EQ(counted->Events().size(), 1u);
    EXPECT_NE(room.infoLst[0]->soldierData, nullptr); // the slot is the caller's to settle

    // The revived soldier is one of the colony's again, and a restart keeps it.
    ASSERT_EQ(Soldiers().remoteAntLst.size(), 1u);
    // The list must hold the very object that was shown, or later changes to the soldier would
    // miss the save.
    EXPECT_EQ(Soldiers().remoteAntLst[0], shown.record);
    room.infoLst.clear(); // as the ant-soul form settles the slot
    SaveNow();
    counted.reset();
    RestartGame();
    ASSERT_EQ(Soldiers().remoteAntLst.size(), 1u);
    EXPECT_EQ(Soldiers().remoteAntLst[0]->Id, remote->Id);
    EXPECT_EQ(Soldiers().remoteAntLst[0]->starNum, 4);
    EXPECT_EQ(Soldiers().remoteAntLst[0]->healthState, HealthState::Health);
}

TEST_F(SoldierRecords, TheSoulManagerTakesTheNextWorldsRoomOnARebirth) {
    Colony::Install();
    auto& souls = SaveAntSoulMgr::Instance();
    auto* firstRoom = souls.SoulData().get();
    souls.SetSoldierSoul(Soldiers().CreateShortAntData(0, 0, 0));

    // The world id changes before the events fire, so that handlers looking up the current world
    // find the second one.
    Player().curWorldId = 2;
    events->FireNow(this, RebornWorldStartEventArgs::Create());
    events->FireNow(this, RebornWorldOfSaveEventArgs::Create());
    ASSERT_NE(souls.SoulData().get(), firstRoom);
    // Comparing addresses shows that the manager works on the room inside the world's record and
    // not on a copy.
    EXPECT_EQ(souls.SoulData().get(), &SavePlayerMgr::Instance().GetWorldData(2)->roomAntSoulData);
    souls.SetSoldierSoul(Soldiers().CreateShortAntData(0, 0, 0));
    EXPECT_EQ(souls.SoulData()->infoLst.size(), 1u);
    EXPECT_EQ(SavePlayerMgr::Instance().GetWorldData(1)->roomAntSoulData.infoLst.size(), 1u);
}

} // namespace
