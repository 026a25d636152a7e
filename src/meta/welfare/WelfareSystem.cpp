/*
 * Ties the boss quota to the player's save and forwards the blind box calls to SaveBlindBoxMgr.
 * The boss methods do nothing until OnCreate has set the record.
 */
#include "meta/welfare/WelfareSystem.h"

#include "save/archive/SavePlayerMgr.h"
#include "save/records/SaveWelfareData.h"
#include "save/records/SaveWelfareMgrs.h"

namespace Moru {

void WelfareSystem::OnCreate() {
    const auto& root = SavePlayerMgr::Instance().SaveData();
    // Points at a member inside the save root but shares the root's ownership, so the whole save
    // stays alive while this pointer does.
    saveBossBattleData = std::shared_ptr<SaveBossBattleData>(root, &root->saveBossBattleData);
    if (saveBossBattleData->isFirst) {
        InitBossBattleData();
        saveBossBattleData->isOpen = true;
    }
}

void WelfareSystem::InitBossBattleData() {
    if (saveBossBattleData) SaveBossBattleMgr::ResetQuota(*saveBossBattleData);
}

void WelfareSystem::ClearBossData() {
    if (!saveBossBattleData) return;
    saveBossBattleData->isFirst = true;
    InitBossBattleData();
}

void WelfareSystem::InitBlindBoxData() {
    SaveBlindBoxMgr::Instance().InitBlindBoxData();
}
void WelfareSystem::NextBlindBoxData() {
    SaveBlindBoxMgr::Instance().NextBlindBoxData();
}
void WelfareSystem::ClearBlindBoxData() {
    SaveBlindBoxMgr::Instance().ClearBlindBoxData();
}

} // namespace Moru
