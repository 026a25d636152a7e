#pragma once
#include <optional>
#include <string>

#include <glm/vec3.hpp>

#include "framework/Asset.h"
#include "framework/SoundService.h"

namespace Moru {

class EntityMoru;

// Music, positional and entity-bound sounds and interface sounds by the ids of the
// tables "Music", "Sound" and "UISound", in the sound groups of the same names; the
// groups' mute and volume live in the settings store under "Setting.{0}Muted" and
// "Setting.{0}Volume". Every play returns the serial id of the started sound, or
// nothing when the id has no row.
class SoundExtension {
public:
    static constexpr float FadeVolumeDuration = 1.f;

    // Always ends the current music first (with a fade-out), even for an id without a row.
    static std::optional<int> PlayMusic(framework::SoundService& sound, int musicId,
                                        const framework::UserData& userData = {});
    static void StopMusic(framework::SoundService& sound);
    static std::optional<int> PlaySound(framework::SoundService& sound, int soundId, const glm::vec3& pos,
                                        const framework::UserData& userData = {});
    // The same through the running framework's sound service; nothing without one.
    static void PlayAt(int soundId, const glm::vec3& pos);
    // Follows the entity while it is shown; unbound when none is given.
    static std::optional<int> PlaySound(framework::SoundService& sound, int soundId,
                                        EntityMoru* bindingEntity, const framework::UserData& userData = {});
    static std::optional<int> PlayUISound(framework::SoundService& sound, int uiSoundId,
                                          const framework::UserData& userData = {});

    // An empty name or one of no group: muted, volume 0, and changes are ignored.
    static bool IsMuted(framework::SoundService& sound, const std::string& soundGroupName);
    static void Mute(framework::SoundService& sound, const std::string& soundGroupName, bool mute);
    static float GetVolume(framework::SoundService& sound, const std::string& soundGroupName);
    static void SetVolume(framework::SoundService& sound, const std::string& soundGroupName, float volume);

    // Start-up: every group takes its mute and volume from the settings (the music starts
    // muted on a first launch) and writes them back, so all six keys exist afterwards.
    static void InitSoundSettings(framework::SoundService& sound);

    // The music started by PlayMusic and not yet stopped.
    static std::optional<int> MusicSerialId() { return s_MusicSerialId; }

private:
    static std::optional<int> s_MusicSerialId;
};

} // namespace Moru
