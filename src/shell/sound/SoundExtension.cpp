/*
 * Starts music, world and interface sounds by table id, and keeps the mute and volume of the sound
 * groups in step with the settings store. A play call looks up its row, turns it into SoundParams
 * and an asset path, and hands both to the sound service with a fixed group name. Only the music
 * is remembered, in s_MusicSerialId, so that the next PlayMusic or StopMusic can end it. Mute and
 * SetVolume change the live group first and then the store; InitSoundSettings goes the other way
 * at start-up and needs the groups to exist by then.
 */
#include "shell/sound/SoundExtension.h"

#include <map>

#include "core/Format.h"
#include "framework/DataTable.h"
#include "framework/Framework.h"
#include "framework/Setting.h"
#include "shell/AssetUtility.h"
#include "shell/entities/EntityMoru.h"
#include "tables/rows/ShellRows.h"

namespace Moru {

std::optional<int> SoundExtension::s_MusicSerialId;

namespace {

// A missing table service, a missing table and a missing row all come back as the same null, so
// callers need one check.
template <class TRow> const TRow* SoundRow(int id) {
    auto* tables = framework::Svc<framework::DataTableService>();
    auto* table = tables ? tables->GetDataTable<TRow>() : nullptr;
    return table ? table->GetDataRow(id) : nullptr;
}

framework::SoundGroup* GroupOf(framework::SoundService& sound, const std::string& name) {
    return name.empty() ? nullptr : sound.Group(name);
}

// Each save is an atomic file write with disk syncs, so a value the store already
// holds is not written again. True when the stored value changed.
bool PutSetting(framework::Setting& setting, const std::string& key, bool value) {
    // The default !value can never pass for the wanted value, so a read that falls back to it
    // still leads to a write.
    if (setting.HasSetting(key) && setting.GetBool(key, !value) == value) return false;
    setting.SetBool(key, value);
    return true;
}

bool PutSetting(framework::Setting& setting, const std::string& key, float value) {
    // HasSetting matters here: with value as the default, a missing key would compare equal and
    // never be stored. The comparison is exact, so the smallest difference counts as a change.
    if (setting.HasSetting(key) && setting.GetFloat(key, value) == value) return false;
    setting.SetFloat(key, value);
    return true;
}

// T selects the bool or float PutSetting. With no settings store the change stays in the live
// sound group only.
template <class T> void Store(const std::string& key, T value) {
    auto* setting = framework::Svc<framework::Setting>();
    if (setting && PutSetting(*setting, key, value)) setting->Save();
}

std::string MutedKey(const std::string& group) {
    return Format("Setting.{0}Muted", group);
}
std::string VolumeKey(const std::string& group) {
    return Format("Setting.{0}Volume", group);
}

// Leaves maxDistance at its SoundParams default; the positional PlaySound fills it in afterwards,
// the entity-bound one does not.
framework::SoundParams RowParams(const Rows::DRSound& row) {
    framework::SoundParams params;
    params.priority = row.Priority();
    params.loop = row.Loop();
    params.volumeInSoundGroup = row.Volume();
    params.spatialBlend = row.SpatialBlend();
    return params;
}

// A sound row's asset path, made again only when the row's cells differ from the last
// time: a fight plays the same few sounds many times a second.
const std::string& SoundAssetOf(const Rows::DRSound& row) {
    struct Made {
        std::string assetName, path;
        bool isMp3 = false;
    };
    static std::map<int, Made> made;
    // Inserts an empty entry for a new id, which the empty path below marks as not yet made. Map
    // nodes do not move, so a returned reference survives later insertions, though a call for the
    // same id with changed cells rewrites the string.
    Made& m = made[row.Id()];
    if (m.path.empty() || m.assetName != row.AssetName() || m.isMp3 != row.IsMp3()) {
        m.assetName = row.AssetName();
        m.isMp3 = row.IsMp3();
        m.path = AssetUtility::GetSoundAsset(row.AssetName(), row.IsMp3());
    }
    return m.path;
}

struct GroupDefault {
    const char* name;
    bool muted;
    float volume;
};
// The music stays muted until the player turns it on or the first battle scene does.
constexpr GroupDefault kGroupDefaults[] = {
    {"Music", true, 0.3f}, {"Sound", false, 1.f}, {"UISound", false, 1.f}};

} // namespace

std::optional<int> SoundExtension::PlayMusic(framework::SoundService& sound, int musicId,
                                             const framework::UserData& userData) {
    // Must come before the id is overwritten below, since s_MusicSerialId is the only handle kept
    // here to the old music. The old music fades out over the same 1 second as the new one fades
    // in.
    StopMusic(sound);
    const Rows::DRMusic* row = SoundRow<Rows::DRMusic>(musicId);
    if (!row) return std::nullopt;
    framework::SoundParams params;
    params.priority = 64;
    params.loop = true;
    params.volumeInSoundGroup = 1.f;
    params.fadeInSeconds = FadeVolumeDuration;
    params.spatialBlend = 0.f;
    s_MusicSerialId = sound.PlaySound(AssetUtility::GetMusicAsset(row->AssetName()), "Music", 20, params,
                                      static_cast<framework::Entity*>(nullptr), userData);
    return s_MusicSerialId;
}

void SoundExtension::StopMusic(framework::SoundService& sound) {
    if (!s_MusicSerialId) return;
    sound.StopSound(*s_MusicSerialId, FadeVolumeDuration);
    s_MusicSerialId.reset();
}

std::optional<int> SoundExtension::PlaySound(framework::SoundService& sound, int soundId,
                                             const glm::vec3& pos, const framework::UserData& userData) {
    const Rows::DRSound* row = SoundRow<Rows::DRSound>(soundId);
    if (!row) return std::nullopt;
    framework::SoundParams params = RowParams(*row);
    params.maxDistance = row->MaxDistance();
    return sound.PlaySound(SoundAssetOf(*row), "Sound", 30, params, pos, userData);
}

void SoundExtension::PlayAt(int soundId, const glm::vec3& pos) {
    if (auto* sound = framework::Svc<framework::SoundService>()) PlaySound(*sound, soundId, pos);
}

std::optional<int> SoundExtension::PlaySound(framework::SoundService& sound, int soundId,
                                             EntityMoru* bindingEntity, const framework::UserData& userData) {
    const Rows::DRSound* row = SoundRow<Rows::DRSound>(soundId);
    if (!row) return std::nullopt;
    framework::Entity* binding = bindingEntity ? bindingEntity->Owner() : nullptr;
    return sound.PlaySound(SoundAssetOf(*row), "Sound", 30, RowParams(*row), binding, userData);
}

std::optional<int> SoundExtension::PlayUISound(framework::SoundService& sound, int uiSoundId,
                                               const framework::UserData& userData) {
    const Rows::DRUISound* row = SoundRow<Rows::DRUISound>(uiSoundId);
    if (!row) return std::nullopt;
    framework::SoundParams params;
    params.priority = row->Priority();
    params.loop = false;
    params.volumeInSoundGroup = row->Volume();
    params.spatialBlend = 0.f;
    return sound.PlaySound(AssetUtility::GetUISoundAsset(row->AssetName()), "UISound", 30, params,
                           static_cast<framework::Entity*>(nullptr), userData);
}

bool SoundExtension::IsMuted(framework::SoundService& sound, const std::string& soundGroupName) {
    framework::SoundGroup* group = GroupOf(sound, soundGroupName);
    return group ? group->Mute() : true;
}

void SoundExtension::Mute(framework::SoundService& sound, const std::string& soundGroupName, bool mute) {
    framework::SoundGroup* group = GroupOf(sound, soundGroupName);
    // Leaving before Store keeps an unknown group name from creating a settings key.
    if (!group) return;
    group->SetMute(mute);
    Store(MutedKey(soundGroupName), mute);
}

float SoundExtension::GetVolume(framework::SoundService& sound, const std::string& soundGroupName) {
    framework::SoundGroup* group = GroupOf(sound, soundGroupName);
    return group ? group->Volume() : 0.f;
}

void SoundExtension::SetVolume(framework::SoundService& sound, const std::string& soundGroupName,
                               float volume) {
    framework::SoundGroup* group = GroupOf(sound, soundGroupName);
    if (!group) return;
    group->SetVolume(volume);
    Store(VolumeKey(soundGroupName), volume);
}

void SoundExtension::InitSoundSettings(framework::SoundService& sound) {
    auto* setting = framework::Svc<framework::Setting>();
    bool changed = false;
    for (const GroupDefault& d : kGroupDefaults) {
        const std::string name = d.name;
        const bool muted = setting ? setting->GetBool(MutedKey(name), d.muted) : d.muted;
        const float volume = setting ? setting->GetFloat(VolumeKey(name), d.volume) : d.volume;
        framework::SoundGroup* group = GroupOf(sound, name);
        // Also skips the writes, so a group the service does not have gets no keys.
        if (!group) continue;
        group->SetMute(muted);
        group->SetVolume(volume);
        // From here on setting is non-null, and changed can turn true only below, which the Save
        // after the loop relies on.
        if (!setting) continue;
        // PutSetting has to stand left of ||: with changed first, short-circuiting would skip
        // every write after the first true. If only "Setting.MusicVolume" is stored, as 0.5, the
        // music gets 0.5 and the other five keys are added before a single Save.
        changed = PutSetting(*setting, MutedKey(name), muted) || changed;
        changed = PutSetting(*setting, VolumeKey(name), volume) || changed;
    }
    // A first launch stores the defaults in one write; a later one writes nothing.
    if (changed) setting->Save();
}

} // namespace Moru
