/*
 * Gives access to the fight record of the player save and runs the ant-soul slots of the current
 * world. SetSoldierSoul puts a soldier in a free slot with a finish time; from there the slot
 * either turns into souls or its soldier is revived. A revive puts the record back on the saved
 * healthy list first and then asks the soldier system for the entity. The fight record belongs to
 * the player, while the soul slots belong to a world and are taken again on rebirth.
 */
#include "save/records/SaveFightMgrs.h"

#include "core/EntitySerialIds.h"
#include "core/Format.h"
#include "core/GameDataUtils.h"
#include "engine/Log.h"
#include "events/FireEvent.h"
#include "events/HeroFightEvents.h"
#include "events/WorldEvents.h"
#include "save/archive/CloudRecordSink.h"
#include "save/archive/SavePlayerMgr.h"
#include "save/records/RecordServices.h"
#include "save/records/SaveWorldData.h"

namespace Moru {
namespace {

// Revived soldiers join their path at this node.
constexpr int ReviveNodeId = 12;

// Reads the kind from the object's real type. WorkAnt stands for a plain soldier record whose type
// does not tell, and ReviveSoldierAnt then falls back on the kind stored in the slot.
AntType KindOf(const SaveSoldierAntDataBase& soldier) {
    if (dynamic_cast<const SaveRemoteAntData*>(&soldier)) return AntType::Remote;
    if (dynamic_cast<const SaveShortAntData*>(&soldier)) return AntType::Short;
    return AntType::WorkAnt;
}

// The slot's soldier as a record of its kind: one read back from the save is a plain
// soldier record and is copied into the kind the slot remembers.
template <class R> std::shared_ptr<R> AsKind(const std::shared_ptr<SaveSoldierAntDataBase>& soldier) {
    if (auto typed = std::dynamic_pointer_cast<R>(soldier)) return typed;
    auto typed = std::make_shared<R>();
    // Copies the shared soldier fields only; the remote and short types add none, so nothing is
    // lost. The result is a new object, so later changes to it do not reach the slot's soldier,
    // unlike in the case above where the same object is returned.
    static_cast<SaveSoldierAntDataBase&>(*typed) = *soldier;
    return typed;
}

} // namespace

SaveFightMgr::SaveFightMgr() {
    const auto& root = SavePlayerMgr::Instance().SaveData();
    saveData = std::shared_ptr<SaveFightData>(root, &root->fightData);
}

void SaveFightMgr::SendSaveToServer() {
    CloudRecordSink::Write("SaveFightData", "SaveFightData",
                           NetJsonHelper::ToJson(*saveData, JsonSettingsCustom::Settings));
}

SaveAntSoulMgr::SaveAntSoulMgr() {
    TakeWorld();
    m_OnReborn.Subscribe<RebornWorldOfSaveEventArgs>([this](RebornWorldOfSaveEventArgs&) { TakeWorld(); });
}

void SaveAntSoulMgr::TakeWorld() {
    // Shared ownership of the world keeps soulData valid until this runs again, even if the save
    // has already moved on to a new world.
    auto world = SavePlayerMgr::Instance().GetCurWorldData();
    soulData = std::shared_ptr<SaveRoomAntSoulData>(world, &world->roomAntSoulData);
}

void SaveAntSoulMgr::SetSoldierSoul(const std::shared_ptr<SaveSoldierAntDataBase>& soldier) {
    if (!soldier) return;
    if (!Port<IRoomJumps>::Get().JudgeJumpOfRoom(RoomType::AntSoul)) return;
    // A full room drops the request without a sign to the caller. Slots already turned into souls
    // still count while they are in the list.
    if (int(soulData->infoLst.size()) >= soulData->slotCount) return;
    auto slot = std::make_shared<SaveAntSoulInfo>();
    slot->soldierData = soldier;
    slot->soldierAntType = KindOf(*soldier);
    // An end time, not a remaining time: at second 1000 with a waitTime of 60 the slot finishes at
    // 1060.
    slot->finishTime = GameDataUtils::GetCurDayTotalSecondsDouble() + soulData->waitTime;
    soulData->infoLst.push_back(slot);
}

void SaveAntSoulMgr::AntSoulTransformation(SaveAntSoulInfo& info) {
    if (!info.soldierData) {
        engine::Log::Error("AntSoulTransformation: the slot holds no soldier");
        return;
    }
    info.isSoul = true;
    // Must be read before the soldier is released below. A soldier with 2 stars gives 3 souls; a
    // second call finds no soldier and leaves the number as it is.
    info.soulNum = info.soldierData->starNum + 1;
    info.soldierData.reset();
}

bool SaveAntSoulMgr::ReviveSoldierAnt(const SaveAntSoulInfo& info) {
    if (!info.soldierData) {
        engine::Log::Error("ReviveSoldierAnt: the slot holds no soldier");
        return false;
    }
    // Checked before the record is touched, so a failed revive leaves soldier and lists unchanged
    // and can be tried again.
    auto* soldiers = Port<ISoldierSystem>::Installed();
    if (!soldiers) {
        engine::Log::Error("ReviveSoldierAnt: the soldier system is not running");
        return false;
    }
    AntType kind = KindOf(*info.soldierData);
    // Anything but Remote is revived as short, including a slot that itself still says WorkAnt.
    if (kind == AntType::WorkAnt) kind = info.soldierAntType; // read back from a save
    const bool remote = kind == AntType::Remote;
    std::shared_ptr<SaveSoldierAntDataBase> record;
    if (remote)
        record = AsKind<SaveRemoteAntData>(info.soldierData);
    else
        record = AsKind<SaveShortAntData>(info.soldierData);
    record->healthState = HealthState::Health;
    if (auto* points = Port<IColonyPoints>::Installed()) record->pos = points->AntSoulPoint();
    // Back on the saved list, or a restart would lose the soldier again.
    SavePlayerMgr::Instance().GetSholdierData().AddSoldierData(record);
    const int serialId = EntitySerialIds::Next();
    // Captures nothing, so it may run after this method has returned. The soldier is on the
    // healthy list by then, so handlers of the count event see it included.
    auto onShown = [](ISoldierEntity& entity) {
        FireEvent<SoldierNumChangeEventArgs>(nullptr);
        entity.StopMove(true);
        if (auto* points = Port<IColonyPoints>::Installed())
            entity.BornMoveLand(points->GetRemoteSoldierRandomPoint());
    };
    if (remote)
        soldiers->CreateRemoteAnt(onShown, serialId, record, ReviveNodeId);
    else
        soldiers->CreateShortAnt(onShown, serialId, record, ReviveNodeId);
    // The slot is const here and keeps its soldier; the caller has to clear or remove it, or the
    // same soldier could be revived twice.
    return true;
}

} // namespace Moru
