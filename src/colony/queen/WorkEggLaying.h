#pragma once
#include <deque>
#include <functional>
#include <memory>

#include <glm/vec3.hpp>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "save/records/SaveEggInfo.h"

namespace Moru {

class RoomQueenSystem;

// Work eggs hatch where the queen laid them: a short wait on the floor, a hatching time
// on the wall clock under a progress bar, then raised and bobbing until the player taps
// them; each tapped egg plays its hatch animation and becomes a free work ant.
class WorkEggLaying : public engine::ComponentT<WorkEggLaying> {
public:
    static constexpr int HatchSound = 10010;
    static constexpr int HatchNode = 2;

    engine::Ref<RoomQueenSystem> roomQueenSystem;
    int uiFingerId = 0;

    void Init(RoomQueenSystem* system);
    engine::Routine WaitHatch();
    engine::Routine HatchingTimeDown();
    // One pass of each routine.
    void WaitHatchPass();
    void HatchingTimeDownPass();
    void AddProgressBarUI(const SaveEggInfo& egg);
    void EggHatchAni(int eggId);
    void ShowFinger();
    // The tap on the queen room: true when it hit an egg and ready eggs began hatching.
    bool ClickHatchEgg();
    void ClickHatchAni(std::deque<std::shared_ptr<SaveEggInfo>> queue);
    void EggHatchShakeAni(std::shared_ptr<SaveEggInfo> egg, const glm::vec3& shakePos);
    void EggHatchComplete(std::shared_ptr<SaveEggInfo> egg);
    void HatchFinish(AntType antType);
    // Seconds a work egg hatches when it starts now: the egg-price row of the work ants + 1.
    static float HatchingTime(float current);

    // Shared with the hatchery's nests: a ready egg rises and bobs until it is tapped;
    // a tapped egg flies to its shake point, grows, shakes, flies to flyTo, shrinks away,
    // and `done` runs 3.3 s after the start.
    static void RaiseReadyEgg(engine::Transform* egg);
    static void PlayHatchSequence(engine::Transform* egg, const glm::vec3& shakePos, const glm::vec3& flyTo,
                                  std::function<void()> done);
};

} // namespace Moru
