#pragma once
#include <memory>

#include "core/Singleton.h"
#include "save/archive/SavePlayerData.h"

namespace Moru {

// The daily adventure run's record: ending a run and the cloud copy. The enemy formulas
// of the run live with the hero roster (SaveSpecialAntMgr).
class SaveAdventureMgr : public Singleton<SaveAdventureMgr> {
public:
    const std::shared_ptr<SaveAdventureData>& SaveData() const { return saveData; }

    // Ends the run; the line-up and the run's start values stay.
    void ClearData();
    void SendSaveToServer();

private:
    friend class Singleton<SaveAdventureMgr>;
    SaveAdventureMgr();

    std::shared_ptr<SaveAdventureData> saveData;
};

} // namespace Moru
