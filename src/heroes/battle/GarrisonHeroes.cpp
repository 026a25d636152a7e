/*
 * Runs the casts of the garrison support heroes that have a skill routine. The first three always
 * cast their second saved skill through one gate, which shoots a plain arrow and hands back null
 * when that skill can't be cast; the fourth draws between two skills by id. Each routine starts
 * its animation at once, and most leave the effect on units to a timer, so buffs and heals land on
 * the state found then. What a timer needs from the skill is captured by value, while the hero
 * itself is reached by reference.
 */
#include "heroes/battle/GarrisonHeroes.h"

#include "engine/GameObject.h"
#include "shell/entities/EntityMoru.h"

namespace Moru {

namespace {
using HeroSkills::SkillPtr;

using Garrison::SupportSound;

// The fixed second-skill cast of the epic support heroes: none with fewer than two saved
// skills (an arrow without the flash) or a missing row.
SkillPtr SecondSkillCast(SpecialAntBaseEntity& hero, InsectBaseEntity* target) {
    // Positions count from 0, so 1 is the second saved skill.
    SkillPtr skill = Garrison::Castable(hero, 1);
    if (!skill) {
        hero.NormalAttack(target);
        return nullptr;
    }
    // The qualified name skips virtual dispatch. A plain call would land in the hero's own
    // override, which calls this helper again without end.
    hero.SpecialAntBaseEntity::SkillAttcak(target);
    return skill;
}
} // namespace

// ---- shared steps ----

namespace Garrison {

// Null covers a list that is too short, an empty entry and a skill without a table row, so callers
// need just one test.
SkillPtr Castable(const SpecialAntBaseEntity& hero, size_t position) {
    SkillPtr skill = HeroSkills::At(hero.Info().get(), position);
    if (!skill || HeroSkills::MissingRow(skill)) return nullptr;
    return skill;
}

InsectBaseEntity* Weakest(const platform::TransformList& side) {
    std::vector<InsectBaseEntity*> candidates;
    for (auto& entry : side) {
        InsectBaseEntity* u = InsectBaseEntity::Of(entry.Get());
        if (u && u->IsBigInsect() && u->IsHealth() && u->m_InsectBaseData->HPRatio() < 1.f)
            candidates.push_back(u);
    }
    // Nobody big is hurt, so small units and those at full health are let in; the heal may then go
    // to a unit that needs none.
    if (candidates.empty())
        for (auto& entry : side) {
            InsectBaseEntity* u = InsectBaseEntity::Of(entry.Get());
            if (u && u->IsHealth()) candidates.push_back(u);
        }
    if (candidates.empty()) return nullptr;
    InsectBaseEntity* weakest = candidates.front();
    // The strict comparison settles ties. With HP 50, 30, 30 the walk from the end takes the last
    // 30 and the middle one can't replace it; with 30, 50, 30 the front unit stays.
    for (auto it = candidates.rbegin(); it != candidates.rend(); ++it)
        if ((*it)->m_InsectBaseData->HP() < weakest->m_InsectBaseData->HP()) weakest = *it;
    return weakest;
}

void HealWeakest(SpecialAntBaseEntity& hero, const SkillPtr& skill, platform::TransformListPtr& lst) {
    hero.PlaySound(SupportSound);
    hero.CastOpening("IsTgSkill01");
    const int p = HeroSkills::Value(*skill);
    lst = hero.OwnSide();
    // Without a side or a living unit the heal is skipped, yet the pause below still runs, so the
    // cast takes the same time.
    if (InsectBaseEntity* weakest = lst ? Weakest(*lst) : nullptr) {
        HeroSkills::PercentHeal(weakest, p);
        HeroSkills::AttachEffect(weakest, 47012, 3.f);
    }
    HeroSkills::AttackingPause(hero, 1.f);
}

void SelfHealLater(SpecialAntBaseEntity& hero, const SkillPtr& skill) {
    hero.TimerOpenOnce(1.5f, [&hero, skill] {
        // Asked when the timer fires, not at the cast: a hero that can no longer act by then gets
        // no heal.
        if (!hero.CanAct()) return;
        HeroSkills::PercentHeal(&hero, HeroSkills::Value(*skill));
        HeroSkills::AttachEffect(&hero, 47012, 1.f);
    });
}

} // namespace Garrison

// ---- 30201 ----

void SpecialAnt30201Entity::SkillAttcak(InsectBaseEntity* target) {
    // Null means the gate has already dealt with the turn by shooting the arrow, so nothing more
    // is done here.
    if (SkillPtr skill = SecondSkillCast(*this, target)) Skill02(skill);
}

void SpecialAnt30201Entity::Skill02(const SkillPtr& info) {
    PlaySound(SupportSound);
    ResetTrigger("IsTgHit");
    ResetTrigger("IsTgAttack");
    PlayAnimationInteger(AnimConditionId::GuardId);
    // An unreadable duration comes back as 0, which leaves the buffs in place and merely shortens
    // the stance.
    const float t = HeroSkills::DurationSeconds(*info);
    lst = OwnSide();
    platform::TransformList scratch;
    // This pass shows the flying effects alone; the buffs are given by the timer below.
    platform::WalkList(lst, scratch, [&](engine::Transform* unit) {
        if (unit != transform() && HeroSkills::IsRangedUnit(InsectBaseEntity::Of(unit)))
            HeroSkills::FlyBuff(*this, unit);
    });
    // Given also when the hero fell meanwhile: the side's ranged units as they stand then.
    TimerOpenOnce(0.5f, [this, info] {
        if (!lst) return;
        // Walked as a copy, so a change to the live list can't upset the iterators. The hero isn't
        // skipped here as it is above: a garrison hero counts as ranged and is buffed too if its
        // side lists it.
        platform::TransformList units = *lst;
        for (auto it = units.rbegin(); it != units.rend(); ++it) {
            InsectBaseEntity* u = InsectBaseEntity::Of(it->Get());
            if (HeroSkills::IsRangedUnit(u)) HeroSkills::AddBuffs(u, *info);
        }
    });
    ShowAttachedEffect(60036, 3.f, glm::vec3(0.f), 1.f);
    Attacking(t);
}

void SpecialAnt30201Entity::Attacking(float time) {
    // Rage gathered while standing is lost.
    HeroSkills::AttackingPause(*this, time, [this] {
        // Runs after the pause has cleared the attacking flag and switched the agent back on.
        m_Rage = 0.f;
        PlayAnimationInteger(AnimConditionId::IdleId);
    });
}

// ---- 30202 ----

void SpecialAnt30202Entity::SkillAttcak(InsectBaseEntity* target) {
    if (SkillPtr skill = SecondSkillCast(*this, target)) Skill02(skill);
}

void SpecialAnt30202Entity::ShowEffect(InsectBaseEntity* tf) {
    HeroSkills::AttachEffect(tf, 47002, 3.f);
}

void SpecialAnt30202Entity::Skill02(const SkillPtr& saveSkillInfo) {
    PlaySound(SupportSound);
    CastOpening("IsTgSkill01");
    isAttacking = true;
    const int p = HeroSkills::Value(*saveSkillInfo);
    lst = OwnSide();
    platform::TransformList scratch;
    platform::WalkList(lst, scratch, [&](engine::Transform* unit) {
        if (unit != transform() && HeroSkills::IsMeleeUnit(InsectBaseEntity::Of(unit)))
            HeroSkills::FlyBuff(*this, unit);
    });
    TimerOpenOnce(0.5f, [this, p] {
        // The side is asked for again, so units that joined or left during the half second are
        // taken into account.
        lst = OwnSide();
        if (!lst) return;
        platform::TransformList units = *lst;
        for (auto it = units.rbegin(); it != units.rend(); ++it) {
            InsectBaseEntity* u = InsectBaseEntity::Of(it->Get());
            if (!HeroSkills::IsMeleeUnit(u)) continue;
            HeroSkills::PercentHeal(u, p);
            ShowEffect(u);
        }
    });
    // The hero heals itself here because the timer's melee test leaves garrison heroes out; it is
    // therefore not healed twice.
    HeroSkills::PercentHeal(this, p);
    ShowEffect(this);
    Attacking(1.f);
}

void SpecialAnt30202Entity::Attacking(float time) {
    HeroSkills::AttackingPause(*this, time);
}

// ---- 30203 ----

void SpecialAnt30203Entity::SkillAttcak(InsectBaseEntity* target) {
    if (SkillPtr skill = SecondSkillCast(*this, target)) Skill02(skill);
}

void SpecialAnt30203Entity::Skill02(const SkillPtr& saveSkillInfo) {
    Garrison::HealWeakest(*this, saveSkillInfo, lst);
}

// ---- 30204 ----

void SpecialAnt30204Entity::SkillAttcak(InsectBaseEntity* target) {
    Garrison::CastById(*this, 68, 69, target);
}

void SpecialAnt30204Entity::Skill01(const SkillPtr& saveSkillInfo, InsectBaseEntity* beAttacker) {
    (void)beAttacker;
    CastOpening("IsTgSkill01");
    // The shared pointer is captured by value and keeps the skill's id and level alive until the
    // timer fires.
    TimerOpenOnce(1.5f, [this, saveSkillInfo] {
        if (CanAct()) HeroSkills::AddBuffs(this, *saveSkillInfo);
    });
}

void SpecialAnt30204Entity::Skill02(const SkillPtr& saveSkillInfo, InsectBaseEntity* beAttacker) {
    (void)beAttacker;
    CastOpening("IsTgSkill02");
    Garrison::SelfHealLater(*this, saveSkillInfo);
}

} // namespace Moru
