#pragma once
#include <string>

#include <glm/vec3.hpp>

#include "core/GameEnums.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "platform/SplinePath.h"

namespace Moru {

// One step of a walk through the nest: along a scene path in a direction, or a free walk
// on the navigation mesh to a point.
struct PathInfo {
    int id = 0;
    std::string name;
    int dir = 0;
    engine::Ref<platform::SplinePath> pathEnt;
    int nodeID = 0;
    PathType pathType = PathType::SplinePath;
    glm::vec3 targetPos{0.f};
    engine::Ref<engine::Transform> targetTr;

    int NodeID() const { return nodeID; }
    void SetNodeID(int value) { nodeID = value; }
    glm::vec3 TargetPos() const { return targetPos; }
    void SetTargetPos(const glm::vec3& value) { targetPos = value; }
};

} // namespace Moru
