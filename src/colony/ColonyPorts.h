#pragma once
#include <memory>

#include "core/Port.h"

namespace engine {
class GameObject;
}

namespace Moru {

class SaveSpecialAntInfo;

// The ports (core/Port.h) through which the colony reaches the subsystems above it; the
// composition root installs them.

// The heroes' cards on the colony's forms. Unanswered: the row shows no card.
class IHeroCards {
public:
    virtual ~IHeroCards() = default;
    // Fills a room form's garrison row with the card of the hero that guards the room.
    virtual void ShowGuardCard(engine::GameObject& /*row*/,
                               const std::shared_ptr<SaveSpecialAntInfo>& /*hero*/) {}
};

} // namespace Moru
