/*
 * Builds short-lived UI effects from tweens and timers: cover images over the canvas, a pop-in,
 * icons flying to a target, and arc positions. The batch functions first place and show every
 * object, then start one flight per object; the flights end independently. Completion handlers
 * that touch an object later hold it by a Ref and test it, because the object can be destroyed
 * while the timer or tween is still running. Null objects are skipped, and an empty callback is
 * simply not called.
 */
#include "shell/forms/TweenerUtils.h"

#include <algorithm>

#include "core/TimerTool.h"
#include "engine/Log.h"
#include "engine/Rng.h"
#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "platform/TransformTweens.h"
#include "platform/WidgetTweens.h"
#include "shell/forms/UGuiForm.h"

namespace Moru::TweenerUtils {

namespace {

// A cover image stretched over the object "Canvas", as its last child.
engine::GameObject* Cover(const std::string& name, glm::vec4 color) {
    // The canvas is looked up by name on each call, so nothing is kept between calls; without it
    // both mask functions return null and never start their timer, so their callback does not run
    // either.
    engine::GameObject* canvas = engine::Query::FindByName("Canvas");
    if (!canvas) {
        engine::Log::Error("TweenerUtils: no object \"Canvas\" to cover");
        return nullptr;
    }
    engine::GameObject* cover = engine::GameObject::Create(name, canvas);
    StretchOverParent(*cover->UseTransform<engine::RectTransform>());
    cover->AddComponent<engine::Image>()->color = color;
    // Later siblings draw over earlier ones, so the cover has to come last to lie above what the
    // canvas already holds.
    cover->transform()->MakeLastSibling();
    return cover;
}

// Does nothing when the object has gone in the meantime, for instance because the end callback
// destroyed it.
void Hide(const engine::Ref<engine::GameObject>& obj) {
    if (engine::GameObject* o = obj.Get()) o->SetActive(false);
}

// Must run before the flights start: PlayExploreUIEvent reads the object's current position to
// choose its hop.
void Prepare(const std::vector<engine::GameObject*>& objs, const glm::vec3& startPos) {
    for (engine::GameObject* obj : objs) {
        if (!obj) continue;
        obj->SetActive(true);
        obj->transform()->SetPosition(startPos);
    }
}

// A flat offset, z stays 0. With exploreDes 30, x and y each fall between -30 and 30, so the reach
// is a square, not a circle.
glm::vec3 Hop(float exploreDes) {
    return {engine::Rng::Float(-exploreDes, exploreDes), engine::Rng::Float(-exploreDes, exploreDes), 0.f};
}

} // namespace

engine::GameObject* OpenGradualChangeMask(float delay, float closeTimeDelta, float openTimeDelta,
                                          bool isWhite, Callback callBack) {
    engine::GameObject* mask = Cover("BlackMask", isWhite ? glm::vec4(1.f) : glm::vec4(0.f, 0.f, 0.f, 1.f));
    if (!mask) return nullptr;
    auto* group = mask->AddComponent<engine::FadeGroup>();
    // The cover exists from the call on but stays invisible during the delay, as only the sequence
    // raises its alpha.
    group->alpha = 0.f;
    engine::Ref<engine::GameObject> ref(mask);
    TimerTool::OpenOnce(delay, [ref, group, closeTimeDelta, openTimeDelta, callBack] {
        // A mask destroyed during the delay ends the effect here, and callBack is not run. The
        // check also protects group, a plain pointer to a component of that mask.
        if (!ref) return;
        platform::Tweens::Sequence()
            .Append(platform::Tweens::FadeGroupAlpha(group, 1.f, closeTimeDelta))
            .Append(platform::Tweens::FadeGroupAlpha(group, 0.f, openTimeDelta))
            .Target(ref.Get())
            .OnComplete([ref, callBack] {
                // With delay 1, closeTimeDelta 0.5 and openTimeDelta 0.5 this point comes about 2
                // seconds after the call. The mask is given up before callBack runs, so callBack
                // should not rely on it.
                if (engine::GameObject* o = ref.Get()) engine::Destroy(o);
                if (callBack) callBack();
            });
    });
    return mask;
}

engine::GameObject* OpenUIMask(float closeTime, Callback closeCallBack) {
    engine::GameObject* mask = Cover("UIMask", glm::vec4(0.f));
    if (!mask) return nullptr;
    engine::Ref<engine::GameObject> ref(mask);
    // Unlike the fading mask, closeCallBack runs when the time is up even if the cover was
    // destroyed earlier.
    TimerTool::OpenOnce(closeTime, [ref, closeCallBack] {
        if (engine::GameObject* o = ref.Get()) engine::Destroy(o);
        if (closeCallBack) closeCallBack();
    });
    return mask;
}

engine::Transform* ShowUpTips(engine::Transform* targetTr, float) {
    return targetTr;
}

// Gives back an empty sequence for a null target. The start values are set at once rather than by
// the tweens, so the target is not seen at full alpha and normal size first.
platform::Sequence ShowUIPrope(engine::Transform* targetTr, float durtion) {
    if (!targetTr) return {};
    engine::GameObject* go = targetTr->gameObject();
    // An existing fade group is reused, so repeated calls on one target don't pile up components.
    engine::FadeGroup* group = go->Get<engine::FadeGroup>();
    if (!group) group = go->AddComponent<engine::FadeGroup>();
    group->alpha = 0.f;
    targetTr->SetLocalScale(glm::vec3(1.5f));
    platform::Sequence sequence = platform::Tweens::Sequence();
    sequence.Append(platform::Tweens::FadeGroupAlpha(group, 1.f, durtion))
        .Join(platform::Tweens::Scale(targetTr, 1.f, durtion))
        .KeepAfterEnd();
    return sequence;
}

// EndCallBack is handed to each flight, so with five non-null icons it runs five times, at
// different moments; a caller waiting for the whole batch has to count the calls. An empty list
// never calls it.
void PlayExploreUI(const std::vector<engine::GameObject*>& objs, const glm::vec3& startPos,
                   const glm::vec3& targetPos, float exploreDes, const Callback& EndCallBack) {
    Prepare(objs, startPos);
    for (engine::GameObject* obj : objs)
        if (obj) PlayExploreUIEvent(obj, targetPos, exploreDes, EndCallBack);
}

void PlayExploreUIEvent(engine::GameObject* obj, const glm::vec3& targetPos, float exploreDes,
                        Callback EndCallBack) {
    if (!obj) return;
    engine::Transform* t = obj->transform();
    // The hop is relative to where the object stands now: from (100, 50) with exploreDes 30 it
    // lands between 70 and 130 in x and between 20 and 80 in y. The random durations, 0.7 to 1.2
    // seconds for both legs together, spread out the arrivals.
    const glm::vec3 hop = t->position() + Hop(exploreDes);
    engine::Ref<engine::GameObject> ref(obj);
    platform::Tweens::Sequence()
        .Append(
            platform::Tweens::Move(t, hop, engine::Rng::Float(0.4f, 0.6f)).Ease(platform::Ease::InOutQuad))
        .Append(platform::Tweens::Move(t, targetPos, engine::Rng::Float(0.3f, 0.6f))
                    .Ease(platform::Ease::InOutQuad))
        .Target(t)
        .OnComplete([ref, EndCallBack] {
            // The callback runs while the icon is still shown, and it may destroy the icon, since
            // Hide tests the Ref afterwards.
            if (EndCallBack) EndCallBack();
            Hide(ref);
        });
}

void PlayExploreUI2(const std::vector<engine::GameObject*>& objs, const glm::vec3& startPos,
                    const glm::vec3& targetPos, const Callback& EndCallBack) {
    Prepare(objs, startPos);
    for (engine::GameObject* obj : objs)
        if (obj) PlayExploreUIEvent2(obj, targetPos, EndCallBack);
}

// Has no hop, so the only variation between icons is the duration, 0.6 to 0.9 seconds.
void PlayExploreUIEvent2(engine::GameObject* obj, const glm::vec3& targetPos, Callback EndCallBack) {
    if (!obj) return;
    engine::Ref<engine::GameObject> ref(obj);
    platform::Tweens::Move(obj->transform(), targetPos, engine::Rng::Float(0.6f, 0.9f))
        .Ease(platform::Ease::InOutQuad)
        .OnComplete([ref, EndCallBack] {
            if (EndCallBack) EndCallBack();
            Hide(ref);
        });
}

void PlayExplore3D(const std::vector<engine::GameObject*>& objs, const glm::vec3& startPos,
                   const glm::vec3& targetPos, float exploreDes, const Callback& EndCallBack) {
    Prepare(objs, startPos);
    for (engine::GameObject* obj : objs)
        if (obj) PlayExplore3DEvent(obj, targetPos, exploreDes, EndCallBack);
}

void PlayExplore3DEvent(engine::GameObject* obj, const glm::vec3& targetPos, float exploreDes,
                        Callback EndCallBack) {
    if (!obj) return;
    engine::Transform* t = obj->transform();
    // The random values are the position itself and are not added to the start: with exploreDes 2
    // each axis lies between -2 and 2 wherever the object began. Here z varies too.
    const glm::vec3 hop{engine::Rng::Float(-exploreDes, exploreDes),
                        engine::Rng::Float(-exploreDes, exploreDes),
                        engine::Rng::Float(-exploreDes, exploreDes)};
    platform::Tweens::Sequence()
        .Append(
            platform::Tweens::Move(t, hop, engine::Rng::Float(0.4f, 0.6f)).Ease(platform::Ease::InOutQuad))
        .Append(platform::Tweens::Move(t, targetPos, engine::Rng::Float(0.3f, 0.6f))
                    .Ease(platform::Ease::InOutQuad))
        .Target(t)
        .OnComplete([EndCallBack] {
            if (EndCallBack) EndCallBack();
        });
}

// Adds the arch 4 * height * (t - t * t) to the straight line between the ends. The arch is 0 at t
// = 0 and t = 1, so both ends are met exactly. From y 0 to y 4 with height 2, t = 0.25 gives 1 +
// 1.5 = 2.5 and t = 0.5 gives 2 + 2 = 4.
glm::vec3 Parabola(const glm::vec3& start, const glm::vec3& end, float height, float t) {
    const float k = std::clamp(t, 0.f, 1.f);
    const glm::vec3 flat = start + (end - start) * k;
    return {flat.x, 4.f * height * (t - t * t) + start.y + (end.y - start.y) * k, flat.z};
}

// The same curve in the plane: from (0, 10) to (8, 2) with height 3, t = 0.5 gives x 4 and y 6 + 3
// = 9.
glm::vec2 Parabola(const glm::vec2& start, const glm::vec2& end, float height, float t) {
    const float k = std::clamp(t, 0.f, 1.f);
    return {start.x + (end.x - start.x) * k, 4.f * height * (t - t * t) + start.y + (end.y - start.y) * k};
}

} // namespace Moru::TweenerUtils
