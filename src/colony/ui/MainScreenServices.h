#pragma once
#include <string>

#include "core/GameEnums.h"
#include "core/Port.h"
#include "tables/TableEnums.h"

namespace Moru {

// The ports (core/Port.h) the main screen asks of the main tasks and the side-tip strip
// (the red points are Port<IRedPoints>), whose subsystems install them when they start.
// Until one is installed the main screen shows no task text, no bar and no side tips.
class ITaskMainMgr {
public:
    virtual ~ITaskMainMgr() = default;
    virtual std::string GetProgMsg(int /*taskId*/, TaskType /*type*/, bool /*mainForm*/) { return {}; }
    virtual float GetTaskBar(int /*taskId*/, TaskType /*type*/) { return 0.f; }
    virtual std::string GetTaskMsg(int /*taskId*/, TaskType /*type*/) { return {}; }
    virtual void ReceiveMainTask(int /*taskId*/, TaskType /*type*/, bool /*flyIcons*/, bool /*rewardForm*/) {}
    virtual int TaskJump(int /*taskId*/, TaskType /*type*/) { return 0; }
};

class ISideTips {
public:
    virtual ~ISideTips() = default;
    virtual void GetTipsCondition(GameTipsType /*type*/) {}
};

} // namespace Moru
