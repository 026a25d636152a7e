/*
 * Drives the pointer readers, the conversions between screen and world, a boundary that removes
 * what leaves it, and an object that follows the pointer. The Readers fixture builds a main camera
 * and an input component. Its tests script pointer events for coming frames with Next(), run those
 * frames and then ask the readers or objects for the result. The expected numbers rest on a 1080 x
 * 1920 screen and a camera at z -10, so moving the camera changes most of them.
 */
#include "shell/ShellTestSupport.h"

#include "engine/Camera.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "shell/GameEntry.h"
#include "shell/entities/EntityMoru.h"
#include "shell/entities/HideByBoundary.h"
#include "shell/input/FollowMouseObject.h"
#include "shell/input/InputComponent.h"
#include "shell/scenes/SceneWorldUtils.h"

using namespace Moru;

namespace {

// A main camera at z -10 looking along +z, and the entry object's input component.
class Readers : public ShellTest {
protected:
    // The camera exists before the input component is added, and the log capture is opened just
    // before it, because the component writes its start-up lines while it is being added.
    void SetUp() override {
        ShellTest::SetUp();
        engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
        cameraObject->transform()->SetPosition({0, 0, -10});
        camera = cameraObject->AddComponent<engine::Camera>();
        camera->isMain = true;
        engine::LogCapture log;
        input = engine::GameObject::Create("GameEntry")->AddComponent<InputComponent>();
        // Makes this component the one that GameEntry hands out to other code.
        GameEntry::SetInput(input);
        // The capture ends with this method, so what it saw is kept in two flags for the test of
        // the start-up.
        activeLogged = log.Contains(">>>>>>>>>input active");
        guideOffLogged = log.Contains(">>>>>>>mouseInput01:False >>>>>>name:GuideInput");
    }
    // The frame that the coming Frame() call will run. Events scripted for Next() and Next() + 1
    // need two frames to play out.
    int64_t Next() const { return engine::Time::frame + 1; }
    engine::Camera* camera = nullptr;
    InputComponent* input = nullptr;
    bool activeLogged = false, guideOffLogged = false;
};

TEST_F(Readers, FourReadersAreRegisteredWithTheGuideReaderOff) {
    // The order of the list is part of what is checked: the guide reader is second.
    ASSERT_EQ(input->allInputs.size(), 4u);
    EXPECT_EQ(input->allInputs[0].get(), input->mouseInput);
    EXPECT_EQ(input->allInputs[1].get(), input->guideInput);
    EXPECT_EQ(input->allInputs[2].get(), input->worldUIInput);
    EXPECT_EQ(input->allInputs[3].get(), input->rayInput);
    EXPECT_TRUE(activeLogged);
    EXPECT_TRUE(guideOffLogged);

    // Off, a reader answers no to everything but still follows the pointer.
    engine::Input::Script().Press(Next(), {100, 200}).Move(Next() + 1, {300, 200});
    Frame();
    EXPECT_TRUE(input->mouseInput->IsMouseDown());
    EXPECT_FALSE(input->guideInput->IsMouseDown());
    EXPECT_TRUE(input->mouseInput->IsMouseButton());
    EXPECT_FALSE(input->guideInput->IsMouseButton());
    Frame();
    EXPECT_FALSE(input->mouseInput->IsMouseDrag()); // never, even while dragging
    EXPECT_EQ(input->guideInput->GetMousePos(), glm::vec3(300, 200, 0));
    // The component holds its readers through a base type. The cast assumes that this one is a
    // MouseInput, which gives access to the recorded press.
    auto* mouse = static_cast<MouseInput*>(input->mouseInput);
    // The press position stays where the button went down, although the pointer is now at (300,
    // 200).
    EXPECT_EQ(mouse->inputInfo.mouseDownPos, glm::vec2(100, 200));
    EXPECT_TRUE(mouse->inputInfo.isMouseDown);
}

TEST_F(Readers, AClickIsAReleaseCloseToItsPressInTheWorldFarBehindTheView) {
    // At a depth of 490 one pixel spans about 0.295 world units; a click allows the
    // square root of 0.5 (about 0.71).
    struct Case {
        float releaseOffset;
        bool allowed;
        bool click;
    };
    // Two pixels are about 0.59 units, under the 0.71 allowed, and three are about 0.89, over it.
    // In the last case the reader is off and denies even a release on the spot.
    const Case cases[] = {{0.f, true, true}, {2.f, true, true}, {3.f, true, false}, {0.f, false, false}};
    for (const Case& c : cases) {
        input->worldUIInput->SetAllowInput(c.allowed);
        engine::Input::Script().Press(Next(), {540, 960}).Release(Next() + 1, {540 + c.releaseOffset, 960});
        // One frame for the press and one for the release, so the answers below belong to the
        // frame of the release.
        Frame(2);
        EXPECT_TRUE(input->worldUIInput->IsMouseUp() == c.allowed) << c.releaseOffset;
        EXPECT_EQ(input->worldUIInput->IsMouseClick(), c.click) << c.releaseOffset << " " << c.allowed;
        auto* reader = static_cast<MouseInput*>(input->worldUIInput);
        if (c.allowed) {
            // The press point lies at a depth of 490 from a camera at z -10, hence z 480.
            EXPECT_NEAR(reader->mouseDownVec.z, 480.f, 1e-3f);
        }
    }
}

TEST(SceneWorldUtilsTest, ConversionsBetweenWorldScreenAndForms) {
    // This test uses no fixture, so it starts its own loop and registers the engine types itself.
    harness::Loop runtime(harness::EngineOnly);
    engine::RegisterEngineTypes();
    engine::GameObject* cameraObject = engine::GameObject::Create("cam");
    cameraObject->transform()->SetPosition({0, 0, -10});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    // The click plane lies at the camera's z plus the offset, seen along the view.
    const glm::vec3 world = SceneWorldUtils::GetClickWorldPointFromScreen(*camera, {540, 960, 0}, 500.f);
    EXPECT_NEAR(camera->WorldToScreen(world).z, 490.f, 1e-3f);
    EXPECT_NEAR(world.z, 480.f, 1e-3f);

    engine::GameObject* canvasObject = engine::GameObject::Create("canvas");
    canvasObject->UseTransform<engine::RectTransform>();
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    engine::GameObject* panel = engine::GameObject::Create("panel", canvasObject);
    auto* rect = panel->UseTransform<engine::RectTransform>();
    rect->SetSizeOffset({200, 100});
    rect->SetAnchorPos({100, 50});
    // The canvas is given no size by hand, so a frame runs before anything is converted against
    // it.
    runtime->RunFrames(1);
    // The panel's centre is at (540 + 100, 960 + 50) = (640, 1010) on the screen, so the point
    // (650, 1030) is 10 to the right of it and 20 above.
    EXPECT_EQ(SceneWorldUtils::ScreenPointToLocalPoint({650, 1030}, *rect, *canvas), glm::vec3(10, 20, 0));
    // A world point straight ahead lands at the centre of the form's canvas.
    EXPECT_EQ(SceneWorldUtils::GetSceenPointFrom3D(*camera, {0, 0, 5}, nullptr, *canvas), glm::vec3(0.f));
    const glm::vec3 aside = SceneWorldUtils::GetSceenPointFrom3D(*camera, {2, 0, 5}, nullptr, *canvas);
    // Canvas positions count from the middle of the screen, so half the width, 540, comes off the
    // screen x.
    EXPECT_NEAR(aside.x, camera->WorldToScreen({2, 0, 5}).x - 540.f, 1e-3f);
}

// An entity logic with nothing of its own, there so that the boundary test has a type to register
// and show.
class BoundaryMover : public engine::ComponentT<BoundaryMover, EntityMoru> {};

TEST_F(Readers, WhatLeavesABoundaryIsHiddenWhenAnEntityAndDestroyedOtherwise) {
    // Has to come before ShowEntity, which asks for this logic by name.
    EntityExtension::RegisterLogic<BoundaryMover>("BoundaryMover");
    engine::GameObject* boundary = engine::GameObject::Create("Boundary");
    auto* box = boundary->AddComponent<engine::BoxCollider>();
    // The box reaches 5 units from its centre, so the moves to 20 below end well outside it.
    box->SetSize({10, 10, 10});
    box->SetTrigger(true);
    boundary->AddComponent<HideByBoundary>();

    engine::GameObject* stone = engine::GameObject::Create("stone");
    stone->AddComponent<engine::SphereCollider>();
    // The boundary destroys the stone, so the test holds a reference that can tell whether it is
    // still alive.
    engine::Ref<engine::GameObject> stoneRef = stone;
    entities->ShowEntity(-1, "Moru.BoundaryMover", "Assets/GameMain/Prefabs/Entities/Mover.prefab", "Ant");
    // Gives the entity time to appear and both objects time to be noticed inside the box, since
    // they must have been in it before they can leave.
    Frame(3);
    ASSERT_TRUE(entities->HasEntity(-1));
    engine::Ref<engine::GameObject> mover = entities->GetEntity(-1)->gameObject();

    stone->transform()->SetPosition({20, 0, 0});
    mover->transform()->SetPosition({0, 20, 0});
    Frame(3);
    EXPECT_FALSE(stoneRef.IsAlive());
    EXPECT_FALSE(entities->HasEntity(-1));
    ASSERT_TRUE(mover.IsAlive()); // back in its pool
    EXPECT_FALSE(mover->IsActiveSelf());
}

TEST_F(Readers, AFollowingObjectStaysUnderThePointer) {
    engine::GameObject* marker = engine::GameObject::Create("marker");
    marker->AddComponent<FollowMouseObject>();
    // The middle of the screen lies on the camera's axis, where x and y are 0. The marker is also
    // expected to stay at z 0, 10 units in front of the camera.
    engine::Input::Script().MouseMove(Next(), {540, 960});
    Frame(2);
    EXPECT_NEAR(engine::Vec::Distance(marker->transform()->position(), {0, 0, 0}), 0.f, 1e-3f);
}

} // namespace
