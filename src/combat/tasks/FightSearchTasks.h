#pragma once
#include <glm/vec3.hpp>

#include "engine/Ref.h"
#include "platform/MovementTasks.h"
#include "platform/TreeNode.h"
#include "platform/TreeValues.h"

namespace Moru {

class InsectBaseEntity;

// The unit of `list` nearest to `from` in x and z among those standing strictly inside the
// ground rectangle r (the first of equals), with its squared ground distance in
// sqrDistance; null when nobody is inside. `inside` is left holding every unit inside (the
// caller keeps it for its capacity) and the result points into it.
const engine::Ref<engine::Transform>* NearestInGroundRect(const platform::TransformList& list,
                                                          const platform::Rect& r, const glm::vec3& from,
                                                          platform::TransformList& inside,
                                                          float& sqrDistance);

// Picks the nearest candidate that has not been picked more often than the limit
// (preferring melee candidates when asked) and counts the pick on the candidate's stats
// record; when every candidate is over the limit one is drawn at random instead.
class SearchFightingObject : public platform::TreeAction {
public:
    platform::TransformListVar targets;
    platform::TransformVar target;
    bool firstShort = true;
    int maxATKTargetNum = 5;

    void Fields(platform::TreeFields& f) override;
    void OnDefaults() override;
    void OnStart() override;
    platform::TreeStatus OnTick() override;

private:
    platform::TransformListPtr m_List;
    engine::Ref<InsectBaseEntity> m_Entity;
    platform::TransformList m_Candidates;
};

// Draws a ranged candidate under the limit (its pick is counted); with none, any present
// candidate, uncounted. Distance plays no part.
class SearchRemotePriorityObject : public platform::TreeAction {
public:
    platform::TransformListVar targets;
    platform::TransformVar target;
    int maxATKTargetNum = 5;

    void Fields(platform::TreeFields& f) override;
    void OnDefaults() override;
    void OnStart() override;
    platform::TreeStatus OnTick() override;

private:
    platform::TransformListPtr m_List;
    platform::TransformList m_Candidates;
};

// The nearest candidate (in x and z) standing strictly inside a rectangle of the ground;
// fails, leaving `target` as it was, when nobody is inside.
class FindInvadeRectRange : public platform::TreeCondition {
public:
    platform::TransformListVar targets;
    platform::TransformVar target;
    platform::Rect rangeRect;

    void Fields(platform::TreeFields& f) override;
    void OnDefaults() override;
    platform::TreeStatus OnTick() override;

private:
    platform::TransformList m_Inside;
};

// Walks the unit to an item lying in the battle scene, waits there and hands the item to
// the battle mode that collects scene items; fails once the item is gone.
class SearchSceneItem : public platform::NavMovementTask {
public:
    platform::TransformVar sceneItem;
    float waitTime = 1.f;

    void Fields(platform::TreeFields& f) override;
    void OnDefaults() override;
    void OnStart() override;
    platform::TreeStatus OnTick() override;

private:
    engine::Ref<InsectBaseEntity> m_Entity;
    float m_Countdown = 0.f;
    glm::vec3 m_ItemPos{0.f};
};

} // namespace Moru
