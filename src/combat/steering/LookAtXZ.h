#pragma once
#include "platform/TreeNode.h"
#include "platform/TreeValues.h"

namespace Moru {

// Behaviour action: turns the tree's unit toward the target in the horizontal plane,
// tweened over duration when it is above 0, at once otherwise.
class LookAtXZ : public platform::TreeAction {
public:
    platform::TransformVar target;
    float duration = 0.2f;

    void Fields(platform::TreeFields& f) override;
    void OnDefaults() override;
    platform::TreeStatus OnTick() override;
};

} // namespace Moru
