#pragma once
#include <memory>

#include "core/Singleton.h"

namespace Moru {

class SaveBossBattleData;

// The welfare system of the colony scene: the boss event's challenge quota, and the way
// to the blind box run's operations (the rules live with the run's record).
class WelfareSystem : public SingletonOfMono<WelfareSystem> {
public:
    std::shared_ptr<SaveBossBattleData> saveBossBattleData;

    // A fresh quota: the same reset a new boss window makes.
    void InitBossBattleData();
    // The record as new again, quota reset. For tools; the game never calls it.
    void ClearBossData();
    void InitBlindBoxData();
    void NextBlindBoxData();
    void ClearBlindBoxData();

    void OnCreate() override;
};

} // namespace Moru
