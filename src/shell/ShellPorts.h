#pragma once
#include <string>

#include "core/Port.h"
#include "tables/TableEnums.h"

namespace Moru {

// The ports (core/Port.h) through which the shell and the subsystems reach rooms above
// them; the composition root (src/game/) installs them.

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

} // namespace Moru
