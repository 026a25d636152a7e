#pragma once
#include <memory>

#include "core/GameEnums.h"
#include "core/Singleton.h"
#include "events/EventSubscription.h"
#include "save/archive/OrderedDict.h"
#include "save/records/SaveTaskData.h"

namespace Moru {

// The current world's task records, one per task type (main, growth and dig).
class SaveTaskMgr : public Singleton<SaveTaskMgr> {
public:
    using TaskDic = OrderedDict<TaskType, std::shared_ptr<SaveTaskData>>;
    std::shared_ptr<TaskDic> saveData;

    // The record of a type; throws for a type the world has no record of (daily tasks).
    SaveTaskData& GetTaskData(TaskType taskType) const;
    // The unfinished task of that type and id, made when there is none.
    std::shared_ptr<UserTaskInfo> CreateNewTask(int taskId, TaskType taskType);
    // Moves the task from the type's unfinished list to its finished list.
    void TashFinish(const std::shared_ptr<UserTaskInfo>& task, TaskType taskType);
    bool IsComplete(TaskType taskType, int taskId) const;
    const std::vector<std::shared_ptr<UserTaskInfo>>& GetUnFinishTasks(TaskType taskType) const {
        return GetTaskData(taskType).unFinishTaskLst;
    }
    void SendSaveToServer(TaskType taskType);
    void Init();

private:
    friend class Singleton<SaveTaskMgr>;
    SaveTaskMgr();
    EventSubscription m_OnReborn;
};

} // namespace Moru
