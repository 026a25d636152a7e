/*
 * Runs the attacks of five ranged heroes. SkillAttcak starts an animation, and the shot, bomb,
 * heal or buff follows from a timer or, for one skill, from an event placed on the animation clip.
 * Most shots read beAttacker when they are fired, not when the cast starts, so a change of target
 * in between moves the shot, and some skills write beAttacker to choose the target themselves.
 * Callbacks that outlive a unit or an effect hold it through HeldUnit or Ref and test it before
 * use. One hero also replaces its death with a summoning of soldiers.
 */
#include "heroes/battle/LegendRangedHeroes.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "combat/IFight.h"
#include "combat/effects/Projectiles.h"
#include "combat/fighters/DamageStep.h"
#include "combat/fighters/SoldierBaseEntity.h"
#include "combat/fighters/SoldierData.h"
#include "engine/GameObject.h"
#include "engine/KeptMemory.h"
#include "engine/Rng.h"
#include "engine/Time.h"
#include "formulas/EquationUtility.h"
#include "framework/EntityService.h"
#include "framework/Framework.h"
#include "framework/SoundService.h"
#include "platform/Ease.h"
#include "platform/TransformTweens.h"
#include "save/archive/SavePlayerMgr.h"
#include "save/records/SaveFightData.h"
#include "shell/entities/EntityExtension.h"
#include "shell/sound/SoundExtension.h"

namespace Moru {

namespace {
using HeroSkills::BoltLook;
using HeroSkills::SkillPtr;

// These triggers are cleared together before a skill or death animation is set, so a pending hit
// or attack can't play over it. The array behind the list lives as long as this object, so it can
// be walked at any later time.
const std::initializer_list<const char*> AllHits = {"IsTgHit", "IsTgAttack", "IsTgHitAttack"};

// The pointer is borrowed from the hero's info and may be null. Callers here use it within the
// same expression and don't store it.
SaveSpecialAntInfo* InfoOf(const SpecialAntBaseEntity& hero) {
    return hero.Info().get();
}

void PlayRangedSoundAt(int id, const glm::vec3& at) {
    if (auto* sound = framework::Svc<framework::SoundService>()) SoundExtension::PlaySound(*sound, id, at);
}

// Replaces only the height. Looking at such a point from that same height turns a unit sideways
// without tilting it.
glm::vec3 Flat(const glm::vec3& point, float height) {
    return glm::vec3(point.x, height, point.z);
}
} // namespace

// ---- 10301 ----

void SpecialAnt10301Entity::OnInit(const framework::UserData& userData) {
    // The base class sets the hero up first, and the attack clip is hooked afterwards.
    SpecialAntRemoteEntity::OnInit(userData);
    HookAttackClip(OwnAttackEventTime);
}

glm::vec3 SpecialAnt10301Entity::CirclePos(float radius, float angle, const glm::vec3& centre) {
    // The angle comes in degrees and is turned into radians with a rounded pi. At 90 it gives
    // 1.57, so the point lies about one radius along z from the centre, at the centre's height.
    const float a = angle * 3.14f / 180.f;
    return centre + glm::vec3(std::cos(a) * radius, 0.f, std::sin(a) * radius);
}

void SpecialAnt10301Entity::SkillAttcak(InsectBaseEntity* target) {
    SpecialAntBaseEntity::SkillAttcak(target);
    isAttacking = true;
    // The bolt leaves 0.8 s after the cast: this pause of 0.5 s and then 0.3 s of the skill
    // animation.
    TimerOpenOnce(0.5f, [this] {
        isAttacking = false;
        // index makes the two shots alternate. It goes from 0 to 1 for the first; the next cast
        // raises it to 2, which plays the second and sets it back to 0.
        ++index;
        ResetTrigger("IsTgHit");
        ResetTrigger("IsTgAttack");
        if (index == 1) {
            PlayAnimationTrigger("IsTgSkill01");
            TimerOpenOnce(0.3f, [this] { Shoot(1); });
        } else {
            PlayAnimationTrigger("IsTgSkill02");
            index = 0;
            TimerOpenOnce(0.3f, [this] { Shoot(2); });
        }
    });
}

void SpecialAnt10301Entity::Shoot(int k) {
    InsectBaseEntity* target = beAttacker.Get();
    // Shoot runs from a timer, so the target may be gone and the hero dead or out of the fight.
    // Any of these drops the shot.
    if (!target || !target->transform() || !IsHealth() || !isFighting) return;
    const size_t count = HeroSkills::CountOf(InfoOf(*this));
    if (count == 0) return;
    // k counts from 1. A hero with a single skill that is asked for shot 2 fires its first skill,
    // although the second animation has played.
    if (count < size_t(k)) k = 1;
    SkillPtr skill = HeroSkills::At(InfoOf(*this), size_t(k - 1));
    if (!skill) return;
    const engine::Transform* t = transform();
    // The bolt starts 0.3 behind the hero's position, and its damage uses the defence the target
    // has at this moment.
    HeroSkills::ShowBolt(*this, HeroSkills::RareBolt,
                         HeroSkills::BoltDamage(*this, target->GetDEF(), HeroSkills::Value(*skill)), target,
                         skill, t->position() - t->forward() * 0.3f);
}

bool SpecialAnt10301Entity::HoldsSummon() const {
    auto info = Info();
    return info && info->SkillIsUnLock(SummonSkill);
}

void SpecialAnt10301Entity::OnDead() {
    // Without the summon skill the hero dies in the usual way. With it, the base OnDead is skipped
    // and the steps below take its place, because the body must stay until the soldiers have come.
    if (!HoldsSummon()) {
        SpecialAntBaseEntity::OnDead();
        return;
    }
    DisableBehavior();
    // The state is set by hand here, as the base OnDead doesn't run on this path.
    if (m_InsectBaseData) m_InsectBaseData->m_healthState = HealthState::Die;
    for (const char* name : AllHits)
        ResetTrigger(name);
    PlayAnimationTrigger("IsTgSkill03");
    PlayAnimationInteger(AnimConditionId::None);
    if (auto* agent = m_Agent.Get()) agent->SetEnabled(false);
    ShowAttachedEffect(60026, 3.f, glm::vec3(0.f), 1.f);
    // From death, DeathCall comes at 2 s, the soldiers are asked for at 3 s and the hero leaves at
    // 7 s.
    TimerOpenOnce(2.f, [this] { DeathCall(); });
}

void SpecialAnt10301Entity::LeaveBattle() {
    gameObject()->SetActive(false);
    // A hero without an owner is only deactivated. With one, it is also taken out of the owner's
    // fight.
    if (IFight* owner = m_OwnerCtr)
        owner->RemoveEntity(
            transform(), [] {}, false);
}

void SpecialAnt10301Entity::DeathCall() {
    // Asked again because two seconds have passed since OnDead. The dereference of ById further
    // down relies on this test.
    if (!HoldsSummon()) {
        LeaveBattle();
        return;
    }
    if (auto* agent = m_Agent.Get()) agent->SetEnabled(false);
    // The body stays in the scene for some seconds more, and its buffs are dropped so that they
    // don't run on.
    if (m_FightBuff) m_FightBuff->RemoveAllBuff();
    const int n = HeroSkills::Count(*HeroSkills::ById(InfoOf(*this), SummonSkill), HeroSkills::Cell::Value);
    std::vector<glm::vec3> points;
    const glm::vec3 centre = transform()->position();
    for (int k = 0; k < n; ++k) {
        // The points share out the circle evenly at radius 1: three soldiers stand at 0, 120 and
        // 240 degrees. With a count of 0 the loop doesn't run, so nothing is divided by it.
        points.push_back(CirclePos(1.f, 360.f / float(n) * float(k), centre));
        ShowEffect(60027, 3.f, points.back());
    }
    // The points are captured by copy, since the local vector is gone when the timer fires a
    // second later.
    TimerOpenOnce(1.f, [this, points] {
        for (const glm::vec3& p : points)
            Summon(p);
    });
    // The hero leaves four seconds after the soldiers are asked for. Summon's callback still needs
    // it for their level, group and camp.
    TimerOpenOnce(5.f, [this] { LeaveBattle(); });
}

void SpecialAnt10301Entity::Summon(const glm::vec3& point) {
    auto* entities = framework::Svc<framework::EntityService>();
    if (!entities) return;
    // The soldier is built on an empty save record. Its real numbers are written in the callback,
    // once the entity is shown.
    auto data = std::make_shared<ShortAntData>(
        EntityExtension::GenerateSerialId(), SavePlayerMgr::Instance().GetShortSoldierModelId(),
        m_InsectBaseData ? m_InsectBaseData->fightType : FightType::None,
        std::make_shared<SaveShortAntData>(), false);
    data->SetPosition(point);
    // It starts at a tenth of its size and is grown to full size in the callback.
    data->SetScale(glm::vec3(0.1f));
    // The callback may come later than this call, so the hero is held rather than captured as a
    // raw pointer.
    HeldUnit self(this);
    EntityExtension::ShowEntityCallBack(
        *entities,
        [self](framework::Entity* shown) {
            // The static_cast is valid because self was made from this very hero.
            auto* hero = static_cast<SpecialAnt10301Entity*>(self.Get());
            InsectBaseEntity* soldier = shown ? InsectBaseEntity::Of(shown->transform()) : nullptr;
            if (!hero || !soldier || !soldier->m_InsectBaseData) return;
            auto info = hero->Info();
            // A hero without info yields soldiers of level 1.
            const int level = info ? info->lv : 1;
            auto& stats = *soldier->m_InsectBaseData;
            stats.m_MaxHP = EquationUtility::GetHP_Short(level);
            // HP is set along with the maximum, so the soldier starts at full health.
            stats.m_HP = stats.m_MaxHP;
            stats.m_ATK = EquationUtility::GetATK_Short(level);
            stats.m_DEF = EquationUtility::GetDEF_Short(level);
            soldier->SetInsectGroupType(hero->GetInsectGroupType());
            if (auto* agent = soldier->m_Agent.Get()) agent->SetEnabled(true);
            engine::Transform* tf = soldier->transform();
            if (IFight* owner = hero->m_OwnerCtr) {
                // The soldier joins the fight in the hero's own camp, and is also noted in the
                // owner's list of temps where there is one.
                owner->AddFightInsect(tf, hero->GetCampType());
                if (auto temps = owner->GetTemps()) temps->push_back(tf);
            }
            // The soldier stands still for the 0.7 s it takes to grow, and its behaviour is turned
            // on when the tween completes.
            soldier->DisableBehavior();
            // The soldier may be gone before it has grown, so the tween's end asks the holder
            // again.
            HeldUnit grown(soldier);
            platform::Tweens::Scale(tf, 1.f, 0.7f).Ease(platform::Ease::OutBack).OnComplete([grown] {
                if (InsectBaseEntity* s = grown.Get()) s->EnableBehavior();
            });
            PlayRangedSoundAt(10111, tf->position());
        },
        data);
}

// ---- 10302 ----

void SpecialAnt10302Entity::SkillAttcak(InsectBaseEntity* target) {
    // Tested ahead of the base call, so a hero without the row makes a normal attack and nothing
    // else here runs.
    if (NormalAttackForMissingRow(0, target)) return;
    SpecialAntBaseEntity::SkillAttcak(target);
    ++index;
    Skill01();
}

void SpecialAnt10302Entity::Skill01() {
    CastOpening("IsTgSkill01");
    isAttacking = true;
    TimerOpenOnce(0.5f, [this] {
        if (!CanAct()) return;
        isAttacking = false;
        const engine::Transform* t = transform();
        // The bolt goes to the target of this moment and starts 0.25 behind and 0.4 above the
        // hero's position.
        HeroSkills::SkillBolt(*this, HeroSkills::At(InfoOf(*this), 0), HeroSkills::LegendBolt,
                              beAttacker.Get(), false, t->position() - t->forward() * 0.25f + t->up() * 0.4f);
    });
}

// ---- 10303 ----

void SpecialAnt10303Entity::OnInit(const framework::UserData& userData) {
    SpecialAntRemoteEntity::OnInit(userData);
    HookAttackClip(OwnAttackEventTime);
}

void SpecialAnt10303Entity::SkillAttcak(InsectBaseEntity* target) {
    SpecialAntBaseEntity::SkillAttcak(target);
    // The cycle moves on whether or not the hero owns the skill. Skill02 and Skill03 turn to
    // Skill01 themselves when too few skills are held.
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

glm::vec3 SpecialAnt10303Entity::ClusterPoint(const platform::TransformList& units,
                                              const glm::vec3& fallback) {
    constexpr float R = 2.5f;
    // The fallback stands when no two units are close enough, which includes an empty list and a
    // single unit.
    glm::vec3 point = fallback;
    int best = 0;
    for (size_t i = 0; i < units.size(); ++i) {
        const engine::Transform* a = units[i].Get();
        if (!a) continue;
        for (size_t j = i + 1; j < units.size(); ++j) {
            const engine::Transform* b = units[j].Get();
            // Two units more than 5 apart are no pair. With units at x = 0, 4 and 20, only the
            // first two form one, and the answer is their middle, x = 2.
            if (!b || glm::distance(a->position(), b->position()) > 2.f * R) continue;
            const glm::vec3 mid = (a->position() + b->position()) * 0.5f;
            int c = 0;
            // The pair counts itself, as each of the two is at most 2.5 from the middle and the
            // limit is 3. The count is therefore at least 2 for a valid pair. Three nested walks
            // make the cost grow with the cube of the list.
            for (const auto& u : units)
                if (const engine::Transform* t = u.Get(); t && glm::distance(t->position(), mid) <= 3.f) ++c;
            // Only a larger count replaces the best one, so the earliest pair wins a tie.
            if (c > best) {
                best = c;
                point = mid;
            }
        }
    }
    return point;
}

InsectBaseEntity* SpecialAnt10303Entity::Weakest(const platform::TransformList& units) {
    InsectBaseEntity* weakest = nullptr;
    for (const auto& u : units) {
        InsectBaseEntity* unit = InsectBaseEntity::Of(u.Get());
        if (!unit || !unit->m_InsectBaseData) continue;
        // The comparison is strict, so the first of several units with equal HP is kept. An empty
        // list returns null.
        if (!weakest || unit->m_InsectBaseData->HP() < weakest->m_InsectBaseData->HP()) weakest = unit;
    }
    return weakest;
}

void SpecialAnt10303Entity::Skill01() {
    isAttacking = true;
    CastOpening("IsTgJump01");
    PlayAnimationInteger(AnimConditionId::None);
    InsectBaseEntity* target = beAttacker.Get();
    // The shot needs some point to go to: the current target's position or, without a target, the
    // hero's own.
    const glm::vec3 fallback = target ? target->transform()->position() : transform()->position();
    auto opponents = Opponents();
    const glm::vec3 point = opponents ? ClusterPoint(*opponents, fallback) : fallback;
    PlaySound(10004);
    platform::Tweens::LookAt(transform(), Flat(point, transform()->position().y), 0.1f);
    // The landing point is fixed at the cast. Opponents who move in the 0.36 s before the shot
    // don't shift it.
    TimerOpenOnce(0.36f, [this, point] {
        isAttacking = false;
        auto* entities = framework::Svc<framework::EntityService>();
        SkillPtr skill = HeroSkills::ById(InfoOf(*this), 16);
        if (!transform() || !skill || !entities) return;
        InsectBaseEntity* aimed = beAttacker.Get();
        // The current target only lends its defence to the sum. Without one the defence counts as
        // zero, and the shot is still fired at the point.
        IdleNum damage =
            HeroSkills::BoltDamage(*this, aimed ? aimed->GetDEF() : IdleNum(), HeroSkills::Value(*skill));
        auto data =
            engine::MakeKeptShared<ArrowData>(EntityExtension::GenerateSerialId(), 60053, 10.f, damage, point,
                                              transform(), GetCampType(), 3.f, 60029, 2.5f, false);
        data->SetPosition(transform()->position());
        data->OwnerCtr = m_OwnerCtr;
        HeroSkills::ShowShot(*this, data, true, 10108);
    });
}

void SpecialAnt10303Entity::Skill02() {
    // A hero with fewer than two skills fires the first one in this turn of the cycle.
    if (HeroSkills::CountOf(InfoOf(*this)) < 2) {
        Skill01();
        return;
    }
    CastOpening("IsTgJump01");
    PlayAnimationInteger(AnimConditionId::None);
    auto opponents = Opponents();
    InsectBaseEntity* weakest = opponents ? Weakest(*opponents) : nullptr;
    // Leaves before isAttacking is raised, so a cast without a target doesn't hold the hero.
    if (!weakest) return;
    platform::Tweens::LookAt(transform(), weakest->transform()->position(), 0.1f);
    isAttacking = true;
    // The weakest opponent becomes the hero's target. The timer below reads beAttacker to find it,
    // and it stays the target after the shot until something else sets it.
    beAttacker = weakest;
    TimerOpenOnce(0.36f, [this] {
        isAttacking = false;
        if (!transform()) return;
        SkillPtr skill = HeroSkills::ById(InfoOf(*this), 17);
        InsectBaseEntity* target = beAttacker.Get();
        if (!skill || !target) return;
        HeroSkills::ShowBolt(*this, HeroSkills::RareBolt,
                             HeroSkills::BoltDamage(*this, target->GetDEF(), HeroSkills::Value(*skill)),
                             target, nullptr, transform()->position());
    });
}

void SpecialAnt10303Entity::Skill03() {
    if (HeroSkills::CountOf(InfoOf(*this)) < 3) {
        Skill01();
        return;
    }
    CastOpening("IsTgSkill03");
    isAttacking = true;
    TimerOpenOnce(0.5f, [this] {
        // The list pointer is kept for the whole volley, and each bolt draws from the list as it
        // stands when that bolt is fired.
        platform::TransformListPtr opponents = Opponents();
        SkillPtr skill = HeroSkills::ById(InfoOf(*this), 18);
        // The hero is released 0.8 s after the volley starts, whatever the number of bolts. Later
        // bolts may still be on their way out, and a missing skill doesn't hold the hero.
        TimerOpenOnce(0.8f, [this] { isAttacking = false; });
        if (!skill) return;
        // Attack and percent are fixed for the whole volley, while the defence is read from the
        // unit each bolt draws.
        const IdleNum atk = GetATK();
        const int n = HeroSkills::Count(*skill, HeroSkills::Cell::Value);
        const int percent = HeroSkills::LevelInt(*skill, HeroSkills::Cell::BuffValue02);
        for (int i = 1; i <= n; ++i) {
            // The delay is drawn anew for each bolt and multiplied by its number, so bolts needn't
            // leave in order. Bolt 2 with 0.3 leaves after 0.6 s, but bolt 3 with 0.1 leaves after
            // 0.3 s.
            const float r = engine::Rng::Float(0.1f, 0.3f);
            TimerOpenOnce(r * float(i), [this, opponents, atk, percent] {
                // An empty list must end here, because the draw below needs at least one index.
                if (!CanAct() || !opponents || opponents->empty()) return;
                // Draw until a living unit comes up, at most eleven times; the last one drawn
                // is struck even if it is dead.
                InsectBaseEntity* unit = nullptr;
                for (int draw = 0; draw < MaxDraws; ++draw) {
                    // The list size is passed as the upper bound, so this relies on Rng::Int
                    // leaving that bound out.
                    unit = InsectBaseEntity::Of(
                        (*opponents)[size_t(engine::Rng::Int(0, int(opponents->size())))].Get());
                    if (unit && unit->IsHealth()) break;
                }
                if (!unit) return;
                // Each bolt moves the hero's target to the unit it drew.
                beAttacker = unit;
                const engine::Transform* t = transform();
                IdleNum damage = HeroSkills::PercentOfBlow(atk, unit->GetDEF(), percent);
                HeroSkills::ShowBolt(*this, HeroSkills::LegendBolt, damage, unit, nullptr,
                                     t->position() + t->forward() * 0.25f + t->up() * 0.4f);
            });
        }
    });
}

// ---- 10304 ----

void SpecialAnt10304Entity::OnInit(const framework::UserData& userData) {
    // The point is searched for once and may be missing. Skill02 then uses a zero offset.
    effectPoint = transform()->FindChild(EffectPointPath);
    SpecialAntRemoteEntity::OnInit(userData);
    HookAttackClip(OwnAttackEventTime);
    if (AnimatorEvent* events = aniEvt.Get()) {
        // A second subscriber of this hero: keyed apart from AttackEvent's.
        const void* key = &isRotate;
        // The test keeps a second OnInit from subscribing the same hero twice, which would run
        // Skill02 twice for one event.
        if (!events->IsFunctionRegistered(key))
            events->AddCustomEventBack(key, [this](const std::string& data) { Skill02(data); });
        // The event sits at 2.3 s of the clip and carries the name that Skill02 checks for.
        events->AddCustomEvent("Skill02_1", 2.3f, "Skill02");
    }
}

void SpecialAnt10304Entity::OnUpdate(float elapseSeconds, float realElapseSeconds) {
    SpecialAntRemoteEntity::OnUpdate(elapseSeconds, realElapseSeconds);
    // The turn is 180 degrees a second, scaled by the frame time. Over the two seconds of Skill02
    // that makes one full turn.
    if (isRotate) transform()->Rotate(glm::vec3(0.f, 180.f * elapseSeconds, 0.f));
}

void SpecialAnt10304Entity::SkillAttcak(InsectBaseEntity* target) {
    SkillPtr skill = HeroSkills::PickBySkillId(HeroId, InfoOf(*this), availableSkillList, skillIndex);
    if (!skill) {
        NormalAttack(target);
        return;
    }
    // Skill 56 is started by a timer. Skill 57 only plays its animation here, and its work begins
    // when the clip's event calls Skill02. Another Id does nothing.
    if (skill->Id == 56) {
        for (const char* name : AllHits)
            ResetTrigger(name);
        PlayAnimationTrigger("IsTgSkill01");
        TimerOpenOnce(1.2f, [this] { Skill01(); });
    } else if (skill->Id == 57) {
        for (const char* name : AllHits)
            ResetTrigger(name);
        PlayAnimationTrigger("IsTgSkill02");
    }
}

void SpecialAnt10304Entity::Skill01() {
    isAttacking = true;
    PlaySound(10001);
    // The bomb appears 2 above the hero and 0.5 along the world's z axis, whichever way the hero
    // faces.
    const glm::vec3 start = transform()->position() + glm::vec3(0.f, 2.f, 0.5f);
    ShowEffect(60006, 3.f, start, [this, start](framework::Entity* effect) {
        engine::Transform* bomb = effect->transform();
        bomb->SetLocalScale(glm::vec3(0.1f));
        bomb->SetPosition(start);
        // Growing from 0.1 to 3 takes one second, the same time as the flight in Fly.
        platform::Tweens::Scale(bomb, 3.f, 1.f);
        Fly(bomb);
        isAttacking = false;
    });
}

void SpecialAnt10304Entity::Fly(engine::Transform* bomb) {
    InsectBaseEntity* target = beAttacker.Get();
    if (!target) return;
    const glm::vec3 aim = target->transform()->position();
    bomb->LookAt(aim);
    glm::vec3 d = aim - transform()->position();
    // normalize would divide by zero if the hero stood exactly on the target, so that case gets a
    // zero direction.
    d = glm::length(d) > 0.f ? glm::normalize(d) : glm::vec3(0.f);
    const float y = bomb->position().y;
    // The bomb is an effect with a life of its own, so the callbacks hold a Ref and test it before
    // the blast.
    engine::Ref<engine::Transform> bombRef(bomb);
    // The flight ends one unit short of the target: from a hero at x = 0 to a target at x = 10,
    // the bomb stops at x = 9. The two height moves form the arc, up 0.5 in the first half and
    // down to the target's height in the second.
    platform::Tweens::Sequence()
        .Insert(0.f, platform::Tweens::Move(bomb, glm::vec3(aim.x - d.x, y - d.y, aim.z - d.z), 1.f))
        .Insert(0.f, platform::Tweens::MoveY(bomb, y + 0.5f, 0.5f).Ease(platform::Ease::OutCubic))
        .Insert(0.5f, platform::Tweens::MoveY(bomb, aim.y, 0.5f).Ease(platform::Ease::InQuart))
        .OnComplete([this, bombRef] {
            if (!CanAct()) return;
            // The halted unit is copied out of beAttacker, so the same unit is released a second
            // later even if the hero has changed its target.
            HeldUnit halted = beAttacker;
            if (InsectBaseEntity* unit = halted.Get()) unit->DisableBehavior();
            TimerOpenOnce(1.f, [this, bombRef, halted] {
                if (!CanAct()) return;
                if (engine::Transform* b = bombRef.Get()) GroupAttack(b);
                if (auto* agent = m_Agent.Get()) agent->SetEnabled(true);
                StopMove(false);
                isAttacking = false;
                // The unit halted at the landing moves again.
                if (InsectBaseEntity* unit = halted.Get()) unit->EnableBehavior();
            });
        })
        .Target(bomb);
}

void SpecialAnt10304Entity::GroupAttack(engine::Transform* bomb) {
    auto opponents = Opponents();
    if (!opponents || !bomb) return;
    // One unit ahead of the bomb, which makes up for most of the distance by which Fly stops short
    // of the target.
    const glm::vec3 centre = bomb->position() + bomb->forward();
    // The list is copied because the damage below may kill units and change the shared one.
    platform::TransformList units = *opponents;
    for (auto& entry : units) {
        InsectBaseEntity* unit = InsectBaseEntity::Of(entry.Get());
        if (!unit) continue;
        const glm::vec3 d = unit->transform()->position() - centre;
        // 6.25 is 2.5 squared, so no square root is needed. A unit exactly 2.5 away is spared.
        if (glm::dot(d, d) >= 6.25f || HeroSkills::IsImmune(unit)) continue;
        // The buff is added before the damage, while the unit has not yet been struck.
        if (unit->m_FightBuff) unit->m_FightBuff->AddBuff(1200, 1);
        unit->ApplyDamage(bomb, DamageStep(GetATK(), unit->GetDEF()), 0.f, false, true,
                          FlyHpType::BigInsertAttackHp);
    }
}

void SpecialAnt10304Entity::Skill02(const std::string& eventName) {
    // The callback receives the clip's events by name, and any name but this one is ignored.
    if (eventName != "Skill02") return;
    SkillPtr skill = HeroSkills::At(InfoOf(*this), 1);
    if (!skill) return;
    for (const char* name : AllHits)
        ResetTrigger(name);
    isAttacking = true;
    // The integer 66 stays set for the two seconds of the spin, until the timer puts it back to 0.
    if (engine::Animator* anim = m_Ani.Get()) anim->SetInteger(paramaterName, 66);
    std::optional<float> q =
        HeroSkills::LevelFloat(skill->Id, HeroSkills::Cell::BuffValue01, skill->lvRangeIndex);
    std::optional<IdleNum> heal;
    // With 1000 max HP and a value of 12.5, the heal is 1000 * 12.5 / 100 = 125. It is fixed at
    // the start of the spin. Without the value or the hero's data it stays empty, and the spin
    // runs without a heal.
    if (q && m_InsectBaseData) heal = m_InsectBaseData->MaxHP() * *q / 100;
    isRotate = true;
    TimerOpenOnce(2.f, [this, heal] {
        if (heal) HpChange(*heal, 1, true);
        // The effect sits 0.6 below the effect point, measured in local space.
        glm::vec3 local = effectPoint ? effectPoint->localPosition() : glm::vec3(0.f);
        ShowAttachedEffect(45004, 2.f, local - glm::vec3(0.f, 0.6f, 0.f), 1.f);
        ShowAttachedEffect(47012, 2.f, glm::vec3(0.f), 1.f);
        isRotate = false;
        if (engine::Animator* anim = m_Ani.Get()) anim->SetInteger(paramaterName, 0);
        isAttacking = false;
    });
}

// ---- 10305 ----

void SpecialAnt10305Entity::SkillAttcak(InsectBaseEntity* target) {
    // The base call precedes the pick, so it also runs when the hero ends up making a normal
    // attack.
    SpecialAntBaseEntity::SkillAttcak(target);
    SkillPtr skill = HeroSkills::PickBySkillId(HeroId, InfoOf(*this), availableSkillList, skillIndex);
    if (!skill) {
        NormalAttack(target);
        return;
    }
    // The skill's Id selects the cast, and any Id other than these two does nothing further.
    if (skill->Id == 58)
        Skill01(skill);
    else if (skill->Id == 59)
        Skill02(skill);
}

void SpecialAnt10305Entity::BuffSide(const SkillPtr& skill) {
    platform::TransformList scratch;
    platform::WalkList(OwnSide(), scratch, [&](engine::Transform* unit) {
        InsectBaseEntity* ally = InsectBaseEntity::Of(unit);
        // Dead allies are passed over. The hero gets the buffs too if its side's list holds it.
        if (ally && ally->IsHealth()) HeroSkills::AddBuffs(ally, *skill);
    });
}

void SpecialAnt10305Entity::Skill01(const SkillPtr& skill) {
    CastOpening("IsTgSkill01");
    isAttacking = true;
    PlaySound(10113);
    // The side is read when the timer fires, so the allies buffed are those alive 0.6 s after the
    // cast.
    TimerOpenOnce(0.6f, [this, skill] {
        BuffSide(skill);
        isAttacking = false;
    });
}

void SpecialAnt10305Entity::Skill02(const SkillPtr& skill) {
    CastOpening("IsTgSkill02");
    isAttacking = true;
    // Here the buffs are given at once, without a timer, so isAttacking is raised only for the
    // length of this call.
    BuffSide(skill);
    isAttacking = false;
}

} // namespace Moru
