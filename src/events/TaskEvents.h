#pragma once
#include "core/GameEnums.h"
#include "framework/EventPool.h"

// The task manager's own events that the guide hears: a claim and a node chest.
namespace Moru {

// A task was claimed and its handler finished; sent at once.
class TaskFinishEventArgs : public framework::EventArgsT<TaskFinishEventArgs> {
public:
    int taskId = 0;
    TaskType taskType = TaskType::MainTask;
    int childrenTaskTypeId = 0;
    static TaskFinishEventArgs* Create(int taskId, TaskType taskType, int childrenTaskTypeId) {
        auto* e = Acquire();
        e->taskId = taskId;
        e->taskType = taskType;
        e->childrenTaskTypeId = childrenTaskTypeId;
        return e;
    }
    void Clear() override {}
};

// A task-node chest was received; queued.
class ReceiveTaskNodeEventArgs : public framework::EventArgsT<ReceiveTaskNodeEventArgs> {
public:
    TaskType taskType = TaskType::MainTask;
    int taskNodeId = 0;
    static ReceiveTaskNodeEventArgs* Create(TaskType taskType, int taskNodeId) {
        auto* e = Acquire();
        e->taskType = taskType;
        e->taskNodeId = taskNodeId;
        return e;
    }
    void Clear() override {}
};

} // namespace Moru
