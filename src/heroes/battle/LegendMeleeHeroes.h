#pragma once
#include <vector>

#include "heroes/battle/SpecialAntBaseEntity.h"
#include "heroes/battle/HeroSkills.h"

// The melee heroes of the legend tier.
namespace Moru {

// One of its saved skills by position: a quake, a hop slam that buffs its side, or a
// rally of the melee heroes of its side.
class SpecialAnt20301Entity : public engine::ComponentT<SpecialAnt20301Entity, SpecialAntShortEntity> {
public:
    static constexpr float Radius = 5.f;
    void SkillAttcak(InsectBaseEntity* target) override;
    void Skill01(const HeroSkills::SkillPtr& skill);
    void Skill02(const HeroSkills::SkillPtr& skill);
    void Skill03(const HeroSkills::SkillPtr& skill);
};

// An execute strike, a war cry for its melee soldiers and a cleave, in a fixed cycle.
class SpecialAnt20302Entity : public engine::ComponentT<SpecialAnt20302Entity, SpecialAntShortEntity> {
public:
    int index = 0;
    void SkillAttcak(InsectBaseEntity* target) override;
    void Skill01();
    void Skill02();
    void Skill03();
    // The hit mark on a unit, shown on immune units too.
    void HitEffect(engine::Transform* unit);
};

// A leeching strike or a plain strike by position; a blast when it dies with a third skill.
class SpecialAnt20303Entity : public engine::ComponentT<SpecialAnt20303Entity, SpecialAntShortEntity> {
public:
    static constexpr float BlastFlatDistanceSqr = 5.f;
    int index = 0;
    void OnDead() override;
    void SkillAttcak(InsectBaseEntity* target) override;
    void Skill01(const HeroSkills::SkillPtr& skill, InsectBaseEntity* target);
    void Skill02(const HeroSkills::SkillPtr& skill, InsectBaseEntity* target);
    void Skill03();
};

// A delayed strike, a buff on itself or a strike with an aura, drawn among its skills.
class SpecialAnt20304Entity : public engine::ComponentT<SpecialAnt20304Entity, SpecialAntShortEntity> {
public:
    static constexpr int HeroId = 20304;
    int skillIndex = 0;
    std::vector<HeroSkills::SkillPtr> availableSkillList;

    void SkillAttcak(InsectBaseEntity* target) override;
    void Skill01(const HeroSkills::SkillPtr& skill, InsectBaseEntity* target);
    void Skill02(const HeroSkills::SkillPtr& skill);
    void Skill03(const HeroSkills::SkillPtr& skill, InsectBaseEntity* target);
};

// A blast on every opponent with the first skill its row lists.
class SpecialAnt20305Entity : public engine::ComponentT<SpecialAnt20305Entity, SpecialAntShortEntity> {
public:
    static constexpr int HeroId = 20305;
    int skillIndex = 0;
    std::vector<HeroSkills::SkillPtr> availableSkillList;

    void SkillAttcak(InsectBaseEntity* target) override;
    void Skill01(const HeroSkills::SkillPtr& skill);
};

// The cast flash, then a normal swing.
class SpecialAnt20306Entity : public engine::ComponentT<SpecialAnt20306Entity, SpecialAntShortEntity> {
public:
    void SkillAttcak(InsectBaseEntity* target) override;
};

} // namespace Moru
