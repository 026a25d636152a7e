/*
 * Shows flying hit-point numbers as sprite text and moves them until they hide themselves.
 * HPFlyEffectCustomGravity computes its own rise and fall each frame, except for critical hits,
 * which a tween sequence moves; HPFlyEffect leaves the motion to a rigid body and uses tweens for
 * scale and timing. Both take their tuning from a component on the same object, or from built-in
 * defaults, and both drop their request on hiding so that a delayed hide can tell one showing from
 * the next. NumberTxtEntity is a plain label kept turned to the camera.
 */
#include "combat/effects/HPFlyEffect.h"

#include <cmath>
#include <string_view>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/RigidBody.h"
#include "engine/Rng.h"
#include "engine/SceneDocument.h"
#include "framework/EntityService.h"
#include "framework/Framework.h"
#include "platform/TransformTweens.h"
#include "platform/Tween.h"
#include "shell/entities/EntityExtension.h"

namespace Moru {

namespace {

// A missing name keeps the default silently; an unknown one keeps it with a warning.
platform::Ease EaseField(const engine::FieldReader& f, const char* key, platform::Ease def) {
    std::string name = f.String(key);
    if (name.empty()) return def;
    if (auto e = platform::EaseByName(name)) return *e;
    engine::Log::Warn(std::string("unknown ease \"") + name + "\" in " + key);
    return def;
}

} // namespace

std::string HpSpriteText(const std::string& dataStr, FlyHpType type, bool lowerLetters) {
    std::string out;
    AppendHpSpriteText(out, dataStr, type, lowerLetters);
    return out;
}

// Appends without clearing out. Each character becomes one sprite tag: "1.5K" as ResumeHp names
// the sprites green_1, green_, green_5 and green_b_K, or green_b_k with lowerLetters. CritHp puts
// its icon in front and uses orange_.
void AppendHpSpriteText(std::string& out, const std::string& dataStr, FlyHpType type, bool lowerLetters) {
    const std::string_view prefix = type == FlyHpType::CritHp     ? "orange_"
                                    : type == FlyHpType::ResumeHp ? "green_"
                                                                  : "red_";
    if (type == FlyHpType::CritHp) out += "<sprite name=icon_baoji> ";
    for (char c : dataStr) {
        out += "<sprite name=";
        out += prefix;
        bool upper = c >= 'A' && c <= 'Z';
        if (upper) out += "b_";
        // A dot adds no character, so its sprite name is the bare colour prefix.
        if (c != '.') out += upper && lowerLetters ? char(c - 'A' + 'a') : c;
        out += '>';
    }
}

// Returns false, changing nothing, when the root, the child or its WorldText is missing.
bool SetChildHpSpriteText(engine::Transform* root, const std::string& path, const std::string& dataStr,
                          FlyHpType type, bool lowerLetters) {
    if (!root) return false;
    engine::Transform* child = root->FindChild(path);
    auto* label = child ? child->gameObject()->Get<engine::WorldText>() : nullptr;
    if (!label) return false;
    label->text.clear();
    AppendHpSpriteText(label->text, dataStr, type, lowerLetters);
    return true;
}

// Each field passes its present value as the fallback, so data that names only some fields leaves
// the others at their defaults.
void HPFlyEffectCustomGravityData::ReadFields(const engine::FieldReader& f) {
    duration = f.Float("duration", duration);
    lowStaytime = f.Float("lowStaytime", lowStaytime);
    backDuration = f.Float("backDuration", backDuration);
    startScaleOffset = f.Float("startScaleOffset", startScaleOffset);
    topScale = f.Float("topScale", topScale);
    lowScale = f.Float("lowScale", lowScale);
    easeScaleUp = EaseField(f, "easeScaleUp", easeScaleUp);
    easeScaleBack = EaseField(f, "easeScaleBack", easeScaleBack);
    waitTime = f.Float("waitTime", waitTime);
    minHorizontalSpeed = f.Float("minHorizontalSpeed", minHorizontalSpeed);
    maxHorizontalSpeed = f.Float("maxHorizontalSpeed", maxHorizontalSpeed);
    maxAccelerationY = f.Float("maxAccelerationY", maxAccelerationY);
    minAccelerationY = f.Float("minAccelerationY", minAccelerationY);
    minInitialVelocityY = f.Float("minInitialVelocityY", minInitialVelocityY);
    maxInitialVelocityY = f.Float("maxInitialVelocityY", maxInitialVelocityY);
    initialVelocityYRatio = f.Float("initialVelocityYRatio", initialVelocityYRatio);
    stopHeightRatio = f.Float("stopHeightRatio", stopHeightRatio);
    critStartScale = f.Float("critStartScale", critStartScale);
    critEndScale = f.Float("critEndScale", critEndScale);
    critDuration = f.Float("critDuration", critDuration);
    critDir = f.Vec3("critDir", critDir);
    critMoveDistance = f.Float("critMoveDistance", critMoveDistance);
    critMoveEase = EaseField(f, "critMoveEase", critMoveEase);
    critScaleEase = EaseField(f, "critScaleEase", critScaleEase);
    critWait = f.Float("critWait", critWait);
}

void FlyHPData::ReadFields(const engine::FieldReader& f) {
    duration = f.Float("duration", duration);
    lowStaytime = f.Float("lowStaytime", lowStaytime);
    backDuration = f.Float("backDuration", backDuration);
    startScaleOffset = f.Float("startScaleOffset", startScaleOffset);
    upScaleOffset = f.Float("upScaleOffset", upScaleOffset);
    backScaleOffset = f.Float("backScaleOffset", backScaleOffset);
    minForceY = f.Float("minForceY", minForceY);
    maxForceY = f.Float("maxForceY", maxForceY);
    minForceX = f.Float("minForceX", minForceX);
    maxForceX = f.Float("maxForceX", maxForceX);
    minForceZ = f.Float("minForceZ", minForceZ);
    maxForceZ = f.Float("maxForceZ", maxForceZ);
    easeScaleUp = EaseField(f, "easeScaleUp", easeScaleUp);
    easeScaleBack = EaseField(f, "easeScaleBack", easeScaleBack);
    gravityScale = f.Float("gravityScale", gravityScale);
    waitTime = f.Float("waitTime", waitTime);
}

// ---- HPFlyEffectCustomGravity ----

const HPFlyEffectCustomGravityData& HPFlyEffectCustomGravity::Tuning() const {
    static const HPFlyEffectCustomGravityData defaults;
    auto* data = flyData.Get();
    return data ? *data : defaults;
}

void HPFlyEffectCustomGravity::OnInit(const framework::UserData& userData) {
    EntityOther::OnInit(userData);
    oriScale = transform()->localScale();
    flyData = gameObject()->Get<HPFlyEffectCustomGravityData>();
}

// Called from OnUpdate after that frame's pending check has passed, so the running frame is
// counted here: a 0.5 s wait begun in a 0.02 s frame starts at 0.02. A wait of 0 hides the number
// within this call.
void HPFlyEffectCustomGravity::HideLater(float seconds, float elapsedThisFrame) {
    m_HidePending = true;
    m_HideAfter = seconds;
    m_HideElapsed = 0.f;
    CountToHide(elapsedThisFrame);
}

void HPFlyEffectCustomGravity::CountToHide(float elapseSeconds) {
    m_HideElapsed += elapseSeconds;
    if (m_HideElapsed < m_HideAfter) return;
    // Cleared before hiding, so the countdown ends once and does not ask for the hide again on
    // later frames.
    m_HidePending = false;
    EntityExtension::HideShown(Id());
}

void HPFlyEffectCustomGravity::OnHide(bool isShutdown, const framework::UserData& userData) {
    m_EffectData.reset();
    EntityOther::OnHide(isShutdown, userData);
}

void HPFlyEffectCustomGravity::OnShow(const framework::UserData& userData) {
    EntityOther::OnShow(userData);
    m_EffectData = std::dynamic_pointer_cast<EffectData>(EntityData::Of(userData));
    // Stopped until a request is known, so that OnUpdate moves nothing when the user data holds no
    // EffectData.
    isStop = true;
    m_HidePending = false; // a later showing is not ended by an earlier one's wait
    if (!m_EffectData) return;
    const auto& t = Tuning();
    engine::Transform* self = transform();
    engine::Transform* target = m_EffectData->Target();
    startPos = (target ? target->position() : self->position()) + m_EffectData->OffsetPos();
    // The height is fixed at this moment; x and z are taken again from the target on each update.
    m_StartHeight = startPos.y;
    isStop = false;
    runTime = 0.f;
    flyUp = true;
    SetChildHpSpriteText(self, "HpTxt", m_EffectData->dataStr, m_EffectData->flyHpType, true);

    if (m_EffectData->flyHpType == FlyHpType::CritHp) {
        // The tweens below own the position, and OnUpdate would overwrite it if the flight were
        // not stopped.
        isStop = true;
        self->SetPosition(startPos);
        self->SetLocalScale(glm::vec3(t.critStartScale));
        int id = Id();
        // Held by the callback, the request stays alive, so its address cannot be taken by a later
        // one. Equal pointers then mean the same showing, and a number already hidden or shown
        // again is left alone.
        auto shown = m_EffectData;
        // Scale and move run side by side, then the wait follows: with critDuration 0.3 and
        // critWait 0.5 the number hides after 0.8 s.
        platform::Tweens::Sequence()
            .Append(platform::Tweens::Scale(self, t.critEndScale, t.critDuration).Ease(t.critScaleEase))
            .Join(platform::Tweens::Move(self, startPos + t.critDir * t.critMoveDistance, t.critDuration)
                      .Ease(t.critMoveEase))
            .AppendWait(t.critWait)
            .AppendCall([this, id, shown] {
                if (m_EffectData == shown) EntityExtension::HideShown(id);
            })
            .Target(self);
        return;
    }

    initialVelocityY = engine::Rng::Float(t.minInitialVelocityY, t.maxInitialVelocityY);
    accelerationY = engine::Rng::Float(t.minAccelerationY, t.maxAccelerationY);
    horizontalSpeed = engine::Rng::Float(t.minHorizontalSpeed, t.maxHorizontalSpeed);
    dir = m_EffectData->dir;
    // A heal rises straight up and the two middle kinds drift along negative z, all with the
    // launch speed scaled by initialVelocityYRatio; the other kinds keep the request's direction
    // and the full speed.
    switch (m_EffectData->flyHpType) {
    case FlyHpType::ResumeHp:
        dir = glm::vec3(0.f);
        initialVelocityY *= t.initialVelocityYRatio;
        break;
    case FlyHpType::BigInsertAttackHp:
    case FlyHpType::missHP:
        dir = glm::vec3(0.f, 0.f, -1.f);
        initialVelocityY *= t.initialVelocityYRatio;
        break;
    default:
        break;
    }
    // The flight is a throw under a negative accelerationY. Speed 4 with acceleration -10 reaches
    // the top after 0.4 s, 0.8 above the start. An acceleration of 0 gives 0 for both times
    // instead of a division by zero.
    float g = std::fabs(accelerationY);
    moveTopTime = g > 0.f ? initialVelocityY / g : 0.f;
    height_max =
        m_StartHeight + initialVelocityY * moveTopTime + accelerationY * moveTopTime * moveTopTime / 2.f;
    // Time to fall from the top to the stopping height: with a rise of 0.8, g of 10 and
    // stopHeightRatio 0.5 it is sqrt(2 * 0.8 * 0.5 / 10), about 0.28 s. The ratio must not exceed
    // 1, or the root is taken of a negative number.
    dropTime = g > 0.f ? std::sqrt(2.f * (height_max - m_StartHeight) * (1.f - t.stopHeightRatio) / g) : 0.f;

    oriScale = self->localScale();
    self->SetLocalScale(oriScale * t.startScaleOffset);
    // Lasts as long as the rise, so topScale is reached at the highest point.
    platform::Tweens::Scale(self, t.topScale, moveTopTime).Ease(t.easeScaleUp).Target(self);
}

void HPFlyEffectCustomGravity::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    EntityOther::OnUpdate(elapseSeconds, realElapseSeconds);
    // Must come before the isStop check, because the wait runs after the flight has stopped.
    if (m_HidePending) CountToHide(elapseSeconds);
    if (isStop || !m_EffectData) return;
    const auto& t = Tuning();
    if (engine::Transform* target = m_EffectData->Target())
        startPos = target->position() + m_EffectData->OffsetPos();
    // Normalizing a zero vector would give invalid coordinates, and a heal has a zero direction.
    glm::vec3 d = glm::length(dir) > 0.f ? glm::normalize(dir) : glm::vec3(0.f);
    // Computed from the total time and not step by step, so the path does not depend on the frame
    // rate.
    float y = m_StartHeight + initialVelocityY * runTime + accelerationY * runTime * runTime / 2.f;
    transform()->SetPosition(glm::vec3(startPos.x + runTime * horizontalSpeed * d.x, y,
                                       startPos.z + runTime * horizontalSpeed * d.z));
    runTime += elapseSeconds;
    // flyUp lets the shrinking tween start once, in the first frame past the top; it lasts for the
    // computed fall.
    if (runTime > moveTopTime && flyUp) {
        flyUp = false;
        platform::Tweens::Scale(transform(), t.lowScale, dropTime).Ease(t.easeScaleBack).Target(transform());
    }
    // The time test is needed because the number is just as low at the start of its rise. With a
    // rise of 0.8 and a ratio of 0.5, it stops at the first frame on the way down that is at most
    // 0.4 above the start.
    if (runTime > moveTopTime && y - m_StartHeight <= t.stopHeightRatio * (height_max - m_StartHeight)) {
        isStop = true;
        HideLater(t.waitTime, elapseSeconds);
    }
}

// A clone must read the tuning component of its own object, not the one it was copied from.
void HPFlyEffectCustomGravity::RemapReferences(const engine::CloneMap& map) {
    EntityOther::RemapReferences(map);
    if (auto* d = flyData.Get()) flyData = map.Find(d);
}

// ---- HPFlyEffect ----

void HPFlyEffect::OnInit(const framework::UserData& userData) {
    EntityOther::OnInit(userData);
    // Taken once, so every showing scales from the same size whatever the tweens left behind.
    oriScale = transform()->localScale();
    flyHPData = gameObject()->Get<FlyHPData>();
}

void HPFlyEffect::OnHide(bool isShutdown, const framework::UserData& userData) {
    m_EffectData.reset();
    EntityOther::OnHide(isShutdown, userData);
}

void HPFlyEffect::OnShow(const framework::UserData& userData) {
    EntityOther::OnShow(userData);
    m_EffectData = std::dynamic_pointer_cast<EffectData>(EntityData::Of(userData));
    if (!m_EffectData) return;
    static const FlyHPData defaults;
    const FlyHPData& t = flyHPData ? *flyHPData.Get() : defaults;
    engine::Transform* self = transform();
    SetChildHpSpriteText(self, "HpTxt", m_EffectData->dataStr, m_EffectData->flyHpType, false);
    self->SetLocalScale(oriScale * t.startScaleOffset);
    engine::Ref<engine::RigidBody> body = gameObject()->Get<engine::RigidBody>();
    if (body) {
        // The sequence below switches gravity off at its end, so a reused body needs it back on,
        // and its old speed cleared, before the new push.
        body->useGravity = true;
        body->velocity = glm::vec3(0.f);
        body->AddForce(glm::vec3(engine::Rng::Float(t.minForceX, t.maxForceX),
                                 engine::Rng::Float(t.minForceY, t.maxForceY),
                                 engine::Rng::Float(t.minForceZ, t.maxForceZ)));
    }
    int id = Id();
    auto shown = m_EffectData;
    // Grow, wait, freeze, hold, hide. With duration 0.2, waitTime 0.3 and lowStaytime 0.5 the body
    // freezes at 0.5 s and the number hides at 1 s.
    platform::Tweens::Sequence()
        .Append(platform::Tweens::Scale(self, oriScale * t.upScaleOffset, t.duration).Ease(t.easeScaleUp))
        .AppendWait(t.waitTime)
        .AppendCall([body] {
            // This runs later, so the reference is tested again before the body is touched.
            if (!body) return;
            body->velocity = glm::vec3(0.f);
            body->useGravity = false;
        })
        .AppendWait(t.lowStaytime)
        .AppendCall([this, id, shown] {
            // Hides only the showing that started this sequence; OnHide clears the request, so a
            // stale call does nothing.
            if (m_EffectData == shown) EntityExtension::HideShown(id);
        })
        .Target(self);
}

void HPFlyEffect::RemapReferences(const engine::CloneMap& map) {
    EntityOther::RemapReferences(map);
    if (auto* d = flyHPData.Get()) flyHPData = map.Find(d);
}

// ---- NumberTxtEntity ----

void NumberTxtEntity::OnInit(const framework::UserData& userData) {
    EntityOther::OnInit(userData);
    numTxt = gameObject()->FindInChildren<engine::WorldText>(true);
}

void NumberTxtEntity::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    EntityOther::OnUpdate(elapseSeconds, realElapseSeconds);
    if (engine::Camera* cam = engine::Cameras::Main()) {
        engine::Transform* self = transform();
        // Uses the camera's direction and not its position, so all these labels stay parallel to
        // each other wherever they stand. With the camera looking along (0, 0, 1), a label at (2,
        // 1, 5) looks at (2, 1, 4). Without a main camera the rotation is left as it is.
        self->LookAt(self->position() - cam->transform()->forward());
    }
}

// Without a label found in OnInit the text is dropped.
void NumberTxtEntity::SetString(const std::string& text) {
    if (numTxt) numTxt->text = text;
}

void NumberTxtEntity::RemapReferences(const engine::CloneMap& map) {
    EntityOther::RemapReferences(map);
    if (auto* t = numTxt.Get()) numTxt = map.Find(t);
}

} // namespace Moru
