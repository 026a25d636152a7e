// The hall: deliveries pile up by kind, a tap banks every pile in 0.25 s steps of game
// time, the finger invites the tap, and the hall model shows its decorations.
#include <gtest/gtest.h>

#include <utility>

#include "colony/ColonyTestSupport.h"
#include "colony/rooms/RoomHallSystem.h"
#include "meta/guide/UIGuideView.h"
#include "core/CommonUtility.h"
#include "core/CommonUtils.h"
#include "engine/SceneDocument.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Physics.h"
#include "engine/Time.h"
#include "events/ColonyEvents.h"
#include "events/RecordEvents.h"
#include "framework/EventPool.h"
#include "framework/Framework.h"
#include "shell/forms/IconFlyCompoment.h"
#include "save/records/SaveSystemMgr.h"
#include "save/records/SaveBagMgr.h"
#include "shell/forms/GameUIMgr.h"

namespace colonytest {
namespace {

using Moru::HallFoodType;
using Moru::IdleNum;
using Moru::RoomHallSystem;

// Builds the plain amounts of these tests. Sums must compare equal too: 30 and 12 banked together
// are checked against Num(42).
IdleNum Num(int n) {
    return IdleNum(n, 0, 0, 0);
}

// Returns the amount by value, so a result taken before a tap stays a snapshot to compare with.
// The item found is dereferenced unchecked, so ask just for items the bag has a record of.
IdleNum Bag(int itemId) {
    return Moru::SaveBagMgr::Instance().GetItem(itemId, false)->bigNum;
}

// Call StartHall first: until then hall is null. Count and Amount read the saved world record,
// while the slots a player would see belong to hallFoodEntity, so a test can check the two against
// each other.
class Hall : public ColonyTest {
protected:
    RoomHallSystem* hall = nullptr;
    // The caller's edit runs after the room lock is cleared, so it can overrule that setting, and
    // it changes the records before the hall is fetched.
    void StartHall(const Edit& edit = {}) {
        StartColony([edit](Moru::SavePlayerData& player, Moru::SaveWorldData& world) {
            world.roomHall.firstRoomLock = false;
            if (edit) edit(player, world);
        });
        hall = RoomHallSystem::Existing();
        ASSERT_TRUE(hall && hall->hallFoodEntity);
    }
    // Count and Amount read with at(), which throws for a pile without an entry instead of adding
    // one at zero, so a missing entry can't pass for an empty pile.
    int Count(HallFoodType type) { return World().roomHall.allModelCountDic.at(type); }
    IdleNum Amount(HallFoodType type) { return World().roomHall.allCollectsNumDic.at(type); }
};

// Three of the seven piles are filled, and each should send one item change: plants 30 + 12 = 42,
// meat 7 + 5 = 12, crystals 2. The four empty piles must send none.
TEST_F(Hall, ATapBanksEachPileInItsStepWithWhatItHoldsWhenTheStepFires) {
    StartHall();
    struct Banked {
        int item;
        IdleNum amount;
        float at;
    };
    std::vector<Banked> banked;
    framework::Svc<framework::EventPool>()->Subscribe<Moru::ItemChangeEventArgs>(
        [&](Moru::ItemChangeEventArgs& change) {
            banked.push_back({change.itemId, change.bigNum, engine::Time::time});
        });
    int taps = 0;
    framework::Svc<framework::EventPool>()->Subscribe<Moru::CollectHallFoodEventArgs>(
        [&](Moru::CollectHallFoodEventArgs&) { ++taps; });
    hall->AddFood(1, Num(30), HallFoodType::plant);
    hall->AddFood(1, Num(12), HallFoodType::plant);
    hall->AddFood(1, Num(7), HallFoodType::meat);
    hall->AddMine(2001, Num(2));
    // Taken before the tap, so the checks below compare differences and don't depend on what the
    // bag starts with.
    const IdleNum plantBefore = Bag(410), meatBefore = Bag(411);
    const int countBefore = World().roomHall.collectCount;

    ASSERT_TRUE(hall->CollectFood(true));
    const double tapped = engine::Time::time;
    EXPECT_EQ(World().roomHall.collectCount, countBefore + 1);
    // Meat delivered after the tap and before its step is banked with it.
    hall->AddFood(1, Num(5), HallFoodType::meat);
    // One second outlasts the third step, due 0.5 s after the first.
    GameSeconds(1.f);
    EXPECT_EQ(taps, 1);
    ASSERT_EQ(banked.size(), 3u);
    const std::pair<int, int> expected[] = {{410, 42}, {411, 12}, {2001, 2}};
    const double steps[] = {0.0, 0.25, 0.5};
    // The first pile is banked within two steps of the tap. The later ones are timed from the
    // first one, so its small delay isn't counted again.
    EXPECT_LE(banked[0].at - tapped, 2 * kStep);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(banked[i].item, expected[i].first) << i;
        EXPECT_EQ(banked[i].amount, Num(expected[i].second)) << i;
        EXPECT_NEAR(banked[i].at - banked[0].at, steps[i], kStep + 1e-4) << i;
    }
    EXPECT_EQ(Bag(410), plantBefore + Num(42));
    EXPECT_EQ(Bag(411), meatBefore + Num(12));
    for (HallFoodType type : {HallFoodType::plant, HallFoodType::meat, HallFoodType::mine1_Fire}) {
        EXPECT_EQ(Count(type), 0);
        EXPECT_EQ(Amount(type), IdleNum());
    }
    // Every pile empty: the tap answers false and counts nothing.
    EXPECT_FALSE(hall->CollectFood(true));
    // Gives an event from the refused tap a frame to arrive before the count is checked.
    Frames(1);
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(World().roomHall.collectCount, countBefore + 1);
}

// Checks the conditions for a tap one by one: a miss leaves the pile, a hit banks it, and a
// missing main form refuses even the call with true that needed no placed pointer in the test
// above.
TEST_F(Hall, ATapNeedsTheMainScreenAndThePointerOverThePiles) {
    StartHall();
    hall->AddFood(1, Num(3), HallFoodType::meat);
    engine::Camera* camera = engine::Cameras::Main();
    ASSERT_TRUE(camera);
    // The pointer over the land, far from the pile: the ray misses, nothing is banked (the
    // hall's button then opens the hall form).
    const glm::vec3 land = camera->WorldToScreen({15.f, 27.f, -10.f});
    // The move is scripted for the next frame, so two frames run before anything relies on the new
    // pointer position.
    engine::Input::Script().MouseMove(engine::Time::frame + 1, {land.x, land.y});
    Frames(2);
    engine::RayHit hit;
    // Guards the setup: if this ray hit the pile, the check that nothing is banked would be
    // testing the wrong case.
    ASSERT_FALSE(Moru::CommonUtils::GetRayHitFromCamera(engine::Layers::ByName("HallFood"), hit));
    Moru::GameUIMgr::Instance()->OpenHallUIOnClick();
    GameSeconds(1.f);
    EXPECT_EQ(Count(HallFoodType::meat), 1);
    // Over the pile.
    const glm::vec3 screen = camera->WorldToScreen(hall->hallFoodEntity->transform()->position());
    engine::Input::Script().MouseMove(engine::Time::frame + 1, {screen.x, screen.y});
    Frames(2);
    EXPECT_TRUE(hall->CollectFood(false));
    // A tenth of a second is enough here: a single filled pile is banked in the first step,
    // without waiting 0.25 s.
    GameSeconds(0.1f);
    EXPECT_EQ(Count(HallFoodType::meat), 0);
    // Without the two main forms a tap changes nothing.
    hall->AddFood(1, Num(3), HallFoodType::meat);
    // Dropping one of the two forms is enough for the refusal, and the delivery stays in its pile.
    Moru::GameUIMgr::Instance()->uiMain.Reset();
    EXPECT_FALSE(hall->CollectFood(true));
    EXPECT_EQ(Count(HallFoodType::meat), 1);
}

// Deliveries raise the model count by one whatever their amount, and a crystal's item picks its
// pile.
TEST_F(Hall, EveryDeliveryIsOneModelAndCrystalsGoToThePileOfTheirItem) {
    StartHall();
    struct Case {
        int item;
        HallFoodType pile;
    };
    // The electric crystal is item 2005, the physical one 2004.
    for (const Case& c : {Case{2001, HallFoodType::mine1_Fire}, Case{2002, HallFoodType::mine2_Ice},
                          Case{2003, HallFoodType::mine3_Poison}, Case{2005, HallFoodType::mine4_Electric},
                          Case{2004, HallFoodType::mine5_Physical}}) {
        SCOPED_TRACE(c.item);
        hall->AddMine(c.item, Num(4));
        EXPECT_EQ(Count(c.pile), 1);
        EXPECT_EQ(Amount(c.pile), Num(4));
        // The way back from pile to item must agree with AddMine, or a tap would bank one crystal
        // as another.
        EXPECT_EQ(Moru::CommonUtility::GetItemIdByHallFoodType(c.pile), c.item);
    }
    hall->AddFood(1, Num(1000000), HallFoodType::plant);
    EXPECT_EQ(Count(HallFoodType::plant), 1);
    // A pile with more deliveries than slots shows them all; banking hides them all.
    auto& slots = hall->hallFoodEntity->allFoodDic[HallFoodType::mine1_Fire];
    ASSERT_FALSE(slots.empty());
    // With the delivery from the table above, the count ends four past the number of slots, so
    // showing models must stop at the last slot.
    for (size_t i = 0; i < slots.size() + 3; ++i)
        hall->AddMine(2001, Num(1));
    for (auto& slot : slots)
        EXPECT_TRUE(slot->gameObject()->IsActiveSelf());
    EXPECT_TRUE(hall->CollectFood(true));
    // Six piles are filled by now. At 0.25 s apart even seven would be done after 1.5 s.
    GameSeconds(2.f);
    for (auto& slot : slots)
        EXPECT_FALSE(slot->gameObject()->IsActiveSelf());
    EXPECT_EQ(Bag(2005), Num(4)); // the electric crystal was banked as itself
}

TEST_F(Hall, TheFingerShowsOnTheFifthDeliveryAndAfterTheWarOnSevenPercentOfTheSlots) {
    // The game's own finger form, shown over the pile on the underground camera.
    realFinger = true;
    StartHall();
    // The fifth-delivery rule holds while War is locked, so the first half needs it locked.
    ASSERT_FALSE(Moru::SaveSystemMgr::Instance().IsUnlockState(Moru::SystemType::War));
    for (int i = 1; i <= 4; ++i)
        hall->AddFood(1, Num(1), HallFoodType::meat);
    // The same wait as before the positive check below, so a finger that is merely late can't pass
    // for none.
    Frames(3);
    EXPECT_EQ(OpenFinger(), nullptr);
    hall->AddFood(1, Num(1), HallFoodType::meat);
    Frames(3);
    Moru::UIFinger* finger = OpenFinger();
    ASSERT_NE(finger, nullptr);
    EXPECT_FALSE(finger->data.isLand);
    EXPECT_EQ(finger->data.pos, glm::vec3(1.f, 14.5f, 3.6f));
    EXPECT_EQ(finger->data.offest, glm::vec3(0.f, -100.f, 0.f));
    EXPECT_EQ(finger->data.directionId, 2);
    ASSERT_TRUE(finger->arrow);
    EXPECT_TRUE(finger->arrow->gameObject()->IsActiveSelf()) << "the pile's finger shows underground";
    hall->AddFood(1, Num(1), HallFoodType::meat);
    Frames(3);
    EXPECT_EQ(OpenFinger(), finger); // one finger at a time
    // The tap closes it.
    EXPECT_TRUE(hall->CollectFood(true));
    GameSeconds(1.f);
    // The flag has to clear with the form, since the second half expects a new finger to open.
    EXPECT_FALSE(hall->hallFoodEntity->isHaveFinger);
    EXPECT_EQ(OpenFinger(), nullptr);

    Moru::SaveSystemMgr::Instance().UnlockSystem(Moru::SystemType::War);
    // The threshold rests on this size: 40 x 0.07 = 2.8, so two deliveries fall short and the
    // third reaches it.
    ASSERT_EQ(hall->hallFoodEntity->allFoodDic[HallFoodType::plant].size(), 40u);
    hall->AddFood(1, Num(1), HallFoodType::plant);
    hall->AddFood(1, Num(1), HallFoodType::plant);
    Frames(3);
    EXPECT_EQ(OpenFinger(), nullptr); // 2 < 40 x 0.07
    hall->AddFood(1, Num(1), HallFoodType::plant);
    Frames(3);
    EXPECT_NE(OpenFinger(), nullptr);
}

TEST_F(Hall, ARecordWithSomePilesGetsTheOthersAtZeroAndKeepsItsOwn) {
    StartHall([](Moru::SavePlayerData&, Moru::SaveWorldData& world) {
        world.roomHall.allModelCountDic.clear();
        world.roomHall.allCollectsNumDic.clear();
        world.roomHall.allModelCountDic.insert_or_assign(HallFoodType::meat, 3);
        world.roomHall.allCollectsNumDic.insert_or_assign(HallFoodType::meat, Num(21));
    });
    ASSERT_EQ(World().roomHall.allModelCountDic.size(), 7u);
    ASSERT_EQ(World().roomHall.allCollectsNumDic.size(), 7u);
    // Walks the enum by value, so the seven piles must keep the values 0 to 6.
    for (int k = 0; k < 7; ++k) {
        const auto type = static_cast<HallFoodType>(k);
        EXPECT_EQ(Count(type), type == HallFoodType::meat ? 3 : 0) << k;
        EXPECT_EQ(Amount(type), type == HallFoodType::meat ? Num(21) : IdleNum()) << k;
    }
    // The shown pile follows the kept count.
    auto& meat = hall->hallFoodEntity->allFoodDic[HallFoodType::meat];
    // A count of 3 shows slots 0 to 2: index 2 is the last one shown and index 3 the first one
    // hidden.
    EXPECT_TRUE(meat[2]->gameObject()->IsActiveSelf());
    EXPECT_FALSE(meat[3]->gameObject()->IsActiveSelf());
}

TEST_F(Hall, TheModelShowsTheDecorationsOfTheLevelsBelowAndGrowsTheNextOnesWhenAsked) {
    StartHall([](Moru::SavePlayerData&, Moru::SaveWorldData& world) { world.roomHall.SetLevelNum(7); });
    // StartHall checks the food entity but not the hall model, which may need more frames.
    ASSERT_TRUE(RunUntil([this] { return bool(hall->entity); }));
    engine::Transform* model = hall->entity->transform();
    EXPECT_TRUE(model->Child(0)->gameObject()->IsActiveSelf());
    // Rows 0 .. 6: the decorations of rows 3 and 6.
    for (auto [name, shown] :
         {std::pair{"Deco03", true}, {"Deco06", true}, {"Deco06B", true}, {"Deco09", false}})
        EXPECT_EQ(model->FindChild(name)->gameObject()->IsActiveSelf(), shown) << name;
    // Asked for by name, the decoration appears although the level is still 7.
    hall->DisplayHallItem("Deco09");
    engine::Transform* grown = model->FindChild("Deco09");
    EXPECT_TRUE(grown->gameObject()->IsActiveSelf());
    // Read right after the call, when the decoration stands at half its size. Within a second it
    // must have doubled.
    const glm::vec3 full = grown->localScale() * 2.f;
    GameSeconds(1.f);
    EXPECT_NEAR(grown->localScale().x, full.x, 1e-3f);
}

TEST(HallIcons, TheIconCountGrowsWithTheDeliveriesOfThePile) {
    // The pairs sit on both sides of each change: 10 and 11, 49 and 50, 99 and 100, 149 and 150.
    const std::pair<int, int> cases[] = {{1, 5},   {7, 5},    {10, 5},   {11, 10},  {49, 10},  {50, 20},
                                         {99, 20}, {100, 30}, {120, 30}, {149, 30}, {150, 40}, {400, 40}};
    for (auto [deliveries, icons] : cases)
        EXPECT_EQ(RoomHallSystem::GetFlyCount(deliveries), icons) << deliveries;
}

} // namespace
} // namespace colonytest
