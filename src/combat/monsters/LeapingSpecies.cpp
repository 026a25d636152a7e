/*
 * Drives eight monsters through one shared class, with what differs between them held in a
 * constant row of numbers and switches. OnInit ties moments of the clips to handlers by text.
 * Attack either alternates between strike and leap or leaps at once, and JumpAttack starts no more
 * than the animation. The damage comes later, when the "SkillAttack" clip reaches jumpAt and
 * JumpEvent picks an ending by the row's kind. isAttacking stays true until that ending clears it,
 * at once or from a timer or a routine that runs on after the handler has returned.
 */
#include "combat/monsters/LeapingSpecies.h"

#include "combat/monsters/MonsterMoves.h"
#include "engine/Routine.h"

namespace Moru {

using namespace MonsterMoves;

// Marking strikes each healthy, unmarked ant and finishes a second later. Plain strikes at the
// event without asking about health and finishes at once. Jump throws the body up and strikes in a
// circle when it lands.
enum class LeapKind { Marking, Plain, Jump };
// Forward and WorldOffset work out their own point and ignore leapPos and leapEuler, which is why
// those rows hold Zero there. Attached reads both as values local to the monster.
enum class Placement { Forward, WorldOffset, Attached };

// The rows fill this struct by position, so a field added or moved here shifts the values of the
// rows below. Entities keep a pointer to their row, so a row must live as long as the program.
struct LeapInfo {
    InsectType type;
    LeapKind kind;
    bool alwaysLeaps;
    // Times within a clip: attackAt for "Attack", jumpAt for "SkillAttack", and both die times for
    // the one "Die" clip.
    float attackAt, jumpAt, dieAt, die2At;
    StrikeLook strike;
    float strikeHop;
    bool delayedStart;
    int soundBeforeAlive; // 0: none
    bool baseJumpSound;   // the base step's sound first
    int soundAfterAlive;  // 0: none
    // Read when a Marking species is no longer healthy at its jump event: the strike is dropped,
    // and this decides whether the nav agent comes back on.
    bool agentOnWhenDead;
    int leapEffect;
    float leapLife;
    Placement placement;
    glm::vec3 leapPos, leapEuler;
    bool shake;
    float leapHop;
};

namespace {

// Stands above the rows because globals in one source file are initialised from top to bottom, and
// the rows and LeapWave copy it.
const glm::vec3 Zero{0.f};
const StrikeLook LeapSlash{45018, 2.f, {0.f, 1.054f, 1.372f}, {0.f, -90.f, 70.f}, {0.2f, 0.2f, 0.2f}};
StrikeLook LeapWave(float z) {
    return {45014, 0.6f, {0.f, 0.5f, z}, Zero, {8.f, 8.f, 1.1f}};
}

// clang-format off
const LeapInfo Notodontidae{InsectType::Notodontidae, LeapKind::Marking, false, 0.26f, 0.7f, 0.3f, 1.2f, LeapSlash, 0.6f,
    false, 0, false, 0, true, 60034, 3.f, Placement::Forward, Zero, Zero, false, 2.f};
const LeapInfo Pyrops{InsectType::Pyrops, LeapKind::Marking, false, 0.9f, 0.7f, 0.9f, 1.2f, LeapWave(1.5f), 1.2f,
    true, 10004, false, 0, false, 60028, 0.8f, Placement::WorldOffset, Zero, Zero, true, 3.5f};
// Traced through JumpEvent: 0.6 into the clip the base step runs, effect 45105 appears 2 ahead and
// 0.2 up, each ant that is not immune is hit with hop 1.3, and the attack ends in the same call.
const LeapInfo Reduviidae{InsectType::Reduviidae, LeapKind::Plain, false, 0.9f, 0.6f, 0.3f, 0.9f, LeapWave(1.f), 0.6f,
    false, 0, true, 0, false, 45105, 1.f, Placement::Attached, {0.f, 0.2f, 2.f}, Zero, false, 1.3f};
const LeapInfo Actias{InsectType::Actias, LeapKind::Jump, true, 1.f, 0.9f, 0.6f, 1.2f, LeapWave(1.5f), 0.6f,
    false, 0, false, 0, false, 45013, 3.f, Placement::Forward, Zero, Zero, true, 2.5f};
const LeapInfo Anisocelis{InsectType::Anisocelis, LeapKind::Plain, true, 0.9f, 0.5f, 0.3f, 0.9f, LeapWave(1.f), 0.6f,
    false, 0, true, 0, false, 45109, 1.8f, Placement::Attached, {0.f, 0.35f, 3.f},
    {-2.225769f, 8.5f, -2.633667f}, false, 1.3f};
const LeapInfo Carabus{InsectType::Carabus, LeapKind::Marking, false, 0.9f, 0.7f, 0.3f, 0.85f, LeapWave(1.5f), 0.6f,
    false, 0, false, 10105, true, 60034, 3.f, Placement::Forward, Zero, Zero, false, 2.f};
const LeapInfo Eupatorus{InsectType::Eupatorus, LeapKind::Marking, false, 0.9f, 0.7f, 0.9f, 1.2f, LeapWave(2.5f), 0.6f,
    false, 10004, false, 0, false, 60028, 0.8f, Placement::WorldOffset, Zero, Zero, true, 3.5f};
const LeapInfo Thornbug{InsectType::Thornbug, LeapKind::Plain, false, 0.7f, 0.9f, 0.9f, 1.2f, LeapWave(1.f), 0.6f,
    false, 0, false, 0, false, 60028, 0.6f, Placement::Attached, {0.f, 0.f, 1.f}, Zero, false, 1.3f};
// clang-format on

void LeapEffect(MonsterBaseEntity& m, const LeapInfo& info) {
    engine::Transform* t = m.transform();
    switch (info.placement) {
    case Placement::Forward: {
        // Worked out at the event and captured by value, so the effect keeps this point even if
        // the monster has moved when the callback runs.
        const glm::vec3 at = t->position() + 0.3f * t->forward();
        ShowEffect(info.leapEffect, info.leapLife, [at](engine::Transform* fx) {
            fx->SetPosition(at);
            fx->SetLocalScale(glm::vec3(1.5f));
        });
        break;
    }
    case Placement::WorldOffset: {
        // Along the world's z axis, whatever the monster faces.
        const glm::vec3 at = t->position() + glm::vec3(0.f, 0.5f, 2.7f);
        engine::Ref<engine::Transform> owner(t);
        // The world position is set after the parenting, so it holds whatever the parenting did to
        // it. If the monster is gone by then, the effect is still placed, just without a parent.
        ShowEffect(info.leapEffect, info.leapLife, [owner, at](engine::Transform* fx) {
            if (engine::Transform* o = owner.Get()) fx->SetParent(o, false);
            fx->SetPosition(at);
            fx->SetLocalScale(glm::vec3(1.2f));
        });
        break;
    }
    case Placement::Attached:
        AttachEffect(m, info.leapEffect, info.leapLife, info.leapPos, info.leapEuler, glm::vec3(1.f));
        break;
    }
}

// The jump straight up and back down to the target's height.
void StartJump(MonsterBaseEntity& m, const LeapInfo& info) {
    // The target was stored when the attack began and may have vanished before the clip reached
    // this event.
    InsectBaseEntity* target = m.beAttacker.Get();
    if (!target) {
        // Nothing to come down on: the attack ends here rather than waiting for ever.
        SetAgent(m, true, false);
        m.isAttacking = false;
        return;
    }
    Face(m, target);
    HopSpec hop;
    hop.target = engine::Ref<InsectBaseEntity>(target);
    // A first landing height. Hop refreshes it while the target exists and comes down on the last
    // known one afterwards.
    hop.targetPos = target->transform()->position();
    const float leapHop = info.leapHop;
    MonsterBaseEntity* self = &m;
    // Runs once the body is down, so the circle is centred on the landing point. 6.25 is a squared
    // radius: ants closer than 2.5 are hit. The agent stays off until here, or it would steer the
    // body during the flight.
    hop.onLand = [self, leapHop] {
        LandingEffect(*self);
        CircleBlow(*self, {self->transform()->position(), 6.25f, leapHop, true});
        SetAgent(*self, true, false);
        self->isAttacking = false;
    };
    engine::StartRoutine(&m, Hop(&m, std::move(hop)));
}

} // namespace

// ---- the leaping species ----

void LeapingEntity::OnInit(const framework::UserData& userData) {
    MonsterBaseEntity::OnInit(userData);
    const LeapInfo& info = *m_Info;
    // Handlers and rows are joined by text, not by position: JumpEvent, for one, returns on any
    // text but its own. A text changed here must be changed in its handler too.
    InitSpecies(*this, true, info.type,
                {Bind(*this, &MonsterBaseEntity::AttackEvent), Bind(*this, &MonsterBaseEntity::JumpEvent),
                 Bind(*this, &MonsterBaseEntity::DieEvent), Bind(*this, &MonsterBaseEntity::DieEvent02)},
                {{"Attack", info.attackAt, "AttackEvent"},
                 {"SkillAttack", info.jumpAt, "JumpEvent"},
                 {"Die", info.dieAt, "DieEvent"},
                 {"Die", info.die2At, "DieEvent02"}});
}

void LeapingEntity::OnShow(const framework::UserData& userData) {
    MonsterBaseEntity::OnShow(userData);
    ShowStep(*this);
}

void LeapingEntity::Attack(InsectBaseEntity* target) {
    // A species that always leaps skips AlternatingAttack, so CanSkillAttack is not asked and
    // preAttackType is left as it was.
    if (!m_Info->alwaysLeaps) {
        AlternatingAttack(*this, target);
        return;
    }
    isAttacking = true;
    // Must be set before the clip plays, because StartJump reads the target from here and not from
    // an argument.
    beAttacker = target;
    Face(*this, target);
    JumpAttack(target);
}

void LeapingEntity::JumpAttack(InsectBaseEntity* target) {
    MonsterBaseEntity::JumpAttack(target);
    // A trigger still pending from a hit or an earlier strike could otherwise pull the animator
    // out of the leap.
    ResetTriggers(*this, {"IsTgHit", "IsTgAttack", "IsTgHitAttack"});
    if (m_Info->delayedStart) {
        TimerOpenOnce(0.2f, [this] { PlayAnimationTrigger("IsTgJump"); });
        return;
    }
    PlayAnimationTrigger("IsTgJump");
    isAttacking = true;
    SetAgent(*this, false);
}

void LeapingEntity::AttackEvent(const std::string& text) {
    FieldNormalStrike(*this, text, m_Info->strike, m_Info->strikeHop);
}

void LeapingEntity::JumpEvent(const std::string& text) {
    if (text != "JumpEvent") return;
    const LeapInfo& info = *m_Info;
    if (info.kind == LeapKind::Jump) {
        StartJump(*this, info);
        return;
    }
    if (info.kind == LeapKind::Plain) {
        if (info.baseJumpSound) MonsterBaseEntity::JumpEvent(text);
        LeapEffect(*this, info);
        FieldStrike(*this, Ants(*this), FieldMode::Plain, info.leapHop, true);
        SetAgent(*this, true);
        isAttacking = false;
        return;
    }
    // Heard even from a monster that is no longer healthy, unlike soundAfterAlive below the check.
    if (info.soundBeforeAlive) PlaySound(info.soundBeforeAlive, transform()->position());
    if (!IsHealth()) {
        isAttacking = false;
        if (info.agentOnWhenDead) SetAgent(*this, true);
        return;
    }
    if (info.soundAfterAlive) PlaySound(info.soundAfterAlive, transform()->position());
    LeapEffect(*this, info);
    if (info.shake) ShakeCamera(0.3f, 0.3f, 5, 50.f);
    // Returns at once. Its timer clears the marks, the agent and isAttacking one second later.
    MarkingStrike(*this, info.leapHop);
}

NotodontidaeEntity::NotodontidaeEntity() : ComponentT(Notodontidae) {}
PyropsEntity::PyropsEntity() : ComponentT(Pyrops) {}
ReduviidaeEntity::ReduviidaeEntity() : ComponentT(Reduviidae) {}
ActiasEntity::ActiasEntity() : ComponentT(Actias) {}
AnisocelisEntity::AnisocelisEntity() : ComponentT(Anisocelis) {}
CarabusEntity::CarabusEntity() : ComponentT(Carabus) {}
EupatorusEntity::EupatorusEntity() : ComponentT(Eupatorus) {}
ThornbugEntity::ThornbugEntity() : ComponentT(Thornbug) {}

} // namespace Moru
