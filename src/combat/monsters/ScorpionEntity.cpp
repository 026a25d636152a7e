/*
 * Drives a boss whose attacks are timed by clip events: an attack entry starts a clip, and the
 * rows registered in OnInit call back into the handlers at set times. Handlers compare the event
 * text first, because they share one callback and see each other's events. The normal attack
 * strikes twice at close range, the hit attack sweeps an effect forward, and the leap dashes and
 * lands two area blows. isAttacking is the shared flag that the handlers drop to end an attack.
 * The leap also switches the nav agent off in JumpAttack and on again in Jump02Event.
 */
#include "combat/monsters/ScorpionEntity.h"

#include <glm/geometric.hpp>

#include "combat/monsters/MonsterMoves.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "platform/TransformTweens.h"

namespace Moru {

using namespace MonsterMoves;

void ScorpionEntity::OnInit(const framework::UserData& userData) {
    MonsterBaseEntity::OnInit(userData);
    // The dash hangs on this separate start callback, not on the handler list below, where no
    // entry is bound to AniStartEvent.
    if (AnimatorEvent* events = aniEvt.Get()) events->StartEventBack = [this] { AniStartEvent(); };
    InitSpecies(
        *this, true, InsectType::Scorpion,
        {Bind(*this, &MonsterBaseEntity::AttackEvent), Bind(*this, &MonsterBaseEntity::AttackDamageEvent),
         Bind(*this, &MonsterBaseEntity::Attack02Event), Bind(*this, &MonsterBaseEntity::HitAttackEvent),
         Bind(*this, &MonsterBaseEntity::JumpEvent), Bind(*this, &MonsterBaseEntity::Jump02Event),
         Bind(*this, &MonsterBaseEntity::DieEvent), Bind(*this, &MonsterBaseEntity::DieEvent02)},
        {{"Attack", 0.4f, "AttackEvent"},
         {"Attack", 0.44f, "AttackDamageEvent"},
         {"Attack", 1.2f, "Attack02Event"},
         {"Attack", 1.3f, "AttackDamageEvent"},
         {"HitAttack", 1.1f, "HitAttackEvent"},
         {"Clip Attack", 0.f, "AniStartEvent"},
         {"Clip Attack", 0.55f, "JumpEvent"},
         {"Clip Attack", 1.15f, "Jump02Event"},
         {"Die", 0.5f, "DieEvent"},
         {"Die", 1.2f, "DieEvent02"}});
}

void ScorpionEntity::OnShow(const framework::UserData& userData) {
    MonsterBaseEntity::OnShow(userData);
    ShowStep(*this);
}

void ScorpionEntity::OnDead() {
    DisableBehavior();
    if (m_InsectBaseData) m_InsectBaseData->m_healthState = HealthState::Die;
    engine::Log::Error(">>>>>>>>>>>>>OnDead :" + gameObject()->name());
    Die(*this);
}

void ScorpionEntity::AttackEvent(const std::string& text) {
    MonsterBaseEntity::AttackEvent(text);
    if (text != "AttackEvent") return;
    AttachEffect(*this, 45018, 2.f, {-0.75f, 1.f, 1.1f}, {90.f, -165.f, 0.f}, {0.3f, 0.5f, 0.3f});
    isAttacking = false;
}

void ScorpionEntity::Attack02Event(const std::string& text) {
    MonsterBaseEntity::Attack02Event(text);
    if (text != "Attack02Event") return;
    AttachEffect(*this, 45018, 2.f, {0.3f, 0.8f, 0.9f}, {-65.f, -110.f, 110.f}, {0.3f, 0.5f, 0.3f});
    isAttacking = false;
}

// Serves both strikes of the clip, at 0.44 s and 1.3 s. CloseBlow measures the range anew at each,
// so a target hit by the first and then 2 or more away escapes the second.
void ScorpionEntity::AttackDamageEvent(const std::string& text) {
    if (text != "AttackDamageEvent") return;
    CloseBlow(*this, 2.f, 0.5f);
    isAttacking = false;
}

void ScorpionEntity::HitAttackEvent(const std::string& text) {
    MonsterBaseEntity::HitAttackEvent(text);
    if (text != "HitAttackEvent") return;
    if (!IsHealth()) {
        isAttacking = false;
        return;
    }
    // The effect may be shown after this call has returned, so the callback holds a Ref and gives
    // up if the scorpion is gone by then.
    engine::Ref<ScorpionEntity> self(this);
    AttachEffect(*this, 45014, 0.6f, {0.f, 0.5f, 1.3f}, glm::vec3(0.f), {8.f, 8.f, 1.f},
                 [self](engine::Transform* fx) {
                     ScorpionEntity* me = self.Get();
                     if (!me) return;
                     auto list = Ants(*me);
                     const glm::vec3 p = me->transform()->position(), f = me->transform()->forward();
                     // The travelling effect is the attacker of record of each hit.
                     Sweep(*me, list, {fx, fx, fx, p + 2.6f * f, 0.6f, 0.6f, 0.6f, true});
                     // The sweep's tween takes 0.6 s, so at 0.75 s its last pass is over. Clearing
                     // the marks earlier would let a unit still inside the rectangle be hit twice.
                     // The same list is captured, so the marks cleared are those the sweep set.
                     me->TimerOpenOnce(0.75f, [me, list] { EndStrike(*me, list); });
                 });
}

void ScorpionEntity::JumpAttack(InsectBaseEntity* target) {
    MonsterBaseEntity::JumpAttack(target);
    ResetTrigger("IsTgHit");
    PlayAnimationTrigger("IsTgJump");
    // With the agent off, the dash tween alone moves the scorpion.
    SetAgent(*this, false);
}

void ScorpionEntity::AniStartEvent() {
    InsectBaseEntity* target = beAttacker.Get();
    if (!target) return;
    engine::Transform* t = transform();
    // The distance is taken once and spent along the scorpion's own forward: with the target 4
    // away it moves 4 straight ahead in 1.5 s. It arrives at the target only if it faces it, and
    // does not follow one that walks off.
    const float d = glm::distance(t->position(), target->transform()->position());
    platform::Tweens::Move(t, t->position() + d * t->forward(), 1.5f);
}

void ScorpionEntity::Blow() {
    engine::Transform* t = transform();
    // Fixed in world space now, so the effect stays where the blow fell while the dash carries the
    // scorpion on.
    const glm::vec3 at = t->position() + 2.f * t->forward() + 0.6f * t->up();
    ShowEffect(45015, 1.f, [at](engine::Transform* fx) {
        fx->SetLocalScale(glm::vec3(0.8f));
        fx->SetPosition(at);
    });
    // The damage trails the effect by 0.3 s, so the blows at 0.55 s and 1.15 s hurt at about 0.85
    // s and 1.45 s. A scorpion that died or stopped fighting in between deals none.
    TimerOpenOnce(0.3f, [this] {
        if (IsHealth() && isFighting) GroupAttack();
    });
}

void ScorpionEntity::JumpEvent(const std::string& text) {
    if (text != "JumpEvent") return;
    PlaySound(10003, transform()->position());
    Blow();
}

void ScorpionEntity::Jump02Event(const std::string& text) {
    MonsterBaseEntity::Jump02Event(text);
    if (text != "Jump02Event") return;
    Blow();
    SetAgent(*this, true, false);
    isAttacking = false;
}

void ScorpionEntity::GroupAttack() {
    ShakeCamera(0.5f, 0.3f, 10, 90.f);
    engine::Transform* t = transform();
    // The 4 is a squared radius, so the circle reaches 2 around a point 2 ahead. A unit 1.5 from
    // the centre is hit (2.25 < 4), one exactly 2 away is not. The centre uses the position at
    // this moment, not the one the effect was given.
    CircleBlow(*this, {t->position() + 2.f * t->forward(), 4.f, 1.3f, true});
    isAttacking = false;
}

} // namespace Moru
