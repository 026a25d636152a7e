// The task manager on its own: lists opened from the tables and the save, shown, counted,
// claimed and chests opened.
#include "TaskTestSupport.h"

#include "core/IdleNum.h"
#include "events/ColonyEvents.h"
#include "events/FireEvent.h"
#include "save/records/SaveBagMgr.h"

namespace metatest {
namespace {

using Moru::TaskState;
using Moru::TaskType;

// Adds the one text that the rows of these tests refer to. `Lines` gives each row the key msg{0},
// and the task's target goes into the placeholder, as in "Collect 10".
class TaskManager : public TaskGame {
protected:
    void SetUp() override {
        TaskGame::SetUp();
        localization->AddText("msg{0}", "Collect {0}");
    }
    // Fires at once rather than through the queue, so the counts can be checked straight after the
    // call. One event adds 1 to a hall food task.
    static void Collect(int times) {
        for (int i = 0; i < times; ++i)
            Moru::FireEventNow<Moru::CollectHallFoodEventArgs>(nullptr);
    }
};

TEST_F(TaskManager, TenOfElevenShowAndAClaimMovesTheNextUp) {
    // Row 1 has the target 0 and is complete as soon as it starts, which gives the test something
    // to claim. The eleven rows share sequence 5, so the order expected below is that of their
    // ids.
    std::vector<TaskRow> rows = {{1, "Pvp", 0, "0", 5}};
    for (int id = 2; id <= 11; ++id)
        rows.push_back({id, "CollectHallFood", 0, "1", 5});
    Main(rows);
    auto& mgr = Start();

    // The list holds eleven tasks from the start; being shown is a matter of state, not of
    // membership. The complete task takes one of the ten places, ids 2 to 10 take the other nine,
    // and 11 waits in Start.
    EXPECT_EQ(OpenIds(TaskType::MainTask), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(Task(TaskType::MainTask, 1)->taskState, TaskState::Complete);
    for (int id = 2; id <= 10; ++id)
        EXPECT_EQ(Task(TaskType::MainTask, id)->taskState, TaskState::Show) << id;
    EXPECT_EQ(Task(TaskType::MainTask, 11)->taskState, TaskState::Start);

    // Not complete: nothing is paid or counted.
    const int diamonds = Moru::SaveBagMgr::Instance().GetDiamond();
    mgr.ReceiveMainTask(2, TaskType::MainTask, false, false);
    EXPECT_EQ(Moru::SaveBagMgr::Instance().GetDiamond(), diamonds);
    EXPECT_EQ(Tasks(TaskType::MainTask).curFinishTaskCount, 0);

    // Kept here because the claim moves the task out of the open list, where `Task` searches. The
    // same object must turn up in the finished list.
    auto first = Task(TaskType::MainTask, 1);
    mgr.ReceiveMainTask(1, TaskType::MainTask, false, false);
    EXPECT_EQ(finished, std::vector<int>{1}); // heard inside the claim
    // The row's default award 412|10 pays these 10 diamonds.
    EXPECT_EQ(Moru::SaveBagMgr::Instance().GetDiamond(), diamonds + 10);
    EXPECT_EQ(Task(TaskType::MainTask, 11)->taskState, TaskState::Show);
    EXPECT_EQ(Tasks(TaskType::MainTask).curFinishTaskCount, 1);
    EXPECT_EQ(Tasks(TaskType::MainTask).receiveNum, 1);
    EXPECT_EQ(first->taskState, TaskState::Finish);
    EXPECT_EQ(Tasks(TaskType::MainTask).finishTaskLst.back(), first);

    // A second tap on the same cell pays nothing more.
    mgr.ReceiveMainTask(1, TaskType::MainTask, false, false);
    EXPECT_EQ(Moru::SaveBagMgr::Instance().GetDiamond(), diamonds + 10);
    EXPECT_EQ(Tasks(TaskType::MainTask).receiveNum, 1);
}

TEST_F(TaskManager, DroppedRowsAndTheDailyDigReset) {
    Main({{1, "CollectHallFood", 0, "5"}});
    Dig({{1, "CollectHallFood", 0, "5", 1, 0}, {2, "Ads", 0, "2", 2, 0}});
    // Neither 99 nor 98 has a row in the table. The start drops the open one and keeps the
    // finished one.
    auto dropped = std::make_shared<Moru::UserTaskInfo>();
    dropped->Id = 99;
    auto done = std::make_shared<Moru::UserTaskInfo>();
    done->Id = 98;
    Tasks(TaskType::MainTask).unFinishTaskLst.push_back(dropped);
    Tasks(TaskType::MainTask).finishTaskLst.push_back(done);
    auto oldDig = std::make_shared<Moru::UserTaskInfo>();
    oldDig->Id = 1;
    oldDig->taskType = TaskType::DigTask;
    Tasks(TaskType::DigTask).finishTaskLst.push_back(oldDig);
    auto& mgr = Start();

    EXPECT_EQ(OpenIds(TaskType::MainTask), std::vector<int>{1});
    EXPECT_EQ(Tasks(TaskType::MainTask).finishTaskLst.size(), 1u);
    // A new day: the finished dig task opens again with the others.
    EXPECT_TRUE(Tasks(TaskType::DigTask).finishTaskLst.empty());
    EXPECT_EQ(OpenIds(TaskType::DigTask), (std::vector<int>{1, 2}));

    // The same day again: a dig task finished meanwhile stays finished.
    auto digged = Task(TaskType::DigTask, 2);
    // Position 1 is task 2, as the check of the open ids has just shown. `digged` keeps the task
    // alive between the two lists.
    Tasks(TaskType::DigTask).unFinishTaskLst.erase(Tasks(TaskType::DigTask).unFinishTaskLst.begin() + 1);
    Tasks(TaskType::DigTask).finishTaskLst.push_back(digged);
    // Starting the manager a second time without moving the clock must not repeat the daily reset,
    // so task 2 is not opened again.
    mgr.InitTask();
    EXPECT_EQ(OpenIds(TaskType::DigTask), std::vector<int>{1});
    EXPECT_EQ(Tasks(TaskType::DigTask).finishTaskLst.size(), 1u);
}

TEST_F(TaskManager, CountingCompletionAndTexts) {
    // Three kinds of target: a plain count, a 0 that is met at the start, and a big number.
    Main({{1, "CollectHallFood", 0, "10"}, {2, "Ads", 0, "0"}, {3, "CollectMeat", 0, "1_1"}});
    auto& mgr = Start();
    EXPECT_EQ(completed, std::vector<int>{2});
    // The target 0 is presented as 1 in both texts. The task is complete all the same, with a
    // count of 0.
    EXPECT_EQ(mgr.GetTaskMsg(2, TaskType::MainTask), "Collect 1");
    EXPECT_EQ(mgr.GetProgMsg(2, TaskType::MainTask, false), " \uFF08<color=#00ff00>0</color>/1\uFF09");

    Collect(9);
    EXPECT_FLOAT_EQ(mgr.GetTaskBar(1, TaskType::MainTask), 0.9f);
    EXPECT_EQ(mgr.GetProgMsg(1, TaskType::MainTask, false), " \uFF08<color=#00ff00>9</color>/10\uFF09");
    EXPECT_EQ(mgr.GetProgMsg(1, TaskType::MainTask, true), "9/10");
    EXPECT_EQ(mgr.GetTaskMsgColor(1, TaskType::MainTask), "Collect  <color=#00ff00>10 </color>");
    EXPECT_NE(Task(TaskType::MainTask, 1)->taskState, TaskState::Complete);
    Collect(1);
    EXPECT_EQ(Task(TaskType::MainTask, 1)->taskState, TaskState::Complete);
    EXPECT_EQ(completed, (std::vector<int>{2, 1}));
    EXPECT_TRUE(analytics->Has("Task_Finish_1_m"));
    Collect(2); // counting goes on, the event does not come again
    // The bar is not capped: 12 collected of 10 gives 1.2.
    EXPECT_FLOAT_EQ(mgr.GetTaskBar(1, TaskType::MainTask), 1.2f);
    EXPECT_EQ(completed.size(), 2u);

    // A big-number target is judged on the big-number progress.
    Moru::FireEventNow<Moru::MeatCollectEventAgrs>(nullptr, Moru::IdleNum("999"));
    EXPECT_NE(Task(TaskType::MainTask, 3)->taskState, TaskState::Complete);
    // The meat adds up over the events: 999 is short of the target, and 1 more, making 1000,
    // reaches it.
    Moru::FireEventNow<Moru::MeatCollectEventAgrs>(nullptr, Moru::IdleNum("1"));
    EXPECT_EQ(Task(TaskType::MainTask, 3)->taskState, TaskState::Complete);

    // A restart sets complete tasks back to Start and they complete again.
    completed.clear();
    std::vector<TaskState> seen;
    // Stores the state as it is while the event is being handled, which shows that the task is
    // already Complete when its listeners hear of it.
    onComplete = [&](Moru::TaskCompleteArgs& e) { seen.push_back(e.taskInfo->taskState); };
    mgr.InitTask();
    // Task 1 is missing because its progress is seeded again from the save, and firing the collect
    // events did not raise that count. Task 3 keeps its meat and completes once more.
    EXPECT_EQ(completed, (std::vector<int>{2, 3}));
    EXPECT_EQ(Task(TaskType::MainTask, 1)->taskState, TaskState::Show); // the hall count is seeded: 0
    EXPECT_EQ(seen, (std::vector<TaskState>{TaskState::Complete, TaskState::Complete}));
    // An id that is not in the list is answered with a plain failure or 0.
    EXPECT_EQ(mgr.TaskJump(77, TaskType::MainTask), Moru::TaskJumpResult::fail);
    EXPECT_EQ(mgr.GetTaskBar(77, TaskType::MainTask), 0.f);
}

TEST_F(TaskManager, AListenerDuringTheStartSeesNoHandlerYet) {
    Main({{1, "Ads", 0, "0"}});
    // The starting value tells a listener that received an empty text from one that was never
    // called.
    std::string text = "unset";
    onComplete = [&](Moru::TaskCompleteArgs& e) {
        text = Moru::TaskMainMgr::Instance().GetTaskMsg(e.taskInfo->Id, TaskType::MainTask);
    };
    Moru::TaskMainMgr::Instance().Init();
    EXPECT_EQ(completed, std::vector<int>{1});
    EXPECT_EQ(text, "");
    // Once `Init` has returned the same call gives the text, so a listener that needs a task's
    // handler has to wait until the start is over.
    EXPECT_EQ(Moru::TaskMainMgr::Instance().GetTaskMsg(1, TaskType::MainTask), "Collect 1");
}

TEST_F(TaskManager, ChestsOpenAfterTheirClaimsAndRebirthFollows) {
    std::vector<TaskRow> rows;
    // With the target 0 the six tasks are complete at the start and can be claimed one after
    // another.
    for (int id = 1; id <= 6; ++id)
        rows.push_back({id, "Pvp", 0, "0", id});
    Main(rows);
    // The first chest needs 5 claims and the second 8. Claims are not used up by opening a chest:
    // after the first one, 5 of the 8 are already there.
    Nodes({{1, "MainTask", 1, 1, 5, "412|30"}, {2, "MainTask", 1, 2, 8, "412|50"}});
    auto& mgr = Start();
    EXPECT_FALSE(mgr.CanReborn());
    for (int id = 1; id <= 4; ++id)
        mgr.ReceiveMainTask(id, TaskType::MainTask, false, false);
    EXPECT_FALSE(mgr.CanReceiveNodeReward(TaskType::MainTask));
    mgr.ReceiveMainTask(5, TaskType::MainTask, false, false);
    ASSERT_TRUE(mgr.CanReceiveNodeReward(TaskType::MainTask));

    int heard = 0;
    Moru::EventSubscription nodes;
    nodes.Subscribe<Moru::ReceiveTaskNodeEventArgs>(
        [&](Moru::ReceiveTaskNodeEventArgs& e) { heard = e.taskNodeId; });
    const int diamonds = Moru::SaveBagMgr::Instance().GetDiamond();
    mgr.ReceiveNodeTask(*Moru::DTTaskNodeMgr::Instance().GetDataById(1), TaskType::MainTask);
    EXPECT_EQ(Moru::SaveBagMgr::Instance().GetDiamond(), diamonds + 30);
    EXPECT_EQ(Tasks(TaskType::MainTask).curNodeId, 2);
    EXPECT_EQ(Tasks(TaskType::MainTask).curFinishNodeCount, 1);
    // Five task claims and one chest make 6, so this counter covers both kinds of claim.
    EXPECT_EQ(Tasks(TaskType::MainTask).receiveNum, 6);
    EXPECT_TRUE(analytics->Has("Task_claimMS_0"));
    EXPECT_EQ(heard, 0); // queued
    // The chest's event is queued and arrives with the next frame, unlike the finish event of a
    // task claim, which is heard before the call returns.
    NextFrame();
    EXPECT_EQ(heard, 1);
    EXPECT_FALSE(mgr.CanReceiveNodeReward(TaskType::MainTask)); // 5 of the next 8
    EXPECT_FALSE(mgr.CanReborn());
    mgr.ReceiveMainTask(6, TaskType::MainTask, false, false);
    EXPECT_TRUE(mgr.CanReborn()); // the list is empty, a chest is left
}

// The one task is still open here, yet the world can be left. The empty list asked for in the test
// above is a condition of worlds that have chests.
TEST_F(TaskManager, AWorldWithoutChestsCanBeLeftAtOnce) {
    Main({{1, "CollectHallFood", 0, "5"}});
    EXPECT_TRUE(Start().CanReborn());
}

TEST_F(TaskManager, AnUnknownKindGetsNoHandler) {
    Main({{1, "CollectHallFood", 0, "5"}});
    // Written by hand because `Lines` looks up the handler id by name and would report a failure
    // for an unknown kind. The columns follow the order used there, with 999 as the handler id.
    Fill<Moru::Rows::DRTaskMain>(
        savetest::Row({"2", "", "999", "0", "n", "msg{0}", "1", "412|1", "", "", "2", "1"}));
    auto& mgr = Start();
    // The task is opened like the others. What it lacks is a handler, so its text is empty and a
    // jump fails.
    EXPECT_EQ(OpenIds(TaskType::MainTask), (std::vector<int>{1, 2}));
    EXPECT_EQ(mgr.Find(2, TaskType::MainTask), nullptr);
    EXPECT_EQ(mgr.GetTaskMsg(2, TaskType::MainTask), "");
    EXPECT_EQ(mgr.TaskJump(2, TaskType::MainTask), Moru::TaskJumpResult::fail);
}

} // namespace
} // namespace metatest
