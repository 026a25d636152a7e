#pragma once
#include <memory>

#include "core/Singleton.h"
#include "save/archive/SavePlayerData.h"
#include "save/records/SaveWorldData.h"

namespace Moru {

// The usual way to the root record: the current world, the id counter, the model ids
// of ordinary ants, soldier counts and two shop tests.
class SavePlayerMgr : public Singleton<SavePlayerMgr> {
public:
    int WorldId() const { return saveData->curWorldId; }
    void SetWorldId(int id) { saveData->curWorldId = id; }
    const std::shared_ptr<SavePlayerData>& SaveData() const { return saveData; }
    // The save's root record.
    static SavePlayerData& Root() { return *Instance().SaveData(); }
    // Whoever replaces the archive's root sets this too.
    void SetSaveData(std::shared_ptr<SavePlayerData> data) { saveData = std::move(data); }

    // The current world's record, made on first request.
    std::shared_ptr<SaveWorldData> GetCurWorldData();
    // None for a world never entered; nothing is made.
    std::shared_ptr<SaveWorldData> GetWorldData(int worldId) const;
    void CreateWorldData(int worldId);

    // The next unique id (the first is 1).
    int GetNewId() { return ++saveData->newId; }
    int GetWorkAntModelId() const { return 1002; }
    int GetShortSoldierModelId() const { return 1020; }
    int GetRemoteSoldierModelId() const { return 1021; }

    // Bag shortcuts: honeydew (item 401) and diamonds (item 412).
    int HoneydewNum() const;
    void AddDiamond(int num);
    void UseHoneydew(int num);
    void AddHoneydew(int num); // nothing for 0 or less

    SaveSoldierAntData& GetSholdierData() { return saveData->fightData.saveSoldierAntData; }
    int GetShortSoldierNum() const;
    int GetRemoteSoldierNum() const;
    int GetTotalShortSoldierNum() const;  // healthy and wounded
    int GetTotalRemoteSoldierNum() const; // healthy and wounded
    int GetTotalSoldierNum() const { return GetTotalRemoteSoldierNum() + GetTotalShortSoldierNum(); }
    void AddSoldierMoveRate(float num) { saveData->AntSoldierMoveSpeedRate += num; }

    bool IsAnyMonthlyCardGet() const;
    bool isLimitedOfferGetOver() const;

private:
    friend class Singleton<SavePlayerMgr>;
    SavePlayerMgr();
    std::shared_ptr<SavePlayerData> saveData;
};

} // namespace Moru
