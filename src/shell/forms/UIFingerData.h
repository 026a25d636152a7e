#pragma once
#include <glm/vec3.hpp>

namespace Moru {

// The open data of the pointing finger form (402): a finger over a world point.
struct UIFingerData {
    bool isLand = false;
    glm::vec3 pos{0.f};
    glm::vec3 offest{0.f}; // screen offset
    int directionId = 0;
};

} // namespace Moru
