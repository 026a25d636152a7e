#pragma once
#include "engine/Component.h"

namespace Moru {

// On a trigger around a play area: whatever leaves it goes away. Entities are hidden
// (back to their pool); other objects are destroyed.
class HideByBoundary : public engine::ComponentT<HideByBoundary> {
public:
    void OnVolumeExit(engine::Collider& other) override;
};

} // namespace Moru
