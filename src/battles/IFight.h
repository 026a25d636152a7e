#pragma once
#include <functional>

#include "engine/Transform.h"
#include "platform/TreeValues.h"

namespace Moru {

// What the battle mode that owns a unit offers it. The lists are the mode's own live
// lists (shared with the units' behaviour trees), never copies.
class IFight {
public:
    virtual ~IFight() = default;
    // The player side's unit transforms.
    virtual platform::TransformListPtr GetAnts() = 0;
    // The enemy side's unit transforms.
    virtual platform::TransformListPtr GetEnemys() = 0;
    // Takes the unit out of the fight and its lists, then calls the callback (when given).
    virtual void RemoveEntity(engine::Transform* unit, std::function<void()> callback, bool isWithdraw) = 0;
    virtual bool IsSkippable() = 0;
    virtual void Skippable() = 0;
    virtual void Defeat() = 0;
};

} // namespace Moru
