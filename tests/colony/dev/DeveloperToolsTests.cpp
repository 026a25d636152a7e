// Developer tools on the real colony: the path test's overlay buttons and awaitable show,
// and the tap that places wandering copies.
#include "colony/dev/DeveloperTools.h"

#if ANT_DEVELOPER_TOOLS
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "colony/ColonyTestSupport.h"
#include "combat/steering/Steering2D.h"
#include "engine/Camera.h"
#include "engine/DebugGui.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "framework/Entity.h"
#include "framework/EntityService.h"

namespace colonytest {
namespace {

// The fixture starts the colony through ColonyTest and adds scripted taps on the debug overlay.
// The overlay flag and the input script are static engine state, so a test that changes them must
// leave them as the next test expects.
class DeveloperTools : public ColonyTest {
protected:
    void TearDown() override {
        // The overlay is switched off while the colony still runs, so that it is not left enabled
        // for the next test.
        engine::DebugGui::SetEnabled(false);
        ColonyTest::TearDown();
    }
    // A press and release at a point of the overlay (pixels from the top left).
    void TapOverlay(float x, float yFromTop) {
        // The overlay counts y from the top and the script from the bottom, so y is flipped: on a
        // screen 1000 pixels high, 110 becomes 890. The tap is set for the coming frame, and three
        // frames leave room for the press, the release and the reaction.
        engine::Input::Script().Tap(engine::Time::frame + 1, {x, float(engine::Screen::Height()) - yFromTop});
        Frames(3);
    }
    static std::vector<Moru::AntWorkEntity*> AntsWithEntity(int entityId) {
        std::vector<Moru::AntWorkEntity*> out;
        for (auto* ant : LiveAnts())
            if (ant->m_EntityData && ant->m_EntityData->EntityId() == entityId) out.push_back(ant);
        return out;
    }
};

TEST_F(DeveloperTools, ThePathTestsButtonsLogAndShowWorkAnts) {
    StartColony();
    engine::DebugGui::SetEnabled(true);
    auto* tool = engine::GameObject::Create("PathTest")->AddComponent<Moru::SearchPathTest>();
    Frames(1);
    // Counted after the component's first frame, so that the later +2 and +3 measure the taps and
    // LoadEnt alone.
    const size_t before = LiveAnts().size();

    TapOverlay(175.f, 110.f); // "SeacthPath"
    EXPECT_TRUE(log->Contains(">>>>>>>>>>lst"));
    TapOverlay(175.f, 260.f); // "CreateAntWork"
    TapOverlay(175.f, 460.f); // "ShowEntityAsyn"
    // The two taps before this add two ants between them. Showing takes some frames, so the test
    // waits on the count.
    ASSERT_TRUE(RunUntil([&] { return LiveAnts().size() == before + 2; }, 60));
    // One ant within 0.0001 of the spot is enough; where the other stands is not checked.
    bool atItsSpot = false;
    for (auto* ant : LiveAnts())
        atItsSpot = atItsSpot ||
                    glm::distance(ant->m_EntityData->Position(), glm::vec3(-0.611f, 30.03f, -3.959f)) < 1e-4f;
    EXPECT_TRUE(atItsSpot);

    // The task needs running frames to finish, so it is polled and not waited on. Completion does
    // not prove success, hence the separate look at the fault flag.
    auto task = tool->LoadEnt();
    ASSERT_TRUE(RunUntil([&] { return task.IsCompleted(); }, 60));
    EXPECT_FALSE(task.IsFaulted());
    EXPECT_EQ(LiveAnts().size(), before + 3);
    // The messages are gathered first so that a failed count also prints what was logged.
    std::string errors;
    for (const auto& e : log->Entries())
        if (e.type == engine::LogType::Error) errors += e.message + "\n";
    EXPECT_EQ(log->Count(engine::LogType::Error), 0) << errors;
    engine::Destroy(tool->gameObject());
    Frames(2); // its show handlers went with it
}

TEST_F(DeveloperTools, AReleasePlacesAWanderingCopyUnderThePointer) {
    StartColony();
    auto* camera = engine::Cameras::Main();
    ASSERT_NE(camera, nullptr);
    auto* spawner = engine::GameObject::Create("Spawner")->AddComponent<Moru::HitToCreate>();
    auto* original = engine::GameObject::Create("Fly");
    original->AddComponent<Moru::MovingObject>();
    // The original is inactive, so it does not wander about while it serves as the template.
    original->SetActive(false);
    spawner->ObjCreate = engine::Ref<engine::GameObject>(original);
    // The copy must show this same 7.5 later, which proves that the spawner hands its own distance
    // on.
    spawner->DistanceArea = 7.5f;
    Frames(1);
    const glm::vec2 point{300.f, 900.f};
    engine::Input::Script().Press(engine::Time::frame + 1, point);
    Frames(2);
    EXPECT_EQ(spawner->transform()->ChildCount(), 0u) << "nothing on the press";
    engine::Input::Script().Release(engine::Time::frame + 1, point);
    Frames(1);
    ASSERT_EQ(spawner->transform()->ChildCount(), 1u);
    engine::Transform* copy = spawner->transform()->Child(0);
    EXPECT_EQ(copy->gameObject()->Get<Moru::MovingObject>()->DistanceArea, 7.5f);
    // The third value is the depth in front of the camera: a camera at z -10 gives 10, which
    // reaches the plane z = 0 when it looks straight along z.
    const glm::vec3 expected = camera->ScreenToWorld({point.x, point.y, -camera->transform()->position().z});
    EXPECT_LT(glm::distance(copy->position(), expected), 1e-3f);
}

} // namespace
} // namespace colonytest
#endif
