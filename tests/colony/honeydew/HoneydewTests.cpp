// Honeydew: the drops on the land and in newly dug rooms, what a drop gives, the choice of
// the ant that collects them, its round and its return to the free pool.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "colony/ColonyTestSupport.h"
#include "colony/ants/AntWorkHoneydewState.h"
#include "colony/ants/FreeAntSystem.h"
#include "colony/honeydew/HoneydewCollectSystem.h"
#include "colony/honeydew/HoneydewSystem.h"
#include "framework/EventPool.h"
#include "framework/Framework.h"
#include "shell/scenes/PointMgr.h"
#include "colony/ui/RoomCalls.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "shell/forms/IconFlyCompoment.h"
#include "shell/GameMgr.h"
#include "engine/Rng.h"
#include "engine/Scene.h"
#include "events/ColonyEvents.h"
#include "save/records/SaveBagMgr.h"
#include "save/records/SaveWorldMgr.h"
#include "save/records/RecordServices.h"
#include "shell/GameEntry.h"

namespace colonytest {
namespace {

using Moru::CollectType;
using Moru::HoneydewCollectSystem;
using Moru::HoneydewEntity;
using Moru::HoneydewSystem;
using Moru::RoomType;
using Moru::SaveHoneydewInfo;

// Keeps the event names in the order they were reported, so that a test can compare the whole list
// and notice an extra event too.
class HoneydewAnalytics : public Moru::IGameRecord {
public:
    std::vector<std::string> events;
    void NormalRecord(const std::string& eventName) override { events.push_back(eventName); }
};

// The fixture drives two systems: drops places, shows and pays out the honeydew, and collector
// assigns an ant to fetch it. Both read the records in World(), so the tests prepare a case by
// editing those records and check the result in the same place.
class Honeydew : public ColonyTest {
protected:
    HoneydewSystem* drops = nullptr;
    HoneydewCollectSystem* collector = nullptr;
    // Gives out the pushed values one by one. Tests that depend on chance install it themselves,
    // after the colony has started, so that draws made at start-up do not use up their values.
    std::shared_ptr<engine::ScriptedRandom> random = std::make_shared<engine::ScriptedRandom>();

    // A colony with the jobs' numbers (dig, plant, meat, free) and no automatic spread.
    void StartWith(int dig, int plant, int meat, int free) {
        StartColony([=](Moru::SavePlayerData& player, Moru::SaveWorldData& world) {
            player.autoAssignWorkAnt = false;
            world.roomHall.firstRoomLock = false;
            world.digData.SetAntAssignNum(dig);
            world.savePlantCollectionData.SetAntAssignNum(plant);
            world.saveMeatCollectionData.SetAntAssignNum(meat);
            world.saveFreeAntData.SetAntAssignNum(free);
            // A fresh record, so that neither drops nor an assigned collector from the prepared
            // save count in a test.
            world.saveHoneydewData = Moru::SaveHoneydewData();
        });
        // Fetched at each start, because a test that runs its cases in separate colonies would
        // otherwise hold pointers to the previous one.
        drops = HoneydewSystem::Existing();
        collector = HoneydewCollectSystem::Existing();
        ASSERT_TRUE(drops && collector);
    }
    void TearDown() override {
        // The random source is shared by the whole engine, so the scripted one is taken out before
        // the next test draws from it.
        engine::Rng::SetSource(nullptr);
        ColonyTest::TearDown();
    }
    static std::vector<HoneydewEntity*> Shown() { return engine::Query::FindAllComponents<HoneydewEntity>(); }
    // A land drop at the first land anchor, shown.
    HoneydewEntity* ShowLandDrop(float percent = 0.6f) {
        auto info = std::make_shared<SaveHoneydewInfo>();
        info->isLand = true;
        info->percent = percent;
        info->pos = Moru::PointMgr::Instance()->GetHoneydewPos(true, RoomType::None).front();
        // The record gets the drop before it is shown, in the list for land drops, so that
        // collecting it later finds an entry to remove.
        World().saveHoneydewData.landInfoList.push_back(info);
        drops->ShowEntity(info, false);
        Frames(3);
        for (HoneydewEntity* drop : Shown())
            if (drop->info == info) return drop;
        // ADD_FAILURE does not leave the function, so null is returned and the callers assert on
        // it before using the drop.
        ADD_FAILURE() << "the drop was not shown";
        return nullptr;
    }
    // The tests read this before and after an action and compare the difference, so the amount at
    // the start does not matter.
    static int BagHoneydew() {
        return Moru::SaveBagMgr::Instance().GetItem(HoneydewSystem::HoneydewItemId, true)->Num;
    }
};

TEST(HoneydewAmount, ALandDropGivesItsShareOfTheHallAmountARoomDropFive) {
    struct Case {
        bool isLand;
        float percent;
        int hondewNum;
        int amount;
    };
    // Land drops give percent times the hall's number, rounded: 0.6 of 1 is 0.6 and gives 1, and
    // 0.6 of 10 gives 6. Room drops ignore both numbers, which the cases with 1 and 100 show by
    // giving 5 each.
    const Case cases[] = {
        {true, 0.6f, 1, 1},  {true, 0.6f, 10, 6},
        {true, 1.f, 25, 25}, {true, 0.5f, 5, 2}, // 2.5: halves go to the even neighbour
        {true, 0.7f, 5, 4},                      // 3.5
        {false, 0.f, 1, 5},  {false, 0.f, 100, 5},
    };
    for (const Case& c : cases) {
        SaveHoneydewInfo info;
        info.isLand = c.isLand;
        info.percent = c.percent;
        EXPECT_EQ(HoneydewSystem::AmountOf(info, c.hondewNum), c.amount)
            << c.isLand << " " << c.percent << " x " << c.hondewNum;
    }
}

TEST_F(Honeydew, LandDropsComeOneInFiveAndOnlyOnFreeAnchors) {
    StartWith(0, 0, 0, 0);
    engine::Rng::SetSource(random);
    const std::vector<glm::vec3> anchors = Moru::PointMgr::Instance()->GetHoneydewPos(true, RoomType::None);
    ASSERT_EQ(anchors.size(), 3u);
    auto& lands = World().saveHoneydewData.landInfoList;
    lands.clear();
    // A drop needs a number below 20 out of 0..99, so 20 is the first that fails. One value is
    // enough, since nothing more is drawn after a failed chance.
    random->Push(0.2); // 20 of 0..99: no drop
    drops->LandDropPass(anchors);
    EXPECT_TRUE(lands.empty());
    // 19 makes one; with anchors 0 and 2 taken the only free one is 1, whatever the draw.
    for (int taken : {0, 2}) {
        auto info = std::make_shared<SaveHoneydewInfo>();
        info->isLand = true;
        info->pos = anchors[size_t(taken)];
        lands.push_back(info);
    }
    // 0.19 becomes 19 and passes the chance, and 0.99 is the pick among the free anchors. With 0.0
    // as the last value the percent comes out as 0.6.
    random->Push(0.19);
    random->Push(0.99);
    random->Push(0.0);
    drops->LandDropPass(anchors);
    // The two drops put there by hand and the new one, which is added at the end and so is read
    // with back().
    ASSERT_EQ(lands.size(), 3u);
    EXPECT_EQ(lands.back()->pos, anchors[1]);
    EXPECT_TRUE(lands.back()->isLand);
    EXPECT_EQ(lands.back()->collectType, CollectType::None);
    EXPECT_FLOAT_EQ(lands.back()->percent, 0.6f);
    // Every anchor taken: nothing, even on a lucky draw.
    random->Push(0.0);
    drops->LandDropPass(anchors);
    EXPECT_EQ(lands.size(), 3u);
}

// With several anchors free the draw picks among the free ones, in anchor order.
TEST_F(Honeydew, ALandDropTakesTheFreeAnchorTheDrawPicks) {
    StartWith(0, 0, 0, 0);
    engine::Rng::SetSource(random);
    const std::vector<glm::vec3> anchors = Moru::PointMgr::Instance()->GetHoneydewPos(true, RoomType::None);
    ASSERT_EQ(anchors.size(), 3u);
    auto& lands = World().saveHoneydewData.landInfoList;
    struct Case {
        double draw;
        size_t anchor;
    };
    // Anchor 1 is taken, which leaves 0 and 2. The draw is spread over these two: 0.0 and 0.49
    // fall in the first half and give anchor 0, 0.5 and 0.99 in the second and give anchor 2.
    for (const Case c : {Case{0.0, 0}, Case{0.49, 0}, Case{0.5, 2}, Case{0.99, 2}}) {
        SCOPED_TRACE(c.draw);
        // Emptied for each case, because the drop from the case before would occupy one of the two
        // free anchors.
        lands.clear();
        auto taken = std::make_shared<SaveHoneydewInfo>();
        taken->isLand = true;
        taken->pos = anchors[1];
        lands.push_back(taken);
        random->Push(0.19);
        random->Push(c.draw);
        random->Push(0.0);
        drops->LandDropPass(anchors);
        ASSERT_EQ(lands.size(), 2u);
        EXPECT_EQ(lands.back()->pos, anchors[c.anchor]);
    }
}

TEST_F(Honeydew, ARoomsFirstDigPlacesFiveHoneydewDropsAtItsAnchors) {
    StartWith(0, 0, 0, 0);
    auto analytics = std::make_shared<HoneydewAnalytics>();
    Moru::Port<Moru::IGameRecord>::Install(analytics);
    auto& rooms = World().saveHoneydewData.infoList;
    // Cleared so that the sizes checked below count the drops of these two calls alone.
    rooms.clear();
    Moru::RoomCalls::ProduceHoneydew(RoomType::Hall); // no anchors
    EXPECT_TRUE(rooms.empty());
    Moru::RoomCalls::ProduceHoneydew(RoomType::WorkAnt);
    // One drop for each of the room's three anchors. The five in the test's name is the honeydew
    // that a single drop gives, as the bag shows below.
    ASSERT_EQ(rooms.size(), 3u);
    Frames(3);
    std::vector<HoneydewEntity*> shown = Shown();
    ASSERT_EQ(shown.size(), 3u);
    // Read just before the drop is received, so that the difference is this one drop's five.
    const int bag = BagHoneydew();
    drops->ReceiveHoneydew(shown.front());
    EXPECT_EQ(BagHoneydew(), bag + 5);
    // Receiving a drop also takes its entry out of the room list; otherwise it would still count
    // as lying there.
    EXPECT_EQ(rooms.size(), 2u);
    EXPECT_EQ(analytics->events, std::vector<std::string>{"Collect_honeydew"});
}

TEST_F(Honeydew, AReceivedDropFliesAtMostTenIconsUnlessOffScreenOrInAFight) {
    StartWith(0, 0, 0, 0);
    // With a percent of 1 a land drop is worth 25, well above the limit of ten icons. A room drop
    // is worth 5 and stays below it, so both sides of the limit are tried.
    World().roomHall.hondewNum = 25;
    auto* fly = Moru::GameEntry::IconFly();
    engine::Camera* cam = engine::Cameras::Main();
    ASSERT_TRUE(fly && cam);
    // Ten units straight ahead of the camera is on screen wherever the camera stands. The last
    // case moves 100 units to the right of this point to leave the view.
    const glm::vec3 inView = cam->transform()->position() + cam->transform()->forward() * 10.f;
    struct Case {
        bool isLand;
        glm::vec3 pos;
        bool fighting;
        int icons; // 0: no flight
    };
    const Case cases[] = {
        {false, inView, false, 5},
        {true, inView, false, 10}, // 25 honeydew
        {true, inView, true, 0},
        {true, inView + cam->transform()->right() * 100.f, false, 0}, // far off to the side
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.isLand) + " " + std::to_string(c.fighting));
        // The entry goes into the land or the room list according to isLand, as it would in play,
        // because receiving a drop works on that record.
        auto info = std::make_shared<SaveHoneydewInfo>();
        info->isLand = c.isLand;
        info->percent = 1.f;
        info->pos = c.pos;
        (c.isLand ? World().saveHoneydewData.landInfoList : World().saveHoneydewData.infoList)
            .push_back(info);
        drops->ShowEntity(info, false);
        Frames(3);
        HoneydewEntity* drop = nullptr;
        for (HoneydewEntity* d : Shown())
            if (d->info == info) drop = d;
        ASSERT_TRUE(drop);
        // Set once the drop is shown, so that it affects the receiving alone, and cleared after
        // the wait so that the next case does not start in a fight.
        Moru::GameMgr::Existing()->isFighting = c.fighting;
        // The flights of earlier cases are still in the list, so a new one is recognised by the
        // growth and read from the back.
        const size_t before = fly->Flights().size();
        drops->ReceiveHoneydew(drop);
        // Leaves time for the flight to be started and for the drop to be hidden before either is
        // checked.
        GameSeconds(2.f);
        Moru::GameMgr::Existing()->isFighting = false;
        if (c.icons == 0) {
            EXPECT_EQ(fly->Flights().size(), before);
        } else {
            ASSERT_EQ(fly->Flights().size(), before + 1);
            EXPECT_EQ(fly->Flights().back().assetName, "IconFlyDebris");
            EXPECT_EQ(fly->Flights().back().iconCount, size_t(c.icons));
        }
        EXPECT_FALSE(drop->Available()) << "the drop is hidden once it has left";
    }
}

TEST_F(Honeydew, TheAntIsTakenFromTheBusiestJobOrTheFreePool) {
    struct Case {
        int dig, plant, meat, free;
        // The numbers after one drop is queued, and the honeydew number.
        int digAfter, plantAfter, meatAfter, freeAfter, honeydew;
    };
    // The job with the highest number gives up one ant, and on a tie digging goes before plants
    // and plants before meat: 2, 2, 2 takes a digger, 1, 2, 2 a plant ant and 1, 1, 2 a meat ant.
    // With all three jobs at zero the ant comes from the free pool.
    const Case cases[] = {
        {2, 2, 2, 0, 1, 2, 2, 0, 1}, // ties go to digging
        {1, 2, 2, 0, 1, 1, 2, 0, 1}, {1, 1, 2, 0, 1, 1, 1, 0, 1},
        {0, 0, 0, 1, 0, 0, 0, 0, 1}, {0, 0, 0, 0, 0, 0, 0, 0, 0}, // nobody to take: the drop waits
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.dig) + " " + std::to_string(c.plant) + " " + std::to_string(c.meat) +
                     " " + std::to_string(c.free));
        StartWith(0, c.plant, c.meat, c.free);
        Moru::SaveWorldData& w = World();
        HoneydewEntity* drop = ShowLandDrop();
        ASSERT_TRUE(drop);
        // The rule reads the jobs' numbers only (digging keeps none while nothing is dug).
        w.digData.SetAntAssignNum(c.dig);
        // Taken after the digging number is set by hand, so that it covers what StartCollect may
        // move about. An ant changes jobs and the sum stays the same; only its place in the
        // numbers differs.
        const int sum = AssignedSum();
        collector->StartCollect(drop->Id(), false);
        EXPECT_EQ(w.digData.antAssignNum(), c.digAfter);
        EXPECT_EQ(w.savePlantCollectionData.antAssignNum(), c.plantAfter);
        EXPECT_EQ(w.saveMeatCollectionData.antAssignNum(), c.meatAfter);
        EXPECT_EQ(w.saveFreeAntData.antAssignNum(), c.freeAfter);
        EXPECT_EQ(w.saveHoneydewData.antAssignNum(), c.honeydew);
        EXPECT_EQ(AssignedSum(), sum);
        // A second request while one ant is assigned takes nobody more.
        collector->SetAssignAntNum();
        EXPECT_EQ(AssignedSum(), sum);
        // The next case starts its own colony, so this one is closed inside the loop.
        Shutdown();
    }
}

TEST_F(Honeydew, TheAntCollectsTheDropAndGoesBackToTheFreePoolCountedThere) {
    StartWith(0, 0, 0, 1);
    const int sum = AssignedSum();
    int finished = 0;
    framework::Svc<framework::EventPool>()->Subscribe<Moru::CollectHoneydewEventAgrs>(
        [&](Moru::CollectHoneydewEventAgrs&) { ++finished; });
    const int bag = BagHoneydew();
    HoneydewEntity* drop = ShowLandDrop(0.6f);
    ASSERT_TRUE(drop);
    // Held by the test itself, because the entry leaves the world's record when the drop is
    // collected and its final state is still to be checked.
    const std::shared_ptr<SaveHoneydewInfo> info = drop->info;
    collector->StartCollect(drop->Id(), false);
    // The drop is marked as waiting within the call, before an ant has reached it.
    EXPECT_EQ(drop->info->collectType, CollectType::Wait);
    auto* pool = Moru::FreeAntSystem::Existing();
    // The ant joins the collector some time after the request. Its list must hold one before
    // front() is read below.
    ASSERT_TRUE(RunSecondsUntil([&] { return collector->GetAntNum() == 1; }, 5.f));
    Moru::AntWorkEntity* ant = collector->m_AntLst.front().Get();
    ASSERT_TRUE(RunSecondsUntil([&] { return ant->IsInState<Moru::AntWorkCollectHoneydewState>(); }, 5.f));
    ASSERT_TRUE(RunSecondsUntil([&] { return finished == 1; }, 120.f));
    // A share of 0.6 of the hall's number rounds to 1 here.
    EXPECT_EQ(BagHoneydew(), bag + 1);
    EXPECT_EQ(World().saveHoneydewData.collectCount, 1);
    for (const auto& lying : World().saveHoneydewData.landInfoList)
        EXPECT_NE(lying, info) << "a collected drop leaves the world's record";
    EXPECT_EQ(info->collectType, CollectType::CollectFinish);
    EXPECT_FALSE(collector->IsNeedCollect());
    // The last drop done, the ant belongs to the free pool, which counts it.
    EXPECT_EQ(collector->GetAntNum(), 0);
    EXPECT_EQ(World().saveHoneydewData.antAssignNum(), 0);
    // The pointer is cast to the interface so that both sides compare as the same base type.
    // IControl must name the new owner, since the ant's death is reported through it.
    EXPECT_EQ(ant->IControl(), static_cast<Moru::IAnt*>(pool));
    EXPECT_EQ(pool->GetAntAssignNum(), 1);
    EXPECT_EQ(AssignedSum(), sum);
    // So its death lowers the pool's number, not a job that never had it.
    ant->IControl()->Dead(ant);
    EXPECT_EQ(pool->GetAntAssignNum(), 0);
    EXPECT_EQ(AssignedSum(), sum - 1);
}

} // namespace
} // namespace colonytest
