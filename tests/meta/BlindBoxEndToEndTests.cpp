// The dig mine as a player meets it: the real main forms on the real content, a save of an
// earlier run with the feature open, the frame loop and the driver.
#include "BlindBoxTestSupport.h"

#include "shell/SystemMgr.h"
#include "shell/forms/GameStartPopupMgr.h"

namespace blindboxtest {
namespace {

using harness::ProbeForm;

class BlindBoxEndToEnd : public BlindBoxTest {
protected:
    void StartWithDigMine() {
        Prepare(false);
        ProbeForm::Register();
        for (const char* asset : {"UIBuyNetGift", "UINumerical", "UISpecialAntNew", "UISpecialAntHatch"})
            ProbeForm::Use(*content, asset);
        StartColony();
        for (auto type : {Moru::SystemType::War, Moru::SystemType::DigMine, Moru::SystemType::ExpandMenu})
            Moru::SystemMgr::Instance()->UnlockSystem(type, false);
        Restart();
        Quiet();
    }
    // Nothing of the start-up series stays over the screen.
    void Quiet() {
        Moru::GameStartPopupMgr::Instance()->ClearQueue();
        CloseForm(UIFormId::UIMainBoostPopup);
        Frames(5);
    }
    static framework::UIFormLogic* Main() { return Moru::GameUIMgr::Instance()->uiMain.Get(); }
    static framework::UIFormLogic* Low() { return Moru::GameUIMgr::Instance()->uiMainLow.Get(); }
    // The main screen's war button, then the dig-mine entry's go button.
    framework::UIFormLogic* BoxFromWarForm() {
        driver->Click(Main(), "BottomPanel/RightGrid/War/Button");
        EXPECT_TRUE(RunUntil([&] { return Form(UIFormId::UIWar) != nullptr; }, 300)) << "311 did not open";
        Frames(5);
        driver->Click(Form(UIFormId::UIWar), "Activity/DigMineActivity/GoButton");
        EXPECT_TRUE(RunUntil([&] { return Form(UIFormId::UIBlindBox) != nullptr; }, 300))
            << "456 did not open";
        Frames(5);
        return Form(UIFormId::UIBlindBox);
    }
    static engine::GameObject* ShownRow(framework::UIFormLogic* form, size_t k) {
        auto* rows = UiDriver::Find(form, kTaskRows);
        for (size_t i = 0; rows && i < rows->ChildCount(); ++i)
            if (rows->Child(i)->IsActiveSelf() && k-- == 0) return rows->Child(i);
        return nullptr;
    }
};

TEST_F(BlindBoxEndToEnd, TasksPayPointsTheCellsAreDugToTheExitAndTheRunLastsUntilTheNextDay) {
    StartWithDigMine();
    auto* form = BoxFromWarForm();
    ASSERT_NE(form, nullptr);
    ASSERT_EQ(Box().blindBoxInfos.size(), 25u);
    EXPECT_EQ(Points(), 0);

    // Every dig task done today; each claim from its row pays its points.
    const size_t tasks = DigTasks().size();
    ASSERT_GE(tasks, 5u);
    for (auto& task : DigTasks())
        task->taskState = Moru::TaskState::Complete;
    Tap(form, "BG/Content/TaskBtn");
    for (size_t k = 0; k < tasks; ++k) {
        auto* row = ShownRow(form, k);
        ASSERT_NE(row, nullptr);
        driver->Click(row->FindChild("Button"));
    }
    EXPECT_EQ(Points(), int(tasks) * 10);
    Tap(form, "BG/BlindBoxTaskPanel/Content/CloseBtn");

    // 100 diamonds as the layer's big reward; then cells dug on a fixed seed until the
    // exit hole shows.
    Choose(form, 1);
    ASSERT_TRUE(Box().isSelectBigReward);
    const int diamonds = Held(412);
    Script({}, 424242);
    int exit = 0;
    for (int id = 1; id <= 25 && !exit; ++id) {
        if (Box().blindBoxInfos[size_t(id - 1)]->boxState != BoxState::None) continue;
        driver->Click(CellObj(form, id));
        Settle();
        for (int k = 1; k <= 25; ++k)
            if (Box().blindBoxInfos[size_t(k - 1)]->boxState == BoxState::BigReward) exit = k;
    }
    ASSERT_NE(exit, 0) << "no exit hole on 25 cells";
    EXPECT_GE(Held(412), diamonds + 100) << "the exit hole pays the big reward";
    EXPECT_EQ(UiDriver::SpriteOf(CellObj(form, exit)->FindChild("Icon")), "Gift/icon_dongkou");
    const int left = Points();

    // The exit hole asks; yes goes a layer down.
    driver->Click(CellObj(form, exit));
    ASSERT_TRUE(UiDriver::Shown(UiDriver::Find(form, "BG/BlindBoxClearPanel")));
    Tap(form, "BG/BlindBoxClearPanel/Content/Tip/True");
    Frames(3);
    EXPECT_EQ(Box().curDigLayer, 2);
    EXPECT_FALSE(Box().isSelectBigReward);
    EXPECT_EQ(Box().openBoxNum, 0);
    EXPECT_EQ(UiDriver::TextOf(UiDriver::Find(form, "BG/Content/Top/Tip/CurLayer/Text")),
              Moru::FormTips::Text("51146") + "2");
    EXPECT_FALSE(UiDriver::Shown(UiDriver::Find(form, "BG/Content/Top/BigReward/Button/Item")));
    for (int id = 1; id <= 25; ++id)
        EXPECT_TRUE(UiDriver::Shown(CellObj(form, id)->FindChild("Stone/icon_shikuai"))) << "cell " << id;
    Tap(form, "BG/Content/Top/CloseBtn");
    Frames(10);

    // A fresh process the same day keeps the run; the right panel's dig button opens it.
    Restart();
    Quiet();
    EXPECT_EQ(Box().curDigLayer, 2);
    EXPECT_EQ(Points(), left);
    driver->Click(Low(), "RightPanel/Menu/Expand/Button");
    driver->Click(Low(), "RightPanel/Menu/BtnGrid/DigBtn");
    ASSERT_TRUE(RunUntil([&] { return Form(UIFormId::UIBlindBox) != nullptr; }, 300)) << "the dig button";
    Frames(5);
    EXPECT_EQ(
        UiDriver::TextOf(UiDriver::Find(Form(UIFormId::UIBlindBox), "BG/Content/Top/Tip/CurLayer/Text")),
        Moru::FormTips::Text("51146") + "2");
    CloseForm(UIFormId::UIBlindBox);

    // The next day the run starts again when the entry shows.
    Restart(24 * 3600.0);
    Quiet();
    EXPECT_EQ(Box().curDigLayer, 2) << "nothing resets before the war form shows the entry";
    form = BoxFromWarForm();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(Box().curDigLayer, 1);
    EXPECT_EQ(Points(), 0);
    EXPECT_EQ(UiDriver::TextOf(UiDriver::Find(form, "BG/Content/Top/Tip/CurLayer/Text")),
              Moru::FormTips::Text("51146") + "1");
}

} // namespace
} // namespace blindboxtest
