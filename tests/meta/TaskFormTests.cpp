// The task form, the rebirth prompt and the road through them on the real content, played
// through the screen only.
#include <algorithm>
#include <string>
#include <vector>

#include "TaskTestSupport.h"
#include "colony/rooms/RoomHallSystem.h"
#include "colony/ui/ColonyUiTest.h"
#include "colony/ui/MainForms.h"
#include "core/Format.h"
#include "core/IdleNum.h"
#include "core/Port.h"
#include "formulas/StringMgr.h"
#include "framework/DataTable.h"
#include "shell/forms/FormTips.h"
#include "tables/managers/PlainTableMgrs.h"
#include "tables/rows/TaskRows.h"
#include "support/Tables.h"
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

// The helpers bring the game to a state where tasks can be played through the screen. StartTasks
// comes first, ClaimAllBut may then shorten the road to the end of a world, and OpenTaskForm goes
// in by the main form's button.
class TaskForms : public uitest::ColonyUiTest {
protected:
    void StartTasks() {
        Prepare(false);
        // The probe takes the place of the reward form and records the data it is opened with. It
        // has to be in the content before the colony starts.
        harness::ProbeForm::Register();
        harness::ProbeForm::Use(*content, "UIReward");
        StartColony();
        // Unlocked by hand, so that the tests need not play up to the point where the task button
        // becomes usable.
        Moru::SystemMgr::Instance()->UnlockSystem(Moru::SystemType::Task, false);
        Frames(2);
    }
    // Looks up the current world's main tasks on every call, so a fresh call after a world change
    // or restart gives the new data. The entry must exist, as the result is dereferenced
    // unchecked.
    static Moru::SaveTaskData& Main() {
        return **Moru::SaveWorldMgr::CurrentWorld().taskDataDic.TryGet(TaskType::MainTask);
    }
    // Claims every open main task but the one with that id, and every chest of the world.
    static void ClaimAllBut(int keep) {
        auto& data = Main();
        // The loop header has no increment, because erase already returns the next position;
        // stepping again would skip a task.
        for (auto it = data.unFinishTaskLst.begin(); it != data.unFinishTaskLst.end();)
            if ((*it)->Id != keep) {
                (*it)->taskState = TaskState::Finish;
                // The entry must be copied to the finished list before erase, which makes the
                // iterator invalid.
                data.finishTaskLst.push_back(*it);
                it = data.unFinishTaskLst.erase(it);
            } else {
                ++it;
            }
        // Two chests are counted as opened and the current one is set to 3, past the last, so no
        // chest stands between the final claim and the way to the next world.
        data.curFinishNodeCount = 2;
        data.curNodeId = 3;
        data.curFinishTaskCount = 0;
        // Has to come last, so that the manager starts again from the edited lists and counters.
        Moru::TaskMainMgr::Instance().InitTask();
    }
    Moru::UITask* OpenTaskForm() {
        auto* low = Moru::GameUIMgr::Instance()->uiMainLow.Get();
        driver->Click(low, "TaskMgr/OpenTask/Button02");
        Moru::UITask* form = nullptr;
        // The form opens some time after the click, so it is polled for. If it never comes the
        // result stays null, which callers have to check.
        RunUntil(
            [&] { return (form = dynamic_cast<Moru::UITask*>(Form(Moru::UIFormId::UITask))) != nullptr; },
            200);
        Frames(20);
        return form;
    }
    // Cells are numbered from 1 in the scene, so Cell(1, ...) is the top one, while the page's own
    // list starts at 0.
    static std::string Cell(int i, const std::string& path) {
        return "BG/TaskMainPanel/GridMask/MainScroll/Grid/Task" + std::to_string(i) + "/" + path;
    }
};

TEST_F(TaskForms, TheListPutsCompleteTasksFirstAndAClaimPaysThroughTheRewardForm) {
    StartTasks();
    auto& data = Main();
    ASSERT_EQ(data.unFinishTaskLst.size(), 12u);
    // Positions 8 and 10 hold tasks 9 and 11, since the ids start at 1.
    data.unFinishTaskLst[8]->taskState = TaskState::Complete;
    data.unFinishTaskLst[10]->taskState = TaskState::Complete;
    auto* form = OpenTaskForm();
    ASSERT_NE(form, nullptr);
    auto* page = form->Page(TaskType::MainTask);
    std::vector<int> shown;
    for (auto& cell : page->uiTaskInfoLst)
        shown.push_back(cell->Id());
    // Complete tasks lead, in id order, and the open ones follow. The page has ten cells for
    // twelve tasks, so 10 and 12 do not fit yet.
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
    // Gives the list time to close up after the claim. Task 11 then moves to the top and task 10
    // gets the freed tenth place.
    GameSeconds(0.6f);
    shown.clear();
    // Hidden cells stay in the list, so they have to be left out when reading what the player
    // sees.
    for (auto& cell : page->uiTaskInfoLst)
        if (UiDriver::Shown(cell->gameObject())) shown.push_back(cell->Id());
    EXPECT_EQ(shown, (std::vector<int>{11, 1, 2, 3, 4, 5, 6, 7, 8, 10}));
    // The red dot stays on because task 11 is complete and still unclaimed.
    EXPECT_EQ(Moru::RedPointMgr::Instance().GetState("TaskMainBtn", "MainTaskToggle"),
              Moru::RedPointState::Show);
}

// The spare cell no form holds, on a daily row of its own, and the star helper of the cell.
TEST_F(TaskForms, TheSpareCellShowsItsRowAndTheStarHelperLightsByTier) {
    StartTasks();
    auto* tables = framework::Svc<framework::DataTableService>();
    ASSERT_NE(tables, nullptr);
    // The target "1_1" comes out as 1000 in the text expected below. The two filled award fields
    // are five of item 410 and an award without an item; the empty third must hide the third
    // reward slot.
    harness::FillTable<Moru::Rows::DRTaskDaily>(
        *tables,
        harness::Lines({harness::Row(901, {"1", "0", "", "1170001", "1_1", "30|410|5", "7|1.1", ""})}));
    using engine::GameObject;
    // The cell finds its parts by path, so these object names must match the ones it looks for.
    // The whole tree stands before the cell component is added at the end.
    auto* root = GameObject::Create("TaskGame");
    GameObject::Create("requireText", root)->AddComponent<engine::RichText>();
    auto* button = GameObject::Create("button", root);
    auto* buttonImage = button->AddComponent<engine::Image>();
    button->AddComponent<engine::Button>();
    GameObject::Create("Text", button)->AddComponent<engine::Text>();
    auto* grid = GameObject::Create("rewardGrid", root);
    std::vector<engine::Image*> icons;
    for (int i = 1; i <= 3; ++i) {
        auto* reward = GameObject::Create("reward0" + std::to_string(i), grid);
        icons.push_back(reward->AddComponent<engine::Image>());
        GameObject::Create("Text", reward)->AddComponent<engine::Text>();
    }
    auto* cell = root->AddComponent<Moru::UITaskGame>();

    auto task = std::make_shared<Moru::UserTaskInfo>();
    task->Id = 901;
    task->taskType = TaskType::DigTask;
    task->curIdleNum = Moru::IdleNum(std::string("500"));
    task->curNum = 7; // a big target reads the big progress, not this
    // The state and not the progress decides the button: at 500 of 1000 the cell still shows the
    // claim text and its sprite, because the task is marked complete.
    task->taskState = TaskState::Complete;
    cell->SetInfo(task);
    EXPECT_EQ(UiDriver::TextOf(UiDriver::Find(root, "requireText")),
              Moru::Format(Moru::FormTips::Text("1170001"), "1000") +
                  "\uFF08<color=#0078FF>500</color>/<color=#0078FF>1000</color>\uFF09");
    EXPECT_EQ(UiDriver::TextOf(UiDriver::Find(root, "button/Text")), Moru::FormTips::Text("36000"));
    EXPECT_EQ(buttonImage->spriteName(), "Common/button_chengse");
    // An item award shows the item's icon; another award its task icon; the amount is the last part.
    EXPECT_EQ(icons[0]->spriteName(), Moru::DTItemMgr::Instance().GetDataById(410)->Icon());
    EXPECT_EQ(UiDriver::TextOf(UiDriver::Find(root, "rewardGrid/reward01/Text")),
              Moru::StringMgr::GetNumberStr(Moru::AwardType::BagItem, "5", false));
    EXPECT_EQ(icons[1]->spriteName(), "Award/task_FightingCapacity");
    EXPECT_FALSE(icons[2]->gameObject()->IsActiveSelf());

    // The same cell is filled a second time, which shows that the text and sprite of the complete
    // state are replaced and do not linger.
    task->taskState = TaskState::Show;
    task->curIdleNum = Moru::IdleNum();
    cell->SetInfo(task);
    EXPECT_EQ(UiDriver::TextOf(UiDriver::Find(root, "button/Text")), Moru::FormTips::Text("36001"));
    EXPECT_EQ(buttonImage->spriteName(), "Common/button_lvse_2");
    int pressed = 0;
    cell->OnButton([&] { ++pressed; });
    cell->OnButton([&] { pressed += 10; }); // replaces the first
    button->Get<engine::Button>()->OnClick().Invoke();
    // A result of 11 would mean that both handlers ran, and 1 that the first was kept.
    EXPECT_EQ(pressed, 10);

    // Stars: (star - 1) mod 5 + 1 lit, in the sprite of the star's tier.
    auto* row = GameObject::Create("Stars");
    for (int i = 0; i < 5; ++i)
        GameObject::Create("Star", row)->AddComponent<engine::Image>();
    struct Case {
        int star, lit;
        const char* sprite;
    };
    // Each tier covers five stars. Star 7 gives (7 - 1) mod 5 + 1 = 2 in the second tier, and 15
    // gives 14 mod 5 + 1 = 5 in the third. Zero lights none, so its sprite is never compared.
    for (const Case& c : {Case{3, 3, "SpecialAnt/icon_xingxing"}, Case{7, 2, "SpecialAnt/icon_zuanshi"},
                          Case{15, 5, "SpecialAnt/icon_chaojizuanshi"}, Case{0, 0, ""}}) {
        // All cases share one row of stars, so the helper must also switch stars off: from three
        // to two, and from five to none at the end.
        Moru::UITaskInfo::SetStar(row, c.star);
        int lit = 0;
        for (size_t i = 0; i < row->transform()->ChildCount(); ++i) {
            GameObject* star = row->transform()->Child(i)->gameObject();
            if (!star->IsActiveSelf()) continue;
            ++lit;
            EXPECT_EQ(star->Get<engine::Image>()->spriteName(), c.sprite) << "star " << c.star;
        }
        EXPECT_EQ(lit, c.lit) << "star " << c.star;
    }
}

TEST_F(TaskForms, TheChestKeepsTheClaimsBeyondItsCountAndTheGoButtonLeadsOn) {
    StartTasks();
    auto& data = Main();
    // Opening chest 1 takes away its 3 claims and keeps the rest, 7 - 3 = 4. Chest 2 wants 5, so
    // the second press must change nothing.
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
    // One entry after two presses: the refused chest did not open a reward form.
    EXPECT_EQ(harness::ProbeForm::Opened(), std::vector<std::string>{"UIReward"});
}

TEST_F(TaskForms, FromTheLastTaskOfWorldOneIntoWorldTwoAndBackFromAFreshProcess) {
    StartTasks();
    ASSERT_NE(Moru::TaskMainMgr::Instance().Find(1, TaskType::MainTask), nullptr); // the preload started it
    ClaimAllBut(2); // the hall's task is left for last
    auto* low = Moru::GameUIMgr::Instance()->uiMainLow.Get();
    auto* badge = UiDriver::Find(low, "TaskMgr/OpenTask/RedPoint");

    // Three banks of the hall pile complete "CollectHallFood 3".
    ViewRoom(Moru::RoomType::Hall);
    driver->Click(Marker(Moru::RoomType::Hall)->gameObject(), "OtherButton");
    GameSeconds(3.5f);
    auto* hall = Moru::RoomHallSystem::Existing();
    // The food pile appears some time after the room is entered, and food can be added only once
    // it is there.
    ASSERT_TRUE(RunUntil([&] { return bool(hall->hallFoodEntity); }, 100));
    // Each pass adds 10 food and banks it with one press. The task counts the presses and not the
    // amount, so three passes meet its target of 3.
    for (int i = 0; i < 3; ++i) {
        hall->AddFood(1, Moru::IdleNum("10"), Moru::HallFoodType::plant);
        Frames(2);
        driver->Click(Marker(Moru::RoomType::Hall)->gameObject(), "Button");
        GameSeconds(1.f);
    }
    // Task 2 is the one entry ClaimAllBut left open, so it is at the front and, further down, in
    // the first cell of the form.
    EXPECT_EQ(Main().unFinishTaskLst.front()->taskState, TaskState::Complete);
    EXPECT_TRUE(UiDriver::Shown(badge));

    // The task form claims it; the bag gets the diamonds and the tracker has nothing left.
    auto* form = OpenTaskForm();
    ASSERT_NE(form, nullptr);
    // Taken just before the claim, so the difference of 10 is the task's reward alone.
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
    // Loading takes many frames, hence the high limit. The scene's name alone is not enough: the
    // UI manager can be absent during the change and its main form comes later, so both are
    // awaited in that order.
    ASSERT_TRUE(RunUntil(
        [] {
            auto* scene = engine::Scenes::Active();
            return scene && scene->name() == "Level01_World2" && Moru::GameUIMgr::Instance() &&
                   Moru::GameUIMgr::Instance()->uiMainLow.Get();
        },
        4000));
    EXPECT_EQ(Moru::SavePlayerMgr::Instance().WorldId(), 2);
    EXPECT_EQ(Moru::SavePlayerMgr::Root().AntColonyLv, 2);
    // Task 101 belongs to the second world, so finding it shows that the new world's tasks were
    // started and not merely that the world number changed.
    ASSERT_NE(Moru::TaskMainMgr::Instance().Find(101, TaskType::MainTask), nullptr);

    // Everything checked after this comes from the save. Main() is called anew, as data fetched
    // before the restart must not be used.
    Restart();
    EXPECT_EQ(Moru::SavePlayerMgr::Instance().WorldId(), 2);
    EXPECT_NE(Moru::TaskMainMgr::Instance().Find(101, TaskType::MainTask), nullptr);
    EXPECT_EQ(Main().unFinishTaskLst.front()->Id, 101);
}

} // namespace
} // namespace metatest

namespace metatest {
namespace {

// Adds nothing to the fixture; it gives the prompt's tests a suite name of their own with the same
// helpers.
class RebornPrompt : public TaskForms {};

TEST_F(RebornPrompt, CancelClosesTheTaskFormTooAndTheLastWorldLeadsNowhere) {
    StartTasks();
    // Installed after the start, so the count below covers just what is recorded from here on.
    auto analytics = std::make_shared<RecordedAnalytics>();
    Moru::Port<Moru::IGameRecord>::Install(analytics);
    // The task form has to be open underneath, or the check that cancelling closes it as well
    // would prove nothing.
    ASSERT_NE(OpenTaskForm(), nullptr);
    // Opened directly, because tasks and chests are still open in this test and the go button
    // would not lead here.
    Moru::GameUIMgr::Instance()->OpenUI(Moru::UIFormId::UIRebornTipView);
    framework::UIFormLogic* prompt = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (prompt = Form(Moru::UIFormId::UIRebornTipView)) != nullptr; }, 200));
    Frames(20);
    driver->Click(prompt, "Bg/CancelButton");
    Frames(30);
    EXPECT_EQ(Form(Moru::UIFormId::UIRebornTipView), nullptr);
    EXPECT_EQ(Form(Moru::UIFormId::UITask), nullptr);
    // Exactly one close record is expected, although two forms go away.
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
    // The prompt staying open shows that confirming was refused as a whole and not carried out
    // halfway.
    EXPECT_NE(Form(Moru::UIFormId::UIRebornTipView), nullptr);
}

} // namespace
} // namespace metatest
