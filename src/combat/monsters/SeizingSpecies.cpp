/*
 * Two bosses that take a unit out of the fight and give it back some seconds later. Seize turns
 * the unit's tree and agent off and records it in m_Held; a routine then waits 4 s, deals the
 * damage and frees it. Mantis02 draws the unit to its claws, while Scorpion02 pins one standing in
 * front of it; a target that cannot be seized gets the normal attack. Death and hiding can cut a
 * hold short, so the routine, OnDead and OnHide all go through m_Held to settle who frees the
 * unit.
 */
#include "combat/monsters/SeizingSpecies.h"

#include "combat/steering/CheckRangeUtils.h"
#include "engine/Log.h"
#include "engine/RefRemap.h"
#include "platform/TransformTweens.h"

namespace Moru {

using namespace MonsterMoves;

namespace {

// Takes the unit out of action: its tree and agent off, its agent state remembered.
void Seize(Held& held, InsectBaseEntity& unit) {
    // Read before SetUnitAgent switches the agent off, otherwise the saved state would always be
    // off. A unit without an agent is recorded as on.
    engine::NavAgent* agent = unit.m_Agent.Get();
    held.Take(unit, agent ? agent->enabled() : true);
    unit.DisableBehavior();
    SetUnitAgent(unit, false);
}

// Gives the unit back: tree on (a living unit only), agent on.
void GiveBack(InsectBaseEntity& unit) {
    unit.EnableBehavior();
    SetUnitAgent(unit, true);
}

} // namespace

// ---- Mantis02 ----

void Mantis02Entity::OnInit(const framework::UserData& userData) {
    MonsterBaseEntity::OnInit(userData);
    // May find nothing; JumpAttack then holds the unit where it stands.
    eatPoint = transform()->FindChild("eatPoint");
    InitSpecies(*this, true, InsectType::Mantis02,
                {Bind(*this, &MonsterBaseEntity::AttackEvent),
                 Bind(*this, &MonsterBaseEntity::AttackDamageEvent),
                 Bind(*this, &MonsterBaseEntity::DieEvent), Bind(*this, &MonsterBaseEntity::DieEvent02)},
                {{"Attack", 0.08f, "AttackEvent"},
                 {"Attack", 0.16f, "AttackDamageEvent"},
                 {"Die", 0.7f, "DieEvent"},
                 {"Die", 1.2f, "DieEvent02"}});
}

void Mantis02Entity::OnShow(const framework::UserData& userData) {
    MonsterBaseEntity::OnShow(userData);
    ShowStep(*this);
}

void Mantis02Entity::OnHide(bool isShutdown, const framework::UserData& userData) {
    // A mantis hidden in the middle of a hold must not leave its unit disabled. After an earlier
    // release this does nothing.
    m_Held.Release();
    MonsterBaseEntity::OnHide(isShutdown, userData);
}

void Mantis02Entity::Attack(InsectBaseEntity* target) {
    MonsterBaseEntity::Attack(target);
}

// The hit attack is the seizure itself; JumpAttack falls back to the bite when it cannot seize.
void Mantis02Entity::HitAttack(InsectBaseEntity* target) {
    JumpAttack(target);
}

void Mantis02Entity::AttackEvent(const std::string& text) {
    MonsterBaseEntity::AttackEvent(text);
    if (text != "AttackEvent") return;
    AttachEffect(*this, 45018, 2.f, {-0.058f, 1.599f, 2.001f}, {3.766521f, -112.5188f, 54.51559f},
                 {0.3f, 0.5f, 0.7f});
}

void Mantis02Entity::AttackDamageEvent(const std::string& text) {
    if (text != "AttackDamageEvent") return;
    CloseBlow(*this, 2.5f, 0.5f);
    isAttacking = false;
}

void Mantis02Entity::JumpAttack(InsectBaseEntity* target) {
    // The null test has to come first, since Immune takes a reference.
    if (!target || Immune(*target)) {
        // preAttackType is 1 now: this is a bite.
        Attack(target);
        return;
    }
    ResetTriggers(*this, {"IsTgHit", "IsTgAttack", "IsTgHitAttack"});
    PlayAnimationTrigger("IsTgJump");
    // Done before the tweens start, so the unit's own agent and tree do not pull against them.
    Seize(m_Held, *target);
    engine::Transform* claws = eatPoint.Get();
    if (claws) {
        // The claws are posed first because the tweens read their world position and rotation
        // once, as fixed goals. The unit arrives after 1.25 s and stays held for the remaining
        // 2.75 s of the routine's wait.
        claws->SetLocalPosition({-0.02034014f, 1.976049f, 2.181484f});
        claws->SetLocalEuler({-85.77979f, 177.9571f, -180.f});
        engine::Transform* t = target->transform();
        platform::Tweens::Move(t, claws->position(), 1.25f).Ease(platform::Ease::InOutCubic);
        platform::Tweens::Rotate(t, claws->rotation(), 1.25f).Ease(platform::Ease::InOutCubic);
    }
    engine::StartRoutine(this, BackToOriPositon(engine::Ref<InsectBaseEntity>(target)));
}

// The target comes as a Ref by value because the routine outlives the call and the unit may be
// gone after the wait.
engine::Routine Mantis02Entity::BackToOriPositon(engine::Ref<InsectBaseEntity> target) {
    co_await engine::Seconds(4.f);
    InsectBaseEntity* t = target.Get();
    // Let go already when the mantis died during the hold.
    if (m_Held.Holding() && t) {
        // Forgotten before the unit is freed, so a later Release from OnDead or OnHide cannot give
        // it back a second time.
        m_Held.Forget();
        GiveBack(*t);
        t->ApplyDamage(transform(), Damage(*this, *t), 0.5f, false, false, FlyHpType::BigInsertAttackHp);
    }
    isAttacking = false;
}

void Mantis02Entity::OnDead() {
    Die(*this);
    // Frees the unit at once. If the mantis dies 2 s into the hold, the routine wakes at 4 s,
    // finds nothing held and deals no damage.
    m_Held.Release();
}

void Mantis02Entity::RemapReferences(const engine::CloneMap& map) {
    MonsterBaseEntity::RemapReferences(map);
    // A clone starts with the source's eatPoint; the map swaps it for the clone's own child, so it
    // does not pose the claws of another mantis.
    if (auto* e = eatPoint.Get()) eatPoint = map.Find(e);
}

// ---- Scorpion02 ----

void Scorpion02Entity::OnInit(const framework::UserData& userData) {
    MonsterBaseEntity::OnInit(userData);
    InitSpecies(*this, true, InsectType::Scorpion02,
                {Bind(*this, &MonsterBaseEntity::AttackEvent),
                 Bind(*this, &MonsterBaseEntity::AttackDamageEvent),
                 Bind(*this, &MonsterBaseEntity::JumpEvent), Bind(*this, &MonsterBaseEntity::DieEvent),
                 Bind(*this, &MonsterBaseEntity::DieEvent02)},
                {{"Attack", 1.05f, "AttackEvent"},
                 {"HitAttack", 1.2f, "JumpEvent"},
                 {"Die", 0.85f, "DieEvent"},
                 {"Die", 1.2f, "DieEvent02"}});
}

void Scorpion02Entity::OnShow(const framework::UserData& userData) {
    MonsterBaseEntity::OnShow(userData);
    ShowStep(*this);
}

void Scorpion02Entity::OnHide(bool isShutdown, const framework::UserData& userData) {
    m_Held.Release();
    m_HoldStarted = false;
    MonsterBaseEntity::OnHide(isShutdown, userData);
}

void Scorpion02Entity::Attack(InsectBaseEntity* target) {
    MonsterBaseEntity::Attack(target);
}

void Scorpion02Entity::HitAttack(InsectBaseEntity* target) {
    JumpAttack(target);
}

void Scorpion02Entity::AttackEvent(const std::string& text) {
    MonsterBaseEntity::AttackEvent(text);
    if (text != "AttackEvent") return;
    if (!IsHealth()) {
        isAttacking = false;
        return;
    }
    AttachEffect(*this, 45014, 0.6f, {0.f, 0.5f, 1.3f}, glm::vec3(0.f), {8.f, 8.f, 1.f});
    auto list = Ants(*this);
    engine::Transform* t = transform();
    // The scorpion's own body is mover, box and attacker: it slides 2 ahead in 0.6 s and hits what
    // its rectangle passes over. The end at 1 s leaves the tween time to finish before the marks
    // are cleared.
    Sweep(*this, list, {t, t, t, t->position() + 2.f * t->forward(), 0.6f, 0.6f, 2.5f, true});
    TimerOpenOnce(1.f, [this, list] { EndStrike(*this, list); });
}

void Scorpion02Entity::JumpAttack(InsectBaseEntity* target) {
    if (target && CheckRangeUtils::CheckRectangleRange(transform(), target->transform(), 2.f, 2.f)) {
        engine::Log::Debug(">>>>>>在攻击范围内");
        Seize(m_Held, *target);
        // Pinned, but the 4 s hold has not begun; until JumpEvent sets this, OnDead is the one
        // that must free the unit.
        m_HoldStarted = false;
        ResetTriggers(*this, {"IsTgHit", "IsTgAttack", "IsTgHitAttack"});
        // The scorpion stands still too, until JumpAttack02 turns its agent back on.
        SetAgent(*this, false, true);
        PlayAnimationTrigger("IsTgJump");
        return;
    }
    engine::Log::Debug(">>>>>>不在攻击范围内");
    Attack(target);
}

void Scorpion02Entity::JumpEvent(const std::string& text) {
    if (text != "JumpEvent") return;
    // From here the routine frees the unit, even if the scorpion dies. The event comes 1.2 s into
    // the clip, so a full pin lasts about 5.2 s.
    m_HoldStarted = true;
    engine::StartRoutine(this, JumpAttack02());
}

// After the wait there are three outcomes. A dead or missing target takes no damage, and a living
// scorpion just gets its agent back. With both alive the damage lands first and the unit is freed
// after it. A dead scorpion frees the unit without hurting it.
engine::Routine Scorpion02Entity::JumpAttack02() {
    co_await engine::Seconds(4.f);
    InsectBaseEntity* t = beAttacker.Get();
    const bool selfAlive = IsHealth();
    if (!Alive(t)) {
        if (selfAlive) SetAgent(*this, true);
        isAttacking = false;
    } else if (selfAlive) {
        t->ApplyDamage(transform(), Damage(*this, *t), 0.f, false, true, FlyHpType::BigInsertAttackHp);
        GiveBack(*t);
        // The attack stays open 0.3 s longer. Health is asked again because the scorpion may die
        // in that time, and a dead one must keep its agent off.
        TimerOpenOnce(0.3f, [this] {
            if (IsHealth()) SetAgent(*this, true);
            isAttacking = false;
        });
    } else {
        GiveBack(*t);
        isAttacking = false;
    }
    // GiveBack bypasses the record, so it is dropped here; otherwise OnHide would later put the
    // saved agent state onto a unit that is already free.
    m_Held.Forget();
}

// A death 1 s into the clip frees the unit here, while one at 3 s leaves it pinned until the
// routine wakes.
void Scorpion02Entity::OnDead() {
    Die(*this);
    // Dead before the pin's hold began: the death clip cuts the event that starts it.
    if (!m_HoldStarted) m_Held.Release();
}

} // namespace Moru
