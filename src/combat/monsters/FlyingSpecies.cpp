/*
 * Moves two flying monsters through their attacks: clip events give the slash and the late strike,
 * and tweens carry the body through the skills. The shared base notes at each show the height for
 * the death settle, and offers one circle blow that either JumpAttack ends with. Tweens and shown
 * entities run on after the call that started them, so their callbacks reach the target through a
 * Ref and test it before use. In the two JumpAttacks isAttacking is lowered when the tween
 * completes, or at once when the dragonfly has no target.
 */
#include "combat/monsters/FlyingSpecies.h"

#include <glm/geometric.hpp>

#include "combat/monsters/MonsterMoves.h"
#include "platform/TransformTweens.h"

namespace Moru {

using namespace MonsterMoves;

namespace {

const glm::vec3 Up{0.f, 1.f, 0.f};

} // namespace

// ---- what both flyers share ----

void FlyerEntity::OnInit(const framework::UserData& userData) {
    MonsterBaseEntity::OnInit(userData);
    InitSpecies(*this, true, m_Type,
                {Bind(*this, &MonsterBaseEntity::AttackEvent),
                 Bind(*this, &MonsterBaseEntity::AttackDamageEvent),
                 Bind(*this, &MonsterBaseEntity::DieEvent), Bind(*this, &MonsterBaseEntity::DieEvent02)},
                {{"Attack", 0.44f, "AttackEvent"},
                 {"Attack", 1.03f, "AttackDamageEvent"},
                 {"Die", 0.2f, "DieEvent"},
                 {"Die", 1.03f, "DieEvent02"}});
}

void FlyerEntity::OnShow(const framework::UserData& userData) {
    MonsterBaseEntity::OnShow(userData);
    // Taken anew at each show, after the base has run. Shown at height 2, the butterfly settles at
    // 2.5 and the dragonfly at 2.3.
    oriY = transform()->position().y + m_SettleRaise;
    ShowStep(*this, false);
}

void FlyerEntity::OnDead() {
    Die(*this);
    // OutBack runs a little past the height and comes back to it.
    platform::Tweens::MoveY(transform(), oriY, 0.5f).Ease(platform::Ease::OutBack);
}

void FlyerEntity::AttackEvent(const std::string& text) {
    MonsterBaseEntity::AttackEvent(text);
    if (text != "AttackEvent") return;
    AttachEffect(*this, 45018, 2.f, {0.f, 0.7f, 0.7f}, {0.f, -90.f, 70.f}, glm::vec3(0.2f));
    isAttacking = false;
}

void FlyerEntity::AttackDamageEvent(const std::string& text) {
    if (text != "AttackDamageEvent") return;
    CloseBlow(*this, 2.f, 1.5f);
    isAttacking = false;
}

// The transform serves as the circle's centre and is also handed to the blow: the blast for the
// butterfly, the body for the dragonfly. It must be in its final place before the call, as the
// position is read at once.
void FlyerEntity::GroupAttack(engine::Transform* tf) {
    Circle c{tf->position(), 6.25f, 2.5f, true, 1.5f};
    c.lastToFirst = true;
    CircleBlow(*this, c, tf);
}

// ---- butterfly ----

ButterflyEntity::ButterflyEntity() : ComponentT(InsectType::Butterfly, 0.5f) {}

void ButterflyEntity::HitAttack(InsectBaseEntity* target) {
    // The end point is fixed before the rise starts, from where both stand now; a target that
    // walks off does not bend it.
    RiseAndBlow(*this, target, transform()->position() + Away(*this, target) + Up * 1.5f, 1.5f);
}

void ButterflyEntity::JumpAttack(InsectBaseEntity* target) {
    ResetTriggers(*this, {"IsTgHit", "IsTgAttack"});
    engine::Transform* t = transform();
    const glm::vec3 to = t->position() + Away(*this, target) * 1.5f + Up * 2.f;
    engine::Ref<InsectBaseEntity> victim(target);
    // The blast's callback is nested in the tween's and may run later still, so it holds the
    // butterfly by Ref as well.
    engine::Ref<ButterflyEntity> self(this);
    platform::Tweens::Move(t, to, 0.5f).OnComplete([this, victim, self] {
        PlayAnimationTrigger("IsSkill02");
        // With the target gone the blast stays where it was shown; with the butterfly gone it
        // deals no blow, though the camera and the sound still play.
        ShowEntity(45111, 3.f, [victim, self](engine::Transform* blast) {
            ButterflyEntity* me = self.Get();
            InsectBaseEntity* v = victim.Get();
            if (v) blast->SetPosition(v->transform()->position());
            blast->SetLocalScale(glm::vec3(2.f));
            // This follows the placing of the blast, because the circle is centred on it.
            if (me) me->GroupAttack(blast);
            ShakeCamera();
            PlaySound(10005, blast->position());
        });
        // The attack is over once the blast has been asked for; the flag does not depend on the
        // blast's callback.
        isAttacking = false;
    });
}

// ---- dragonfly ----

DragonflyEntity::DragonflyEntity() : ComponentT(InsectType::Dragonfly, 0.3f) {}

void DragonflyEntity::HitAttack(InsectBaseEntity* target) {
    BackOffAndDash(*this, target);
}

void DragonflyEntity::JumpAttack(InsectBaseEntity* target) {
    ResetTriggers(*this, {"IsTgHit", "IsTgAttack"});
    PlayAnimationTrigger("IsIsSkill");
    // Lowering the flag keeps the monster from being held in an attack whose sequence never
    // starts.
    if (!target) {
        isAttacking = false;
        return;
    }
    target->Stop(true);
    // Kept before the seize changes the parent, so that the landing can hand the ant back to it.
    engine::Ref<engine::Transform> formerParent(target->transform()->parent());
    // With its agent off, the ant can be carried by the body without its own navigation pulling
    // against it.
    SetUnitAgent(*target, false);
    target->PlayAnimationInteger(AnimConditionId::IdleId);
    engine::Transform* t = transform();
    const glm::vec3 s = t->position();
    const glm::vec3 d = Away(*this, target);
    const glm::vec3 grab = target->transform()->position();
    engine::Ref<InsectBaseEntity> seized(target);
    // The first move only translates, so the heading at the seize is the present one.
    const glm::vec3 heading = t->euler();
    // The steps run so: reach the ant at 0.3 s, seize it, climb until 1.8 s, dive back to the
    // start by 2 s. The two tilts are inserted at fixed times, 0.5 to 1 s and 1.5 to 1.7 s, both
    // within the climb. A change to the first two moves shifts the climb but not the tilts.
    platform::Tweens::Sequence()
        .Append(platform::Tweens::Move(t, grab, 0.3f))
        .AppendCall([this, seized] {
            InsectBaseEntity* ant = seized.Get();
            // An ant that is gone by now is skipped and the flight goes on without it.
            if (!ant) return;
            ant->PlayAnimationInteger(AnimConditionId::RunId);
            // As a child the ant follows the climb and the dive with no tween of its own, hanging
            // 0.5 below the body.
            ant->transform()->SetParent(transform(), false);
            ant->transform()->SetLocalPosition({0.f, -0.5f, 0.f});
            // The seizing blow ignores immunity.
            Hit(*this, *ant, transform(), 0.f, true, 1.5f);
        })
        .Append(platform::Tweens::Move(t, s + d * 2.f + Up * 2.3f, 1.5f).Ease(platform::Ease::OutBack))
        .Insert(0.5f, platform::Tweens::Rotate(t, glm::vec3(-45.f, heading.y, heading.z), 0.5f))
        .Insert(1.5f, platform::Tweens::Rotate(t, glm::vec3(45.f, heading.y, heading.z), 0.2f))
        .Append(platform::Tweens::Move(t, s, 0.2f).Ease(platform::Ease::OutBack))
        .OnComplete([this, seized, formerParent, heading, s] {
            ShakeCamera();
            // The second tilt leaves the pitch at 45; this levels the body and keeps its heading.
            transform()->SetEuler(glm::vec3(0.f, heading.y, heading.z));
            isAttacking = false;
            if (InsectBaseEntity* ant = seized.Get()) {
                // The world position is kept, so the ant stays where the dive brought it.
                ant->transform()->SetParent(formerParent.Get(), true);
                // An ant that died in the air is handed back to its parent but gets neither its
                // agent nor its movement again.
                if (ant->IsHealth()) {
                    SetUnitAgent(*ant, true);
                    ant->Stop(false);
                }
            }
            // The body is back at s by now, so the blow and the effect share one centre. The ant
            // has already been let go.
            GroupAttack(transform());
            EffectAt(45013, 3.f, s);
        })
        .Target(t);
}

} // namespace Moru
