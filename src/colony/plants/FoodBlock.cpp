/*
 * Hands out a piece's transform or scene object while both the component and its game object are
 * alive; GetSceneObject answers null without the warning.
 */
#include "colony/plants/FoodBlock.h"

#include "engine/GameObject.h"
#include "engine/Log.h"

namespace Moru {

engine::Transform* FoodBlock::GetTransform() {
    if (!IsAlive() || !gameObject() || !gameObject()->IsAlive()) {
        engine::Log::Warn("this is null");
        return nullptr;
    }
    return transform();
}

engine::GameObject* FoodBlock::GetSceneObject() {
    if (!IsAlive() || !gameObject() || !gameObject()->IsAlive()) return nullptr;
    return gameObject();
}

} // namespace Moru
