/*
 * Plays named clips with timed events on each enabled animator. Play only sets the state; the
 * animation phase then moves time through Evaluate, which handles plain loops itself and leaves
 * the rest to Step. Step gathers the events passed, and Deliver calls listeners first and finished
 * callbacks after. These calls may change or destroy the animator, so Deliver works on copied
 * lists and checks that it is still alive. The clip and event pointers are cached, so whatever
 * changes the clips, the events or the current clip must clear m_Resolved.
 */
#include "engine/MeshAnimator.h"

#include <memory>

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/NestedScratch.h"
#include "engine/Runtime.h"
#include "engine/SceneDocument.h"
#include "engine/Time.h"

namespace engine {
namespace detail {
void InstallMeshAnimators(Runtime& runtime) {
    InstallScaledEvaluation<MeshAnimator>(runtime, 10, "baked-mesh animators");
}
} // namespace detail

namespace {
// For clips without events (most): a plain object, so a step reads it without a guard.
const std::vector<AnimEvent> kNoEvents;

auto& MeshAnims() {
    return RuntimeListOf<MeshAnimator>();
}

// The listeners and finished callbacks one event pass calls: the lists as the pass began
// (the calls may change them or end the animator), so an event allocates nothing once the
// storage has grown.
struct PassLists {
    std::vector<Ref<Component>> listeners;
    std::vector<std::shared_ptr<const MeshAnimator::FinishedFn>> finished;
};
// Lets go of what a pass held when it ends.
struct PassScratch {
    NestedScratch<PassLists> scratch;
    PassLists& Get() const { return scratch.Get(); }
    ~PassScratch() {
        scratch.Get().listeners.clear();
        scratch.Get().finished.clear();
    }
};
} // namespace

// Playback state, listeners and finished callbacks are not copied. The cached pointers must not be
// either, as they point into the other animator's own containers; the copy starts unresolved and
// looks them up itself.
MeshAnimator::MeshAnimator(const MeshAnimator& o)
    : ComponentT<MeshAnimator>(o), speed(o.speed), m_Clips(o.m_Clips), m_AutoPlay(o.m_AutoPlay),
      m_Events(o.m_Events) {}

MeshAnimator::~MeshAnimator() {
    m_InList.Leave(MeshAnims().get(), this);
}

// With duplicate names the first clip wins. The pointer lasts only until m_Clips changes.
const MeshAnimator::Clip* MeshAnimator::Find(const std::string& name) const {
    for (auto& c : m_Clips)
        if (c.name == name) return &c;
    return nullptr;
}

bool MeshAnimator::Play(const std::string& clipName) {
    const Clip* clip = Find(clipName);
    if (!clip) {
        Log::Warn("MeshAnimator on '" + (gameObject() ? gameObject()->name() : std::string()) +
                  "' has no clip '" + clipName + "'");
        return false;
    }
    // The clip already playing goes on when it loops; anything else starts from 0.
    if (m_Playing && m_Current == clipName && clip->loop) return true;
    m_Current = clipName;
    // The cached clip and loop length belong to the previous clip; without this the next step
    // would go on using them.
    m_Resolved = false;
    m_Playing = true;
    m_Fresh = true;
    m_Time = 0.f;
    return true;
}

// Ids count up from 1 and are not reused, so removing an old id cannot hit a newer callback.
int MeshAnimator::OnClipFinished(FinishedFn callback) {
    int id = m_NextFinished++;
    m_Finished.emplace_back(id, std::make_shared<const FinishedFn>(std::move(callback)));
    return id;
}

void MeshAnimator::RemoveClipFinished(int id) {
    std::erase_if(m_Finished, [id](auto& p) { return p.first == id; });
}

bool MeshAnimator::AddCustomEvent(const std::string& clipName, float time, const std::string& function,
                                  const std::string& text) {
    if (!Find(clipName)) {
        Log::Warn("MeshAnimator.AddCustomEvent: no clip '" + clipName + "'");
        return false;
    }
    // The same mark twice (a pooled instance set up again) stays one mark.
    auto& events = m_Events[clipName];
    // The first event of a clip creates its list, and it also ends the clip's plain-loop shortcut,
    // so both must be worked out again.
    m_Resolved = false;
    for (const AnimEvent& e : events)
        if (e.time == time && e.function == function && e.text == text) return true;
    detail::InsertEvent(events, {time, function, text});
    return true;
}

// Null when no event was ever added for the clip.
const std::vector<AnimEvent>* MeshAnimator::CustomEvents(const std::string& clipName) const {
    auto it = m_Events.find(clipName);
    return it == m_Events.end() ? nullptr : &it->second;
}

void MeshAnimator::AddListener(Component* listener) {
    if (!listener || !dynamic_cast<MeshAnimEventListener*>(listener)) {
        Log::Error("MeshAnimator.AddListener: the listener does not take custom events");
        return;
    }
    // A listener registered twice would get each event twice.
    for (auto& l : m_Listeners)
        if (l.Is(listener)) return;
    m_Listeners.emplace_back(listener);
}

void MeshAnimator::OnEnabled() {
    m_InList.Join(MeshAnims().get(), this);
    // The automatic clip starts only if none was ever played. m_Current keeps its name after a
    // clip ends, so enabling again does not replay a finished clip, and an earlier Play takes
    // precedence.
    if (!m_Playing && m_Current.empty() && !m_AutoPlay.empty()) Play(m_AutoPlay);
}

void MeshAnimator::OnDisabled() {
    m_InList.Leave(MeshAnims().get(), this);
}

void MeshAnimator::ReadFields(const FieldReader& f) {
    // The clip list may be rebuilt below, which would leave m_Clip pointing at freed elements.
    m_Resolved = false;
    speed = f.Float("speed", speed);
    m_AutoPlay = f.String("clip", m_AutoPlay);
    if (const auto* clips = f.Find("clips"); clips && clips->is_array()) {
        m_Clips.clear();
        for (auto& c : *clips) {
            if (!c.is_object() || !c.contains("name") || !c["name"].is_string()) {
                // Only the nameless entry is skipped; the other clips are still read.
                Log::Error("MeshAnimator: a clip needs a name");
                continue;
            }
            m_Clips.push_back({c["name"].get<std::string>(), c.value("length", 0.f), c.value("loop", false)});
        }
    }
}

void MeshAnimator::Resolve() {
    m_Clip = Find(m_Current);
    auto it = m_Events.find(m_Current);
    m_ClipEvents = it == m_Events.end() ? nullptr : &it->second;
    // A length above 0 here lets Evaluate move time without a Step. In a loop of length 2, going
    // from 1.5 by 0.25 gives 1.75 and stays there; from 1.9 it would give 2.15, so Step handles
    // the wrap.
    const bool plain =
        m_Clip && m_Clip->loop && m_Clip->length > 0.f && (!m_ClipEvents || m_ClipEvents->empty());
    m_PlainLoopLength = plain ? m_Clip->length : 0.f;
    m_Resolved = true;
}

void MeshAnimator::Step(float dt) {
    if (!m_Resolved) Resolve();
    const Clip* clip = m_Clip;
    // The clip may have left the list since Play; time then stands still.
    if (!clip) return;
    const std::vector<AnimEvent>& events = m_ClipEvents ? *m_ClipEvents : kNoEvents;
    m_Fired.clear();
    // Events are copied out first and delivered after the advance, so a listener that adds events
    // cannot disturb the list being walked.
    bool ended = detail::AdvanceClip(events, clip->length, clip->loop, m_Time, dt * speed, m_Fresh,
                                     [&](const AnimEvent& e) { m_Fired.push_back(e); });
    if (m_Fired.empty() && !ended) return;
    Deliver(ended);
}

void MeshAnimator::Deliver(bool ended) {
    // Copied because a callback may play another clip, yet all of them must be told the one that
    // ended.
    std::string name = m_Current;
    // Cleared before any call, so that a Play from a listener or callback is not undone
    // afterwards.
    if (ended) m_Playing = false;

    Ref<MeshAnimator> self(this);
    PassScratch scratch;
    PassLists& lists = scratch.Get();
    // Only this pass fills m_Fired, so the listeners' calls leave it as it is.
    for (size_t i = 0; i < m_Fired.size(); ++i) {
        if (m_Fired[i].function != "CustomEvent") continue;
        // The listener may destroy the animator, and m_Fired with it, while still using the text.
        const std::string text = m_Fired[i].text;
        // Taken anew for each event, so a listener added during one event gets the next.
        lists.listeners.assign(m_Listeners.begin(), m_Listeners.end());
        for (auto& l : lists.listeners) {
            if (!self.IsAlive()) return;
            if (auto* target = dynamic_cast<MeshAnimEventListener*>(l.Get())) target->CustomEvent(text);
        }
        if (!self.IsAlive()) return;
    }
    if (!ended) return;
    // Taken after the events, so callbacks that listeners add in this pass are called too. The
    // shared pointers keep a function alive if it removes itself while running.
    for (auto& entry : m_Finished)
        lists.finished.push_back(entry.second);
    for (auto& fn : lists.finished) {
        if (!self.IsAlive()) return;
        (*fn)(name);
    }
}

} // namespace engine
