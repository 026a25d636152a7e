#pragma once
#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/Ref.h"

namespace Moru {

// Keeps its object under the pointer, 10 units in front of the scene's main camera.
class FollowMouseObject : public engine::ComponentT<FollowMouseObject> {
public:
    void OnStart() override;
    void OnUpdate() override;

private:
    engine::Ref<engine::Camera> m_Camera;
};

} // namespace Moru
