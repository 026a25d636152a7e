#pragma once
#include <memory>

#include "colony/IFood.h"
#include "engine/Component.h"

namespace Moru {

// A ready-made piece placed inside a model (the plant models use it for their pieces).
class FoodBlock : public engine::ComponentT<FoodBlock>, public IFragment {
public:
    CarryState m_carryState = CarryState::None;

    // Null, with a warning, once the piece has been destroyed.
    engine::Transform* GetTransform() override;
    engine::GameObject* GetSceneObject() override;
    CarryState carryState() const override { return m_carryState; }
    void SetCarryState(CarryState value) override { m_carryState = value; }
    const std::shared_ptr<engine::Life>& LifeToken() const override { return engine::Object::LifeToken(); }
};

} // namespace Moru
