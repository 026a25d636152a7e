#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Animator.h"
#include "engine/Component.h"
#include "engine/MeshAnimator.h"
#include "engine/Ref.h"

namespace Moru {

// Marks on a fighter's animation clips that time its hits, sounds and effects, and the
// callbacks the marks raise. Marks go onto the shared clips, so every fighter using a
// clip sees them; the same mark (function and time) is never added twice.
class AnimatorEvent : public engine::ComponentT<AnimatorEvent> {
public:
    using CustomHandler = std::function<void(const std::string&)>;

    AnimatorEvent() = default;
    // A copy (a fighter's phantom) keeps the clips but no subscriber: those belong to the
    // original's owners, whose handlers act on the original.
    AnimatorEvent(const AnimatorEvent& other)
        : engine::ComponentT<AnimatorEvent>(other), m_Anim(other.m_Anim), clips(other.clips) {}

    std::function<void()> StartEventBack;
    std::function<void()> HalfEventBack;
    std::function<void()> EndEventBack;
    engine::Ref<engine::Animator> m_Anim;
    std::vector<engine::Animator::ClipInfo> clips;

    void OnCreate() override;
    void OnAnimationEvent(const std::string& function, const std::string& text) override;

    void StartEvent();
    void HalfEvent();
    void EndEvent();
    // Raises CustomEventBack with the mark's text.
    void CustomEvent(const std::string& text);

    virtual void AddCustomEvent(const std::string& clipName, float time, const std::string& text);
    virtual void AddStartEvent(const std::string& clipName);
    virtual void AddHalfEvent(const std::string& clipName);
    virtual void AddEndEvent(const std::string& clipName);
    // Removes every mark from every clip of the controller, also other fighters' marks.
    virtual void CleanAllEvent();

    // CustomEventBack: subscribers by owner.
    void AddCustomEventBack(const void* owner, CustomHandler handler);
    void RemoveCustomEventBack(const void* owner);
    bool IsFunctionRegistered(const void* owner) const;

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    // Takes the animator of the object; a component added while the object is still
    // inactive (a fighter being set up) binds at its first use.
    void Bind();
    void AddMark(const std::string& clipName, const std::string& function, float time,
                 const std::string& text);
    std::vector<std::pair<const void*, CustomHandler>> m_CustomEventBack;
};

// The same on the baked-mesh animator of the soldier models: custom marks only, kept by
// each animator instance.
class MeshAnimatorEvent : public engine::ComponentT<MeshAnimatorEvent, AnimatorEvent>,
                          public engine::MeshAnimEventListener {
public:
    engine::Ref<engine::MeshAnimator> m_MeshAnimator;

    void OnCreate() override;
    void CustomEvent(const std::string& text) override { AnimatorEvent::CustomEvent(text); }
    void AddCustomEvent(const std::string& clipName, float time, const std::string& text) override;
    void AddStartEvent(const std::string&) override {}
    void AddHalfEvent(const std::string&) override {}
    void AddEndEvent(const std::string&) override {}
    void CleanAllEvent() override {}

    void RemapReferences(const engine::CloneMap& map) override;

private:
    void BindMesh();
};

// Lists of clip names of a baked-mesh model; no fight code reads them.
struct MeshAnimatorData {
    std::vector<std::string> FinishAniNames;
    std::vector<std::string> FollowAniNames;
};

} // namespace Moru
