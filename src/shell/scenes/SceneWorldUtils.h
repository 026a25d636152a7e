#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {
class Camera;
class Canvas;
class RectTransform;
} // namespace engine

namespace Moru {

// Conversions between the 3D world, the screen and form rectangles. Results have z 0
// unless said otherwise.
class SceneWorldUtils {
public:
    // The world point's screen point through camera3D, as a local point of the canvas's
    // own rectangle seen by the canvas's camera. canvasCamera is not read.
    static glm::vec3 GetSceenPointFrom3D(const engine::Camera& camera3D, const glm::vec3& worldPoint,
                                         const engine::Camera* canvasCamera,
                                         const engine::Canvas& parentCanvas);
    // The world point under the screen point at a view depth of the camera's world z
    // plus offsetZ.
    static glm::vec3 GetClickWorldPointFromScreen(const engine::Camera& camera3D,
                                                  const glm::vec3& screenPoint, float offsetZ);
    // The local point of the parent rectangle under the screen point, seen by the
    // canvas's camera; (0, 0) when the screen ray misses the rectangle's plane.
    static glm::vec3 ScreenPointToLocalPoint(const glm::vec2& screenPoint,
                                             const engine::RectTransform& parentRect,
                                             const engine::Canvas& canvas);
};

} // namespace Moru
