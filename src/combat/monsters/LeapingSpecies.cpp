#include "combat/monsters/LeapingSpecies.h"

#include "combat/monsters/MonsterMoves.h"
#include "engine/Routine.h"

namespace Moru {

using namespace MonsterMoves;

namespace {

enum class LeapKind { Marking, Plain, Jump };
enum class Placement { Forward, WorldOffset, Attached };

struct LeapInfo {
    InsectType type;
    LeapKind kind;
    bool alwaysLeaps;
    float attackAt, jumpAt, dieAt, die2At;
    StrikeLook strike;
    float strikeHop;
    bool delayedStart;
    int soundBeforeAlive; // 0: none
    bool baseJumpSound;   // the base step's sound first
    int soundAfterAlive;  // 0: none
    bool agentOnWhenDead;
    int leapEffect;
    float leapLife;
    Placement placement;
    glm::vec3 leapPos, leapEuler;
    bool shake;
    float leapHop;
};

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

void Init(MonsterBaseEntity& m, const LeapInfo& info) {
    InitSpecies(m, true, info.type,
                {Bind(m, &MonsterBaseEntity::AttackEvent), Bind(m, &MonsterBaseEntity::JumpEvent),
                 Bind(m, &MonsterBaseEntity::DieEvent), Bind(m, &MonsterBaseEntity::DieEvent02)},
                {{"Attack", info.attackAt, "AttackEvent"},
                 {"SkillAttack", info.jumpAt, "JumpEvent"},
                 {"Die", info.dieAt, "DieEvent"},
                 {"Die", info.die2At, "DieEvent02"}});
}

void Attack(MonsterBaseEntity& m, const LeapInfo& info, InsectBaseEntity* target) {
    if (!info.alwaysLeaps) {
        AlternatingAttack(m, target);
        return;
    }
    m.isAttacking = true;
    m.beAttacker = target;
    Face(m, target);
    m.JumpAttack(target);
}

void StartLeap(MonsterBaseEntity& m, const LeapInfo& info) {
    ResetTriggers(m, {"IsTgHit", "IsTgAttack", "IsTgHitAttack"});
    if (info.delayedStart) {
        m.TimerOpenOnce(0.2f, [&m] { m.PlayAnimationTrigger("IsTgJump"); });
        return;
    }
    m.PlayAnimationTrigger("IsTgJump");
    m.isAttacking = true;
    SetAgent(m, false);
}

void LeapEffect(MonsterBaseEntity& m, const LeapInfo& info) {
    engine::Transform* t = m.transform();
    switch (info.placement) {
    case Placement::Forward: {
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
    hop.targetPos = target->transform()->position();
    const float leapHop = info.leapHop;
    MonsterBaseEntity* self = &m;
    hop.onLand = [self, leapHop] {
        LandingEffect(*self);
        CircleBlow(*self, {self->transform()->position(), 6.25f, leapHop, true});
        SetAgent(*self, true, false);
        self->isAttacking = false;
    };
    engine::StartRoutine(&m, Hop(&m, std::move(hop)));
}

void JumpEvent(MonsterBaseEntity& m, const LeapInfo& info, const std::string& text) {
    if (text != "JumpEvent") return;
    if (info.kind == LeapKind::Jump) {
        StartJump(m, info);
        return;
    }
    if (info.kind == LeapKind::Plain) {
        if (info.baseJumpSound) m.MonsterBaseEntity::JumpEvent(text);
        LeapEffect(m, info);
        FieldStrike(m, Ants(m), FieldMode::Plain, info.leapHop, true);
        SetAgent(m, true);
        m.isAttacking = false;
        return;
    }
    if (info.soundBeforeAlive) PlaySound(info.soundBeforeAlive, m.transform()->position());
    if (!m.IsHealth()) {
        m.isAttacking = false;
        if (info.agentOnWhenDead) SetAgent(m, true);
        return;
    }
    if (info.soundAfterAlive) PlaySound(info.soundAfterAlive, m.transform()->position());
    LeapEffect(m, info);
    if (info.shake) ShakeCamera(0.3f, 0.3f, 5, 50.f);
    MarkingStrike(m, info.leapHop);
}

} // namespace

#define MORU_LEAPING_SPECIES_BODY(Name, Info)                                                                \
    void Name::OnInit(const framework::UserData& userData) {                                                 \
        MonsterBaseEntity::OnInit(userData);                                                                 \
        Init(*this, Info);                                                                                   \
    }                                                                                                        \
    void Name::OnShow(const framework::UserData& userData) {                                                 \
        MonsterBaseEntity::OnShow(userData);                                                                 \
        ShowStep(*this);                                                                                     \
    }                                                                                                        \
    void Name::Attack(InsectBaseEntity* target) {                                                            \
        Moru::Attack(*this, Info, target);                                                                   \
    }                                                                                                        \
    void Name::JumpAttack(InsectBaseEntity* target) {                                                        \
        MonsterBaseEntity::JumpAttack(target);                                                               \
        StartLeap(*this, Info);                                                                              \
    }                                                                                                        \
    void Name::AttackEvent(const std::string& text) {                                                        \
        FieldNormalStrike(*this, text, Info.strike, Info.strikeHop);                                         \
    }                                                                                                        \
    void Name::JumpEvent(const std::string& text) {                                                          \
        Moru::JumpEvent(*this, Info, text);                                                                  \
    }

MORU_LEAPING_SPECIES_BODY(NotodontidaeEntity, Notodontidae)
MORU_LEAPING_SPECIES_BODY(PyropsEntity, Pyrops)
MORU_LEAPING_SPECIES_BODY(ReduviidaeEntity, Reduviidae)
MORU_LEAPING_SPECIES_BODY(ActiasEntity, Actias)
MORU_LEAPING_SPECIES_BODY(AnisocelisEntity, Anisocelis)
MORU_LEAPING_SPECIES_BODY(CarabusEntity, Carabus)
MORU_LEAPING_SPECIES_BODY(EupatorusEntity, Eupatorus)
MORU_LEAPING_SPECIES_BODY(ThornbugEntity, Thornbug)

#undef MORU_LEAPING_SPECIES_BODY

} // namespace Moru
