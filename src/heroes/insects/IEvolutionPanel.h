#pragma once
#include "tables/TableEnums.h"

namespace Moru {

class UIDragImg;

// What the evolution board asks of the assembly panel above it. The panel component on
// "BG/evolutionPanel" implements it; without one the board runs on its own and a level-3
// part released above the board flies back.
class IEvolutionPanel {
public:
    virtual ~IEvolutionPanel() = default;
    // A piece or a bag is being dragged on the board: no swiping meanwhile.
    virtual void SetDragDebris(bool dragging) = 0;
    // A level-3 part's drag begins: show the page of its kind.
    virtual void OpenInsectEv(InsectType insectType, PartsType partsType) = 0;
    // Shows (isDrag) or hides the marker of the slot the piece fits.
    virtual void DisplayTipe(bool isDrag, UIDragImg* piece) = 0;
    // A level-3 part released above the board: true when its slot took it (the part has
    // then left the board's model and the save).
    virtual bool PlaceDebris(UIDragImg* piece) = 0;
};

} // namespace Moru
