/*
 * Plays three attacks: a slash at close range, a sweep whose hit box is a moving wave effect, and
 * a leap made of two height tweens. Clip events drive the first two, so their handlers filter by
 * text, while the leap runs from its own tween sequence and does its damage on completion.
 * isAttacking marks an attack in progress and is cleared by whichever step comes last.
 */
#include "combat/monsters/MantisEntity.h"

#include "combat/monsters/MonsterMoves.h"
#include "platform/TransformTweens.h"

namespace Moru {

using namespace MonsterMoves;

void MantisEntity::OnInit(const framework::UserData& userData) {
    MonsterBaseEntity::OnInit(userData);
    // The "Attack" clip has two moments: the slash is shown at 0.44 and the damage falls at 0.52,
    // so the blade is seen just before the hit.
    InitSpecies(*this, true, InsectType::Mantis, StrikeSweepDeath(*this),
                {{"Attack", 0.44f, "AttackEvent"},
                 {"Attack", 0.52f, "AttackDamageEvent"},
                 {"HitAttack", 1.1f, "HitAttackEvent"},
                 {"Die", 0.1f, "DieEvent"},
                 {"Die", 1.3f, "DieEvent02"}});
}

void MantisEntity::OnShow(const framework::UserData& userData) {
    MonsterBaseEntity::OnShow(userData);
    ShowStep(*this);
}

void MantisEntity::OnDead() {
    Die(*this);
}

void MantisEntity::AttackEvent(const std::string& text) {
    MonsterBaseEntity::AttackEvent(text);
    if (text != "AttackEvent") return;
    AttachEffect(*this, 45018, 2.f, {0.f, 1.3f, 1.4f}, {-35.f, -80.f, 45.f}, {0.3f, 0.5f, 0.7f});
    isAttacking = false;
}

void MantisEntity::AttackDamageEvent(const std::string& text) {
    if (text != "AttackDamageEvent") return;
    // The target must be closer than 2.5 at this moment, so one that has moved away since the
    // attack began is missed.
    CloseBlow(*this, 2.5f, 0.5f);
    isAttacking = false;
}

void MantisEntity::HitAttackEvent(const std::string& text) {
    MonsterBaseEntity::HitAttackEvent(text);
    if (text != "HitAttackEvent" || !IsHealth()) return;
    // The wave may appear after the mantis is gone, so the callback holds a reference it can test
    // and not a bare this.
    engine::Ref<MantisEntity> self(this);
    ShowEffect(45014, 0.6f, [self](engine::Transform* wave) {
        MantisEntity* me = self.Get();
        if (!me) return;
        wave->SetParent(me->transform(), false);
        wave->SetLocalScale({12.f, 22.f, 2.f});
        // glm's quaternion constructor takes w first, so this is the identity: the wave faces as
        // the mantis does.
        wave->SetLocalRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
        wave->SetLocalPosition({0.f, 1.5f, 2.2f});
        const glm::vec3 p = me->transform()->position(), f = me->transform()->forward();
        platform::TransformListPtr list = Ants(*me);
        // The wave is both the thing moved and the hit box, while the hits are dealt from the
        // mantis's own transform.
        Sweep(*me, list, {wave, wave, me->transform(), p + 2.f * f, 0.6f, 0.6f, 1.8f, false});
        // The sweep lasts 0.6, so at 0.8 it is over. Clearing the marks earlier would let the wave
        // hit the same ant twice.
        me->TimerOpenOnce(0.8f, [me, list] { EndStrike(*me, list, true); });
    });
}

void MantisEntity::JumpAttack(InsectBaseEntity* target) {
    MonsterBaseEntity::JumpAttack(target);
    Face(*this, target);
    ResetTrigger("IsTgHit");
    PlayAnimationTrigger("IsTgJump");
    isAttacking = true;
    SetAgent(*this, false);
    engine::Transform* t = transform();
    // The starting height, kept so that the second tween comes down by exactly the 5 that the
    // first one rose.
    const float y = t->position().y;
    engine::Ref<InsectBaseEntity> victim(target);
    platform::Tweens::Sequence()
        .Append(platform::Tweens::MoveY(t, y + 5.f, 0.5f).Ease(platform::Ease::OutSine))
        .Append(platform::Tweens::MoveY(t, y, 0.5f).Ease(platform::Ease::InSine))
        .OnComplete([this, victim] {
            LandingEffect(*this, 45013, false);
            // Has to come before GroupAttack, which centres its blow on the mantis's position.
            // With the target gone, the mantis lands where it took off.
            if (InsectBaseEntity* v = victim.Get()) transform()->SetPosition(v->transform()->position());
            ShakeCamera();
            GroupAttack();
            SetAgent(*this, true);
            isAttacking = false;
        })
        .Target(t);
}

void MantisEntity::GroupAttack() {
    // 6.25 is the radius squared, so the blow reaches 2.5 around a point 1 ahead.
    CircleBlow(*this, {transform()->position() + transform()->forward(), 6.25f, 0.f, true});
}

} // namespace Moru
