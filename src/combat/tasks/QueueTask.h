#pragma once
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/Ref.h"
#include "platform/MovementTasks.h"
#include "platform/TreeValues.h"

namespace Moru {

class InsectBaseEntity;

// Walks a group of soldiers to a shared target where they pile up: an ant stops at the
// target or close behind one that has stopped. An ant that comes near an enemy leaves
// for the defence. Always running.
class Queue : public platform::GroupMovementTask {
public:
    platform::FloatVar neighborDistance{10.f};
    platform::FloatVar separationDistance{2.f};
    platform::FloatVar maxQueueAheadDistance{2.f};
    platform::FloatVar maxQueueRadius{20.f};
    platform::FloatVar slowDownSpeed{0.15f};
    platform::ObjectVar targetGameobject;
    platform::TransformListVar AgentsLst;
    platform::TransformListVar EnemysLst;
    std::string paramaterName = "AnimCondition";
    float magnitude = 1.f;
    float magnitudeSqr = 1.f;
    std::vector<bool> moveState;
    std::vector<engine::Ref<InsectBaseEntity>> m_Entitys;
    bool isStart = false;

    void Fields(platform::TreeFields& f) override;
    void OnDefaults() override;
    void OnStart() override;
    platform::TreeStatus OnTick() override;

    // Moves the target object to the point and sets every ant walking to it again.
    void SetTarget(const glm::vec3& point);

private:
    // Takes the group from the list; false when there is none.
    bool Build();
    void Stop(size_t i, bool atOwnPosition);
    platform::TransformList m_Scratch;
};

} // namespace Moru
