/*
 * Runs monsters whose plain attack reaches across the fight and whose skill is a JumpAttack of
 * their own: a hop, a delayed stomp, an instant strike or a pair of volleys. The shared base takes
 * its type, death times and wave numbers from the constructor and feeds them to the clip events
 * and the normal strike. Each skill begins with StartSkill, which raises isAttacking and, where
 * asked, takes the body off its agent. The skill must undo both itself, at its landing, in a timer
 * or at once.
 */
#include "combat/monsters/FieldStrikeSpecies.h"

#include <utility>
#include <vector>

#include "combat/monsters/MonsterMoves.h"
#include "engine/Routine.h"

namespace Moru {

using namespace MonsterMoves;

namespace {

// A caller that passes true for agentOff has to turn the agent on again. The old triggers are
// cleared before the jump is set, so that a waiting hit or attack does not compete with it.
void StartSkill(MonsterBaseEntity& m, bool agentOff) {
    ResetTriggers(m, {"IsTgHit", "IsTgAttack", "IsTgHitAttack"});
    m.PlayAnimationTrigger("IsTgJump");
    m.isAttacking = true;
    if (agentOff) SetAgent(m, false);
}

} // namespace

// ---- what the field strikers share ----

void FieldStrikerEntity::OnInit(const framework::UserData& userData) {
    MonsterBaseEntity::OnInit(userData);
    InitSpecies(
        *this, true, m_Type,
        {Bind(*this, &MonsterBaseEntity::AttackEvent), Bind(*this, &MonsterBaseEntity::DieEvent),
         Bind(*this, &MonsterBaseEntity::DieEvent02)},
        {{"Attack", 0.9f, "AttackEvent"}, {"Die", m_DieAt, "DieEvent"}, {"Die", m_Die2At, "DieEvent02"}});
}

void FieldStrikerEntity::OnShow(const framework::UserData& userData) {
    MonsterBaseEntity::OnShow(userData);
    ShowStep(*this);
}

void FieldStrikerEntity::Attack(InsectBaseEntity* target) {
    AlternatingAttack(*this, target);
}

void FieldStrikerEntity::AttackEvent(const std::string& text) {
    FieldNormalStrike(*this, text, {45014, 0.6f, {0.f, 0.5f, m_WaveZ}, glm::vec3(0.f), {8.f, 8.f, 1.1f}},
                      m_StrikeHop);
}

// The numbers are the times of DieEvent and DieEvent02, the wave's distance ahead and the strike's
// hop, in that order. Earwigs and Alcimocoris pass 0 for the hop.
NemopteridaeEntity::NemopteridaeEntity() : ComponentT(InsectType::Nemopteridae, 0.5f, 1.03f, 1.5f, 0.6f) {}
AtractomorphaEntity::AtractomorphaEntity() : ComponentT(InsectType::Atractomorpha, 0.2f, 0.6f, 1.5f, 0.6f) {}
EarwigsEntity::EarwigsEntity() : ComponentT(InsectType::Earwigs, 0.3f, 0.85f, 1.f, 0.f) {}
AlcimocorisEntity::AlcimocorisEntity() : ComponentT(InsectType::Alcimocoris, 0.3f, 0.85f, 1.5f, 0.f) {}

// ---- Nemopteridae: the hop in place ----

void NemopteridaeEntity::JumpAttack(InsectBaseEntity* target) {
    Face(*this, target);
    StartSkill(*this, true);
    HopSpec hop;
    hop.target = engine::Ref<InsectBaseEntity>(target);
    // A target that leaves the fight is landed on at its last place.
    hop.targetPos = target ? target->transform()->position() : transform()->position();
    // GroupAttack reads the body's position when it is called, so the blow is centred on the
    // landing point. The agent and the flag come back after it.
    hop.onLand = [this] {
        EffectOn(45015, 3.f, transform(), {0.f, 0.45f, 0.f});
        ShakeCamera();
        GroupAttack();
        SetAgent(*this, true, false);
        isAttacking = false;
    };
    // JumpAttack returns at once; the spec is moved into the routine so that onLand lives on until
    // the landing.
    engine::StartRoutine(this, Hop(this, std::move(hop)));
}

void NemopteridaeEntity::GroupAttack() {
    CircleBlow(*this, {transform()->position(), 6.25f, 2.5f, true});
}

// ---- Atractomorpha: the stomp ----

void AtractomorphaEntity::JumpAttack(InsectBaseEntity* target) {
    (void)target;
    StartSkill(*this, true);
    // The agent stays off and the flag up for the whole second, so the stomp falls where the
    // monster stood when it began.
    TimerOpenOnce(1.f, [this] {
        ShakeCamera();
        GroupAttack();
        EffectAt(45013, 3.f, transform()->position());
        SetAgent(*this, true);
        isAttacking = false;
    });
}

void AtractomorphaEntity::GroupAttack() {
    // The list is taken when the stomp lands, so an ant that joins during the wind-up second is in
    // it.
    FieldStrike(*this, Ants(*this), FieldMode::Plain, 1.3f, true);
}

// ---- Earwigs: the instant strike ----

void EarwigsEntity::JumpAttack(InsectBaseEntity* target) {
    (void)target;
    // The agent stays on because nothing here moves the body.
    StartSkill(*this, false);
    // The effect's callback can run after the monster is gone, so it holds a Ref to the owner and
    // gives up when that is empty.
    engine::Ref<engine::Transform> owner(transform());
    ShowEffect(45104, 1.f, [owner](engine::Transform* fx) {
        engine::Transform* o = owner.Get();
        if (!o) return;
        fx->SetParent(o, false);
        fx->SetPosition(o->position());
        // The local position, set last, decides the place: 0.2 up in the owner's space.
        fx->SetLocalPosition({0.f, 0.2f, 0.f});
        fx->SetLocalEuler({-2.974091f, -2.385254f, 0.89f});
    });
    auto list = Ants(*this);
    FieldStrike(*this, list, FieldMode::MarkAll, 0.f, true, 1.5f);
    // The timer keeps a copy of the struck list, so the marks are cleared from the same units that
    // were marked, whatever has changed in the fight since.
    TimerOpenOnce(1.f, [list] { ClearMarks(list); });
    isAttacking = false;
}

// ---- Alcimocoris: the volleys ----

void AlcimocorisEntity::JumpAttack(InsectBaseEntity* target) {
    (void)target;
    StartSkill(*this, true);
    // Each Shoot waits 0.5 s to set its marks and another 0.5 s to strike. The blows therefore
    // fall at 1.5 s and 1.7 s, before the agent and the flag return at 2.5 s. Longer waits in
    // Shoot need a later closing timer.
    TimerOpenOnce(0.5f, [this] { Shoot(); });
    TimerOpenOnce(0.7f, [this] { Shoot(); });
    TimerOpenOnce(2.5f, [this] {
        SetAgent(*this, true);
        isAttacking = false;
    });
}

void AlcimocorisEntity::Shoot() {
    // The volleys start from timers, so the monster may have died or the fight may have ended
    // since the skill began; such a volley is dropped.
    if (!IsHealth() || !isFighting) return;
    // Who is struck is settled at the launch, while where the marks lie is read 0.5 s later.
    auto list = Ants(*this);
    EffectAt(60018, 3.f, transform()->position());
    TimerOpenOnce(0.5f, [this, list] {
        // The blows fall where the ants stand now; each ant is struck wherever it goes.
        std::vector<std::pair<engine::Ref<InsectBaseEntity>, glm::vec3>> marks;
        // Read once, so that the marks of one volley share the same heading.
        const glm::quat turn = transform()->rotation();
        Pass(list, [&](InsectBaseEntity& u) {
            const glm::vec3 at = u.transform()->position();
            marks.emplace_back(engine::Ref<InsectBaseEntity>(&u), at);
            ShowEntity(
                60019, 3.f,
                [turn](engine::Transform* mark) {
                    mark->SetRotation(turn);
                    mark->SetLocalScale(glm::vec3(1.f));
                    PlaySound(10109, mark->position());
                },
                at);
        });
        // The marks are copied into the timer because the local vector is gone by the time the
        // blows fall.
        TimerOpenOnce(0.5f, [this, marks] {
            for (const auto& [unit, at] : marks) {
                PlaySound(10106, at);
                InsectBaseEntity* u = unit.Get();
                // Immunity is asked at the impact and not at the marking, so an ant that turns
                // immune in between takes no blow. The sound still plays at its mark.
                if (u && !Immune(*u)) Hit(*this, *u, transform(), 0.6f, true);
            }
        });
    });
}

} // namespace Moru
