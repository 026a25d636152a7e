/*
 * Derives soldier stats from the room level and turns them into combat power. RefreshData fills
 * the cached stats, which GetOneAntCE uses for level 0 and GetCETotal multiplies by the soldier
 * counts. The cache therefore has to be refreshed after a level change, before either is asked.
 */
#include "colony/RoomSoldierSystem.h"

#include "formulas/EquationUtility.h"
#include "events/FightEvents.h"
#include "events/FireEvent.h"
#include "save/archive/SavePlayerMgr.h"
#include "save/records/SaveWorldData.h"

namespace Moru {

// Read from the current world rather than m_SaveData; without a world the level is 0.
int RoomSoldierSystem::Level() const {
    auto world = SavePlayerMgr::Instance().GetCurWorldData();
    return world ? world->roomSoldierData.levelNum() : 0;
}

void RoomSoldierSystem::BuildScene(std::function<void(int)> callback) {
    if (auto world = SavePlayerMgr::Instance().GetCurWorldData()) m_SaveData = &world->roomSoldierData;
    RefreshData();
    StartWaitLoad(std::move(callback));
}

void RoomSoldierSystem::RefreshData() {
    int lv = Level();
    m_ATK_Short = EquationUtility::GetATK_Short(lv);
    m_ATK_Remote = EquationUtility::GetATK_Remote(lv);
    m_HP_Short = EquationUtility::GetHP_Short(lv);
    m_HP_Remote = EquationUtility::GetHP_Remote(lv);
    m_DEF_Short = EquationUtility::GetDEF_Short(lv);
    m_DEF_Remote = EquationUtility::GetDEF_Remote(lv);
    // Fired last, so listeners that read the stats find the new values.
    FireEvent<CEChangeEventArgs>(this);
}

IdleNum RoomSoldierSystem::GetOneAntCE(bool isRemote, int level) const {
    if (level == 0)
        return isRemote ? EquationUtility::GetCE(m_ATK_Remote, m_DEF_Remote, m_HP_Remote)
                        : EquationUtility::GetCE(m_ATK_Short, m_DEF_Short, m_HP_Short);
    return isRemote ? EquationUtility::GetCE(EquationUtility::GetATK_Remote(level), EquationUtility::GetDEF_Remote(level),
                                             EquationUtility::GetHP_Remote(level))
                    : EquationUtility::GetCE(EquationUtility::GetATK_Short(level), EquationUtility::GetDEF_Short(level),
                                             EquationUtility::GetHP_Short(level));
}

IdleNum RoomSoldierSystem::GetCETotal() const {
    // Two ranged soldiers of power 50 and three melee of power 40 give 2 x 50 + 3 x 40 = 220.
    SaveSoldierAntData& soldiers = SavePlayerMgr::Instance().GetSholdierData();
    return GetOneAntCE(true, 0) * soldiers.GetRemoteNum() + GetOneAntCE(false, 0) * soldiers.GetShortNum();
}

} // namespace Moru
