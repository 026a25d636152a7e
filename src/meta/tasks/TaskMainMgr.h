#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/GameEnums.h"
#include "core/Singleton.h"
#include "events/EventSubscription.h"
#include "meta/tasks/TaskHandlerBase.h"
#include "save/archive/OrderedDict.h"
#include "save/records/SaveTaskData.h"
#include "tables/MergedRows.h"
#include "tables/rows/TaskRows.h"

namespace Moru {

// The live task handlers of the current world, by task list, and the operations the
// forms ask of them. T is the concrete manager.
template <class T> class TaskMgrBase : public Singleton<T> {
public:
    using TaskDic = OrderedDict<TaskType, std::shared_ptr<SaveTaskData>>;
    std::shared_ptr<TaskDic> saveData;
    std::map<TaskType, std::vector<std::unique_ptr<TaskHandlerBase>>> m_ExecuteTaskLst;

    virtual void Init() = 0;
    virtual std::shared_ptr<UserTaskInfo> AddNewTask(const DRTask* row, TaskType taskType, bool isDaily) = 0;

    // Takes the handler of that id out of the live list, finishes and disposes it;
    // nothing when no live handler has the id.
    virtual void TaskFinish(int taskId, TaskType taskType) {
        auto& list = m_ExecuteTaskLst[taskType];
        for (auto it = list.begin(); it != list.end(); ++it)
            if ((*it)->taskId == taskId) {
                std::unique_ptr<TaskHandlerBase> handler = std::move(*it);
                list.erase(it);
                handler->SetFinish();
                handler->Dispose();
                return;
            }
    }

    // A handler from the registry by the handler row's class name, started; none (logged)
    // for a missing row or an unknown name.
    std::unique_ptr<TaskHandlerBase> CreateTask(std::shared_ptr<UserTaskInfo> info,
                                                const TaskTargetData& target, bool isDaily);

    // The first live handler of that type and id, or null.
    TaskHandlerBase* Find(int taskId, TaskType taskType) const {
        auto it = m_ExecuteTaskLst.find(taskType);
        if (it == m_ExecuteTaskLst.end()) return nullptr;
        for (const auto& h : it->second)
            if (h->taskId == taskId) return h.get();
        return nullptr;
    }

protected:
    // Ends every live handler and leaves an empty list per task list.
    void DisposeAll();
};

class TaskMainMgr : public TaskMgrBase<TaskMainMgr> {
public:
    ~TaskMainMgr() override;

    void Init() override;
    void InitTask();
    std::shared_ptr<UserTaskInfo> AddNewTask(const DRTask* row, TaskType taskType, bool isDaily) override;
    void SetShowTask(TaskType taskType);
    // Claims a task: pays it (flying icons, or into the bag with the reward popup),
    // finishes its handler and counts the claim. Only a task whose live handler is
    // complete pays: anything else is logged and changes nothing.
    void ReceiveMainTask(int taskId, TaskType taskType, bool flyAni, bool showAward);
    bool CanReceiveNodeReward(TaskType taskType) const;
    void ReceiveNodeTask(const Rows::DRTaskNode& node, TaskType taskType);
    bool CanReborn() const;
    TaskJumpResult TaskJump(int taskId, TaskType taskType);
    std::string GetTaskMsg(int taskId, TaskType taskType) const;
    std::string GetTaskMsgColor(int taskId, TaskType taskType) const;
    std::string GetProgMsg(int taskId, TaskType taskType, bool isMainTip) const;
    float GetTaskBar(int taskId, TaskType taskType) const;

    // The list record of a type in the current world, or null.
    SaveTaskData* Data(TaskType taskType) const;

private:
    friend class Singleton<TaskMainMgr>;
    TaskMainMgr() = default;
    void OpenList(TaskType taskType, int worldId, bool isDaily, bool prune);
    EventSubscription m_OnReborn;
};

} // namespace Moru
