#pragma once
#include "engine/Component.h"

namespace Moru {

// The service that flies reward icons to the main-screen buttons; it holds its place
// among the entry's services until the reward forms use it.
class IconFlyCompoment : public engine::ComponentT<IconFlyCompoment> {};

} // namespace Moru
