/*
 * Takes the main camera once at start, then moves the object to the pointer's world point on each
 * update.
 */
#include "shell/input/FollowMouseObject.h"

#include "engine/Input.h"
#include "engine/Transform.h"

namespace Moru {

void FollowMouseObject::OnStart() {
    m_Camera = engine::Cameras::Main();
}

void FollowMouseObject::OnUpdate() {
    // Without a live camera the object stays where it is.
    const engine::Camera* camera = m_Camera.Get();
    if (!camera) return;
    const glm::vec2 pointer = engine::Input::PointerPosition();
    transform()->SetPosition(camera->ScreenToWorld({pointer.x, pointer.y, 10.f}));
}

} // namespace Moru
