#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "core/Singleton.h"
#include "platform/Json.h"
#include "save/archive/SavePlayerData.h"

namespace framework {
class SettingHelperBase;
}

namespace Moru {

class SerializerSettingHelper;

// Owns the player's whole state, one SavePlayerData tree, and writes it as JSON text
// into the settings store's save entry. Asks for a save come from many places and are
// dropped within 3 seconds of the last save unless forced.
//
// Reached through Instance(): the archive of any loaded scene, or one made where scene
// changes cannot unload it (an archive made again would hold no tree, and its next save
// would start a new player over the old one). Existing() never makes one.
class ArchiveMgr : public SingletonOfMono<ArchiveMgr, SceneInstance::FoundOrMadeToStay> {
public:
    std::string m_SaveName = "OOOOOO1";
    float remainTime = 0.f; // left of the current throttle window (scaled seconds)
    float interval = 3.f;
    bool isInitFinish = false;           // set once the colony scene is built; never saved
    bool isGameStartPopupFinish = false; // set once the start-up pop-ups are over; never saved

    const std::shared_ptr<SavePlayerData>& SaveData() const { return m_SaveData; }
    // The root, a new player's when there is none yet.
    const std::shared_ptr<SavePlayerData>& SaveDataOrNew() {
        if (!m_SaveData) CreateNewPlayer();
        return m_SaveData;
    }
    void SetSaveData(std::shared_ptr<SavePlayerData> data) { m_SaveData = std::move(data); }

    // Throttled save: dropped (not deferred) while the window runs, unless forced. The
    // text is made now; the file is written in the background.
    void Save(bool isMandatory);
    // Unthrottled save that waits for the file; leaves the window as it is. False when
    // the file was not written.
    bool Save();
    void CreateNewPlayer();
    // Reads the root from the settings store's save entry, or makes a new player. A text
    // that cannot be used is kept aside and the previous file's text is taken when it
    // reads.
    void LoadSave();
    // Whether the text reads as the player's record: JSON, an object, and one that holds
    // at least one of the record's members.
    static bool HoldsPlayer(std::string_view text);

    void OnUpdate() override;
    void OnAppPause(bool paused) override;
    void OnAppQuit() override;
    void OnDestroyed() override;

    // The text of the last save, as the settings store holds it.
    std::string LastSaveText() const;

private:
    framework::SettingHelperBase* Settings() const;
    bool Write(bool wait);

    std::shared_ptr<SavePlayerData> m_SaveData;
    std::string m_Text; // room kept between saves
};

} // namespace Moru
