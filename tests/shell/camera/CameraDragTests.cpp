/*
 * Plays scripted touches into the camera rig and checks where it comes to rest. A table of cases
 * covers the limits of drag and zoom in both views, single tests follow the glide, a resting
 * finger, the pull above ground and the pause, and a last one builds the rig from a scene
 * document. Gestures are queued for coming frames and take effect only as Frame runs them, so the
 * frame counts decide which part of a gesture has been seen at each check.
 */
#include "shell/camera/CameraTestSupport.h"

#include "engine/Scene.h"
#include "shell/ShellTypes.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

using Moru::CameraMoveType;

namespace {

// NaN is unequal to everything, itself included, so the checks have to use std::isnan and not a
// comparison.
constexpr float kAny = std::numeric_limits<float>::quiet_NaN();

// One gesture with the resting state it must lead to. A pinch reads only the x of from and to, as
// the distance between the fingers.
struct BoundsCase {
    const char* name;
    CameraMoveType view;
    glm::vec3 start;
    bool pinch;         // else a one-finger drag
    glm::vec2 from, to; // drag: screen points; pinch: finger spacing in x
    int frames;
    CameraMoveType endView;
    glm::vec3 end; // kAny: not checked
    // ortho belongs to the rig camera and fov to the view camera. They can end apart: pinch_in
    // asks for 600 / 200 * 10 = 30 units from 20, so fov stops at 3 while ortho returns to 7.
    // pinch_out asks for 60 units and ends at 70 and 60.
    float ortho, fov;
};

// GoogleTest finds this overload by the argument's type and prints the case name on failure
// instead of the raw bytes of the struct.
void PrintTo(const BoundsCase& c, std::ostream* os) {
    *os << c.name;
}

// The fixture already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class CameraBounds : public CameraRigTest, public ::testing::WithParamInterface<BoundsCase> {};

TEST_P(CameraBounds, DragAndZoomStayInsideTheBounds) {
    const BoundsCase& c = GetParam();
    // The position is set after the move type, so the case begins at its own start whatever the
    // switch does to the rig.
    rig->SetMoveType(c.view);
    rig->transform()->SetPosition(c.start);
    auto& script = engine::Input::Script();
    if (c.pinch)
        script.Pinch(Next(), {540, 960}, c.from.x, c.to.x, c.frames);
    else
        script.Drag(Next(), c.from, c.to, c.frames);
    // Ninety frames of 0.05 s are 4.5 s, long after the longest gesture of ten frames. The step
    // length matters, as the pinch figures below are worked out for it.
    Frame(90, 0.05f); // the gesture, the glide and any zoom bounce
    EXPECT_EQ(rig->MoveType(), c.endView);
    const glm::vec3 p = Pos();
    for (int axis = 0; axis < 3; ++axis)
        if (!std::isnan(c.end[axis])) {
            EXPECT_NEAR(p[axis], c.end[axis], 1e-4f) << "axis " << axis;
        }
    if (!std::isnan(c.ortho)) {
        EXPECT_FLOAT_EQ(rigCamera->orthoSize, c.ortho);
    }
    if (!std::isnan(c.fov)) {
        EXPECT_FLOAT_EQ(viewCamera->fov, c.fov);
    }
    // A zoom bounce still running would mean that the values above were read halfway.
    EXPECT_FALSE(rig->isScaleTween);
}

// Pinch steps at 0.05 s: 200 pixels of spread change the zoom by 10.
INSTANTIATE_TEST_SUITE_P(
    Cases, CameraBounds,
    ::testing::Values(BoundsCase{"underground_left",
                                 CameraMoveType::dragMouseXY,
                                 {0, 0, -18},
                                 false,
                                 {100, 960},
                                 {1060, 960},
                                 1,
                                 CameraMoveType::dragMouseXY,
                                 {-20, 0, -18},
                                 20,
                                 20},
                      BoundsCase{"underground_right",
                                 CameraMoveType::dragMouseXY,
                                 {0, 0, -18},
                                 false,
                                 {1060, 960},
                                 {100, 960},
                                 1,
                                 CameraMoveType::dragMouseXY,
                                 {20, 0, -18},
                                 20,
                                 20},
                      BoundsCase{"underground_floor",
                                 CameraMoveType::dragMouseXY,
                                 {0, 0, -18},
                                 false,
                                 {540, 100},
                                 {540, 1800},
                                 1,
                                 CameraMoveType::dragMouseXY,
                                 {0, -30, -18},
                                 kAny,
                                 kAny},
                      // Over the ground the glide stops on x alone, so z moves only while the finger does.
                      BoundsCase{"land_near_edge",
                                 CameraMoveType::dragMouseXZ,
                                 {0, 10, -35},
                                 false,
                                 {540, 1800},
                                 {540, 100},
                                 10,
                                 CameraMoveType::dragMouseXZ,
                                 {0, 10, -40},
                                 kAny,
                                 kAny},
                      BoundsCase{"land_side",
                                 CameraMoveType::dragMouseXZ,
                                 {0, 10, -30},
                                 false,
                                 {100, 960},
                                 {1060, 960},
                                 1,
                                 CameraMoveType::dragMouseXZ,
                                 {-25, 10, -30},
                                 kAny,
                                 kAny},
                      // Past the far edge of the land view the rig goes back underground at its depth, where
                      // the finger then drags it down.
                      BoundsCase{"land_far_edge",
                                 CameraMoveType::dragMouseXZ,
                                 {0, 10, -25},
                                 false,
                                 {540, 100},
                                 {540, 1800},
                                 10,
                                 CameraMoveType::dragMouseXY,
                                 {0, kAny, -18},
                                 kAny,
                                 kAny},
                      // Pinched in below 7 (but not below 3) the view keeps the pinch; the rig camera
                      // bounces back to 7.
                      BoundsCase{"pinch_in",
                                 CameraMoveType::dragMouseXY,
                                 {0, 0, -18},
                                 true,
                                 {100, 0},
                                 {700, 0},
                                 3,
                                 CameraMoveType::dragMouseXY,
                                 {0, 0, -18},
                                 7,
                                 3},
                      BoundsCase{"pinch_out",
                                 CameraMoveType::dragMouseXY,
                                 {0, 0, -18},
                                 true,
                                 {1300, 0},
                                 {100, 0},
                                 6,
                                 CameraMoveType::dragMouseXY,
                                 {0, 0, -18},
                                 60,
                                 70}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraRigTest, TheGlideCoversAboutThreeLastStepsAndStops) {
    // 96 pixels a frame: steps of 2 units, the view moving 0.6 a frame.
    engine::Input::Script().Drag(Next(), {300, 960}, {780, 960}, 5);
    // The first frame is the press and the next four are moves, so the view has gone 4 * 0.6 =
    // 2.4. It moves to negative x as the finger goes right.
    Frame(5);
    EXPECT_NEAR(Pos().x, -2.4f, 1e-4f);
    Frame(); // released with the fifth step
    EXPECT_TRUE(rig->autoMove);
    Frame(60);
    // Counted from the position before the release frame, so that frame's own movement is part of
    // the glide. The bounds are 4.8 and 6 units, or 2.4 to 3 steps of 2.
    const float glide = -2.4f - Pos().x;
    EXPECT_GT(glide, 2.4f * 2.f);
    EXPECT_LT(glide, 3.f * 2.f);
    EXPECT_FALSE(rig->autoMove);
    // Exactly zero, not just small: the glide ends by clearing the speed.
    EXPECT_EQ(rig->dragSpeed, glm::vec3(0.f));
}

// A finger that stops keeps the last step in force: the view goes on moving by it every
// frame until the finger moves again or lifts; lifted where it rested, nothing glides.
TEST_F(CameraRigTest, AFingerRestingOnTheScreenKeepsTheViewMovingByTheLastStep) {
    auto& script = engine::Input::Script();
    const int64_t f = Next();
    // One move of 96 pixels and then no new position for nine frames; the release comes at the
    // same point as the move.
    script.Press(f, {540, 960}).Move(f + 1, {636, 960}).Release(f + 11, {636, 960});
    Frame(2);
    EXPECT_NEAR(Pos().x, -0.6f, 1e-4f);
    // These are frames f + 2 to f + 10, nine more steps of 0.6 after the first, which makes 6
    // units.
    Frame(9); // held still: 0.6 a frame
    EXPECT_NEAR(Pos().x, -0.6f * 10.f, 1e-4f);
    EXPECT_TRUE(rig->isDrag);
    Frame(); // lifted where it rested: the release step is zero
    EXPECT_NEAR(Pos().x, -0.6f * 10.f, 1e-4f);
    EXPECT_EQ(rig->dragSpeed, glm::vec3(0.f));
    // Time for a glide to show itself, had the release started one.
    Frame(30);
    EXPECT_NEAR(Pos().x, -0.6f * 10.f, 1e-4f);
    EXPECT_FALSE(rig->autoMove);
}

TEST_F(CameraRigTest, PullingAboveTheTopFadesAndLettingGoComesUpOnLand) {
    // One unit below the top marker, so the pull crosses it within the first few steps.
    rig->transform()->SetPosition({0, 9, -18});
    auto& script = engine::Input::Script();
    const int64_t f = Next();
    script.Press(f, {540, 1900});
    // The finger ends at 1900 - 2880 = -980; the script is not held to the screen, which allows a
    // pull this long.
    for (int i = 1; i <= 30; ++i)
        script.Move(f + i, {540, 1900.f - 96.f * float(i)}); // steps of -2 in y
    // The checks up to the move type run through frame f + 30, so the finger is still down for
    // them; the release falls inside the last sixty frames.
    script.Release(f + 40, {540, 1900.f - 96.f * 30.f});
    Frame(11);
    const float early = Pos().y;
    Frame(10);
    const float middle = Pos().y;
    Frame(10);
    const float late = Pos().y;
    EXPECT_GT(early, 10.f);
    EXPECT_LT(late, 20.f);
    // Both spans are ten frames long, so a smaller rise in the second means a slower pull.
    EXPECT_LT(late - middle, middle - early); // the pull fades out 10 units above the top
    EXPECT_EQ(rig->MoveType(), CameraMoveType::dragMouseXY);
    // The release comes ten frames in, which leaves about fifty for the rig to change over to the
    // land view.
    Frame(60);
    EXPECT_EQ(rig->MoveType(), CameraMoveType::dragMouseXZ);
    EXPECT_FLOAT_EQ(Pos().y, 10.f);
}

TEST_F(CameraRigTest, WhilePausedTouchesAreIgnoredButThePointerIsFollowed) {
    rig->SetPause(true);
    engine::Input::Script().Drag(Next(), {300, 960}, {780, 960}, 5);
    Frame(30);
    // Compared exactly, because a paused rig must not move at all.
    EXPECT_EQ(Pos(), glm::vec3(0, 0, -18));
    EXPECT_EQ(rig->lastSingleTouchPosition, glm::vec2(780, 960));
    // Unpaused, the next drag steps from there.
    rig->SetPause(false);
    // The press is where the pointer was last followed to, and the move is 48 pixels, half of the
    // 96 used above.
    engine::Input::Script().Press(Next(), {780, 960}).Move(Next() + 1, {828, 960});
    Frame(2);
    // Half of the usual 0.6. A larger shift would mean the step was measured from an older
    // position.
    EXPECT_NEAR(Pos().x, -0.3f, 1e-4f);
}

} // namespace

namespace {

// The rig as the colony scene document describes it: markers named, found on its first frame;
// the view's switch points ride with the rig.
TEST_F(ShellTest, ARigFromASceneDocumentFindsItsMarkersAndEasesItsViewBetweenPoses) {
    // The document names the Moru components as text, so their types are registered before the
    // scene is built.
    Moru::RegisterShellTypes();
    // This test uses the plain shell fixture, so it supplies the input component itself before the
    // rig runs its first frame.
    Moru::GameEntry::SetInput(engine::GameObject::Create("GameEntry")->AddComponent<Moru::InputComponent>());
    // Without the camera marked as set, the rig would begin in the tutorial's held pose and ignore
    // the drag.
    SetCameraSet(true);
    const auto doc = nlohmann::json::parse(R"({"name": "World", "objects": [
        {"name": "AntCamera", "position": [0, 0, -18],
         "components": [{"type": "Camera", "ortho": true, "orthoSize": 20},
                        {"type": "Moru.AntCameraRangeControl", "topUnderPos": "Marks/top", "bottomUnderPos": "Marks/bottom",
                         "leftUnderPos": "Marks/left", "rightUnderPos": "Marks/right", "topLandPos": "Marks/landTop",
                         "leftLandPos": "Marks/landLeft", "rightLandPos": "Marks/landRight"}],
         "children": [{"name": "Main Camera", "components": [
             {"type": "Camera", "fov": 20, "isMain": true},
             {"type": "Moru.ChangeMoveType", "landSwitchPos": "AntCamera/LandView", "underSwitchPos": "AntCamera/UnderView"}]},
             {"name": "LandView", "position": [0, 4, -6]}, {"name": "UnderView"}]},
        {"name": "Marks", "children": [
            {"name": "top", "position": [0, 10, 0]}, {"name": "bottom", "position": [0, -30, 0]},
            {"name": "left", "position": [-12, 0, 0]}, {"name": "right", "position": [12, 0, 0]},
            {"name": "landTop", "position": [0, 0, -40]}, {"name": "landLeft", "position": [-25, 0, 0]},
            {"name": "landRight", "position": [25, 0, 0]}]}]})");
    engine::SceneDocument::BuildScene(doc, engine::Scenes::Active());
    auto* rig = Moru::AntCameraRangeControl::Instance();
    ASSERT_TRUE(rig);
    // 960 pixels are 20 units at 48 pixels to the unit, and the view takes 0.3 of that at once, 6
    // units. The glide would carry it well past 12, so the left marker is what stops it.
    engine::Input::Script().Drag(engine::Time::frame + 1, {100, 960}, {1060, 960}, 1);
    Frame(60);
    // The marker in this document stands at -12, while the table's underground case stops at -20,
    // so the limit must come from the named marker.
    EXPECT_NEAR(rig->transform()->position().x, -12.f, 1e-4f);

    // The view is a child of the rig, so its local pose shows the easing apart from any movement
    // of the rig.
    engine::Transform* view = rig->transform()->FindChild("Main Camera");
    rig->SetMoveType(CameraMoveType::dragMouseXZ);
    // The easing closes a share of the remaining way each frame and only nears its goal, hence the
    // tolerances. Keeping 0.95 a frame, 120 frames leave about 0.2 percent of the 7.2 units, or
    // 0.015.
    Frame(120);
    EXPECT_NEAR(engine::Quat::Angle(view->localRotation(), engine::Quat::Euler({45, 0, 0})), 0.f, 0.1f);
    EXPECT_NEAR(engine::Vec::Distance(view->localPosition(), {0, 4, -6}), 0.f, 0.05f);
    rig->SetMoveType(CameraMoveType::dragMouseXY);
    Frame(120);
    // UnderView has no position or rotation in the document, so the way back ends at the rig's own
    // pose.
    EXPECT_NEAR(engine::Quat::Angle(view->localRotation(), glm::quat(1, 0, 0, 0)), 0.f, 0.1f);
    EXPECT_NEAR(engine::Vec::Distance(view->localPosition(), glm::vec3(0.f)), 0.f, 0.05f);
}

} // namespace
