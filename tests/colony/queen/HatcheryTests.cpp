// The hatchery: nests laid out from the save, soldier eggs carried from the queen room
// floor into free nests, hatching on the wall clock, the tap that turns ready eggs into
// soldiers, nests and the upper floor from upgrades, and the temporary carriers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "colony/ColonyTestSupport.h"
#include "colony/ants/AntWorkEggStates.h"
#include "framework/EntityService.h"
#include "framework/EventPool.h"
#include "framework/Framework.h"
#include "shell/scenes/PointMgr.h"
#include "colony/queen/RoomHatchSystem.h"
#include "colony/queen/RoomQueenSystem.h"
#include "colony/ui/RoomCalls.h"
#include "meta/guide/UIGuideView.h"
#include "core/GameDataUtils.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/WallClock.h"
#include "meta/AwardMgr.h"
#include "events/EggEvents.h"
#include "events/FireEvent.h"
#include "events/RecordEvents.h"
#include "save/archive/SavePlayerMgr.h"
#include "save/records/RecordServices.h"
#include "save/records/SaveEggMgr.h"
#include "save/records/SaveWorldMgr.h"

namespace colonytest {
namespace {

using Moru::AntType;
using Moru::EggState;
using Moru::HatchNestState;
using Moru::NestItem;
using Moru::RoomHatchSystem;
using Moru::SaveEggInfo;

// Drives the hatchery in a colony started from an edited save, partly by letting game time run and
// partly by calling its steps directly, then compares nests, egg records, ants and the save. Start
// comes before the helpers are used: it fills room and waits until the nests and the one carrier
// exist. Hatching is measured on the wall clock, which tests push forward with Advance. A nest
// goes from none to hatching, canClickAni, clickedAni and back to none, with willUse as the mark
// of a reservation. The test of the locked first rooms starts its colony itself.
class Hatchery : public ColonyTest {
protected:
    RoomHatchSystem* room = nullptr;
    std::shared_ptr<Analytics> analytics = std::make_shared<Analytics>();
    std::vector<int> hatched;

    void Start(const Edit& edit = {}) {
        engine::WallClock::SetNowLocal(2026, 5, 1, 10);
        StartColony([edit](Moru::SavePlayerData& player, Moru::SaveWorldData& world) {
            player.autoAssignWorkAnt = false;
            world.roomHall.firstRoomLock = false;
            // Runs after the two settings above, so a test can override them as well as the rest
            // of the save.
            if (edit) edit(player, world);
        });
        // Installed once the colony is up, so the list holds only what is recorded from here on.
        Moru::Port<Moru::IGameRecord>::Install(analytics);
        room = RoomHatchSystem::Existing();
        ASSERT_TRUE(room);
        // The nests are laid out 1 s after the model shows.
        ASSERT_TRUE(RunUntil([&] { return !room->m_UnlockNest.empty() && room->GetAntNum() == 1; }, 120));
        framework::Svc<framework::EventPool>()->Subscribe<Moru::FinishHatchEggEventArgs>(
            [this](Moru::FinishHatchEggEventArgs& e) { hatched.push_back(int(e.antType)); });
    }
    void TearDown() override {
        ColonyTest::TearDown();
        engine::WallClock::Reset();
    }
    // n nest records, floor 1 for the first nine; holding[i] > 0 puts that egg in nest i,
    // put in long ago.
    static Edit Nests(int n, std::vector<std::shared_ptr<SaveEggInfo>> eggs, std::vector<int> holding = {}) {
        // The capture copies the shared pointers, not the eggs. A test that keeps its own pointer,
        // such as willCarry, therefore watches the same record as the running colony.
        return [=](Moru::SavePlayerData&, Moru::SaveWorldData& world) {
            world.allEggLst = eggs;
            // Cleared so that exactly n records remain, whatever the save held before.
            world.roomHatch.nestLst.clear();
            for (int i = 0; i < n; ++i) {
                auto nest = world.roomHatch.CreateNest();
                nest->floor = i < 9 ? 1 : 2;
                // holding may be shorter than n, and 0 also means an empty nest: with n = 2 and
                // {34}, nest 0 holds egg 34 and nest 1 is free.
                if (size_t(i) < holding.size() && holding[size_t(i)] > 0) {
                    nest->eggId = holding[size_t(i)];
                    nest->startTime = 1000;
                }
            }
        };
    }
    // Takes the front of the list, which is the regular carrier because Start waits for it before
    // a test can add temporary ones. Null while the list is empty.
    Moru::AntWorkEntity* Carrier() const {
        return room->m_AntLst.empty() ? nullptr : room->m_AntLst.front().Get();
    }
    // Adds each comparison as 0 or 1 over the unlocked nests only, so places not yet unlocked do
    // not count as free.
    int NestsIn(HatchNestState s) const {
        int n = 0;
        for (const auto& nest : room->m_UnlockNest)
            n += nest->hatchNestState == s;
        return n;
    }
};

TEST_F(Hatchery, ANewGameHasOneFloorOneNestAndOneCarrier) {
    // A count of 4 is saved on purpose, to show that the hatchery still ends up with one carrier.
    Start([](Moru::SavePlayerData&, Moru::SaveWorldData& world) { world.roomHatch.SetAntAssignNum(4); });
    ASSERT_EQ(room->m_UnlockNest.size(), 1u);
    EXPECT_EQ(room->m_UnlockNest[0]->userData->floor, 1);
    EXPECT_EQ(room->m_UnlockNest[0]->obj.Get(), room->m_AllNestLst[0].Get());
    // All 18 places are listed from the start; those without a nest record are merely inactive.
    ASSERT_EQ(room->m_AllNestLst.size(), 18u);
    EXPECT_TRUE(room->m_AllNestLst[0]->IsActiveSelf());
    EXPECT_FALSE(room->m_AllNestLst[1]->IsActiveSelf());
    EXPECT_EQ(room->GetAntAssignNum(), 1) << "whatever was saved";
    EXPECT_EQ(room->GetAntNum(), 1);
    EXPECT_EQ(room->NeedAssiginAnt(), 0);
    EXPECT_TRUE(room->sundries) << "no completed upgrade has cleared the upper floor";
}

TEST_F(Hatchery, AnEggHatchesInFiveSecondsWithFewerThanThreeWorkAntsElseTenReadyStrictlyAfter) {
    Start(Nests(1, {}));
    NestItem* nest = room->m_UnlockNest[0].get();
    auto& world = *Moru::SaveWorldMgr::Instance().SaveData();
    struct Case {
        int workAnts;
        int seconds;
    };
    for (const Case c : {Case{2, 5}, Case{3, 10}}) {
        SCOPED_TRACE(c.workAnts);
        // Every job is set to zero first, so the free ants set below are the whole number of work
        // ants: 2 in the first case, 3 in the second.
        world.digData.SetAntAssignNum(0);
        world.savePlantCollectionData.SetAntAssignNum(0);
        world.saveMeatCollectionData.SetAntAssignNum(0);
        world.saveHoneydewData.SetAntAssignNum(0);
        // An entry may hold no room data, hence the null check.
        for (auto& [type, mine] : world.saveMineRoomDatas)
            if (mine) mine->SetAntAssignNum(0);
        world.saveFreeAntData.SetAntAssignNum(c.workAnts);
        // Empties the nest, which still holds the ready egg of the first case when the second
        // begins.
        nest->FinishHatching();
        // The ant counts must be set before this call, since the hatching time is already stored
        // in the record when it returns.
        nest->StartHatching(c.workAnts == 2 ? 10 : 11);
        EXPECT_EQ(nest->userData->hatchingTime, c.seconds);
        EXPECT_EQ(nest->userData->startTime, Moru::GameDataUtils::GetCurDayTotalSeconds());
        // With 2 work ants the pass at start + 5 s leaves the egg hatching and the pass at start +
        // 6 s makes it ready. Both passes are called by hand, so no frame has to run between the
        // steps.
        engine::WallClock::Advance(c.seconds);
        room->EggHatchingPass();
        EXPECT_EQ(nest->hatchNestState, HatchNestState::hatching)
            << "exactly the hatching time is not enough";
        engine::WallClock::Advance(1);
        room->EggHatchingPass();
        EXPECT_EQ(nest->hatchNestState, HatchNestState::canClickAni);
    }
}

TEST_F(Hatchery, OneCarrierBringsThreeEggsIntoThreeFreeNestsWithoutResting) {
    Start(Nests(3, {NewEgg(AntType::Short, EggState::WaitCarry, 20),
                    NewEgg(AntType::Remote, EggState::WaitCarry, 21),
                    NewEgg(AntType::Short, EggState::WaitCarry, 22)}));
    Moru::AntWorkEntity* carrier = Carrier();
    ASSERT_TRUE(carrier);
    Moru::RoomQueenSystem* queen = Moru::RoomQueenSystem::Existing();
    ASSERT_EQ(queen->m_EggDic.size(), 3u);
    // The carrier rests before its first trip, so rest counts only once a fetch has been seen, and
    // only while fewer than three eggs are in nests. Resting after the last delivery is allowed.
    bool fetching = false, restedBetween = false;
    ASSERT_TRUE(RunSecondsUntil(
        [&] {
            if (carrier->IsInState<Moru::AntWorkEggCollectState>()) fetching = true;
            if (fetching && !carrier->IsWorking() && room->GetHatchingAntNum() < 3) restedBetween = true;
            return room->GetHatchingAntNum() == 3;
        },
        300.f));
    EXPECT_FALSE(restedBetween);
    // The nests, the egg records and the queen room's floor must all agree that the eggs have
    // moved.
    EXPECT_EQ(NestsIn(HatchNestState::hatching), 3);
    for (int id : {20, 21, 22})
        EXPECT_EQ(Moru::SaveEggMgr::Instance().GetEggById(id)->eggState, EggState::WaitHatch);
    EXPECT_TRUE(queen->m_EggDic.empty()) << "carried eggs leave the queen room floor";
    // Nothing left to fetch: back to its spot.
    EXPECT_TRUE(RunSecondsUntil([&] { return carrier->IsInState<Moru::AntWorkIdleState>(); }, 60.f));
}

TEST_F(Hatchery, ACarrierIsSentOnlyForAShownEggAndAFetchWithoutOneFreesItsNest) {
    Start(Nests(2, {}));
    // A record waiting before its egg is shown.
    auto waiting = Moru::SaveEggMgr::Instance().CreateEgg(AntType::Short);
    // Only the record is changed. No egg is placed in the queen room, so there is nothing an ant
    // could pick up.
    waiting->eggState = EggState::WaitCarry;
    room->CarryEgg();
    EXPECT_EQ(NestsIn(HatchNestState::none), 2) << "no nest reserved";
    EXPECT_FALSE(Carrier()->IsWorking());

    // Sent anyway: the nest is freed and the ant rests.
    room->GetFreeNest()->hatchNestState = HatchNestState::willUse;
    // Entering the state directly skips the check CarryEgg makes. The results are read with no
    // frame in between, so the nest is freed and the ant rests during the state change itself.
    Carrier()->ChangeFmsState<Moru::AntWorkEggCollectState>();
    EXPECT_EQ(NestsIn(HatchNestState::none), 2);
    EXPECT_FALSE(Carrier()->IsWorking());
    EXPECT_TRUE(log->Contains(engine::LogType::Error, ">>>>>>>>"));
}

TEST_F(Hatchery, AtLoadReservationsAreUndoneAndCarriedEggsFindANestOrTheFloor) {
    // One egg for each situation a save can hold: 30 was promised to an ant, 31 to 33 were being
    // carried, and 34 already lies in nest 0.
    auto willCarry = NewEgg(AntType::Short, EggState::WillCarry, 30);
    auto carried1 = NewEgg(AntType::Remote, EggState::Carrying, 31);
    auto carried2 = NewEgg(AntType::Short, EggState::Carrying, 32);
    auto carried3 = NewEgg(AntType::Short, EggState::Carrying, 33);
    auto inNest = NewEgg(AntType::Remote, EggState::WaitHatch, 34);
    realFinger = true; // the game's own finger form
    Start(Nests(2, {willCarry, carried1, carried2, carried3, inNest}, {34}));
    EXPECT_EQ(willCarry->eggState, EggState::WaitCarry);
    // The one free nest takes the first carried egg; the others go back onto the floor.
    EXPECT_EQ(room->m_UnlockNest[1]->userData->eggId, 31);
    EXPECT_EQ(carried1->eggState, EggState::WaitHatch);
    Moru::RoomQueenSystem* queen = Moru::RoomQueenSystem::Existing();
    // Eggs put back on the floor appear some frames after the start, so their entities have to be
    // waited for.
    ASSERT_TRUE(RunUntil([&] { return queen->GetEggEntity(32) && queen->GetEggEntity(33); }, 60));
    EXPECT_EQ(carried2->eggState, EggState::WaitCarry);
    EXPECT_EQ(carried3->eggState, EggState::WaitCarry);
    EXPECT_EQ(room->m_UnlockNest[0]->hatchNestState, HatchNestState::hatching);
    EXPECT_EQ(room->GetAntAssignNum(), 1);
    // The stored nest was put in long ago: ready at the first pass, without a bar.
    ASSERT_TRUE(RunSecondsUntil(
        [&] { return room->m_UnlockNest[0]->hatchNestState == HatchNestState::canClickAni; }, 4.f));

    // Every egg still hatches: once the nests are tapped empty, the carrier fetches two of
    // the three on the floor.
    EXPECT_EQ(OpenFinger(), nullptr) << "one nest is still hatching";
    // Longer than the longer hatching time of 10 s, so egg 31 in the second nest becomes ready
    // too, whichever time it was given.
    engine::WallClock::Advance(20);
    ASSERT_TRUE(RunSecondsUntil([&] { return NestsIn(HatchNestState::canClickAni) == 2; }, 4.f));
    // Every nest full and ready: the finger points between them.
    ASSERT_TRUE(RunUntil([] { return OpenFinger() != nullptr; }, 10));
    const Moru::UIFingerData& finger = OpenFinger()->data;
    // The finger stands 0.7 left of and 0.7 above the middle of the two eggs: with eggs at x = 2
    // and x = 4 it would be at x = 2.3.
    const glm::vec3 mid = (room->m_UnlockNest[0]->eggOriPos + room->m_UnlockNest[1]->eggOriPos) * 0.5f;
    EXPECT_NEAR(finger.pos.x, mid.x - 0.7f, 1e-4f);
    EXPECT_NEAR(finger.pos.y, mid.y + 0.7f, 1e-4f);
    EXPECT_EQ(finger.offest, glm::vec3(0.f, -100.f, 0.f));
    // Tapping one ready egg is enough to empty both nests.
    PointAt(room->m_UnlockNest[0]->Egg()->position());
    ASSERT_TRUE(room->ClickHatchEgg());
    EXPECT_TRUE(RunUntil([] { return OpenFinger() == nullptr; }, 10)) << "the tap takes the finger away";
    // True only for the eggs left on the floor. 34 and 31 filled these nests in the first round
    // and must not end the wait.
    auto fromFloor = [&](size_t i) {
        const int id = room->m_UnlockNest[i]->userData->eggId;
        return id == 30 || id == 32 || id == 33;
    };
    ASSERT_TRUE(RunSecondsUntil([&] { return fromFloor(0) && fromFloor(1); }, 200.f));
    // Two nests cannot take three eggs, and which one stays behind is left open, so the records
    // are counted rather than checked by id.
    int waitingHatch = 0;
    for (const auto& egg : {willCarry, carried2, carried3})
        waitingHatch += egg->eggState == EggState::WaitHatch;
    EXPECT_EQ(waitingHatch, 2);
}

TEST_F(Hatchery, ATapHatchesBothFloorsAtOnceEachLinedUpAboutItsShakePoint) {
    // Indexed by nest: 0 to 6 are empty, 7 and 8 hold eggs on floor 1, and 9 and 10 hold eggs on
    // floor 2, because Nests puts the first nine on floor 1.
    const std::vector<int> ids{0, 0, 0, 0, 0, 0, 0, 40, 41, 42, 43};
    Start(Nests(
        11,
        {NewEgg(AntType::Remote, EggState::WaitHatch, 40), NewEgg(AntType::Short, EggState::WaitHatch, 41),
         NewEgg(AntType::Remote, EggState::WaitHatch, 42), NewEgg(AntType::Short, EggState::WaitHatch, 43)},
        ids));
    ASSERT_TRUE(RunSecondsUntil([&] { return NestsIn(HatchNestState::canClickAni) == 4; }, 4.f));
    // Compared as a total, since the save may already hold soldiers.
    const int soldiersBefore = Moru::SavePlayerMgr::Instance().GetSholdierData().GetTotalRemoteNum() +
                               Moru::SavePlayerMgr::Instance().GetSholdierData().GetTotalShortNum();

    // Four units above the egg, which must miss. This shows that the tap below succeeds because of
    // where it lands.
    PointAt(room->m_UnlockNest[7]->Egg()->position() + glm::vec3(0.f, 4.f, 0.f));
    EXPECT_FALSE(room->ClickHatchEgg()) << "a tap beside the eggs";
    PointAt(room->m_UnlockNest[7]->Egg()->position());
    ASSERT_TRUE(room->ClickHatchEgg());
    // The moment all later egg positions are timed from, so it is read before any further frame
    // runs.
    const float tapped = engine::Time::time;
    EXPECT_EQ(NestsIn(HatchNestState::clickedAni), 4);
    // Walked from the last nest: floor 1 is 8 then 7, floor 2 is 10 then 9, 0.3 s apart.
    auto* points = Moru::PointMgr::Existing();
    const float base1 = points->GetEggShakeAniPos(1)->position().x;
    const float base2 = points->GetEggShakeAniPos(2)->position().x;
    struct Expect {
        int nest;
        int k;
        float x;
    };
    // k is the egg's turn on its own floor, counted from zero on each floor. Two eggs stand 1.5
    // apart about the shake point, the first at +0.75 and the second at -0.75.
    const std::vector<Expect> line{
        {8, 0, base1 + 0.75f}, {7, 1, base1 - 0.75f}, {10, 0, base2 + 0.75f}, {9, 1, base2 - 0.75f}};
    // Zero marks an egg whose position has not been taken yet.
    std::vector<float> seen(line.size(), 0.f);
    ASSERT_TRUE(RunSecondsUntil(
        [&] {
            const float since = engine::Time::time - tapped;
            bool all = true;
            for (size_t i = 0; i < line.size(); ++i) {
                // Each egg is sampled once, in the first frame at least 0.85 s after its own
                // start: 0.85 s after the tap for k = 0 and 1.15 s for k = 1. One sample at a
                // common time would catch the eggs at different points of their movement.
                if (seen[i] == 0.f && since >= 0.3f * float(line[i].k) + 0.85f)
                    seen[i] = room->m_UnlockNest[size_t(line[i].nest)]->Egg()->position().x;
                all = all && seen[i] != 0.f;
            }
            return all;
        },
        3.f));
    for (size_t i = 0; i < line.size(); ++i)
        EXPECT_NEAR(seen[i], line[i].x, 0.05f) << "nest " << line[i].nest;

    ASSERT_TRUE(RunUntil([&] { return hatched.size() == 4; }, 300));
    EXPECT_EQ(NestsIn(HatchNestState::none), 11) << "every nest is free again";
    for (int id : {40, 41, 42, 43})
        EXPECT_FALSE(Moru::SaveEggMgr::Instance().GetEggById(id));
    const auto& soldiers = Moru::SavePlayerMgr::Instance().GetSholdierData();
    EXPECT_EQ(soldiers.GetTotalRemoteNum() + soldiers.GetTotalShortNum(), soldiersBefore + 4);
    int ranged = 0, melee = 0;
    // Two Remote and two Short eggs were tapped, so each of the two event names is expected twice.
    for (const auto& e : analytics->events) {
        ranged += e == "Hatchery_Hatch_MA";
        melee += e == "Hatchery_Hatch_RA";
    }
    EXPECT_EQ(ranged, 2);
    EXPECT_EQ(melee, 2);
}

TEST_F(Hatchery, NestRewardsAddOneNestUpToSeventeenAndTheUpperFloorClearsOnce) {
    Start();
    // floor 0 stands for a call that must add nothing; otherwise it is the floor of the new nest.
    struct Case {
        int count;
        size_t nests;
        int floor;
    };
    // Too small, the next places in turn, a place in use, and the eighteenth never.
    for (const Case c : {Case{1, 1, 0}, Case{2, 2, 1}, Case{3, 3, 1}, Case{3, 3, 0}, Case{18, 3, 0}}) {
        SCOPED_TRACE(c.count);
        // The argument is the number of a place, not how many to add. With one nest, 2 adds the
        // second; a repeated 3 finds its place in use and changes nothing.
        room->DisplayHatchedEggs(c.count);
        ASSERT_EQ(room->m_UnlockNest.size(), c.nests);
        EXPECT_EQ(World().roomHatch.nestLst.size(), c.nests);
        if (c.floor) {
            EXPECT_EQ(room->m_UnlockNest.back()->userData->floor, c.floor);
            // Places count from 1 and the list from 0, so place 2 is m_AllNestLst[1].
            EXPECT_TRUE(room->m_AllNestLst[size_t(c.count - 1)]->IsActiveSelf());
        }
    }
    // In rising order, because a nest is added only when its place is the next in turn.
    for (int count = 4; count <= 17; ++count)
        room->DisplayHatchedEggs(count);
    ASSERT_EQ(room->m_UnlockNest.size(), 17u);
    EXPECT_EQ(room->m_UnlockNest[8]->userData->floor, 1);
    EXPECT_EQ(room->m_UnlockNest[9]->userData->floor, 2) << "floor 2 even while the clutter stands";
    // Unlike the 18 in the table, this one is next in turn after 17 nests, so here the limit alone
    // keeps it out.
    room->DisplayHatchedEggs(18);
    EXPECT_EQ(room->m_UnlockNest.size(), 17u);

    ASSERT_TRUE(room->sundries);
    room->CleanSundries();
    EXPECT_FALSE(room->sundries);
    EXPECT_TRUE(room->entity->transform()->Child(1)->gameObject()->IsActiveSelf());
}

TEST_F(Hatchery, TheFirstRoomsTheNestRewardAndTheUpgradeReachTheHatcheryThroughTheirCalls) {
    // Start is not used here: it opens the first rooms and waits for nests, which are not laid out
    // while the rooms are locked.
    engine::WallClock::SetNowLocal(2026, 5, 1, 10);
    StartColony([](Moru::SavePlayerData& player, Moru::SaveWorldData& world) {
        player.autoAssignWorkAnt = false;
        world.roomHall.firstRoomLock = true;
    });
    room = RoomHatchSystem::Existing();
    Moru::RoomQueenSystem* queen = Moru::RoomQueenSystem::Existing();
    ASSERT_TRUE(room && queen);
    // Longer than the 1 s after which nests are laid out, so a room that wrongly opened would have
    // had time to show.
    GameSeconds(2.f);
    EXPECT_FALSE(room->entity) << "only the spider web while the first rooms are locked";
    EXPECT_NE(room->spiderWebId, 0);

    Moru::RoomCalls::OpenFirstRooms();
    // Waits for the queen as well as the nests, so both rooms have opened before their webs are
    // looked for.
    ASSERT_TRUE(
        RunUntil([&] { return !room->m_UnlockNest.empty() && queen->entity && queen->m_QueenEntity; }, 120));
    EXPECT_FALSE(framework::Svc<framework::EntityService>()->HasEntity(room->spiderWebId));
    EXPECT_FALSE(framework::Svc<framework::EntityService>()->HasEntity(queen->spiderWebId));

    Moru::AwardMgr::Instance().PutAward(Moru::AwardType::HatcheryNumLimit, "1");
    EXPECT_EQ(room->m_UnlockNest.size(), 2u);
    EXPECT_EQ(World().roomHatch.nestLst.size(), 2u);

    ASSERT_TRUE(room->sundries);
    // Asked before the upgrade runs, because the clutter it must point to is gone afterwards.
    EXPECT_EQ(Moru::RoomCalls::CleanSunPoint(Moru::RoomType::Hatch), room->sundries->gameObject());
    Moru::RoomCalls::RoomLevelWork(Moru::RoomType::Hatch, 1, "", "clean");
    EXPECT_FALSE(room->sundries);
}

TEST_F(Hatchery, TemporaryCarriersArriveBesideTheRegularOneAndLeaveAfterTheirDelivery) {
    // No eggs yet, so the regular carrier has nothing to fetch while the temporary ones arrive.
    Start(Nests(2, {}));
    const glm::vec3 spot = Moru::PointMgr::Existing()->GetChild("TMPEggCarryAnt")->position();
    auto add = [](int buffId) {
        Moru::FireEventNow<Moru::AddBuffEventArgs>(nullptr, Moru::BuffType::TMPCarryEggAnt, 600, buffId,
                                                   std::string());
    };
    // Both calls come before the first carrier is shown, so the second must be recognised while
    // the arrival is still pending. The buff id, 7, is also the key in TMPAntDic.
    add(7);
    add(7);
    GameSeconds(0.9f);
    EXPECT_EQ(room->GetAntNum(), 1) << "shown 1 s after the effect";
    // Brings the time since the effect to 1.1 s, just past the delay of 1 s.
    GameSeconds(0.2f);
    ASSERT_EQ(room->GetAntNum(), 2) << "a repeated buff makes no second carrier";
    Moru::AntWorkEntity* first = room->TMPAntDic.at(7).Get();
    ASSERT_TRUE(first);
    EXPECT_NEAR(first->transform()->position().x, spot.x, 0.01f)
        << "beside the regular carrier alone: the point";
    add(8);
    GameSeconds(1.1f);
    ASSERT_EQ(room->GetAntNum(), 3);
    // With one temporary carrier already there, the next stands 0.5 further along x.
    EXPECT_NEAR(room->TMPAntDic.at(8)->transform()->position().x, spot.x + 0.5f, 0.01f);
    // By now the first carrier has been shown for about two seconds and must have reached its full
    // size.
    GameSeconds(1.f);
    EXPECT_NEAR(first->transform()->localScale().x, 1.f, 0.01f);

    // Its buff ends while it carries: it still delivers, then vanishes.
    Moru::RoomQueenSystem* queen = Moru::RoomQueenSystem::Existing();
    auto egg = NewEgg(AntType::Short, EggState::WaitCarry, 50);
    // The egg goes into the save's list and onto the floor, since record lookups by id and the
    // carriers' search need one each.
    Moru::SaveEggMgr::Instance().AllEggLst().push_back(egg);
    queen->CreateEggBySave(queen->GetNextLayEggPos(), egg);
    ASSERT_TRUE(RunUntil([&] { return queen->GetEggEntity(50); }, 30));
    // Picks the temporary carrier itself, so that the regular one does not take this egg.
    ASSERT_TRUE(room->SendForEgg(first));
    // The buff must end while the egg is on the ant's back, so the removal waits for the carrying
    // state.
    ASSERT_TRUE(RunSecondsUntil([&] { return first->IsInState<Moru::AntWorkCarryEggState>(); }, 120.f));
    Moru::FireEventNow<Moru::RemoveBuffEventArgs>(nullptr, Moru::BuffType::TMPCarryEggAnt, 7, std::string());
    // The ant leaves the count at once, from 3 to 2, but stays visible until its egg is in a nest.
    EXPECT_EQ(room->GetAntNum(), 2);
    EXPECT_TRUE(first->gameObject()->IsActiveInTree());
    ASSERT_TRUE(RunSecondsUntil([&] { return egg->eggState == EggState::WaitHatch; }, 120.f));
    EXPECT_EQ(room->GetHatchingAntNum(), 1);
    Frames(2);
    EXPECT_FALSE(first->gameObject()->IsActiveInTree());
    // An idle one goes at once.
    Moru::AntWorkEntity* second = room->TMPAntDic.at(8).Get();
    // This carrier holds no egg, so the same event removes it within two frames and only the
    // regular one remains.
    Moru::FireEventNow<Moru::RemoveBuffEventArgs>(nullptr, Moru::BuffType::TMPCarryEggAnt, 8, std::string());
    Frames(2);
    EXPECT_FALSE(second->gameObject()->IsActiveInTree());
    EXPECT_EQ(room->GetAntNum(), 1);
}

} // namespace
} // namespace colonytest
