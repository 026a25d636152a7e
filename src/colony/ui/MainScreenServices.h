#pragma once
#include <string>

#include "core/GameEnums.h"
#include "tables/TableEnums.h"

namespace Moru {

// What the main screen asks of the main tasks and the side-tip strip (the red points
// are RecordService<IRedPoints>),
// whose subsystems install these (RecordService<I>::Install) when they start. Until one
// is installed the main screen shows no task text, no bar and no side tips.
class ITaskMainMgr {
public:
    virtual ~ITaskMainMgr() = default;
    virtual std::string GetProgMsg(int taskId, TaskType type, bool mainForm) = 0;
    virtual float GetTaskBar(int taskId, TaskType type) = 0;
    virtual std::string GetTaskMsg(int taskId, TaskType type) = 0;
    virtual void ReceiveMainTask(int taskId, TaskType type, bool flyIcons, bool rewardForm) = 0;
    virtual int TaskJump(int taskId, TaskType type) = 0;
};

class ISideTips {
public:
    virtual ~ISideTips() = default;
    virtual void GetTipsCondition(GameTipsType type) = 0;
};

} // namespace Moru
