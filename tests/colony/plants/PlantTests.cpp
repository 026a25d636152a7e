// The plant job: the placeholder and the chosen plant, bites and their amounts, the use-up
// and the regrowth on the wall clock, and the ants' trips to the hall.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "colony/ColonyTestSupport.h"
#include "colony/ants/AntWorkPlantStates.h"
#include "colony/plants/PlantsCollectSystem.h"
#include "colony/rooms/RoomHallSystem.h"
#include "core/GameDataUtils.h"
#include "engine/GameObject.h"
#include "engine/WallClock.h"
#include "events/PlantEvents.h"
#include "framework/EntityService.h"
#include "framework/EventPool.h"
#include "framework/Framework.h"

namespace colonytest {
namespace {

using Moru::PlantsCollectSystem;

// Drives the plant job in a whole colony started from an edited save, through game time, direct
// calls and subscribed events. StartWithPlantAnts comes first in a test: it pins the clock, fills
// plants, which the helpers dereference, and hooks the handlers that append to events and
// delivered. A test that passes Apple gets a plant that regrows, one that does not gets the
// placeholder. EatAll uses a plant up without ants, so the cooldown can be checked apart from any
// walking.
class Plants : public ColonyTest {
protected:
    PlantsCollectSystem* plants = nullptr;
    std::vector<std::string> events;
    std::vector<Moru::IdleNum> delivered;

    void StartWithPlantAnts(int n, const Edit& edit = {}) {
        // The clock is pinned before StartColony because the edit made by Apple works out its
        // finish time from the current time.
        engine::WallClock::SetNowLocal(2026, 5, 1, 10);
        StartColony([n, edit](Moru::SavePlayerData& player, Moru::SaveWorldData& world) {
            player.autoAssignWorkAnt = false;
            world.roomHall.firstRoomLock = false;
            world.savePlantCollectionData.SetAntAssignNum(n);
            // The test's own edit runs last, so it can override the settings above.
            if (edit) edit(player, world);
        });
        plants = PlantsCollectSystem::Existing();
        ASSERT_TRUE(plants);
        ASSERT_EQ(plants->GetAntNum(), n);
        auto* pool = framework::Svc<framework::EventPool>();
        pool->Subscribe<Moru::PlantUnlockEventArgs>(
            [this](Moru::PlantUnlockEventArgs& e) { events.push_back("unlock " + std::to_string(e.id)); });
        pool->Subscribe<Moru::PlantReCollectEventArgs>(
            [this](Moru::PlantReCollectEventArgs&) { events.push_back("recollect"); });
        pool->Subscribe<Moru::PlantCollectEventAgrs>(
            [this](Moru::PlantCollectEventAgrs& e) { delivered.push_back(e.curIdleNum); });
    }
    void TearDown() override {
        ColonyTest::TearDown();
        engine::WallClock::Reset();
    }
    // A save whose growing plant is plant 1 (cooldown 5 s), level 1.
    static Edit Apple(bool isCD = false, int64_t finishFromNow = 0) {
        // The finish time is worked out when the edit runs, not when Apple is called, so it counts
        // from the pinned clock: finishFromNow -100 gives a cooldown that ended 100 s before the
        // start.
        return [isCD, finishFromNow](Moru::SavePlayerData&, Moru::SaveWorldData& world) {
            auto info = std::make_shared<Moru::SavePlantInfo>();
            info->id = 1;
            info->lv = 1;
            info->isCD = isCD;
            info->CDFinishTime = Moru::GameDataUtils::GetCurDayTotalSeconds() + finishFromNow;
            world.savePlantCollectionData.plantList = {info};
            world.savePlantCollectionData.collectId = 1;
        };
    }
    // Takes every piece as a hungry monster does (type 0).
    void EatAll() {
        // Each piece handed out is marked collected before the next is asked for; null ends the
        // loop. Marking the last piece is what starts the cooldown.
        while (Moru::IFragment* fc = plants->GetCarryFragment(nullptr, 0))
            plants->SetAreadyCollect(fc);
    }
    // Needs a save with a plant in its list, as Apple leaves it. The reference is to the live
    // record, so writing lv through it changes the next load capacity.
    static Moru::SavePlantInfo& AppleInfo() { return *World().savePlantCollectionData.plantList.front(); }
};

TEST_F(Plants, ANewGameBitesThePlaceholderForTenAndNothingRegrowsAfterIt) {
    StartWithPlantAnts(2);
    ASSERT_TRUE(plants->PlantModel());
    EXPECT_EQ(plants->PlantModel()->transform()->position(), PlantsCollectSystem::PlaceholderPos);
    EXPECT_EQ(plants->CalculateLoadCapacity(), Moru::IdleNum(10.f, 0));
    // Taken before any ant has delivered, so the difference at the end counts this test's pieces
    // alone.
    const int pilesBefore = World().roomHall.allModelCountDic.at(Moru::HallFoodType::plant);
    // The work routine sets the resting ants to work within 10 s; every piece goes to the hall.
    ASSERT_TRUE(RunSecondsUntil([&] { return !plants->PlantModel(); }, 120.f));
    // The model is gone once its last piece is taken, but ants may still be walking with pieces.
    // Counting waits until no ant is collecting or carrying.
    ASSERT_TRUE(RunSecondsUntil(
        [&] {
            for (auto& ref : plants->m_AntLst)
                if (ref->IsInState<Moru::AntWorkCarryPlantState>() ||
                    ref->IsInState<Moru::AntWorkPlantRayCollectState>())
                    return false;
            return true;
        },
        60.f));
    ASSERT_FALSE(delivered.empty());
    for (const auto& bite : delivered)
        EXPECT_EQ(bite, Moru::IdleNum(10.f, 0));
    EXPECT_EQ(World().roomHall.allModelCountDic.at(Moru::HallFoodType::plant) - pilesBefore,
              int(delivered.size()));
    // No cooldown: nothing grows back.
    EXPECT_EQ(World().savePlantCollectionData.CD, 0);
    GameSeconds(5.f);
    EXPECT_FALSE(plants->PlantModel());
    EXPECT_FALSE(plants->CanCollect());
}

TEST_F(Plants, TheLastPieceStartsTheCooldownWhichCountsDownAndRegrowsThePlant) {
    // With no ants only EatAll takes pieces, so the second in which the plant is used up is known.
    StartWithPlantAnts(0, Apple());
    ASSERT_TRUE(plants->PlantModel());
    // A second copy of the model, for a regrowth while an ant still holds a piece of the
    // first, is made as the plant first shows, not in play.
    const framework::EntityGroup* group = plants->PlantModel()->Owner()->Group();
    EXPECT_EQ(group->FreeInstanceCount(), 1);
    EXPECT_EQ(group->Root()->ChildCount(), 2u);
    events.clear();
    EatAll();
    // Read with no frame run since the last piece, so the finish time can be compared exactly:
    // this second plus 5.
    const int64_t usedUp = Moru::GameDataUtils::GetCurDayTotalSeconds();
    EXPECT_FALSE(plants->PlantModel()) << "the model goes with its last piece";
    EXPECT_EQ(plants->serialId, 0);
    EXPECT_EQ(World().savePlantCollectionData.CD, 5);
    EXPECT_TRUE(AppleInfo().isCD);
    EXPECT_EQ(AppleInfo().CDFinishTime, usedUp + 5);
    // Just over one second, enough for a single step of the countdown from 5 to 4.
    GameSeconds(1.05f);
    EXPECT_EQ(World().savePlantCollectionData.CD, 4);
    ASSERT_TRUE(plants->cdText);
    EXPECT_TRUE(plants->cdText->gameObject()->IsActiveSelf());
    EXPECT_EQ(plants->cdText->text, "00:04");
    EXPECT_TRUE(events.empty());
    ASSERT_TRUE(RunSecondsUntil([&] { return plants->PlantModel() != nullptr; }, 6.f));
    EXPECT_EQ(events, (std::vector<std::string>{"unlock 1", "recollect"}));
    EXPECT_FALSE(plants->cdText->gameObject()->IsActiveSelf());
    EXPECT_TRUE(plants->CanCollect()) << "a fresh model with every piece";
    // The two copies took turns: no third was made.
    EXPECT_EQ(group->Root()->ChildCount(), 2u);
}

TEST_F(Plants, ACooldownFoundAtStartIsSettledByTheWallClock) {
    struct Case {
        int64_t finishFromNow;
        bool shown;
        int cd;
    };
    // cd is the time left as found at the start and is not raised to zero: a cooldown 100 s
    // overdue leaves -100, though the plant is shown.
    const Case cases[] = {
        {-100, true, -100}, // ended while the game was closed
        {50, false, 50},    // still running: counts on from what is left
        {0, true, 0},       // less than a second left counts as ended
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("finish in " + std::to_string(c.finishFromNow) + " s");
        // Each case pins the clock again and builds its own colony, which Shutdown closes before
        // the next.
        StartWithPlantAnts(0, Apple(true, c.finishFromNow));
        EXPECT_EQ(plants->PlantModel() != nullptr, c.shown);
        EXPECT_EQ(AppleInfo().isCD, !c.shown);
        EXPECT_EQ(World().savePlantCollectionData.CD, c.cd);
        Shutdown();
    }
}

TEST_F(Plants, ABitesAmountIsFixedWhenItsPieceIsTargeted) {
    StartWithPlantAnts(1, Apple());
    Moru::AntWorkEntity* ant = plants->m_AntLst.front().Get();
    const Moru::IdleNum level1 = plants->CalculateLoadCapacity();
    // Called directly, so the ant targets its piece now and not at some later pass of the work
    // routine.
    plants->AssiginWork();
    ASSERT_TRUE(ant->IsInState<Moru::AntWorkPlantRayCollectState>());
    EXPECT_EQ(ant->carryFoodNum, level1);
    // Raised while the ant is still on its way. Its amount was stored in carryFoodNum at
    // targeting, so only the second trip, which targets anew, brings the level 10 amount.
    AppleInfo().lv = 10;
    const Moru::IdleNum level10 = plants->CalculateLoadCapacity();
    ASSERT_GT(level10, level1);
    ASSERT_TRUE(RunSecondsUntil([&] { return delivered.size() >= 2; }, 60.f));
    EXPECT_EQ(delivered[0], level1) << "the walk already under way";
    EXPECT_EQ(delivered[1], level10);
}

TEST_F(Plants, AntsOfAPausedJobRestAndTheGuidePlacesThemAroundAPoint) {
    StartWithPlantAnts(3, Apple());
    plants->pauseCarry = true;
    EXPECT_FALSE(plants->CanCollect());
    // One second more than the 10 s within which the work routine would send resting ants.
    GameSeconds(11.f);
    for (auto& ref : plants->m_AntLst)
        EXPECT_FALSE(ref->IsWorking()) << "the work routine starts nothing while paused";
    const glm::vec3 at(-5.f, 27.f, 3.f);
    // The ants may be spread by up to 0.5 on x and z, here x from -5.5 to -4.5, and each must
    // report the node id passed in, 99.
    plants->SetAntPos(at, glm::vec3(0.f, 90.f, 0.f), 99);
    for (auto& ref : plants->m_AntLst) {
        const glm::vec3 p = ref->transform()->position();
        EXPECT_LE(std::abs(p.x - at.x), 0.5f);
        EXPECT_LE(std::abs(p.z - at.z), 0.5f);
        EXPECT_EQ(ref->CurrentStep().nodeID, 99);
    }
    plants->pauseCarry = false;
    plants->AssiginWork();
    for (auto& ref : plants->m_AntLst)
        EXPECT_TRUE(ref->IsInState<Moru::AntWorkPlantRayCollectState>());
}

} // namespace
} // namespace colonytest
