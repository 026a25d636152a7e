#pragma once
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "core/IdleNum.h"
#include "heroes/battle/SpecialAntBaseEntity.h"
#include "heroes/battle/HeroSkills.h"

// The ranged heroes of the legend tier.
namespace Moru {

// Alternates the bolts of its first two skills; skill 12 turns its death into a ring of
// summoned melee soldiers.
class SpecialAnt10301Entity : public engine::ComponentT<SpecialAnt10301Entity, SpecialAntRemoteEntity> {
public:
    static constexpr int SummonSkill = 12;
    static constexpr float OwnAttackEventTime = 0.36f;
    int index = 0;

    void OnInit(const framework::UserData& userData) override;
    void OnDead() override;
    void SkillAttcak(InsectBaseEntity* target) override;
    void Shoot(int k);
    void DeathCall();
    // centre + (cos a, 0, sin a) x radius, a in degrees with pi taken as 3.14.
    static glm::vec3 CirclePos(float radius, float angle, const glm::vec3& centre);

private:
    bool HoldsSummon() const;
    void LeaveBattle();
    void Summon(const glm::vec3& point);
};

// One skill bolt of its first skill at every cast.
class SpecialAnt10302Entity : public engine::ComponentT<SpecialAnt10302Entity, SpecialAntRemoteEntity> {
public:
    int index = 0;
    void SkillAttcak(InsectBaseEntity* target) override;
    void Skill01();
};

// Turns through a cluster shot, a bolt at the weakest enemy and a volley of bolts.
class SpecialAnt10303Entity : public engine::ComponentT<SpecialAnt10303Entity, SpecialAntRemoteEntity> {
public:
    static constexpr float OwnAttackEventTime = 0.2f;
    static constexpr int MaxDraws = 11;
    int index = 0;

    void OnInit(const framework::UserData& userData) override;
    void SkillAttcak(InsectBaseEntity* target) override;
    void Skill01();
    void Skill02();
    void Skill03();
    // The midpoint of the first densest pair of opponents at most 5 apart, or the point.
    static glm::vec3 ClusterPoint(const platform::TransformList& units, const glm::vec3& fallback);
    // The first opponent of equal lowest HP.
    static InsectBaseEntity* Weakest(const platform::TransformList& units);
};

// Picks between a web bomb that halts its target and bursts, and a spinning self-heal.
class SpecialAnt10304Entity : public engine::ComponentT<SpecialAnt10304Entity, SpecialAntRemoteEntity> {
public:
    static constexpr int HeroId = 10304;
    static constexpr float OwnAttackEventTime = 0.9f;
    // Where the heal effect sits on our model of this hero.
    static constexpr const char* EffectPointPath = "entity_anim/body/EffectPoint";

    bool isRotate = false;
    int skillIndex = 0;
    engine::Ref<engine::Transform> effectPoint;
    std::vector<HeroSkills::SkillPtr> availableSkillList;

    void OnInit(const framework::UserData& userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;
    void SkillAttcak(InsectBaseEntity* target) override;
    void Skill01();
    void GroupAttack(engine::Transform* bomb);
    void Skill02(const std::string& eventName);

private:
    void Fly(engine::Transform* bomb);
};

// Lays the picked skill's buffs on every living unit of its side.
class SpecialAnt10305Entity : public engine::ComponentT<SpecialAnt10305Entity, SpecialAntRemoteEntity> {
public:
    static constexpr int HeroId = 10305;
    int skillIndex = 0;
    std::vector<HeroSkills::SkillPtr> availableSkillList;

    void SkillAttcak(InsectBaseEntity* target) override;
    void Skill01(const HeroSkills::SkillPtr& skill);
    void Skill02(const HeroSkills::SkillPtr& skill);

private:
    void BuffSide(const HeroSkills::SkillPtr& skill);
};

} // namespace Moru
