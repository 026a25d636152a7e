/*
 * Converts between world points, screen points and local points of UI rectangles, using the 3D
 * camera for the world side and the canvas's event camera for the UI side.
 */
#include "shell/scenes/SceneWorldUtils.h"

#include "engine/Camera.h"
#include "engine/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiMath.h"

namespace Moru {

glm::vec3 SceneWorldUtils::GetSceenPointFrom3D(const engine::Camera& camera3D, const glm::vec3& worldPoint,
                                               const engine::Camera* canvasCamera,
                                               const engine::Canvas& parentCanvas) {
    (void)canvasCamera;
    const glm::vec3 screen = camera3D.WorldToScreen(worldPoint);
    // Stays (0, 0) when the canvas has no rectangle.
    glm::vec2 local(0.f);
    if (const engine::RectTransform* rect = parentCanvas.rectTransform())
        engine::UiMath::ScreenToLocal(*rect, glm::vec2(screen), parentCanvas.EventCamera(), local);
    return {local.x, local.y, 0.f};
}

glm::vec3 SceneWorldUtils::GetClickWorldPointFromScreen(const engine::Camera& camera3D,
                                                        const glm::vec3& screenPoint, float offsetZ) {
    // The z of screenPoint is not read; the depth comes from the camera's world z. A camera at z
    // -10 with offsetZ 15 gives a depth of 5.
    const float depth = camera3D.transform()->position().z + offsetZ;
    return camera3D.ScreenToWorld({screenPoint.x, screenPoint.y, depth});
}

glm::vec3 SceneWorldUtils::ScreenPointToLocalPoint(const glm::vec2& screenPoint,
                                                   const engine::RectTransform& parentRect,
                                                   const engine::Canvas& canvas) {
    glm::vec2 local(0.f);
    // On a miss zero is returned outright, so whatever the conversion left in local is not used.
    if (!engine::UiMath::ScreenToLocal(parentRect, screenPoint, canvas.EventCamera(), local))
        return {0.f, 0.f, 0.f};
    return {local.x, local.y, 0.f};
}

} // namespace Moru
