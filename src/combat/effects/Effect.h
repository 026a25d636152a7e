#pragma once
#include <memory>
#include <string>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "combat/CombatTypes.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "shell/entities/EntityOther.h"

namespace Moru {

// The request of a timed visual effect. It is also the request of a floating number,
// hence the text, direction and number kind.
class EffectData : public EntityData {
public:
    EffectData(int serialId, int entityId, float keepTime = 3.f)
        : EntityData(serialId, entityId), m_KeepTime(keepTime) {}
    EffectData(int serialId, int entityId, float keepTime, engine::Transform* target, const glm::vec3& offset)
        : EntityData(serialId, entityId), m_KeepTime(keepTime), m_Target(target), m_OffsetPos(offset) {}

    // Seconds the effect stays; -1 until its owner hides it.
    float KeepTime() const { return m_KeepTime; }
    void SetKeepTime(float v) { m_KeepTime = v; }
    // The unit followed; none for a fixed effect.
    engine::Transform* Target() const { return m_Target.Get(); }
    void SetTarget(engine::Transform* t) { m_Target = t; }
    glm::vec3 OffsetPos() const { return m_OffsetPos; }
    void SetOffsetPos(const glm::vec3& v) { m_OffsetPos = v; }

    std::string dataStr;
    glm::vec3 dir{0.f};
    FlyHpType flyHpType = FlyHpType::ResumeHp;
    // Where a floating text goes, read once it is shown (so its callback holds nothing).
    glm::vec3 textAt{0.f}, textAngles{0.f};
    glm::vec4 textColor{1.f};
    bool faceCamera = false, fixedDepth = false;

private:
    float m_KeepTime;
    engine::Ref<engine::Transform> m_Target;
    glm::vec3 m_OffsetPos{0.f};
};

// A visual effect in the world, hidden by itself when its keep time is up.
class Effect : public engine::ComponentT<Effect, EntityOther> {
public:
    using EntityOther::OnUpdate;

    std::shared_ptr<EffectData> m_EffectData;
    float m_ElapseSeconds = 0.f;

    void OnShow(const framework::UserData& userData) override;
    // A hidden effect keeps no record (see EntityOther::OnHide).
    void OnHide(bool isShutdown, const framework::UserData& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    // A followed unit carries the effect (no offset) on every physics step.
    void OnFixedStep() override;
    // Adds to the keep time (may be negative); at 0 or less the effect hides at once.
    void ChangeKeepTime(float seconds);
    // Hides the effect through the entity service, unless it is already hidden.
    void HideSelf();
};

} // namespace Moru
