#pragma once
#include <vector>

#include "colony/IFood.h"
#include "engine/Ref.h"
#include "platform/MovementTasks.h"
#include "platform/TreeValues.h"

namespace Moru {

class PlantsCollectSystem;

// Success with `target` set to the next piece of the plant being harvested; failure
// when no plant has one.
class HavaPlantFragment : public platform::TreeCondition {
public:
    platform::TransformVar target;
    engine::Ref<IFragment> foodFragment;

    void Fields(platform::TreeFields& f) override { f("target", target); }
    platform::TreeStatus OnTick() override;
};

// Walks to a plant piece and faces it; a free piece met on the way is taken at once.
class MoveToPlantFragment : public platform::NavMovementTask {
public:
    platform::TransformVar target;
    platform::FloatVar rotationEpsilon{0.5f};
    bool onlyY = true;
    // Pieces met this frame; read only within the tick that fills it.
    std::vector<IFragment*> m_FcLst;
    engine::Ref<engine::Transform> m_Transform;
    engine::Ref<IFragment> m_FoodFragment;
    float offsetY = 0.f;
    engine::Ref<PlantsCollectSystem> m_Control;

    void Fields(platform::TreeFields& f) override;
    void OnDefaults() override;
    void OnStart() override;
    platform::TreeStatus OnTick() override;

    // The point at the arrive distance from the piece on the mover's side; the mover's
    // own position without a target.
    glm::vec3 ApproachPoint() const;
};

// Eats the target piece for eatTime seconds while it shrinks to half its size; then the
// piece is the plant's no more. Cut short, the piece is free again.
class EatPlant : public platform::TreeAction {
public:
    platform::TransformVar target;
    float eatTime = 3.f;
    float curEatTime = 0.f;
    engine::Ref<IFragment> m_FoodFragment;

    void Fields(platform::TreeFields& f) override;
    void OnDefaults() override;
    void OnStart() override;
    platform::TreeStatus OnTick() override;
    void OnEnd() override;
};

} // namespace Moru
