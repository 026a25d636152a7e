/*
 * Gives the task tests a save, the game's item and handler tables, and task rows that each test
 * writes itself. TaskRow values become table text through `Main`, `Growth`, `Dig` and `Nodes`, and
 * `Start` then puts the probes back and initialises the manager. Results are read from the save's
 * task lists and from what the probes recorded of events and analytics. Tables have to be filled
 * before `Start`, since a fill drops the singletons and ports, and a manager reference from before
 * a fill must not be used after it.
 */
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "core/Port.h"
#include "events/EventSubscription.h"
#include "events/MetaEvents.h"
#include "events/TaskEvents.h"
#include "meta/MetaTypes.h"
#include "meta/tasks/TaskMainMgr.h"
#include "save/SaveRecordsFixture.h"
#include "save/archive/SavePlayerMgr.h"
#include "save/records/RecordServices.h"
#include "save/records/SaveWorldMgr.h"
#include "tables/managers/TaskGuideMgrs.h"
#include "tables/rows/ColonyRows.h"
#include "tables/rows/TaskRows.h"

namespace metatest {

// Analytics as a list of names.
class RecordedAnalytics : public Moru::IGameRecord {
public:
    std::vector<std::string> names;
    void NormalRecord(const std::string& name) override { names.push_back(name); }
    bool Has(const std::string& name) const {
        for (const auto& n : names)
            if (n == name) return true;
        return false;
    }
};

// A task row of the shape the three task tables share.
struct TaskRow {
    // The defaults make a valid row from an id and a kind alone: target 1, first in sequence,
    // world 1 and a single award. Tests rely on the default award 412|10 when they expect 10
    // diamonds.
    TaskRow(int id, std::string kind, int variant = 0, std::string target = "1", int sequence = 1,
            int world = 1, std::string award01 = "412|10", std::string award02 = "", std::string award03 = "")
        : id(id), kind(std::move(kind)), variant(variant), target(std::move(target)), sequence(sequence),
          world(world), award01(std::move(award01)), award02(std::move(award02)),
          award03(std::move(award03)) {}
    int id;
    std::string kind; // handler class without "TaskHandler"
    int variant;
    std::string target;
    int sequence;
    int world;
    std::string award01, award02, award03;
};

// The save, the tables and the task kinds: task rows are written per test, the item and
// handler tables are the game's own.
class TaskGame : public savetest::SaveRecords {
protected:
    // The probes come last because the table fills before them would drop the analytics port
    // again.
    void SetUp() override {
        SaveRecords::SetUp();
        FillGameTable<Moru::Rows::DRItem>("Item");
        FillGameTable<Moru::Rows::DRTaskHandler>("TaskHandler");
        Moru::RegisterMetaTypes();
        InstallProbes();
    }

    template <class TRow> void FillGameTable(const std::string& name) {
        Fill<TRow>(harness::ReadFile(harness::Folders::GameContentDir() + "/Assets/GameMain/DataTables/" +
                                     name + ".txt"));
    }

    // The handler row id of a kind in the game's handler table.
    static int KindId(const std::string& kind) {
        // Looks the id up by name, so the handler table must be loaded first. An unknown kind
        // marks the test as failed but lets it run on with id 0.
        for (const auto* row : Moru::DTTaskHandlerMgr::Instance().GetDataAll())
            if (row->HandlerName() == "TaskHandler" + kind) return row->Id();
        ADD_FAILURE() << "no kind " << kind;
        return 0;
    }

    // Builds the text in the column order of the task tables; the second column stays empty. The
    // rows share the text key msg{0}.
    static std::string Lines(const std::vector<TaskRow>& rows) {
        std::string out;
        for (const auto& r : rows)
            out += savetest::Row({std::to_string(r.id), "", std::to_string(KindId(r.kind)),
                                  std::to_string(r.variant), "name", "msg{0}", r.target, r.award01, r.award02,
                                  r.award03, std::to_string(r.sequence), std::to_string(r.world)});
        return out;
    }
    void Main(const std::vector<TaskRow>& rows) { Fill<Moru::Rows::DRTaskMain>(Lines(rows)); }
    void Growth(const std::vector<TaskRow>& rows) { Fill<Moru::Rows::DRTaskGrowth>(Lines(rows)); }
    void Dig(const std::vector<TaskRow>& rows) { Fill<Moru::Rows::DRTaskIntegral>(Lines(rows)); }
    // A chest: its list, world, number, claims needed and one reward.
    void Nodes(const std::vector<std::tuple<int, std::string, int, int, int, std::string>>& nodes) {
        std::string text;
        for (const auto& [id, type, world, number, count, award] : nodes)
            text += savetest::Row({std::to_string(id), "", type, std::to_string(world),
                                   std::to_string(number), std::to_string(count), award, "", ""});
        Fill<Moru::Rows::DRTaskNode>(text);
    }

    // Fill drops every singleton and port: the probes go back after each.
    void InstallProbes() {
        // A fresh recorder is installed on each call, so analytics names from before `Start` are
        // gone. `completed`, `finished` and `onComplete` are left as they are; a test that
        // restarts the manager clears them itself.
        analytics = std::make_shared<RecordedAnalytics>();
        Moru::Port<Moru::IGameRecord>::Install(analytics);
        completes.Subscribe<Moru::TaskCompleteArgs>([this](Moru::TaskCompleteArgs& e) {
            // The id is stored before the test's own hook runs, and an event without a task is
            // stored as 0.
            completed.push_back(e.taskInfo ? e.taskInfo->Id : 0);
            if (onComplete) onComplete(e);
        });
        finishes.Subscribe<Moru::TaskFinishEventArgs>(
            [this](Moru::TaskFinishEventArgs& e) { finished.push_back(e.taskId); });
    }
    // The manager started as the preload starts it.
    Moru::TaskMainMgr& Start() {
        // Has to come before `Init`, because tasks whose target is already met complete during it
        // and their events must be heard.
        InstallProbes();
        auto& mgr = Moru::TaskMainMgr::Instance();
        mgr.Init();
        return mgr;
    }

    static Moru::SaveTaskData& Tasks(Moru::TaskType type) {
        // There is no check for a missing list: the current world must already have an entry for
        // this type.
        return **Moru::SaveWorldMgr::CurrentWorld().taskDataDic.TryGet(type);
    }
    // Searches the open tasks alone, so a claimed task gives null.
    static std::shared_ptr<Moru::UserTaskInfo> Task(Moru::TaskType type, int id) {
        for (const auto& t : Tasks(type).unFinishTaskLst)
            if (t->Id == id) return t;
        return nullptr;
    }
    static std::vector<int> OpenIds(Moru::TaskType type) {
        std::vector<int> ids;
        for (const auto& t : Tasks(type).unFinishTaskLst)
            ids.push_back(t->Id);
        return ids;
    }

    std::shared_ptr<RecordedAnalytics> analytics;
    Moru::EventSubscription completes, finishes;
    std::vector<int> completed, finished;
    // Lets a test act or look around in the middle of a completion event. It is optional and may
    // be left empty.
    std::function<void(Moru::TaskCompleteArgs&)> onComplete;
};

} // namespace metatest
