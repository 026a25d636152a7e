#pragma once
#include <memory>
#include <string>

#include <glm/vec3.hpp>

#include "combat/effects/Effect.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Renderer.h"
#include "platform/Ease.h"
#include "shell/entities/EntityOther.h"

namespace Moru {

// The sprite-tag text of a floating number: "green_" digits for a heal, "orange_" with
// the critical icon first for a critical hit, "red_" otherwise; a letter gets "b_", the
// dot is the bare prefix. lowerLetters writes the letters in lower case.
std::string HpSpriteText(const std::string& dataStr, FlyHpType type, bool lowerLetters);
// The same text appended to `out`, so a pooled number refills the storage it has.
void AppendHpSpriteText(std::string& out, const std::string& dataStr, FlyHpType type, bool lowerLetters);

// Tuning of the falling floating number, placed beside its logic in the number's template.
class HPFlyEffectCustomGravityData : public engine::ComponentT<HPFlyEffectCustomGravityData> {
public:
    float duration = 0.5f, lowStaytime = 0.5f, backDuration = 1.f;
    float startScaleOffset = 0.7f;
    float topScale = 0.9f, lowScale = 0.6f;
    platform::Ease easeScaleUp = platform::DefaultEase, easeScaleBack = platform::DefaultEase;
    float waitTime = 0.f;
    float minHorizontalSpeed = 0.f, maxHorizontalSpeed = 0.f;
    float maxAccelerationY = 0.f, minAccelerationY = 0.f;
    float minInitialVelocityY = 0.f, maxInitialVelocityY = 0.f;
    float initialVelocityYRatio = 1.f;
    float stopHeightRatio = 0.7f;
    float critStartScale = 0.5f, critEndScale = 1.f, critDuration = 0.5f;
    glm::vec3 critDir{0.f};
    float critMoveDistance = 1.f;
    platform::Ease critMoveEase = platform::DefaultEase, critScaleEase = platform::DefaultEase;
    float critWait = 0.3f;

    void ReadFields(const engine::FieldReader& f) override;
};

// Tuning of the floating number thrown by its rigid body.
class FlyHPData : public engine::ComponentT<FlyHPData> {
public:
    float duration = 0.5f, lowStaytime = 0.5f, backDuration = 1.f;
    float startScaleOffset = 0.7f, upScaleOffset = 1.1f, backScaleOffset = 0.8f;
    float minForceY = 0.f, maxForceY = 0.f, minForceX = 0.f, maxForceX = 0.f, minForceZ = 0.f,
          maxForceZ = 0.f;
    platform::Ease easeScaleUp = platform::DefaultEase, easeScaleBack = platform::DefaultEase;
    float gravityScale = 0.f;
    float waitTime = 0.f;

    void ReadFields(const engine::FieldReader& f) override;
};

// A floating damage or heal number that rises and falls under its own gravity, following
// the unit it belongs to; a critical number grows and slides instead.
class HPFlyEffectCustomGravity : public engine::ComponentT<HPFlyEffectCustomGravity, EntityOther> {
public:
    using EntityOther::OnUpdate;

    std::shared_ptr<EffectData> m_EffectData;
    engine::Ref<HPFlyEffectCustomGravityData> flyData;
    float runTime = 0.f;
    float moveTopTime = 0.f;
    float height_max = 0.f;
    bool isStop = true;
    glm::vec3 oriScale{1.f};
    float dropTime = 0.1f;
    float initialVelocityY = 0.f;
    float accelerationY = 0.f;
    float horizontalSpeed = 0.f;
    bool flyUp = true;
    glm::vec3 dir{0.f};
    glm::vec3 startPos{0.f};

    void OnInit(const framework::UserData& userData) override;
    void OnShow(const framework::UserData& userData) override;
    // A hidden number keeps no record (see EntityOther::OnHide).
    void OnHide(bool isShutdown, const framework::UserData& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void RemapReferences(const engine::CloneMap& map) override;

private:
    const HPFlyEffectCustomGravityData& Tuning() const;
    // Hides the number once `seconds` of frame time have passed, this frame's included,
    // counted by the number itself (a timer object per number would be made and destroyed).
    void HideLater(float seconds, float elapsedThisFrame);
    void CountToHide(float elapseSeconds);
    float m_StartHeight = 0.f;
    bool m_HidePending = false;
    float m_HideAfter = 0.f, m_HideElapsed = 0.f;
};

// A floating number thrown up by an impulse on its rigid body.
class HPFlyEffect : public engine::ComponentT<HPFlyEffect, EntityOther> {
public:
    std::shared_ptr<EffectData> m_EffectData;
    glm::vec3 oriScale{1.f};
    engine::Ref<FlyHPData> flyHPData;

    void OnInit(const framework::UserData& userData) override;
    void OnShow(const framework::UserData& userData) override;
    // A hidden number keeps no record (see EntityOther::OnHide).
    void OnHide(bool isShutdown, const framework::UserData& userData) override;
    // The physics step does nothing of its own.
    void OnFixedStep() override {}
    void RemapReferences(const engine::CloneMap& map) override;
};

// A text entity that always faces away from the camera's view (the hunt countdown).
class NumberTxtEntity : public engine::ComponentT<NumberTxtEntity, EntityOther> {
public:
    using EntityOther::OnUpdate;

    engine::Ref<engine::WorldText> numTxt;

    void OnInit(const framework::UserData& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void SetString(const std::string& text);
    void RemapReferences(const engine::CloneMap& map) override;
};

// Writes a floating number's sprite text (see HpSpriteText) on the world text of the
// object's child at that path, into the text's own storage; false when none.
bool SetChildHpSpriteText(engine::Transform* root, const std::string& path, const std::string& dataStr,
                          FlyHpType type, bool lowerLetters);

} // namespace Moru
