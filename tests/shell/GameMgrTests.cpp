// The colony's manager: what holds its start back, the buff countdown, logins, the
// frame-rate measure and the bonus pickup.
#include <algorithm>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>

#include "engine/Time.h"
#include "engine/WallClock.h"
#include "events/GameEvents.h"
#include "events/RecordEvents.h"
#include "framework/Base.h"
#include "framework/Entity.h"
#include "framework/EventPool.h"
#include "framework/Framework.h"
#include "framework/SettingSerializer.h"
#include "save/archive/ArchiveMgr.h"
#include "save/archive/SavePlayerMgr.h"
#include "formulas/EquationUtility.h"
#include "save/records/SaveBuffMgr.h"
#include "save/records/SaveGameStateView.h"
#include "save/records/SaveWorldMgr.h"
#include "shell/GameEntry.h"
#include "shell/GameMgr.h"
#include "shell/entities/EntityExtension.h"
#include "support/GameHarness.h"

namespace shelltest {
using namespace harness;
namespace {

using Moru::GameEntry;
using Moru::GameMgr;

// Starts whole colonies and watches GameMgr through what it changes: the journal of the test
// systems, the save singletons, events and its own public fields. What a test prepares has to be
// there in time: content and Settings.dat before the boot, save values after the save is loaded
// but before the manager starts. Time is stepped by frames or game seconds, and the wall clock is
// set by hand where days matter. PickupProbe is an empty logic for the bonus pickup's entity.
class PickupProbe : public engine::ComponentT<PickupProbe, framework::EntityLogic> {};

class GameMgrTest : public GameTest {
protected:
    // Looked up anew on each call, as the manager exists only while a colony scene does and a
    // restart brings another one. It is null before that, so wait conditions test it first.
    static GameMgr* Mgr() { return engine::Query::FindComponent<GameMgr>(); }
    static bool Journaled(const std::string& entry) {
        return std::find(Journal().begin(), Journal().end(), entry) != Journal().end();
    }
};

TEST_F(GameMgrTest, SystemThatNeverReportsHoldsBackInitDelayedStartAndTheBuffCountdown) {
    content->WriteSmallGame();
    content->UseTestMainForms();
    // QuickSystem reports that it is built, SilentSystem never does. One missing report must hold
    // back both.
    content->AddSystems("Assets/GameMain/Scenes/Level01_World1.scene",
                        {"Test.QuickSystem", "Test.SilentSystem"});
    Boot();
    // Waits for the main form, because IsSceneBuilt never becomes true in this test.
    ASSERT_TRUE(RunUntil([] { return Journaled("form:main"); }));
    Moru::SaveBuffMgr::Instance().AddBuff(Moru::BuffType::Plant, 10, "50", false);
    GameSeconds(5.f);
    // Shows that the silent system was asked to build, so the missing Init entries come from its
    // missing report.
    EXPECT_TRUE(Journaled("Silent.BuildScene"));
    for (const char* never : {"Quick.Init", "Silent.Init", "Quick.DelayStart", "Silent.DelayStart"})
        EXPECT_FALSE(Journaled(never)) << never;
    EXPECT_FALSE(Mgr()->IsSceneBuilt());
    EXPECT_FALSE(Moru::ArchiveMgr::Instance()->isInitFinish);
    // Five game seconds have passed; a running countdown would have brought 10 down to 5.
    EXPECT_EQ(Moru::SaveBuffMgr::Instance().BuffLst().front()->CD, 10);
}

TEST_F(GameMgrTest, SystemWithNothingToLoadIsInitialisedAtTheEndOfItsFirstFrame) {
    StartSmallColony({"Test.QuickSystem"});
    auto& j = Journal();
    // Searched by prefix, since the entry goes on after the @ sign.
    auto built = std::find_if(j.begin(), j.end(),
                              [](const std::string& e) { return e.rfind("Quick.Built@", 0) == 0; });
    ASSERT_NE(built, j.end());
    EXPECT_LT(std::find(j.begin(), j.end(), "Quick.BuildScene"), built);
    // The colony's manager starts on the frame its scene is built; that frame ends with
    // the report and the Init.
    EXPECT_EQ(built + 1, std::find(j.begin(), j.end(), "Quick.Init"));
    EXPECT_TRUE(Mgr()->IsSceneBuilt());
}

TEST_F(GameMgrTest, SavedBuffsAreAnnouncedAtTheStartAndLoseASecondOfGameTimeEachSecond) {
    content->WriteSmallGame();
    content->UseTestMainForms();
    Boot();
    // Stops before the manager has started, so the buff added next is already in the save when it
    // does, like one from an earlier session.
    ASSERT_TRUE(RunToProcedure("ProcedureLevel"));
    Moru::SaveBuffMgr::Instance().AddBuff(Moru::BuffType::Meat, 30, "20", false);
    // Lets the event of the add itself go out before the subscription, so the counter sees only
    // the announcement made at the start.
    Frames(1); // the add is announced by itself
    int announced = 0;
    framework::Svc<framework::EventPool>()->Subscribe<Moru::AddBuffEventArgs>(
        [&](Moru::AddBuffEventArgs&) { ++announced; });
    ASSERT_TRUE(RunUntil([] { return Mgr() && Mgr()->IsStarted(); }));
    Frames(1);
    EXPECT_EQ(announced, 1);
    // Read here instead of assuming 30, since the countdown may already have begun during the
    // frames above.
    const int before = Moru::SaveBuffMgr::Instance().BuffLst().front()->CD;
    GameSeconds(3.f);
    EXPECT_EQ(Moru::SaveBuffMgr::Instance().BuffLst().front()->CD, before - 3);
    // At speed 0 game time stands still while frames go on, so 200 of them must not take anything
    // off the buff.
    framework::Svc<framework::Base>()->SetGameSpeed(0.f);
    Frames(200);
    EXPECT_EQ(Moru::SaveBuffMgr::Instance().BuffLst().front()->CD, before - 3);
}

TEST_F(GameMgrTest, LoginsCountEveryStartAndStartOverOnANewDay) {
    engine::WallClock::SetNowLocal(2026, 3, 10, 9);
    int loginEvents = 0;
    auto startOnce = [&] {
        // Each start gets a new runtime, so the subscription below has to be made again. It is
        // placed before the scene is built, in time for the login event.
        runtime.Restart();
        Boot();
        Frames(1);
        framework::Svc<framework::EventPool>()->Subscribe<Moru::LoginEventArgs>(
            [&](Moru::LoginEventArgs&) { ++loginEvents; });
        ASSERT_TRUE(RunUntil([] { return Mgr() && Mgr()->IsSceneBuilt(); }));
        Frames(1);
    };
    content->WriteSmallGame();
    runtime.Stop();
    struct Step {
        double hoursLater;
        int logins;
        int today;
    };
    // Traced from 9:00: the first start gives 1 login in all and 1 today, 11:00 gives 2 and 2,
    // 11:00 on the next day gives 3 but 1 today, and 12:00 gives 4 and 2.
    for (const Step& s : {Step{0, 1, 1}, Step{2, 2, 2}, Step{24, 3, 1}, Step{1, 4, 2}}) {
        SCOPED_TRACE(s.logins);
        engine::WallClock::Advance(s.hoursLater * 3600.0);
        startOnce();
        const auto& player = *Moru::SavePlayerMgr::Instance().SaveData();
        EXPECT_EQ(player.LoginCount, s.logins);
        EXPECT_EQ(player.loginNumDaily, s.today);
        // Ends the session so that the next start reads the counts back from the save.
        Shutdown();
    }
    EXPECT_EQ(loginEvents, 4);
}

TEST_F(GameMgrTest, ALoginCountAtItsLargestValueStaysThereOnTheNextStart) {
    std::ifstream in(std::string(ANT_FIXTURE_DIR) + "/save/login_count_max.json", std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    ASSERT_FALSE(text.empty());
    // Builds the settings file by hand: the fixture's JSON goes in as one entry, and the
    // serializer turns the dictionary into the file's bytes.
    framework::SettingDictionary entries;
    entries.Set("OOOOOO1", text);
    std::string bytes;
    ASSERT_TRUE(framework::SettingSerializer().Serialize(entries, bytes));
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the colony starts and loads it.
    std::ofstream(folders.DataFile("Settings.dat"), std::ios::binary) << bytes;
    StartSmallColony();
    // A plain increment would overflow a signed int here, which is undefined behaviour; the count
    // must stay at the maximum.
    EXPECT_EQ(Moru::SavePlayerMgr::Instance().SaveData()->LoginCount, std::numeric_limits<int>::max());
}

// Play time keeps counting at its true rate however long the game has been played: a
// float total of 60 Hz frame steps ran 1.9 times fast from 2^18 s and stopped at 2^19 s.
TEST_F(GameMgrTest, PlayTimeCountsEverySecondAfterHundredsOfHours) {
    struct Case {
        double saved, atLeast, atMost;
    };
    // At 2^19 neighbouring floats are 1/16 s apart, so a step of 1/60 s is under half a gap and
    // rounds away. At 2^18 the gap is 1/32 s and the step rounds up to it: 0.03125 / 0.01667 is
    // about 1.9.
    for (const Case& c : {Case{524288.0, 524288.0 + 59, 524288.0 + 61},    // 2^19 s, 145.6 h
                          Case{262144.0, 262144.0 + 59, 262144.0 + 61}}) { // 2^18 s, 72.8 h
        SCOPED_TRACE(c.saved);
        framework::SettingDictionary entries;
        entries.Set("OOOOOO1", "{\"gameLength\":" + std::to_string(c.saved) + "}");
        std::string bytes;
        ASSERT_TRUE(framework::SettingSerializer().Serialize(entries, bytes));
        std::ofstream(folders.DataFile("Settings.dat"), std::ios::binary | std::ios::trunc) << bytes;
        StartSmallColony();
        const double before = Moru::SavePlayerMgr::Instance().SaveData()->gameLength;
        // A second of slack, as the colony may have counted some play time while starting.
        ASSERT_NEAR(before, c.saved, 1.0);
        runtime->RunGameSeconds(60.f, 1.f / 60.f);
        const double played = Moru::SavePlayerMgr::Instance().SaveData()->gameLength;
        EXPECT_GE(played - before, 59.0);
        EXPECT_LE(played - before, 61.0);
        // The save keeps it, in the form the save text has always had.
        ASSERT_TRUE(Moru::ArchiveMgr::Instance()->Save());
        const std::string text = Moru::ArchiveMgr::Instance()->LastSaveText();
        const size_t at = text.find("\"gameLength\":");
        ASSERT_NE(at, std::string::npos);
        // 13 is the length of the searched key with its quotes and colon; stod then stops at the
        // first character that is not part of the number.
        const double saved = std::stod(std::string(text.substr(at + 13)));
        EXPECT_GE(saved, c.atLeast);
        EXPECT_LE(saved, c.atMost);
        Relaunch();
    }
}

TEST_F(GameMgrTest, FrameRateIsMeasuredOverOneSecondOfRealTime) {
    StartSmallColony();
    Frames(100);
    // The 100 frames must cover the full second of the measurement, or FPS would hold no finished
    // value yet.
    EXPECT_NEAR(Mgr()->FPS, 1.f / kStep, 1.f);
}

TEST_F(GameMgrTest, BonusPickupFliesBetweenItsEndsAndComesBackFiveMinutesAfterItWasTaken) {
    content->WriteSmallGame();
    content->UseTestMainForms();
    content->Write("Assets/GameMain/DataTables/Entity.txt",
                   "#\tId\tComment\tAssetName\tGroup\tChildrenPath\tClassType\tPriority\tUICameraScale\n"
                   "\t91004\tpickup\tPGY\tEffect\t\tPGYEntity\t0\t1\n");
    content->WriteJson("Assets/GameMain/Prefabs/Entities/PGY.prefab", {{"name", "PGY"}});
    Moru::EntityExtension::RegisterLogic<PickupProbe>("Effect");
    Boot();
    // The save is loaded at this point and the manager is not there yet, so the levels set below
    // are in place when it starts.
    ASSERT_TRUE(RunToProcedure("ProcedureChangeScene"));
    auto& occupy = Moru::SavePlayerMgr::Instance().SaveData()->occupyData;
    occupy.maxLevel = 3;
    occupy.smallLevel = 1;
    ASSERT_TRUE(RunUntil([] { return Mgr() && Mgr()->pgyEntity.IsAlive(); }));
    auto* pickup = Mgr()->pgyEntity.Get();
    // Placed at its start, and already on its way (it moves in the frame it was shown).
    EXPECT_NEAR(pickup->transform()->localPosition().x, Mgr()->startPos.x, 2.f * kStep + 1e-4f);
    EXPECT_EQ(pickup->transform()->localPosition().y, Mgr()->startPos.y);

    GameSeconds(2.f); // 2 units per second towards the far end
    // Two seconds at 2 units per second is 4 units from startPos.x; the tolerance of 0.2 equals a
    // tenth of a second of flight.
    EXPECT_NEAR(pickup->transform()->localPosition().x, 16.f, 0.2f);
    EXPECT_TRUE(Mgr()->isMovingToEnd);
    // Makes 21 s and 42 units of flight in all, enough to reach the far end and be on the way
    // back.
    GameSeconds(19.f);
    EXPECT_FALSE(Mgr()->isMovingToEnd); // turned at the far end

    // Stands in for the player taking the pickup. The manager removes the entity within two
    // frames, so the pickup pointer must not be used from here on.
    Mgr()->isPGYGet = true;
    Frames(2);
    EXPECT_FALSE(Mgr()->pgyEntity.IsAlive());
    // One second short of the five minutes, so the pickup must still be away; the wait below
    // covers the rest.
    GameSeconds(299.f);
    EXPECT_FALSE(Mgr()->pgyEntity.IsAlive());
    ASSERT_TRUE(RunUntil([] { return Mgr()->pgyEntity.IsAlive(); }, 200));
    // Cleared with the return; left set, the new pickup would count as taken already.
    EXPECT_FALSE(Mgr()->isPGYGet);
}

// The formulas of a started game read the loaded save, and a new colony's state again
// once the game is gone.
TEST_F(GameMgrTest, FormulasOfAStartedGameFollowTheSave) {
    // Gets the expected value from the same formula over a hand-filled state, so no result is
    // written into the test.
    Moru::FixedGameState saved;
    saved.SetRoomLevel(Moru::RoomType::SoldierAnt, 30);
    saved.remoteSoldierNum = 2;
    Moru::GameStateView::Install(&saved);
    const Moru::IdleNum want = Moru::EquationUtility::GetCETotal();
    // The view is a pointer to the local state above, so it is taken out again before the game
    // starts and installs its own.
    Moru::GameStateView::Install(nullptr);
    // With a zero here, the comparison after the soldiers are added could not be told from the
    // empty colony.
    ASSERT_GT(want, Moru::IdleNum());

    StartSmallColony();
    EXPECT_EQ(Moru::EquationUtility::GetCETotal(), Moru::IdleNum()) << "no soldiers yet";
    Moru::SaveWorldMgr::Instance().GetRoomUserData(Moru::RoomType::SoldierAnt)->SetLevelNum(30);
    auto& soldiers = Moru::SavePlayerMgr::Instance().SaveData()->fightData.saveSoldierAntData;
    // Two entries match remoteSoldierNum = 2, and the room level of 30 matches the state above, so
    // both totals must agree.
    for (int i = 0; i < 2; ++i)
        soldiers.remoteAntLst.push_back(std::make_shared<Moru::SaveRemoteAntData>());
    EXPECT_EQ(Moru::EquationUtility::GetCETotal(), want);

    Shutdown();
    // Compares addresses: after the shutdown the formulas must no longer read through the view of
    // the live save.
    EXPECT_NE(&Moru::GameStateView::Current(), &Moru::SaveGameStateView::Live());
}

} // namespace
} // namespace shelltest
