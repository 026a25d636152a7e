#pragma once
#include "engine/Component.h"

namespace Moru {

// Despite its name a scene component, not an event: kept so that scenes naming it still
// load; its start and its frames do nothing.
class ItemEggEventArgs : public engine::ComponentT<ItemEggEventArgs> {
public:
    void OnStart() override {}
    void OnUpdate() override {}
};

} // namespace Moru
