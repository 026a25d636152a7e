#pragma once

namespace Moru {

// The reward, bag, tip and popup forms of the meta layer, by their type names.
void RegisterRewardTypes();

} // namespace Moru
