#pragma once
#include "engine/Component.h"

namespace Moru {

// The health-bar service of the entry. The fighters draw their own bars, so nothing asks
// this service for one; it only holds its place among the entry's services.
class HPBarComponent : public engine::ComponentT<HPBarComponent> {};

} // namespace Moru
