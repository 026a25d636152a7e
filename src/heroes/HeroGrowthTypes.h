#pragma once

namespace Moru {

// The hatch, card, display-model and showcase classes created by name; called by
// RegisterGameTypes.
void RegisterHeroGrowthTypes();

} // namespace Moru
