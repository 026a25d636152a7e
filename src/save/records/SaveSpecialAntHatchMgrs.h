#pragma once
#include <memory>

#include "core/Singleton.h"
#include "save/archive/SavePlayerData.h"

namespace Moru {

// Hero eggs in stock and in nests, the ten-egg check and the star a hatched hero starts
// with.
class SaveSpecialAntHatchInfoMgr : public Singleton<SaveSpecialAntHatchInfoMgr> {
public:
    EggSpecialType currentEggType = EggSpecialType::normal; // the kind chosen in the hatch form

    const std::shared_ptr<SaveSpecialAntHatchInfo>& SaveData() const { return saveData; }

    int GetTotalEggNumByType(EggSpecialType eggSpecialType) const;
    int GetCurrentEggNum() const { return GetTotalEggNumByType(currentEggType); }
    bool IsFullTen() const { return GetTotalEggNumByType(EggSpecialType::normal) >= 10; }
    // Legend heroes start at 3 stars until the occupy war has 16 stages completed, then
    // at 4; the others by quality: Rare 1, Epic 2, Myth 8. A hero without a quality
    // starts at the lowest star, 1.
    int GetInitStar(QualityType qualityType) const;

private:
    friend class Singleton<SaveSpecialAntHatchInfoMgr>;
    SaveSpecialAntHatchInfoMgr();

    std::shared_ptr<SavePlayerData> m_Root;
    std::shared_ptr<SaveSpecialAntHatchInfo> saveData;
};

// The hatch record's cloud copy.
class SaveSpecialAntHatchMgr : public Singleton<SaveSpecialAntHatchMgr> {
public:
    const std::shared_ptr<SaveSpecialAntHatchInfo>& SaveData() const { return saveData; }
    void SendSaveToServer();

private:
    friend class Singleton<SaveSpecialAntHatchMgr>;
    SaveSpecialAntHatchMgr();

    std::shared_ptr<SaveSpecialAntHatchInfo> saveData;
};

} // namespace Moru
