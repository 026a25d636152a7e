// The guide form on the running game with steps of the test's own, on the main screen's
// real buttons: resuming, what a step waits for, counted clicks and the engine's fall-backs.
#include "meta/GuideTestSupport.h"

namespace guidetest {
namespace {

const std::string kFood = "UI Group - Default/UIMain(Clone)/BottomPanel/LeftGrid/FoodButton/Button";
const std::string kShop = "UI Group - Default/UIMain(Clone)/BottomPanel/LeftGrid/Shop/Button";

Cells Click(const std::string& path, int clicks, Cells extra = {}) {
    Cells c{{"GuideGroupId", "100"},
            {"ClickRootTag", "RootUI"},
            {"ClickPath", path},
            {"ArrowParam", "0|" + std::to_string(clicks)},
            {"ArrowOffset", "0|90"}};
    for (auto& [k, v] : extra)
        c[k] = v;
    return c;
}

// The first step opens the food tab's button, which the later steps point at.
Cells OpenFood() {
    return Step("100", {{"ActionClass", "UnlockSystemAction"},
                        {"ActionParam", R"({"isAni":false,"type":"Food","duration":0})"}});
}

class GuideView : public GuideTables {
protected:
    void StartGroup(const std::vector<std::pair<int, Cells>>& steps) {
        Start(steps, {{1, Trigger("100", "openUI", "UIMain")}}, true);
    }
    void TearDown() override {
        // Every step here names the targets it waits on: none may be missing.
        if (log) {
            EXPECT_FALSE(log->Contains(engine::LogType::Error, "can not find target ClickRootTag:RootUI H"));
        }
        GuideTables::TearDown();
    }
};

TEST_F(GuideView, AStepWaitsForItsActionsItsClickAndItsDialogInAnyOrder) {
    StartGroup({{1, OpenFood()},
                {2, Click(kFood, 1,
                          {{"ActionClass", "WaitAction#WaitAction"},
                           {"ActionParam", R"({"duration":0.2}#{"duration":1.0})"},
                           {"DialogTxtParam", "0|0|0|1360001"},
                           {"DialogPosParam", "0|-1100"}})},
                {3, Step("100")}});
    ASSERT_TRUE(RunToStep(2, 120));
    // The dialog and the short wait first, then the click: the longer wait still holds the step.
    ReadDialog();
    EXPECT_EQ(StepId(), 2);
    driver->Click(Target("RootUI", kFood));
    EXPECT_EQ(StepId(), 2) << "the long wait still holds the step";
    ASSERT_TRUE(RunToStep(3, 90));
}

TEST_F(GuideView, SavedClicksSurviveARestartAndTheGroupResumesAtItsSavePoint) {
    StartGroup({{1, OpenFood()},
                {2, Click(kFood, 3,
                          {{"NeedSaveClickCount", "1"},
                           {"SavePoint", "2"},
                           {"MaskType", "1|11"},
                           {"HighlightRootTag", "RootUI"},
                           {"HighlightPath", kFood}})},
                {3, Step("100")}});
    ASSERT_TRUE(RunToStep(2, 120));
    Frames(2);
    ASSERT_NE(Moru::GuideMask::Instance(), nullptr);
    EXPECT_EQ(Moru::GuideMask::Instance()->_materia->GetInt("_MaskType"), 1) << "a rectangle";
    driver->Click(Target("RootUI", kFood));
    driver->Click(Target("RootUI", kFood));
    EXPECT_EQ(Save().clickCount, 2);
    EXPECT_EQ(StepId(), 2);
    Restart();
    ASSERT_TRUE(RunToStep(2, 200)) << "the group did not resume at its save point";
    driver->Click(Target("RootUI", kFood));
    ASSERT_TRUE(RunToStep(3, 30)) << "the third click, after the restart, ends the step";
    EXPECT_EQ(Save().clickCount, 0);
}

// A restart resumes the group at its save point and plays the steps from there again: the
// rewards of the save point's step and of a later one are paid once. A save written before
// the guide kept its paid steps lists none; its save point's step has paid all the same.
TEST_F(GuideView, ARestartAfterTheRewardStepsPaysTheirRewardsOnce) {
    // One-minute speed-ups: a new player has none.
    const auto reward = [](int num) { return R"({"ItemId":100,"Num":)" + std::to_string(num) + "}"; };
    const auto owned = [] { return Moru::SaveBagMgr::Instance().GetItem(100, false)->Num; };
    Cells first = OpenFood();
    first["ActionClass"] += "#RewardItemAction";
    first["ActionParam"] += "#" + reward(50);
    first["SavePoint"] = "1";
    StartGroup({{1, first},
                {2, Step("100", {{"ActionClass", "RewardItemAction"}, {"ActionParam", reward(7)}})},
                {3, Click(kFood, 1)}});
    ASSERT_TRUE(RunToStep(3, 200));
    EXPECT_EQ(owned(), 57);

    struct Case {
        const char* save;
        bool listKept;
        int owned;
    };
    // The older save cannot tell that step 2 paid, so it pays again; its save point does not.
    for (const Case& c : {Case{"today's", true, 57}, Case{"an older", false, 64}}) {
        if (!c.listKept) Save().rewardedStepLst.clear();
        Restart();
        ASSERT_TRUE(RunToStep(3, 200)) << c.save << " save: the group did not resume";
        EXPECT_EQ(Save().executingConfigPointId.value_or(""), "1");
        EXPECT_EQ(owned(), c.owned) << c.save << " save";
    }
    driver->Click(Target("RootUI", kFood));
    ASSERT_TRUE(RunUntil([] { return !Moru::GameEntry::IsGuide(); }, 60));
    EXPECT_TRUE(Save().rewardedStepLst.empty()) << "the group's end forgets its paid steps";
}

// A new player's camera waits in the tutorial's opening pose, the player's control off, until
// the tutorial places it. Once a step has, a later start takes the player's own pose: a
// restart between two groups left the camera held in the opening pose (its pitch turned the
// land view away from the land), until the next group, minutes later.
TEST_F(GuideView, OnceAStepHasPlacedTheCameraALaterStartLeavesItToThePlayer) {
    Cells place = OpenFood();
    place["ActionClass"] += "#CameraMoveActionTo";
    place["ActionParam"] += R"(#{"endPos":"0|22|-18","angle":"10|0|0","duration":0.1})";
    StartGroup({{1, place}, {2, Click(kFood, 1)}});
    ASSERT_TRUE(RunToStep(2, 200));
    EXPECT_TRUE(Save().cameraSet);
    // The group is over before the next start.
    driver->Click(Target("RootUI", kFood));
    ASSERT_TRUE(RunUntil([] { return !Moru::GameEntry::IsGuide(); }, 60));
    Restart();
    Moru::AntCameraRangeControl* rig = Moru::AntCameraRangeControl::Existing();
    ASSERT_NE(rig, nullptr);
    EXPECT_FALSE(Moru::GameEntry::IsGuide());
    EXPECT_FALSE(rig->pause()) << "the player has the camera";
    EXPECT_NEAR(rig->transform()->euler().x, 0.f, 0.1f) << "the player's own pose, not the opening one";
}

TEST_F(GuideView, ADragOnTheTargetDoesNotCountWhenTheStepChecksForDrags) {
    StartGroup({{1, OpenFood()}, {2, Click(kFood, 1, {{"ClickCheckDrag", "1"}})}, {3, Step("100")}});
    ASSERT_TRUE(RunToStep(2, 120));
    engine::GameObject* food = Target("RootUI", kFood);
    // A press that moves far before it is let go, ending on the button.
    const glm::vec2 at = harness::UiDriver::ScreenPoint(food);
    driver->DragBetween(at + glm::vec2(0.f, -300.f), at, 8);
    Frames(3);
    EXPECT_EQ(StepId(), 2);
    driver->Click(food);
    EXPECT_TRUE(RunToStep(3, 30));
}

TEST_F(GuideView, TargetsThatCannotBeClickedAndUnknownActionsLetTheStepGoOn) {
    StartGroup({{1, OpenFood()},
                // A target with neither button nor toggle: the form's own root.
                {2, Click("UI Group - Default/UIMain(Clone)/BottomPanel", 1)},
                {3, Click("No/Such/Button", 1)},
                {4, Step("100", {{"ActionClass", "NoSuchAction"}, {"ActionParam", "{}"}})},
                {5, Step("100")}});
    // The whole group runs through on its own (it may be over before the colony is up).
    ASSERT_TRUE(RunUntil([] { return !Moru::GameEntry::IsGuide(); }, 200))
        << "a step waited for something that cannot come";
    ASSERT_EQ(Save().finishGuideGroupLst.size(), 1u);
    EXPECT_EQ(Save().finishGuideGroupLst[0].value_or(""), "100");
}

TEST_F(GuideView, AGuideFormThatCannotOpenGivesTheInputBackAndTheGroupResumesLater) {
    Prepare(false);
    Tables({{1, Step("100")}}, {{1, Trigger("100", "openUI", "UIMain")}});
    std::filesystem::remove(content->Root() + "/Assets/GameMain/Prefabs/UI/UIGuideView.prefab");
    StartColony();
    // One retry after 0.8 s, then the game goes on without the tutorial.
    Frames(40);
    EXPECT_FALSE(Moru::GameEntry::IsGuide());
    auto* input = Moru::GameEntry::Input();
    EXPECT_TRUE(static_cast<Moru::MouseInput*>(input->mouseInput)->allowInput);
    EXPECT_FALSE(static_cast<Moru::MouseInput*>(input->guideInput)->allowInput);
    EXPECT_EQ(Save().executingGroupId.value_or(""), "100");
}

TEST_F(GuideView, TheCircleStartsWideAndStopsShrinkingCloseToItsRadius) {
    // The first step holds on long enough for the colony to be up before the circle comes.
    Cells open = OpenFood();
    open["ActionClass"] += "#WaitAction";
    open["ActionParam"] += R"(#{"duration":3})";
    StartGroup({{1, open},
                {2, Click(kFood, 1,
                          {{"MaskType", "1|10"},
                           {"HighlightRootTag", "RootUI"},
                           {"HighlightPath", kFood},
                           {"HighlightOffset", "0|0|0"}})},
                {3, Step("100")}});
    auto gap = [] {
        Moru::GuideMask* m = Moru::GuideMask::Instance();
        return m && m->_materia ? m->_materia->GetVector("_Origin").z - m->CurRadNum : -1.f;
    };
    auto circle = [] {
        Moru::GuideMask* m = Moru::GuideMask::Instance();
        return m && m->_materia && m->_materia->GetInt("_MaskType") == 0 && m->CurRadNum > 0.f;
    };
    // Watched every frame from the start: the first sight comes after the frame that set it,
    // when at most one lerp step of 15 x frame time has gone.
    float first = -1.f;
    ASSERT_EQ(StepId(), 1);
    ASSERT_TRUE(RunUntil(
        [&] {
            if (circle() && first < 0.f) first = gap();
            return StepId() == 2 && circle();
        },
        150));
    EXPECT_LE(first, Moru::GuideMask::kCircleStart + 1e-3f);
    EXPECT_GE(first, Moru::GuideMask::kCircleStart * (1.f - 15.f * engine::Time::dt) - 1e-3f);
    ASSERT_TRUE(RunUntil([] { return !Moru::GuideMask::Instance()->ShowTween; }, 120));
    EXPECT_GT(gap(), 0.f);
    EXPECT_LE(gap(), Moru::GuideMask::kCircleDone);
    const float settled = gap();
    Frames(3);
    EXPECT_FLOAT_EQ(gap(), settled) << "the circle stops once within its margin";
    // The mask stays over the step until the counted click.
    driver->Click(Target("RootUI", kFood));
    EXPECT_TRUE(RunToStep(3, 30));
}

TEST_F(GuideView, AFingerShowsOnlyInTheMoveTypeOfItsOwnFloor) {
    Prepare(false);
    StartColony();
    Frames(3);
    Moru::AntCameraRangeControl* camera = Moru::AntCameraRangeControl::Instance();
    ASSERT_NE(camera, nullptr);
    Moru::UIFingerData land;
    land.isLand = true;
    ASSERT_TRUE(Moru::GameUIMgr::Instance()->OpenUI(Moru::UIFormId::UIFinger, framework::UserData(land)));
    ASSERT_TRUE(RunUntil([] { return Form(Moru::UIFormId::UIFinger) != nullptr; }, 30));
    auto* finger = dynamic_cast<Moru::UIFinger*>(Form(Moru::UIFormId::UIFinger));
    ASSERT_TRUE(finger && finger->arrow);
    struct Case {
        Moru::CameraMoveType type;
        bool shown;
    };
    // dragMouseXY moves the camera underground, dragMouseXZ over the land.
    for (const Case& c :
         {Case{Moru::CameraMoveType::dragMouseXY, false}, Case{Moru::CameraMoveType::dragMouseXZ, true},
          Case{Moru::CameraMoveType::dragMouseXY, false}}) {
        camera->SetMoveType(c.type);
        Frames(1);
        EXPECT_EQ(finger->arrow->gameObject()->IsActiveSelf(), c.shown) << int(c.type);
    }
}

// A world tap through the highlight area over the hall pile, where no egg lies.
struct WorldTap {
    const char* action;
    const char* input; // the step's InputParam: the world-UI reader off or on
    bool counts;
};

class GuideWorldTap : public GuideView, public ::testing::WithParamInterface<WorldTap> {};

TEST_P(GuideWorldTap, TheTapCountsOnlyWithTheWorldReaderOnAndOnItsTarget) {
    const WorldTap& c = GetParam();
    StartGroup({{1, OpenFood()},
                {2, Step("100", {{"ActionClass", c.action},
                                 {"ActionParam", "{}"},
                                 {"InputParam", c.input},
                                 {"MaskType", "1|10"},
                                 {"HighlightRootTag", "RootEntity"},
                                 {"HighlightPath", "Entity Group - Prop/HallFood(Clone)"},
                                 {"HighlightRangeReplace", "260|160|1"},
                                 {"HighlightOffset", "0|0|0"}})},
                {3, Step("100")}});
    ASSERT_TRUE(RunToStep(2, 200));
    Frames(2);
    Moru::UIGuideView* view = View();
    ASSERT_TRUE(view && view->worldHighlightArea);
    driver->Click(view->worldHighlightArea.Get());
    EXPECT_EQ(RunToStep(3, 10), c.counts);
    if (c.counts) return;
    // Nothing was used up by the ignored tap: once the reader is on, a tap on the pile counts.
    if (std::string(c.action) == "HallFoodClickAction") {
        Moru::GameEntry::Input()->worldUIInput->SetAllowInput(true);
        driver->Click(view->worldHighlightArea.Get());
        EXPECT_TRUE(RunToStep(3, 10));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, GuideWorldTap,
                         ::testing::Values(WorldTap{"HallFoodClickAction", "1|0", false},
                                           WorldTap{"HallFoodClickAction", "1|1", true},
                                           WorldTap{"HatchEggClickAction", "1|1", false}));

} // namespace
} // namespace guidetest
