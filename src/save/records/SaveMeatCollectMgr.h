#pragma once
#include <memory>

#include "core/IdleNum.h"
#include "core/Singleton.h"
#include "events/EventSubscription.h"
#include "save/archive/SavePlayerData.h"
#include "save/records/SaveMeatCollectData.h"

namespace Moru {

// The corpses of the current world that still wait to be carried home as meat.
class SaveMeatCollectMgr : public Singleton<SaveMeatCollectMgr> {
public:
    const std::shared_ptr<SaveMeatCollectData>& SaveData() const { return saveData; }

    // A new corpse entry at its defaults; the killing side fills it in.
    std::shared_ptr<SaveMonsterDeadData> CreateNewData();
    void RemoveDeadUserData(const std::shared_ptr<SaveMonsterDeadData>& data);
    // True when no corpse at that nest position still blocks it from refilling.
    bool CheckPosCarryFinish(int nestPosId) const;
    // The joint-carry target (0 or 1) no corpse is taken to; -1 when both are taken.
    int GetFreeUnionCarryTargetPos() const;
    void SendSaveToServer();
    void RebornInit();

private:
    friend class Singleton<SaveMeatCollectMgr>;
    SaveMeatCollectMgr();

    std::shared_ptr<SaveMeatCollectData> saveData;
    std::shared_ptr<SavePlayerData> playerData;
    IdleNum m_OneMeatNeedFood;
    EventSubscription m_OnReborn;
};

} // namespace Moru
