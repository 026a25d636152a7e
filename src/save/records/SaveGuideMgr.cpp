/*
 * Binds the manager to the guide record inside the player's save and writes that record to the
 * cloud sink as JSON under its own name.
 */
#include "save/records/SaveGuideMgr.h"

#include "save/archive/CloudRecordSink.h"
#include "save/archive/SavePlayerMgr.h"

namespace Moru {

SaveGuideMgr::SaveGuideMgr() {
    const auto& root = SavePlayerMgr::Instance().SaveData();
    m_SaveData = std::shared_ptr<SaveGuideData>(root, &root->saveGuideData);
}

void SaveGuideMgr::SendSaveToServer() {
    CloudRecordSink::Write("SaveGuideData", "SaveGuideData",
                           NetJsonHelper::ToJson(*m_SaveData, JsonSettingsCustom::Settings));
}

} // namespace Moru
