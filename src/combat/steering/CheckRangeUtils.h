#pragma once
#include <glm/vec3.hpp>

#include "engine/Transform.h"

namespace Moru {

// Whether a target stands inside an attack's shape.
class CheckRangeUtils {
public:
    // A box ahead of the attacker, forwardDistance long, 2 x with wide (with is the
    // half-width), reaching 1 unit behind the attacker's position.
    static bool CheckRectangleRange(const engine::Transform* attacker, const engine::Transform* targetTr,
                                    float forwardDistance, float with);
    // A box centred on the attacker, forwardDistance long and with wide; a target exactly
    // abeam is out.
    static bool CheckRectangleMiddleRange(const engine::Transform* attacker,
                                          const engine::Transform* targetTr, float forwardDistance,
                                          float with);
    // 3D distance at most radius.
    static bool CheckCircleRange(const engine::Transform* startTr, const engine::Transform* target,
                                 float radius);
    // Within angle/2 of the attacker's forward and closer than radius.
    static bool CheckSectorRange(const engine::Transform* attacker, const engine::Transform* attacked,
                                 float radius, float angle);
    // Screen-plane rectangles: d = attacker - target.
    static bool CheckRectangleRange2(const glm::vec3& worldAttacker, const glm::vec3& uiTarget,
                                     float forwardDistance, float with);
    static bool CheckRectangleMiddleRange2(const glm::vec3& worldAttacker, const glm::vec3& uiTarget,
                                           float forwardDistance, float with);
    static bool CheckRectangleMiddleRange2(const engine::Transform* worldAttacker,
                                           const engine::Transform* uiTarget, float forwardDistance,
                                           float with);
    // In front of the main camera and inside its viewport (edges excluded).
    static bool CheckEnemyIsView(const engine::Transform* targetTr);
};

} // namespace Moru
