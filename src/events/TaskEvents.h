#pragma once

#include "core/GameEnums.h"
#include "framework/EventPool.h"

// The task events the claim and the chests raise; the guide hears them. (A task reaching
// its goal and the tracker's redraw are in MetaEvents.h.)
namespace Moru {

// A task was claimed: its handler was finished, inside the claim.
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

// A task chest (node) of a list was opened; taskNodeId is the node row's id.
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
