// The rooms of the soldiers on the game's own content: the medical room's beds and props,
// the soldier room's stats and combat power, the train camp's places and line-up slots.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "colony/dig/DigSystem.h"
#include "colony/rooms/RoomMedicalSystem.h"
#include "colony/rooms/RoomSoldierSystem.h"
#include "colony/rooms/RoomTrainCampSystem.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "events/FightEvents.h"
#include "events/FireEvent.h"
#include "events/RecordEvents.h"
#include "formulas/EquationUtility.h"
#include "framework/EventPool.h"
#include "framework/Framework.h"
#include "save/archive/SavePlayerMgr.h"
#include "save/records/SaveWorldMgr.h"
#include "shell/GameMgr.h"
#include "support/GameHarness.h"

namespace {

using namespace Moru;

// Fixture that boots the real game with edited tables and saves. Start works in a fixed order:
// patch the table text, boot, stop at the scene change to edit the save, then run on until the
// colony and its models are up. Tests then call the three room systems directly and compare their
// props, counts and the save.
class SoldierRooms : public harness::GameTest {
protected:
    using Edit = std::function<void(SavePlayerData&, SaveWorldData&)>;

    // Boots the game on its content with the three rooms dug out (edited in before the scene builds).
    void Start(const Edit& edit = {}) {
        ASSERT_TRUE(content->CopyGameContent());
        content->UseTestMainForms();
        // Line-up rows for the slot check: 8 asks 3 ranged soldiers, 2 of them with 3 stars;
        // 9 and 10 hold counts that are no whole numbers.
        std::string buffs = content->Read("Assets/GameMain/DataTables/TrainBuff.txt");
        // The tabs at both ends tie the match to whole cells, so a longer number containing the
        // same digits cannot match. Row 8 goes from 5 soldiers and 3|2 to 3 soldiers and 2|3, read
        // as count then stars.
        Replace(buffs, "\t1260008\t5\t1270008\t3|2\t", "\t1260008\t3\t1270008\t2|3\t");
        Replace(buffs, "\t1260009\t8\t", "\t1260009\tx\t");
        Replace(buffs, "\t1270010\t8|4\t", "\t1270010\t8|y\t");
        // The patched table has to be on disk before Boot, since the game reads its tables from
        // this content.
        content->Write("Assets/GameMain/DataTables/TrainBuff.txt", buffs);
        Boot();
        // At this point the save is loaded but the colony scene is not built, so edits made here
        // decide how the rooms start.
        ASSERT_TRUE(RunToProcedure("ProcedureChangeScene"));
        SaveWorldData& world = *SaveWorldMgr::Instance().SaveData();
        world.roomHall.firstRoomLock = false;
        // The casts give the list one element type; the three records have different types with a
        // common base.
        for (SaveRoomBaseData* r : {static_cast<SaveRoomBaseData*>(&world.roomMedicalData),
                                    static_cast<SaveRoomBaseData*>(&world.roomSoldierData),
                                    static_cast<SaveRoomBaseData*>(&world.roomTrainCampData)}) {
            r->roomState = RoomState::DigFinish;
            r->canUse = true;
        }
        // The test's edit comes after the defaults, so it can override them, for instance by
        // setting the soldier room back to Digging.
        if (edit) edit(*SavePlayerMgr::Instance().SaveData(), world);
        ASSERT_TRUE(RunToColonyStart(3000));
        medical = RoomMedicalSystem::Existing();
        soldier = RoomSoldierSystem::Existing();
        camp = RoomTrainCampSystem::Existing();
        ASSERT_TRUE(medical && soldier && camp);
        // The soldier room is left out of this wait because one test starts with it undug, and
        // then it has no model to wait for.
        ASSERT_TRUE(RunUntil(
            [&] { return medical->entity && camp->entity && camp->sundriesEntity.size() == 4; }, 60));
    }
    // Changes the first match only. If the text is not found the test fails by name, so a changed
    // table cannot leave the slot check running on unpatched rows.
    static void Replace(std::string& text, const std::string& from, const std::string& to) {
        const size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
    }
    static SaveWorldData& World() { return *SaveWorldMgr::Instance().SaveData(); }

    RoomMedicalSystem* medical = nullptr;
    RoomSoldierSystem* soldier = nullptr;
    RoomTrainCampSystem* camp = nullptr;
};

// Props stand on closed places, so their number is the places less the open ones: six beds with
// one open leave 5, and the camp's 4 props go with one open place.
TEST_F(SoldierRooms, DugRoomsShowTheirModelsWithAPropOverEveryClosedPlace) {
    Start();
    // Start does not wait for the soldier room, so this test does before it reads the front prop.
    ASSERT_TRUE(RunUntil([&] { return soldier->entity && soldier->sundriesEntity.size() == 2; }, 30));
    EXPECT_EQ(soldier->sundriesEntity.front()->transform()->position(), RoomSoldierSystem::sunPos[0]);
    EXPECT_EQ(camp->sundriesEntity.size(), 4u);
    ASSERT_TRUE(RunUntil([&] { return medical->sundriesEntity.size() == 5; }, 30)) << "six beds, one open";
    // Only the open places of the models show.
    EXPECT_TRUE(camp->entity->transform()->Child(0)->gameObject()->IsActiveSelf());
    EXPECT_FALSE(camp->entity->transform()->Child(1)->gameObject()->IsActiveSelf());
}

TEST_F(SoldierRooms, ARoomLeftDiggingResumesAndItsFirstDigShowsTheModel) {
    Start([](SavePlayerData&, SaveWorldData& world) {
        world.roomSoldierData.roomState = RoomState::Digging;
        // Together with the Digging state this makes the later finish a first one, which is when
        // the room shows its model and turns canUse on.
        world.roomSoldierData.canUse = false;
        world.roomSoldierData.diggingPos = 12;
    });
    auto* dig = DigSystem::Existing();
    ASSERT_TRUE(dig);
    EXPECT_EQ(dig->m_RoomContrl, static_cast<IRoom*>(soldier)) << "the soldier room's dig goes on";
    EXPECT_FALSE(soldier->entity);
    // The test sets the finished state itself before reporting the finish, and the 3 it passes
    // must come back as the saved digFloor.
    World().roomSoldierData.roomState = RoomState::DigFinish;
    soldier->RoomDigFinish(3);
    ASSERT_TRUE(RunUntil([&] { return soldier->entity && soldier->sundriesEntity.size() == 2; }, 30));
    EXPECT_TRUE(World().roomSoldierData.canUse);
    EXPECT_EQ(World().roomSoldierData.saveRoomDigInfo.digFloor, 3);
}

TEST_F(SoldierRooms, ATrainCampLevelOpensItsPlaceAndIgnoresCountsOutOfRange) {
    Start();
    // The camp has five places, the first of them open from the start. So 1 opens nothing new and
    // 6 lies past the end.
    for (int ignored : {1, 6}) {
        camp->HideSundrise(ignored);
        EXPECT_EQ(camp->sundriesEntity.size(), 4u) << ignored;
    }
    // Kept for comparing addresses; it is not dereferenced after the prop is removed.
    SundriesEntity* last = camp->sundriesEntity.back().Get();
    camp->HideSundrise(3);
    EXPECT_EQ(camp->sundriesEntity.size(), 3u);
    EXPECT_NE(camp->sundriesEntity.back().Get(), last) << "the last prop shown goes";
    // Count 3 opens the third place, which is child index 2.
    EXPECT_TRUE(camp->entity->transform()->Child(2)->gameObject()->IsActiveSelf());
    EXPECT_EQ(World().roomTrainCampData.count, 3);
}

TEST_F(SoldierRooms, OnlyTheRangedSoldierBuffRecomputesTheStatsAndThePowerAsksTheRightFormula) {
    Start();
    int changes = 0;
    framework::Svc<framework::EventPool>()->Subscribe<CEChangeEventArgs>(
        [&](CEChangeEventArgs&) { ++changes; });
    FireEventNow<AddBuffEventArgs>(this, BuffType::Meat, 10, 1, std::string());
    FireEventNow<RemoveBuffEventArgs>(this, BuffType::Meat, 1, std::string());
    // The frames matter even though nothing is expected: without them a queued change event would
    // not have arrived yet and the zero would prove little.
    Frames(2);
    EXPECT_EQ(changes, 0);
    FireEventNow<AddBuffEventArgs>(this, BuffType::RemoteSoldierCE, 10, 2, std::string());
    FireEventNow<RemoveBuffEventArgs>(this, BuffType::RemoteSoldierCE, 2, std::string());
    Frames(2);
    // One change for the added buff and one for the removed buff.
    EXPECT_EQ(changes, 2);
    // For a ranged soldier the power comes from the stats kept in the room. For the other kind,
    // below, it is worked out from the formulas with the number passed, here 5.
    EXPECT_EQ(soldier->GetOneAntCE(true, 0),
              EquationUtility::GetCE(soldier->m_ATK_Remote, soldier->m_DEF_Remote, soldier->m_HP_Remote));
    EXPECT_EQ(soldier->GetOneAntCE(false, 5),
              EquationUtility::GetCE(EquationUtility::GetATK_Short(5), EquationUtility::GetDEF_Short(5),
                                     EquationUtility::GetHP_Short(5)));
    // The line-up's power: the heroes that fight, nobody else.
    auto& heroes = SavePlayerMgr::Instance().SaveData()->specialAntData.antInfoList;
    IdleNum expected;
    for (int k = 0; k < 3; ++k) {
        auto hero = std::make_shared<SaveSpecialAntInfo>();
        hero->ATK = IdleNum(10 + k, 0, 0, 0);
        hero->DEF = IdleNum(5, 0, 0, 0);
        hero->HP = IdleNum(100, 0, 0, 0);
        // Heroes 0 and 2 fight, with attacks of 10 and 12. Hero 1 is in the list but must not
        // count.
        hero->isFightLst = k != 1;
        if (hero->isFightLst) expected = expected + EquationUtility::GetCE(hero->ATK, hero->DEF, hero->HP);
        heroes.push_back(hero);
    }
    EXPECT_EQ(soldier->GetCETotal(), expected);
    // GetCETotal also stores its result in m_CETotal, so both are compared.
    EXPECT_EQ(soldier->m_CETotal, expected);
}

// Row 8 wants 3 soldiers, 2 of them with 3 stars. The order 3, 1, 3, 4, 2 matters: a limit of 2
// sees one match and stays closed, a limit of 3 sees two and opens.
TEST_F(SoldierRooms, ALineupSlotLooksAtTheFirstSoldiersWithinTheLimitAndClosesOnBadCounts) {
    Start([](SavePlayerData& player, SaveWorldData& world) {
        auto& army = player.fightData.saveSoldierAntData;
        for (int stars : {3, 1, 3, 4, 2})
            army.CreateRemoteAntData(0.f, 0.f, 0.f)->starNum = stars;
        world.roomTrainCampData.remoteSoldierLimit = 2;
    });
    // 5 >= 3 soldiers, but of the first two only one has 3 stars.
    EXPECT_FALSE(camp->LineupUnlock(8));
    World().roomTrainCampData.remoteSoldierLimit = 3;
    EXPECT_TRUE(camp->LineupUnlock(8));
    EXPECT_TRUE(camp->LineupUnlock(7)) << "no star condition";
    for (int bad : {9, 10}) {
        // Cleared on each pass so that the error found belongs to this row.
        log->Clear();
        EXPECT_FALSE(camp->LineupUnlock(bad)) << bad;
        EXPECT_TRUE(log->Contains(engine::LogType::Error, "TrainBuff row " + std::to_string(bad))) << bad;
    }
}

TEST_F(SoldierRooms, ABedOpeningMovesExactlyOneWaitingSoldierAndTakesOneProp) {
    Start([](SavePlayerData&, SaveWorldData& world) { world.roomMedicalData.count = 2; });
    // Two open beds of six leave 4 props.
    ASSERT_TRUE(RunUntil([&] { return medical->isInit && medical->sundriesEntity.size() == 4; }, 120));
    auto& army = SavePlayerMgr::Instance().GetSholdierData();
    // Six injured soldiers for two beds: two are in cure and four wait. Each is put in the save's
    // list as well as handed to the room, since the waiting count below is read from that list.
    for (int k = 0; k < 6; ++k) {
        auto s = army.CreateShortAntData(0.f, 0.f, 0.f);
        army.shortInjuredAntLst.push_back(s);
        medical->ProduceInjuredAnt(s, medical->GetCureTime());
    }
    ASSERT_EQ(medical->inCureNum, 2);
    // Neither 1 nor 7 opens a bed: two are already open and there are six in total.
    for (int ignored : {1, 7}) {
        medical->ShowRoomMedicalItems(ignored);
        EXPECT_EQ(medical->inCureNum, 2);
    }
    medical->ShowRoomMedicalItems(3);
    EXPECT_EQ(medical->inCureNum, 3);
    EXPECT_EQ(World().roomMedicalData.count, 3);
    EXPECT_EQ(medical->sundriesEntity.size(), 3u);
    // Counted from the saved isCure flags rather than from inCureNum, so the two records check
    // each other: 6 soldiers less 3 in cure leave 3.
    int waiting = 0;
    for (const auto& s : army.shortInjuredAntLst)
        waiting += s->isCure ? 0 : 1;
    EXPECT_EQ(waiting, 3);
}

} // namespace
