#pragma once
#include <memory>

#include <glm/vec3.hpp>

#include "combat/CombatTypes.h"
#include "core/IdleNum.h"
#include "engine/Ref.h"
#include "engine/Transform.h"
#include "platform/TreeValues.h"
#include "save/records/SaveInsectBaseData.h"
#include "shell/entities/EntityOther.h"

namespace Moru {

class IFight;
class InsectBaseEntity;

// A ballistic arrow: at a target unit, or at a ground point (with an area when
// rangeDamage is above 0).
class ArrowData : public EntityData {
public:
    // A ground shot without damage (the train camp's display).
    ArrowData(int serialId, int entityId, float speed, const glm::vec3& targetPos, engine::Transform* owner);
    // A single-target shot.
    ArrowData(int serialId, int entityId, float speed, const IdleNum& damage, engine::Transform* target,
              engine::Transform* owner, bool isCrit);
    // A ground shot with an area.
    ArrowData(int serialId, int entityId, float speed, const IdleNum& damage, const glm::vec3& targetPos,
              engine::Transform* owner, CampType campType, float height, int endEffId, float rangeDamage,
              bool isCrit);

    bool IsCrit = false;
    float Speed = 0.f;
    glm::vec3 TargetPos{0.f};
    IdleNum Damage;
    engine::Ref<engine::Transform> Target;
    engine::Ref<engine::Transform> OwnerTransform;
    IFight* OwnerCtr = nullptr;
    // Named by the shooter; every arrow hit is reported as soldierAttackHp.
    FlyHpType flyHpType = FlyHpType::soldierAttackHp;
    int endEffId = 0;
    float rangeDamage = 0.f;
    float height = 2.f;
    CampType campType = CampType::None;
};

class Arrow : public engine::ComponentT<Arrow, EntityOther> {
public:
    using EntityOther::OnUpdate;
    static constexpr int LandingSound = 10007;
    static constexpr int StartEffect = 60013;

    float speedH = 0.f;
    float speedV = 0.f;
    float addSpeedH = 0.f; // gravity
    bool isArrive = true;
    float range = 0.f;
    float height = 0.f; // peak above the launch height
    float distance = 0.f;
    glm::vec3 targetPos{0.f};
    std::shared_ptr<ArrowData> m_ArrowData;
    platform::TransformListPtr lst;

    void OnShow(const framework::UserData& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void PlayEffect(const glm::vec3& point);
    void PlayEffectStart();

private:
    void Land();
    void HideSelf();
};

// A homing skill shot whose rising speed decays to zero; it hits every unit of the
// target's side within 0.5 of where it lands.
class SingleArrowData : public EntityData {
public:
    SingleArrowData(int serialId, int entityId, float speed, const IdleNum& damage, engine::Transform* target,
                    engine::Transform* owner, bool isCrit, int startEffectId, int hitEffectId, float speedV);
    SingleArrowData(int serialId, int entityId, float speed, const IdleNum& damage, engine::Transform* target,
                    std::shared_ptr<SaveSkillInfo> skillInfo, engine::Transform* owner, int startEffectId,
                    int hitEffectId, float speedV);

    int StartEffectId = 0;
    int HitEffectId = 0;
    bool IsCrit = false;
    float Speed = 0.f;
    float SpeedV = 0.f;
    IdleNum Damage;
    engine::Ref<engine::Transform> Target;
    std::shared_ptr<SaveSkillInfo> SkillInfo;
    engine::Ref<engine::Transform> ownerTransform;
    IFight* OwnerCtr = nullptr;
};

class SingleArrow : public engine::ComponentT<SingleArrow, EntityOther> {
public:
    using EntityOther::OnUpdate;

    float distance = 0.f;
    float flyTime = 0.f;
    bool isArrive = true;
    float a = 0.f;
    float speedV = 0.f;
    float range = 0.5f;
    glm::vec3 targetPos{0.f};
    std::shared_ptr<SingleArrowData> m_ArrowData;
    platform::TransformListPtr lst;
    engine::Ref<InsectBaseEntity> targetEntity;
    engine::Ref<InsectBaseEntity> ownerEntity;

    void OnShow(const framework::UserData& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void PlayEffect(const glm::vec3& point);
    void PlayEffectStar();

private:
    void HideSelf();
};

// An element shot of a fighter's element volley.
class FlyMineProperTypeData : public EntityData {
public:
    FlyMineProperTypeData(int serialId, int entityId) : EntityData(serialId, entityId) {}
    engine::Ref<engine::Transform> Target;
    engine::Ref<engine::Transform> ownerTransform;
    IdleNum damageNum;
};

// A buff cue flying from a caster to an ally.
class FlyBuffEffectData : public EntityData {
public:
    FlyBuffEffectData(int serialId, int entityId, engine::Transform* target)
        : EntityData(serialId, entityId), Target(target) {}
    engine::Ref<engine::Transform> Target;
};

// The homing law shared by the element shot and the buff cue: a fixed 5-unit arc whose
// vertical speed decays to a floor of 1.
class HomingShot : public EntityOther {
public:
    using EntityOther::OnUpdate;
    static constexpr int LandingSound = 10007;

    float height = 5.f;
    float speedH = 0.f;
    float speedV = 0.f;
    float a = 0.f;
    bool isArrive = true;
    glm::vec3 targetPos{0.f};
    engine::Ref<engine::Transform> target;

protected:
    void StartFlight(engine::Transform* shotTarget);
    // One step; true in the update it arrives (sound played, shot hidden).
    bool Fly(float dt);
    void HideSelf();
};

class FlyMineProperTypeEntity : public engine::ComponentT<FlyMineProperTypeEntity, HomingShot> {
public:
    std::shared_ptr<FlyMineProperTypeData> flyData;
    engine::Ref<InsectBaseEntity> targetEntity;
    engine::Ref<InsectBaseEntity> ownerEntity;

    void OnShow(const framework::UserData& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void OnHide(bool isShutdown, const framework::UserData& userData) override;
};

class FlyBuffEffectEntity : public engine::ComponentT<FlyBuffEffectEntity, HomingShot> {
public:
    std::shared_ptr<FlyBuffEffectData> flyData;

    void OnShow(const framework::UserData& userData) override;
    void OnHide(bool isShutdown, const framework::UserData& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
};

} // namespace Moru
