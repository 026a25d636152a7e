#pragma once
#include "core/IdleNum.h"
#include "engine/Routine.h"
#include "heroes/battle/SpecialAntBaseEntity.h"
#include "heroes/battle/HeroSkills.h"

// The melee heroes of the rare tier: one fixed skill each, fed by the first saved skill.
namespace Moru {

// Three bites on the unit it targets 0.4 s into the cast.
class SpecialAnt20101Entity : public engine::ComponentT<SpecialAnt20101Entity, SpecialAntShortEntity> {
public:
    void SkillAttcak(InsectBaseEntity* target) override;
    void Skill();

private:
    engine::Routine Bites(IdleNum atk);
};

// Lays its skill's buffs on itself.
class SpecialAnt20102Entity : public engine::ComponentT<SpecialAnt20102Entity, SpecialAntShortEntity> {
public:
    void SkillAttcak(InsectBaseEntity* target) override;
};

// One strike that lays its skill's buffs on the target.
class SpecialAnt20103Entity : public engine::ComponentT<SpecialAnt20103Entity, SpecialAntShortEntity> {
public:
    void SkillAttcak(InsectBaseEntity* target) override;
    void Skill();
};

// The cast flash before a normal strike.
class SpecialAnt20104Entity : public engine::ComponentT<SpecialAnt20104Entity, SpecialAntShortEntity> {
public:
    void SkillAttcak(InsectBaseEntity* target) override;
};

} // namespace Moru
