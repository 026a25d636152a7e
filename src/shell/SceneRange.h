#pragma once
#include <glm/vec3.hpp>

#include "platform/TreeNode.h"

namespace Moru {

// Tree condition: succeeds while the target is at least `range` from the unit, or, when
// it is closer, farther than `magnitude` from `centerPosition`. Distances are flat.
class SceneRange : public platform::TreeCondition {
public:
    platform::TransformVar target;
    platform::Vector3Var centerPosition;
    glm::vec3 targetPos{0.f};
    platform::FloatVar magnitude;
    float range = 2.5f;
    float sqrDistance = 0.f;

    void Fields(platform::TreeFields& f) override;
    void OnDefaults() override;
    void OnStart() override;
    platform::TreeStatus OnTick() override;
};

} // namespace Moru
