#pragma once
#include <glm/vec3.hpp>

namespace engine {

// A half-line from origin along a unit direction; cameras make them, physics casts them.
struct Ray {
    glm::vec3 origin{0.f};
    glm::vec3 direction{0.f, 0.f, 1.f};
    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

} // namespace engine
