/*
 * Works on the adventure part of the player record in place: it resets a run's fields and writes
 * the record as JSON to the cloud sink.
 */
#include "save/records/SaveAdventureMgr.h"

#include "save/archive/CloudRecordSink.h"
#include "save/archive/SavePlayerMgr.h"

namespace Moru {

SaveAdventureMgr::SaveAdventureMgr() {
    const auto& root = SavePlayerMgr::Instance().SaveData();
    // Points at the member but shares ownership of the whole player record, which therefore stays
    // alive as long as this pointer does.
    saveData = std::shared_ptr<SaveAdventureData>(root, &root->adventureData);
}

void SaveAdventureMgr::ClearData() {
    auto& d = *saveData;
    d.failCountToday = 0;
    d.level = 0;
    d.allCardLst.clear();
    d.cardLst.clear();
    d.canRewards = false;
    d.cardInsectInfoLst.clear();
    d.rewardItemDic.clear();
    d.rewardSpecialDic.clear();
    d.continueYesterday = false;
}

void SaveAdventureMgr::SendSaveToServer() {
    CloudRecordSink::Write("SaveAdventureData", "SaveAdventureData",
                           NetJsonHelper::ToJson(*saveData, JsonSettingsCustom::Settings));
}

} // namespace Moru
