#pragma once
#include "engine/Component.h"

namespace Moru {

// The tutorial guide service of the entry. Until the guide engine runs, no guide is
// ever in progress.
class GuideCompoment : public engine::ComponentT<GuideCompoment> {
public:
    bool isGuide = false;
};

} // namespace Moru
