/*
 * Runs the attacks of six melee heroes. SkillAttcak chooses a skill by draw, by cycle or by skill
 * Id, and turns to NormalAttack when none can be had. The chosen method starts the animation
 * through CastOpening, and most then leave the damage, buffs or effects to a TimerOpenOnce
 * callback. Values needed after the wait are captured by copy, and a target is kept as a HeldUnit
 * or read again from beAttacker, because it may be gone by then. isAttacking, and in some skills
 * the agent, is switched for the wait and switched back in the callback.
 */
#include "heroes/battle/LegendMeleeHeroes.h"

#include <glm/geometric.hpp>

#include "combat/fighters/DamageStep.h"
#include "combat/fighters/SoldierBaseEntity.h"
#include "core/MathUtils.h"
#include "engine/Log.h"
#include "framework/Framework.h"
#include "framework/SoundService.h"
#include "platform/Ease.h"
#include "platform/TransformTweens.h"
#include "shell/sound/SoundExtension.h"

namespace Moru {

namespace {
using HeroSkills::EachUnit;
using HeroSkills::EachUnitFromLast;
using HeroSkills::SetAgent;
using HeroSkills::SkillPtr;
using HeroSkills::Usable;

// A null unit gives false, since dynamic_cast of a null pointer yields null. Types derived from
// AntShortSoldierEntity pass as well.
bool IsMeleeSoldier(const InsectBaseEntity* unit) {
    return dynamic_cast<const AntShortSoldierEntity*>(unit) != nullptr;
}

// The units of a list within a squared distance of a point, as the pass began.
platform::TransformList UnitsNear(const platform::TransformListPtr& list, const glm::vec3& at,
                                  float distanceSqr) {
    // Matches go into a separate list, so the caller can strike units without walking the list it
    // was given.
    platform::TransformList out;
    EachUnit(list, [&](InsectBaseEntity* u) {
        // Both sides are squared, so callers pass radius times radius: 5 becomes 25. A unit
        // exactly on the edge is included.
        if (HeroSkills::DistanceSqr(u->transform(), at) <= distanceSqr) out.emplace_back(u->transform());
    });
    return out;
}
} // namespace

// ---- 20301 ----

void SpecialAnt20301Entity::SkillAttcak(InsectBaseEntity* target) {
    // The base call comes before the draw, so it also runs when the cast ends as a normal attack.
    SpecialAntBaseEntity::SkillAttcak(target);
    int k = 0;
    // DrawnSkill reports the drawn position through k. The position, not the skill's Id, selects
    // the method, and anything past 1 goes to Skill03.
    SkillPtr skill = HeroSkills::DrawnSkill(*this, k);
    if (!skill) {
        NormalAttack(target);
        return;
    }
    if (k == 0)
        Skill01(skill);
    else if (k == 1)
        Skill02(skill);
    else
        Skill03(skill);
}

void SpecialAnt20301Entity::Skill01(const SkillPtr& skill) {
    CastOpening("IsTgSkill01");
    PlaySound(10103);
    // The agent stays off until the quake lands, and the callback turns it on again.
    SetAgent(*this, false);
    isAttacking = true;
    TimerOpenOnce(0.9f, [this, skill] {
        if (!CanAct()) return;
        SetAgent(*this, true);
        isAttacking = false;
        HeroSkills::ShakeMainCamera(0.5f, 0.12f, 12, 80.f, false);
        const glm::vec3 at = transform()->position();
        // Worked out once ahead of the loop, so every unit struck by this quake is dealt the same
        // amount.
        const IdleNum amount = HeroSkills::PercentOfBlow(GetATK(), GetDEF(), HeroSkills::Value(*skill));
        const int chance = HeroSkills::LevelInt(*skill, HeroSkills::Cell::BuffValue01);
        // The hero's opponents by its camp, not the battle's enemy list.
        for (auto& entry : UnitsNear(Opponents(), at, Radius * Radius)) {
            InsectBaseEntity* u = InsectBaseEntity::Of(entry.Get());
            // The list was filled before the first hit, so an entry may be gone or dead by its
            // turn and is tested again here.
            if (!u || !u->IsHealth() || HeroSkills::IsImmune(u)) continue;
            HeroSkills::SkillHit(*this, u, amount, 0.5f);
            // The chance is rolled for each unit separately, so one quake may buff some of the
            // units it hits and leave others without.
            if (HeroSkills::ChanceHits(chance)) HeroSkills::AddBuffs(u, *skill);
        }
        ShowEffect(60032, 3.f, at);
    });
}

void SpecialAnt20301Entity::Skill02(const SkillPtr& skill) {
    CastOpening("IsTgSkill02");
    engine::Transform* t = transform();
    // The starting height is kept so that the second move returns to it exactly.
    const float y0 = t->position().y;
    // The hop rises from 0.1 s to 0.4 s and is down again at 0.7 s, which is 0.2 s before the
    // damage timer fires.
    platform::Tweens::Sequence()
        .Insert(0.1f, platform::Tweens::MoveY(t, y0 + 1.f, 0.3f))
        .Insert(0.4f, platform::Tweens::MoveY(t, y0, 0.3f).Ease(platform::Ease::InBack))
        .Target(t);
    PlaySound(10004);
    isAttacking = true;
    TimerOpenOnce(0.9f, [this, skill] {
        isAttacking = false;
        // With a percent of 15, a unit of 2000 max HP is hit for 2000 * 15 / 100 = 300, whatever
        // the hero's own attack.
        const int percent = HeroSkills::Value(*skill);
        EachUnitFromLast(
            HeroSkills::InRange(*this, true, transform()->position(), Radius), [&](InsectBaseEntity* u) {
                // The data pointer is tested along with health and immunity because the damage is
                // read from the unit's own MaxHP.
                if (!u->IsHealth() || HeroSkills::IsImmune(u) || !u->m_InsectBaseData) return;
                engine::Log::Debug(">>>>>>>>>20301技能攻击02");
                // Each struck unit loses the skill's percent of its own max HP.
                HeroSkills::SkillHit(*this, u, u->m_InsectBaseData->MaxHP() * percent / 100, 0.f);
            });
        // The sound is played from the callback because it needs the position of the shown effect.
        ShowEffect(60029, 3.f, transform()->position(), [](framework::Entity* shown) {
            if (auto* sound = framework::Svc<framework::SoundService>())
                SoundExtension::PlaySound(*sound, 10104, shown->transform()->position());
        });
        // The buff follows 1.4 s after the cast began. Its range is searched anew around the
        // hero's position at that moment, so the units buffed are those near it then, not those
        // near it at the slam.
        TimerOpenOnce(0.5f, [this, skill] {
            EachUnitFromLast(HeroSkills::InRange(*this, false, transform()->position(), Radius),
                             [&](InsectBaseEntity* u) {
                                 if (!u->IsHealth()) return;
                                 engine::Log::Debug(">>>>>>>>>20301技能攻击02  buff");
                                 HeroSkills::AddBuffs(u, *skill);
                             });
        });
    });
}

void SpecialAnt20301Entity::Skill03(const SkillPtr& skill) {
    CastOpening("IsTgSkill03");
    isAttacking = true;
    PlaySound(10113);
    TimerOpenOnce(0.6f, [this, skill] {
        isAttacking = false;
        platform::TransformList side;
        // The side is copied first and the buffs are given from the copy, so the walk doesn't
        // depend on the shared list staying as it was.
        EachUnit(OwnSide(), [&](InsectBaseEntity* u) { side.emplace_back(u->transform()); });
        EachUnitFromLast(side, [&](InsectBaseEntity* u) {
            // The cast to SpecialAntShortEntity picks out melee heroes. This hero derives from
            // that type too, so it is buffed as well when its side's list holds it.
            if (dynamic_cast<SpecialAntShortEntity*>(u) && u->IsHealth()) HeroSkills::AddBuffs(u, *skill);
        });
    });
}

// ---- 20302 ----

void SpecialAnt20302Entity::SkillAttcak(InsectBaseEntity* target) {
    SpecialAntBaseEntity::SkillAttcak(target);
    // Position 0 is the gate for the whole cycle: without a usable first skill the hero swings
    // normally and the cycle isn't advanced here. The first skill is also what the other two fall
    // back on.
    if (!Usable(*this, 0)) {
        NormalAttack(target);
        return;
    }
    switch (HeroSkills::CycleOfThree(index)) {
    case 0:
        Skill01();
        break;
    case 1:
        Skill02();
        break;
    default:
        Skill03();
        break;
    }
}

void SpecialAnt20302Entity::HitEffect(engine::Transform* unit) {
    // Callers may pass a unit without a transform, and then no mark is shown.
    if (!unit) return;
    // The offset follows the unit's own axes, 0.3 in front and 0.5 up, so the mark sits on its
    // facing side. The scale is set in the callback, once the effect entity exists.
    ShowEffect(60009, 3.f, unit->position() + unit->forward() * 0.3f + unit->up() * 0.5f,
               [](framework::Entity* shown) { shown->transform()->SetLocalScale(glm::vec3(0.4f)); });
}

void SpecialAnt20302Entity::Skill01() {
    // Tested again here because Skill02 and Skill03 also reach this method, through the fallback
    // they hand to LaterSkill.
    SkillPtr skill = Usable(*this, 0);
    if (!skill) return;
    CastOpening("IsTgSkill01");
    PlaySound(10105);
    ShowEffect(60034, 3.f, transform()->position() + transform()->forward() * 0.3f);
    const int threshold = HeroSkills::LevelInt(*skill, HeroSkills::Cell::BuffValue01);
    isAttacking = true;
    SetAgent(*this, false);
    TimerOpenOnce(0.5f, [this, skill, threshold] {
        isAttacking = false;
        SetAgent(*this, true);
        // The target is read when the blow lands, not when the cast starts, so a change of target
        // in that half second moves the strike. With no target left, the flags above have already
        // been restored.
        InsectBaseEntity* t = beAttacker.Get();
        if (!t) return;
        // The mark comes ahead of the immunity test, so an immune target still shows it.
        HitEffect(t->transform());
        if (HeroSkills::IsImmune(t)) return;
        HeroSkills::SkillHit(*this, t, DamageStep(HeroSkills::ScaledAttack(*this, *skill), t->GetDEF()),
                             0.5f);
        // The HP compared below is read after the first hit. With a threshold of 30 and 1000 max
        // HP, 299 HP left brings the second hit and 300 doesn't.
        if (!t->m_InsectBaseData) return;
        // Below the threshold the target takes the formula's floor as a second hit.
        if (t->m_InsectBaseData->HP() < t->m_InsectBaseData->MaxHP() * (float(threshold) / 100.f))
            HeroSkills::SkillHit(*this, t, DamageStep(IdleNum(), t->GetDEF()), 0.5f);
    });
}

void SpecialAnt20302Entity::Skill02() {
    // LaterSkill is given position 1 and Skill01 as the fallback. A null skill and a skill without
    // a row both end the method at the test below.
    SkillPtr skill = HeroSkills::LaterSkill(*this, 1, [this] { Skill01(); });
    const Rows::DRSpecialAntSkill* row = skill ? HeroSkills::Row(skill->Id) : nullptr;
    if (!row) return;
    CastOpening("IsTgSkill02");
    // The buff types are copied out of the row, so the timers need only these values and the
    // skill.
    const FightBuffType first = row->BuffType01(), second = row->BuffType02();
    TimerOpenOnce(0.5f, [this, skill, first, second] {
        if (!CanAct()) return;
        // The hero takes both buffs of the row, while the soldiers further down get only the
        // second.
        HeroSkills::AddTypedBuff(this, first, *skill);
        HeroSkills::AddTypedBuff(this, second, *skill);
        platform::TransformListPtr side = OwnSide();
        EachUnit(side, [&](InsectBaseEntity* u) {
            if (u != this && IsMeleeSoldier(u)) HeroSkills::FlyBuff(*this, u->transform());
        });
        // The buff arrives half a second after FlyBuff was started. The list is walked again at
        // that point, so it goes to the soldiers listed then.
        TimerOpenOnce(0.5f, [side, skill, second] {
            EachUnit(side, [&](InsectBaseEntity* u) {
                if (IsMeleeSoldier(u)) HeroSkills::AddTypedBuff(u, second, *skill);
            });
        });
    });
}

void SpecialAnt20302Entity::Skill03() {
    // Position 2 is the third skill, again with Skill01 as the fallback when it can't be had.
    SkillPtr skill = HeroSkills::LaterSkill(*this, 2, [this] { Skill01(); });
    if (!skill) return;
    CastOpening("IsTgSkill03");
    PlaySound(10105);
    ShowEffect(60032, 3.f, transform()->position());
    isAttacking = true;
    SetAgent(*this, false);
    TimerOpenOnce(0.5f, [this, skill] {
        isAttacking = false;
        if (!CanAct()) return;
        SetAgent(*this, true);
        // The attack value is fixed once for the whole cleave, and each unit's own defence is
        // applied inside the loop.
        const IdleNum atk = HeroSkills::ScaledAttack(*this, *skill);
        // The centre lies one unit ahead of the hero. With the limit of 2 below, the cleave
        // reaches 3 units to the front but only 1 to the back.
        const glm::vec3 centre = transform()->position() + transform()->forward();
        EachUnit(Opponents(), [&](InsectBaseEntity* u) {
            if (glm::distance(u->transform()->position(), centre) > 2.f) return;
            HitEffect(u->transform());
            if (!HeroSkills::IsImmune(u)) HeroSkills::SkillHit(*this, u, DamageStep(atk, u->GetDEF()), 0.3f);
        });
        // The hero's own buffs don't depend on the cleave having struck a unit.
        HeroSkills::AddBuffs(this, *skill);
    });
}

// ---- 20303 ----

void SpecialAnt20303Entity::SkillAttcak(InsectBaseEntity* target) {
    SpecialAntBaseEntity::SkillAttcak(target);
    int k = 0;
    SkillPtr skill = HeroSkills::DrawnSkill(*this, k);
    if (!skill) {
        NormalAttack(target);
        return;
    }
    // Keeps the drawn position on the hero, including one that casts nothing below.
    index = k;
    if (k == 0)
        Skill01(skill, target);
    else if (k == 1)
        Skill02(skill, target);
    // A third position casts nothing beyond the flash; the rage stays spent.
}

void SpecialAnt20303Entity::Skill01(const SkillPtr& skill, InsectBaseEntity* target) {
    CastOpening("IsTgSkill01");
    PlaySound(10104);
    // The blow and its buffs land at once, in the same call as the cast; only the drain further
    // down waits.
    if (target && !HeroSkills::IsImmune(target)) {
        HeroSkills::SkillHit(*this, target,
                             HeroSkills::PercentOfBlow(GetATK(), target->GetDEF(), HeroSkills::Value(*skill)),
                             0.f);
        HeroSkills::AddBuffs(target, *skill);
    }
    const int drain = HeroSkills::LevelInt(*skill, HeroSkills::Cell::BuffValue01);
    // The target is held for the half second rather than kept as a raw pointer, since the blow
    // above may already have killed it.
    const HeldUnit leeched(target);
    TimerOpenOnce(0.5f, [this, leeched, drain] {
        InsectBaseEntity* t = leeched.Get();
        if (!t || !t->IsHealth() || !t->m_InsectBaseData) return;
        // A plain loss: no immunity test, no shield, no rage.
        const IdleNum amount = t->m_InsectBaseData->MaxHP() * drain / 100;
        // With a drain of 10 and 800 max HP, the target loses 80 and the hero gains 80. The gain
        // is that full amount even when the target had less than 80 HP left.
        t->ApplyDamage(amount);
        HpChange(amount, 1, true);
        ShowEffect(60034, 3.f, transform()->position() + transform()->forward() * 0.3f);
    });
}

void SpecialAnt20303Entity::Skill02(const SkillPtr& skill, InsectBaseEntity* target) {
    CastOpening("IsTgSkill02");
    PlaySound(10100);
    const HeldUnit struck(target);
    // Unlike Skill01, the blow itself waits for the timer. If the target is gone or immune by
    // then, the effect is still shown.
    TimerOpenOnce(0.5f, [this, skill, struck] {
        if (InsectBaseEntity* t = struck.Get(); t && !HeroSkills::IsImmune(t)) {
            HeroSkills::SkillHit(
                *this, t, HeroSkills::PercentOfBlow(GetATK(), t->GetDEF(), HeroSkills::Value(*skill)), 0.f);
            HeroSkills::AddBuffs(t, *skill);
        }
        ShowEffect(60034, 3.f, transform()->position() + transform()->forward() * 0.3f);
    });
}

void SpecialAnt20303Entity::OnDead() {
    // The ordinary death handling runs first, and the blast is only added on top of it.
    SpecialAntShortEntity::OnDead();
    // More than two skills means that position 2, which Skill03 reads, exists. The blast comes 0.7
    // s after the death.
    if (HeroSkills::CountOf(Info().get()) > 2) TimerOpenOnce(0.7f, [this] { Skill03(); });
}

void SpecialAnt20303Entity::Skill03() {
    PlaySound(10113);
    SkillPtr skill = Usable(*this, 2);
    if (!skill) return;
    const int percent = HeroSkills::Value(*skill);
    const glm::vec3 at = transform()->position();
    // The opponents are copied before the first hit, so units that die in the blast can't disturb
    // the walk.
    platform::TransformList opponents;
    EachUnit(Opponents(), [&](InsectBaseEntity* u) { opponents.emplace_back(u->transform()); });
    // The limit is a squared distance: 5 reaches about 2.24 units along the ground, and a unit
    // exactly on the edge is spared.
    EachUnitFromLast(opponents, [&](InsectBaseEntity* u) {
        // Measured on the ground: a unit above or below the hero counts by its flat distance.
        if (!u->IsHealth() ||
            MathUtils::GetDistanceSqrMagnitude(u->transform()->position(), at) >= BlastFlatDistanceSqr)
            return;
        if (!HeroSkills::IsImmune(u))
            HeroSkills::SkillHit(*this, u, HeroSkills::PercentOfBlow(GetATK(), u->GetDEF(), percent), 0.f);
    });
    ShowEffect(60035, 3.f, at);
}

// ---- 20304 ----

void SpecialAnt20304Entity::SkillAttcak(InsectBaseEntity* target) {
    // The pick works on this hero's own availableSkillList and skillIndex, which stay with it
    // between casts.
    SkillPtr skill = HeroSkills::PickBySkillId(HeroId, Info().get(), availableSkillList, skillIndex);
    if (!skill) {
        NormalAttack(target);
        return;
    }
    // The method follows from the skill's Id, not from its position in the list. An Id outside
    // these three casts nothing, and no normal attack replaces it.
    switch (skill->Id) {
    case 63:
        Skill01(skill, target);
        break;
    case 64:
        Skill02(skill);
        break;
    case 65:
        Skill03(skill, target);
        break;
    default:
        break;
    }
}

void SpecialAnt20304Entity::Skill01(const SkillPtr& skill, InsectBaseEntity* target) {
    CastOpening("IsTgSkill01");
    isAttacking = true;
    const HeldUnit struck(target);
    TimerOpenOnce(1.f, [this, skill, struck] {
        // Position and rotation are set after AttachEffect, so they count from the new parent: no
        // offset and no turn, as the quaternion is written w first.
        ShowEffect(60028, 0.5f, transform()->position(), [this](framework::Entity* shown) {
            AttachEffect(shown);
            shown->transform()->SetLocalPosition(glm::vec3(0.f));
            shown->transform()->SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
        });
        if (InsectBaseEntity* t = struck.Get(); t && !HeroSkills::IsImmune(t))
            HeroSkills::SkillHit(
                *this, t, HeroSkills::PercentOfBlow(GetATK(), t->GetDEF(), HeroSkills::Value(*skill)), 0.f);
        isAttacking = false;
    });
}

// Everything happens within this call, so isAttacking is raised only while the buffs are being
// added.
void SpecialAnt20304Entity::Skill02(const SkillPtr& skill) {
    CastOpening("IsTgSkill02");
    isAttacking = true;
    HeroSkills::AddBuffs(this, *skill);
    isAttacking = false;
}

void SpecialAnt20304Entity::Skill03(const SkillPtr& skill, InsectBaseEntity* target) {
    CastOpening("IsTgSkill03");
    isAttacking = true;
    // The damage lands as the cast begins. The timer below brings only the aura and the release of
    // isAttacking.
    if (target && !HeroSkills::IsImmune(target))
        HeroSkills::SkillHit(*this, target,
                             HeroSkills::PercentOfBlow(GetATK(), target->GetDEF(), HeroSkills::Value(*skill)),
                             0.f);
    TimerOpenOnce(0.76f, [this] {
        ShowEffect(60032, 1.f, transform()->position(), [this](framework::Entity* shown) {
            AttachEffect(shown);
            // The shift of 1.7 runs along the world's z axis, so it is the same whichever way the
            // hero faces.
            shown->transform()->SetPosition(transform()->position() + glm::vec3(0.f, 0.f, -1.7f));
        });
        isAttacking = false;
    });
}

// ---- 20305 ----

void SpecialAnt20305Entity::SkillAttcak(InsectBaseEntity* target) {
    // The draw is made and kept, but the cast always takes the first entry.
    if (!HeroSkills::PickBySkillId(HeroId, Info().get(), availableSkillList, skillIndex)) {
        NormalAttack(target);
        return;
    }
    // Taking the front relies on PickBySkillId leaving at least one entry in the list whenever it
    // returns a skill.
    Skill01(availableSkillList.front());
}

void SpecialAnt20305Entity::Skill01(const SkillPtr& skill) {
    CastOpening("IsTgSkill01");
    SetAgent(*this, false);
    isAttacking = true;
    TimerOpenOnce(1.3f, [this, skill] {
        if (!CanAct()) return;
        // One amount is worked out for the whole blast, and no target's defence enters it.
        const IdleNum amount = HeroSkills::PercentOfBlow(GetATK(), GetDEF(), HeroSkills::Value(*skill));
        // The blast may kill units, so it walks its own copy of the opponents.
        platform::TransformList opponents;
        // Every opponent by the hero's camp, however far.
        EachUnit(Opponents(), [&](InsectBaseEntity* u) { opponents.emplace_back(u->transform()); });
        EachUnitFromLast(opponents, [&](InsectBaseEntity* u) {
            if (!HeroSkills::IsImmune(u)) HeroSkills::SkillHit(*this, u, amount, 0.f);
        });
        ShowEffect(45020, 3.f, transform()->position());
        SetAgent(*this, true);
        isAttacking = false;
    });
}

// ---- 20306 ----

void SpecialAnt20306Entity::SkillAttcak(InsectBaseEntity* target) {
    // No skill is looked up for this hero. The base call runs for its own effects, and the blow is
    // the normal one.
    SpecialAntBaseEntity::SkillAttcak(target);
    NormalAttack(target);
}

} // namespace Moru
