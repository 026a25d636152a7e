#pragma once
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

#include <glm/vec3.hpp>

#include "combat/effects/AnimatorEvent.h"
#include "combat/fighters/InsectBaseEntity.h"
#include "engine/Animator.h"
#include "heroes/SpecialAntBaseData.h"
#include "heroes/battle/HeldUnit.h"
#include "save/records/SaveSpecialAntData.h"

namespace Moru {

// The battle entity of every hero ant: a fighter shown with its saved record, choosing
// by its rage between a skill and a normal attack, with its own damage intake and death.
// Derived logics derive from engine::ComponentT<Derived, SpecialAntBaseEntity>.
class SpecialAntBaseEntity : public InsectBaseEntity {
public:
    using InsectBaseEntity::ApplyDamage;
    using InsectBaseEntity::OnUpdate;

    static constexpr int CastFlashEffect = 45024;
    static constexpr int ArrowEntityId = 60002;
    static constexpr float ArrowSpeed = 8.f;
    static constexpr int ArrowSound = 10006;
    static constexpr int StrikeEffect = 60011;
    static constexpr float MeleeReach = 2.5f;

    SpecialAntBaseEntity() = default;
    SpecialAntBaseEntity(const SpecialAntBaseEntity&) = default;

    bool isSkill = false;
    bool isBeSkill = false;
    float m_MoveSpeed = 2.5f;
    engine::Ref<engine::Animator> m_Ani;
    engine::Ref<AnimatorEvent> aniEvt;
    // The target of the current attack; reads as none once that unit is gone.
    HeldUnit beAttacker;
    std::shared_ptr<SpecialAntBaseData> specialData;

    // The hero's record, or none while the entity shows no hero.
    std::shared_ptr<SaveSpecialAntInfo> Info() const {
        if (specialData && specialData->saveData) return specialData->saveData;
        return std::dynamic_pointer_cast<SaveSpecialAntInfo>(m_SaveData);
    }
    std::shared_ptr<SaveSpecialAntInfo> HeroInfo() const override { return Info(); }

    void OnInit(const framework::UserData& userData) override;
    void OnShow(const framework::UserData& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    // The animated body is the object of the animator among the children.
    void SetEntityTransform() override;
    void SetCampType(CampType camp) override;
    void Attack(InsectBaseEntity* target) override;
    void ApplyDamage(engine::Transform* attacker, const IdleNum& damage, float hitHeight, bool isCrit,
                     bool isSkillAttack, FlyHpType flyHpType) override;
    void OnDead() override;
    void EnterFight() override;
    void FightFinish(SceneType sceneType) override;
    void RemapReferences(const engine::CloneMap& map) override;

    virtual void NormalAttack(InsectBaseEntity* target);
    // The cast flash; every hero class decides what its cast does.
    virtual void SkillAttcak(InsectBaseEntity* target);
    virtual void AttackEvent(const std::string& data) { (void)data; }

    // ---- for the attack bases and hero classes ----
    // The normal arrow at a target from a point: crit roll, doubled on a crit.
    void ShootArrowFrom(InsectBaseEntity* target, const glm::vec3& start);
    // The battle's list of this hero's opponents / own side (the live lists).
    platform::TransformListPtr Opponents() const { return GetAllEnemys(); }
    platform::TransformListPtr OwnSide() const { return GetAllFriends(); }
    // Alive and in the fight.
    bool CanAct() const { return IsHealth() && isFighting; }
    // Resets the triggers named, then sets the skill's trigger.
    void CastOpening(std::initializer_list<const char*> resets, const char* trigger);
    // The usual opening: the hit and attack triggers reset.
    void CastOpening(const char* trigger) { CastOpening({"IsTgHit", "IsTgAttack"}, trigger); }
    void PlaySound(int soundId) const;
    // A fixed skill at a saved position whose skill row is missing casts a normal attack
    // instead; true when it did.
    bool NormalAttackForMissingRow(size_t position, InsectBaseEntity* target);
    // Shows an effect entity; placed runs once it is shown while this hero still shows
    // the same unit.
    void ShowEffect(int entityId, float keepTime, const glm::vec3& position,
                    std::function<void(framework::Entity*)> placed = nullptr);
    // Makes a shown effect a child entity of the hero.
    void AttachEffect(framework::Entity* effect);
    // Shows an effect parented to the hero at a local position and scale.
    void ShowAttachedEffect(int entityId, float keepTime, const glm::vec3& localPosition, float localScale);

protected:
    // Subscribes AttackEvent once to the clip marks and adds the mark "AttackEvent" at time.
    void HookAttackClip(float time);
    // The melee strike of a normal attack on the target.
    void MeleeStrike();
};

// The ranged heroes: an arrow from in front at 0.93 s into the attack clip.
class SpecialAntRemoteEntity : public SpecialAntBaseEntity {
public:
    static constexpr float AttackEventTime = 0.93f;

    SpecialAntRemoteEntity() = default;
    SpecialAntRemoteEntity(const SpecialAntRemoteEntity&) = default;

    void OnInit(const framework::UserData& userData) override;
    void InitCustomEvent() override;
    void AttackEvent(const std::string& data) override;
    virtual void ShootArrow(InsectBaseEntity* target);

protected:
    // Where the normal arrow leaves; some heroes shoot from their own position.
    virtual glm::vec3 ArrowStart() const;
};

// The melee heroes: a strike at 0.47 s into the attack clip.
class SpecialAntShortEntity : public SpecialAntBaseEntity {
public:
    static constexpr float AttackEventTime = 0.47f;

    SpecialAntShortEntity() = default;
    SpecialAntShortEntity(const SpecialAntShortEntity&) = default;
    bool IsMeleeHero() const override { return true; }

    void OnInit(const framework::UserData& userData) override;
    void OnShow(const framework::UserData& userData) override;
    void AttackEvent(const std::string& data) override;
};

// The garrison heroes: an arrow from behind and above at 0.47 s into the attack clip.
class SpecialAntGarrisonEntity : public SpecialAntBaseEntity {
public:
    static constexpr float AttackEventTime = 0.47f;

    SpecialAntGarrisonEntity() = default;
    SpecialAntGarrisonEntity(const SpecialAntGarrisonEntity&) = default;

    void OnInit(const framework::UserData& userData) override;
    void AttackEvent(const std::string& data) override;
    void ShootArrow(InsectBaseEntity* target);
};

} // namespace Moru
