#pragma once
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/RuntimeList.h"

namespace engine {

class Runtime;

// The legacy clip player kept for a few models and widgets: named clips (length, loop),
// one playing at a time, advanced by scaled time in the animation phase.
class Animation : public ComponentT<Animation> {
public:
    struct Clip {
        std::string name;
        float length = 0.f;
        bool loop = false;
    };

    Animation() = default;
    Animation(const Animation& o);
    ~Animation() override;

    bool playAutomatically = true; // plays the default clip when enabled

    void SetClips(std::vector<Clip> clips) { m_Clips = std::move(clips); }
    const std::vector<Clip>& clips() const { return m_Clips; }
    void SetDefaultClip(const std::string& name) { m_Default = name; }
    // Starts the clip from 0; false (and logged) for an unknown name.
    bool Play(const std::string& clipName);
    bool Play() { return Play(m_Default); }
    void Stop();
    bool IsPlaying() const { return m_Playing; }
    bool IsPlaying(const std::string& clipName) const { return m_Playing && m_Current == clipName; }
    const std::string& CurrentClipName() const { return m_Current; }
    float time() const { return m_Time; }

    void OnEnabled() override;
    void OnDisabled() override;
    void ReadFields(const FieldReader& f) override;

    void Evaluate(float dt);

private:
    std::vector<Clip> m_Clips;
    std::string m_Default;
    std::string m_Current;
    bool m_Playing = false;
    float m_Time = 0.f;
    ListMembership<Animation> m_InList;
};

namespace detail {
void InstallLegacyAnimation(Runtime& runtime);
}

} // namespace engine
