// The tutorial end to end on the real content, from a new player: the first group starts on
// the first main screen and is played as a player would, and a fresh process resumes it.
#include "meta/GuideTestSupport.h"

#include "colony/rooms/HallFoodEntity.h"
#include "engine/Material.h"
#include "save/records/SaveWorldMgr.h"

namespace guidetest {
namespace {

class GuideEndToEnd : public GuideGame {};

TEST_F(GuideEndToEnd, TheFirstGroupIsPlayedThroughByDialogTapsTheHighlightedButtonAndTheHallPile) {
    Prepare(false);
    StartColony();
    ASSERT_NE(Guide(), nullptr) << "the entry has no guide engine";
    ASSERT_TRUE(RunToStep(10001)) << "group 100 did not start on the first main screen";
    EXPECT_TRUE(Moru::GameEntry::IsGuide());
    EXPECT_EQ(Save().executingGroupId.value_or(""), "100");
    EXPECT_EQ(Save().executingConfigPointId.value_or(""), "10001");
    auto* input = Moru::GameEntry::Input();
    ASSERT_NE(input, nullptr);

    // Step 10001: the welcome, two pages.
    ASSERT_TRUE(RunUntil([] { return DialogShown() && !DialogText().empty(); }, 60));
    ReadDialog();
    // Step 10002: the camera moves while the queen talks.
    ASSERT_TRUE(RunToStep(10002, 120));
    ReadDialog();
    // Step 10003: a circle around the food button and the arrow on it.
    ASSERT_TRUE(RunToStep(10003, 200));
    Frames(2);
    Moru::GuideMask* mask = Moru::GuideMask::Instance();
    ASSERT_NE(mask, nullptr);
    ASSERT_TRUE(mask->guide) << "the step shows no mask";
    engine::GameObject* food =
        Target("RootUI", "UI Group - Default/UIMain(Clone)/BottomPanel/LeftGrid/FoodButton/Button");
    ASSERT_NE(food, nullptr);
    EXPECT_EQ(mask->ev->target.Get(), food);
    // The mask covers the form's whole canvas; its hole shrinks onto the button's radius.
    EXPECT_GT(mask->_rectTrans->rect().width, 0.f);
    EXPECT_GT(mask->_rectTrans->rect().height, 0.f);
    ASSERT_TRUE(RunUntil([&] { return !mask->ShowTween; }, 60)) << "the circle never settled";
    EXPECT_LE(mask->CurrentRadius(), mask->CurRadNum + Moru::GuideMask::kCircleDone);
    EXPECT_EQ(mask->_materia->GetInt("_MaskType"), 0);
    ReadDialog();
    EXPECT_EQ(StepId(), 10003) << "the dialog alone does not end a step that waits for a click";
    driver->Click(food);
    // Step 10004: a tip, confirmed.
    ASSERT_TRUE(RunToStep(10004, 60));
    EXPECT_FALSE(mask->guide) << "the counted click closes the mask";
    framework::UIFormLogic* tips = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (tips = Form(Moru::UIFormId::UITips)) != nullptr; }, 60));
    Frames(5);
    driver->Click(tips, "Panel/ButtonGrid/Button01");
    // Step 10005: the hall pile in the world, tapped through the world highlight area.
    ASSERT_TRUE(RunToStep(10005, 60));
    EXPECT_TRUE(input->worldUIInput != nullptr);
    ASSERT_NE(Target("RootEntity", "Entity Group - Prop/HallFood(Clone)"), nullptr)
        << "no hall pile to highlight";
    ReadDialog();
    Frames(2);
    Moru::UIGuideView* view = View();
    ASSERT_NE(view, nullptr);
    // The highlight area stands over the pile and takes the tap; the mask's hole is around it.
    EXPECT_TRUE(view->worldHighlightArea->Get<engine::Button>()->interactable());
    EXPECT_EQ(mask->ev->target.Get(), view->worldHighlightArea.Get());
    driver->Click(view->worldHighlightArea.Get());
    ASSERT_TRUE(RunUntil([] { return !Moru::GameEntry::IsGuide(); }, 120)) << "group 100 never finished";
    EXPECT_EQ(Save().executingGroupId.value_or(""), "-1");
    EXPECT_EQ(Save().finishGuideGroupLst.size(), 1u);
    EXPECT_EQ(Save().canTriggerGuideGroupLst.size(), 1u);
    EXPECT_EQ(Save().canTriggerGuideGroupLst[0].value_or(""), "101");
}

} // namespace
} // namespace guidetest
