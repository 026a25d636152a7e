#pragma once
#include <string>

#include <glm/vec3.hpp>

#include "platform/MovementTasks.h"
#include "platform/TreeNode.h"
#include "platform/TreeValues.h"

namespace Moru {

// The first unit of the first non-empty group (01, 02, 03) strictly closer than
// magnitude, and with lineOfSight only one the ray from the owner hits first.
class WithinDistanceMoreTargets : public platform::TreeCondition {
public:
    float magnitude = 0.f;
    bool lineOfSight = false;
    std::string targetTag;
    platform::TransformVar target;
    bool dynamicTargets = false;
    float sqrMagnitude = 0.f;
    platform::TransformList m_targetLst;
    platform::TransformListVar targetGroup01;
    platform::TransformListVar targetGroup02;
    platform::TransformListVar targetGroup03;
    glm::vec3 direction{0.f};

    void Fields(platform::TreeFields& f) override;
    void OnLoad() override { sqrMagnitude = magnitude * magnitude; }
    platform::TreeStatus OnTick() override;

private:
    bool TryGroup(const platform::TransformListPtr& group);
};

// The unit nearest the owner on the ground among those strictly inside rangeRect
// (x and z). The rectangle is a value or a tree variable, so a battle can move it from
// level to level ("FightRect").
class WithinRectRange : public platform::TreeCondition {
public:
    float magnitude = 0.f;
    platform::RectVar rangeRect;
    platform::TransformVar target;
    float sqrMagnitude = 0.f;
    platform::TransformListVar targets;
    platform::TransformList inRangeLst;

    void Fields(platform::TreeFields& f) override;
    void OnDefaults() override { inRangeLst.clear(); }
    platform::TreeStatus OnTick() override;
};

// The first scene item of the running path-run occupy mode within magnitude; fails in
// every other battle, which has no items to pick.
class WithinSceneItem : public platform::TreeCondition {
public:
    platform::TransformVar sceneItem;
    float magnitude = 10.f;

    void Fields(platform::TreeFields& f) override;
    void OnDefaults() override { magnitude = 10.f; }
    platform::TreeStatus OnTick() override;
};

// Switched off: logs and fails on every evaluation.
class WithinOccupyFighting : public platform::TreeCondition {
public:
    float magnitude = 5.f;
    platform::TransformListVar targets;
    glm::vec3 direction{0.f};
    platform::TransformList m_targetLst;

    void Fields(platform::TreeFields& f) override;
    void OnDefaults() override { magnitude = 5.f; }
    platform::TreeStatus OnTick() override;
};

// Walks the unit to the current level's battle point of the path-run occupy mode (with
// a fresh random offset each time it arrives); always running. Outside that mode the
// unit stays put.
class GOToLevelCenter : public platform::NavMovementTask {
public:
    glm::vec3 targetPos{0.f};

    void Fields(platform::TreeFields& f) override;
    void OnStart() override;
    platform::TreeStatus OnTick() override;

private:
    void Aim();
};

// Registers the four conditions and the walk under their class names.
void RegisterFightRangeConditions();

} // namespace Moru
