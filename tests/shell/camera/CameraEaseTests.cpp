// The view camera's glide between the underground and the land pose, and its freeze
// while a guide runs.
#include "shell/camera/CameraTestSupport.h"

#include "events/GameEvents.h"

using Moru::CameraMoveType;

namespace {

// Adds the two switch poses to the standard rig and measures how far the view camera still is from
// the land pose.
class CameraEase : public CameraRigTest {
protected:
    void SetUp() override {
        CameraRigTest::SetUp();
        view = viewCamera->gameObject()->Get<Moru::ChangeMoveType>();
        auto* rigT = rig->transform();
        // Both poses are children of the rig, so they move with it and can be compared with the
        // camera's local position.
        land = engine::GameObject::Create("LandView", rigT->gameObject())->transform();
        land->SetLocalPosition({0, 4, -6});
        under = engine::GameObject::Create("UnderView", rigT->gameObject())->transform();
        view->landSwitchPos = land;
        view->underSwitchPos = under;
        Frame();
    }
    // The same point as the LandView position in SetUp; the two have to change together.
    float Remaining() const {
        return engine::Vec::Distance(viewCamera->transform()->localPosition(), glm::vec3(0, 4, -6));
    }
    Moru::ChangeMoveType* view = nullptr;
    engine::Transform* land = nullptr;
    engine::Transform* under = nullptr;
};

TEST_F(CameraEase, EachFrameCoversItsShareOfTheRestAndALongFrameSnaps) {
    struct Case {
        float step;
        float keptShare; // of the remaining way after one frame
    };
    // The share kept is 1 - 3 * step, not below zero: 1/60 s keeps 0.95, 1/30 s keeps 0.9, 1/3 s
    // keeps nothing, and 0.5 s would give -0.5 and so snaps too.
    const Case cases[] = {{1.f / 60.f, 0.95f}, {1.f / 30.f, 0.9f}, {1.f / 3.f, 0.f}, {0.5f, 0.f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        view->SwitchMoveType(CameraMoveType::dragMouseXY);
        // A whole second snaps the view underground, so each case sets out from the full distance
        // of about 7.2.
        Frame(1, 1.f);
        view->SwitchMoveType(CameraMoveType::dragMouseXZ);
        const float before = Remaining();
        // With hardly any way left, the share check would pass without proving anything.
        ASSERT_GT(before, 1.f);
        Frame(1, c.step);
        EXPECT_NEAR(Remaining(), before * c.keptShare, 1e-3f);
        if (c.keptShare == 0.f) {
            EXPECT_NEAR(engine::Quat::Angle(viewCamera->transform()->localRotation(),
                                            engine::Quat::Euler({45, 0, 0})),
                        0.f, 0.05f);
        }
    }
}

TEST_F(CameraEase, AGuideHoldsTheCameraAndItGlidesToTheNewPoseAfterwards) {
    events->FireNow(this, Moru::GuideStartEventArgs::Create());
    EXPECT_EQ(viewCamera->transform()->localPosition(), glm::vec3(0.f));
    EXPECT_FLOAT_EQ(viewCamera->fov, 60.f);
    // The switch is made during the guide and must be remembered, since nothing repeats it after
    // the end event.
    view->SwitchMoveType(CameraMoveType::dragMouseXZ);
    Frame(60);
    EXPECT_EQ(viewCamera->transform()->localPosition(), glm::vec3(0.f)) << "frozen while the guide runs";
    events->FireNow(this, Moru::GuideEndEventArgs::Create());
    Frame(180);
    EXPECT_LT(Remaining(), 0.01f);
    // Two underground move types are one pose: the target stays.
    view->SwitchMoveType(CameraMoveType::dragMouseXY);
    const CameraMoveType goal = view->Goal();
    view->SwitchMoveType(CameraMoveType::upAndDown);
    EXPECT_EQ(view->Goal(), goal);
}

} // namespace
