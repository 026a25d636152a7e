/*
 * Carries out the skill casts of seven ranged heroes. SkillAttcak settles on a skill by position,
 * by turns or by id and opens its animation; timers then fire bolts, lay buffs or strike an area.
 * Heroes with one fixed skill first ask NormalAttackForMissingRow and stop there if it has started
 * a normal attack. Since a target can vanish during a wait, the timers either read beAttacker when
 * they run or use a HeldUnit kept from earlier in the cast.
 */
#include "heroes/battle/RangedHeroes.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "combat/IFight.h"
#include "combat/effects/Projectiles.h"
#include "combat/fighters/SoldierBaseEntity.h"
#include "core/Format.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Rng.h"
#include "framework/EntityService.h"
#include "framework/Framework.h"
#include "platform/TransformTweens.h"
#include "framework/SoundService.h"
#include "shell/entities/EntityExtension.h"
#include "shell/sound/SoundExtension.h"

namespace Moru {

namespace {
using HeroSkills::BoltLook;
using HeroSkills::SkillPtr;

const BoltLook VolleyBolt{60016, 60015, 60017, 10118, false, 0.75f};
const BoltLook DrainBolt{60045, 60044, 60046, 10108, true, 1.f};

// The pointer is borrowed from the hero's info. Callers use it at once and ask again inside their
// timers instead of keeping it.
SaveSpecialAntInfo* RangedInfoOf(const SpecialAntBaseEntity& hero) {
    return hero.Info().get();
}
} // namespace

// ---- 10101 ----

void SpecialAnt10101Entity::InitCustomEvent() {
    // Replaces the ranged base's hook, so the arrow's mark sits at this hero's own time and not at
    // the base's.
    HookAttackClip(OwnAttackEventTime);
}

glm::vec3 SpecialAnt10101Entity::ArrowStart() const {
    return transform()->position();
}

void SpecialAnt10101Entity::SkillAttcak(InsectBaseEntity* target) {
    // Asked before the base cast, so a fallback to the normal attack shows no cast flash.
    if (NormalAttackForMissingRow(0, target)) return;
    SpecialAntBaseEntity::SkillAttcak(target);
    CastOpening("IsTgSkill01");
    isAttacking = true;
    TimerOpenOnce(0.36f, [this] {
        isAttacking = false;
        Shoot();
    });
}

void SpecialAnt10101Entity::Shoot() {
    if (!transform()) return;
    // The aim is read here, 0.36 s into the cast, so the bolt goes to whatever beAttacker holds by
    // then.
    HeroSkills::SkillBolt(*this, HeroSkills::At(RangedInfoOf(*this), 0), HeroSkills::RareBolt,
                          beAttacker.Get(), false, transform()->position());
}

// ---- 10102 ----

void SpecialAnt10102Entity::SkillAttcak(InsectBaseEntity* target) {
    if (NormalAttackForMissingRow(0, target)) return;
    SpecialAntBaseEntity::SkillAttcak(target);
    CastOpening("IsTgSkill01");
    TimerOpenOnce(0.4f, [this] { Shoot(); });
}

void SpecialAnt10102Entity::Shoot() {
    const engine::Transform* t = transform();
    // The bolt starts half a unit behind the hero and one unit up.
    HeroSkills::SkillBolt(*this, HeroSkills::At(RangedInfoOf(*this), 0), HeroSkills::RareBolt,
                          beAttacker.Get(), true, t->position() - t->forward() * 0.5f + t->up());
}

// ---- 10103 ----

void SpecialAnt10103Entity::SkillAttcak(InsectBaseEntity* target) {
    if (NormalAttackForMissingRow(0, target)) return;
    SpecialAntBaseEntity::SkillAttcak(target);
    CastOpening("IsTgSkill01");
    // The flying effect goes to the other units of the side, whatever their kind; the buffs half a
    // second later are limited to ranged ones.
    platform::WalkList(OwnSide(), lst, [&](engine::Transform* unit) {
        if (unit != transform()) HeroSkills::FlyBuff(*this, unit);
    });
    TimerOpenOnce(0.5f, [this] {
        if (!CanAct()) return;
        PlaySound(10000);
        SkillPtr skill = HeroSkills::At(RangedInfoOf(*this), 0);
        if (!skill) return;
        // The side is asked for again, since units may have joined or fallen during the half
        // second.
        platform::WalkList(OwnSide(), lst, [&](engine::Transform* unit) {
            InsectBaseEntity* ally = InsectBaseEntity::Of(unit);
            // Picks out ranged soldiers and ranged heroes by type. A null unit fails both casts
            // and is passed over. This hero is itself a SpecialAntRemoteEntity, so it qualifies
            // for its own buffs.
            if (dynamic_cast<AntRemoteSoldierEntity*>(ally) || dynamic_cast<SpecialAntRemoteEntity*>(ally))
                HeroSkills::AddBuffs(ally, *skill);
        });
    });
}

// ---- 10104 ----

void SpecialAnt10104Entity::SkillAttcak(InsectBaseEntity* target) {
    SkillPtr skill = HeroSkills::PickBySkillId(HeroId, RangedInfoOf(*this), availableSkillList, skillIndex);
    if (!skill) {
        NormalAttack(target);
        return;
    }
    switch (skill->Id) {
    case 60:
        Skill01(skill, target);
        break;
    case 61:
        Skill02(skill, target);
        break;
    case 62:
        Skill03(skill, target);
        break;
    default:
        break;
    }
}

void SpecialAnt10104Entity::GrowingCloud(InsectBaseEntity* target) {
    HeldUnit aimed(target);
    ShowEffect(60006, 3.f, transform()->position(), [aimed](framework::Entity* effect) {
        engine::Transform* t = effect->transform();
        t->SetLocalScale(glm::vec3(0.1f));
        // With no unit left to face, the cloud still appears and grows, just without being turned.
        if (InsectBaseEntity* unit = aimed.Get()) t->LookAt(unit->transform()->position());
        platform::Tweens::Scale(t, 5.f, 2.f);
    });
}

void SpecialAnt10104Entity::Skill01(const SkillPtr& skill, InsectBaseEntity* target) {
    CastOpening("IsTgSkill01");
    HeldUnit aimed(target);
    TimerOpenOnce(0.8f, [this, skill, aimed] {
        isAttacking = false;
        PlaySound(10001);
        InsectBaseEntity* unit = aimed.Get();
        GrowingCloud(unit);
        // The sound and the cloud play in any case; the buffs need a target that is still there,
        // alive and not immune.
        if (unit && unit->IsHealth() && !HeroSkills::IsImmune(unit)) HeroSkills::AddBuffs(unit, *skill);
    });
}

void SpecialAnt10104Entity::Skill02(const SkillPtr& skill, InsectBaseEntity* target) {
    CastOpening("IsTgSkill02");
    isAttacking = true;
    PlaySound(10001);
    GrowingCloud(target);
    HeldUnit stunned(target);
    // Holds the target still: its behaviour and its agent go off, and triggers already set are
    // cleared so that a waiting hit or attack clip doesn't break the idle pose.
    if (target) {
        target->DisableBehavior();
        if (auto* agent = target->m_Agent.Get()) agent->SetEnabled(false);
        for (const char* name : {"IsTgHit", "IsTgAttack", "IsTgHitAttack"})
            target->ResetTrigger(name);
        target->PlayAnimationInteger(AnimConditionId::IdleId);
    }
    // The skill's value is the length of the stun in seconds: a value of 3 gives the target back
    // its behaviour and agent after 3 s.
    TimerOpenOnce(float(HeroSkills::Value(*skill)), [this, stunned] {
        isAttacking = false;
        InsectBaseEntity* unit = stunned.Get();
        if (!IsHealth() || !unit) return;
        unit->EnableBehavior();
        if (auto* agent = unit->m_Agent.Get()) agent->SetEnabled(true);
    });
}

void SpecialAnt10104Entity::Skill03(const SkillPtr& skill, InsectBaseEntity* target) {
    CastOpening("IsTgSkill03");
    isAttacking = true;
    PlaySound(10100);
    HeldUnit slowed(target);
    engine::NavAgent* agent = target ? target->m_Agent.Get() : nullptr;
    // Kept in a member because both timers below need it. At a speed of 4, the target drops to 2
    // at 1.33 s and is back at 4 at 2 s, so the slow lasts about 0.67 s.
    oriSpeed = agent ? agent->speed : 0.f;
    TimerOpenOnce(1.33f, [this, skill, slowed] {
        InsectBaseEntity* unit = slowed.Get();
        const engine::Transform* t = transform();
        ShootArrowFrom(unit, t->position() - t->forward() * 0.5f + t->up() * 0.8f);
        // The blast is centred on the hero; the list is walked from its end.
        if (auto enemies = Opponents()) {
            // Walked on a copy, because a killing blow can take the unit off its side while the
            // loop runs.
            platform::TransformList units = *enemies;
            const int percent = HeroSkills::Value(*skill);
            for (auto it = units.rbegin(); it != units.rend(); ++it) {
                InsectBaseEntity* enemy = InsectBaseEntity::Of(it->Get());
                if (!enemy || !enemy->IsHealth()) continue;
                glm::vec3 d = enemy->transform()->position() - t->position();
                // Squared distance on the ground, height left out: the reach is the root of 5,
                // about 2.24. Offsets of 2 and 0.5 give 4.25 and are hit; 2 and 1 give exactly 5
                // and are not.
                if (d.x * d.x + d.z * d.z >= 5.f || HeroSkills::IsImmune(enemy)) continue;
                IdleNum damage = HeroSkills::PercentOfBlow(GetATK(), enemy->GetDEF(), percent);
                enemy->ApplyDamage(transform(), damage, 0.f, false, true, FlyHpType::BigInsertAttackHp);
            }
        }
        if (unit)
            if (auto* a = unit->m_Agent.Get()) a->speed = oriSpeed * 0.5f;
        isAttacking = false;
    });
    // Counted from the start of the cast, not from the shot, so it has to stay longer than the
    // 1.33 s above; otherwise the slow would be set after the speed was restored.
    TimerOpenOnce(2.f, [this, slowed] {
        if (InsectBaseEntity* unit = slowed.Get())
            if (auto* a = unit->m_Agent.Get()) a->speed = oriSpeed;
    });
}

// ---- 10201 ----

glm::vec3 SpecialAnt10201Entity::ArrowStart() const {
    return transform()->position();
}

void SpecialAnt10201Entity::SkillAttcak(InsectBaseEntity* target) {
    SpecialAntBaseEntity::SkillAttcak(target);
    if (HeroSkills::Alternate(index) == 0)
        Skill01();
    else
        Skill02();
}

void SpecialAnt10201Entity::Skill01() {
    CastOpening("IsTgSkill01");
    isAttacking = true;
    TimerOpenOnce(0.5f, [this] {
        isAttacking = false;
        Shoot(HeroSkills::At(RangedInfoOf(*this), 0), beAttacker.Get());
    });
}

void SpecialAnt10201Entity::Skill02() {
    // The volley needs a second saved skill; without one this turn repeats the single bolt.
    if (HeroSkills::CountOf(RangedInfoOf(*this)) < 2) {
        Skill01();
        return;
    }
    CastOpening("IsTgSkill02");
    isAttacking = true;
    TimerOpenOnce(0.5f, [this] {
        SkillPtr skill = HeroSkills::At(RangedInfoOf(*this), 1);
        if (auto enemies = Opponents()) {
            const size_t n = std::min<size_t>(3, enemies->size());
            for (size_t i = 0; i < n; ++i) {
                HeldUnit unit(InsectBaseEntity::Of((*enemies)[i].Get()));
                const float r = engine::Rng::Float(0.1f, 0.3f);
                // Delays grow with the place in the list but are drawn separately: 0.3 for the
                // second unit gives 0.6 s, 0.1 for the third gives 0.3 s, so the third bolt can
                // leave first. The longest delay is about 0.9 s.
                TimerOpenOnce(r * float(i + 1), [this, skill, unit] {
                    if (InsectBaseEntity* u = unit.Get()) Shoot(skill, u);
                });
            }
        }
        // One second outlasts the longest bolt delay, so isAttacking stays up until the whole
        // volley has left.
        TimerOpenOnce(1.f, [this] { isAttacking = false; });
    });
}

void SpecialAnt10201Entity::Shoot(const SkillPtr& skill, InsectBaseEntity* target) {
    // Asked anew for each bolt, so a hero that can no longer act partway through a volley fires no
    // more of it.
    if (!skill || !target || !CanAct()) return;
    glm::vec3 aim = target->transform()->position();
    // The aim is brought to the hero's own height, so it turns on the spot without tilting up or
    // down.
    aim.y = transform()->position().y;
    platform::Tweens::LookAt(transform(), aim, 0.1f);
    const Rows::DRSpecialAntSkill* row = HeroSkills::Row(skill->Id);
    // The bolt carries buffs only if the skill's row is found and names a first buff type.
    const bool carry = row && row->BuffType01() != FightBuffType::None;
    HeroSkills::SkillBolt(*this, skill, VolleyBolt, target, carry, transform()->position());
}

// ---- 10202 ----

glm::vec3 SpecialAnt10202Entity::ArrowStart() const {
    return transform()->position();
}

void SpecialAnt10202Entity::OnInit(const framework::UserData& userData) {
    SpecialAntRemoteEntity::OnInit(userData);
    // Its own controller's marks only: every clip of it loses its marks.
    if (AnimatorEvent* events = aniEvt.Get()) events->CleanAllEvent();
    // Has to follow the cleaning, which would take this mark away with the others.
    HookAttackClip(OwnAttackEventTime);
}

void SpecialAnt10202Entity::SkillAttcak(InsectBaseEntity* target) {
    SpecialAntBaseEntity::SkillAttcak(target);
    if (HeroSkills::Alternate(index) == 0 || HeroSkills::CountOf(RangedInfoOf(*this)) < 2)
        Skill01();
    else
        Skill02();
}

void SpecialAnt10202Entity::Skill01() {
    isAttacking = true;
    CastOpening("IsTgSkill01");
    TimerOpenOnce(0.5f, [this] { Shoot(HeroSkills::At(RangedInfoOf(*this), 0), 60018, 60019, 60020); });
}

void SpecialAnt10202Entity::Skill02() {
    isAttacking = true;
    CastOpening("IsTgSkill02");
    TimerOpenOnce(0.5f, [this] { Shoot(HeroSkills::At(RangedInfoOf(*this), 1), 60021, 60022, 60023); });
}

// Counted from the cast, the start effect shows at 0.5 s, the strike effect at 1.0 s and the blast
// lands at 1.5 s. A target that moves after 1.0 s can leave the blast, since only the point is
// kept.
void SpecialAnt10202Entity::Shoot(const SkillPtr& skill, int startEffect, int strikeEffect, int hitEffect) {
    if (!skill || !CanAct()) return;
    ShowEffect(startEffect, 3.f, transform()->position());
    HeldUnit aimed = beAttacker;
    TimerOpenOnce(0.5f, [this, skill, aimed, strikeEffect, hitEffect] {
        // Where the target stands now; the strike falls there half a second later.
        InsectBaseEntity* unit = aimed.Get();
        // If the target is gone by now, the blast falls on the hero's own position.
        const glm::vec3 point = unit ? unit->transform()->position() : transform()->position();
        const glm::quat rotation = transform()->rotation();
        ShowEffect(strikeEffect, 3.f, point, [rotation](framework::Entity* effect) {
            effect->transform()->SetRotation(rotation);
            effect->transform()->SetLocalScale(glm::vec3(1.f));
            if (auto* sound = framework::Svc<framework::SoundService>())
                SoundExtension::PlaySound(*sound, 10109, effect->transform()->position());
        });
        TimerOpenOnce(0.5f, [this, skill, point, hitEffect] {
            if (auto* sound = framework::Svc<framework::SoundService>())
                SoundExtension::PlaySound(*sound, 10106, point);
            GroupAttack(point, skill, hitEffect);
            isAttacking = false;
        });
    });
}

void SpecialAnt10202Entity::GroupAttack(const glm::vec3& point, const SkillPtr& skill, int hitEffect) {
    if (skill) HeroSkills::AreaStrike(*this, point, *skill, hitEffect);
}

// ---- 10203 ----

void SpecialAnt10203Entity::SkillAttcak(InsectBaseEntity* target) {
    // Position 1 is tested, not 0, because this hero casts its second saved skill.
    if (NormalAttackForMissingRow(1, target)) return;
    SpecialAntBaseEntity::SkillAttcak(target);
    ++index;
    Skill02();
}

void SpecialAnt10203Entity::Skill02() {
    CastOpening("IsTgSkill02");
    isAttacking = true;
    TimerOpenOnce(0.5f, [this] {
        isAttacking = false;
        if (HeroSkills::CountOf(RangedInfoOf(*this)) < 2) return;
        const engine::Transform* t = transform();
        HeroSkills::SkillBolt(*this, HeroSkills::At(RangedInfoOf(*this), 1), DrainBolt, beAttacker.Get(),
                              true, t->position() - t->forward() * 0.25f + t->up() * 0.4f);
    });
}

} // namespace Moru
