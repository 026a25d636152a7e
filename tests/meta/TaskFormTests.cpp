// The task form, the rebirth prompt and the road through them on the real content, played
// through the screen only.
#include <algorithm>
#include <string>
#include <vector>

#include "TaskTestSupport.h"
#include "colony/rooms/RoomHallSystem.h"
#include "colony/ui/ColonyUiTest.h"
#include "colony/ui/MainForms.h"
#include "core/Port.h"
#include "engine/Scene.h"
#include "meta/redpoints/RedPoint.h"
#include "meta/tasks/TaskMainMgr.h"
#include "meta/tasks/UITask.h"
#include "save/records/FightRewardTypes.h"
#include "save/records/RecordServices.h"
#include "shell/SystemMgr.h"
#include "shell/forms/GameUIMgr.h"

namespace metatest {
namespace {

using Moru::TaskState;
using Moru::TaskType;
using uitest::UiDriver;

class TaskForms : public uitest::ColonyUiTest {
protected:
    void StartTasks() {
        Prepare(false);
        harness::ProbeForm::Register();
        harness::ProbeForm::Use(*content, "UIReward");
        StartColony();
        Moru::SystemMgr::Instance()->UnlockSystem(Moru::SystemType::Task, false);
        Frames(2);
    }
    static Moru::SaveTaskData& Main() {
        return **Moru::SaveWorldMgr::CurrentWorld().taskDataDic.TryGet(TaskType::MainTask);
    }
    // Claims every open main task but the one with that id, and every chest of the world.
    static void ClaimAllBut(int keep) {
        auto& data = Main();
        for (auto it = data.unFinishTaskLst.begin(); it != data.unFinishTaskLst.end();)
            if ((*it)->Id != keep) {
                (*it)->taskState = TaskState::Finish;
                data.finishTaskLst.push_back(*it);
                it = data.unFinishTaskLst.erase(it);
            } else {
                ++it;
            }
        data.curFinishNodeCount = 2;
        data.curNodeId = 3;
        data.curFinishTaskCount = 0;
        Moru::TaskMainMgr::Instance().InitTask();
    }
    Moru::UITask* OpenTaskForm() {
        auto* low = Moru::GameUIMgr::Instance()->uiMainLow.Get();
        driver->Click(low, "TaskMgr/OpenTask/Button02");
        Moru::UITask* form = nullptr;
        RunUntil(
            [&] { return (form = dynamic_cast<Moru::UITask*>(Form(Moru::UIFormId::UITask))) != nullptr; },
            200);
        Frames(20);
        return form;
    }
    static std::string Cell(int i, const std::string& path) {
        return "BG/TaskMainPanel/GridMask/MainScroll/Grid/Task" + std::to_string(i) + "/" + path;
    }
};

TEST_F(TaskForms, TheListPutsCompleteTasksFirstAndAClaimPaysThroughTheRewardForm) {
    StartTasks();
    auto& data = Main();
    ASSERT_EQ(data.unFinishTaskLst.size(), 12u);
    data.unFinishTaskLst[8]->taskState = TaskState::Complete;
    data.unFinishTaskLst[10]->taskState = TaskState::Complete;
    auto* form = OpenTaskForm();
    ASSERT_NE(form, nullptr);
    auto* page = form->Page(TaskType::MainTask);
    std::vector<int> shown;
    for (auto& cell : page->uiTaskInfoLst)
        shown.push_back(cell->Id());
    EXPECT_EQ(shown, (std::vector<int>{9, 11, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(UiDriver::TextOf(UiDriver::Find(form, Cell(1, "button/Text"))), Moru::FormTips::Text("36000"));

    // The cell of task 9 claims it: hidden at once, paid into the bag, shown by 427.
    const int held = Moru::SaveBagMgr::Instance().GetItem(200, false)->Num;
    driver->Click(form, Cell(1, "button"));
    EXPECT_FALSE(UiDriver::Shown(UiDriver::Find(form, Cell(1, ""))));
    const auto* reward = harness::ProbeForm::Last("UIReward");
    ASSERT_NE(reward, nullptr);
    auto shownReward = std::any_cast<std::shared_ptr<Moru::UIRewardData>>(reward->data);
    EXPECT_EQ(shownReward->itemDic.at(200), "1");
    EXPECT_EQ(Moru::SaveBagMgr::Instance().GetItem(200, false)->Num, held + 1);
    GameSeconds(0.6f);
    shown.clear();
    for (auto& cell : page->uiTaskInfoLst)
        if (UiDriver::Shown(cell->gameObject())) shown.push_back(cell->Id());
    EXPECT_EQ(shown, (std::vector<int>{11, 1, 2, 3, 4, 5, 6, 7, 8, 10}));
    EXPECT_EQ(Moru::RedPointMgr::Instance().GetState("TaskMainBtn", "MainTaskToggle"),
              Moru::RedPointState::Show);
}

TEST_F(TaskForms, TheChestKeepsTheClaimsBeyondItsCountAndTheGoButtonLeadsOn) {
    StartTasks();
    auto& data = Main();
    data.curFinishTaskCount = 7; // chest 1 wants 3
    auto* form = OpenTaskForm();
    ASSERT_NE(form, nullptr);
    driver->Click(form, "BG/TaskMainPanel/ProgressPanel/GotoBtn");
    EXPECT_EQ(harness::ProbeForm::Opened(), std::vector<std::string>{}); // a chest first: a tip only
    GameSeconds(3.f);                                                    // the tip goes
    driver->Click(form, "BG/TaskMainPanel/ProgressPanel/BoxBtn");
    EXPECT_EQ(data.curFinishTaskCount, 4);
    EXPECT_EQ(data.curNodeId, 2);
    driver->Click(form, "BG/TaskMainPanel/ProgressPanel/BoxBtn"); // chest 2 wants 5
    EXPECT_EQ(data.curNodeId, 2);
    EXPECT_EQ(harness::ProbeForm::Opened(), std::vector<std::string>{"UIReward"});
}

TEST_F(TaskForms, FromTheLastTaskOfWorldOneIntoWorldTwoAndBackFromAFreshProcess) {
    StartTasks();
    ASSERT_NE(Moru::TaskMainMgr::Instance().Find(1, TaskType::MainTask), nullptr); // the preload started it
    ClaimAllBut(1);
    auto* low = Moru::GameUIMgr::Instance()->uiMainLow.Get();
    auto* badge = UiDriver::Find(low, "TaskMgr/OpenTask/RedPoint");

    // Three banks of the hall pile complete "CollectHallFood 3".
    ViewRoom(Moru::RoomType::Hall);
    driver->Click(Marker(Moru::RoomType::Hall)->gameObject(), "OtherButton");
    GameSeconds(3.5f);
    auto* hall = Moru::RoomHallSystem::Existing();
    ASSERT_TRUE(RunUntil([&] { return bool(hall->hallFoodEntity); }, 100));
    for (int i = 0; i < 3; ++i) {
        hall->AddFood(1, Moru::IdleNum("10"), Moru::HallFoodType::plant);
        Frames(2);
        driver->Click(Marker(Moru::RoomType::Hall)->gameObject(), "Button");
        GameSeconds(1.f);
    }
    EXPECT_EQ(Main().unFinishTaskLst.front()->taskState, TaskState::Complete);
    EXPECT_TRUE(UiDriver::Shown(badge));

    // The task form claims it; the bag gets the diamonds and the tracker has nothing left.
    auto* form = OpenTaskForm();
    ASSERT_NE(form, nullptr);
    const int diamonds = Moru::SaveBagMgr::Instance().GetDiamond();
    driver->Click(form, Cell(1, "button"));
    GameSeconds(0.6f);
    EXPECT_EQ(Moru::SaveBagMgr::Instance().GetDiamond(), diamonds + 10);
    EXPECT_TRUE(Main().unFinishTaskLst.empty());
    EXPECT_EQ(UiDriver::TextOf(UiDriver::Find(low, "TaskMgr/taskTips/Text")), Moru::FormTips::Text("39022"));

    // The go button opens the prompt; confirming leads into world 2.
    driver->Click(form, "BG/TaskMainPanel/ProgressPanel/GotoBtn");
    framework::UIFormLogic* prompt = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (prompt = Form(Moru::UIFormId::UIRebornTipView)) != nullptr; }, 200));
    Frames(20);
    EXPECT_EQ(UiDriver::Find(prompt, "Bg/RewardGrid")->ChildCount(), 7u);
    driver->Click(prompt, "Bg/SureButton");
    ASSERT_TRUE(RunUntil(
        [] {
            auto* scene = engine::Scenes::Active();
            return scene && scene->name() == "Level01_World2" && Moru::GameUIMgr::Instance() &&
                   Moru::GameUIMgr::Instance()->uiMainLow.Get();
        },
        4000));
    EXPECT_EQ(Moru::SavePlayerMgr::Instance().WorldId(), 2);
    EXPECT_EQ(Moru::SavePlayerMgr::Root().AntColonyLv, 2);
    ASSERT_NE(Moru::TaskMainMgr::Instance().Find(101, TaskType::MainTask), nullptr);

    Restart();
    EXPECT_EQ(Moru::SavePlayerMgr::Instance().WorldId(), 2);
    EXPECT_NE(Moru::TaskMainMgr::Instance().Find(101, TaskType::MainTask), nullptr);
    EXPECT_EQ(Main().unFinishTaskLst.front()->Id, 101);
}

} // namespace
} // namespace metatest

namespace metatest {
namespace {

class RebornPrompt : public TaskForms {};

TEST_F(RebornPrompt, CancelClosesTheTaskFormTooAndTheLastWorldLeadsNowhere) {
    StartTasks();
    auto analytics = std::make_shared<RecordedAnalytics>();
    Moru::Port<Moru::IGameRecord>::Install(analytics);
    ASSERT_NE(OpenTaskForm(), nullptr);
    Moru::GameUIMgr::Instance()->OpenUI(Moru::UIFormId::UIRebornTipView);
    framework::UIFormLogic* prompt = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (prompt = Form(Moru::UIFormId::UIRebornTipView)) != nullptr; }, 200));
    Frames(20);
    driver->Click(prompt, "Bg/CancelButton");
    Frames(30);
    EXPECT_EQ(Form(Moru::UIFormId::UIRebornTipView), nullptr);
    EXPECT_EQ(Form(Moru::UIFormId::UITask), nullptr);
    EXPECT_EQ(std::count(analytics->names.begin(), analytics->names.end(), "UIRebornTipView_Close"), 1);

    // In the last world there is no scene to go on to: nothing changes, the prompt stays.
    Moru::SavePlayerMgr::Instance().SetWorldId(2);
    Moru::GameUIMgr::Instance()->OpenUI(Moru::UIFormId::UIRebornTipView);
    ASSERT_TRUE(RunUntil([&] { return (prompt = Form(Moru::UIFormId::UIRebornTipView)) != nullptr; }, 200));
    Frames(20);
    EXPECT_EQ(UiDriver::Find(prompt, "Bg/RewardGrid")->ChildCount(), 0u); // no factors for world 3
    driver->Click(prompt, "Bg/SureButton");
    Frames(5);
    EXPECT_EQ(Moru::SavePlayerMgr::Instance().WorldId(), 2);
    EXPECT_EQ(Moru::SavePlayerMgr::Root().AntColonyLv, 1);
    EXPECT_NE(Form(Moru::UIFormId::UIRebornTipView), nullptr);
}

} // namespace
} // namespace metatest
