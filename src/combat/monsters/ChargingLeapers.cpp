/*
 * Gives two leaping monsters their moves from two shared helpers: a body charge set off by a clip
 * event, and a ballistic leap that ends in an area blow. Each OnInit ties clip times to handler
 * names, so the charge waits for the attack clip, while the skill methods start the leap directly.
 * Both moves finish later, in a timer or a landing handler, after the method that began them has
 * returned. The leap raises isAttacking and takes the body off its agent, and its landing handler
 * has to undo both.
 */
#include "combat/monsters/ChargingLeapers.h"

#include "combat/monsters/MonsterMoves.h"
#include "engine/Routine.h"

namespace Moru {

using namespace MonsterMoves;

namespace {

// The charge: two forward over 0.6 s, each ant the front passes over struck once.
void LeaperCharge(MonsterBaseEntity& m, const std::string& text, bool setsAttacking, float z,
                  const char* logLine) {
    // The qualified call runs the base version without virtual dispatch; a plain
    // m.AttackEvent(text) would come back here through the species' override and never end.
    m.MonsterBaseEntity::AttackEvent(text);
    if (text != "AttackEvent") return;
    // A monster that died before the event starts no charge. The closing timer below is not opened
    // on this path, so the flag is lowered here.
    if (!m.IsHealth()) {
        m.isAttacking = false;
        return;
    }
    if (setsAttacking) m.isAttacking = true;
    AttachEffect(m, 45014, 0.6f, {0.f, 0.5f, z}, glm::vec3(0.f), {8.f, 8.f, 1.1f});
    auto list = Ants(m);
    engine::Transform* t = m.transform();
    // The end point is worked out once, from the facing at the start: a body at (3, 0, 1) facing
    // +z charges to (3, 0, 3), even if it is turned on the way.
    SweepSpec s{t, t, t, t->position() + 2.f * t->forward(), 0.6f, 1.f, 1.8f, true};
    s.logLine = logLine;
    Sweep(m, list, s);
    // The close comes 0.4 s after the 0.6 s sweep is over and gets the same list the sweep used,
    // copied into the timer.
    m.TimerOpenOnce(1.f, [&m, list] { EndStrike(m, list); });
}

// The leap in a ballistic arc onto the target's place of the landing frame.
void TrackingLeap(MonsterBaseEntity& m, InsectBaseEntity* target, bool pin,
                  std::function<void()> groupAttack) {
    Face(m, target);
    HopSpec hop;
    hop.target = engine::Ref<InsectBaseEntity>(target);
    // Without a target the leap aims at the monster's own place, so the distance and the ground
    // speed below come to 0.
    hop.targetPos = target ? target->transform()->position() : m.transform()->position();
    hop.ground = HopSpec::Ground::Track;
    // The speed covers the present distance in 1.15 s: a target 2.3 away gives 2 units per second.
    hop.groundSpeed = GroundDistance(m.transform(), hop.targetPos) / 1.15f;
    hop.snapToTarget = true;
    hop.pinTarget = pin;
    hop.resetHitEachFrame = pin;
    m.ResetTrigger("IsTgHit");
    m.PlayAnimationTrigger("IsTgJump");
    m.isAttacking = true;
    SetAgent(m, false, true);
    MonsterBaseEntity* self = &m;
    // The handler needs its own Ref, because hop itself is moved into the routine below.
    engine::Ref<InsectBaseEntity> pinned = hop.target;
    hop.onLand = [self, pin, pinned, groupAttack] {
        LandingEffect(*self, pin ? 45015 : 45013, !pin);
        groupAttack();
        SetAgent(*self, true, false);
        self->isAttacking = false;
        // A pinned target gets its agent back at the landing. The Ref is asked again because the
        // target may be gone by then.
        if (pin)
            if (InsectBaseEntity* p = pinned.Get()) SetUnitAgent(*p, true, false);
    };
    engine::StartRoutine(&m, Hop(&m, std::move(hop)));
}

} // namespace

// ---- Longicorn ----

void LongicornEntity::OnInit(const framework::UserData& userData) {
    MonsterBaseEntity::OnInit(userData);
    // Binding the base member still reaches this species' AttackEvent, since a call through a
    // pointer to a virtual member goes to the override.
    InitSpecies(*this, true, InsectType::Longicorn,
                {Bind(*this, &MonsterBaseEntity::AttackEvent), Bind(*this, &MonsterBaseEntity::DieEvent),
                 Bind(*this, &MonsterBaseEntity::DieEvent02)},
                {{"Attack", 0.14f, "AttackEvent"}, {"Die", 0.1f, "DieEvent"}, {"Die", 1.35f, "DieEvent02"}});
}

void LongicornEntity::OnShow(const framework::UserData& userData) {
    MonsterBaseEntity::OnShow(userData);
    ShowStep(*this);
}

void LongicornEntity::OnDead() {
    Die(*this);
}

void LongicornEntity::AttackEvent(const std::string& text) {
    LeaperCharge(*this, text, true, 1.5f, nullptr);
}

void LongicornEntity::JumpAttack(InsectBaseEntity* target) {
    ResetTriggers(*this, {"IsTgHit", "IsTgAttack", "IsTgHitAttack"});
    TrackingLeap(*this, target, false, [this] { GroupAttack(); });
}

void LongicornEntity::HitAttack(InsectBaseEntity* target) {
    MonsterBaseEntity::HitAttack(target);
    TrackingLeap(*this, target, true, [this] { GroupAttack(); });
}

void LongicornEntity::GroupAttack() {
    // The ants are gathered at the landing, so the blow follows the list as it stands then and not
    // as it stood at take-off.
    FieldStrike(*this, Ants(*this), FieldMode::Plain, 1.3f, true);
}

// ---- Gryllus ----

void GryllusEntity::OnInit(const framework::UserData& userData) {
    MonsterBaseEntity::OnInit(userData);
    InitSpecies(*this, true, InsectType::Gryllus,
                {Bind(*this, &MonsterBaseEntity::AttackEvent),
                 Bind(*this, &MonsterBaseEntity::AttackDamageEvent),
                 Bind(*this, &MonsterBaseEntity::DieEvent), Bind(*this, &MonsterBaseEntity::DieEvent02)},
                {{"Attack", 1.f, "AttackEvent"},
                 {"Attack", 1.05f, "AttackDamageEvent"},
                 {"Die", 0.12f, "DieEvent"},
                 {"Die", 0.2f, "DieEvent02"}});
}

void GryllusEntity::OnShow(const framework::UserData& userData) {
    MonsterBaseEntity::OnShow(userData);
    ShowStep(*this);
}

void GryllusEntity::OnDead() {
    Die(*this);
}

void GryllusEntity::AttackEvent(const std::string& text) {
    LeaperCharge(*this, text, false, 2.4f, ">>>>>>普通攻击");
}

void GryllusEntity::AttackDamageEvent(const std::string& text) {
    if (text != "AttackDamageEvent") return;
    CloseBlow(*this, 2.f, 0.5f);
    isAttacking = false;
}

void GryllusEntity::JumpAttack(InsectBaseEntity* target) {
    ResetTriggers(*this, {"IsTgHit", "IsTgAttack", "IsTgHitAttack"});
    TrackingLeap(*this, target, false, [this] { GroupAttack(); });
}

// Unlike the longhorn's HitAttack, this one neither runs the base version nor pins the target.
void GryllusEntity::HitAttack(InsectBaseEntity* target) {
    JumpAttack(target);
}

void GryllusEntity::GroupAttack() {
    // The reach is given squared: 6.25 stands for 2.5, so an ant 2 away (4) is struck and one 3
    // away (9) is not.
    CircleBlow(*this, {transform()->position(), 6.25f, 1.3f, true});
}

} // namespace Moru
