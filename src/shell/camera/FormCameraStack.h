#pragma once

namespace engine {
class Camera;
}

namespace Moru {

// Puts the form camera (the launcher's "UI Camera") over a scene camera, once, so the
// forms stay on top of what it films.
void StackFormCamera(engine::Camera* camera);

} // namespace Moru
