/*
 * Manages the corpse list inside the current world's save record. The manager holds no list of its
 * own: saveData points into the world record, and RebornInit aims it again whenever a reborn event
 * arrives. Entries are added and removed directly in that list, and the nest and carry-target
 * queries scan it afresh on each call, so they reflect the latest states without any bookkeeping.
 */
#include "save/records/SaveMeatCollectMgr.h"

#include <algorithm>

#include "events/WorldEvents.h"
#include "save/archive/CloudRecordSink.h"
#include "save/archive/SavePlayerMgr.h"
#include "save/records/SaveWorldMgr.h"

namespace Moru {

SaveMeatCollectMgr::SaveMeatCollectMgr() {
    RebornInit();
    playerData = SavePlayerMgr::Instance().SaveData();
    m_OnReborn.Subscribe<RebornWorldOfSaveEventArgs>([this](RebornWorldOfSaveEventArgs&) { RebornInit(); });
}

void SaveMeatCollectMgr::RebornInit() {
    const auto& world = SaveWorldMgr::Instance().SaveData();
    // This pointer shares ownership of the whole world record while pointing at one member, so the
    // member cannot dangle while the manager holds it.
    saveData = std::shared_ptr<SaveMeatCollectData>(world, &world->saveMeatCollectionData);
}

std::shared_ptr<SaveMonsterDeadData> SaveMeatCollectMgr::CreateNewData() {
    auto dead = std::make_shared<SaveMonsterDeadData>();
    // The entry counts at once: with its defaults (nestPosId 0, WaitUnionCarry) it blocks nest 0
    // until it is filled in.
    saveData->saveMonsterDeadLst.push_back(dead);
    return dead;
}

void SaveMeatCollectMgr::RemoveDeadUserData(const std::shared_ptr<SaveMonsterDeadData>& data) {
    auto& list = saveData->saveMonsterDeadLst;
    auto it = std::find(list.begin(), list.end(), data);
    // An entry that is not in the list is ignored.
    if (it != list.end()) list.erase(it);
}

bool SaveMeatCollectMgr::CheckPosCarryFinish(int nestPosId) const {
    for (const auto& dead : saveData->saveMonsterDeadLst) {
        if (!dead || dead->nestPosId != nestPosId) continue;
        // A corpse carried home whole frees the nest once it is lifted; one cut up where
        // it lies frees it only when every piece is gone.
        const bool blocks = dead->isCollectInNestPos
                                ? dead->deadState != MonsterDeadState::FragmentCollectFinish
                                : dead->deadState < MonsterDeadState::UnionCarrying;
        // With isCollectInNestPos set, FragmentCollecting (4) still blocks and only 5 frees the
        // nest; without it, WillUnionCarry (1) blocks and UnionCarrying (2) does not.
        if (blocks) return false;
    }
    return true;
}

// Nothing is reserved here: until the caller stores the result in a corpse's unionCarryTargetPos,
// the next call gives the same answer.
int SaveMeatCollectMgr::GetFreeUnionCarryTargetPos() const {
    bool taken[2] = {false, false};
    for (const auto& dead : saveData->saveMonsterDeadLst)
        if (dead && dead->unionCarryTargetPos >= 0 && dead->unionCarryTargetPos < 2)
            taken[dead->unionCarryTargetPos] = true;
    if (!taken[0]) return 0;
    if (!taken[1]) return 1;
    return -1;
}

void SaveMeatCollectMgr::SendSaveToServer() {
    CloudRecordSink::Write("SaveMeatCollectData", "SaveMeatCollectData",
                           NetJsonHelper::ToJson(*saveData, JsonSettingsCustom::Settings));
}

} // namespace Moru
