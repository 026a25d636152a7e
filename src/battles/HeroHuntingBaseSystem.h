#pragma once
#include "combat/IFight.h"

namespace Moru {

// The battle mode of a hero nest guard. Monsters it owns keep their wandering tree; the
// guard fights come with the home-map fights.
class HeroHuntingBaseSystem : public IFight {
public:
    bool BossesWander() const override { return true; }
};

} // namespace Moru
