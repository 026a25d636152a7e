/*
 * Publishes event objects through the event pool and records what the handlers hear, to pin down
 * delivery order, object reuse and the lifetime of subscriptions. Handlers turn an event into a
 * string and append it to one shared list, which a test then compares as a whole. Fire holds an
 * event back until the next frame, while FireNow runs the handlers before it returns, so several
 * tests mix the two to show which is heard first. A further test runs outside the fixture, so that
 * it meets no pool at all.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "events/ColonyEvents.h"
#include "events/EventSubscription.h"
#include "events/FireEvent.h"
#include "events/GameEvents.h"
#include "events/HeroFightEvents.h"
#include "events/RecordEvents.h"
#include "events/SaveEvents.h"
#include "events/WorldEvents.h"
#include "framework/EventPool.h"
#include "framework/Framework.h"
#include "support/GameHarness.h"

using namespace Moru;

namespace {

// A runtime with the framework and its event pool, as the game runs them.
class GameEvents : public harness::GameHarness {
protected:
    // The order matters: the framework is installed on the started runtime, and the pool is added
    // to that framework. Add returns a reference, so the fixture keeps a borrowed pointer and
    // frees nothing.
    void SetUp() override {
        GameHarness::SetUp();
        runtime.Start(harness::EngineOnly);
        events = &framework::Framework::Install(*runtime).Add<framework::EventPool>();
    }

    // Subscribes a handler that stores only the string made by describe. The text is built during
    // delivery, because a pooled event may be reused with other values afterwards.
    template <class E> void Hear(std::function<std::string(E&)> describe) {
        events->Subscribe<E>([this, describe](E& e) { heard.push_back(describe(e)); });
    }
    // Queued events are delivered inside this single step, so a test that uses Fire must call it
    // before it looks at heard.
    void Frame() { runtime->RunFrames(1, 1.f / 60.f); }

    framework::EventPool* events = nullptr;
    // Entries stay in delivery order and are not cleared within a test, so a later comparison has
    // to repeat the earlier entries too.
    std::vector<std::string> heard;
};

TEST_F(GameEvents, QueuedCreatesAreDistinctAndArriveInPublishOrderOnTheNextUpdate) {
    Hear<AntSoulEventArgs>(
        [](auto& e) { return std::string("soul ") + (e.isCollect ? "collect" : "revive"); });
    Hear<SyntheticInsectEventArgs>([](auto& e) { return "insect lv " + std::to_string(e.lv); });
    // Both events exist before either is fired. Creating the second after delivering the first
    // could return the same object.
    auto* first = AntSoulEventArgs::Create(true);
    auto* second = AntSoulEventArgs::Create(false);
    EXPECT_NE(first, second);
    events->Fire(this, first);
    events->Fire(this, SyntheticInsectEventArgs::Create(4, InsectType::Spider));
    events->Fire(this, second);
    EXPECT_TRUE(heard.empty());
    Frame();
    EXPECT_EQ(heard, (std::vector<std::string>{"soul collect", "insect lv 4", "soul revive"}));
}

TEST_F(GameEvents, PooledClassesReuseTheirObjectAndKeepWhatCreateDoesNotWrite) {
    std::vector<int> childrenSeen;
    events->Subscribe<LoginEventArgs>([&](LoginEventArgs& login) {
        childrenSeen.push_back(login.childrenId);
        login.childrenId = 5;
    });
    // The handler notes childrenId and then sets it to 5. The first delivery therefore notes 0,
    // and the second notes the 5 left behind in the reused object.
    auto* login = LoginEventArgs::Create();
    events->FireNow(this, login);
    // Clear does nothing: a field no Create writes survives recycling.
    EXPECT_EQ(LoginEventArgs::Create(), login);
    events->FireNow(this, login);
    EXPECT_EQ(childrenSeen, (std::vector<int>{0, 5}));

    // Here Create does write the field: the second call returns the same object with dir changed
    // from -1 to 1, so the old pointer page reads the new value.
    auto* page = PageEventArgs::Create(-1, nullptr);
    EXPECT_EQ(page->dir, -1);
    events->FireNow(this, page);
    EXPECT_EQ(PageEventArgs::Create(1, nullptr), page);
    EXPECT_EQ(page->dir, 1);
    events->FireNow(this, page);

    // The classes that build a new object never hand out one already used.
    auto* open = CustomUIOpenCloseEventAgrs::Create(false);
    // Delivery comes before the next Create, the very order in which the pooled classes above
    // return the same object again.
    events->FireNow(this, open);
    auto* next = CustomUIOpenCloseEventAgrs::Create(true);
    EXPECT_NE(next, open);
    events->FireNow(this, next);
}

TEST_F(GameEvents, MovingAGuardDeliversTheRemovalBeforeTheArrival) {
    Hear<GuardEventAgrs>([](auto& e) {
        return std::to_string(int(e.guardPosType)) + (e.isUnload ? " off " : " on ") +
               std::to_string(e.heroId);
    });
    // One tap on an occupied post: the old guard leaves at once, the new one is queued.
    events->Fire(this, GuardEventAgrs::Create(GuardPosType::plant, 10102, false));
    // FireNow does not wait for the queue, so this event overtakes the arrival that was published
    // before it.
    events->FireNow(this, GuardEventAgrs::Create(GuardPosType::plant, 10101, true));
    Frame();
    // The leading 4 is the numeric value of GuardPosType::plant.
    EXPECT_EQ(heard, (std::vector<std::string>{"4 off 10101", "4 on 10102"}));
}

TEST_F(GameEvents, EachClassHasItsOwnIdAndHandlersHearOnlyTheirs) {
    // The list is kept by hand, so a new event class is checked for a clashing id only once it is
    // added here.
    const std::vector<int> ids = {LoginEventArgs::EventId(),
                                  PageEventArgs::EventId(),
                                  UnlockSystemEventArgs::EventId(),
                                  GuardEventAgrs::EventId(),
                                  FightSceneChangeEventArgs::EventId(),
                                  AntSoulEventArgs::EventId(),
                                  SyntheticInsectEventArgs::EventId(),
                                  CustomUIOpenCloseEventAgrs::EventId(),
                                  MeetInvadeMonsterEventArgs::EventId(),
                                  GuideStartEventArgs::EventId(),
                                  GuideEndEventArgs::EventId(),
                                  RebornWorldStartEventArgs::EventId(),
                                  RebornWorldOfSaveEventArgs::EventId(),
                                  RebornWorldAfterEventArgs::EventId(),
                                  RoomUpgradeEventAgrs::EventId(),
                                  CreateEggEventArgs::EventId(),
                                  ItemChangeEventArgs::EventId(),
                                  SpecialAntHatchEggChangeEvent::EventId(),
                                  AddBuffEventArgs::EventId(),
                                  RemoveBuffEventArgs::EventId(),
                                  OfflineNumChangeEventArgs::EventId(),
                                  CreateNewSpecialAntEventArgs::EventId(),
                                  SpecialAntFragmentEventArgs::EventId(),
                                  KillInsectEventAgrs::EventId(),
                                  OccupyFightEventArgs::EventId(),
                                  SoldierNumChangeEventArgs::EventId(),
                                  SaveEventArgs::EventId(),
                                  UserEncodeEventArgs::EventId(),
                                  UserDecodeEventArgs::EventId(),
                                  AntAssignEventArgs::EventId(),
                                  AntTotalChangeEventArgs::EventId(),
                                  AntWorkUpdateDataEventArgs::EventId(),
                                  HallFoodChangeEventArgs::EventId(),
                                  CollectHallFoodEventArgs::EventId(),
                                  MeatCollectEventAgrs::EventId(),
                                  DigStartEventArgs::EventId(),
                                  DigFinishEventArgs::EventId(),
                                  DigResetPathEventArgs::EventId(),
                                  StartUnlockEventArgs::EventId(),
                                  RoomUpgradeEventArgs::EventId(),
                                  RoomTipsEventArgs::EventId()};
    // Starting j at i + 1 compares each pair once and never an id with itself. The message gives
    // the positions of two equal ids in the list.
    for (size_t i = 0; i < ids.size(); ++i)
        for (size_t j = i + 1; j < ids.size(); ++j)
            EXPECT_NE(ids[i], ids[j]) << i << " and " << j;

    Hear<FightSceneChangeEventArgs>(
        [](auto& e) { return "scene " + std::to_string(int(e.changeSceneType)); });
    Hear<UnlockSystemEventArgs>([](auto& e) { return "unlock " + std::to_string(int(e.systemType)); });
    engine::GameObject* ant = engine::GameObject::Create("ant");
    // Nobody subscribes to this class. Its event must pass without an entry in heard, which is why
    // the expected list starts with the scene change.
    events->FireNow(this, MeetInvadeMonsterEventArgs::Create(ant->transform()));
    events->FireNow(this, FightSceneChangeEventArgs::Create({}, SceneType::World02));
    events->FireNow(this, UnlockSystemEventArgs::Create(SystemType::War));
    EXPECT_EQ(heard, (std::vector<std::string>{"scene 2", "unlock 25"}));
}

TEST_F(GameEvents, TheTwoRoomUpgradeEventsNeverReachEachOthersHandlers) {
    // The two class names differ only in the spelling of their last letters, Args here and Agrs
    // below. The words finished and started show which handler ran if the two were ever mixed up.
    Hear<RoomUpgradeEventArgs>([](auto& e) {
        return "finished " + std::to_string(int(e.roomType)) + "x" + std::to_string(e.UpNum);
    });
    Hear<RoomUpgradeEventAgrs>([](auto& e) { return "started " + std::to_string(int(e.roomType)); });
    // An instant hatchery upgrade: the finish at once, the start at the next update.
    events->Fire(this, RoomUpgradeEventAgrs::Create(RoomType::Hatch, 1));
    events->FireNow(this, RoomUpgradeEventArgs::Create(RoomType::Hatch, 2));
    Frame();
    // In 2x2 the first 2 is the value of RoomType::Hatch and the second is UpNum.
    EXPECT_EQ(heard, (std::vector<std::string>{"finished 2x2", "started 2"}));
    // Clear does nothing: a pooled event reused without a create keeps its last values.
    auto* tips = RoomTipsEventArgs::Create(RoomTipsType::Full, RoomType::Medical, true);
    events->FireNow(this, tips);
    // Acquire takes an object from the pool without writing its fields, unlike Create, so the
    // values seen next are those of the previous use.
    auto* again = RoomTipsEventArgs::Acquire();
    EXPECT_EQ(again, tips);
    EXPECT_EQ(again->tipsType, RoomTipsType::Full);
    EXPECT_EQ(again->roomType, RoomType::Medical);
    EXPECT_TRUE(again->isDisplay);
    // This object was acquired but never fired, so no delivery gives it back and the test has to
    // release it.
    framework::ReferencePool::Release(again);
}

TEST_F(GameEvents, TheHelperQueuesOrDeliversThroughTheRunningPool) {
    Hear<AddBuffEventArgs>([](auto& e) { return "buff " + std::to_string(e.buffId) + " " + e.otherData; });
    Hear<OccupyFightEventArgs>([](auto& e) { return "occupy " + std::to_string(e.level); });
    // The arguments reach the class's Create, defaults included.
    EXPECT_TRUE(FireEvent<AddBuffEventArgs>(this, BuffType::Plant, 30, 7, std::string("12")));
    // The buff event is still queued at this point, so occupy is heard first although it was fired
    // second.
    EXPECT_TRUE(FireEventNow<OccupyFightEventArgs>(this, 3));
    EXPECT_EQ(heard, (std::vector<std::string>{"occupy 3"}));
    Frame();
    EXPECT_EQ(heard, (std::vector<std::string>{"occupy 3", "buff 7 12"}));
}

TEST_F(GameEvents, ASubscriptionDroppedDuringADispatchIsNotCalledAndOneMayDropItself) {
    // Held by pointer so that another handler can destroy the subscription in the middle of a
    // dispatch.
    auto later = std::make_unique<EventSubscription>();
    EventSubscription first, self;
    first.Subscribe<AntAssignEventArgs>([&](AntAssignEventArgs&) {
        heard.push_back("first");
        later.reset(); // its owner goes before its turn
    });
    later->Subscribe<AntAssignEventArgs>([&](AntAssignEventArgs&) { heard.push_back("later"); });
    // Unsubscribes from inside its own call, so the handler must still finish this call and then
    // be gone for the next dispatch.
    self.Subscribe<AntAssignEventArgs>([&](AntAssignEventArgs&) {
        heard.push_back("self");
        self.Unsubscribe();
    });
    ASSERT_TRUE(FireEventNow<AntAssignEventArgs>(this));
    ASSERT_TRUE(FireEventNow<AntAssignEventArgs>(this));
    // The first dispatch runs first, skips later and runs self. The second runs only first, whose
    // reset of the already empty pointer does nothing.
    EXPECT_EQ(heard, (std::vector<std::string>{"first", "self", "first"}));
    EXPECT_FALSE(self.Active());
    // The one handler left is first.
    EXPECT_EQ(events->Count<AntAssignEventArgs>(), 1);
    EXPECT_TRUE(events->Errors().empty());
}

TEST_F(GameEvents, SubscriptionsOfAGroupEndTogetherAndSubscribingAgainReplaces) {
    EventSubscriptions group;
    group.Subscribe<AntAssignEventArgs>([&](AntAssignEventArgs&) { heard.push_back("group assign"); });
    group.Subscribe<RoomUpgradeEventArgs>(
        [&](RoomUpgradeEventArgs& e) { heard.push_back("group upgrade " + std::to_string(e.UpNum)); });
    EventSubscription one;
    one.Subscribe<AntAssignEventArgs>([&](AntAssignEventArgs&) { heard.push_back("replaced"); });
    // Subscribing again on the same object drops the handler above, so "replaced" must never be
    // heard. This form of handler also receives the sender, which is the fixture passed to
    // FireEventNow.
    one.Subscribe<AntAssignEventArgs>([&](const void* sender, AntAssignEventArgs&) {
        heard.push_back(sender == this ? "one from the test" : "one");
    });
    FireEventNow<AntAssignEventArgs>(this);
    FireEventNow<RoomUpgradeEventArgs>(this, RoomType::Hall, 2);
    // Ends both subscriptions of the group, while the separate subscription goes on and hears the
    // next assign event.
    group.Clear();
    FireEventNow<AntAssignEventArgs>(this);
    FireEventNow<RoomUpgradeEventArgs>(this, RoomType::Hall, 3);
    EXPECT_EQ(heard, (std::vector<std::string>{"group assign", "one from the test", "group upgrade 2",
                                               "one from the test"}));
    EXPECT_EQ(events->Count<RoomUpgradeEventArgs>(), 0);
}

// A plain TEST without the fixture, so no pool has been installed. Both helpers must report false.
TEST(GameEventsWithoutPool, NothingIsMadeWhenNoPoolRuns) {
    // The counter is reached without any instance and may already hold earlier uses, so the test
    // compares before and after instead of expecting zero.
    const int madeBefore = framework::ReferencePool::InfoOf<SoldierNumChangeEventArgs>().acquired;
    EXPECT_FALSE(FireEvent<SoldierNumChangeEventArgs>(nullptr));
    EXPECT_FALSE(FireEventNow<SoldierNumChangeEventArgs>(nullptr));
    EXPECT_EQ(framework::ReferencePool::InfoOf<SoldierNumChangeEventArgs>().acquired, madeBefore);
}

} // namespace
