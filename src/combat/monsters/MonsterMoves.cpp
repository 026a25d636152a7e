/*
 * Holds the moves the monster classes share: wiring clip events, striking one ant or the whole
 * field, sweeping a hit box, hopping, and showing effects. A strike takes the battle's live ant
 * list, walks a copy of it with Pass and lands each blow through Hit. Moves that last over time
 * mark struck ants with m_Damaging, and EndStrike or ClearMarks must run on the same list
 * afterwards, or those ants are skipped by the next marking strike. Tweens, timers and effect
 * callbacks run after the call that set them up, so targets are held as references and tested
 * again before use.
 */
#include "combat/monsters/MonsterMoves.h"

#include <glm/geometric.hpp>

#include "combat/IFight.h"
#include "combat/fighters/DamageStep.h"
#include "combat/steering/CheckRangeUtils.h"
#include "combat/effects/Effect.h"
#include "combat/steering/LookAtUtils.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Navigation.h"
#include "engine/Time.h"
#include "framework/EntityService.h"
#include "framework/Framework.h"
#include "framework/SoundService.h"
#include "engine/KeptMemory.h"
#include "platform/TransformTweens.h"
#include "shell/entities/EntityExtension.h"
#include "shell/sound/SoundExtension.h"

namespace Moru::MonsterMoves {

// Calling through a pointer to a virtual member runs the override of the monster's real class, so
// base-class pointers are enough for every species.
ClipHandler Bind(MonsterBaseEntity& m, void (MonsterBaseEntity::*handler)(const std::string&)) {
    MonsterBaseEntity* self = &m;
    return [self, handler](const std::string& text) { (self->*handler)(text); };
}

std::vector<ClipHandler> StrikeSweepDeath(MonsterBaseEntity& m) {
    return {Bind(m, &MonsterBaseEntity::AttackEvent), Bind(m, &MonsterBaseEntity::AttackDamageEvent),
            Bind(m, &MonsterBaseEntity::HitAttackEvent), Bind(m, &MonsterBaseEntity::DieEvent),
            Bind(m, &MonsterBaseEntity::DieEvent02)};
}

// A false boss or an empty type leaves the monster's present value alone. Both are set before the
// animator check, so they hold even for a monster without clip events.
void InitSpecies(MonsterBaseEntity& m, bool boss, std::optional<InsectType> type,
                 std::vector<ClipHandler> handlers, const std::vector<ClipRow>& rows) {
    if (boss) m.m_IsBoss = true;
    if (type) m.m_InsectType = *type;
    AnimatorEvent* events = m.aniEvt.Get();
    if (!events) return;
    // Drops this monster's earlier handlers first. Without it, a second OnInit would stack them
    // and one clip moment would strike twice.
    events->RemoveCustomEventBack(&m);
    for (auto& h : handlers)
        events->AddCustomEventBack(&m, std::move(h));
    for (const ClipRow& row : rows)
        events->AddCustomEvent(row.clip, row.time, row.text);
}

void ShowStep(MonsterBaseEntity& m, bool enableTree) {
    // Comes before the UI check, so a monster without a UI still gets its behaviour tree.
    if (enableTree) m.EnableBehavior();
    InsectBaseUI* ui = m.m_UI.Get();
    if (!ui) return;
    ui->Reset();
    ui->HideAllUI(true);
    ui->HideName(false);
    ui->Init(&m, m.GetUITipInfo());
}

// Unlike ShowStep, it neither starts the tree nor binds the UI to the monster, and it does not
// touch the name.
void InvaderShowStep(MonsterBaseEntity& m) {
    if (InsectBaseUI* ui = m.m_UI.Get()) {
        ui->Reset();
        ui->HideAllUI(true);
    }
}

// ---- hits ----

IdleNum Damage(const MonsterBaseEntity& m, const InsectBaseEntity& target, float factor, bool crit) {
    // An unscaled move takes the blow as it is, without a float multiply.
    return DamageStep(m.GetATK(), target.GetDEF(), crit,
                      factor == 1.f ? BlowScale{} : BlowScale::Times(factor));
}

// A unit without a buff object counts as not immune.
bool Immune(InsectBaseEntity& unit) {
    return unit.m_FightBuff && unit.m_FightBuff->IsImmunity();
}

// A null unit counts as dead, so callers can pass a reference's Get() straight in.
bool Alive(const InsectBaseEntity* unit) {
    return unit && unit->IsHealth();
}

// A null from falls back to the monster's own transform, which is what CircleBlow relies on when
// it is given no source.
void Hit(MonsterBaseEntity& m, InsectBaseEntity& target, engine::Transform* from, float hop, bool skill,
         float factor, bool crit) {
    target.ApplyDamage(from ? from : m.transform(), Damage(m, target, factor, crit), hop, crit, skill,
                       FlyHpType::BigInsertAttackHp);
}

// Returns true only when the blow was dealt. The range is exclusive: with range 2.5, a target at
// exactly 2.5 is missed.
bool CloseBlow(MonsterBaseEntity& m, float range, float hop, bool skill) {
    InsectBaseEntity* target = m.beAttacker.Get();
    if (!m.IsHealth() || !Alive(target)) return false;
    if (glm::distance(m.transform()->position(), target->transform()->position()) >= range) return false;
    if (Immune(*target)) return false;
    Hit(m, *target, m.transform(), hop, skill);
    return true;
}

void Face(MonsterBaseEntity& m, const InsectBaseEntity* target) {
    if (target) LookAtUtils::LookAtTarget2D(m.transform(), target->transform());
}

// An empty stopped leaves isStopped as it was. When given, it is written before the agent is
// switched, so an agent coming on already has its new state.
void SetUnitAgent(InsectBaseEntity& unit, bool on, std::optional<bool> stopped) {
    engine::NavAgent* agent = unit.m_Agent.Get();
    if (!agent) return;
    if (stopped) agent->isStopped = *stopped;
    agent->SetEnabled(on);
}

void SetAgent(MonsterBaseEntity& m, bool on, std::optional<bool> stopped) {
    SetUnitAgent(m, on, stopped);
}

void ResetTriggers(MonsterBaseEntity& m, std::initializer_list<const char*> names) {
    for (const char* n : names)
        m.ResetTrigger(n);
}

// Pending triggers are cleared and the tree stopped before the death animation is set, so that
// neither starts another move over it.
void Die(MonsterBaseEntity& m, bool hideUI) {
    ResetTriggers(m, {"IsTgHit", "IsTgAttack", "IsTgHitAttack"});
    m.DisableBehavior();
    if (m.m_InsectBaseData) m.m_InsectBaseData->m_healthState = HealthState::Die;
    m.PlayAnimationInteger(AnimConditionId::Die);
    if (hideUI) m.HideAllUI(true);
}

// ---- the battle's ant list ----

platform::TransformListPtr Ants(const MonsterBaseEntity& m) {
    return m.m_OwnerCtr ? m.m_OwnerCtr->GetAnts() : nullptr;
}

void Pass(const platform::TransformListPtr& list, const std::function<void(InsectBaseEntity&)>& visit,
          bool lastToFirst) {
    // Ants returns null for a monster without an owner, so strikes then simply find nobody.
    if (!list) return;
    // The live list shrinks when a hit kills; the pass walks what it held at the start.
    const platform::TransformList snapshot = *list;
    const size_t n = snapshot.size();
    for (size_t k = 0; k < n; ++k) {
        // The copy holds references, so a unit destroyed by an earlier visit gives null and is
        // skipped. With three entries and lastToFirst the order is 2, 1, 0.
        engine::Transform* t = snapshot[lastToFirst ? n - 1 - k : k].Get();
        if (InsectBaseEntity* unit = t ? InsectBaseEntity::Of(t) : nullptr) visit(*unit);
    }
}

void ClearMarks(const platform::TransformListPtr& list) {
    Pass(list, [](InsectBaseEntity& u) { u.m_Damaging = false; });
}

// Plain hits whoever is in the list and leaves no marks. The other modes skip unhealthy units and
// mark the rest, and Marking also skips units already marked.
void FieldStrike(MonsterBaseEntity& m, const platform::TransformListPtr& list, FieldMode mode, float hop,
                 bool skill, float factor) {
    Pass(list, [&](InsectBaseEntity& u) {
        if (mode != FieldMode::Plain) {
            if (!u.IsHealth() || (mode == FieldMode::Marking && u.m_Damaging)) return;
            // Set before the immunity test, so an immune ant counts as dealt with and is passed
            // over until the marks are cleared.
            u.m_Damaging = true;
        }
        if (!Immune(u)) Hit(m, u, m.transform(), hop, skill, factor);
    });
}

void MarkingStrike(MonsterBaseEntity& m, float hop, float factor) {
    platform::TransformListPtr list = Ants(m);
    FieldStrike(m, list, FieldMode::Marking, hop, true, factor);
    // The list is captured, so the marks are cleared on the list that was struck even if the owner
    // has another one a second later.
    m.TimerOpenOnce(1.f, [&m, list] { EndStrike(m, list); });
}

void AlternatingAttack(MonsterBaseEntity& m, InsectBaseEntity* target) {
    m.isAttacking = true;
    // Stored before either attack starts, since the clip events that deal the damage read the
    // target from here.
    m.beAttacker = target;
    Face(m, target);
    if (m.CanSkillAttack()) {
        // Written before the attack is started, so that code run by JumpAttack already sees the
        // new kind.
        m.preAttackType = AttackType::Jump;
        m.JumpAttack(target);
    } else {
        m.preAttackType = AttackType::Attack;
        m.NormalAttack(target);
    }
}

void FieldNormalStrike(MonsterBaseEntity& m, const std::string& text, const StrikeLook& look, float hop) {
    // The class name makes this a direct call to the base step. A virtual call would come back to
    // the species' override, which called this function, and never end.
    m.MonsterBaseEntity::AttackEvent(text);
    if (text != "AttackEvent") return;
    if (!m.IsHealth()) {
        m.isAttacking = false;
        return;
    }
    // Set again because the base step has just run. MarkingStrike's timer clears it a second
    // later.
    m.isAttacking = true;
    AttachEffect(m, look.effectId, look.life, look.pos, look.euler, look.scale);
    MarkingStrike(m, hop);
}

void CircleBlow(MonsterBaseEntity& m, const Circle& c, engine::Transform* from) {
    Pass(
        Ants(m),
        [&](InsectBaseEntity& u) {
            // Squared lengths are compared to spare a square root. Height counts too, so an ant
            // far above the centre can be out of reach.
            const glm::vec3 d = u.transform()->position() - c.centre;
            // Both branches apply the same two tests. They differ in who is asked about immunity:
            // every ant here, only those within the radius below.
            if (c.immunityFirst) {
                const bool immune = Immune(u);
                if (!immune && glm::dot(d, d) < c.radiusSqr) Hit(m, u, from, c.hop, c.skill, c.factor);
                return;
            }
            if (glm::dot(d, d) < c.radiusSqr && !Immune(u)) Hit(m, u, from, c.hop, c.skill, c.factor);
        },
        c.lastToFirst);
}

// Starts a tween and returns it, so a caller can chain its own completion. The marks are left set,
// and clearing them is the caller's task.
platform::Tween Sweep(MonsterBaseEntity& m, const platform::TransformListPtr& list, const SweepSpec& s) {
    engine::Ref<MonsterBaseEntity> self(&m);
    engine::Ref<engine::Transform> box(s.box), from(s.from);
    // Callers pass a temporary, so the steps need their own copy. The transforms are read through
    // the references above, as the pointers in the copy may go stale.
    SweepSpec spec = s;
    return platform::Tweens::Move(s.mover, s.to, s.duration).OnStep([self, box, from, list, spec] {
        MonsterBaseEntity* me = self.Get();
        engine::Transform* b = box.Get();
        if (!me || !b) return;
        Pass(
            list,
            [&](InsectBaseEntity& u) {
                // The step runs again and again while the box moves, and the mark limits an ant to
                // one hit per sweep.
                if (!u.IsHealth() || u.m_Damaging) return;
                if (!CheckRangeUtils::CheckRectangleRange(b, u.transform(), 1.f, spec.halfWidth)) return;
                if (spec.logLine) engine::Log::Info(spec.logLine);
                u.m_Damaging = true;
                if (!Immune(u))
                    Hit(*me, u, from.Get() ? from.Get() : me->transform(), spec.hop, spec.skill, spec.factor);
            },
            spec.lastToFirst);
    });
}

// Ends a marking strike. With clearStopped the agent is also told to move again, otherwise its
// stopped state is kept.
void EndStrike(MonsterBaseEntity& m, const platform::TransformListPtr& list, bool clearStopped) {
    ClearMarks(list);
    if (clearStopped)
        SetAgent(m, true, false);
    else
        SetAgent(m, true);
    m.isAttacking = false;
}

// ---- the flyers' moves ----

glm::vec3 Away(const MonsterBaseEntity& m, const InsectBaseEntity* target) {
    if (!target) return glm::vec3(0.f);
    const glm::vec3 d = m.transform()->position() - target->transform()->position();
    // Normalising a zero vector would divide by zero, so a monster exactly on its target gets a
    // zero direction, as it does without a target.
    return glm::dot(d, d) > 0.f ? glm::normalize(d) : glm::vec3(0.f);
}

void RiseAndBlow(MonsterBaseEntity& m, InsectBaseEntity* target, const glm::vec3& to, float factor) {
    ResetTriggers(m, {"IsTgHit", "IsTgAttack"});
    engine::Ref<InsectBaseEntity> victim(target);
    MonsterBaseEntity* self = &m;
    platform::Tweens::Move(m.transform(), to, 0.3f).OnComplete([self, victim, factor] {
        self->PlayAnimationTrigger("IsSkill01");
        // The target may have died or vanished during the 0.3 rise, so it is looked up and tested
        // only now.
        InsectBaseEntity* v = victim.Get();
        if (self->IsHealth() && Alive(v) && !Immune(*v)) {
            // Asked inside the test, so a crit is drawn only for a blow that lands.
            const bool crit = self->m_FightBuff && self->m_FightBuff->IsCrit();
            Hit(*self, *v, self->transform(), 0.5f, false, factor, crit);
            // Half a unit back against the monster's forward, which puts the effect on the near
            // side of a target it faces.
            EffectAt(60011, 3.f, v->transform()->position() - 0.5f * self->transform()->forward());
        }
        // Outside the test, so a rise that hits nobody still ends the attack.
        self->isAttacking = false;
    });
}

void BackOffAndDash(MonsterBaseEntity& m, InsectBaseEntity* target) {
    ResetTriggers(m, {"IsTgHit", "IsTgAttack"});
    m.PlayAnimationTrigger("IsTgHitAttack");
    engine::Transform* t = m.transform();
    // Taken before backing off, so the dash ends 1.2 ahead of the starting point. A monster facing
    // its target on level ground retreats 1.5 and then dashes 2.7.
    const glm::vec3 end = t->position() + 1.2f * t->forward();
    MonsterBaseEntity* self = &m;
    platform::Tweens::Move(t, t->position() + 1.5f * Away(m, target), 0.5f).OnComplete([self, end] {
        AttachEffect(*self, 45014, 0.6f, {0.f, 0.5f, 1.3f}, glm::vec3(0.f), {7.f, 7.f, 1.f});
        auto list = Ants(*self);
        engine::Transform* me = self->transform();
        // The monster's own body is mover, hit box and source at once. Its marks are cleared on
        // completion, ready for the next strike.
        Sweep(*self, list, {me, me, me, end, 0.3f, 0.5f, 2.5f, true, 1.5f}).OnComplete([self, list] {
            ClearMarks(list);
            self->isAttacking = false;
        });
    });
}

// ---- effects and sounds ----

namespace {
// Filters out a null entity and an empty callback, so the callbacks passed in never receive a null
// transform.
EntityExtension::ShowCallback Callback(Placed onShown) {
    return [onShown = std::move(onShown)](framework::Entity* e) {
        if (onShown && e) onShown(e->transform());
    };
}
} // namespace

// Without an entity service nothing is shown and onShown never runs.
void ShowEffect(int effectId, float life, Placed onShown) {
    if (auto* entities = framework::Svc<framework::EntityService>())
        EntityExtension::ShowEffect(
            *entities, Callback(std::move(onShown)),
            engine::MakeKeptShared<EffectData>(EntityExtension::GenerateSerialId(), effectId, life));
}

// Returns the serial id of the new entity, or 0 when there is no entity service. The position goes
// into the data before the request, so it is known from the start.
int ShowEntity(int entityId, float life, Placed onShown, const glm::vec3& pos) {
    auto* entities = framework::Svc<framework::EntityService>();
    if (!entities) return 0;
    auto data = engine::MakeKeptShared<EffectData>(EntityExtension::GenerateSerialId(), entityId, life);
    data->SetPosition(pos);
    EntityExtension::ShowEntityCallBack(*entities, Callback(std::move(onShown)), data);
    return data->SerialId();
}

void AttachEffect(MonsterBaseEntity& m, int effectId, float life, const glm::vec3& pos,
                  const glm::vec3& euler, const glm::vec3& scale, Placed then) {
    engine::Ref<engine::Transform> owner(m.transform());
    ShowEffect(effectId, life, [owner, pos, euler, scale, then](engine::Transform* fx) {
        engine::Transform* o = owner.Get();
        // With the monster gone the effect is left where it is, and then is not called.
        if (!o) return;
        // The parent comes first because the three values after it are relative to that parent.
        fx->SetParent(o, false);
        fx->SetLocalPosition(pos);
        fx->SetLocalEuler(euler);
        fx->SetLocalScale(scale);
        if (then) then(fx);
    });
}

void EffectAt(int effectId, float life, const glm::vec3& pos) {
    ShowEffect(effectId, life, [pos](engine::Transform* fx) { fx->SetPosition(pos); });
}

// Reads the position when the effect appears, not when it is asked for, and does not follow the
// transform afterwards.
void EffectOn(int effectId, float life, engine::Transform* at, const glm::vec3& offset) {
    engine::Ref<engine::Transform> where(at);
    ShowEffect(effectId, life, [where, offset](engine::Transform* fx) {
        if (engine::Transform* w = where.Get()) fx->SetPosition(w->position() + offset);
    });
}

void PlaySound(int soundId, const glm::vec3& pos) {
    SoundExtension::PlayAt(soundId, pos);
}

void ShakeCamera(float duration, float strength, int vibrato, float randomness) {
    if (engine::Camera* cam = engine::Cameras::Main())
        platform::Tweens::ShakePosition(cam->transform(), duration, strength, vibrato, randomness, false,
                                        true);
}

void LandingEffect(MonsterBaseEntity& m, int effectId, bool shake) {
    EffectOn(effectId, 3.f, m.transform());
    if (shake) ShakeCamera();
}

// ---- ballistic hops ----

float GroundDistance(const engine::Transform* self, const glm::vec3& target) {
    const glm::vec3 p = self->position();
    return glm::distance(glm::vec3(p.x, target.y, p.z), target);
}

// Moves the monster one step per frame under a fixed launch speed and gravity. The speed 11.5 -
// 20t reaches zero at 0.575 seconds, about 3.3 up, and the body is back at its starting height
// after about 1.15. A target that stands higher is met sooner.
engine::Routine Hop(MonsterBaseEntity* m, HopSpec spec) {
    constexpr float Launch = 11.5f, Gravity = 20.f;
    float t = 0.f;
    co_await engine::EndOfFrame();
    for (;;) {
        // Stops in mid-air without calling onLand, so a monster that has died deals no landing
        // blow.
        if (spec.endWhenSelfDead && !m->IsHealth()) co_return;
        InsectBaseEntity* target = spec.target.Get();
        if (spec.endWhenTargetDead && !Alive(target)) {
            // onLand will not run on this way out, so the agent and isAttacking are put back here.
            SetAgent(*m, true, false);
            m->isAttacking = false;
            co_return;
        }
        // Follows a moving target. Once the reference is empty, the last position stays as the
        // landing height.
        if (target) spec.targetPos = target->transform()->position();
        const float dt = engine::Time::dt;
        t += dt;
        engine::Transform* self = m->transform();
        if (spec.ground == HopSpec::Ground::Facing) {
            self->SetPosition(self->position() + self->forward() * (spec.groundSpeed * dt));
        } else if (spec.ground == HopSpec::Ground::Track) {
            glm::vec3 to = spec.targetPos - self->position();
            // Straight above or on the point there may be no direction left to normalise, so the
            // ground step is skipped.
            if (glm::dot(to, to) > 0.f)
                self->SetPosition(self->position() + glm::normalize(to) * (spec.groundSpeed * dt));
        }
        const float v = Launch - Gravity * t;
        self->SetPosition(self->position() + self->up() * (v * dt));
        // Repeated each frame, so the target stays pinned even if other code switches its agent
        // back on during the hop.
        if (spec.pinTarget && target) SetUnitAgent(*target, false, true);
        // Landing needs a falling body. Without the speed test, a hop towards a higher target
        // would end on its first frame, while still below it.
        if (v < 0.f && self->position().y <= spec.targetPos.y) {
            // Before onLand, so a blow centred on the monster falls on the target's spot.
            if (spec.snapToTarget) self->SetPosition(spec.targetPos);
            if (spec.onLand) spec.onLand();
            co_return;
        }
        // A hit taken in flight would otherwise leave its trigger waiting and break into the hop's
        // animation.
        if (spec.resetHitEachFrame) m->ResetTrigger("IsTgHit");
        co_await engine::EndOfFrame();
    }
}

// ---- a seized or stopped unit ----

void Held::Take(InsectBaseEntity& unit, bool agentWasOn) {
    m_Unit = engine::Ref<InsectBaseEntity>(&unit);
    m_AgentWasOn = agentWasOn;
    m_Holding = true;
}

// The result says whether anything was held, even if the unit has since vanished. The flag falls
// first, so a second call returns false and does not touch the unit again.
bool Held::Release() {
    if (!m_Holding) return false;
    m_Holding = false;
    InsectBaseEntity* u = m_Unit.Get();
    if (!u) return true;
    SetUnitAgent(*u, m_AgentWasOn);
    u->Stop(false);
    return true;
}

} // namespace Moru::MonsterMoves
