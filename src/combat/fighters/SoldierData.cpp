/*
 * Turns a soldier's save record and the soldier room's stats into the numbers it fights with. The
 * constructors of both kinds call TakeRecord, which then runs the kind's own UpdateData.
 */
#include "combat/fighters/SoldierData.h"

#include "combat/CombatPorts.h"
#include "formulas/EquationUtility.h"

namespace Moru {

namespace {
void Apply(InsectBaseData& d, const IdleNum& hp, const IdleNum& atk, const IdleNum& def) {
    d.SetMaxHP(EquationUtility::GetHpAddition(hp, d.fightType));
    d.SetHP(d.MaxHP());
    d.SetATK(atk);
    d.SetDEF(def);
    // Divides the new maximum, so it must follow SetMaxHP: 100 HP with an m_ResumeHpTime of 20
    // gives 5.
    d.m_ResumeHp = d.MaxHP() / d.m_ResumeHpTime;
}
// The soldier room's stats of the kind, when the scene has the room.
void ApplyRoomStats(InsectBaseData& d, bool ranged) {
    IdleNum hp, atk, def;
    if (Port<IColonyRooms>::Get().SoldierStats(ranged, hp, atk, def)) Apply(d, hp, atk, def);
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
    // Runs here, not in the base constructor, where the virtual UpdateData would still be the
    // empty base version.
    if (saveData && update) TakeRecord();
}

void ShortAntData::UpdateData() {
    m_IsRemote = false;
    ApplyRoomStats(*this, false);
}

RemoteAntData::RemoteAntData(int serialId, int entityId, FightType fightType,
                             std::shared_ptr<SaveSoldierAntDataBase> record)
    : SoldierBaseData(serialId, entityId, fightType, std::move(record)) {
    if (saveData) TakeRecord();
}

void RemoteAntData::UpdateData() {
    m_IsRemote = true;
    ApplyRoomStats(*this, true);
}

} // namespace Moru
