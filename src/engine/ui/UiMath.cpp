/*
 * Converts between screen points, world points and a rect's local space. The base is
 * ScreenToWorld, which meets a view ray with the rect's plane; ScreenToLocal adds the change to
 * local space, and the canvas and containment tests build on that. The camera passed must be the
 * one the rect is seen through, with null for overlay space.
 */
#include "engine/ui/UiMath.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

bool UiMath::ScreenToWorld(const RectTransform& rect, glm::vec2 screen, const Camera* camera,
                           glm::vec3& world) {
    glm::vec3 planePoint = rect.position();
    glm::vec3 normal = rect.forward();
    Ray ray;
    if (camera) {
        ray = camera->ScreenRay(screen);
    } else {
        // Overlay space: the screen itself, viewed straight along +z.
        ray.origin = {screen.x, screen.y, planePoint.z - 1000.f};
        ray.direction = {0.f, 0.f, 1.f};
    }
    float denom = glm::dot(normal, ray.direction);
    // The dot product of normal and ray nears zero as the ray runs along the plane; dividing by it
    // would throw the hit far away.
    if (std::abs(denom) < 1e-6f) return false;
    float t = glm::dot(planePoint - ray.origin, normal) / denom;
    // Only a camera has a behind. On a tilted overlay rect the plane may pass before the ray's
    // start, and a negative t is still a valid hit.
    if (camera && t < 0.f) return false;
    world = ray.GetPoint(t);
    return true;
}

namespace {
// Scaled to zero on an axis (by itself or an ancestor), the rect covers no area: every
// point would map back onto its collapsed axis, so it holds none.
bool RectCollapsed(const RectTransform& rect) {
    glm::vec3 origin = rect.LocalToWorld(glm::vec3(0.f));
    glm::vec3 x = rect.LocalToWorld(glm::vec3(1.f, 0.f, 0.f)) - origin;
    glm::vec3 y = rect.LocalToWorld(glm::vec3(0.f, 1.f, 0.f)) - origin;
    // The cross product's length is the area spanned by the two axes. Comparing it with the
    // product of their lengths makes the limit relative, so a tiny but even scale still counts as
    // having area, while a zero axis gives 0 <= 0.
    return glm::length(glm::cross(x, y)) <= 1e-6f * glm::length(x) * glm::length(y);
}
} // namespace

bool UiMath::ScreenToLocal(const RectTransform& rect, glm::vec2 screen, const Camera* camera,
                           glm::vec2& local) {
    glm::vec3 world;
    if (RectCollapsed(rect) || !ScreenToWorld(rect, screen, camera, world)) {
        local = glm::vec2(0.f);
        return false;
    }
    local = glm::vec2(rect.WorldToLocal(world));
    return true;
}

// In overlay space world x and y already are pixels, so only z is dropped.
glm::vec2 UiMath::WorldToScreen(const Camera* camera, const glm::vec3& world) {
    return camera ? glm::vec2(camera->WorldToScreen(world)) : glm::vec2(world);
}

bool UiMath::ScreenToCanvas(const Canvas& canvas, glm::vec2 screen, glm::vec2& canvasPoint) {
    Canvas* root = canvas.Root();
    RectTransform* rt = root->rectTransform();
    if (!rt) {
        canvasPoint = glm::vec2(0.f);
        return false;
    }
    return ScreenToLocal(*rt, screen, root->EventCamera(), canvasPoint);
}

bool UiMath::RectContainsScreenPoint(const RectTransform& rect, glm::vec2 screen, const Camera* camera) {
    glm::vec2 local;
    // When the conversion fails the rect is not asked, so the zero point written to local cannot
    // count as a hit.
    return ScreenToLocal(rect, screen, camera, local) && rect.rect().Contains(local);
}

Camera* UiMath::CameraFor(const GameObject* widget) {
    // No widget or no canvas above it gives null, which the other conversions take as overlay
    // space.
    Canvas* c = widget ? widget->FindInParents<Canvas>() : nullptr;
    return c ? c->EventCamera() : nullptr;
}

} // namespace engine
