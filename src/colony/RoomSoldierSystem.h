#pragma once
#include <functional>

#include "core/IdleNum.h"
#include "save/records/SaveRoomData.h"
#include "shell/ISystem.h"

namespace Moru {

// The soldier room: the stats of melee and ranged soldiers for its level. The colony's
// room issue brings its model, upgrades and boosts; this much the soldiers need.
class RoomSoldierSystem : public BaseSystem<RoomSoldierSystem, SaveRoomSoldierData> {
public:
    IdleNum m_ATK_Short, m_ATK_Remote;
    IdleNum m_HP_Short, m_HP_Remote;
    IdleNum m_DEF_Short, m_DEF_Remote;

    void BuildScene(std::function<void(int)> callback) override;
    void Init() override { RefreshData(); }
    // Recomputes the stats from the room's level and announces the change.
    void RefreshData();
    // One soldier's combat power at a room level; level 0 uses the room's current stats.
    IdleNum GetOneAntCE(bool isRemote, int level) const;
    // Every healthy soldier's combat power together.
    IdleNum GetCETotal() const;
    int Level() const;
};

} // namespace Moru
