#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/Audio.h"
#include "engine/Ref.h"
#include "engine/SpareNodes.h"
#include "framework/Asset.h"
#include "framework/Framework.h"

namespace framework {

class Entity;
class SoundGroup;

struct SoundParams {
    float time = 0.f; // start offset in seconds
    bool muteInSoundGroup = false;
    bool loop = false;
    int priority = 0; // playback priority: decides which agent gives way
    float volumeInSoundGroup = 1.f;
    float fadeInSeconds = 0.f;
    float pitch = 1.f;
    float panStereo = 0.f; // kept with the sound; the engine's sources play centred
    float spatialBlend = 0.f;
    float maxDistance = 100.f;
};

// One voice of a group: an object with the engine's sound source, and the sound it plays.
class SoundAgent {
public:
    SoundAgent(SoundGroup& group, engine::GameObject* object);
    int SerialId() const { return m_SerialId; }
    const std::string& SoundAssetName() const { return m_AssetName; }
    int Priority() const { return m_Params.priority; }
    bool IsPlaying() const { return m_SerialId != 0; }
    bool IsPaused() const;
    const SoundParams& Params() const { return m_Params; }
    engine::SoundSource* Source() const { return m_Source.Get(); }
    float EffectiveVolume() const;

private:
    friend class SoundService;
    friend class SoundGroup;
    void Start(int serialId, const std::string& assetName, const std::shared_ptr<engine::AudioClip>& clip,
               const SoundParams& params, Entity* binding, const glm::vec3* position, UserData userData);
    void Reset();
    void ApplyVolume();

    SoundGroup& m_Group;
    engine::Ref<engine::GameObject> m_Object;
    engine::Ref<engine::SoundSource> m_Source;
    int m_SerialId = 0;
    std::string m_AssetName;
    SoundParams m_Params;
    UserData m_UserData;
    engine::Ref<Entity> m_Binding;
    int m_BindingId = 0;
    // Fade: the factor moves from m_FadeFrom to m_FadeTo over m_FadeLength unscaled
    // seconds; a stop fade ends the sound.
    float m_Fade = 1.f;
    float m_FadeFrom = 1.f;
    float m_FadeTo = 1.f;
    float m_FadeLength = 0.f;
    float m_FadeTime = 0.f;
    bool m_StopAfterFade = false;
    bool m_PauseAfterFade = false;
};

class SoundGroup {
public:
    SoundGroup(std::string name, bool avoidBeingReplacedBySamePriority, bool mute, float volume)
        : m_Name(std::move(name)), m_AvoidSamePriority(avoidBeingReplacedBySamePriority), m_Mute(mute),
          m_Volume(volume) {}
    const std::string& Name() const { return m_Name; }
    bool AvoidBeingReplacedBySamePriority() const { return m_AvoidSamePriority; }
    void SetAvoidBeingReplacedBySamePriority(bool avoid) { m_AvoidSamePriority = avoid; }
    bool Mute() const { return m_Mute; }
    void SetMute(bool mute);
    float Volume() const { return m_Volume; }
    void SetVolume(float volume);
    int AgentCount() const { return int(m_Agents.size()); }
    const SoundAgent* Agent(int i) const { return m_Agents[size_t(i)].get(); }

private:
    friend class SoundService;
    std::string m_Name;
    bool m_AvoidSamePriority;
    bool m_Mute;
    float m_Volume;
    std::vector<std::unique_ptr<SoundAgent>> m_Agents;
};

// Sound groups on the engine's sound sources. The clip loads on a later frame, then
// plays on a free agent of its group or replaces the lowest-priority one; the group's
// volume and mute apply to every sound in it, fades run on unscaled time.
class SoundService : public Service {
public:
    UpdateSlot Slot() const override { return UpdateSlot::Sound; }
    void Update(float elapseSeconds, float realElapseSeconds) override;
    void Shutdown() override;

    // A group that exists is kept (false).
    bool AddGroup(const std::string& name, bool avoidBeingReplacedBySamePriority = false, bool mute = false,
                  float volume = 1.f, int agentCount = 1);
    bool HasSoundGroup(const std::string& name) const { return Group(name) != nullptr; }
    SoundGroup* Group(const std::string& name) const;

    // Serial ids count from 1. An unknown group is a caller error (std::logic_error).
    int PlaySound(const std::string& assetName, const std::string& groupName, int priority = 0,
                  const SoundParams& params = {}, UserData userData = {});
    // Follows the entity while it is shown and stops when it is hidden.
    int PlaySound(const std::string& assetName, const std::string& groupName, int priority,
                  const SoundParams& params, Entity* bindingEntity, UserData userData = {});
    int PlaySound(const std::string& assetName, const std::string& groupName, int priority,
                  const SoundParams& params, const glm::vec3& worldPosition, UserData userData = {});

    bool IsLoading(int serialId) const { return m_Loading.count(serialId) != 0; }
    // Stopping a loading sound cancels it. False when nothing has that id.
    bool StopSound(int serialId, float fadeOutSeconds = 0.f);
    void StopAllLoadingSounds();
    void StopAllLoadedSounds(float fadeOutSeconds = 0.f);
    void Pause(int serialId, float fadeOutSeconds = 0.f);
    void Resume(int serialId, float fadeInSeconds = 0.f);
    const SoundAgent* FindPlaying(int serialId) const;

private:
    struct Loading {
        std::string assetName;
        std::string groupName;
        SoundParams params;
        engine::Ref<Entity> binding;
        bool hasBinding = false;
        int bindingId = 0;
        bool hasPosition = false;
        glm::vec3 position{0.f};
        UserData userData;
        // The clip, when the play needs no load (it was cached).
        std::shared_ptr<Asset> asset;
    };
    using LoadingMap = std::map<int, Loading>;
    int Request(const std::string& assetName, const std::string& groupName, int priority, Loading request);
    void Arrive(int serialId, const std::shared_ptr<Asset>& asset);
    void Recycle(LoadingMap::node_type node);
    SoundAgent* Find(int serialId) const;

    std::vector<std::unique_ptr<SoundGroup>> m_Groups;
    LoadingMap m_Loading;
    // Records of finished requests reused by later plays (their map nodes and names).
    static constexpr size_t kSpareLoading = 256;
    engine::SpareNodes<LoadingMap> m_SpareLoading{kSpareLoading};
    engine::Ref<engine::GameObject> m_Root;
    int m_Serial = 0;
};

} // namespace framework
