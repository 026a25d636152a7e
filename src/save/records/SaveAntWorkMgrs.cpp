/*
 * Keeps three managers bound to their parts of the current world's save data and writes each part
 * as JSON to the cloud sink. Each constructor runs Init once and runs it again on every reborn
 * event, so saveData is looked up afresh when the world changes. Init replaces only the manager's
 * own pointer. A shared pointer copied out of SaveData() earlier keeps referring to the part it
 * was taken from, so fetch it again after a reborn.
 */
#include "save/records/SaveAntWorkMgrs.h"

#include "events/WorldEvents.h"
#include "save/archive/CloudRecordSink.h"
#include "save/records/SaveWorldMgr.h"

namespace Moru {
namespace {} // namespace

SaveWorkAntDataMgr::SaveWorkAntDataMgr() {
    Init();
    m_OnReborn.Subscribe<RebornWorldOfSaveEventArgs>([this](RebornWorldOfSaveEventArgs&) { Init(); });
}
void SaveWorkAntDataMgr::Init() {
    saveData = SaveWorldMgr::Instance().Part(&SaveWorldData::saveWorkAntData);
}
void SaveWorkAntDataMgr::SendSaveToServer() {
    CloudRecordSink::Write("SaveAntWorkData", "SaveAntWorkData",
                           NetJsonHelper::ToJson(*saveData, JsonSettingsCustom::Settings));
}

SaveFreeDataMgr::SaveFreeDataMgr() {
    Init();
    m_OnReborn.Subscribe<RebornWorldOfSaveEventArgs>([this](RebornWorldOfSaveEventArgs&) { Init(); });
}
void SaveFreeDataMgr::Init() {
    saveData = SaveWorldMgr::Instance().Part(&SaveWorldData::saveFreeAntData);
}
void SaveFreeDataMgr::SendSaveToServer() {
    CloudRecordSink::Write("SaveFreeAntData", "SaveFreeAntData",
                           NetJsonHelper::ToJson(*saveData, JsonSettingsCustom::Settings));
}

SaveDigDataMgr::SaveDigDataMgr() {
    Init();
    m_OnReborn.Subscribe<RebornWorldOfSaveEventArgs>([this](RebornWorldOfSaveEventArgs&) { Init(); });
}
void SaveDigDataMgr::Init() {
    saveData = SaveWorldMgr::Instance().Part(&SaveWorldData::digData);
}
void SaveDigDataMgr::SendSaveToServer() {
    CloudRecordSink::Write("SaveDigData", "SaveDigData",
                           NetJsonHelper::ToJson(*saveData, JsonSettingsCustom::Settings));
}

} // namespace Moru
