#pragma once
#include "core/Singleton.h"

namespace Moru {

class InsectBaseEntity;

// The buff cards of the adventure run, as far as the occupy war needs them: a unit that
// has just been shown gets the live stat cards. The run's cards come with the adventure;
// until then no card is live, so a unit is left as it is.
class OccupyCardSystem : public Singleton<OccupyCardSystem> {
public:
    bool isStart = false;
    void SetInsectInit(InsectBaseEntity& unit) { (void)unit; }
};

} // namespace Moru
