#pragma once
#include <vector>

#include <glm/vec3.hpp>

#include "heroes/battle/GarrisonHeroes.h"

// The garrison heroes of the legend tier: group buffs, heals and a cleanse cast from a
// saved skill beyond the first, and by id an area strike and a damage over time.
namespace Moru {

// A saved skill beyond the first is drawn at each cast: position 1 casts Skill02, later
// positions Skill03; under two saved skills an arrow without the flash.
class GarrisonBeyondFirst : public SpecialAntGarrisonEntity {
public:
    int index = 0;
    platform::TransformListPtr lst;
    void SkillAttcak(InsectBaseEntity* target) override;
    virtual void Skill02(const HeroSkills::SkillPtr& info) = 0;
    virtual void Skill03(const HeroSkills::SkillPtr& info) = 0;
};

// Buffs its whole side (Skill02) or its heroes (Skill03).
class SpecialAnt30301Entity : public engine::ComponentT<SpecialAnt30301Entity, GarrisonBeyondFirst> {
public:
    void Skill02(const HeroSkills::SkillPtr& info) override;
    void Skill03(const HeroSkills::SkillPtr& info) override;
    void Attacking(float time);

private:
    void BuffSide(const HeroSkills::SkillPtr& info, bool heroesOnly, float pause);
};

// Heals its whole side at once (Skill02) or buffs its living heroes (Skill03).
class SpecialAnt30302Entity : public engine::ComponentT<SpecialAnt30302Entity, GarrisonBeyondFirst> {
public:
    void Skill02(const HeroSkills::SkillPtr& info) override;
    void Skill03(const HeroSkills::SkillPtr& saveSkillInfo) override;
    void Attacking(float time);
};

// Heals the weakest ally (Skill02) or cleanses the negative buffs of its side by the
// skill's level (Skill03).
class SpecialAnt30303Entity : public engine::ComponentT<SpecialAnt30303Entity, GarrisonBeyondFirst> {
public:
    void Skill02(const HeroSkills::SkillPtr& info) override;
    void Skill03(const HeroSkills::SkillPtr& saveSkillInfo) override;
    void ShowEffect(InsectBaseEntity* tf, int entityId);
    void Attacking(float time);
    // Who a cleanse of that level reaches.
    static bool Cleansed(const InsectBaseEntity* unit, int level);
};

// Picks by id: 70 strikes where its target stands 1.1 s into the cast, 71 heals itself.
class SpecialAnt30304Entity : public engine::ComponentT<SpecialAnt30304Entity, SpecialAntGarrisonEntity> {
public:
    static constexpr int HeroId = 30304;
    int skillIndex = 0;
    std::vector<HeroSkills::SkillPtr> availableSkillList;
    void SkillAttcak(InsectBaseEntity* target) override;
    void Skill01(const HeroSkills::SkillPtr& saveSkillInfo, InsectBaseEntity* beAttacker);
    void Skill02(const HeroSkills::SkillPtr& saveSkillInfo, InsectBaseEntity* beAttacker);
    void GroupAttack(const glm::vec3& pos, const HeroSkills::SkillPtr& info, int hitId);
    void PlayEffect(int id, InsectBaseEntity* target);
};

// Picks by id: 72 lays both buffs of its row on its side, 73 hurts its target three
// times, the third twice as hard.
class SpecialAnt30305Entity : public engine::ComponentT<SpecialAnt30305Entity, SpecialAntGarrisonEntity> {
public:
    static constexpr int HeroId = 30305;
    int skillIndex = 0;
    std::vector<HeroSkills::SkillPtr> availableSkillList;
    void SkillAttcak(InsectBaseEntity* target) override;
    void Skill01(const HeroSkills::SkillPtr& saveSkillInfo, InsectBaseEntity* beAttacker);
    void Skill02(const HeroSkills::SkillPtr& saveSkillInfo, InsectBaseEntity* beAttacker);
};

class SpecialAnt30306Entity : public engine::ComponentT<SpecialAnt30306Entity, GarrisonFlashShot> {};

} // namespace Moru
