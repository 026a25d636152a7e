#include "shell/camera/CameraTestSupport.h"

#include "engine/Log.h"
#include "engine/Screen.h"
#include "events/GameEvents.h"

using Moru::CameraMoveType;

namespace {

float AngleBetween(const engine::Transform* t, glm::vec3 euler) {
    return engine::Quat::Angle(t->rotation(), engine::Quat::Euler(euler));
}

class CameraFocus : public CameraRigTest {
protected:
    void SetUp() override {
        CameraRigTest::SetUp();
        Build({0, 0, -18}, {10, 0, 0});
    }
    static constexpr const char* kRoom = R"({"pos": "5|-10|99", "angle": "0|20|0", "distance": 30})";
};

TEST_F(CameraFocus, ARoomFocusHoldsTheCameraUntilItsCancelFliesBack) {
    rig->RoomFocus(CameraMoveType::dragMouseXY, kRoom, false);
    EXPECT_TRUE(rig->isFocus());
    EXPECT_TRUE(rig->pause());
    Frame(20, 0.05f);
    // Underground the depth stays that of the view; the text's z is not read.
    EXPECT_NEAR(engine::Vec::Distance(Pos(), {5, -10, -18}), 0.f, 1e-4f);
    EXPECT_NEAR(AngleBetween(rig->transform(), {0, 20, 0}), 0.f, 0.01f);
    EXPECT_FLOAT_EQ(viewCamera->fov, 30.f);
    EXPECT_FLOAT_EQ(rigCamera->orthoSize, 30.f);
    EXPECT_EQ(rig->m_CameraOffset, glm::vec3(5, -10, -18));

    // A second focus while focused changes nothing; neither do the player's fingers.
    rig->RoomFocus(CameraMoveType::dragMouseXY, R"({"pos": "0|0|0", "angle": "0|0|0", "distance": 9})",
                   false);
    engine::Input::Script().Drag(Next(), {300, 960}, {780, 960}, 5);
    Frame(20, 0.05f);
    EXPECT_NEAR(engine::Vec::Distance(Pos(), {5, -10, -18}), 0.f, 1e-4f);
    EXPECT_TRUE(rig->pause());

    platform::Task<int> cancel = rig->RoomFocusCancel();
    platform::Task<int> again = rig->RoomFocusCancel();
    ASSERT_TRUE(again.IsCompleted());
    EXPECT_EQ(again.Result(), 0);
    EXPECT_FALSE(cancel.IsCompleted());
    Frame(20, 0.05f);
    ASSERT_TRUE(cancel.IsCompleted());
    EXPECT_EQ(cancel.Result(), 0);
    // Underground the cancel keeps the place and restores the starting angles and zoom.
    EXPECT_NEAR(engine::Vec::Distance(Pos(), {5, -10, -18}), 0.f, 1e-4f);
    EXPECT_NEAR(AngleBetween(rig->transform(), {10, 0, 0}), 0.f, 0.01f);
    EXPECT_FLOAT_EQ(viewCamera->fov, 20.f);
    EXPECT_FALSE(rig->isFocus());
    EXPECT_FALSE(rig->pause());
}

TEST_F(CameraFocus, APointFocusChoosesItsViewByHeight) {
    struct Case {
        glm::vec3 point;
        float dst;
        CameraMoveType view;
        glm::vec3 goal;
        float zoom;
    };
    const Case cases[] = {
        {{1, 26, 5}, 0.f, CameraMoveType::dragMouseXY, {1, 26, -18}, 20.f}, // 26 itself is underground
        {{1, 26.5f, 5}, 45.f, CameraMoveType::dragMouseXZ, {1, 10, 38.5f}, 45.f},
        {{-3, -12, 0}, 55.f, CameraMoveType::dragMouseXY, {-3, -12, -18}, 55.f},
    };
    for (const Case& c : cases) {
        rig->ClearFocusState(true);
        rig->MoveToTargetPos(c.point, c.dst, 0.5f, 0.5f);
        EXPECT_EQ(rig->MoveType(), c.view) << c.point.y;
        EXPECT_EQ(rig->toRoomPosition, c.goal) << c.point.y;
        EXPECT_TRUE(rig->pause());
        Frame(11, 0.05f);
        EXPECT_FLOAT_EQ(viewCamera->fov, c.zoom) << c.point.y;
        // Control comes back at the end of the move; the focus stays until a cancel.
        EXPECT_FALSE(rig->pause());
        EXPECT_TRUE(rig->isFocus());
    }
}

// With the scene's land pose known (the view camera lifted 16 and back 16 from the rig,
// pitched 45 down, the rig at height 23 as the colony's is), a land focus stands the rig
// where that view looks at the point: once the view has eased into its land pose, the
// point is in the middle of the screen.
TEST_F(CameraFocus, ALandFocusPutsItsPointInTheMiddleOfTheLandView) {
    top->SetPosition({0, 23, 0});
    engine::GameObject* land = engine::GameObject::Create("landSwitchPos", rigObject.Get());
    land->transform()->SetLocalPosition({0, 16, 16});
    Moru::ChangeMoveType* view = viewCamera->gameObject()->Get<Moru::ChangeMoveType>();
    view->landSwitchPos = land->transform();
    for (const glm::vec3 point : {glm::vec3(1, 27, 5), glm::vec3(-6, 27.5f, 8)}) {
        rig->ClearFocusState(true);
        rig->MoveToTargetPos(point, 45.f, 0.5f, 0.5f);
        ASSERT_EQ(rig->MoveType(), CameraMoveType::dragMouseXZ);
        Frame(200, 0.05f);
        const glm::vec3 screen = viewCamera->WorldToScreen(point);
        EXPECT_NEAR(screen.x, engine::Screen::Width() / 2.f, 2.f) << point.z;
        EXPECT_NEAR(screen.y, engine::Screen::Height() / 2.f, 2.f) << point.z;
        EXPECT_GT(screen.z, 0.f) << "in front of the view";
    }
}

TEST_F(CameraFocus, ACancelInTheLandViewRisesToItsHeightKeepingTheAngles) {
    rig->MoveToTargetPos({3, 27, -60}, 45.f, 0.5f, 0.5f);
    Frame(12, 0.05f);
    ASSERT_EQ(rig->MoveType(), CameraMoveType::dragMouseXZ);
    const glm::vec3 angles = rig->transform()->euler();
    platform::Task<int> cancel = rig->RoomFocusCancel();
    Frame(12, 0.05f);
    ASSERT_TRUE(cancel.IsCompleted());
    EXPECT_NEAR(engine::Vec::Distance(Pos(), {3, 31.8f, -26.5f}), 0.f, 1e-3f);
    EXPECT_NEAR(AngleBetween(rig->transform(), angles), 0.f, 0.01f);
    EXPECT_FLOAT_EQ(viewCamera->fov, 20.f);
}

TEST_F(CameraFocus, DuringTheTutorialFocusMovesSnapAndTheCancelKeepsControlOff) {
    guide->isGuide = true;
    rig->RoomFocus(CameraMoveType::dragMouseXY, kRoom, false);
    EXPECT_EQ(Pos(), glm::vec3(5, -10, -18));
    EXPECT_FLOAT_EQ(viewCamera->fov, 30.f);
    EXPECT_FLOAT_EQ(rig->distance, 30.f);
    platform::Task<int> cancel = rig->RoomFocusCancel();
    ASSERT_TRUE(cancel.IsCompleted());
    EXPECT_EQ(Pos(), glm::vec3(5, -10, -18)); // not moved back
    EXPECT_FALSE(rig->isFocus());
    EXPECT_TRUE(rig->pause());
}

TEST_F(CameraFocus, GuideEventsStopAFocusMoveAndHandControlBackAtTheEnd) {
    Frame(); // the rig hears the guide from its first frame
    rig->RoomFocus(CameraMoveType::dragMouseXY, kRoom, false);
    Frame(4, 0.05f);
    const glm::vec3 halfway = Pos();
    events->FireNow(this, Moru::GuideStartEventArgs::Create());
    EXPECT_FALSE(rig->isFocus());
    EXPECT_TRUE(rig->pause());
    Frame(20, 0.05f);
    EXPECT_EQ(Pos(), halfway); // the move was killed where it was
    events->FireNow(this, Moru::GuideEndEventArgs::Create());
    EXPECT_FALSE(rig->pause());
}

TEST_F(CameraFocus, ABadFocusTextIsLoggedAndLeavesTheCameraPausedWhereItIs) {
    const char* texts[] = {
        "not json",
        R"({"pos": "1|2|3", "angle": "0|0|0"})",
        R"({"pos": "1|2", "angle": "0|0|0", "distance": 20})", // the land view needs z
        R"({"pos": "1|2|3", "angle": "0|0", "distance": 20})",
        R"({"pos": "1|x|3", "angle": "0|0|0", "distance": 20})",
    };
    for (const char* text : texts) {
        engine::LogCapture log;
        rig->SetPause(false);
        rig->MoveAndRotate(CameraMoveType::dragMouseXZ, text, 0.5f, 0.5f);
        Frame(12, 0.05f);
        EXPECT_EQ(log.Count(engine::LogType::Error), 1) << text;
        EXPECT_TRUE(rig->pause()) << text;
        EXPECT_EQ(Pos(), glm::vec3(0, 0, -18)) << text;
        EXPECT_EQ(rig->MoveType(), CameraMoveType::dragMouseXY) << text;
    }
    // Underground two pieces of "pos" are enough.
    rig->MoveAndRotate(CameraMoveType::dragMouseXY, R"({"pos": "1|2", "angle": "0|0|0", "distance": 20})",
                       0.5f, 0.5f);
    Frame(12, 0.05f);
    EXPECT_NEAR(engine::Vec::Distance(Pos(), {1, 2, -18}), 0.f, 1e-4f);
}

TEST_F(CameraFocus, TutorialMovesPlaceTurnAndMoveTheRigWithoutTakingControl) {
    engine::LogCapture log;
    std::vector<std::string> done;
    rig->LookAt({1, 2, -18}, {0, 30, 0});
    EXPECT_EQ(Pos(), glm::vec3(1, 2, -18));
    EXPECT_NEAR(AngleBetween(rig->transform(), {0, 30, 0}), 0.f, 0.01f);

    rig->Move({0, 0, -18}, {4, 0, -18}, {0, 0, 0}, 0.5f, [&] { done.push_back("move"); });
    EXPECT_EQ(Pos(), glm::vec3(0, 0, -18)); // placed at the start first
    Frame(11, 0.05f);
    EXPECT_NEAR(engine::Vec::Distance(Pos(), {4, 0, -18}), 0.f, 1e-4f);

    // Toward a target, stopping the given distance short of it, facing it.
    engine::Transform* target = Marker("target", {4, 0, -8});
    rig->Move(target, 4.f, 0.5f, [&] { done.push_back("approach"); });
    EXPECT_TRUE(log.Contains(">>>>>>>>distance:4"));
    Frame(11, 0.05f);
    EXPECT_NEAR(engine::Vec::Distance(Pos(), {4, 0, -12}), 0.f, 1e-4f);
    EXPECT_NEAR(engine::Vec::Distance(rig->transform()->forward(), {0, 0, 1}), 0.f, 1e-4f);

    rig->MoveTo({-2, 3, -18}, {0, 90, 0}, 0.5f, [&] { done.push_back("moveTo"); });
    Frame(11, 0.05f);
    EXPECT_NEAR(engine::Vec::Distance(Pos(), {-2, 3, -18}), 0.f, 1e-4f);
    EXPECT_NEAR(AngleBetween(rig->transform(), {0, 90, 0}), 0.f, 0.01f);
    EXPECT_EQ(done, (std::vector<std::string>{"move", "approach", "moveTo"}));
    EXPECT_FALSE(rig->pause());
    EXPECT_FALSE(rig->isFocus());
    EXPECT_EQ(rig->MoveType(), CameraMoveType::dragMouseXY);
}

// The saved guide record decides: camera set or every guide done gives free control where
// the scene put the rig; otherwise (a new player, or no record at all) the rig starts in the
// tutorial's opening pose with control off, and stays there while touches come.
TEST_F(CameraRigTest, BeforeTheTutorialPlacesTheCameraItStartsInTheOpeningPoseHeld) {
    struct Case {
        const char* name;
        bool record, cameraSet, allGuideFinish, held;
    };
    for (Case c :
         {Case{"camera set", true, true, false, false}, Case{"all guides done", true, false, true, false},
          Case{"new player", true, false, false, true}, Case{"no record", false, false, false, true}}) {
        Moru::ArchiveMgr::Instance()->SetSaveData(c.record ? std::make_shared<Moru::SavePlayerData>()
                                                           : nullptr);
        if (c.record) {
            Moru::ArchiveMgr::Instance()->SaveData()->saveGuideData.cameraSet = c.cameraSet;
            Moru::ArchiveMgr::Instance()->SaveData()->saveGuideData.allGuideFinish = c.allGuideFinish;
        }
        Build({0, 0, -18});
        const glm::vec3 start = c.held ? glm::vec3(-4.65f, 31.66f, 10.41f) : glm::vec3(0, 0, -18);
        EXPECT_EQ(Pos(), start) << c.name;
        EXPECT_EQ(rig->pause(), c.held) << c.name;
        EXPECT_EQ(rig->MoveType(), CameraMoveType::dragMouseXY) << c.name;
        EXPECT_FLOAT_EQ(rig->distance, 20.f) << c.name;
        engine::Input::Script().Drag(Next(), {300, 960}, {780, 960}, 5);
        Frame(30);
        EXPECT_EQ(Pos() == start, c.held) << c.name;
        // A tip that closes hands control back as the form manager does; the opening pose
        // stays held (under the drag rules its angles looked away from the nest: a black view).
        rig->SetPause(false);
        Frame(240);
        EXPECT_EQ(Pos() == start, c.held) << c.name;
        EXPECT_EQ(rig->pause(), c.held) << c.name;
    }
}

} // namespace
