/*
 * The skills of four heroes, 20201 to 20204. A hero's SkillAttcak runs the base version, then
 * starts a skill or falls back to NormalAttack. A skill opens with an animation, and its blows
 * come later from timers, tweens or effect callbacks. Hero, target or effect may be gone by then,
 * so many callbacks carry handles and test them, or ask CanAct, before they strike. Two flags are
 * shared along the way: isAttacking spans a skill's busy time, and m_Damaging on a unit keeps
 * certain strikes off it.
 */
#include "heroes/battle/EpicMeleeHeroes.h"

#include <cmath>
#include <memory>

#include <glm/geometric.hpp>

#include "combat/steering/CheckRangeUtils.h"
#include "combat/fighters/DamageStep.h"
#include "combat/fighters/SoldierBaseEntity.h"
#include "core/MathUtils.h"
#include "core/TimerTool.h"
#include "engine/Animator.h"
#include "engine/Navigation.h"
#include "engine/Rng.h"
#include "engine/Time.h"
#include "framework/EntityService.h"
#include "framework/Framework.h"
#include "framework/SoundService.h"
#include "platform/BehaviorTree.h"
#include "platform/Ease.h"
#include "platform/TransformTweens.h"
#include "shell/sound/SoundExtension.h"

namespace Moru {

namespace {
using HeroSkills::EachUnit;
using HeroSkills::SetAgent;
using HeroSkills::SkillPtr;
using HeroSkills::Usable;

// Makes the units open to the next wave again, since the wave passes over a unit whose m_Damaging
// is set.
void ClearStrikeMarks(const platform::TransformListPtr& list) {
    EachUnit(list, [](InsectBaseEntity* u) { u->m_Damaging = false; });
}
} // namespace

// ---- 20201 ----

void SpecialAnt20201Entity::SkillAttcak(InsectBaseEntity* target) {
    SpecialAntBaseEntity::SkillAttcak(target);
    if (!Usable(*this, 0)) {
        NormalAttack(target);
        return;
    }
    // Both skills strike from this list later, the wave after 0.4 s and Land after the jump, so it
    // has to be filled before either starts.
    lst = Opponents();
    if (HeroSkills::Alternate(index) == 0)
        Skill01();
    else
        SKill02();
}

// After a wind-up of 0.4 s a wave slides to a point 2 units ahead of the hero in 0.5 s and strikes
// an opponent at most once on its way. The agent goes off and isAttacking on at the start; the
// wave's completion puts both back.
void SpecialAnt20201Entity::Skill01() {
    CastOpening("IsTgSkill01");
    PlayAnimationInteger(AnimConditionId::None);
    SetAgent(*this, false);
    isAttacking = true;
    TimerOpenOnce(0.4f, [this] {
        PlaySound(10002);
        // Asked again because the answer SkillAttcak got is 0.4 s old by now.
        SkillPtr skill = Usable(*this, 0);
        if (!skill) return;
        const IdleNum atk = HeroSkills::ScaledAttack(*this, *skill);
        // The end point is fixed before the effect appears, so a hero that turns meanwhile does
        // not bend the wave's path.
        const glm::vec3 to = transform()->position() + transform()->forward() * 2.f;
        platform::TransformListPtr units = lst;
        const HeldUnit self(this);
        ShowEffect(60028, 0.6f, transform()->position(),
                   [this, to, atk, units, self](framework::Entity* shown) {
                       AttachEffect(shown);
                       engine::Transform* wave = shown->transform();
                       wave->SetLocalPosition(glm::vec3(0.f));
                       wave->SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
                       engine::Ref<engine::Transform> waveRef(wave);
                       platform::Tweens::Move(wave, to, 0.5f)
                           .OnStep([this, waveRef, units, atk, self] {
                               engine::Transform* w = waveRef.Get();
                               // The wave and the hero can each vanish while the tween runs, so
                               // both are tested on every step.
                               if (!w || !self) return;
                               EachUnit(units, [&](InsectBaseEntity* u) {
                                   // The wave can overlap a unit for several steps; the mark set
                                   // below lets only the first of them strike.
                                   if (!u->IsHealth() || u->m_Damaging) return;
                                   if (!CheckRangeUtils::CheckRectangleRange(w, u->transform(), SlashReach,
                                                                             SlashWidth))
                                       return;
                                   // Marked before the immunity test: a unit that is immune when
                                   // the wave first reaches it stays spared by this wave, even if
                                   // the immunity ends a moment later.
                                   u->m_Damaging = true;
                                   if (!HeroSkills::IsImmune(u))
                                       HeroSkills::SkillHit(*this, u, DamageStep(atk, u->GetDEF()), 1.5f);
                               });
                           })
                           .OnComplete([this, units, self] {
                               // The marks go whatever became of the hero, or no marking strike could hit
                               // them.
                               ClearStrikeMarks(units);
                               if (!self) return;
                               PlayAnimationTrigger("IsTgSkill03");
                               SetAgent(*this, true);
                               isAttacking = false;
                           });
                   });
    });
}

void SpecialAnt20201Entity::SKill02() {
    SkillPtr skill = HeroSkills::LaterSkill(*this, 1, [this] { Skill01(); });
    // Nothing has been changed yet at this point, so leaving here needs no clean-up. Keep the
    // agent and isAttacking untouched above this line.
    if (!skill) return;
    CastOpening("IsTgSkill02");
    PlaySound(10003);
    SetAgent(*this, false);
    isAttacking = true;
    engine::Transform* t = transform();
    // Both halves of the jump are built on this height, so the hero comes down where it rose. From
    // y = 1 it is at 3 after 0.5 s and back at 1 after 1 s.
    const float y0 = t->position().y;
    const HeldUnit self(this);
    platform::Tweens::Sequence()
        .Insert(0.f, platform::Tweens::MoveY(t, y0 + 2.f, 0.5f).Ease(platform::Ease::OutCubic))
        .Insert(0.5f, platform::Tweens::MoveY(t, y0, 0.5f).Ease(platform::Ease::InCubic))
        .OnComplete([this, self, skill] {
            if (self) Land(skill);
        })
        .Target(t);
}

// Ends the jump. Movement and isAttacking are restored before anything can return, then opponents
// within LandingRadius are struck and the hero is buffed. Its own side gets the buff half a second
// later.
void SpecialAnt20201Entity::Land(const SkillPtr& skill) {
    SetAgent(*this, true);
    isAttacking = false;
    // Hiding the hero completes its jump at once: a hero out of the fight lands quietly.
    if (!CanAct()) return;
    PlaySound(10103);
    const IdleNum atk = HeroSkills::ScaledAttack(*this, *skill);
    const glm::vec3 at = transform()->position();
    EachUnit(lst, [&](InsectBaseEntity* u) {
        if (glm::distance(u->transform()->position(), at) > LandingRadius || HeroSkills::IsImmune(u)) return;
        HeroSkills::SkillHit(*this, u, DamageStep(atk, u->GetDEF()), 1.5f);
    });
    HeroSkills::ShakeMainCamera(0.5f, 0.15f, 2, 90.f);
    HeroSkills::AddBuffs(this, *skill);
    EachUnit(OwnSide(), [&](InsectBaseEntity* u) {
        if (u != this) HeroSkills::FlyBuff(*this, u->transform());
    });
    TimerOpenOnce(0.5f, [this, skill] {
        // Measured anew, as the hero may have moved since it landed: the buff reaches those near
        // it now, not those near the landing place.
        const glm::vec3 here = transform()->position();
        // The hero stands in its own side's list, so it is buffed a second time here.
        EachUnit(OwnSide(), [&](InsectBaseEntity* u) {
            if (glm::distance(u->transform()->position(), here) <= LandingRadius)
                HeroSkills::AddBuffs(u, *skill);
        });
    });
    ShowEffect(60029, 3.f, at);
}

// ---- 20202 ----

void SpecialAnt20202Entity::SkillAttcak(InsectBaseEntity* target) {
    SpecialAntBaseEntity::SkillAttcak(target);
    index = 1;
    SkillPtr skill = HeroSkills::ById(Info().get(), MarkSkill);
    // The choice is between one skill and a normal attack. The skill needs its record, its table
    // row and a target; if one of them is lacking, the hero attacks normally.
    if (!skill || HeroSkills::MissingRow(skill) || !target) {
        NormalAttack(target);
        return;
    }
    Skill01();
}

// Marks the target and strikes it 0.5 s later. The row's first buff goes to the hero at once, the
// second to the target along with the blow.
void SpecialAnt20202Entity::Skill01() {
    SkillPtr skill = HeroSkills::ById(Info().get(), MarkSkill);
    const Rows::DRSpecialAntSkill* row = skill ? HeroSkills::Row(skill->Id) : nullptr;
    // Despite its name, beAttacker gives the unit to be struck here.
    InsectBaseEntity* target = beAttacker.Get();
    if (!row || !target) return;
    CastOpening("IsTgSkill01");
    SetAgent(*this, false);
    isAttacking = true;
    const IdleNum atk = HeroSkills::ScaledAttack(*this, *skill);
    const glm::vec3 at = target->transform()->position();
    // Looking at the target's x and z at the hero's own height turns the hero without tilting it.
    // From height 0, a target at (3, 2, 4) is faced as (3, 0, 4).
    transform()->LookAt(glm::vec3(at.x, transform()->position().y, at.z));
    HeroSkills::AddTypedBuff(this, row->BuffType01(), *skill);
    // Until the timer clears it, this mark keeps 20201's wave and 20203's copy off the target,
    // since both skip a marked unit.
    target->m_Damaging = true;
    const HeldUnit self(this);
    const HeldUnit marked(target);
    const FightBuffType second = row->BuffType02();
    // The callback carries handles and not the bare hero, because it has to clear the target's
    // mark even when the hero is gone.
    TimerTool::OpenOnce(0.5f, [self, marked, skill, atk, second] {
        InsectBaseEntity* unit = marked.Get();
        // Cleared first: a hero that died meanwhile must not leave its target unhittable.
        if (unit) unit->m_Damaging = false;
        auto* hero = static_cast<SpecialAnt20202Entity*>(self.Get());
        if (!hero || !hero->CanAct()) return;
        // Released before the target is tested, so a vanished or immune target does not leave the
        // hero busy.
        hero->isAttacking = false;
        if (!unit || HeroSkills::IsImmune(unit)) return;
        HeroSkills::AddTypedBuff(unit, second, *skill);
        HeroSkills::SkillHit(*hero, unit, DamageStep(atk, unit->GetDEF()), 0.5f);
        hero->ShowEffect(60032, 3.f, unit->transform()->position());
    });
}

// ---- 20203 ----

void SpecialAnt20203Entity::OnInit(const framework::UserData& userData) {
    SpecialAntShortEntity::OnInit(userData);
    // The hero's own controller: the wipe takes the base's 0.47 s mark and nobody else's.
    if (AnimatorEvent* events = aniEvt.Get()) events->CleanAllEvent();
    // Must follow the wipe, which would otherwise take this mark too.
    HookAttackClip(OwnAttackEventTime);
}

void SpecialAnt20203Entity::SkillAttcak(InsectBaseEntity* target) {
    SpecialAntBaseEntity::SkillAttcak(target);
    if (!Usable(*this, 0)) {
        NormalAttack(target);
        return;
    }
    if (HeroSkills::Alternate(index) == 0)
        Skill01();
    else
        Skill02();
}

// Clones the hero's whole object and switches off the clone's logic, agent and behaviour tree, so
// that the dash in Skill01 is what moves it. The caller has to destroy the clone. Null if cloning
// fails.
engine::GameObject* SpecialAnt20203Entity::MakeCopy() {
    engine::Transform* t = transform();
    engine::GameObject* copy = engine::Clone(*gameObject(), t->position(), t->rotation());
    if (!copy) return nullptr;
    if (auto* logic = copy->Get<SpecialAnt20203Entity>()) logic->SetEnabled(false);
    if (auto* agent = copy->Get<engine::NavAgent>()) agent->SetEnabled(false);
    if (auto* tree = copy->Get<platform::BehaviorTree>()) tree->SetEnabled(false);
    if (engine::Transform* ui = copy->transform()->FindChild("UI")) ui->gameObject()->SetActive(false);
    if (engine::Transform* model = copy->transform()->FindChild("entity_anim")) {
        if (auto* anim = model->gameObject()->Get<engine::Animator>()) {
            anim->SetInteger(paramaterName, int(AnimConditionId::HitAttackId));
            anim->speed = CopySpeed;
        }
    }
    return copy;
}

// Sends a copy of the hero dashing 10 units toward a random opponent, by preference a ranged one.
// The copy's place decides who is struck, while the blows are dealt in the hero's name and with
// the attack it had at the start.
void SpecialAnt20203Entity::Skill01() {
    ResetTrigger("IsTgHit");
    ResetTrigger("IsTgAttack");
    PlayAnimationInteger(AnimConditionId::HitAttackId);
    SetAgent(*this, false);
    isAttacking = true;
    const HeldUnit self(this);
    // Started ahead of the early returns below, so isAttacking is released after 0.8 s even when
    // no skill, opponent or copy is found.
    TimerTool::OpenOnce(0.8f, [self] {
        auto* hero = static_cast<SpecialAnt20203Entity*>(self.Get());
        if (!hero) return;
        hero->isAttacking = false;
        if (hero->IsHealth()) hero->PlayAnimationInteger(AnimConditionId::IdleId);
    });

    SkillPtr skill = Usable(*this, 0);
    platform::TransformList opponents;
    EachUnit(Opponents(), [&](InsectBaseEntity* u) { opponents.emplace_back(u->transform()); });
    if (!skill || opponents.empty()) return;
    const IdleNum atk = HeroSkills::ScaledAttack(*this, *skill);
    const int chance = HeroSkills::LevelInt(*skill, HeroSkills::Cell::BuffValue01);

    platform::TransformList ranged;
    for (auto& entry : opponents) {
        InsectBaseEntity* u = InsectBaseEntity::Of(entry.Get());
        if (dynamic_cast<SpecialAntRemoteEntity*>(u) || dynamic_cast<AntRemoteSoldierEntity*>(u))
            ranged.push_back(entry);
    }
    // With one melee and two ranged opponents the pool is the two ranged ones; with melee
    // opponents alone it is all of them.
    const platform::TransformList& pool = ranged.empty() ? opponents : ranged;
    // The pool cannot be empty here, as an empty opponent list has already returned. The index
    // must stay below its size, so this relies on Int leaving out its upper bound.
    const HeldUnit aim = InsectBaseEntity::Of(pool[size_t(engine::Rng::Int(0, int(pool.size())))].Get());

    engine::Ref<engine::GameObject> copy(MakeCopy());
    if (!copy) return;
    ShowEffect(60030, -1.f, transform()->position(),
               [this, self, copy, aim, atk, chance, skill](framework::Entity* aura) {
                   AttachEffect(aura);
                   aura->transform()->SetLocalPosition(glm::vec3(0.f));
                   aura->transform()->SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
                   // The id is kept and not the pointer: by the end of the dash the aura may
                   // already be gone, and HasEntity can tell.
                   const int auraId = aura->Id();
                   engine::GameObject* body = copy.Get();
                   if (!body) return;
                   engine::Transform* ct = body->transform();
                   // The copy's own facing serves when the aimed unit is gone by the time the
                   // effect shows.
                   glm::vec3 d = ct->forward();
                   if (InsectBaseEntity* target = aim.Get())
                       d = MathUtils::GetDirection(ct->position(), target->transform()->position());
                   d.y = 0.f;
                   // With the height removed the dash stays level. A target straight above or
                   // below leaves a zero vector, which cannot be normalized, so +z stands in. A
                   // direction of (3, 5, 4) becomes (0.6, 0, 0.8), and the dash ends 6 units along
                   // x and 8 along z.
                   d = glm::length(d) > 0.f ? glm::normalize(d) : glm::vec3(0.f, 0.f, 1.f);
                   engine::Ref<engine::Transform> copyTr(ct);
                   // Kept apart from the callback, which the tween service may copy.
                   auto countdown = std::make_shared<float>(0.1f);
                   platform::Tweens::Move(ct, ct->position() + d * 10.f, DashTime)
                       .Ease(platform::Ease::OutSine)
                       .OnStep([this, self, copyTr, atk, chance, skill, countdown] {
                           auto* hero = static_cast<SpecialAnt20203Entity*>(self.Get());
                           engine::Transform* c = copyTr.Get();
                           if (!hero || !c || !hero->CanAct()) return;
                           *countdown -= engine::Time::dt;
                           // Hits are tested after 0.1 s and then at gaps of at least 0.15 s, not
                           // on every step. With frames of 0.04 s the first test falls on the
                           // third step, at 0.12 s, and the next one four steps later.
                           if (*countdown > 0.f) return;
                           *countdown = 0.15f;
                           EachUnit(Opponents(), [&](InsectBaseEntity* u) {
                               // The mark is read here but not set, so a unit that stays under the
                               // copy can be struck again at the next test.
                               if (!u->IsHealth() || u->m_Damaging) return;
                               if (!CheckRangeUtils::CheckRectangleRange(c, u->transform(), 1.f, 0.5f))
                                   return;
                               if (HeroSkills::IsImmune(u)) return;
                               HeroSkills::SkillHit(*this, u, DamageStep(atk, u->GetDEF()), 1.5f);
                               // A chance of 30 succeeds on rolls 0 to 29, and a chance of 0 on
                               // none.
                               if (chance > engine::Rng::Int(0, 100)) HeroSkills::AddBuffs(u, *skill);
                           });
                       })
                       .OnComplete([copy, auraId] {
                           // Needs only the aura's id and the copy's handle, so both are cleared
                           // away even if the hero has gone.
                           if (auto* entities = framework::Svc<framework::EntityService>();
                               entities && entities->HasEntity(auraId))
                               entities->HideEntity(auraId);
                           if (engine::GameObject* body = copy.Get()) engine::Destroy(body);
                       });
               });
}

// True within ConeRadius and at most ConeHalfAngle degrees off the hero's facing, height included.
// Cosines shrink as angles grow, hence the >=. If the half angle were 60, the limit would be 0.5,
// and a unit 45 degrees off, at about 0.71, would pass.
bool SpecialAnt20203Entity::InCone(const engine::Transform* unit) const {
    const engine::Transform* t = transform();
    const glm::vec3 d = unit->position() - t->position();
    if (glm::dot(d, d) > ConeRadius * ConeRadius) return false;
    const float len = glm::length(d);
    // A unit at the hero's exact position has no direction; counting it as inside avoids a
    // division by zero.
    if (len <= 0.f) return true;
    const float cosAngle = glm::dot(d / len, t->forward());
    return cosAngle >= std::cos(glm::radians(ConeHalfAngle));
}

// A strike in two stages: the effect shows after 0.2 s and the blows fall 0.4 s after that. The
// attack value is fixed at the start, but the cone is measured from where the hero stands and
// faces when the blows fall.
void SpecialAnt20203Entity::Skill02() {
    SkillPtr skill = HeroSkills::LaterSkill(*this, 1, [this] { Skill01(); });
    if (!skill) return;
    PlaySound(10103);
    isAttacking = true;
    CastOpening("IsTgSkill02");
    const IdleNum atk = HeroSkills::ScaledAttack(*this, *skill);
    TimerOpenOnce(0.2f, [this, atk] {
        isAttacking = false;
        ShowEffect(60031, 3.f, transform()->position() + transform()->forward(),
                   [this](framework::Entity* shown) {
                       engine::Transform* e = shown->transform();
                       if (auto* sound = framework::Svc<framework::SoundService>())
                           SoundExtension::PlaySound(*sound, 10001, e->position());
                       // The aim is taken from the effect's own place, so the turn still holds
                       // after the move on the next line.
                       e->LookAt(e->position() + transform()->forward());
                       e->SetPosition(transform()->position() + transform()->forward());
                   });
        TimerOpenOnce(0.4f, [this, atk] {
            if (!CanAct()) return;
            EachUnit(Opponents(), [&](InsectBaseEntity* u) {
                if (!InCone(u->transform()) || HeroSkills::IsImmune(u)) return;
                HeroSkills::SkillHit(*this, u, DamageStep(atk, u->GetDEF()), 0.3f);
            });
        });
    });
}

// ---- 20204 ----

void SpecialAnt20204Entity::SkillAttcak(InsectBaseEntity* target) {
    SpecialAntBaseEntity::SkillAttcak(target);
    SkillPtr skill = HeroSkills::PickBySkillId(HeroId, Info().get(), availableSkillList, skillIndex);
    if (!skill) {
        NormalAttack(target);
        return;
    }
    // Only ids 26 and 66 have a move here. Another id would start neither a skill nor a normal
    // attack, so a further skill needs its own branch.
    if (skill->Id == 26)
        Skill01(skill);
    else if (skill->Id == 66)
        Skill02(skill);
}

void SpecialAnt20204Entity::Skill01(const SkillPtr& skill) {
    CastOpening("IsTgSkill01");
    PlaySound(10103);
    SetAgent(*this, false);
    isAttacking = true;
    TimerOpenOnce(0.95f, [this, skill] {
        SetAgent(*this, true);
        // Worked out once from the hero's own attack and defence, so each unit struck is dealt the
        // same amount whatever its defence, unlike the strikes that use DamageStep.
        const IdleNum amount = HeroSkills::PercentOfBlow(GetATK(), GetDEF(), HeroSkills::Value(*skill));
        const int chance = HeroSkills::LevelInt(*skill, HeroSkills::Cell::BuffValue01);
        const glm::vec3 at = transform()->position();
        // The hero's opponents by its camp: a wild hero of the enemy camp strikes the player's side.
        EachUnit(Opponents(), [&](InsectBaseEntity* u) {
            // Squared distance against 25 means a radius of 5 without a square root. A unit offset
            // by (3, 0, 4) measures exactly 25 and is still struck.
            if (HeroSkills::DistanceSqr(u->transform(), at) > 25.f) return;
            if (!u->IsHealth() || HeroSkills::IsImmune(u)) return;
            HeroSkills::SkillHit(*this, u, amount, 0.5f);
            if (HeroSkills::ChanceHits(chance)) HeroSkills::AddBuffs(u, *skill);
        });
        isAttacking = false;
    });
}

// Strikes the opponents 0.9 s after the opening with no test of distance, and buffs each one that
// is not immune without a roll. The attack value dates from the start of the skill, while CanAct
// is asked at the moment of the strike.
void SpecialAnt20204Entity::Skill02(const SkillPtr& skill) {
    CastOpening("IsTgSkill02");
    isAttacking = true;
    const IdleNum atk = HeroSkills::ScaledAttack(*this, *skill);
    TimerOpenOnce(0.9f, [this, skill, atk] {
        if (!CanAct()) return;
        ShowEffect(60032, 1.f, transform()->position(), [this](framework::Entity* shown) {
            AttachEffect(shown);
            shown->transform()->SetPosition(transform()->position());
        });
        isAttacking = false;
        EachUnit(Opponents(), [&](InsectBaseEntity* u) {
            if (HeroSkills::IsImmune(u)) return;
            HeroSkills::SkillHit(*this, u, DamageStep(atk, u->GetDEF()), 0.f);
            HeroSkills::AddBuffs(u, *skill);
        });
    });
}

} // namespace Moru
