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
    // The store takes the text and hands back the one it held, whose room the next save
    // writes into.
    settings->SwapObjectText(m_SaveName, m_Text);
    // The text is made here; the disk work runs on the store's writer, and a save that
    // waits (pause, quit) comes after any write in flight.
    return wait ? settings->Save() : settings->SaveInBackground();
}

std::string ArchiveMgr::LastSaveText() const {
    framework::SettingHelperBase* settings = Settings();
    return settings ? settings->GetString(m_SaveName, std::string()) : std::string();
}

void ArchiveMgr::CreateNewPlayer() {
    m_SaveData = std::make_shared<SavePlayerData>();
}

namespace {
// The text read as the player's record, or none with what is wrong with it: not JSON, not
// an object, "null", or an object that holds none of the record's members. Members that
// cannot be read are counted in errors; the rest of the record is kept.
std::shared_ptr<SavePlayerData> ReadPlayerRecord(std::string_view text, std::string_view context,
                                                 std::string& problem, int& errors) {
    auto root = std::make_shared<SavePlayerData>();
    const JsonReadResult r = NetJsonHelper::ReadInto(text, *root, {}, context);
    errors = r.status == JsonReadResult::MemberErrors ? r.errors : 0;
    if (r.status == JsonReadResult::Null)
        problem = "is null";
    else if (!r.Usable())
        problem = "cannot be read (" + r.message + ")";
    else if (r.members == 0)
        problem = "holds no member of the player's record";
    else
        return root;
    return nullptr;
}
} // namespace

bool ArchiveMgr::HoldsPlayer(std::string_view text) {
    std::string problem;
    int errors = 0;
    return ReadPlayerRecord(text, "written save entry", problem, errors) != nullptr;
}

void ArchiveMgr::LoadSave() {
    m_SaveData.reset();
    framework::SettingHelperBase* settings = Settings();
    if (settings && settings->HasSetting(m_SaveName)) {
        auto* helper = dynamic_cast<SerializerSettingHelper*>(settings);
        std::string problem;
        int errors = 0;
        m_SaveData = ReadPlayerRecord(settings->GetString(m_SaveName, {}), m_SaveName, problem, errors);
        if (m_SaveData && errors > 0 && helper) {
            // What could be read is kept; the original text stays in the kept copy.
            helper->KeepFileAside("the save entry has " + std::to_string(errors) +
                                  " unreadable member(s), which start from their defaults");
        } else if (!m_SaveData) {
            // Damaged like an unreadable file: kept aside, and the previous file's save
            // taken when it reads.
            if (helper) {
                helper->KeepSaveTextAside("the save entry " + problem);
                if (auto previous = helper->PreviousText(m_SaveName)) {
                    std::string previousProblem;
                    m_SaveData =
                        ReadPlayerRecord(*previous, "previous " + m_SaveName, previousProblem, errors);
                    if (m_SaveData) {
                        settings->SetString(m_SaveName, *previous);
                        engine::Log::Warn("ArchiveMgr: the save entry " + problem +
                                          "; loaded the save of the previous file");
                    } else {
                        helper->KeepPreviousAside("its save entry " + previousProblem);
                    }
                }
            }
            if (!m_SaveData)
                engine::Log::Error("ArchiveMgr: the save entry " + problem + "; starting a new player");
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
