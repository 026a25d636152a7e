// Clip marks: added once per function and time to the shared clips, raised as callbacks
// while a clip plays, and the baked-mesh variant that keeps its marks per instance.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "combat/effects/AnimatorEvent.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/MeshAnimator.h"
#include "engine/Runtime.h"
#include "engine/SceneDocument.h"
#include "support/Harness.h"

using namespace Moru;

namespace {

// Checks how marks are put on clips and raised as text while a clip plays, first on an animator
// whose clips belong to a shared controller, then on a baked-mesh animator that holds its own.
// Each animator test builds objects through Fighter, adds marks through AnimatorEvent, and either
// counts them on the controller with MarksOn or plays the clip and collects what subscribers hear.
// Marks live on the shared clip while subscribers live on the component, and most expectations
// turn on that split. A step of 0.125 s makes 8 frames one pass of a one-second clip.
constexpr float kStep = 0.125f; // exact in binary: mark times land between frames

// Both clips last one second and loop, so a mark's time is also its fraction of the clip. There
// are no transitions, so the tests change state by calling Play.
std::shared_ptr<engine::AnimatorController> Controller() {
    return engine::AnimatorController::FromJson(nlohmann::json::parse(R"({
        "name": "marks",
        "parameters": [],
        "clips": [{"name": "Idle", "length": 1.0, "loop": true},
                  {"name": "Attack", "length": 1.0, "loop": true}],
        "states": [{"name": "Idle", "clip": "Idle"}, {"name": "Attack", "clip": "Attack"}],
        "defaultState": "Idle",
        "transitions": []})"));
}

// An unknown clip gives 0, the same as a clip without marks, so a 0 from here does not prove that
// the clip exists.
size_t MarksOn(const engine::AnimatorController& c, const std::string& clip) {
    const auto* data = c.FindClip(clip);
    return data ? data->events.size() : 0;
}

class ClipEvents : public ::testing::Test {
protected:
    void SetUp() override {
        runtime.Start(harness::EngineOnly, kStep);
        engine::RegisterEngineTypes();
        // A new controller for each test: marks stay on its clips, so one shared between tests
        // would carry marks over and upset the counts.
        controller = Controller();
    }
    // A fighter's animated object: the animator on the shared controller and its marks.
    AnimatorEvent* Fighter(const std::string& name = "fighter") {
        // The animator gets its controller before AnimatorEvent is added. No test sets m_Anim
        // itself, so the component has to find the animator on its own object.
        auto* go = engine::GameObject::Create(name);
        go->AddComponent<engine::Animator>()->SetController(controller);
        return go->AddComponent<AnimatorEvent>();
    }
    // Declared before the controller, so the fixture lets go of the controller first and the
    // runtime is destroyed last.
    harness::Loop runtime;
    std::shared_ptr<engine::AnimatorController> controller;
};

TEST_F(ClipEvents, AMarkIsAddedOncePerFunctionAndTimeAndOnlyToAClipThatExists) {
    AnimatorEvent* ev = Fighter();
    ev->AddCustomEvent("Attack", 0.44f, "hit");
    // Same function and same time, so the count stays at 1. The next call differs by 0.01 s and
    // makes it 2, so times are not merged just because they are close.
    ev->AddCustomEvent("Attack", 0.44f, "hit");
    EXPECT_EQ(MarksOn(*controller, "Attack"), 1u);
    ev->AddCustomEvent("Attack", 0.45f, "hit");
    EXPECT_EQ(MarksOn(*controller, "Attack"), 2u);
    // Another function at a time already marked is a mark of its own.
    ev->AddStartEvent("Attack");
    ev->AddStartEvent("Attack");
    EXPECT_EQ(MarksOn(*controller, "Attack"), 3u);

    // The plus turns each lambda into a plain function pointer. Three closures have three
    // different types, and the braced list could not deduce one element type from them.
    for (auto add : {+[](AnimatorEvent* e) { e->AddCustomEvent("Jump", 0.2f, "x"); },
                     +[](AnimatorEvent* e) { e->AddHalfEvent("Jump"); },
                     +[](AnimatorEvent* e) { e->AddEndEvent("Jump"); }})
        add(ev);
    // Sums the clips that do exist: a mark for the missing "Jump" that ended up on either of them
    // would push the total past 3.
    EXPECT_EQ(MarksOn(*controller, "Attack") + MarksOn(*controller, "Idle"), 3u);

    ev->AddHalfEvent("Idle");
    ev->AddEndEvent("Idle");
    // On a clip of length 1.0 the half mark is 0.5 and the end mark 1.0. The size is asserted
    // first because the two index reads need both entries.
    const auto& idle = controller->FindClip("Idle")->events;
    ASSERT_EQ(idle.size(), 2u);
    EXPECT_FLOAT_EQ(idle[0].time, 0.5f);
    EXPECT_FLOAT_EQ(idle[1].time, 1.f);
}

TEST_F(ClipEvents, ACustomMarkRaisesItsTextOncePerPassForEverySubscriber) {
    AnimatorEvent* ev = Fighter();
    std::vector<std::string> heard;
    // Only the address matters: it is the key under which the callback is registered, asked for
    // and removed.
    int owner = 0;
    ev->AddCustomEventBack(&owner, [&heard](const std::string& t) { heard.push_back(t); });
    EXPECT_TRUE(ev->IsFunctionRegistered(&owner));
    EXPECT_FALSE(ev->IsFunctionRegistered(&heard));
    ev->AddCustomEvent("Attack", 0.44f, "slash");
    ev->m_Anim->Play("Attack");
    // 16 frames cover 2.0 s. The mark at 0.44 is crossed between 0.375 and 0.5, and again one
    // second later, so the text is heard twice.
    runtime->RunFrames(int(2.f / kStep), kStep); // two passes of the looping clip
    EXPECT_EQ(heard, (std::vector<std::string>{"slash", "slash"}));

    ev->RemoveCustomEventBack(&owner);
    EXPECT_FALSE(ev->IsFunctionRegistered(&owner));
    // The mark is still on the clip and the clip loops once more, so an unchanged count of 2 shows
    // that removal silenced the subscriber.
    runtime->RunFrames(int(1.f / kStep), kStep);
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(ClipEvents, EverySubscriberOfTheMomentHearsAMarkAlsoWhenOneLeavesOrRaisesAnotherOnTheWay) {
    AnimatorEvent* ev = Fighter();
    std::vector<std::string> heard;
    int first = 0, second = 0;
    ev->AddCustomEventBack(&first, [&](const std::string& t) {
        heard.push_back("first " + t);
        // Raises a second mark from inside a callback. The nested call reaches both subscribers
        // before the outer one goes on to the second, hence "second outer" comes last.
        if (t == "outer") ev->CustomEvent("inner");
        // Removes the other subscriber while the mark is being delivered. It still hears "leave",
        // since it was subscribed when the mark was raised, but no longer hears "after".
        if (t == "leave") ev->RemoveCustomEventBack(&second);
    });
    ev->AddCustomEventBack(&second, [&](const std::string& t) { heard.push_back("second " + t); });
    ev->CustomEvent("outer");
    EXPECT_EQ(heard,
              (std::vector<std::string>{"first outer", "first inner", "second inner", "second outer"}));
    heard.clear();
    ev->CustomEvent("leave");
    ev->CustomEvent("after");
    EXPECT_EQ(heard, (std::vector<std::string>{"first leave", "second leave", "first after"}));
}

TEST_F(ClipEvents, ACopyOfAFighterPlaysItsMarksWithoutReachingTheOriginalsSubscribers) {
    AnimatorEvent* ev = Fighter();
    int heard = 0;
    int owner = 0;
    ev->AddCustomEventBack(&owner, [&heard](const std::string&) { ++heard; });
    ev->AddCustomEvent("Attack", 0.44f, "slash");
    engine::GameObject* copy = engine::Clone(*ev->gameObject());
    auto* copied = copy->Get<AnimatorEvent>();
    ASSERT_NE(copied, nullptr);
    EXPECT_FALSE(copied->IsFunctionRegistered(&owner));
    EXPECT_EQ(copied->m_Anim.Get(), copy->Get<engine::Animator>()); // its own animator
    copied->m_Anim->Play("Attack");
    runtime->RunFrames(int(1.f / kStep), kStep);
    // The original has not played Attack yet, so any count here would come from a callback carried
    // over to the copy.
    EXPECT_EQ(heard, 0);
    ev->m_Anim->Play("Attack");
    runtime->RunFrames(int(1.f / kStep), kStep);
    // The copy keeps looping through these frames too, so exactly 1 means only the original's own
    // pass was heard.
    EXPECT_EQ(heard, 1);
}

TEST_F(ClipEvents, CleaningRemovesTheMarksOfEveryFighterOnTheSharedClips) {
    AnimatorEvent* first = Fighter("first");
    AnimatorEvent* second = Fighter("second");
    first->AddCustomEvent("Attack", 0.44f, "a");
    second->AddCustomEvent("Attack", 0.52f, "b");
    second->AddEndEvent("Idle");
    ASSERT_EQ(MarksOn(*controller, "Attack"), 2u) << "both fighters see one clip";
    // Called on the first fighter, yet it also clears the second one's mark at 0.52 and the Idle
    // mark the first never added, because the clips are shared. Code that cleans one fighter must
    // expect the others to lose their marks.
    first->CleanAllEvent();
    EXPECT_EQ(MarksOn(*controller, "Attack"), 0u);
    EXPECT_EQ(MarksOn(*controller, "Idle"), 0u);
}

TEST_F(ClipEvents, BakedMeshMarksBelongToTheirInstanceAndReachTheRelay) {
    auto make = [](const std::string& name) {
        auto* go = engine::GameObject::Create(name);
        go->AddComponent<engine::MeshAnimator>()->SetClips({{"Idle", 1.f, true}, {"Attack", 1.f, true}});
        return go->AddComponent<MeshAnimatorEvent>();
    };
    MeshAnimatorEvent* marked = make("marked");
    MeshAnimatorEvent* plain = make("plain");
    std::vector<std::string> heard;
    marked->AddCustomEventBack(&heard, [&heard](const std::string& t) { heard.push_back(t); });
    marked->AddCustomEvent("Attack", 0.47f, "Attack");
    marked->AddCustomEvent("Attack", 0.47f, "Attack"); // a pooled soldier set up again
    // Only custom marks exist on baked clips.
    marked->AddStartEvent("Attack");
    marked->AddEndEvent("Attack");
    ASSERT_NE(marked->m_MeshAnimator->CustomEvents("Attack"), nullptr);
    // One entry remains after two equal custom marks plus a start and an end mark: the repeat is
    // dropped and the other two add nothing.
    EXPECT_EQ(marked->m_MeshAnimator->CustomEvents("Attack")->size(), 1u);
    const auto* other = plain->m_MeshAnimator->CustomEvents("Attack");
    // An instance without marks may answer with null or with an empty list, and both are accepted.
    EXPECT_TRUE(!other || other->empty());

    marked->m_MeshAnimator->Play("Attack");
    runtime->RunFrames(int(1.f / kStep), kStep);
    EXPECT_EQ(heard, (std::vector<std::string>{"Attack"}));
}

} // namespace
