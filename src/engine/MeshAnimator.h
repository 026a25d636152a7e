#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/AnimClip.h"
#include "engine/Component.h"
#include "engine/RuntimeList.h"

namespace engine {

class Runtime;

// Implemented by the component that relays a baked-mesh animator's custom events.
class MeshAnimEventListener {
public:
    virtual ~MeshAnimEventListener() = default;
    virtual void CustomEvent(const std::string& text) = 0;
};

// Plays baked clips (name, length, loop) of a model. Advances in the animation phase by
// scaled time x speed; disabled it is frozen and fires nothing.
// - Play of another clip starts it at 0; Play of the clip already playing lets a looping
//   clip go on and restarts one that does not loop.
// - A clip that does not loop holds its last frame and reports finished once.
// - Custom events belong to this instance (a copy takes the events it had), and adding a
//   mark the clip already has changes nothing, so setting a pooled instance up again never
//   doubles them. An event fires when playback passes its time, once per pass, by calling
//   CustomEvent(text) on the registered listeners (the relay component of the object).
class MeshAnimator : public ComponentT<MeshAnimator> {
public:
    struct Clip {
        std::string name;
        float length = 0.f;
        bool loop = false;
    };
    using FinishedFn = std::function<void(const std::string&)>;

    MeshAnimator() = default;
    MeshAnimator(const MeshAnimator& o);
    ~MeshAnimator() override;

    float speed = 1.f;

    void SetClips(std::vector<Clip> clips) {
        m_Clips = std::move(clips);
        m_Resolved = false;
    }
    const std::vector<Clip>& clips() const { return m_Clips; }
    // False (and logged) for a clip the model does not have.
    bool Play(const std::string& clipName);
    const std::string& CurrentClipName() const { return m_Current; }
    bool IsPlaying() const { return m_Playing; }
    float time() const { return m_Time; }

    // Returns an id for RemoveClipFinished.
    int OnClipFinished(FinishedFn callback);
    void RemoveClipFinished(int id);
    // The function name is kept with the event; only "CustomEvent" reaches listeners.
    bool AddCustomEvent(const std::string& clipName, float time, const std::string& function,
                        const std::string& text);
    const std::vector<AnimEvent>* CustomEvents(const std::string& clipName) const;
    // The listener must be a component implementing MeshAnimEventListener.
    void AddListener(Component* listener);

    void OnEnabled() override;
    void OnDisabled() override;
    void ReadFields(const FieldReader& f) override;

    // One animation-phase step (called by the engine). A looping clip without events that
    // does not wrap in the step (most animators, most frames) only moves its time on, as
    // the full step computes it, without a call.
    void Evaluate(float dt) {
        if (!m_Playing) return;
        if (m_Resolved && m_PlainLoopLength > 0.f) {
            float delta = dt * speed;
            if (delta < 0.f) delta = 0.f;
            const float t = m_Time + delta;
            if (t < m_PlainLoopLength) {
                m_Fired.clear();
                m_Time = t;
                m_Fresh = false;
                return;
            }
        }
        Step(dt);
    }

private:
    const Clip* Find(const std::string& name) const;
    // The current clip and its events, looked up once per change rather than every frame.
    void Resolve();
    // The step's events to the listeners, then the finished callbacks when the clip ended;
    // apart from the step, which for most animators fires nothing.
    [[gnu::noinline]] void Deliver(bool ended);
    void Step(float dt);
    // What every animator's step reads each frame, together, so it takes one cache line.
    bool m_Playing = false;
    bool m_Resolved = false;
    bool m_Fresh = false;
    float m_Time = 0.f;
    // The resolved clip's length when it loops, is longer than 0 and has no events, else 0.
    float m_PlainLoopLength = 0.f;
    std::vector<AnimEvent> m_Fired; // the step's events, in storage kept between frames
    const Clip* m_Clip = nullptr;
    const std::vector<AnimEvent>* m_ClipEvents = nullptr;

    std::vector<Clip> m_Clips;
    std::string m_AutoPlay;
    std::string m_Current;
    std::map<std::string, std::vector<AnimEvent>> m_Events;
    // Shared, so a pass calls the list as it began without copying the functions.
    std::vector<std::pair<int, std::shared_ptr<const FinishedFn>>> m_Finished;
    int m_NextFinished = 1;
    std::vector<Ref<Component>> m_Listeners;
    ListMembership<MeshAnimator> m_InList;
};

namespace detail {
void InstallMeshAnimators(Runtime& runtime);
}

} // namespace engine
