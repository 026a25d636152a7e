#pragma once
#include "engine/Component.h"

namespace Moru {

// Registers the two passes' grants with the purchase wrapper when the colony starts, so
// a paid purchase that reaches no waiting form still unlocks its premium track.
class PassGrants : public engine::ComponentT<PassGrants> {
public:
    void OnStart() override;
};

// The passes' forms, rows and panels, by their type names.
void RegisterPassTypes();

} // namespace Moru
