/*
 * Checks room upgrades from order to level rise inside the running colony: the bar, the countdown,
 * the saved state and the rewards. Each test prepares the content, starts the colony, puts a room
 * into a known state and hands it to the timer, then reads the result from the save data and the
 * room's marker. Two clocks matter: Seconds moves the wall clock along with the frames, while
 * Frames alone leaves it frozen. Restart ends and resumes the game in between, so the later tests
 * see only what the save carries over.
 */
#include <functional>
#include <sstream>
#include <vector>

#include "ColonyUiTest.h"
#include "colony/rooms/RoomHallSystem.h"
#include "colony/rooms/RoomSystems.h"
#include "combat/effects/Effect.h"
#include "core/GameDataUtils.h"
#include "events/ColonyEvents.h"
#include "events/SaveEvents.h"
#include "framework/EventPool.h"
#include "framework/Framework.h"
#include "platform/PlatformSystems.h"

namespace uitest {
namespace {

using Moru::RoomState;
using Moru::RoomType;

// Records what the event pool reports, so that a test can count upgrades and saves as well as read
// levels. Nothing is recorded until Listen is called, which the tests do just before the stretch
// they want to count.
class UpgradeTimerTest : public ColonyUiTest {
protected:
    // Every room upgrade event, with whether it came inside RoomLvUpFinish.
    void Listen() {
        framework::Svc<framework::EventPool>()->Subscribe<Moru::RoomUpgradeEventArgs>(
            [this](Moru::RoomUpgradeEventArgs& a) {
                // The values are copied out of the event, so the tests can still check them after
                // the handler has returned.
                events.push_back({a.roomType, a.UpNum});
            });
        framework::Svc<framework::EventPool>()->Subscribe<Moru::SaveEventArgs>(
            [this](Moru::SaveEventArgs&) { ++saves; });
    }
    // Hides the base version to drop the upgrades seen before the restart. The saves counter is
    // left as it is, so a test that counts saves has to subscribe after its restart.
    void Restart(double closedSeconds) {
        ColonyUiTest::Restart(closedSeconds);
        events.clear();
    }
    struct Seen {
        RoomType room;
        int upNum;
    };
    std::vector<Seen> events;
    int saves = 0;
};

TEST_F(UpgradeTimerTest, SixtySecondsShowHalfABarAndTheCountdownThenTheLevelRisesAfterTheEnd) {
    Prepare(true);
    StartColony();
    auto& hall = World().roomHall;
    // The room is put into the finished-digging state by hand, so the upgrade can start without
    // playing through the dig.
    hall.roomState = RoomState::DigFinish;
    const int level = hall.levelNum();
    Moru::UIRoom* marker = Marker(RoomType::Hall);
    ASSERT_NE(marker, nullptr);
    Timer().SetRoomLevelUp(RoomType::Hall, 60);
    EXPECT_EQ(hall.roomState, RoomState::Upgrading);
    EXPECT_TRUE(UiDriver::Shown(UiDriver::Find(marker->gameObject(), "Upgrading")));

    // Half of the 60 seconds: the bar should stand at 30 / 60 = 0.5 with 30 seconds on the
    // countdown.
    Seconds(30.f);
    EXPECT_NEAR(UiDriver::FillOf(UiDriver::Find(marker->gameObject(), "Upgrading/progressImg")), 0.5f, 0.02f);
    EXPECT_EQ(UiDriver::TextOf(UiDriver::Find(marker->gameObject(), "Upgrading/Text (TMP)")), "00:30");
    EXPECT_TRUE(UiDriver::Shown(UiDriver::Find(marker->gameObject(), "Upgrading/Image")));

    // 30 + 29.1 = 59.1 seconds have passed, so 0.9 are left: the image is already hidden, but the
    // level must not have moved yet.
    Seconds(29.1f); // under a second left
    EXPECT_FALSE(UiDriver::Shown(UiDriver::Find(marker->gameObject(), "Upgrading/Image")));
    EXPECT_EQ(hall.levelNum(), level);

    // Subscribing this late keeps the count to the finish itself. The next second brings the total
    // to 60.1, just past the end.
    Listen();
    Seconds(1.f);
    EXPECT_EQ(hall.levelNum(), level + 1);
    EXPECT_EQ(hall.roomState, RoomState::UpgradeFinish);
    EXPECT_FALSE(UiDriver::Shown(UiDriver::Find(marker->gameObject(), "Upgrading")));
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].room, RoomType::Hall);
}

// A zero duration, and a driven room whose duration the timer never heard of, aim the
// bar at full instead of dividing by zero: the upgrade ends once the bar has climbed,
// although the wall clock stands still.
TEST_F(UpgradeTimerTest, NoDurationFinishesOnceTheBarHasClimbedWithTheClockStandingStill) {
    Prepare(true);
    StartColony();
    EXPECT_EQ(Moru::UIMapRoomLevelUp::BarTarget(0.0, 0), 1.f);
    EXPECT_EQ(Moru::UIMapRoomLevelUp::BarTarget(-5.0, 0), 1.f);

    auto& queen = World().roomQueen;
    queen.roomState = RoomState::DigFinish;
    const int level = queen.levelNum();
    Timer().SetRoomLevelUp(RoomType::Queen, 0);
    EXPECT_FALSE(UiDriver::Shown(UiDriver::Find(Marker(RoomType::Queen)->gameObject(), "Upgrading")));
    Frames(30); // 0.7 per second: not yet full after one second of frames
    EXPECT_EQ(queen.levelNum(), level);
    // Another 30 frames would bring the climb to 2 x 0.7 = 1.4, past the full bar at 1, so the
    // level must have risen by now.
    Frames(30);
    EXPECT_EQ(queen.levelNum(), level + 1);

    // The hatch is set to upgrading directly instead of through SetRoomLevelUp, and its duration
    // entry is erased. Its finish time lies 100 seconds ahead on a frozen clock, so only the full
    // bar can end this upgrade.
    auto& hatch = World().roomHatch;
    hatch.roomState = RoomState::Upgrading;
    hatch.roomFinishTime = Moru::GameDataUtils::GetCurDayTotalSecondsDouble() + 100;
    Timer().upTimeDic.erase(RoomType::Hatch);
    const int hatchLevel = hatch.levelNum();
    Frames(60);
    EXPECT_EQ(hatch.levelNum(), hatchLevel + 1);
}

TEST_F(UpgradeTimerTest, ASoldierRoomUpgradeOfThreeLevelsEndsThreeHigherWithOneEvent) {
    Prepare(true);
    StartColony();
    auto& soldier = World().roomSoldierData;
    // The soldier room takes its step from upNum: 10 + 3 = 13. The single event has to carry the
    // 3, rather than three events carrying one level each.
    soldier.SetLevelNum(10);
    soldier.upNum = 3;
    soldier.roomState = RoomState::DigFinish;
    Listen();
    Timer().SetRoomLevelUp(RoomType::SoldierAnt, 5);
    // Two seconds more than the upgrade takes, which leaves the bar time to fill after the clock
    // has reached the end.
    Seconds(7.f);
    EXPECT_EQ(soldier.levelNum(), 13);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].upNum, 3);
}

TEST_F(UpgradeTimerTest, AfterARestartPastTheEndTheBarClimbsAndTheLevelRisesOnceWithItsRewards) {
    Prepare(true);
    StartColony();
    auto* hall = &World().roomHall;
    hall->roomState = RoomState::DigFinish;
    hall->SetLevelNum(1);
    Timer().SetRoomLevelUp(RoomType::Hall, 60);
    // 600 seconds away is far beyond the 60 of the upgrade, so it is already over by the clock
    // when the game returns. The room must still load as upgrading, because the level rises only
    // once the bar has climbed.
    Restart(600.0);
    // Taken again after the restart, so that the checks read the reloaded record and not the one
    // from before.
    hall = &World().roomHall;
    ASSERT_EQ(hall->roomState, RoomState::Upgrading);
    // The duration now comes from the table and not from the 60 given to SetRoomLevelUp before the
    // restart.
    EXPECT_EQ(Timer().upTimeDic[RoomType::Hall], 1); // the hall row of level 1
    const int offline = hall->offlineWorkTimeAdd;
    Moru::ArchiveMgr::Existing()->remainTime = 0.f;
    Listen();
    Moru::UIRoom* marker = Marker(RoomType::Hall);
    Seconds(1.f);
    EXPECT_NEAR(marker->BarFill(), 0.7f, 0.05f);
    EXPECT_EQ(hall->levelNum(), 1);
    EXPECT_TRUE(events.empty());
    // At 0.7 per second a full bar needs about 1.43 seconds, so these two finish it. The two
    // seconds further down would reveal a second rise or a second event.
    Seconds(2.f);
    EXPECT_EQ(hall->levelNum(), 2);
    EXPECT_EQ(hall->offlineWorkTimeAdd, offline + 300); // the row's one reward, once
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(saves, 1);
    Seconds(2.f);
    EXPECT_EQ(hall->levelNum(), 2);
    EXPECT_EQ(events.size(), 1u);
}

TEST_F(UpgradeTimerTest, AfterARestartBeforeTheEndBarAndCountdownResume) {
    Prepare(true);
    StartColony();
    World().roomHall.roomState = RoomState::DigFinish;
    World().roomHall.SetLevelNum(3); // its row takes 10 s
    // The same 10 seconds as in the table row, so the share of the bar means the same before and
    // after the restart.
    Timer().SetRoomLevelUp(RoomType::Hall, 10);
    Restart(4.0);
    Seconds(2.f); // the timer starts half a second after the colony, then climbs to the share
    Moru::UIRoom* marker = Marker(RoomType::Hall);
    // Worked out from the saved finish time: 4 seconds away and 2 running leave about 4 of 10,
    // which puts the bar near 1 - 4 / 10 = 0.6.
    const double left = World().roomHall.roomFinishTime - Moru::GameDataUtils::GetCurDayTotalSecondsDouble();
    EXPECT_NEAR(marker->BarFill(), 1.f - float(left) / 10.f, 0.05f);
    EXPECT_EQ(UiDriver::TextOf(UiDriver::Find(marker->gameObject(), "Upgrading/Text (TMP)")), "00:04");
    EXPECT_TRUE(UiDriver::Shown(UiDriver::Find(marker->gameObject(), "Upgrading")));
}

// The medical room's first row clears a pile of clutter: after a restart the clean-sun
// effect over it runs only for what is left of the upgrade, and not at all once it is over.
TEST_F(UpgradeTimerTest, AfterARestartTheCleanSunShowsForTheRemainingSecondsOnly) {
    Prepare(true);
    StartColony();
    auto& medical = World().roomMedicalData;
    medical.roomState = RoomState::DigFinish;
    medical.SetLevelNum(1);
    Timer().SetRoomLevelUp(RoomType::Medical, 60);
    Restart(20.0);
    Seconds(1.f);
    std::vector<Moru::Effect*> suns;
    for (auto* e : engine::Query::FindAllComponents<Moru::Effect>())
        if (e->m_EffectData && e->m_EffectData->EntityId() == Moru::UIMapRoomLevelUp::SunEffectId)
            suns.push_back(e);
    ASSERT_EQ(suns.size(), 1u);
    // Shown half a second after the colony started, 20.5 s into the upgrade.
    EXPECT_NEAR(suns[0]->m_EffectData->KeepTime(), 39.5f, 0.6f);
    EXPECT_EQ(Timer().effectDic.count(RoomType::Medical), 1u);

    // 20 + 1 + 60 = 81 seconds have now passed since the order, more than the 60 it takes, so no
    // clean-sun effect may come back.
    Restart(60.0);
    Seconds(1.f);
    for (auto* e : engine::Query::FindAllComponents<Moru::Effect>())
        EXPECT_NE(e->m_EffectData->EntityId(), Moru::UIMapRoomLevelUp::SunEffectId);
}

// Each room's level step grows the decorations its table row names in the room's model.
TEST_F(UpgradeTimerTest, ALevelStepGrowsTheRowsDecorationsInTheRoomsModel) {
    Prepare(true);
    StartColony();
    auto& w = World();
    w.roomHall.firstRoomLock = false;
    w.roomHall.roomState = RoomState::DigFinish;
    w.roomHall.SetLevelNum(3);
    w.roomAntWorkData.roomState = RoomState::DigFinish;
    w.roomAntWorkData.SetLevelNum(24);
    w.roomSpecialHatchData.roomState = RoomState::DigFinish;
    w.roomSpecialHatchData.canUse = true;
    w.roomSpecialHatchData.SetLevelNum(5);
    w.digData.canDigPosLst = {7};
    w.digData.areadyDigPosLst = {7}; // the special hatch room is dug: its model shows
    // No time passes, but the levels were written straight into the save data. Starting again
    // builds the models from them, with the next decoration still hidden, as the loop checks
    // first.
    Restart(0.0);
    struct Case {
        RoomType room;
        std::function<engine::Transform*()> model;
        const char* decoration;
    };
    const Case cases[] = {
        {RoomType::Hall, [] { return Moru::RoomHallSystem::Existing()->entity->transform(); }, "Deco03"},
        {RoomType::WorkAnt, [] { return Moru::RoomAntWorkSystem::Existing()->entity->transform(); },
         "Deco025"},
        {RoomType::SpecialHatch,
         [] { return Moru::RoomSpecialAntHatchSystem::Existing()->entity->transform(); }, "Deco05"},
    };
    // The model functions above dereference these entities when the loop calls them, so a missing
    // one has to stop the test here.
    ASSERT_TRUE(Moru::RoomHallSystem::Existing()->entity);
    ASSERT_TRUE(Moru::RoomAntWorkSystem::Existing()->entity);
    ASSERT_TRUE(Moru::RoomSpecialAntHatchSystem::Existing()->entity);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(EnumName(c.room)));
        engine::Transform* deco = c.model()->FindChild(c.decoration);
        ASSERT_NE(deco, nullptr);
        EXPECT_FALSE(deco->gameObject()->IsActiveSelf());
        Timer().RoomLvUpFinish(c.room); // as a form's "Up Now" does
        Frames(2);
        EXPECT_TRUE(deco->gameObject()->IsActiveSelf());
    }
    // The warning would mean that a level step had not found its room's system and had put the
    // decoration off.
    EXPECT_FALSE(log->Contains(engine::LogType::Warning, "waits for the room's system"));
}

TEST_F(UpgradeTimerTest, MineStepsRaiseTheCarryAmountByTheRowsAward) {
    Prepare(true);
    // Fire mine rows 1 to 3: (AwardNum01, AwardNum02, DoubleReward).
    struct Case {
        std::string num01, num02, doubled;
        Moru::IdleNum gain;
    };
    // Expected gains: 10 at 150 percent is 15, an empty DoubleReward leaves the 10 as it is, and
    // with the first amount empty the second one, 7, counts.
    const Case cases[] = {{"10", "", "150", Moru::IdleNum("15")},
                          {"10", "", "", Moru::IdleNum("10")},
                          {"", "7", "", Moru::IdleNum("7")}};
    std::string table = content->Read("Assets/GameMain/DataTables/RoomMine01Fire.txt");
    std::string out;
    std::stringstream in(table);
    std::string line;
    while (std::getline(in, line)) {
        // Split keeping empty trailing cells.
        std::vector<std::string> cells(1);
        for (char ch : line)
            if (ch == '\t')
                cells.emplace_back();
            else
                cells.back().push_back(ch);
        // Columns: marker, Id, comment, UpTime, Cond01, Num01, Cond02, Num02, Item01, Num01, Item02, Num02,
        // SuperItem, Super, DoubleReward, ...
        if (cells.size() > 14 && !cells[0].starts_with("#")) {
            // Text that is not a number becomes 0 and so falls outside rows 1 to 3. Rows that are
            // not picked are written back with the same cells.
            const int id = std::atoi(cells[1].c_str());
            if (id >= 1 && id <= 3) {
                cells[9] = cases[id - 1].num01;
                cells[11] = cases[id - 1].num02;
                cells[14] = cases[id - 1].doubled;
            }
        }
        for (size_t i = 0; i < cells.size(); ++i)
            out += (i ? "\t" : "") + cells[i];
        out += "\n";
    }
    // Has to happen before StartColony, so that the game boots on the changed table. Prepare has
    // made a copy of the content, and the change goes there.
    content->Write("Assets/GameMain/DataTables/RoomMine01Fire.txt", out);
    StartColony();
    auto mine = Moru::SaveWorldMgr::Instance().GetMineSaveByType(RoomType::Mine1_Fire);
    ASSERT_NE(mine, nullptr);
    mine->SetLevelNum(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.num01 + "/" + c.num02 + "/" + c.doubled);
        // Read anew for each case because the gains add up: the level goes from 1 to 4, and each
        // step pays the row of the level it leaves.
        const Moru::IdleNum before = mine->oneCarryNum;
        Timer().RoomLvUpFinish(RoomType::Mine1_Fire);
        EXPECT_EQ(mine->oneCarryNum, before + c.gain);
    }
    EXPECT_EQ(mine->levelNum(), 4);
}

} // namespace
} // namespace uitest
