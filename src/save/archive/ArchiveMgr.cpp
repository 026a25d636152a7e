#include "save/archive/ArchiveMgr.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/WallClock.h"
#include "events/FireEvent.h"
#include "framework/Framework.h"
#include "framework/Setting.h"
#include "save/archive/SaveClock.h"
#include "save/archive/SerializerSettingHelper.h"
#include "save/records/SaveBuffData.h"
#include "save/records/SaveWorldData.h"

namespace Moru {

framework::SettingHelperBase* ArchiveMgr::Settings() const {
    auto* setting = framework::Svc<framework::Setting>();
    return setting ? &setting->Helper() : nullptr;
}

void ArchiveMgr::Save(bool isMandatory) {
    if (!isMandatory && remainTime > 0.f) return;
    remainTime = interval;
    Write(false);
}

bool ArchiveMgr::Save() {
    return Write(true);
}

bool ArchiveMgr::Write(bool wait) {
    if (!m_SaveData) CreateNewPlayer();
    m_SaveData->offlineExitTime = SaveClock::Seconds();
    // Live objects copy their state into their records, then every record writes its
    // big numbers into their text twins.
    FireEventNow<SaveEventArgs>(this);
    SaveRecordRegistry::Encode(this);

    framework::SettingHelperBase* settings = Settings();
    if (!settings) {
        engine::Log::Error("ArchiveMgr: no settings store; the game is not saved");
        return false;
    }
    NetJsonHelper::ToJson(*m_SaveData, m_Text);
    settings->SetObjectText(m_SaveName, m_Text.View());
    // The text is made here; the disk work runs on the store's writer, and a save that
    // waits (pause, quit) comes after any write in flight.
    return wait ? settings->Save() : settings->SaveInBackground();
}

void ArchiveMgr::CreateNewPlayer() {
    m_SaveData = std::make_shared<SavePlayerData>();
}

void ArchiveMgr::LoadSave() {
    m_SaveData.reset();
    framework::SettingHelperBase* settings = Settings();
    if (settings && settings->HasSetting(m_SaveName)) {
        auto root = std::make_shared<SavePlayerData>();
        JsonReadResult r =
            NetJsonHelper::ReadInto(settings->GetString(m_SaveName, {}), *root, {}, m_SaveName);
        auto* helper = dynamic_cast<SerializerSettingHelper*>(settings);
        switch (r.status) {
        case JsonReadResult::Ok:
            m_SaveData = std::move(root);
            break;
        case JsonReadResult::Null:
            break; // "null": no record
        case JsonReadResult::MemberErrors:
            // What could be read is kept; the original text stays in the kept copy.
            m_SaveData = std::move(root);
            if (helper)
                helper->KeepFileAside("the save entry has " + std::to_string(r.errors) +
                                      " unreadable member(s), which start from their defaults");
            break;
        case JsonReadResult::Unreadable:
            if (helper) helper->KeepFileAside("the save entry cannot be read (" + r.message + ")");
            engine::Log::Error("ArchiveMgr: the save cannot be read; starting a new player");
            break;
        }
    }
    if (!m_SaveData) CreateNewPlayer();
    SaveRecordRegistry::Decode(this);
}

void ArchiveMgr::OnUpdate() {
    if (remainTime > 0.f) remainTime -= engine::Time::dt;
}

void ArchiveMgr::OnAppPause(bool paused) {
    if (paused) Save();
}

void ArchiveMgr::OnAppQuit() {
    Save();
}

void ArchiveMgr::OnDestroyed() {
    ReleaseInstance();
}

} // namespace Moru
