/*
 * Carries out the skill casts of four melee heroes. A cast enters through SkillAttcak, which runs
 * the base's cast flash and then opens the skill's animation, or swings a normal attack when there
 * is no skill to use. Damage and buffs land later, from a routine or a one-shot timer, so a target
 * is kept as a HeldUnit and looked up again before it is touched. Two of the heroes hold
 * isAttacking while their blows are pending and release it whether or not the blow lands.
 */
#include "heroes/battle/MeleeHeroes.h"

#include "combat/fighters/DamageStep.h"

namespace Moru {

namespace {

// The fixed skill; none (a normal attack instead) also when its row is missing.
HeroSkills::SkillPtr FirstSkill(const SpecialAntBaseEntity& hero) {
    return HeroSkills::Usable(hero, 0);
}

// Effect 60009 on a unit's chest and a camera shake.
void BiteEffect(SpecialAntBaseEntity& hero, const HeldUnit& unit, float scale, float shake) {
    InsectBaseEntity* u = unit.Get();
    hero.ShowEffect(60009, 3.f, u ? u->transform()->position() : hero.transform()->position(),
                    [unit, scale, shake](framework::Entity* effect) {
                        // The effect may appear later than it was asked for, so the unit is looked
                        // up again and may be gone.
                        InsectBaseEntity* v = unit.Get();
                        if (!v) return;
                        const engine::Transform* t = v->transform();
                        effect->transform()->SetPosition(t->position() + t->up() * 0.3f +
                                                         t->forward() * 0.3f);
                        if (scale != 1.f) effect->transform()->SetLocalScale(glm::vec3(scale));
                        HeroSkills::ShakeMainCamera(0.5f, shake, 2, 90.f);
                    });
}
} // namespace

// ---- 20101 ----

void SpecialAnt20101Entity::SkillAttcak(InsectBaseEntity* target) {
    SpecialAntBaseEntity::SkillAttcak(target);
    if (!FirstSkill(*this)) {
        NormalAttack(target);
        return;
    }
    Skill();
}

void SpecialAnt20101Entity::Skill() {
    isAttacking = true;
    CastOpening("IsTgSkill01");
    // Needs a usable first skill, which SkillAttcak has just tested. The attack is scaled once, so
    // the bites share one value.
    engine::StartRoutine(this, Bites(HeroSkills::ScaledAttack(*this, *FirstSkill(*this))));
}

engine::Routine SpecialAnt20101Entity::Bites(IdleNum atk) {
    co_await engine::Seconds(0.4f);
    PlaySound(10013);
    // The unit targeted now takes all three bites, whatever the hero aims at later.
    const HeldUnit victim = beAttacker;
    int bites = 0;
    // Bites fall about 0.4, 0.7 and 1.0 s into the cast; the count is tested after the wait, so
    // isAttacking drops near 1.3 s.
    for (;;) {
        InsectBaseEntity* unit = victim.Get();
        if (!unit || !unit->IsHealth()) {
            isAttacking = false;
            co_return;
        }
        ++bites;
        if (!HeroSkills::IsImmune(unit))
            unit->ApplyDamage(transform(), DamageStep(atk, unit->GetDEF()), 0.f, false, true,
                              FlyHpType::BigInsertAttackHp);
        BiteEffect(*this, victim, 0.5f, 0.05f);
        co_await engine::Seconds(0.3f);
        if (bites > 2) {
            isAttacking = false;
            co_return;
        }
    }
}

// ---- 20102 ----

void SpecialAnt20102Entity::SkillAttcak(InsectBaseEntity* target) {
    SpecialAntBaseEntity::SkillAttcak(target);
    HeroSkills::SkillPtr skill = FirstSkill(*this);
    if (!skill) {
        NormalAttack(target);
        return;
    }
    CastOpening("IsTgSkill01");
    TimerOpenOnce(0.6f, [this, skill] { HeroSkills::AddBuffs(this, *skill); });
}

// ---- 20103 ----

void SpecialAnt20103Entity::SkillAttcak(InsectBaseEntity* target) {
    SpecialAntBaseEntity::SkillAttcak(target);
    if (!FirstSkill(*this)) {
        NormalAttack(target);
        return;
    }
    Skill();
}

void SpecialAnt20103Entity::Skill() {
    isAttacking = false;
    CastOpening("IsTgSkill01");
    HeroSkills::SkillPtr skill = FirstSkill(*this);
    const IdleNum atk = HeroSkills::ScaledAttack(*this, *skill);
    isAttacking = true;
    const HeldUnit aimed = beAttacker;
    TimerOpenOnce(0.6f, [this, skill, atk, aimed] {
        // Released before the checks, so a target that died in the 0.6 s doesn't leave the hero
        // busy.
        isAttacking = false;
        InsectBaseEntity* unit = aimed.Get();
        if (!unit || !unit->IsHealth()) return;
        if (!HeroSkills::IsImmune(unit)) {
            unit->ApplyDamage(transform(), DamageStep(atk, unit->GetDEF()), 0.f, false, true,
                              FlyHpType::BigInsertAttackHp);
            HeroSkills::AddBuffs(unit, *skill);
        }
        PlaySound(10104);
        BiteEffect(*this, aimed, 1.f, 0.1f);
    });
}

// ---- 20104 ----

void SpecialAnt20104Entity::SkillAttcak(InsectBaseEntity* target) {
    SpecialAntBaseEntity::SkillAttcak(target);
    // NormalAttack clears isSkill, which Attack set; otherwise the clip's mark would be ignored
    // and no blow would land.
    NormalAttack(target);
}

} // namespace Moru
