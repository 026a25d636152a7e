#pragma once
#include <memory>

#include "colony/IFood.h"
#include "engine/Component.h"
#include "platform/FracturedObject.h"

namespace Moru {

// A piece of a fractured model (soil block, plant, crystal, corpse) as the colony uses
// it: it carries its own carry state. Registered under the chunk type name, so every
// fractured template makes this class.
class CarryChunk : public engine::ComponentT<CarryChunk, platform::FracturedChunk>, public IFragment {
public:
    CarryState m_CarryState = CarryState::None;

    // The look of a dug-out piece: the renderer's second material in place of its first.
    void ChangeMat() { ShowSecondMaterial(); }

    engine::Transform* GetTransform() override { return transform(); }
    engine::GameObject* GetSceneObject() override { return gameObject(); }
    CarryState carryState() const override { return m_CarryState; }
    void SetCarryState(CarryState value) override { m_CarryState = value; }
    const std::shared_ptr<engine::Life>& LifeToken() const override { return engine::Object::LifeToken(); }
};

} // namespace Moru
