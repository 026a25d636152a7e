#pragma once
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "heroes/battle/SpecialAntBaseEntity.h"
#include "heroes/battle/HeroSkills.h"
#include "platform/TreeValues.h"

// The ranged heroes of the rare and epic tiers.
namespace Moru {

// Fires the skill bolt of its first skill 0.36 s into the cast; its arrow leaves at 0.5 s
// from where it stands.
class SpecialAnt10101Entity : public engine::ComponentT<SpecialAnt10101Entity, SpecialAntRemoteEntity> {
public:
    static constexpr float OwnAttackEventTime = 0.5f;
    void InitCustomEvent() override;
    void SkillAttcak(InsectBaseEntity* target) override;
    void Shoot();

protected:
    glm::vec3 ArrowStart() const override;
};

// A skill bolt with its first skill's buffs 0.4 s into the cast.
class SpecialAnt10102Entity : public engine::ComponentT<SpecialAnt10102Entity, SpecialAntRemoteEntity> {
public:
    void SkillAttcak(InsectBaseEntity* target) override;
    void Shoot();
};

// Strengthens the ranged units of its side with its first skill's buffs.
class SpecialAnt10103Entity : public engine::ComponentT<SpecialAnt10103Entity, SpecialAntRemoteEntity> {
public:
    platform::TransformList lst;
    void SkillAttcak(InsectBaseEntity* target) override;
};

// Picks one of three skills by id: a debuff, a stun, a shot with a blast and a slow.
class SpecialAnt10104Entity : public engine::ComponentT<SpecialAnt10104Entity, SpecialAntRemoteEntity> {
public:
    static constexpr int HeroId = 10104;
    int skillIndex = 0;
    std::vector<HeroSkills::SkillPtr> availableSkillList;
    float oriSpeed = 0.f;

    void SkillAttcak(InsectBaseEntity* target) override;
    void Skill01(const HeroSkills::SkillPtr& skill, InsectBaseEntity* target);
    void Skill02(const HeroSkills::SkillPtr& skill, InsectBaseEntity* target);
    void Skill03(const HeroSkills::SkillPtr& skill, InsectBaseEntity* target);

private:
    // Effect 60006 at the hero, turned to the target, growing from 0.1 to 5 in 2 s.
    void GrowingCloud(InsectBaseEntity* target);
};

// Alternates a single skill bolt with a volley at the first three enemies.
class SpecialAnt10201Entity : public engine::ComponentT<SpecialAnt10201Entity, SpecialAntRemoteEntity> {
public:
    int index = 0;
    void SkillAttcak(InsectBaseEntity* target) override;
    void Skill01();
    void Skill02();
    void Shoot(const HeroSkills::SkillPtr& skill, InsectBaseEntity* target);

protected:
    glm::vec3 ArrowStart() const override;
};

// Alternates two blasts that strike where its target stood; its arrow leaves at 0.2 s.
class SpecialAnt10202Entity : public engine::ComponentT<SpecialAnt10202Entity, SpecialAntRemoteEntity> {
public:
    static constexpr float OwnAttackEventTime = 0.2f;
    int index = 0;
    void OnInit(const framework::UserData& userData) override;
    void SkillAttcak(InsectBaseEntity* target) override;
    void Skill01();
    void Skill02();
    void Shoot(const HeroSkills::SkillPtr& skill, int startEffect, int strikeEffect, int hitEffect);
    void GroupAttack(const glm::vec3& point, const HeroSkills::SkillPtr& skill, int hitEffect);

protected:
    glm::vec3 ArrowStart() const override;
};

// Fires the bolt of its second skill at every cast.
class SpecialAnt10203Entity : public engine::ComponentT<SpecialAnt10203Entity, SpecialAntRemoteEntity> {
public:
    int index = 0;
    void SkillAttcak(InsectBaseEntity* target) override;
    void Skill02();
};

} // namespace Moru
