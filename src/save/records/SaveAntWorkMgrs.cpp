#include "save/records/SaveAntWorkMgrs.h"

#include "events/WorldEvents.h"
#include "save/archive/CloudRecordSink.h"
#include "save/records/SaveWorldMgr.h"

namespace Moru {
namespace {
// A record of the current world, kept alive with its world.
template <class R> std::shared_ptr<R> OfCurrentWorld(R SaveWorldData::*member) {
    const auto& world = SaveWorldMgr::Instance().SaveData();
    return std::shared_ptr<R>(world, &((*world).*member));
}
} // namespace

SaveWorkAntDataMgr::SaveWorkAntDataMgr() {
    Init();
    m_OnReborn.Subscribe<RebornWorldOfSaveEventArgs>([this](RebornWorldOfSaveEventArgs&) { Init(); });
}
void SaveWorkAntDataMgr::Init() {
    saveData = OfCurrentWorld(&SaveWorldData::saveWorkAntData);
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
    saveData = OfCurrentWorld(&SaveWorldData::saveFreeAntData);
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
    saveData = OfCurrentWorld(&SaveWorldData::digData);
}
void SaveDigDataMgr::SendSaveToServer() {
    CloudRecordSink::Write("SaveDigData", "SaveDigData",
                           NetJsonHelper::ToJson(*saveData, JsonSettingsCustom::Settings));
}

} // namespace Moru
