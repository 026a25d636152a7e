// The crystal mines: a dug mine's ants bank its own crystal, a mine still being dug keeps
// its ants at rest, and the cooldown after the last piece runs on the wall clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "colony/ColonyTestSupport.h"
#include "colony/ants/AntWorkMineStates.h"
#include "colony/mines/MiningSystems.h"
#include "colony/rooms/RoomHallSystem.h"
#include "core/GameDataUtils.h"
#include "engine/GameObject.h"
#include "engine/WallClock.h"
#include "engine/ui/Graphic.h"
#include "events/PlantEvents.h"
#include "framework/EventPool.h"
#include "framework/Framework.h"
#include "save/records/SaveWorldMgr.h"

namespace colonytest {
namespace {

using Moru::RoomState;
using Moru::RoomType;

// Starts a colony whose save holds one mine in a chosen state, with a chosen number of ants and a
// chosen cooldown end, and then watches the crystal, the save record and the hall's piles. The
// wall clock decides when a cooldown ends, while frames let the ants work and the countdown text
// refresh, so the countdown test moves both. Two tests run several cases in one body and shut the
// colony down after each, so that the next StartWithMine builds a fresh one.
class Mines : public ColonyTest {
protected:
    std::vector<Moru::IdleNum> delivered;

    // A colony whose mine of that type is in the given state with n ants.
    void StartWithMine(RoomType type, RoomState state, int n, int64_t cdFromNow = -1) {
        engine::WallClock::SetNowLocal(2026, 5, 1, 10);
        // The default of -1 puts the end of the cooldown one second into the past, so a dug mine
        // shows its crystal from the start. The clock must be pinned first, as this reads it.
        const int64_t finish = Moru::GameDataUtils::GetCurDayTotalSeconds() + cdFromNow;
        StartColony([=](Moru::SavePlayerData& player, Moru::SaveWorldData& world) {
            player.autoAssignWorkAnt = false;
            world.roomHall.firstRoomLock = false;
            auto mine = std::make_shared<Moru::SaveRoomMineData>();
            mine->Id = int(type);
            mine->roomState = state;
            mine->canUse = state == RoomState::DigFinish;
            mine->saveRoomDigInfo.roomType = type;
            mine->mineCDFinishtime = finish;
            mine->SetAntAssignNum(n);
            world.saveMineRoomDatas.insert_or_assign(type, mine);
        });
        // The crystal shown at the delayed start arrives on a later frame.
        Frames(3);
        framework::Svc<framework::EventPool>()->Subscribe<Moru::PlantCollectEventAgrs>(
            [this](Moru::PlantCollectEventAgrs& e) { delivered.push_back(e.curIdleNum); });
    }
    void TearDown() override {
        ColonyTest::TearDown();
        engine::WallClock::Reset();
    }
    static int Pile(int itemId) {
        Moru::HallFoodType type;
        EXPECT_TRUE(Moru::RoomHallSystem::HallFoodTypeOfItem(itemId, type));
        return World().roomHall.allModelCountDic.at(type);
    }
    // Marking the piece as taken is what moves the loop on and ends it: GetCarryFragment returns
    // null once no piece is left.
    template <class TMine> static void EatAll(TMine* mine) {
        while (Moru::IFragment* fc = mine->GetCarryFragment(nullptr, 0))
            mine->SetAreadyCollect(fc);
    }
};

TEST_F(Mines, EachDugMineIsBittenByItsAntsAndBankedAsItsOwnCrystal) {
    struct Case {
        RoomType type;
        int item;
        const char* config;
    };
    const Case cases[] = {{RoomType::Mine4_Electric, 2005, "34|2005|10_0"},
                          {RoomType::Mine5_Physical, 2004, "35|2004|10_0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(Moru::EnumName(c.type)));
        // The earlier case's deliveries would otherwise be counted again, since the fixture
        // outlives the colony.
        delivered.clear();
        StartWithMine(c.type, RoomState::DigFinish, 2);
        Moru::IRoom* room = Moru::MineRoomOf(c.type);
        auto* carry = dynamic_cast<Moru::IFragmentCarry*>(room);
        auto* config = dynamic_cast<Moru::IConfig*>(room);
        ASSERT_TRUE(carry && config);
        // A new record carries 10 a trip.
        EXPECT_EQ(config->GetConfigData(), c.config);
        ASSERT_TRUE(carry->CanCollect()) << "a dug mine shows its crystal at start";
        // The two cases use each other's crystal as the control: its pile must not move while the
        // mine's own grows.
        const int otherBefore = Pile(c.item == 2005 ? 2004 : 2005);
        const int before = Pile(c.item);
        // The work routine puts the ants to work within 10 s; they bite it bare.
        ASSERT_TRUE(RunSecondsUntil([&] { return !carry->CanCollect(); }, 120.f));
        auto& ants = dynamic_cast<Moru::MiningSystem4_Electric*>(room)
                         ? Moru::MiningSystem4_Electric::Existing()->m_AntLst
                         : Moru::MiningSystem5_Physical::Existing()->m_AntLst;
        // The crystal is bare as soon as its last piece is bitten, while that piece may still be
        // on the way. Waiting until no ant bites or carries lets the last delivery count.
        ASSERT_TRUE(RunSecondsUntil(
            [&] {
                for (auto& ref : ants)
                    if (ref->IsInState<Moru::MineRayCollectState>() || ref->IsInState<Moru::MineCarryState>())
                        return false;
                return true;
            },
            60.f));
        ASSERT_FALSE(delivered.empty());
        for (const auto& trip : delivered)
            EXPECT_EQ(trip, Moru::IdleNum(10.f, 0));
        EXPECT_EQ(Pile(c.item) - before, int(delivered.size()));
        EXPECT_EQ(Pile(c.item == 2005 ? 2004 : 2005), otherBefore);
        Shutdown();
    }
}

TEST_F(Mines, AMineBeingDugKeepsItsAntsAtRest) {
    StartWithMine(RoomType::Mine1_Fire, RoomState::IsLock, 2);
    auto* mine = Moru::MiningSystem1_Fire::Existing();
    ASSERT_TRUE(mine);
    ASSERT_EQ(mine->GetAntNum(), 2);
    // 12 s is longer than the 10 s within which the work routine sends ants to a dug mine, so
    // their rest is not just a late start.
    GameSeconds(12.f);
    EXPECT_FALSE(mine->CanCollect());
    EXPECT_FALSE(mine->MineModel());
    for (auto& ref : mine->m_AntLst) {
        EXPECT_FALSE(ref->IsInState<Moru::MineRayCollectState>());
        EXPECT_FALSE(ref->IsWorking());
    }
}

TEST_F(Mines, TheLastPieceStartsACooldownThatCountsDownToTheNextCrystal) {
    StartWithMine(RoomType::Mine2_Ice, RoomState::DigFinish, 0);
    auto* mine = Moru::MiningSystem2_Ice::Existing();
    ASSERT_TRUE(mine && mine->MineModel());
    auto& record = *Moru::SaveWorldMgr::Instance().GetMineSaveByType(RoomType::Mine2_Ice);
    EatAll(mine);
    const int64_t usedUp = Moru::GameDataUtils::GetCurDayTotalSeconds();
    EXPECT_FALSE(mine->MineModel()) << "the crystal goes with its last piece";
    EXPECT_EQ(mine->serialId, 0);
    EXPECT_TRUE(record.isCD);
    EXPECT_EQ(record.mineCDFinishtime, usedUp + mine->cd);
    ASSERT_TRUE(mine->cdText);
    EXPECT_TRUE(mine->cdText->gameObject()->IsActiveSelf());
    // The jump changes the time left, and the frames after it, a little over a second, give the
    // text its chance to refresh.
    engine::WallClock::Advance(1.0);
    GameSeconds(1.05f);
    // The single 0 before the number fits while cd - 1 has one digit: a cd of 10 would read 00:09.
    EXPECT_EQ(mine->cdText->text(), "00:0" + std::to_string(mine->cd - 1));
    EXPECT_FALSE(mine->MineModel());
    // 1 + (cd - 1) = cd seconds in total, so the clock stands exactly at the stored end, which
    // already counts as over.
    engine::WallClock::Advance(double(mine->cd - 1));
    ASSERT_TRUE(RunSecondsUntil([&] { return mine->MineModel() != nullptr; }, 2.f));
    EXPECT_FALSE(record.isCD);
    EXPECT_FALSE(mine->cdText->gameObject()->IsActiveSelf());
    EXPECT_TRUE(mine->CanCollect()) << "a fresh crystal with every piece";
}

TEST_F(Mines, ACooldownFoundAtStartIsSettledByTheWallClock) {
    struct Case {
        int64_t finishFromNow;
        bool shown;
    };
    // StartWithMine writes the end time to the save but not isCD: an end 100 s ago or exactly now
    // gives the crystal, one 50 s ahead gives the countdown instead.
    const Case cases[] = {{-100, true}, {50, false}, {0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE("finish in " + std::to_string(c.finishFromNow) + " s");
        StartWithMine(RoomType::Mine3_Poison, RoomState::UpgradeFinish, 0, c.finishFromNow);
        auto* mine = Moru::MiningSystem3_Poison::Existing();
        ASSERT_TRUE(mine);
        EXPECT_EQ(mine->MineModel() != nullptr, c.shown);
        ASSERT_TRUE(mine->cdText);
        EXPECT_EQ(mine->cdText->gameObject()->IsActiveSelf(), !c.shown);
        Shutdown();
    }
}

} // namespace
} // namespace colonytest
