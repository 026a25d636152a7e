#pragma once
#include "battles/adventure/OccupyCard.h"

namespace Moru {

class InsectBaseEntity;

// The splash card: a bite of a player-side unit also hurts the foes around it.
class CardSpatter : public OccupyCard {
public:
    float range = 3.f;    // reach of the splash
    float percent = 50.f; // share of the attacker's damage

    // Every other living, not immune foe within range takes the share of the attacker's
    // soldier damage.
    void Spatter(InsectBaseEntity& attacker);
};

} // namespace Moru
