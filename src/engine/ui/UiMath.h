#pragma once
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

class Camera;
class Canvas;
class GameObject;
class RectTransform;

// Conversions between screen pixels and widget space. A null camera means an overlay
// canvas, whose world space is the screen in pixels.
class UiMath {
public:
    // Screen point -> point in rect's local space, on the rect's plane. False, with
    // local = (0, 0), when the view ray runs parallel to the plane or it lies behind the camera,
    // or when a zero scale leaves the rect no area.
    static bool ScreenToLocal(const RectTransform& rect, glm::vec2 screen, const Camera* camera,
                              glm::vec2& local);
    static bool ScreenToWorld(const RectTransform& rect, glm::vec2 screen, const Camera* camera,
                              glm::vec3& world);
    static glm::vec2 WorldToScreen(const Camera* camera, const glm::vec3& world);
    // Screen point -> point in the root canvas's rect space (origin at its centre).
    static bool ScreenToCanvas(const Canvas& canvas, glm::vec2 screen, glm::vec2& canvasPoint);
    // Whether a screen point lies inside the rect.
    static bool RectContainsScreenPoint(const RectTransform& rect, glm::vec2 screen, const Camera* camera);
    // Camera to convert with for a widget: its root canvas's event camera.
    static Camera* CameraFor(const GameObject* widget);
};

} // namespace engine
