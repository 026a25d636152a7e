#pragma once
#include <memory>

#include "core/Singleton.h"
#include "save/archive/SavePlayerData.h"
#include "save/records/FightRewardTypes.h"

namespace engine {
class FieldReader;
}

namespace Moru {

// The occupy war's scene-side manager: stamina that refills on the wall clock, the
// territory treasure with its two-hour rest, and stage questions.
class SaveOccupyMgr : public SingletonOfMono<SaveOccupyMgr> {
public:
    SaveOccupyMgr();

    float waitTime = 60.f; // seconds per stamina point
    int maxStamina = 10;

    const std::shared_ptr<SaveOccupyData>& SaveData() const { return saveData; }

    // Stamina brought up to date with the clock. A point comes at every waitTime
    // boundary since the last scheduled one; refilling never passes maxStamina.
    int RefreshStrength();
    // Spends a point for a start, a replay or a continue; false, with nothing spent, when
    // there is none.
    bool UseStrength();
    bool IsDefeatLevel(int stageId, int nodeId) const;
    int HighesttLevel() const { return saveData->maxLevel; }
    // Opens the territory treasure: two hours of rest and three item draws.
    UIRewardData GetTreasureReward();
    void SendSaveToServer();

    void ReadFields(const engine::FieldReader& fields) override;
    void OnUpdate() override;

private:
    std::shared_ptr<SaveOccupyData> saveData;
};

} // namespace Moru
