// The task kinds as one table: what each seeds from the save, which events it counts and
// where it stops.
#include "TaskTestSupport.h"

#include <functional>

#include "events/ColonyEvents.h"
#include "events/FireEvent.h"
#include "events/HeroFightEvents.h"
#include "events/HeroGrowthEvents.h"
#include "events/RecordEvents.h"
#include "save/records/SaveSpecialAntData.h"

namespace metatest {
namespace {

using Moru::FireEventNow;
using Moru::TaskState;
using Moru::TaskType;

// Sets nothing but the quality, since that is the one property the hatch cases vary.
std::shared_ptr<Moru::SaveSpecialAntInfo> Hero(Moru::QualityType quality) {
    auto hero = std::make_shared<Moru::SaveSpecialAntInfo>();
    hero->qualityType = quality;
    return hero;
}

// Looked up at each use: a table fill makes the managers anew.
Moru::SaveWorldData& W() {
    return Moru::SaveWorldMgr::CurrentWorld();
}
Moru::SavePlayerData& P() {
    return Moru::SavePlayerMgr::Root();
}

// One line of the table. `save` writes the state the start is to seed from, `events` fires what
// the started task is to count, and the last three or four members are what must come out. The two
// steps are callables because the managers they reach are made anew between the cases. A case that
// leaves out `bar` and `prog` skips those two checks.
struct KindCase {
    const char* name;
    TaskRow row;
    TaskType list;
    std::function<void()> save;   // before the start
    std::function<void()> events; // after it
    int curNum;
    TaskState state;
    float bar = -1.f;      // checked when not negative
    const char* prog = ""; // checked when not empty
};

class TaskKinds : public TaskGame {};

TEST_F(TaskKinds, EachKindSeedsCountsAndStopsByItsRule) {
    // Returns a callable that fires the fight event later, so a case can store it as its `events`.
    // The numbers are captured by value, since they must outlive this call. In the cases the last
    // number is 5 for a won fight and 4 for a lost one.
    const auto stage = [](int level, int sub, int state) {
        return [=] { FireEventNow<Moru::OccupyFightEventArgs>(nullptr, level, sub, state); };
    };
    const std::vector<KindCase> cases = {
        {"stage one behind shows the stage's first level",
         {1, "OccupyFight", 0, "3-2"},
         TaskType::MainTask,
         [&] { P().occupyData.maxLevel = 1; },
         [] {},
         1,
         TaskState::Show,
         0.f,
         " \uFF08<color=#00ff00>3-1</color>\uFF09"},
        {"stage 2-1 is half way",
         {1, "OccupyFight", 0, "3-2"},
         TaskType::MainTask,
         [&] {
             // Against the target 3-2, this progress gives half a bar and the text 3-2, while a
             // max level of 1 gives an empty bar and 3-1. The next case ends with the same count
             // of 2 and yet is complete, so for this kind completion can't be read from `curNum`
             // alone.
             P().occupyData.maxLevel = 2;
             P().occupyData.smallLevel = 1;
         },
         [] {},
         2,
         TaskState::Show,
         0.5f,
         " \uFF08<color=#00ff00>3-2</color>\uFF09"},
        {"a won 2-2 completes the stage task",
         {1, "OccupyFight", 0, "3-2"},
         TaskType::MainTask,
         [&] { P().occupyData.maxLevel = 1; },
         stage(2, 2, 5),
         2,
         TaskState::Complete},
        {"stage 3 completes at start",
         {1, "OccupyFight", 0, "3-2"},
         TaskType::MainTask,
         [&] { P().occupyData.maxLevel = 3; },
         [] {},
         3,
         TaskState::Complete,
         1.f},
        {"a lost fight changes nothing",
         {1, "OccupyFight", 0, "3-2"},
         TaskType::MainTask,
         [&] { P().occupyData.maxLevel = 1; },
         stage(2, 2, 4),
         1,
         TaskState::Show},
        {"a dig task of a not-daily kind starts at 0",
         {1, "CollectHallFood", 0, "20", 1, 0},
         TaskType::DigTask,
         [&] { W().roomHall.collectCount = 7; },
         [] {},
         0,
         TaskState::Show},
        {"the main task of that kind is seeded",
         {1, "CollectHallFood", 0, "20"},
         TaskType::MainTask,
         [&] { W().roomHall.collectCount = 7; },
         [] {},
         7,
         TaskState::Show},
        {"the recharge task seeds from granted purchases, not from every store result",
         {1, "Recharge", 0, "5"},
         TaskType::MainTask,
         [&] {
             // The two counters differ on purpose: a seed of 1 can only have come from the second
             // one. With equal numbers the case could not tell them apart.
             P().IAPCount = 3;
             P().IAPSuccessCount = 1;
         },
         [] {},
         1,
         TaskState::Show},
        {"a growth task of a main-only kind starts at 0",
         {1, "CollectHoneydew", 0, "20"},
         TaskType::GrowthTask,
         [&] { W().saveHoneydewData.collectCount = 4; },
         [] {},
         0,
         TaskState::Show},
        {"a hunting kill never counts",
         {1, "KillAnyInsect", 0, "5"},
         TaskType::MainTask,
         [] {},
         [] {
             // Both kills are alike except for the sixth argument. The first, with true, must add
             // nothing; the second, with false, adds the expected 1 and shows that the task was
             // listening at all.
             FireEventNow<Moru::KillInsectEventAgrs>(nullptr, 3, Moru::InsectType(1), 0, false, true, 1);
             FireEventNow<Moru::KillInsectEventAgrs>(nullptr, 3, Moru::InsectType(1), 0, false, false, 1);
         },
         1,
         TaskState::Show},
        {"only crown kills of the insect count for another variant",
         {1, "KillAnyInsect", 7, "5"},
         TaskType::MainTask,
         [] {},
         [] {
             // The row's variant 7 matches the last argument of both kills, and they differ in the
             // fifth argument alone. With false nothing is added, with true the count becomes 1.
             FireEventNow<Moru::KillInsectEventAgrs>(nullptr, 3, Moru::InsectType(1), 0, false, false, 7);
             FireEventNow<Moru::KillInsectEventAgrs>(nullptr, 3, Moru::InsectType(1), 0, true, false, 7);
         },
         1,
         TaskState::Show},
        {"using an item counts once per change, a gain never",
         {1, "UseItem", 100, "5"},
         TaskType::MainTask,
         [] {},
         [] {
             // One of these three changes counts. The first is a gain, the third concerns item 101
             // instead of 100, and the second takes 3 pieces yet adds 1 rather than 3.
             FireEventNow<Moru::ItemChangeEventArgs>(nullptr, 100, 5, Moru::IdleNum(), true, false);
             FireEventNow<Moru::ItemChangeEventArgs>(nullptr, 100, 3, Moru::IdleNum(), false, false);
             FireEventNow<Moru::ItemChangeEventArgs>(nullptr, 101, 3, Moru::IdleNum(), false, false);
         },
         1,
         TaskState::Show},
        {"a ten-draw with three epic heroes adds 3",
         {1, "SpecialAntHatch", 4, "5"},
         TaskType::MainTask,
         [] {},
         [] {
             // What makes this a ten-draw is the flag at the end, not the size of the list, which
             // holds four heroes. The rare one adds nothing, so a single event moves the count by
             // 3.
             FireEventNow<Moru::SpecialAntHatchEventArgs>(
                 nullptr,
                 std::vector{Hero(Moru::QualityType::Epic), Hero(Moru::QualityType::Rare),
                             Hero(Moru::QualityType::Epic), Hero(Moru::QualityType::Epic)},
                 true);
         },
         3,
         TaskState::Show},
        {"a single draw is no ten-draw",
         {1, "SpecialAntHatch", 2, "5"},
         TaskType::MainTask,
         [] {},
         [] {
             // The flag is false here, so the count stays at 0 although a hero was hatched.
             FireEventNow<Moru::SpecialAntHatchEventArgs>(nullptr, std::vector{Hero(Moru::QualityType::Epic)},
                                                          false);
         },
         0,
         TaskState::Show},
        {"any room upgrade counts 1 whatever its levels",
         {1, "RoomUpgrade", -1, "5"},
         TaskType::MainTask,
         [&] { W().roomUpgradeLevel = 0; },
         [] {
             // Variant -1 takes both rooms. Adding up the levels would give 4; the expected 2 is
             // the number of events.
             FireEventNow<Moru::RoomUpgradeEventArgs>(nullptr, Moru::RoomType::Hall, 3);
             FireEventNow<Moru::RoomUpgradeEventArgs>(nullptr, Moru::RoomType::Queen, 1);
         },
         2,
         TaskState::Show},
        {"stage wins stop at complete",
         {1, "PassAnyLevel", 0, "2"},
         TaskType::MainTask,
         [] {},
         [=] {
             // Four wins meet a target of 2, and the count stays at 2 once the task is complete.
             // The hall food task differs: in TaskManagerTests.cpp it counts on to 12 of 10.
             for (int i = 0; i < 4; ++i)
                 stage(1, 1, 5)();
             stage(1, 1, 4)();
         },
         2,
         TaskState::Complete},
    };
    int id = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case its own row id: the rows of earlier cases stay in the tables.
        TaskRow row = c.row;
        row.id = ++id;
        // The third case gets -3 and so sorts ahead of -1 and -2. This matters because the main
        // list shows ten tasks at a time and there are more main cases than that: a row at the end
        // would wait in Start, and the cases that expect Show would fail.
        row.sequence = -id; // first in its list, before the rows of earlier cases
        // The tables are filled before the save is touched, because a fill makes the managers
        // anew. Any reference into them taken earlier must not be used afterwards.
        if (c.list == TaskType::MainTask) Main({row});
        if (c.list == TaskType::GrowthTask) Growth({row});
        if (c.list == TaskType::DigTask) Dig({row});
        for (TaskType t : {TaskType::MainTask, TaskType::GrowthTask, TaskType::DigTask}) {
            // Without this the open and finished tasks of earlier cases would still be in the
            // lists when the manager starts.
            Tasks(t).unFinishTaskLst.clear();
            Tasks(t).finishTaskLst.clear();
        }
        // The order is fixed: the start reads its seeds from the save, and the events need the
        // handlers that the start creates.
        c.save();
        auto& mgr = Start();
        c.events();
        // A complete task stays in the open list until it is claimed, so the cases that end in
        // Complete are found here too. A null result ends the whole test, not just this case.
        auto task = Task(c.list, row.id);
        ASSERT_NE(task, nullptr);
        EXPECT_EQ(task->curNum, c.curNum);
        EXPECT_EQ(task->taskState, c.state);
        if (c.bar >= 0.f) {
            EXPECT_FLOAT_EQ(mgr.GetTaskBar(row.id, c.list), c.bar);
        }
        if (*c.prog) {
            EXPECT_EQ(mgr.GetProgMsg(row.id, c.list, false), c.prog);
        }
        // Earlier rows would start again: keep the case's own row alone.
        for (TaskType t : {TaskType::MainTask, TaskType::GrowthTask, TaskType::DigTask})
            for (auto& h : mgr.m_ExecuteTaskLst[t])
                h->Dispose();
    }
}

TEST_F(TaskKinds, TheAnyRoomUpgradeTaskCannotJumpAndABadStageTargetNeverCompletes) {
    Main({{1, "RoomUpgrade", -1, "5"}, {2, "OccupyFight", 0, "3", 2}});
    // Level 9 is far beyond the 3 in the target, so the second task stays in Show because its
    // target has no "3-2" form, not for lack of progress. Its progress text is empty for the same
    // reason.
    Moru::SavePlayerMgr::Root().occupyData.maxLevel = 9;
    auto& mgr = Start();
    EXPECT_EQ(mgr.TaskJump(1, TaskType::MainTask), Moru::TaskJumpResult::fail);
    EXPECT_EQ(Task(TaskType::MainTask, 2)->taskState, TaskState::Show);
    EXPECT_EQ(mgr.GetProgMsg(2, TaskType::MainTask, false), "");
}

} // namespace
} // namespace metatest
