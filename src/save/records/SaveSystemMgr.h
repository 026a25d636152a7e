#pragma once
#include <memory>

#include "core/GameEnums.h"
#include "core/Singleton.h"
#include "save/archive/SavePlayerData.h"

namespace Moru {

// Which features are open. Entries only ever go from locked to open.
class SaveSystemMgr : public Singleton<SaveSystemMgr> {
public:
    void UnlockSystem(SystemType type);
    bool IsUnlockState(SystemType type) const;
    // Opens the features that belong to the current world.
    void UnLockByWorld();
    // Brings an older save up to date: the world rule, then the guide rule.
    void OldPlayerUnlockSystem();

private:
    friend class Singleton<SaveSystemMgr>;
    SaveSystemMgr();
    std::shared_ptr<SavePlayerData> saveData;
};

} // namespace Moru
