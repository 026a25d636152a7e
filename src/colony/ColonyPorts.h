#pragma once
#include <memory>

#include "core/GameEnums.h"
#include "core/Port.h"

namespace engine {
class GameObject;
}

namespace Moru {

class SaveSpecialAntInfo;

// The ports (core/Port.h) through which the colony reaches the subsystems above it (the
// composition root installs them) and its systems reach the nest map (installed by the
// map when it is made).

// The heroes' cards on the colony's forms. Unanswered: the row shows no card.
class IHeroCards {
public:
    virtual ~IHeroCards() = default;
    // Fills a room form's garrison row with the card of the hero that guards the room.
    virtual void ShowGuardCard(engine::GameObject& /*row*/,
                               const std::shared_ptr<SaveSpecialAntInfo>& /*hero*/) {}
};

// The nest map's dig buttons. Unanswered: no map is shown.
class IMapRoomDig {
public:
    virtual ~IMapRoomDig() = default;
    // The offered dig positions changed.
    virtual void DisPlayDisIcon() {}
    // A room is dug out: its dig button gives way to its room button.
    virtual void RoomDigFinish(RoomType /*room*/) {}
};

} // namespace Moru
