#pragma once
#include <vector>

#include "heroes/battle/SpecialAntBaseEntity.h"
#include "heroes/battle/HeroSkills.h"
#include "platform/TreeValues.h"

// The garrison heroes of the rare and epic tiers: they shoot, and at full rage support
// their side with stances, heals and buffs.
namespace Moru {

// No skill: a full rage bar is spent on a plain arrow, without the cast flash.
class GarrisonPlainShot : public SpecialAntGarrisonEntity {
public:
    void SkillAttcak(InsectBaseEntity* target) override { NormalAttack(target); }
};

// Only the cast flash, then the arrow.
class GarrisonFlashShot : public SpecialAntGarrisonEntity {
public:
    void SkillAttcak(InsectBaseEntity* target) override {
        SpecialAntBaseEntity::SkillAttcak(target);
        NormalAttack(target);
    }
};

class SpecialAnt30101Entity : public engine::ComponentT<SpecialAnt30101Entity, GarrisonPlainShot> {};
class SpecialAnt30102Entity : public engine::ComponentT<SpecialAnt30102Entity, GarrisonPlainShot> {};
class SpecialAnt30103Entity : public engine::ComponentT<SpecialAnt30103Entity, GarrisonPlainShot> {};
class SpecialAnt30205Entity : public engine::ComponentT<SpecialAnt30205Entity, GarrisonFlashShot> {};

// The shared steps of the garrison support skills.
namespace Garrison {
// The sound of every support cast, at the hero.
constexpr int SupportSound = 10105;
// The weakest ally: among the big, living, hurt units of the side (else every living
// unit), the first; then, looking from the end, any with strictly lower HP.
InsectBaseEntity* Weakest(const platform::TransformList& side);
// The weakest-ally heal of a skill: the side taken into lst, the heal by the skill's
// value percent with its mark, then a 1-s pause.
void HealWeakest(SpecialAntBaseEntity& hero, const HeroSkills::SkillPtr& skill,
                 platform::TransformListPtr& lst);
// The self-heal 1.5 s into the cast: the skill's value percent and a 1-s mark.
void SelfHealLater(SpecialAntBaseEntity& hero, const HeroSkills::SkillPtr& skill);
// The pick by id of a hero between its two skills: the first or second routine with the
// drawn skill, a normal attack when nothing is castable, nothing for another id.
template <class Hero> void CastById(Hero& hero, int firstId, int secondId, InsectBaseEntity* target) {
    HeroSkills::SkillPtr skill =
        HeroSkills::PickBySkillId(Hero::HeroId, hero.Info().get(), hero.availableSkillList, hero.skillIndex);
    if (!skill)
        hero.NormalAttack(target);
    else if (skill->Id == firstId)
        hero.Skill01(skill, target);
    else if (skill->Id == secondId)
        hero.Skill02(skill, target);
}
// The skill at a saved position for a cast, or none (a missing row is logged).
HeroSkills::SkillPtr Castable(const SpecialAntBaseEntity& hero, size_t position);
} // namespace Garrison

// Second saved skill: a stance of its level's duration that buffs the ranged units of its
// side; at its end rage 0 and back to idle.
class SpecialAnt30201Entity : public engine::ComponentT<SpecialAnt30201Entity, SpecialAntGarrisonEntity> {
public:
    platform::TransformListPtr lst;
    void SkillAttcak(InsectBaseEntity* target) override;
    void Skill02(const HeroSkills::SkillPtr& info);
    void Attacking(float time);
};

// Second saved skill: heals itself at once and the melee units of its side 0.5 s later.
class SpecialAnt30202Entity : public engine::ComponentT<SpecialAnt30202Entity, SpecialAntGarrisonEntity> {
public:
    platform::TransformListPtr lst;
    void SkillAttcak(InsectBaseEntity* target) override;
    void Skill02(const HeroSkills::SkillPtr& saveSkillInfo);
    void ShowEffect(InsectBaseEntity* tf);
    void Attacking(float time);
};

// Second saved skill: heals the weakest ally.
class SpecialAnt30203Entity : public engine::ComponentT<SpecialAnt30203Entity, SpecialAntGarrisonEntity> {
public:
    platform::TransformListPtr lst;
    void SkillAttcak(InsectBaseEntity* target) override;
    void Skill02(const HeroSkills::SkillPtr& saveSkillInfo);
};

// Picks by id: 68 buffs itself, 69 heals itself, each 1.5 s into the cast.
class SpecialAnt30204Entity : public engine::ComponentT<SpecialAnt30204Entity, SpecialAntGarrisonEntity> {
public:
    static constexpr int HeroId = 30204;
    int skillIndex = 0;
    std::vector<HeroSkills::SkillPtr> availableSkillList;
    void SkillAttcak(InsectBaseEntity* target) override;
    void Skill01(const HeroSkills::SkillPtr& saveSkillInfo, InsectBaseEntity* beAttacker);
    void Skill02(const HeroSkills::SkillPtr& saveSkillInfo, InsectBaseEntity* beAttacker);
};

} // namespace Moru
