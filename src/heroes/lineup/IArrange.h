#pragma once
#include <memory>

#include "platform/Task.h"

namespace Moru {

class SaveSpecialAntInfo;

// The numbered hero slots a battle mode offers the in-battle line-up panel. Slot ids run
// from 1 to GetMaxArrangeCount. The mode answers a placement when the hero's unit stands
// on its slot, which may be frames later.
class IArrange {
public:
    virtual ~IArrange() = default;
    virtual void StartFightByButton() = 0;
    // True when the hero was placed; the panel always passes isInit false.
    virtual platform::Task<bool> Arrange(std::shared_ptr<SaveSpecialAntInfo> hero, int slotId,
                                         bool isInit) = 0;
    virtual void UnArrange(std::shared_ptr<SaveSpecialAntInfo> hero) = 0;
    virtual bool IsArrange(const SaveSpecialAntInfo& hero) = 0;
    virtual bool IsArrange(int slotId) = 0;
    virtual int GetMaxArrangeCount() = 0;
};

} // namespace Moru
