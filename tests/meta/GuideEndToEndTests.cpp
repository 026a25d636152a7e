// The tutorial end to end on the real content, from a new player: the first group starts on
// the first main screen and is played as a player would (the later groups: GuideFirstHour).
#include "meta/GuideTestSupport.h"

#include "engine/Material.h"
#include "save/records/SaveWorldMgr.h"

namespace guidetest {
namespace {

class GuideEndToEnd : public GuideGame {};

TEST_F(GuideEndToEnd, TheFirstGroupTakesDialogTapsTheWebOverTheHallAndTheCircledFoodButton) {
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
    // Step 10003: the hall's web, a world button under a world highlight that lets the tap through.
    ASSERT_TRUE(RunToStep(10003, 200));
    ReadDialog();
    Moru::UIGuideView* view = View();
    ASSERT_NE(view, nullptr);
    engine::GameObject* web = Target("RootWorldUI", "RoomCanva/RoomHall/OtherButton");
    ASSERT_NE(web, nullptr) << "no web over the hall";
    EXPECT_EQ(view->targetBtn.Get(), web->Get<engine::Button>());
    EXPECT_TRUE(input->worldUIInput != nullptr);
    driver->Click(web);
    // Step 10005: a circle around the food button and the arrow on it.
    ASSERT_TRUE(RunToStep(10005, 400));
    EXPECT_FALSE(World().roomHall.firstRoomLock) << "the tap cleared the first rooms";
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
    EXPECT_EQ(StepId(), 10005) << "the dialog alone does not end a step that waits for a click";
    driver->Click(food);
    // The click opened the food form; the next circle is around its first plant.
    ASSERT_TRUE(RunToStep(10007, 200)) << "the food form's plant step";
    EXPECT_NE(Form(Moru::UIFormId::UIPlantCollection), nullptr);
    Frames(2);
    EXPECT_EQ(
        mask->ev->target.Get(),
        Target("RootUI", "UI Group - Middle/UIPlantCollection(Clone)/BG/Plant/Mask/Grid/Plant1/LvUpBtn"));
}

} // namespace
} // namespace guidetest
