#pragma once
#include <string>

#include "core/GameEnums.h"
#include "core/Port.h"
#include "tables/TableEnums.h"

namespace Moru {

// The ports (core/Port.h) through which the shell and the subsystems reach rooms above
// them; the composition root (src/game/) installs them, or their owner when it starts.

// The colony's work ants, which stand still while a battle scene is loaded beside the
// colony. Unanswered: no ant stops or moves on.
class IColonyAnts {
public:
    virtual ~IColonyAnts() = default;
    virtual void StopAntAni(bool /*isStop*/) {}
};

// An award turned into a change of the save (goods, rates, capacities, offline and egg
// time). Unanswered: the save does not change.
class IAwardMgr {
public:
    virtual ~IAwardMgr() = default;
    virtual void PutAward(AwardType /*awardType*/, const std::string& /*targetNum*/) {}
};

// The main tasks: the preload starts them, the main screen shows and claims the current
// one. Unanswered: no task text, no bar, nothing to claim or jump to.
class ITaskMainMgr {
public:
    virtual ~ITaskMainMgr() = default;
    virtual void Init() {}
    virtual std::string GetProgMsg(int /*taskId*/, TaskType /*type*/, bool /*mainForm*/) { return {}; }
    virtual float GetTaskBar(int /*taskId*/, TaskType /*type*/) { return 0.f; }
    virtual std::string GetTaskMsg(int /*taskId*/, TaskType /*type*/) { return {}; }
    virtual void ReceiveMainTask(int /*taskId*/, TaskType /*type*/, bool /*flyIcons*/, bool /*rewardForm*/) {}
    virtual int TaskJump(int /*taskId*/, TaskType /*type*/) { return 0; }
};

// The buff system, started in the world scene's delayed start before the saved buffs are
// applied again. Unanswered: nothing to start.
class IBuffSystem {
public:
    virtual ~IBuffSystem() = default;
    virtual void Init() {}
};

// The two main-screen forms, whose panels slide aside while a form with a main-screen
// style is open and back when the last one closes. Unanswered: the panels stay. Not
// installed yet: UIMainHelper would answer, but the tab bar then slides off the screen
// under the tab forms of our form table, so it could no longer switch tabs.
class IUIMainHelper {
public:
    virtual ~IUIMainHelper() = default;
    virtual void SetUIAniStyle(MainUIAniStyle /*style*/) {}
};

// A tap on a room button, offered to the room before its form opens; true when the room
// took it. Unanswered: none takes it, the form opens.
class IRoomClicks {
public:
    virtual ~IRoomClicks() = default;
    // The hatchery hatches a ready egg.
    virtual bool ClickHatchEgg() { return false; }
    // The queen room takes the laid work eggs under the pointer.
    virtual bool ClickQueenEgg() { return false; }
    // The hall banks its pile.
    virtual bool CollectHallFood() { return false; }
};

// The hero line-up before a nest boss fight. Unanswered: no line-up opens.
class IHeroLineup {
public:
    virtual ~IHeroLineup() = default;
    virtual void OpenForNest(int /*nestPosId*/) {}
};

// The tutorial's running flag, which the shell and the colony read to hold back popups,
// camera moves and tap hints. Unanswered: no guide runs.
class IGuideFlag {
public:
    virtual ~IGuideFlag() = default;
    virtual bool IsGuide() const { return false; }
};

} // namespace Moru
