#include "combat/fighters/SoldierData.h"

#include "colony/rooms/RoomSoldierSystem.h"
#include "formulas/EquationUtility.h"

namespace Moru {

namespace {
// The soldier room of the scene, when there is one.
RoomSoldierSystem* Room() {
    return RoomSoldierSystem::Existing();
}

void Apply(InsectBaseData& d, const IdleNum& hp, const IdleNum& atk, const IdleNum& def) {
    d.SetMaxHP(EquationUtility::GetHpAddition(hp, d.fightType));
    d.SetHP(d.MaxHP());
    d.SetATK(atk);
    d.SetDEF(def);
    d.m_ResumeHp = d.MaxHP() / d.m_ResumeHpTime;
}
} // namespace

void SoldierBaseData::TakeRecord() {
    SetPosition(saveData->pos);
    saveData->entityId = SerialId();
    UpdateData();
}

ShortAntData::ShortAntData(int serialId, int entityId, FightType fightType,
                           std::shared_ptr<SaveSoldierAntDataBase> record, bool update)
    : SoldierBaseData(serialId, entityId, fightType, std::move(record)) {
    if (saveData && update) TakeRecord();
}

void ShortAntData::UpdateData() {
    m_IsRemote = false;
    if (RoomSoldierSystem* room = Room())
        Apply(*this, room->m_HP_Short, room->m_ATK_Short, room->m_DEF_Short);
}

RemoteAntData::RemoteAntData(int serialId, int entityId, FightType fightType,
                             std::shared_ptr<SaveSoldierAntDataBase> record)
    : SoldierBaseData(serialId, entityId, fightType, std::move(record)) {
    if (saveData) TakeRecord();
}

void RemoteAntData::UpdateData() {
    m_IsRemote = true;
    if (RoomSoldierSystem* room = Room())
        Apply(*this, room->m_HP_Remote, room->m_ATK_Remote, room->m_DEF_Remote);
}

} // namespace Moru
