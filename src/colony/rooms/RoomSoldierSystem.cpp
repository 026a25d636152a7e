/*
 * Keeps the combat stats of the soldier room and shows its model with props over the places not
 * yet open. RefreshData reads the level from the current world's record, fills the stat fields and
 * then fires the change event; it runs from Init, at scene build and when a ranged-soldier buff
 * comes or goes. GetOneAntCE at level 0 reads those fields, so it is only as fresh as the last
 * refresh. GetCETotal is separate and sums heroes from the player's save.
 */
#include "colony/rooms/RoomSoldierSystem.h"

#include "colony/rooms/RoomProps.h"
#include "shell/entities/EntityExtension.h"
#include "engine/GameObject.h"
#include "events/FightEvents.h"
#include "events/FireEvent.h"
#include "events/RecordEvents.h"
#include "formulas/EquationUtility.h"
#include "save/archive/SavePlayerMgr.h"
#include "save/records/SaveWorldData.h"
#include "save/records/SaveWorldMgr.h"

namespace Moru {

// The model's children are its places in opening order: child n is active when n is below the
// saved count, so a count of 2 shows children 0 and 1 and hides the rest.
void RoomSoldierAntEntity::OnInit(const framework::UserData& userData) {
    EntityOther::OnInit(userData);
    saveData = &SaveWorldMgr::Instance().SaveData()->roomSoldierData;
    for (size_t n = 0; n < transform()->ChildCount(); ++n)
        transform()->Child(n)->gameObject()->SetActive(int(n) < saveData->count);
}

// Without a current world the level is 0, and RefreshData then computes the stats for level 0.
int RoomSoldierSystem::Level() const {
    auto world = SavePlayerMgr::Instance().GetCurWorldData();
    return world ? world->roomSoldierData.levelNum() : 0;
}

void RoomSoldierSystem::Init() {
    // Only the ranged-soldier buff changes the stats.
    auto refresh = [this](BuffType type) {
        if (type == BuffType::RemoteSoldierCE) RefreshData();
    };
    m_OnAddBuff.Subscribe<AddBuffEventArgs>([refresh](AddBuffEventArgs& e) { refresh(e.m_BuffType); });
    m_OnRemoveBuff.Subscribe<RemoveBuffEventArgs>(
        [refresh](RemoveBuffEventArgs& e) { refresh(e.m_BuffType); });
    RefreshData();
}

// The buff handlers hold a bare this, so both subscriptions must end before the system does.
void RoomSoldierSystem::OnDisabled() {
    m_OnAddBuff.Unsubscribe();
    m_OnRemoveBuff.Unsubscribe();
}

void RoomSoldierSystem::GenerateItems() {
    engine::Ref<RoomSoldierSystem> self(this);
    // One prop per closed place out of three: a count of 1 gives two props, 3 gives none. A
    // missing record counts as one open place, and the cap below keeps the loop within sunPos.
    const int props = std::max(0, 3 - (m_SaveData ? m_SaveData->count : 1));
    ShowRoomWithProps(
        ModelData(EntityExtension::GenerateSerialId(), ModelEntityId), SundriesEntityId, sunPos.data(),
        std::min(props, int(sunPos.size())),
        [self](framework::Entity* shown) {
            if (RoomSoldierSystem* room = self.Get(); room && shown)
                room->entity = dynamic_cast<RoomSoldierAntEntity*>(shown->Logic());
        },
        [self](SundriesEntity* prop) {
            if (RoomSoldierSystem* room = self.Get()) room->sundriesEntity.emplace_back(prop);
        });
}

void RoomSoldierSystem::RefreshData() {
    int lv = Level();
    m_CE = EquationUtility::GetSoldier_CE();
    m_ATK_Remote = EquationUtility::GetATK_Remote(lv);
    m_ATK_Short = EquationUtility::GetATK_Short(lv);
    m_HP_Remote = EquationUtility::GetHP_Remote(lv);
    m_HP_Short = EquationUtility::GetHP_Short(lv);
    m_DEF_Remote = EquationUtility::GetDEF_Remote(lv);
    m_DEF_Short = EquationUtility::GetDEF_Short(lv);
    // Fired last, so a listener that reads the stats finds the new values.
    FireEvent<CEChangeEventArgs>(this);
}

IdleNum RoomSoldierSystem::GetOneAntCE(bool isRemote, int level) const {
    // Level 0 is a marker for the room's current stats, not a level to compute; other levels go
    // through the formulas afresh and leave the fields untouched.
    if (level == 0)
        return isRemote ? EquationUtility::GetCE(m_ATK_Remote, m_DEF_Remote, m_HP_Remote)
                        : EquationUtility::GetCE(m_ATK_Short, m_DEF_Short, m_HP_Short);
    return isRemote ? EquationUtility::GetCE(EquationUtility::GetATK_Remote(level),
                                             EquationUtility::GetDEF_Remote(level),
                                             EquationUtility::GetHP_Remote(level))
                    : EquationUtility::GetCE(EquationUtility::GetATK_Short(level),
                                             EquationUtility::GetDEF_Short(level),
                                             EquationUtility::GetHP_Short(level));
}

IdleNum RoomSoldierSystem::GetCETotal() {
    IdleNum total;
    // Empty entries and heroes outside the line-up are skipped, so with nobody in it the total is
    // a default IdleNum.
    for (const auto& hero : SavePlayerMgr::Instance().SaveData()->specialAntData.antInfoList)
        if (hero && hero->isFightLst) total = total + EquationUtility::GetCE(hero->ATK, hero->DEF, hero->HP);
    m_CETotal = total;
    return m_CETotal;
}

} // namespace Moru
