#pragma once
#include <string>

#include "core/GameEnums.h"
#include "core/Port.h"
#include "shell/ShellPorts.h"
#include "tables/TableEnums.h"

namespace Moru {

// The ports (core/Port.h) the main screen asks of the main tasks (ITaskMainMgr, declared
// in the shell, whose preload starts them) and the side-tip strip (the red points are
// Port<IRedPoints>), whose subsystems install them when they start. Until one is
// installed the main screen shows no task text, no bar and no side tips.
class ISideTips {
public:
    virtual ~ISideTips() = default;
    virtual void GetTipsCondition(GameTipsType /*type*/) {}
};

} // namespace Moru
