/*
 * Puts named marks on animation clips and hands each mark the animator reports to the callbacks
 * held here. The Add calls of the base class go through AddMark onto the controller's clips;
 * playback returns through OnAnimationEvent, which picks the callback by the function name stored
 * in the mark. The mesh variant sends its custom marks to a mesh animator instead and registers
 * there as listener.
 */
#include "combat/effects/AnimatorEvent.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/NestedScratch.h"

namespace Moru {

void AnimatorEvent::OnCreate() {
    Bind();
}

// The clip list is filled together with m_Anim; once that is set, later calls return at once and
// leave the list as it was.
void AnimatorEvent::Bind() {
    if (m_Anim) return;
    m_Anim = gameObject()->Get<engine::Animator>();
    if (m_Anim) clips = m_Anim->clips();
}

// The names must match those the Add methods store in their marks; an unknown name is ignored, and
// only a custom mark passes its text on.
void AnimatorEvent::OnAnimationEvent(const std::string& function, const std::string& text) {
    if (function == "StartEvent")
        StartEvent();
    else if (function == "HalfEvent")
        HalfEvent();
    else if (function == "EndEvent")
        EndEvent();
    else if (function == "CustomEvent")
        CustomEvent(text);
}

void AnimatorEvent::StartEvent() {
    engine::Log::Debug("StartEvent");
    if (StartEventBack) StartEventBack();
}

void AnimatorEvent::HalfEvent() {
    engine::Log::Debug("HalfEvent");
    if (HalfEventBack) HalfEventBack();
}

void AnimatorEvent::EndEvent() {
    engine::Log::Debug("EndEvent");
    if (EndEventBack) EndEventBack();
}

void AnimatorEvent::CustomEvent(const std::string& text) {
    // A handler may unsubscribe while the mark is raised: the handlers of the moment are
    // called from a copy, in storage kept between marks (one per nesting depth).
    engine::NestedScratch<std::vector<std::pair<const void*, CustomHandler>>> scratch;
    auto& handlers = scratch.Get();
    handlers.assign(m_CustomEventBack.begin(), m_CustomEventBack.end());
    // A handler removed during this loop is still called for this mark, and one added during it
    // waits for the next.
    for (auto& [owner, fn] : handlers)
        if (fn) fn(text);
    // Releases the copied functions, so the kept storage does not hold on to what they captured.
    handlers.clear();
}

void AnimatorEvent::AddMark(const std::string& clipName, const std::string& function, float time,
                            const std::string& text) {
    Bind();
    engine::Animator* anim = m_Anim.Get();
    if (!anim || !anim->controller()) return;
    auto& controller = *anim->controller();
    if (controller.FindClip(clipName)) {
        // The text is not compared: a second mark with the same function and time but another text
        // is dropped.
        if (controller.HasEvent(clipName, function, time)) return;
        controller.AddEvent(clipName, function, time, text);
    } else {
        controller.WarnOnce("mark clip " + clipName, "controller " + controller.name() + " has no clip \"" +
                                                         clipName + "\" for its marks");
    }
    anim->Rebind();
}

void AnimatorEvent::AddCustomEvent(const std::string& clipName, float time, const std::string& text) {
    AddMark(clipName, "CustomEvent", time, text);
}

void AnimatorEvent::AddStartEvent(const std::string& clipName) {
    AddMark(clipName, "StartEvent", 0.f, "");
}

// The middle comes from the clip's length, so a 1.2 s clip gets its mark at 0.6 s. A name not in
// the list adds nothing and logs nothing here.
void AnimatorEvent::AddHalfEvent(const std::string& clipName) {
    Bind();
    for (const auto& c : clips)
        if (c.name == clipName) {
            AddMark(clipName, "HalfEvent", c.length / 2.f, "");
            return;
        }
}

void AnimatorEvent::AddEndEvent(const std::string& clipName) {
    Bind();
    for (const auto& c : clips)
        if (c.name == clipName) {
            AddMark(clipName, "EndEvent", c.length, "");
            return;
        }
}

void AnimatorEvent::CleanAllEvent() {
    Bind();
    if (engine::Animator* anim = m_Anim.Get()) anim->ClearAllEvents();
}

void AnimatorEvent::AddCustomEventBack(const void* owner, CustomHandler handler) {
    m_CustomEventBack.emplace_back(owner, std::move(handler));
}

// Removes every handler of the owner, since adding does not check for duplicates.
void AnimatorEvent::RemoveCustomEventBack(const void* owner) {
    m_CustomEventBack.erase(std::remove_if(m_CustomEventBack.begin(), m_CustomEventBack.end(),
                                           [owner](const auto& h) { return h.first == owner; }),
                            m_CustomEventBack.end());
}

bool AnimatorEvent::IsFunctionRegistered(const void* owner) const {
    return std::any_of(m_CustomEventBack.begin(), m_CustomEventBack.end(),
                       [owner](const auto& h) { return h.first == owner; });
}

// A copy starts with the original's animator, and Bind would keep it because it is already set, so
// it is exchanged here.
void AnimatorEvent::RemapReferences(const engine::CloneMap& map) {
    if (auto* a = m_Anim.Get()) m_Anim = map.Find(a);
}

void MeshAnimatorEvent::OnCreate() {
    AnimatorEvent::OnCreate();
    BindMesh();
}

void MeshAnimatorEvent::BindMesh() {
    // The early return also keeps this listener from being added twice.
    if (m_MeshAnimator) return;
    m_MeshAnimator = gameObject()->Get<engine::MeshAnimator>();
    if (m_MeshAnimator) m_MeshAnimator->AddListener(this);
}

void MeshAnimatorEvent::AddCustomEvent(const std::string& clipName, float time, const std::string& text) {
    BindMesh();
    if (engine::MeshAnimator* mesh = m_MeshAnimator.Get())
        mesh->AddCustomEvent(clipName, time, "CustomEvent", text);
}

void MeshAnimatorEvent::RemapReferences(const engine::CloneMap& map) {
    AnimatorEvent::RemapReferences(map);
    if (auto* m = m_MeshAnimator.Get()) m_MeshAnimator = map.Find(m);
}

} // namespace Moru
