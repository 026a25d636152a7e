/*
 * Plays the icon flights as coroutines. Init stores the points and end callback and prepares
 * hidden images; Play then starts a routine that releases the images one by one, each on its own
 * Curve routine, and waits out the rest before calling back. CurveAt supplies the path for both
 * the pooled fly objects and the scene flyer, which differ in random ranges and in local or world
 * coordinates. The debris variant converts screen points to canvas points first, so it needs a
 * fresh Init before each Play.
 */
#include "shell/forms/IconFlyObjects.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/GameObject.h"
#include "engine/Rng.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "platform/TransformTweens.h"

namespace Moru {

namespace {
// The landing pop: up to 1.2 in x and y, then back.
void LandingPop(engine::Transform* tr) {
    engine::Ref<engine::Transform> ref(tr);
    // Two tweens of 0.1 s run one after the other. The icon may be destroyed between them, so the
    // second goes through a reference.
    platform::Tweens::Scale(tr, glm::vec3(1.2f, 1.2f, 1.f), 0.1f).OnComplete([ref] {
        if (engine::Transform* t = ref.Get()) platform::Tweens::Scale(t, 1.f, 0.1f);
    });
}

void Activate(const engine::Ref<engine::Image>& icon, bool on) {
    if (engine::Image* image = icon.Get()) image->gameObject()->SetActive(on);
}
} // namespace

// ---- IconFlyBase ----

void IconFlyBase::Init(const std::map<std::string, std::any>& params,
                       std::function<void()> playOverCallBack) {
    (void)params;
    m_PlayOverCallBack = std::move(playOverCallBack);
}

void IconFlyBase::Play(float time, std::function<void()> playCallBack) {
    m_PlayCallBack = std::move(playCallBack);
    // An earlier wait is stopped first, or it would end the new play too soon.
    engine::StopRoutine(m_Routine);
    // The object and the time are passed as parameters, which the coroutine frame copies. Captures
    // would live in the temporary lambda, which is gone by the time the wait resumes.
    m_Routine = engine::StartRoutine(this, [](IconFlyBase* self, float wait) -> engine::Routine {
        co_await engine::Seconds(wait);
        self->RunPlayOver();
    }(this, time));
}

void IconFlyBase::Show() {
    gameObject()->SetActive(true);
}

void IconFlyBase::Hide() {
    gameObject()->SetActive(false);
}

void IconFlyBase::RunPlayOver() {
    // Once per play: the callback may start the next play, which sets a new one.
    auto done = std::move(m_PlayOverCallBack);
    // A moved-from function has no specified content, so it is emptied explicitly to keep a second
    // call silent.
    m_PlayOverCallBack = nullptr;
    if (done) done();
}

// ---- IconCurveFlyBase ----

glm::vec3 IconCurveFlyBase::CurveAt(const glm::vec3& start, const glm::vec3& end, float t, float r, float k,
                                    float tau) {
    // Answers with the end point before t is used as a divisor below.
    if (t <= 0.f) return glm::vec3(end.x, end.y, 0.f);
    const glm::vec2 d(end.x - start.x, end.y - start.y);
    const glm::vec3 d3(d, end.z - start.z);
    const float len = glm::length(d3);
    // Start and end at one point have no direction: the icon keeps to its straight line.
    if (len < 1e-6f) return glm::vec3(start.x, start.y, 0.f);
    const glm::vec2 dir = glm::vec2(d3) / len;
    const float dirLen = glm::length(dir);
    // The perpendicular is scaled back to unit length, as dir is shorter than 1 in x and y when
    // the points differ in z. If they differ in z alone, the x axis stands in.
    const glm::vec2 side = dirLen > 1e-6f ? glm::vec2(-dir.y, dir.x) / dirLen : glm::vec2(1.f, 0.f);
    const glm::vec2 czV = side * r;
    const glm::vec2 tarV = dir * k;
    // This deceleration makes the sideways offset r * tau * (1 - tau / t): zero at both ends and
    // largest, r * t / 4, halfway.
    const glm::vec2 czA = czV * (-2.f / t);
    // Chosen so that the forward part covers exactly d at time t, whatever k is. From (0, 0) to
    // (100, 0) with t 1, r 40 and k -20, the icon is at (20, 10) at tau 0.5 and at (100, 0) at tau
    // 1; the negative k first carries it backwards.
    const glm::vec2 tarA = (d - tarV * t) / (t * t / 2.f);
    const glm::vec2 p =
        glm::vec2(start) + (czA / 2.f * tau * tau + czV * tau) + (tarA / 2.f * tau * tau + tarV * tau);
    return glm::vec3(p, 0.f);
}

void IconCurveFlyBase::CollectIcons() {
    allIcons.clear();
    // The object's own image is left out, because Init deactivates the collected images and would
    // switch off the whole fly object.
    for (engine::Image* image : gameObject()->FindAllInChildren<engine::Image>(true))
        if (image->gameObject() != gameObject()) allIcons.emplace_back(image);
}

void IconCurveFlyBase::Init(const IconFlyData& flyData, std::function<void()> playOverCallBack) {
    m_IconFlyData = flyData;
    m_PlayOverCallBack = std::move(playOverCallBack);
    m_startPos = flyData.startPos;
    m_endPos = flyData.endScreenPos;
    CollectIcons();
    transform()->SetPosition(m_startPos);
    transform()->SetLocalScale(glm::vec3(1.f));
    for (auto& icon : allIcons) {
        if (!icon) continue;
        icon->SetSpriteName("Common/icon_baijian2");
        icon->transform()->SetPosition(m_startPos);
        icon->transform()->SetLocalScale(glm::vec3(1.f));
        Activate(icon, false);
    }
}

// The time argument is not used; a curve flight is timed by AnimTime and Interval.
void IconCurveFlyBase::Play(float time, std::function<void()> playCallBack) {
    (void)time;
    m_PlayCallBack = std::move(playCallBack);
    engine::StopRoutine(m_Routine);
    m_Routine = engine::StartRoutine(this, IconFlyEff());
}

engine::Routine IconCurveFlyBase::IconFlyEff() {
    co_await Launch(allIcons.size(), m_startPos, m_endPos);
}

// The points are taken by value because the routine outlives the call that started it.
engine::Routine IconCurveFlyBase::Launch(size_t count, glm::vec3 start, glm::vec3 end) {
    for (size_t i = 0; i < count && i < allIcons.size(); ++i) {
        Activate(allIcons[i], true);
        engine::StartRoutine(this, Curve(allIcons[i], start, end, AnimTime));
        co_await engine::Seconds(Interval);
    }
    // Every image counts, shown or not, so the end comes when the last icon's pop is over.
    const float images = float(allIcons.size());
    // With 10 icons on 10 images, the launches take 0.5 s and this wait another 0.5 s, so the play
    // callback comes at 1 s, as the first icon arrives. The last leaves at 0.45 s, and the end
    // callback follows at 1.55 s. From 20 images on nothing is left to wait for, and one frame
    // passes instead.
    const float wait = AnimTime - Interval * images;
    if (wait > 0.f)
        co_await engine::Seconds(wait);
    else
        co_await engine::NextFrame();
    if (m_PlayCallBack) m_PlayCallBack();
    co_await engine::Seconds(Interval * (images - 1.f) + 0.1f);
    RunPlayOver();
}

engine::Routine IconCurveFlyBase::Curve(engine::Ref<engine::Image> icon, glm::vec3 start, glm::vec3 end,
                                        float t) {
    const float width = float(engine::Screen::Width());
    // The sideways factor scales with the screen: at width 1920 it reaches 2304 either way, which
    // bends a one-second path by up to 576 units.
    const float r = engine::Rng::Float(-1.2f * width, 1.2f * width);
    const float k = float(engine::Rng::Int(-20, -10));
    for (float tau = 0.f; tau <= t; tau += engine::Time::fixedDt) {
        // Fetched again after each step, since the image may be destroyed while the routine waits;
        // the routine then just ends.
        engine::Image* image = icon.Get();
        if (!image) co_return;
        image->transform()->SetLocalPosition(CurveAt(start, end, t, r, k, tau));
        co_await engine::FixedStep();
    }
    engine::Image* image = icon.Get();
    if (!image) co_return;
    // The last step may stop short of the end; the icon lands on it.
    image->transform()->SetLocalPosition(glm::vec3(end.x, end.y, 0.f));
    LandingPop(image->transform());
}

// ---- IconFlyDebris ----

void IconFlyDebris::Init(const IconFlyData& flyData, std::function<void()> playOverCallBack) {
    m_IconFlyData = flyData;
    m_PlayOverCallBack = std::move(playOverCallBack);
    m_startPos = flyData.startPos;
    m_endPos = flyData.endScreenPos;
    CollectIcons();
    const size_t wanted = flyData.iconDataLst.size();
    // Images are added once and kept for later flights, each a copy of an earlier one.
    for (size_t j = 0; allIcons.size() < wanted && j < allIcons.size(); ++j) {
        engine::Image* source = allIcons[j].Get();
        if (!source) continue;
        engine::GameObject* copy = engine::Clone(*source->gameObject(), gameObject(), false);
        allIcons.emplace_back(copy->Get<engine::Image>());
    }
    // With the object at its parent's origin and scale 1, the icons' local positions match the
    // canvas points from ToCanvas.
    transform()->SetLocalPosition(glm::vec3(0.f));
    transform()->SetLocalScale(glm::vec3(1.f));
    for (size_t i = 0; i < allIcons.size(); ++i) {
        engine::Image* image = allIcons[i].Get();
        if (!image) continue;
        if (i < wanted) {
            image->SetSpriteName(flyData.iconDataLst[i].iconPath);
            // A provisional place: Curve sets the position anew on its first step.
            image->transform()->SetLocalPosition(flyData.iconDataLst[i].iconStartScreenPos);
        }
        image->gameObject()->SetActive(false);
    }
}

// Maps screen pixels to the parent's size with the origin at its centre. On a 1920 x 1080 screen
// and a 1280 x 720 parent, (960, 540) becomes (0, 0) and (1920, 0) becomes (640, -360). Without a
// parent rect the screen size is used, leaving a plain shift.
glm::vec3 IconFlyDebris::ToCanvas(const glm::vec3& screen) const {
    engine::Transform* parent = transform()->parent();
    auto* rect = parent ? dynamic_cast<engine::RectTransform*>(parent) : nullptr;
    const glm::vec2 size =
        rect ? rect->Size() : glm::vec2(float(engine::Screen::Width()), float(engine::Screen::Height()));
    const float sw = float(std::max(1, engine::Screen::Width()));
    const float sh = float(std::max(1, engine::Screen::Height()));
    return glm::vec3(size.x * screen.x / sw - size.x / 2.f, size.y * screen.y / sh - size.y / 2.f, 0.f);
}

engine::Routine IconFlyDebris::IconFlyEff() {
    if (m_IconFlyData.iconDataLst.empty()) {
        RunPlayOver();
        co_return;
    }
    // Every icon leaves from the first icon's start point.
    m_startPos = ToCanvas(m_IconFlyData.iconDataLst.front().iconStartScreenPos);
    // Converted in place, so playing again without Init would convert the end point twice.
    m_endPos = ToCanvas(m_endPos);
    co_await Launch(m_IconFlyData.iconDataLst.size(), m_startPos, m_endPos);
}

// ---- IconFlyCtrl ----

void IconFlyCtrl::ShowEffect(const glm::vec3& startPos, const glm::vec3& endPos,
                             const std::string& iconName) {
    // The list is rebuilt on each call, and all images found get the same sprite.
    allIcons.clear();
    for (engine::Image* image : gameObject()->FindAllInChildren<engine::Image>(true)) {
        image->SetSpriteName(iconName);
        allIcons.emplace_back(image);
    }
    m_startPos = startPos;
    m_endPos = endPos;
    engine::StartRoutine(this, Launch());
}

engine::Routine IconFlyCtrl::Launch() {
    constexpr float animTime = IconCurveFlyBase::AnimTime, interval = IconCurveFlyBase::Interval;
    for (auto& icon : allIcons) {
        if (icon) icon->gameObject()->SetActive(true);
        engine::StartRoutine(this, Curve(icon, m_startPos, m_endPos, animTime));
        co_await engine::Seconds(interval);
    }
    // For 8 images the launches take 0.4 s and this wait 0.6 s, so the callback comes at 1 s, when
    // the first icon arrives. Later icons may still be flying then.
    const float wait = animTime - interval * float(allIcons.size());
    if (wait > 0.f)
        co_await engine::Seconds(wait);
    else
        co_await engine::NextFrame();
    if (m_PlayCallBack) m_PlayCallBack();
}

engine::Routine IconFlyCtrl::Curve(engine::Ref<engine::Image> icon, glm::vec3 start, glm::vec3 end, float t) {
    // The ranges are fixed here rather than tied to the screen width: 42 bends a one-second path
    // by at most 10.5 world units.
    const float r = engine::Rng::Float(-42.f, 42.f);
    const float k = engine::Rng::Float(-10.f, -5.f);
    for (float tau = 0.f; tau <= t; tau += engine::Time::fixedDt) {
        engine::Image* image = icon.Get();
        if (!image) co_return;
        engine::Transform* tr = image->transform();
        const glm::vec3 p = IconCurveFlyBase::CurveAt(start, end, t, r, k, tau);
        // CurveAt returns z as 0, so the image's own depth is put back.
        tr->SetPosition(glm::vec3(p.x, p.y, tr->position().z));
        co_await engine::FixedStep();
    }
    if (engine::Image* image = icon.Get()) {
        engine::Transform* tr = image->transform();
        tr->SetPosition(glm::vec3(end.x, end.y, tr->position().z));
        LandingPop(tr);
    }
}

} // namespace Moru
