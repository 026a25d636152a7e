/*
 * Plays one named clip at a time by advancing a clock; it tracks time only and fires no events.
 * Enabling joins the runtime's list of legacy players and may start the default clip, Play picks a
 * clip and sets the clock to 0, and Evaluate moves the clock on. Disabling stops playback and
 * leaves the list.
 */
#include "engine/Animation.h"

#include <memory>

#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneDocument.h"
#include "engine/Time.h"

namespace engine {
namespace detail {
void InstallLegacyAnimation(Runtime& runtime) {
    InstallScaledEvaluation<Animation>(runtime, 20, "legacy animation");
}
} // namespace detail

namespace {
auto& LegacyAnims() {
    return RuntimeListOf<Animation>();
}
} // namespace

// The copy takes the clips and settings but not the playback state or list membership; it joins
// the list itself when enabled.
Animation::Animation(const Animation& o)
    : ComponentT<Animation>(o), playAutomatically(o.playAutomatically), m_Clips(o.m_Clips),
      m_Default(o.m_Default) {}

Animation::~Animation() {
    m_InList.Leave(LegacyAnims().get(), this);
}

bool Animation::Play(const std::string& clipName) {
    // When two clips share a name the first is used, here and in Evaluate.
    for (auto& c : m_Clips) {
        if (c.name != clipName) continue;
        m_Current = clipName;
        m_Playing = true;
        m_Time = 0.f;
        return true;
    }
    Log::Warn("Animation on '" + (gameObject() ? gameObject()->name() : std::string()) + "' has no clip '" +
              clipName + "'");
    return false;
}

void Animation::Stop() {
    m_Playing = false;
    m_Time = 0.f;
}

void Animation::OnEnabled() {
    m_InList.Join(LegacyAnims().get(), this);
    if (playAutomatically && !m_Default.empty()) Play(m_Default);
}

void Animation::OnDisabled() {
    m_Playing = false;
    m_InList.Leave(LegacyAnims().get(), this);
}

void Animation::ReadFields(const FieldReader& f) {
    playAutomatically = f.Bool("playAutomatically", playAutomatically);
    m_Default = f.String("clip", m_Default);
    if (const auto* clips = f.Find("clips"); clips && clips->is_array()) {
        // A clips array replaces the whole list; without one the present clips stay.
        m_Clips.clear();
        for (auto& c : *clips) {
            if (!c.is_object() || !c.contains("name") || !c["name"].is_string()) {
                Log::Error("Animation: a clip needs a name");
                continue;
            }
            m_Clips.push_back({c["name"].get<std::string>(), c.value("length", 0.f), c.value("loop", false)});
        }
    }
}

void Animation::Evaluate(float dt) {
    if (!m_Playing) return;
    for (auto& c : m_Clips) {
        if (c.name != m_Current) continue;
        m_Time += dt;
        // A looping clip of length 0 must not enter the subtraction loop, which would never end;
        // it takes the other branch and stops at once.
        if (c.loop && c.length > 0.f) {
            // Subtracting keeps the remainder: length 0.5 and time 1.2 give 0.2.
            while (m_Time >= c.length)
                m_Time -= c.length;
        } else if (m_Time >= c.length) {
            m_Time = c.length;
            m_Playing = false;
        }
        return;
    }
}

} // namespace engine
