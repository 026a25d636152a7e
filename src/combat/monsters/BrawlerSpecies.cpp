#include "combat/monsters/BrawlerSpecies.h"

#include <glm/geometric.hpp>

#include "combat/CombatPorts.h"
#include "combat/monsters/MonsterMoves.h"
#include "engine/Rng.h"
#include "events/FightEvents.h"
#include "events/FireEvent.h"
#include "framework/EntityService.h"
#include "framework/Framework.h"
#include "platform/TransformTweens.h"
#include "shell/entities/EntityExtension.h"

namespace Moru {

using namespace MonsterMoves;

namespace {

const glm::vec3 SlashPos{0.f, 0.7f, 0.7f};
const glm::vec3 SlashEuler{0.f, -90.f, 70.f};
const glm::vec3 SmallSlash{0.2f, 0.2f, 0.2f};
const glm::quat NoTurn{1.f, 0.f, 0.f, 0.f};

// The wave effect of a sweep, made a child of the monster; `then` runs once it is placed.
void Wave(MonsterBaseEntity& m, float life, const glm::vec3& scale, const glm::vec3& pos, Placed then) {
    AttachEffect(m, 45014, life, pos, glm::vec3(0.f), scale, std::move(then));
}

// The wave's sweep as the wasp, beetle and locust run it: the wave travels to P + 2F.
platform::Tween WaveSweep(MonsterBaseEntity& m, engine::Transform* wave, const glm::vec3& p,
                          const glm::vec3& f, const platform::TransformListPtr& list, float halfWidth,
                          float hop) {
    return Sweep(m, list, {wave, wave, m.transform(), p + 2.f * f, 0.6f, halfWidth, hop, true});
}

// Up, (a wait,) and back down to where the leap began; `land` at the end.
void Leap(MonsterBaseEntity& m, float rise, float up, float hover, std::function<void()> land) {
    engine::Transform* t = m.transform();
    const float y = t->position().y;
    auto seq = platform::Tweens::Sequence();
    seq.Append(platform::Tweens::MoveY(t, y + rise, up).Ease(platform::Ease::OutSine));
    if (hover > 0.f) seq.AppendWait(hover);
    seq.Append(platform::Tweens::MoveY(t, y, up).Ease(platform::Ease::InSine));
    seq.OnComplete(std::move(land)).Target(t);
}

void StartLeap(MonsterBaseEntity& m, InsectBaseEntity* target) {
    Face(m, target);
    m.ResetTrigger("IsTgHit");
    m.PlayAnimationTrigger("IsTgJump");
    m.isAttacking = true;
    SetAgent(m, false);
}

// A slash clip's key frame: the slash effect on the monster, and the swing is over.
void SlashFrame(MonsterBaseEntity& m, const std::string& text, const glm::vec3& scale) {
    m.MonsterBaseEntity::AttackEvent(text);
    if (text != "AttackEvent") return;
    AttachEffect(m, 45018, 2.f, SlashPos, SlashEuler, scale);
    m.isAttacking = false;
}

// A strike clip's damage frame: one blow at close range, and the swing is over.
void BlowFrame(MonsterBaseEntity& m, const std::string& text, float range, float hop) {
    if (text != "AttackDamageEvent") return;
    CloseBlow(m, range, hop);
    m.isAttacking = false;
}

} // namespace

// ---- wasp ----

void WaspEntity::OnInit(const framework::UserData& userData) {
    MonsterBaseEntity::OnInit(userData);
    InitSpecies(*this, true, InsectType::Wasp, StrikeSweepDeath(*this),
                {{"Attack", 0.44f, "AttackEvent"},
                 {"Attack", 0.5f, "AttackDamageEvent"},
                 {"HitAttack", 1.1f, "HitAttackEvent"},
                 {"Die", 0.1f, "DieEvent"},
                 {"Die", 1.3f, "DieEvent02"}});
}

void WaspEntity::OnShow(const framework::UserData& userData) {
    MonsterBaseEntity::OnShow(userData);
    ShowStep(*this);
}

void WaspEntity::OnDead() {
    Die(*this);
}

void WaspEntity::AttackEvent(const std::string& text) {
    MonsterBaseEntity::AttackEvent(text);
    if (text == "AttackEvent") AttachEffect(*this, 45018, 2.f, SlashPos, SlashEuler, SmallSlash);
}

void WaspEntity::AttackDamageEvent(const std::string& text) {
    BlowFrame(*this, text, 2.f, 0.5f);
}

void WaspEntity::HitAttackEvent(const std::string& text) {
    MonsterBaseEntity::HitAttackEvent(text);
    if (text != "HitAttackEvent") return;
    if (!IsHealth()) {
        isAttacking = false;
        return;
    }
    engine::Ref<WaspEntity> self(this);
    Wave(*this, 0.6f, {8.f, 8.f, 1.1f}, {0.f, 0.5f, 1.5f}, [self](engine::Transform* wave) {
        WaspEntity* me = self.Get();
        if (!me) return;
        auto list = Ants(*me);
        WaveSweep(*me, wave, me->transform()->position(), me->transform()->forward(), list, 0.5f, 1.8f);
        me->TimerOpenOnce(0.7f, [me, list] { EndStrike(*me, list); });
    });
}

void WaspEntity::JumpAttack(InsectBaseEntity* target) {
    MonsterBaseEntity::JumpAttack(target);
    StartLeap(*this, target);
    engine::Ref<InsectBaseEntity> victim(target);
    Leap(*this, 5.f, 0.5f, 0.9f, [this, victim] {
        LandingEffect(*this);
        GroupAttack();
        SetAgent(*this, true);
        isAttacking = false;
        TimerOpenOnce(0.3f, [this, victim] {
            InsectBaseEntity* v = victim.Get();
            if (IsHealth() && Alive(v) && !Immune(*v)) Hit(*this, *v, transform(), 1.3f, true);
        });
    });
}

void WaspEntity::GroupAttack() {
    CircleBlow(*this, {transform()->position() + transform()->forward(), 6.25f, 1.3f, true});
}

// ---- beetle ----

void BeatleEntity::OnInit(const framework::UserData& userData) {
    MonsterBaseEntity::OnInit(userData);
    InitSpecies(*this, true, InsectType::Beatle, StrikeSweepDeath(*this),
                {{"Attack", 0.44f, "AttackEvent"},
                 {"Attack", 0.52f, "AttackDamageEvent"},
                 {"HitAttack", 1.1f, "HitAttackEvent"},
                 {"Die", 0.1f, "DieEvent"},
                 {"Die", 1.2f, "DieEvent02"}});
}

void BeatleEntity::OnShow(const framework::UserData& userData) {
    MonsterBaseEntity::OnShow(userData);
    ShowStep(*this);
}

void BeatleEntity::OnDead() {
    Die(*this);
}

void BeatleEntity::AttackEvent(const std::string& text) {
    SlashFrame(*this, text, {0.3f, 0.5f, 0.7f});
}

void BeatleEntity::AttackDamageEvent(const std::string& text) {
    BlowFrame(*this, text, 2.5f, 0.5f);
}

void BeatleEntity::HitAttackEvent(const std::string& text) {
    MonsterBaseEntity::HitAttackEvent(text);
    if (text != "HitAttackEvent") return;
    if (!IsHealth()) {
        isAttacking = false;
        return;
    }
    engine::Ref<BeatleEntity> self(this);
    Wave(*this, 0.6f, {8.f, 8.f, 1.1f}, {0.f, 0.5f, 1.5f}, [self](engine::Transform* wave) {
        BeatleEntity* me = self.Get();
        if (!me) return;
        auto list = Ants(*me);
        WaveSweep(*me, wave, me->transform()->position(), me->transform()->forward(), list, 1.f, 1.8f)
            .OnComplete([self, list] {
                if (BeatleEntity* b = self.Get()) EndStrike(*b, list);
            });
    });
}

void BeatleEntity::JumpAttack(InsectBaseEntity* target) {
    MonsterBaseEntity::JumpAttack(target);
    StartLeap(*this, target);
    Leap(*this, 4.f, 0.35f, 0.f, [this] {
        LandingEffect(*this);
        GroupAttack();
        SetAgent(*this, true);
        isAttacking = false;
    });
}

void BeatleEntity::GroupAttack() {
    Circle c{transform()->position(), 6.25f, 1.3f, true};
    c.immunityFirst = true;
    CircleBlow(*this, c);
}

// ---- locust ----

void LocustEntity::OnInit(const framework::UserData& userData) {
    MonsterBaseEntity::OnInit(userData);
    InitSpecies(*this, true, InsectType::Locust,
                {Bind(*this, &MonsterBaseEntity::AttackEvent),
                 Bind(*this, &MonsterBaseEntity::AttackDamageEvent),
                 Bind(*this, &MonsterBaseEntity::HitAttackEvent), Bind(*this, &MonsterBaseEntity::JumpEvent),
                 Bind(*this, &MonsterBaseEntity::DieEvent), Bind(*this, &MonsterBaseEntity::DieEvent02)},
                {{"Attack", 0.44f, "AttackEvent"},
                 {"Attack", 0.52f, "AttackDamageEvent"},
                 {"HitAttack", 1.02f, "HitAttackEvent"},
                 {"Jump", 0.38f, "JumpEvent"},
                 {"Die", 0.2f, "DieEvent"},
                 {"Die", 1.03f, "DieEvent02"}});
}

void LocustEntity::OnShow(const framework::UserData& userData) {
    MonsterBaseEntity::OnShow(userData);
    ShowStep(*this);
}

// The death event hides the UI.
void LocustEntity::OnDead() {
    Die(*this, false);
}

void LocustEntity::AttackEvent(const std::string& text) {
    SlashFrame(*this, text, SmallSlash);
}

void LocustEntity::AttackDamageEvent(const std::string& text) {
    BlowFrame(*this, text, 2.f, 1.5f);
}

void LocustEntity::HitAttackEvent(const std::string& text) {
    MonsterBaseEntity::HitAttackEvent(text);
    if (text != "HitAttackEvent" || !IsHealth()) return;
    // The wave aims from where the locust stands now, even if it turns before the wave.
    const glm::vec3 p = transform()->position(), f = transform()->forward();
    engine::Ref<LocustEntity> self(this);
    Wave(*this, 0.6f, {7.f, 7.f, 1.f}, {0.f, 0.5f, 1.3f}, [self, p, f](engine::Transform* wave) {
        LocustEntity* me = self.Get();
        if (!me) return;
        auto list = Ants(*me);
        WaveSweep(*me, wave, p, f, list, 0.5f, 2.5f).OnComplete([self, list] {
            if (LocustEntity* l = self.Get()) EndStrike(*l, list);
        });
    });
}

void LocustEntity::JumpAttack(InsectBaseEntity* target) {
    MonsterBaseEntity::JumpAttack(target);
    StartLeap(*this, target);
    HopSpec hop;
    hop.target = engine::Ref<InsectBaseEntity>(target);
    if (target) hop.targetPos = target->transform()->position();
    hop.endWhenSelfDead = true;
    hop.endWhenTargetDead = true;
    hop.onLand = [this] {
        LandingEffect(*this);
        GroupAttack();
        SetAgent(*this, true, false);
        isAttacking = false;
    };
    engine::StartRoutine(this, Hop(this, std::move(hop)));
}

void LocustEntity::GroupAttack() {
    CircleBlow(*this, {transform()->position(), 6.25f, 2.5f, true});
}

// ---- spider ----

void SpiderMEntity::OnInit(const framework::UserData& userData) {
    MonsterBaseEntity::OnInit(userData);
    InitSpecies(*this, true, InsectType::Spider,
                {Bind(*this, &MonsterBaseEntity::AttackEvent),
                 Bind(*this, &MonsterBaseEntity::AttackDamageEvent),
                 Bind(*this, &MonsterBaseEntity::HitAttackEvent), Bind(*this, &MonsterBaseEntity::JumpEvent),
                 Bind(*this, &MonsterBaseEntity::DieEvent), Bind(*this, &MonsterBaseEntity::DieEvent02)},
                {{"Attack", 0.44f, "AttackEvent"},
                 {"Attack", 0.52f, "AttackDamageEvent"},
                 {"HitAttack", 1.1f, "HitAttackEvent"},
                 {"Jump", 0.5f, "JumpEvent"},
                 {"Die", 0.1f, "DieEvent"},
                 {"Die", 1.03f, "DieEvent02"}});
}

void SpiderMEntity::OnShow(const framework::UserData& userData) {
    MonsterBaseEntity::OnShow(userData);
    ShowStep(*this);
}

void SpiderMEntity::OnDead() {
    Die(*this);
}

void SpiderMEntity::FightFinish(SceneType sceneType) {
    MonsterBaseEntity::FightFinish(sceneType);
    HideEffect();
}

void SpiderMEntity::AttackEvent(const std::string& text) {
    SlashFrame(*this, text, SmallSlash);
}

void SpiderMEntity::AttackDamageEvent(const std::string& text) {
    BlowFrame(*this, text, 2.f, 0.5f);
}

void SpiderMEntity::HitAttackEvent(const std::string& text) {
    MonsterBaseEntity::HitAttackEvent(text);
    if (text != "HitAttackEvent") return;
    if (!IsHealth()) {
        isAttacking = false;
        return;
    }
    engine::Ref<SpiderMEntity> self(this);
    Wave(*this, 0.62f, {8.f, 8.f, 1.1f}, {0.f, 0.5f, 1.5f}, [self](engine::Transform* wave) {
        SpiderMEntity* me = self.Get();
        if (!me) return;
        auto list = Ants(*me);
        const glm::vec3 p = me->transform()->position(), f = me->transform()->forward();
        // The wave itself is the attacker of record.
        Sweep(*me, list, {wave, wave, wave, p + 2.f * f, 0.6f, 0.7f, 1.8f, false});
        me->TimerOpenOnce(0.75f, [me, list] { EndStrike(*me, list); });
    });
}

void SpiderMEntity::JumpAttack(InsectBaseEntity* target) {
    MonsterBaseEntity::JumpAttack(target);
    ResetTrigger("IsTgHit");
    PlayAnimationTrigger("IsTgJump");
    SetAgent(*this, false, true);
}

void SpiderMEntity::JumpEvent(const std::string& text) {
    if (text != "JumpEvent") return;
    PlaySound(10001, transform()->position());
    engine::Ref<SpiderMEntity> self(this);
    const int serial = ShowEntity(60006, 3.f, [self](engine::Transform* ball) {
        SpiderMEntity* me = self.Get();
        if (!me) return;
        ball->SetLocalScale(glm::vec3(0.1f));
        ball->SetPosition(me->transform()->position() + glm::vec3(0.f, 2.f, 0.5f));
        platform::Tweens::Scale(ball, 3.f, 1.f);
        engine::Ref<engine::Transform> ballRef(ball);
        auto land = [self, ballRef] {
            SpiderMEntity* s = self.Get();
            engine::Transform* b = ballRef.Get();
            if (!s) return;
            if (b) s->GroupAttack(b);
            SetAgent(*s, true, false);
            s->isAttacking = false;
        };
        InsectBaseEntity* target = me->beAttacker.Get();
        if (!target) {
            land();
            return;
        }
        const glm::vec3 tp = target->transform()->position();
        ball->LookAt(tp);
        const glm::vec3 d = tp - me->transform()->position();
        const glm::vec3 n = glm::dot(d, d) > 0.f ? glm::normalize(d) : glm::vec3(0.f, 0.f, 1.f);
        const float h = ball->position().y;
        platform::Tweens::Sequence()
            .Insert(0.f, platform::Tweens::Move(ball, {tp.x - n.x, h - n.y, tp.z - n.z}, 1.f))
            .Insert(0.f, platform::Tweens::MoveY(ball, h + 0.5f, 0.5f).Ease(platform::Ease::OutCubic))
            .Insert(0.5f, platform::Tweens::MoveY(ball, tp.y, 0.5f).Ease(platform::Ease::InQuart))
            .OnComplete(land)
            .Target(ball);
    });
    // Kept so that the end of the fight takes a ball still in flight away.
    if (serial) effectList.push_back(serial);
}

void SpiderMEntity::GroupAttack(engine::Transform* ball) {
    const glm::vec3 centre = ball->position() + ball->forward();
    Pass(Ants(*this), [&](InsectBaseEntity& u) {
        if (Immune(u)) return;
        const glm::vec3 d = u.transform()->position() - centre;
        if (glm::dot(d, d) >= 6.25f) return;
        // The binding comes first, so a unit the hit kills was still bound.
        if (u.m_FightBuff) u.m_FightBuff->AddBuff(1200, 1);
        Hit(*this, u, ball, 0.f, true);
    });
}

void SpiderMEntity::HideEffect() {
    auto* entities = framework::Svc<framework::EntityService>();
    for (int serial : effectList) {
        framework::Entity* e = entities ? entities->GetEntity(serial) : nullptr;
        if (!e) continue;
        // A ball in flight binds nobody once the fight is over.
        platform::Tweens::KillTarget(e->transform());
        EntityExtension::HideEntity(*entities, e->Logic());
    }
    effectList.clear();
}

// ---- waterbug ----

void WaterbugEntity::OnInit(const framework::UserData& userData) {
    MonsterBaseEntity::OnInit(userData);
    InitSpecies(
        *this, true, InsectType::Waterbug,
        {Bind(*this, &MonsterBaseEntity::AttackEvent), Bind(*this, &MonsterBaseEntity::AttackDamageEvent),
         [this](const std::string& text) { PickUp(text); }, Bind(*this, &MonsterBaseEntity::HitAttackEvent),
         Bind(*this, &MonsterBaseEntity::DieEvent), Bind(*this, &MonsterBaseEntity::DieEvent02)},
        {{"Attack01", 0.5f, "PickUp"},
         {"Attack", 0.44f, "AttackEvent"},
         {"Attack", 0.5f, "AttackDamageEvent"},
         {"HitAttack", 0.07f, "HitAttackEvent"},
         {"Die", 0.1f, "DieEvent"},
         {"Die", 1.3f, "DieEvent02"}});
}

void WaterbugEntity::OnShow(const framework::UserData& userData) {
    MonsterBaseEntity::OnShow(userData);
    ShowStep(*this, false);
}

void WaterbugEntity::Attack(InsectBaseEntity* target) {
    isAttacking = true;
    beAttacker = target;
    Face(*this, target);
    bool skill = false;
    if (CanSkillAttack()) {
        skill = true;
        preAttackType = AttackType::Jump;
        m_Rage = 0.f;
        if (engine::Rng::Int(0, 100) > 59)
            JumpAttack(target);
        else
            HitAttack(target);
        FireEvent<RageChangeEventArgs>(this, engine::Ref<InsectBaseEntity>(this));
    } else {
        preAttackType = AttackType::Attack;
        if (engine::Rng::Int(0, 100) > 49)
            NormalAttack(target);
        else
            PickUp(target);
    }
    FireEvent<InsectAttackEventArgs>(this, skill, GetCampType(), m_OwnerCtr);
}

void WaterbugEntity::OnDead() {
    Die(*this);
}

void WaterbugEntity::AttackEvent(const std::string& text) {
    SlashFrame(*this, text, SmallSlash);
}

void WaterbugEntity::AttackDamageEvent(const std::string& text) {
    BlowFrame(*this, text, 2.f, 1.5f);
}

void WaterbugEntity::PickUp(InsectBaseEntity* target) {
    (void)target;
    ResetTriggers(*this, {"IsTgHit", "IsTgAttack01", "IsTgHitAttack"});
    PlayAnimationTrigger("IsTgAttack01");
}

void WaterbugEntity::PickUp(const std::string& text) {
    if (text != "PickUp") return;
    InsectBaseEntity* target = beAttacker.Get();
    if (IsHealth() && Alive(target) &&
        glm::distance(transform()->position(), target->transform()->position()) <
            bodyRadius + target->bodyRadius + 1.f &&
        !Immune(*target)) {
        const bool crit = m_FightBuff && m_FightBuff->IsCrit();
        Hit(*this, *target, transform(), 0.5f, false, 1.f, crit);
        EffectAt(60011, 3.f, target->transform()->position() - 0.5f * transform()->forward());
        if (GetCampType() == CampType::Player) Port<IBattleModes>::Get().Spatter(*this);
    }
    isAttacking = false;
}

void WaterbugEntity::HitAttackEvent(const std::string& text) {
    MonsterBaseEntity::HitAttackEvent(text);
    if (text != "HitAttackEvent") return;
    if (!IsHealth()) {
        isAttacking = false;
        return;
    }
    Wave(*this, 0.6f, {8.f, 8.f, 1.1f}, {0.f, 0.5f, 1.5f}, {});
    auto list = Ants(*this);
    engine::Transform* t = transform();
    Sweep(*this, list, {t, t, t, t->position() + 2.f * t->forward(), 0.6f, 0.5f, 1.8f, true});
    TimerOpenOnce(1.f, [this, list] { EndStrike(*this, list); });
}

void WaterbugEntity::JumpAttack(InsectBaseEntity* target) {
    MonsterBaseEntity::JumpAttack(target);
    StartLeap(*this, target);
    HopSpec hop;
    hop.target = engine::Ref<InsectBaseEntity>(target);
    // The target's last known place, should its handle go during the leap.
    hop.targetPos = target ? target->transform()->position() : transform()->position();
    hop.ground = HopSpec::Ground::Facing;
    hop.groundSpeed = GroundDistance(transform(), hop.targetPos) / 1.15f;
    hop.snapToTarget = true;
    hop.onLand = [this] {
        LandingEffect(*this);
        GroupAttack();
        SetAgent(*this, true, false);
        isAttacking = false;
    };
    engine::StartRoutine(this, Hop(this, std::move(hop)));
}

void WaterbugEntity::GroupAttack() {
    CircleBlow(*this, {transform()->position() + transform()->forward(), 6.25f, 1.3f, true, 1.5f});
}

// ---- stick insect ----

void StickEntity::OnInit(const framework::UserData& userData) {
    MonsterBaseEntity::OnInit(userData);
    InitSpecies(*this, true, InsectType::Stick, StrikeSweepDeath(*this),
                {{"Attack", 1.f, "AttackEvent"},
                 {"Attack", 1.05f, "AttackDamageEvent"},
                 {"HitAttack", 0.18f, "HitAttackEvent"},
                 {"Die", 0.18f, "DieEvent"},
                 {"Die", 0.8f, "DieEvent02"}});
}

void StickEntity::OnShow(const framework::UserData& userData) {
    MonsterBaseEntity::OnShow(userData);
    ShowStep(*this);
}

void StickEntity::OnDead() {
    Die(*this);
}

void StickEntity::JumpAttack(InsectBaseEntity* target) {
    HitAttack(target);
}

void StickEntity::AttackEvent(const std::string& text) {
    MonsterBaseEntity::AttackEvent(text);
    if (text != "AttackEvent") return;
    if (!IsHealth()) {
        isAttacking = false;
        return;
    }
    Wave(*this, 0.6f, {8.f, 8.f, 1.1f}, {0.f, 0.5f, 2.4f}, {});
    auto list = Ants(*this);
    engine::Transform* t = transform();
    SweepSpec s{t, t, t, t->position() + 2.f * t->forward(), 0.6f, 1.f, 1.8f, true};
    s.logLine = ">>>>>>普通攻击";
    Sweep(*this, list, s);
    TimerOpenOnce(1.f, [this, list] { EndStrike(*this, list); });
}

void StickEntity::AttackDamageEvent(const std::string& text) {
    BlowFrame(*this, text, 2.f, 0.5f);
}

void StickEntity::HitAttackEvent(const std::string& text) {
    MonsterBaseEntity::HitAttackEvent(text);
    if (text != "HitAttackEvent") return;
    EffectAt(47013, 0.2f, transform()->position());
    GroupAttack();
    SetAgent(*this, true);
    isAttacking = false;
}

void StickEntity::GroupAttack() {
    Circle c{transform()->position(), 12.25f, 1.3f, true};
    c.immunityFirst = true;
    CircleBlow(*this, c);
}

} // namespace Moru
