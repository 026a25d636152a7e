/*
 * Plays sounds through fixed sets of agents, one set per named group. Each play gets a serial id
 * and a record in m_Loading; when its clip arrives, the record is taken out and an agent is
 * started under the same id, unless the play was stopped, its entity was hidden or no agent can be
 * had. From then on the id finds the agent for stopping, pausing and resuming, while Update moves
 * bound sounds, runs fades and frees agents whose sound has ended.
 */
#include "framework/SoundService.h"

#include <algorithm>
#include <stdexcept>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Transform.h"
#include "framework/Entity.h"
#include "framework/ResourceService.h"

namespace framework {

// ---- agents ------------------------------------------------------------------------------

SoundAgent::SoundAgent(SoundGroup& group, engine::GameObject* object)
    : m_Group(group), m_Object(object), m_Source(object->AddComponent<engine::SoundSource>()) {}

bool SoundAgent::IsPaused() const {
    return m_Source && m_Source->isPaused();
}

// The group volume, the sound's own volume and the fade multiply: 0.5 * 0.8 * 0.5 gives 0.2. The
// fade is kept apart from the other two, so a volume change in mid-fade does not disturb it.
float SoundAgent::EffectiveVolume() const {
    if (m_Group.Mute() || m_Params.muteInSoundGroup) return 0.f;
    return std::clamp(m_Group.Volume() * m_Params.volumeInSoundGroup * m_Fade, 0.f, 1.f);
}

void SoundAgent::ApplyVolume() {
    if (m_Source) m_Source->SetVolume(EffectiveVolume());
}

void SoundAgent::Start(int serialId, const std::string& assetName,
                       const std::shared_ptr<engine::AudioClip>& clip, const SoundParams& params,
                       Entity* binding, const glm::vec3* position, UserData userData) {
    m_SerialId = serialId;
    m_AssetName = assetName;
    m_Params = params;
    m_UserData = std::move(userData);
    m_Binding = binding;
    // Id 0 marks an unbound sound for Update. The id is kept beside the entity because the same
    // Entity object may later be shown under another id.
    m_BindingId = binding ? binding->Id() : 0;
    if (binding)
        m_Object->transform()->SetPosition(binding->transform()->position());
    else if (position)
        m_Object->transform()->SetPosition(*position);
    else
        m_Object->transform()->SetLocalPosition(glm::vec3(0.f));
    m_StopAfterFade = false;
    m_PauseAfterFade = false;
    if (params.fadeInSeconds > 0.f) {
        m_Fade = m_FadeFrom = 0.f;
        m_FadeTo = 1.f;
        m_FadeLength = params.fadeInSeconds;
        m_FadeTime = 0.f;
    } else {
        // A fade length of 0 means no fade is running, and Update then leaves the volume alone.
        m_Fade = m_FadeFrom = m_FadeTo = 1.f;
        m_FadeLength = 0.f;
    }
    engine::SoundSource* s = m_Source.Get();
    s->clip = clip;
    s->loop = params.loop;
    s->priority = params.priority;
    s->spatial = std::clamp(params.spatialBlend, 0.f, 1.f);
    s->maxDistance = params.maxDistance;
    s->SetPitch(params.pitch);
    // The volume is set before Play so that a sound with a fade-in starts silent instead of at the
    // volume of the agent's last sound.
    s->SetVolume(EffectiveVolume());
    s->Play();
    if (params.time > 0.f) s->SetTime(params.time);
}

// Frees the agent for another play. Clearing the serial id keeps Find from matching a finished
// sound, and dropping the user data and binding lets go of what the play held.
void SoundAgent::Reset() {
    if (m_Source) m_Source->Stop();
    m_SerialId = 0;
    m_AssetName.clear();
    m_UserData.reset();
    m_Binding.Reset();
    m_BindingId = 0;
    m_StopAfterFade = false;
    m_PauseAfterFade = false;
}

void SoundGroup::SetMute(bool mute) {
    m_Mute = mute;
    // Update applies the volume only while a fade runs, so a change to the group has to be pushed
    // to its agents here. SetVolume does the same.
    for (auto& a : m_Agents)
        a->ApplyVolume();
}

void SoundGroup::SetVolume(float volume) {
    m_Volume = std::clamp(volume, 0.f, 1.f);
    for (auto& a : m_Agents)
        a->ApplyVolume();
}

// ---- service -----------------------------------------------------------------------------

bool SoundService::AddGroup(const std::string& name, bool avoidBeingReplacedBySamePriority, bool mute,
                            float volume, int agentCount) {
    // Names must be unique because Group returns the first match and requests refer to their group
    // by name.
    if (name.empty() || Group(name)) return false;
    if (!m_Root)
        m_Root = engine::GameObject::Create("Sound Instances", nullptr, engine::Scenes::Persistent());
    auto group = std::make_unique<SoundGroup>(name, avoidBeingReplacedBySamePriority, mute,
                                              std::clamp(volume, 0.f, 1.f));
    auto* groupObject = engine::GameObject::Create("Sound Group - " + name, m_Root.Get());
    // At least one agent is made, even for a count of 0 or less, so a group can always play
    // something. Each agent keeps a reference to its group; that stays valid when the unique_ptr
    // moves into m_Groups, as the group itself does not move.
    for (int i = 0; i < std::max(1, agentCount); ++i) {
        auto* o = engine::GameObject::Create("Sound Agent - " + name + " " + std::to_string(i), groupObject);
        group->m_Agents.push_back(std::make_unique<SoundAgent>(*group, o));
    }
    m_Groups.push_back(std::move(group));
    return true;
}

SoundGroup* SoundService::Group(const std::string& name) const {
    for (auto& g : m_Groups)
        if (g->Name() == name) return g.get();
    return nullptr;
}

int SoundService::PlaySound(const std::string& assetName, const std::string& groupName, int priority,
                            const SoundParams& params, UserData userData) {
    Loading request;
    request.params = params;
    request.userData = std::move(userData);
    return Request(assetName, groupName, priority, std::move(request));
}

int SoundService::PlaySound(const std::string& assetName, const std::string& groupName, int priority,
                            const SoundParams& params, Entity* bindingEntity, UserData userData) {
    Loading request;
    request.params = params;
    request.binding = bindingEntity;
    // Tells a play that never had an entity from one whose entity is gone by the time the clip
    // arrives: the first plays unbound, the second is dropped. A null entity counts as no binding.
    request.hasBinding = bindingEntity != nullptr;
    request.bindingId = bindingEntity ? bindingEntity->Id() : 0;
    request.userData = std::move(userData);
    return Request(assetName, groupName, priority, std::move(request));
}

int SoundService::PlaySound(const std::string& assetName, const std::string& groupName, int priority,
                            const SoundParams& params, const glm::vec3& worldPosition, UserData userData) {
    Loading request;
    request.params = params;
    request.hasPosition = true;
    request.position = worldPosition;
    request.userData = std::move(userData);
    return Request(assetName, groupName, priority, std::move(request));
}

// Common end of the PlaySound overloads. The id is returned before the sound starts, so the caller
// can already stop the play while its clip loads. A missing group or framework throws before an id
// is used up or a record is made.
int SoundService::Request(const std::string& assetName, const std::string& groupName, int priority,
                          Loading request) {
    if (!Group(groupName))
        throw std::logic_error("PlaySound: sound group '" + groupName + "' does not exist.");
    auto* fw = Framework::Instance();
    if (!fw) throw std::logic_error("PlaySound: no framework is running.");
    const int serialId = ++m_Serial;
    // A record of an earlier play where there is one, with the storage of its names.
    Loading* l = &m_SpareLoading.Insert(m_Loading, serialId);
    // The names are moved out before the record is overwritten and moved back after it, so that
    // assign can reuse their storage. The names in the incoming request are ignored.
    std::string name = std::move(l->assetName), group = std::move(l->groupName);
    *l = std::move(request);
    l->assetName = std::move(name);
    l->assetName.assign(assetName);
    l->groupName = std::move(group);
    l->groupName.assign(groupName);
    auto& resources = fw->Add<ResourceService>();
    if (auto cached = resources.CachedAsset(assetName, AssetType::AudioClip)) {
        // A clip already loaded: no load, but the play still starts on the frame and in
        // the order a load of it would.
        l->asset = std::move(cached);
        fw->Async().Schedule(
            [this, serialId] {
                auto it = m_Loading.find(serialId);
                if (it == m_Loading.end()) return; // stopped meanwhile
                // Moved into a local because Arrive takes a reference and recycles the record it
                // would otherwise point into.
                const std::shared_ptr<Asset> asset = std::move(it->second.asset);
                Arrive(serialId, asset);
            },
            resources.LoadDelay(assetName, AssetType::AudioClip));
        return serialId;
    }
    LoadAssetCallbacks callbacks;
    callbacks.success = [this, serialId](const std::string&, const std::shared_ptr<Asset>& asset, float,
                                         const UserData&) { Arrive(serialId, asset); };
    callbacks.failure = [this, serialId](const std::string& name, LoadResourceStatus status,
                                         const std::string& message, const UserData&) {
        // Erasing returns 0 if the play was stopped meanwhile, and then its failure is not logged.
        if (m_Loading.erase(serialId))
            engine::Log::Error("Play sound '" + name + "' failed (" + StatusText(status) + "): " + message);
    };
    resources.Load(assetName, AssetType::AudioClip, priority, std::move(callbacks));
    return serialId;
}

void SoundService::Recycle(LoadingMap::node_type node) {
    // Kept for the next play; what the request held goes now.
    Loading& l = node.mapped();
    // A spare may wait a long time for the next play, so it must not keep user data or a clip
    // alive.
    l.binding = {};
    l.userData.reset();
    l.asset.reset();
    m_SpareLoading.Keep(std::move(node));
}

void SoundService::Arrive(int serialId, const std::shared_ptr<Asset>& asset) {
    auto it = m_Loading.find(serialId);
    if (it == m_Loading.end()) return; // stopped while loading
    // The request's record goes back to the spares however the play ends.
    struct Spare {
        // Declared before the references into the node, this runs its destructor on each return
        // below and after Start, so request and the position pointer passed to Start stay valid
        // until then.
        SoundService& service;
        LoadingMap::node_type node;
        ~Spare() { service.Recycle(std::move(node)); }
    } spare{*this, m_Loading.extract(it)};
    Loading& request = spare.node.mapped();
    // Request checked that the group exists, and Shutdown clears m_Loading before it drops the
    // groups, so a record found here still has its group.
    SoundGroup* group = Group(request.groupName);
    auto clip = std::static_pointer_cast<AudioClipAsset>(asset)->Clip();

    Entity* binding = nullptr;
    if (request.hasBinding) {
        binding = request.binding.Get();
        if (!binding || !binding->IsShown() || binding->Id() != request.bindingId) return; // hidden meanwhile
    }

    // A free agent, else the lowest-priority one if the new sound may replace it.
    SoundAgent* target = nullptr;
    // Agents are chosen on arrival, not on request: a play that is still loading reserves none.
    for (auto& a : group->m_Agents)
        if (!a->IsPlaying()) {
            target = a.get();
            break;
        }
    if (!target) {
        SoundAgent* lowest = nullptr;
        for (auto& a : group->m_Agents)
            if (!lowest || a->Priority() < lowest->Priority()) lowest = a.get();
        const int p = request.params.priority;
        if (lowest && (p > lowest->Priority() || (p == lowest->Priority() && !group->m_AvoidSamePriority))) {
            target = lowest;
            // Stops the replaced sound and clears its id, so calls with the old id no longer reach
            // this agent.
            target->Reset();
        }
    }
    if (!target) {
        engine::Log::Info("Sound '" + request.assetName + "' is not played: every agent of group '" +
                          group->Name() + "' plays something more important.");
        return;
    }
    target->Start(serialId, request.assetName, clip, request.params, binding,
                  request.hasPosition ? &request.position : nullptr, std::move(request.userData));
}

SoundAgent* SoundService::Find(int serialId) const {
    // Free agents carry serial id 0, so looking for 0 would return one of them.
    if (serialId <= 0) return nullptr;
    for (auto& g : m_Groups)
        for (auto& a : g->m_Agents)
            if (a->m_SerialId == serialId) return a.get();
    return nullptr;
}

const SoundAgent* SoundService::FindPlaying(int serialId) const {
    return Find(serialId);
}

bool SoundService::StopSound(int serialId, float fadeOutSeconds) {
    // A sound still loading has no agent yet. Erasing its record is enough, since Arrive and the
    // cached-clip callback return when the id is missing.
    if (m_Loading.erase(serialId)) return true;
    SoundAgent* a = Find(serialId);
    if (!a) return false;
    // A paused sound is reset at once even if a fade is asked for, because Update does not advance
    // fades while the source is paused.
    if (fadeOutSeconds > 0.f && !a->IsPaused()) {
        // Starts from the current level, so stopping during a fade-in at 0.4 falls from 0.4
        // without a jump to full volume.
        a->m_FadeFrom = a->m_Fade;
        a->m_FadeTo = 0.f;
        a->m_FadeLength = fadeOutSeconds;
        a->m_FadeTime = 0.f;
        a->m_StopAfterFade = true;
        // A pause still waiting for its fade is dropped, so the stop takes its place.
        a->m_PauseAfterFade = false;
    } else {
        a->Reset();
    }
    return true;
}

void SoundService::StopAllLoadingSounds() {
    m_Loading.clear();
}

void SoundService::StopAllLoadedSounds(float fadeOutSeconds) {
    // StopSound resets or fades agents but never removes them, so the loops may go on while it is
    // called.
    for (auto& g : m_Groups)
        for (auto& a : g->m_Agents)
            if (a->IsPlaying()) StopSound(a->m_SerialId, fadeOutSeconds);
}

// Works on sounds that have an agent; an id still loading is not found and nothing happens. With a
// fade the source goes on playing until Update brings the level to 0 and pauses it.
void SoundService::Pause(int serialId, float fadeOutSeconds) {
    SoundAgent* a = Find(serialId);
    if (!a || a->IsPaused()) return;
    if (fadeOutSeconds > 0.f) {
        a->m_FadeFrom = a->m_Fade;
        a->m_FadeTo = 0.f;
        a->m_FadeLength = fadeOutSeconds;
        a->m_FadeTime = 0.f;
        a->m_PauseAfterFade = true;
    } else {
        a->m_Source->Pause();
    }
}

void SoundService::Resume(int serialId, float fadeInSeconds) {
    SoundAgent* a = Find(serialId);
    if (!a || !a->IsPaused()) return;
    a->m_Source->Resume();
    a->m_PauseAfterFade = false;
    // A pause that faded out left the level at 0, so a resume without a fade must put it back to
    // 1.
    a->m_FadeFrom = fadeInSeconds > 0.f ? 0.f : 1.f;
    a->m_Fade = a->m_FadeFrom;
    a->m_FadeTo = 1.f;
    a->m_FadeLength = std::max(0.f, fadeInSeconds);
    a->m_FadeTime = 0.f;
    // Needed here because with a fade length of 0 Update would not apply the restored level.
    a->ApplyVolume();
}

// Fades run on the real elapsed time; the first argument is unused. The order of the checks
// matters: a lost source, a hidden entity and a finished clip each free the agent before its fade
// is touched.
void SoundService::Update(float, float realElapseSeconds) {
    for (auto& g : m_Groups)
        for (auto& agent : g->m_Agents) {
            SoundAgent& a = *agent;
            if (!a.IsPlaying()) continue;
            if (!a.m_Source) {
                a.Reset();
                continue;
            }
            // Bound sounds follow their entity and end with its showing.
            if (a.m_BindingId != 0) {
                Entity* e = a.m_Binding.Get();
                if (!e || !e->IsShown() || e->Id() != a.m_BindingId) {
                    a.Reset();
                    continue;
                }
                a.m_Object->transform()->SetPosition(e->transform()->position());
            }
            // The paused test keeps a paused sound from being taken for one that has ended.
            if (!a.m_Source->isPlaying() && !a.m_Source->isPaused()) {
                a.Reset(); // a one-shot that reached its end
                continue;
            }
            if (a.m_FadeLength > 0.f && !a.m_Source->isPaused()) {
                // Capping the time at the length keeps t at 1 or below, so the level lands exactly
                // on its target. From 0.8 to 0 over 2 seconds, 0.5 seconds in, t is 0.25 and the
                // level is 0.6.
                a.m_FadeTime = std::min(a.m_FadeLength, a.m_FadeTime + realElapseSeconds);
                const float t = a.m_FadeTime / a.m_FadeLength;
                a.m_Fade = a.m_FadeFrom + (a.m_FadeTo - a.m_FadeFrom) * t;
                if (t >= 1.f) {
                    // Marks the fade as finished, so later updates skip this block and the level
                    // stays at its target.
                    a.m_FadeLength = 0.f;
                    if (a.m_StopAfterFade) {
                        a.Reset();
                        // Skips ApplyVolume, as the agent is already free.
                        continue;
                    }
                    if (a.m_PauseAfterFade) {
                        a.m_PauseAfterFade = false;
                        a.m_Source->Pause();
                    }
                }
                a.ApplyVolume();
            }
        }
}

void SoundService::Shutdown() {
    // Records go first, so that a clip arriving later finds no record and does not look for a
    // group that is gone.
    m_Loading.clear();
    m_SpareLoading.Clear();
    for (auto& g : m_Groups)
        for (auto& a : g->m_Agents)
            a->Reset();
    m_Groups.clear();
    if (m_Root) engine::Destroy(m_Root.Get());
}

} // namespace framework
