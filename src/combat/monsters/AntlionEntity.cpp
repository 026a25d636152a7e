/*
 * Runs an antlion's fight from attack calls and clip events, on top of the shared monster moves.
 * The bite and the forward sweep strike from their own clip events. The leap is a chain:
 * JumpAttack dives and sets isImmunity, Seize picks a foe and takes hold of it, and the Jump02
 * clip then fires JumpUp and JumpAttack with a text, which rise, hit and throw. The fields target
 * and m_Held carry the foe between these steps. EndLeap closes the chain and gives back the agent,
 * the flags and the health bar.
 */
#include "combat/monsters/AntlionEntity.h"

#include "combat/IFight.h"
#include "platform/TransformTweens.h"

namespace Moru {

using namespace MonsterMoves;

void AntlionEntity::OnInit(const framework::UserData& userData) {
    MonsterBaseEntity::OnInit(userData);
    auto handlers = StrikeSweepDeath(*this);
    handlers.push_back([this](const std::string& text) { JumpUp(text); });
    handlers.push_back([this](const std::string& text) { JumpAttack(text); });
    InitSpecies(*this, true, InsectType::Antlion, std::move(handlers),
                {{"Attack", 0.44f, "AttackEvent"},
                 {"Attack", 0.21f, "AttackDamageEvent"},
                 {"HitAttack", 0.24f, "HitAttackEvent"},
                 {"Die", 0.2f, "DieEvent"},
                 {"Die", 1.03f, "DieEvent02"},
                 {"Jump02", 0.17f, "JumpUp"},
                 {"Jump02", 1.14f, "JumpAttack"}});
}

void AntlionEntity::OnShow(const framework::UserData& userData) {
    MonsterBaseEntity::OnShow(userData);
    // A hide in the middle of a leap does not run EndLeap, so the flag is cleared here; left set,
    // the antlion would go on ignoring hits in ApplyDamage.
    isImmunity = false;
    ShowStep(*this);
}

void AntlionEntity::OnHide(bool isShutdown, const framework::UserData& userData) {
    // A foe still held is not left stopped when the antlion goes.
    m_Held.Release();
    MonsterBaseEntity::OnHide(isShutdown, userData);
}

void AntlionEntity::ApplyDamage(engine::Transform* attacker, const IdleNum& damage, float hitHeight,
                                bool isCrit, bool isSkillAttack, FlyHpType flyHpType) {
    if (isImmunity) return;
    MonsterBaseEntity::ApplyDamage(attacker, damage, hitHeight, isCrit, isSkillAttack, flyHpType);
}

void AntlionEntity::AttackDamageEvent(const std::string& text) {
    if (text != "AttackDamageEvent") return;
    CloseBlow(*this, 2.f, 1.5f);
    isAttacking = false;
}

void AntlionEntity::AttackEvent(const std::string& text) {
    MonsterBaseEntity::AttackEvent(text);
    if (text != "AttackEvent") return;
    AttachEffect(*this, 45018, 2.f, {0.f, 0.7f, 0.7f}, {0.f, -90.f, 70.f}, glm::vec3(0.2f));
    isAttacking = false;
}

void AntlionEntity::HitAttackEvent(const std::string& text) {
    MonsterBaseEntity::HitAttackEvent(text);
    if (text != "HitAttackEvent" || !IsHealth()) return;
    AttachEffect(*this, 45014, 0.6f, {0.f, 0.5f, 1.3f}, glm::vec3(0.f), {7.f, 7.f, 1.f});
    auto list = Ants(*this);
    engine::Transform* t = transform();
    // The antlion is itself the body that moves: standing at (1, 0, 1) and facing +z it charges to
    // (1, 0, 3) in 0.6 s. EndStrike follows at 1 s, 0.4 s after the charge is over.
    SweepSpec s{t, t, t, t->position() + 2.f * t->forward(), 0.6f, 0.5f, 2.5f, true, 1.5f};
    s.lastToFirst = true;
    Sweep(*this, list, s);
    TimerOpenOnce(1.f, [this, list] { EndStrike(*this, list); });
}

// The caller's target is not used, since Seize chooses the foe. From height 0 the dive reaches -2
// after 0.5 s and Seize runs at 1 s, so the antlion waits below for half a second.
void AntlionEntity::JumpAttack(InsectBaseEntity* beAttacker) {
    (void)beAttacker;
    ResetTriggers(*this, {"IsTgHit", "IsTgAttack"});
    PlayAnimationTrigger("IsTgJump01");
    SetAgent(*this, false);
    if (m_UI) m_UI->HideHpBar(true);
    isImmunity = true;
    engine::Transform* t = transform();
    platform::Tweens::Sequence()
        .Append(platform::Tweens::MoveY(t, t->position().y - 2.f, 0.5f))
        .InsertCall(1.f, [this] { Seize(); })
        .Target(t);
}

void AntlionEntity::Seize() {
    platform::TransformListPtr list;
    if (m_OwnerCtr)
        list = GetCampType() == CampType::Player ? m_OwnerCtr->GetEnemys() : m_OwnerCtr->GetAnts();
    InsectBaseEntity* weakest = nullptr;
    InsectBaseEntity* first = nullptr;
    // The comparison is strict, so a tie keeps the earlier unit: of HP 30, 12 and 12 the second is
    // taken. The first unit of the list serves only when none is healthy.
    Pass(list, [&](InsectBaseEntity& u) {
        if (!first) first = &u;
        if (!u.IsHealth()) return;
        if (!weakest || u.m_InsectBaseData->HP() < weakest->m_InsectBaseData->HP()) weakest = &u;
    });
    InsectBaseEntity* foe = weakest ? weakest : first;
    if (!foe) {
        // Nobody to seize: come back up where it went down and end the leap.
        engine::Transform* t = transform();
        platform::Tweens::MoveY(t, t->position().y + 2.f, 0.5f).OnComplete([this] { EndLeap(); }).Target(t);
        return;
    }
    target = engine::Ref<InsectBaseEntity>(foe);
    foe->Stop(true);
    engine::NavAgent* agent = foe->m_Agent.Get();
    // Read before SetUnitAgent turns the agent off; read afterwards, the hold would record an
    // agent that was off from the start.
    agentEnable = agent && agent->enabled();
    m_Held.Take(*foe, agentEnable);
    SetUnitAgent(*foe, false);
    transform()->SetPosition(foe->transform()->position() - glm::vec3(0.f, 2.f, 0.f));
    PlayAnimationTrigger("IsTgJump02");
}

void AntlionEntity::JumpUp(const std::string& text) {
    if (text != "JumpUp") return;
    InsectBaseEntity* foe = target.Get();
    if (!foe) return;
    platform::Tweens::MoveY(transform(), foe->transform()->position().y, 0.7f).Ease(platform::Ease::OutBack);
}

void AntlionEntity::JumpAttack(const std::string& text) {
    if (text != "JumpAttack") return;
    InsectBaseEntity* foe = target.Get();
    if (!foe) {
        EndLeap();
        return;
    }
    // Worked out once and used for both hits: a value of 100 gives 100 now and 150 at the landing.
    // An immune foe takes no damage but is still thrown.
    const IdleNum d = Damage(*this, *foe);
    if (!Immune(*foe)) foe->ApplyDamage(transform(), d, 0.f, false, true, FlyHpType::BigInsertAttackHp);
    engine::Transform* ft = foe->transform();
    const glm::vec3 land = transform()->position() + 2.f * transform()->right();
    const float y = transform()->position().y;
    engine::Ref<InsectBaseEntity> thrown(foe);
    platform::Tweens::Sequence()
        .Insert(0.f, platform::Tweens::Move(ft, land, 1.f))
        .Insert(0.f, platform::Tweens::MoveY(ft, y + 2.f, 0.5f))
        .Insert(0.5f, platform::Tweens::MoveY(ft, y, 0.5f))
        .OnComplete([this, thrown, d] {
            InsectBaseEntity* f = thrown.Get();
            // A hold already released by OnDead or OnHide means no second hit. Otherwise the foe
            // is let go before that hit, so one that dies of it is no longer held.
            if (Alive(f) && m_Held.Holding()) {
                m_Held.Release();
                if (!Immune(*f))
                    f->ApplyDamage(transform(), d * 1.5f, 0.5f, false, true, FlyHpType::BigInsertAttackHp);
            } else {
                m_Held.Forget();
            }
            EndLeap();
        })
        .Target(ft);
}

// Reached when there is nobody to seize, when the foe is gone at the hit, and when the throw
// completes. The health bar returns only for a living antlion.
void AntlionEntity::EndLeap() {
    SetAgent(*this, true);
    isAttacking = false;
    isImmunity = false;
    if (IsHealth() && m_UI) m_UI->HideHpBar(false);
}

void AntlionEntity::OnDead() {
    Die(*this);
    // Killed while holding a foe (the plain damage intake reaches it while immune): the
    // foe is let go at once.
    m_Held.Release();
}

} // namespace Moru
