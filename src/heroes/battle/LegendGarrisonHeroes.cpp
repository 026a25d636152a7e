/*
 * Turns a garrison hero's chosen skill into buffs, heals, cleanses or blows. One group of heroes
 * draws a saved position beyond the first and runs Skill02 or Skill03 from it; the heroes that
 * pick by id go through Garrison::CastById instead. A cast opens with its animation flag, and its
 * later steps run in timers that capture the skill record by value, so the record outlives the
 * call. The steps that buff, heal or strike from a timer here test CanAct first, because the hero
 * may have died or left the fight since the cast. The member lst carries the side list from a cast
 * to its later step, so a new cast replaces what a waiting step will read.
 */
#include "heroes/battle/LegendGarrisonHeroes.h"

#include <memory>

#include "combat/fighters/SoldierBaseEntity.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "framework/Framework.h"
#include "framework/SoundService.h"
#include "shell/sound/SoundExtension.h"
#include "tables/managers/HeroTableMgrs.h"

namespace Moru {

namespace {
using HeroSkills::SetAgent;
using HeroSkills::SkillPtr;

using Garrison::SupportSound;

bool IsHero(const InsectBaseEntity* unit) {
    // A null unit gives false, since dynamic_cast of null is null; callers rely on this to test
    // and then dereference in one condition.
    return dynamic_cast<const SpecialAntBaseEntity*>(unit) != nullptr;
}

} // namespace

// ---- the draw beyond the first ----

void GarrisonBeyondFirst::SkillAttcak(InsectBaseEntity* target) {
    const int drawn = HeroSkills::PickBeyondFirst(HeroSkills::CountOf(Info().get()));
    // The draw is -1 with fewer than two saved skills, so it is tested before the conversion to
    // size_t, which would turn -1 into a huge position.
    SkillPtr skill = drawn < 1 ? nullptr : Garrison::Castable(*this, size_t(drawn));
    if (!skill) {
        NormalAttack(target);
        return;
    }
    // The qualified call runs the base routine directly; an unqualified one would dispatch back to
    // this override and recurse. It comes after the null test so that a plain attack shows no
    // flash.
    SpecialAntBaseEntity::SkillAttcak(target);
    index = drawn;
    // With four saved skills the draw is 1, 2 or 3: 1 goes to Skill02, and both 2 and 3 go to
    // Skill03, each with its own record.
    if (index == 1)
        Skill02(skill);
    else
        Skill03(skill);
}

// ---- 30301 ----

void SpecialAnt30301Entity::Attacking(float time) {
    // Rage is emptied when the pause ends, not when the cast starts: 2 s after a Skill02, 1 s
    // after a Skill03.
    HeroSkills::AttackingPause(*this, time, [this] { m_Rage = 0.f; });
}

// Sends the flying cue at once and adds the buffs 0.5 s later. The cue skips the caster, yet the
// buff step does not, so the caster is buffed as well.
void SpecialAnt30301Entity::BuffSide(const SkillPtr& info, bool heroesOnly, float pause) {
    PlaySound(SupportSound);
    CastOpening("IsTgSkill01");
    lst = OwnSide();
    platform::TransformList scratch;
    platform::WalkList(lst, scratch, [&](engine::Transform* unit) {
        if (unit != transform() && (!heroesOnly || IsHero(InsectBaseEntity::Of(unit))))
            HeroSkills::FlyBuff(*this, unit);
    });
    TimerOpenOnce(0.5f, [this, info, heroesOnly] {
        if (!CanAct()) return;
        // The whole-side buff asks for the side again, so it goes by the side as it is now; the
        // heroes-only buff keeps the list taken at the cast.
        if (!heroesOnly) lst = OwnSide();
        platform::TransformList units;
        platform::WalkList(lst, units, [&](engine::Transform* unit) {
            InsectBaseEntity* u = InsectBaseEntity::Of(unit);
            if (!heroesOnly || IsHero(u)) HeroSkills::AddBuffs(u, *info);
        });
    });
    Attacking(pause);
}

void SpecialAnt30301Entity::Skill02(const SkillPtr& info) {
    BuffSide(info, false, 2.f);
}

void SpecialAnt30301Entity::Skill03(const SkillPtr& info) {
    BuffSide(info, true, 1.f);
}

// ---- 30302 ----

void SpecialAnt30302Entity::Attacking(float time) {
    HeroSkills::AttackingPause(*this, time);
}

void SpecialAnt30302Entity::Skill02(const SkillPtr& info) {
    PlaySound(SupportSound);
    CastOpening("IsTgSkill02");
    // The percent is read once, so each unit is healed by the same share of its own maximum: at
    // 20, a unit with 500 max HP gains up to 100.
    const int p = HeroSkills::Value(*info);
    lst = OwnSide();
    // The caster shows the mark once of its own and once as a unit of its side.
    HeroSkills::AttachEffect(this, 47012, 3.f);
    platform::TransformList scratch;
    platform::WalkList(lst, scratch, [&](engine::Transform* unit) {
        InsectBaseEntity* u = InsectBaseEntity::Of(unit);
        HeroSkills::PercentHeal(u, p);
        HeroSkills::AttachEffect(u, 47012, 3.f);
    });
    Attacking(1.f);
}

void SpecialAnt30302Entity::Skill03(const SkillPtr& saveSkillInfo) {
    PlaySound(SupportSound);
    CastOpening("IsTgSkill03");
    lst = OwnSide();
    platform::TransformList scratch;
    platform::WalkList(lst, scratch, [&](engine::Transform* unit) {
        if (unit != transform() && IsHero(InsectBaseEntity::Of(unit))) HeroSkills::FlyBuff(*this, unit);
    });
    ShowAttachedEffect(60039, 3.f, glm::vec3(0.f), 1.f);
    ShowAttachedEffect(60040, 3.f, glm::vec3(0.f), 1.f);
    TimerOpenOnce(0.5f, [this, saveSkillInfo] {
        if (!CanAct() || !lst) return;
        // Works on a copy, so a change to the shared list during the pass cannot invalidate the
        // iterators.
        platform::TransformList units = *lst;
        for (auto it = units.rbegin(); it != units.rend(); ++it) {
            InsectBaseEntity* u = InsectBaseEntity::Of(it->Get());
            // IsHero comes first because it also rejects a null unit before IsHealth is called on
            // it.
            if (IsHero(u) && u->IsHealth()) HeroSkills::AddBuffs(u, *saveSkillInfo);
        }
    });
    Attacking(1.f);
}

// ---- 30303 ----

void SpecialAnt30303Entity::Attacking(float time) {
    HeroSkills::AttackingPause(*this, time);
}

// Declaring this name here hides any inherited ShowEffect overloads within the class; a call to
// one of those needs the base class named.
void SpecialAnt30303Entity::ShowEffect(InsectBaseEntity* tf, int entityId) {
    HeroSkills::AttachEffect(tf, entityId, 3.f);
}

void SpecialAnt30303Entity::Skill02(const SkillPtr& info) {
    Garrison::HealWeakest(*this, info, lst);
}

// Level 1 reaches the SpecialAntShortEntity heroes, level 3 every hero plus the
// AntShortSoldierEntity soldiers, and any other level, 2 included, every hero. The reach is chosen
// per level, not accumulated.
bool SpecialAnt30303Entity::Cleansed(const InsectBaseEntity* unit, int level) {
    switch (level) {
    case 1:
        return dynamic_cast<const SpecialAntShortEntity*>(unit) != nullptr;
    case 3:
        return IsHero(unit) || dynamic_cast<const AntShortSoldierEntity*>(unit) != nullptr;
    default:
        return IsHero(unit);
    }
}

void SpecialAnt30303Entity::Skill03(const SkillPtr& saveSkillInfo) {
    PlaySound(SupportSound);
    CastOpening("IsTgSkill02");
    const int level = saveSkillInfo->lv;
    auto side = OwnSide();
    if (level >= 1 && level <= 3) {
        // Its own list of the chosen kinds, in side order.
        auto chosen = std::make_shared<platform::TransformList>();
        if (side)
            for (auto& entry : *side)
                if (Cleansed(InsectBaseEntity::Of(entry.Get()), level)) chosen->push_back(entry);
        lst = chosen;
    } else {
        lst = side;
    }
    if (lst) {
        platform::TransformList units = *lst;
        for (auto it = units.rbegin(); it != units.rend(); ++it) {
            InsectBaseEntity* u = InsectBaseEntity::Of(it->Get());
            // The test is repeated because outside levels 1 to 3 the list is the unfiltered side;
            // there it narrows the pass to heroes.
            if (!u || !u->IsHealth() || !Cleansed(u, level)) continue;
            engine::Log::Debug(">>>>>>>>>30303技能攻击03");
            if (u->m_FightBuff) u->m_FightBuff->ClearNegativeBuff();
            ShowEffect(u, 45023);
        }
    }
    Attacking(1.f);
}

// ---- 30304 ----

void SpecialAnt30304Entity::SkillAttcak(InsectBaseEntity* target) {
    Garrison::CastById(*this, 70, 71, target);
}

// Three nested timers make the strike: the hero's effect at 0.6 s, the mark on the ground at 1.1 s
// and the damage at 1.6 s. The hero stands with its agent off until the last step turns it on
// again.
void SpecialAnt30304Entity::Skill01(const SkillPtr& saveSkillInfo, InsectBaseEntity* beAttacker) {
    CastOpening("IsTgSkill01");
    SetAgent(*this, false);
    isAttacking = true;
    // The target is held through HeldUnit rather than as a raw pointer, since it may be gone
    // before the timers run; Get is then tested for null.
    HeldUnit aimed(beAttacker);
    // Where the target was last seen, should it be gone when the strike is placed.
    const glm::vec3 seen = beAttacker ? beAttacker->transform()->position() : transform()->position();
    // A step that finds the hero dead or out of the fight ends the strike there; the next
    // move order turns the agent on again.
    TimerOpenOnce(0.6f, [this, saveSkillInfo, aimed, seen] {
        if (!CanAct()) return;
        ShowEffect(60021, 3.f, transform()->position(), [this](framework::Entity* effect) {
            effect->transform()->SetPosition(transform()->position());
        });
        TimerOpenOnce(0.5f, [this, saveSkillInfo, aimed, seen] {
            if (!CanAct()) return;
            InsectBaseEntity* unit = aimed.Get();
            // The point is fixed here and passed on by value, so a target that walks away during
            // the last 0.5 s can leave the struck area.
            const glm::vec3 p = unit ? unit->transform()->position() : seen;
            const glm::quat rotation = transform()->rotation();
            ShowEffect(60022, 3.f, p, [rotation](framework::Entity* effect) {
                effect->transform()->SetRotation(rotation);
                effect->transform()->SetLocalScale(glm::vec3(1.f));
                SoundExtension::PlayAt(10109, effect->transform()->position());
            });
            TimerOpenOnce(0.5f, [this, saveSkillInfo, p] {
                if (!CanAct()) return;
                SoundExtension::PlayAt(10106, p);
                GroupAttack(p, saveSkillInfo, 60023);
                isAttacking = false;
                SetAgent(*this, true);
            });
        });
    });
}

void SpecialAnt30304Entity::GroupAttack(const glm::vec3& pos, const SkillPtr& info, int hitId) {
    if (info) HeroSkills::AreaStrike(*this, pos, *info, hitId);
}

void SpecialAnt30304Entity::PlayEffect(int id, InsectBaseEntity* target) {
    if (target) ShowEffect(id, 3.f, target->transform()->position());
}

void SpecialAnt30304Entity::Skill02(const SkillPtr& saveSkillInfo, InsectBaseEntity* beAttacker) {
    (void)beAttacker;
    CastOpening("IsTgSkill02");
    Garrison::SelfHealLater(*this, saveSkillInfo);
}

// ---- 30305 ----

void SpecialAnt30305Entity::SkillAttcak(InsectBaseEntity* target) {
    Garrison::CastById(*this, 72, 73, target);
}

void SpecialAnt30305Entity::Skill01(const SkillPtr& saveSkillInfo, InsectBaseEntity* beAttacker) {
    (void)beAttacker;
    CastOpening("IsTgSkill01");
    TimerOpenOnce(0.4f, [this] {
        if (!CanAct()) return;
        ShowEffect(45015, 1.f, transform()->position(), [this](framework::Entity* effect) {
            effect->transform()->SetLocalScale(glm::vec3(0.3f));
            effect->transform()->SetPosition(transform()->position());
        });
    });
    // Both timers count from the cast, so this step comes 0.2 s after the effect above, not 0.6 s
    // after it.
    TimerOpenOnce(0.6f, [this, saveSkillInfo] {
        if (!CanAct()) return;
        const Rows::DRSpecialAntSkill* row = HeroSkills::Row(saveSkillInfo->Id);
        platform::TransformList units;
        platform::WalkList(OwnSide(), units, [&](engine::Transform* unit) {
            if (unit != transform()) HeroSkills::FlyBuff(*this, unit);
        });
        platform::WalkList(OwnSide(), units, [&](engine::Transform* unit) {
            InsectBaseEntity* u = InsectBaseEntity::Of(unit);
            // Without a row the cue has still flown, but no buff is added. The row is looked up
            // once, before the walk, and serves every unit.
            if (!u || !u->m_FightBuff || !row) return;
            u->m_FightBuff->AddBuff(row->BuffType01(), saveSkillInfo->lv, row);
            u->m_FightBuff->AddBuff(row->BuffType02(), saveSkillInfo->lv, row);
        });
    });
}

// The percent is fixed at the cast, while attack and defence are read again on each tick, so buffs
// gained or lost in between change the later blows.
void SpecialAnt30305Entity::Skill02(const SkillPtr& saveSkillInfo, InsectBaseEntity* beAttacker) {
    CastOpening("IsTgSkill02");
    SetAgent(*this, false);
    isAttacking = true;
    const int p = HeroSkills::Value(*saveSkillInfo);
    // The count is shared through a pointer so that it persists from tick to tick, whichever copy
    // of the callback runs.
    auto hits = std::make_shared<int>(0);
    HeldUnit target(beAttacker);
    TimerOpenLoop(1.5f, 3, [this, p, hits, target] {
        if (!CanAct()) return;
        InsectBaseEntity* unit = target.Get();
        if (!unit || !unit->IsHealth()) return;
        IdleNum damage = HeroSkills::PercentOfBlow(GetATK(), unit->GetDEF(), p);
        // An immune tick is not counted: the doubled hit needs two that landed.
        if (HeroSkills::IsImmune(unit)) return;
        // With a steady blow of 100, three landed ticks deal 100, 100 and 200. If one tick meets
        // an immune unit the count ends at 2, and the other two deal 100 each with no doubling.
        if (++*hits == 3) damage = damage * 2;
        unit->ApplyDamage(transform(), damage, 0.f, false, true, FlyHpType::BigInsertAttackHp);
    });
    ShowEffect(45008, 2.f, transform()->position(), [this](framework::Entity* effect) {
        effect->transform()->SetLocalScale(glm::vec3(0.3f));
        effect->transform()->SetPosition(transform()->position());
    });
    // The hold ends on its own timer, apart from the damage loop and without a CanAct test, so the
    // flag is cleared whether or not the ticks landed.
    TimerOpenOnce(1.6f, [this] {
        isAttacking = false;
        SetAgent(*this, true);
    });
}

} // namespace Moru
