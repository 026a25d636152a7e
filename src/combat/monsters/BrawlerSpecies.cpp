/*
 * Fights for the brawler species from one constant row of data each: clip timings, slash, close
 * blow, sweep, leap and landing. The constructors hand the row to BrawlerEntity, whose shared
 * moves read it through m_Row, so several species differ in numbers alone. An attack starts a clip
 * or a leap, clip events or landing callbacks do the striking, and the attack is over once
 * isAttacking is cleared or EndStrike has run. Leaps turn the navigation agent off and must turn
 * it on again when they land. The spider, waterbug and stick insect override the moves that a row
 * cannot describe.
 */
#include "combat/monsters/BrawlerSpecies.h"

#include <cstdint>
#include <optional>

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

// Rows live as long as the program, which lets timers and tweens hold references into them. The
// designated initialisers below must follow the order of these fields, and the sweeps are filled
// by position, so a field put in the middle of Sweep shifts the values after it.
struct BrawlerRow {
    // The slash effect 45018 (2 s) made a child of the brawler on "AttackEvent".
    struct Slash {
        glm::vec3 pos, euler, scale;
        bool endsAttack; // the swing is over with the slash
    };
    // The close blow on "AttackDamageEvent": a target nearer than range.
    struct Blow {
        float range, hop;
    };
    // The sweep: the wave effect 45014 made a child of the brawler, and what it strikes
    // over 0.6 s inside a rectangle 1 ahead and halfWidth aside.
    struct Sweep {
        enum class Carrier : uint8_t {
            Wave,        // the wave moves to 2 ahead of where the brawler stands when it is shown
            WaveAtEvent, // the same, aimed from where the brawler stood at the event
            Body,        // the brawler itself charges 2 ahead; the wave only rides along
        };
        float waveLife;
        glm::vec3 wavePos, waveScale;
        Carrier carrier;
        bool waveStrikes; // the wave, not the brawler, is the attacker of record
        float halfWidth, hop;
        bool skill;
        // The end, on the brawler's timer from the wave's showing (a body charge: from the
        // event); 0: when the move completes.
        float endAfter;
        bool clearStopped = false;
        bool deadEndsAttack = true; // a dead brawler at the event ends its attack; else nothing
        const char* logLine = nullptr;
    };
    struct Leap {
        enum class Kind : uint8_t {
            Own,  // the species' own skill
            Rise, // straight up and back down where it rose
            Hop,  // the ballistic hop, per frame
        };
        // A row that names no leap keeps Own, and BrawlerEntity::JumpAttack then stops after the
        // base call. The spider and stick insect rows rely on this.
        Kind kind = Kind::Own;
        float rise = 0.f, up = 0.f, hover = 0.f; // Rise: up by rise in `up` s, a wait, down in `up` s
        bool onTarget = false;                   // put onto the target as it lands
        // Empty means no second strike at all; a value of 0 would still strike, with a hop of 0.
        std::optional<float> followUpHop{};      // Rise: a skill strike on the target 0.3 s after
        bool facing = false;                     // Hop: moves along its facing to come down at the target
        bool endsWithLife = false;               // Hop: ends when the brawler or its target dies
    };
    // The landing blow: a circle around the brawler or 1 ahead of it.
    struct Landing {
        bool ahead;
        // Rows leave the centre empty, because GroupAttack fills it in from where the brawler
        // stands at that moment.
        Circle circle;
    };

    InsectType type;
    std::vector<ClipHandler> (*handlers)(MonsterBaseEntity&);
    std::vector<ClipRow> clips;
    bool showEnablesTree = true; // false where the base show has already enabled it
    bool deathHidesUI = true;    // false where "DieEvent" hides it
    Slash slash{};
    Blow blow{};
    Sweep sweep{};
    Leap leap{};
    Landing landing{};
};

namespace {

using BrawlerCarrier = BrawlerRow::Sweep::Carrier;
using BrawlerLeap = BrawlerRow::Leap::Kind;

// These shared values stand above the rows that copy them, since objects at namespace scope in one
// source file are initialised in the order of their definitions.
const glm::vec3 BrawlerSlashPos{0.f, 0.7f, 0.7f};
const glm::vec3 BrawlerSlashEuler{0.f, -90.f, 70.f};
const glm::vec3 SmallSlash{0.2f, 0.2f, 0.2f};
const glm::vec3 WidePos{0.f, 0.5f, 1.5f};
const glm::vec3 WideWave{8.f, 8.f, 1.1f};

// For species whose clips carry a "JumpEvent". The pointers name base methods, but a call through
// a pointer to a virtual method still reaches the override of the actual species.
std::vector<ClipHandler> StrikeSweepJumpDeath(MonsterBaseEntity& m) {
    return {Bind(m, &MonsterBaseEntity::AttackEvent),    Bind(m, &MonsterBaseEntity::AttackDamageEvent),
            Bind(m, &MonsterBaseEntity::HitAttackEvent), Bind(m, &MonsterBaseEntity::JumpEvent),
            Bind(m, &MonsterBaseEntity::DieEvent),       Bind(m, &MonsterBaseEntity::DieEvent02)};
}

std::vector<ClipHandler> StrikeBiteSweepDeath(MonsterBaseEntity& m) {
    // The cast is unchecked, so this list may be used only in the waterbug's row; with another
    // species the behaviour would be undefined. It is needed because PickUp is not a method of the
    // base.
    auto& bug = static_cast<WaterbugEntity&>(m);
    return {Bind(m, &MonsterBaseEntity::AttackEvent),
            Bind(m, &MonsterBaseEntity::AttackDamageEvent),
            [&bug](const std::string& text) { bug.PickUp(text); },
            Bind(m, &MonsterBaseEntity::HitAttackEvent),
            Bind(m, &MonsterBaseEntity::DieEvent),
            Bind(m, &MonsterBaseEntity::DieEvent02)};
}

// The leap takes 0.5 s up and 0.5 s down with no wait between. The sweep ends 0.8 s after the wave
// is shown, which is 0.2 s after its 0.6 s move.
const BrawlerRow MantisRow{
    .type = InsectType::Mantis,
    .handlers = StrikeSweepDeath,
    .clips = {{"Attack", 0.44f, "AttackEvent"},
              {"Attack", 0.52f, "AttackDamageEvent"},
              {"HitAttack", 1.1f, "HitAttackEvent"},
              {"Die", 0.1f, "DieEvent"},
              {"Die", 1.3f, "DieEvent02"}},
    .slash = {{0.f, 1.3f, 1.4f}, {-35.f, -80.f, 45.f}, {0.3f, 0.5f, 0.7f}, true},
    .blow = {2.5f, 0.5f},
    .sweep = {0.6f,
              {0.f, 1.5f, 2.2f},
              {12.f, 22.f, 2.f},
              BrawlerCarrier::Wave,
              false,
              0.6f,
              1.8f,
              false,
              0.8f,
              true,
              false},
    .leap = {.kind = BrawlerLeap::Rise, .rise = 5.f, .up = 0.5f, .onTarget = true},
    .landing = {true, {{}, 6.25f, 0.f, true}},
};

// The slash at 0.44 does not end the attack here; the close blow at 0.5 does. The leap lasts 0.5 +
// 0.9 + 0.5 = 1.9 s, and the follow-up strike comes 0.3 s later, at 2.2 s.
const BrawlerRow WaspRow{
    .type = InsectType::Wasp,
    .handlers = StrikeSweepDeath,
    .clips = {{"Attack", 0.44f, "AttackEvent"},
              {"Attack", 0.5f, "AttackDamageEvent"},
              {"HitAttack", 1.1f, "HitAttackEvent"},
              {"Die", 0.1f, "DieEvent"},
              {"Die", 1.3f, "DieEvent02"}},
    .slash = {BrawlerSlashPos, BrawlerSlashEuler, SmallSlash, false},
    .blow = {2.f, 0.5f},
    .sweep = {0.6f, WidePos, WideWave, BrawlerCarrier::Wave, false, 0.5f, 1.8f, true, 0.7f},
    .leap = {.kind = BrawlerLeap::Rise, .rise = 5.f, .up = 0.5f, .hover = 0.9f, .followUpHop = 1.3f},
    .landing = {true, {{}, 6.25f, 1.3f, true}},
};

// With endAfter at 0 the sweep ends when the wave's 0.6 s move completes. The leap is the shorter
// kind of Rise: 0.35 s each way, 0.7 s in all.
const BrawlerRow BeatleRow{
    .type = InsectType::Beatle,
    .handlers = StrikeSweepDeath,
    .clips = {{"Attack", 0.44f, "AttackEvent"},
              {"Attack", 0.52f, "AttackDamageEvent"},
              {"HitAttack", 1.1f, "HitAttackEvent"},
              {"Die", 0.1f, "DieEvent"},
              {"Die", 1.2f, "DieEvent02"}},
    .slash = {BrawlerSlashPos, BrawlerSlashEuler, {0.3f, 0.5f, 0.7f}, true},
    .blow = {2.5f, 0.5f},
    .sweep = {0.6f, WidePos, WideWave, BrawlerCarrier::Wave, false, 1.f, 1.8f, true, 0.f},
    .leap = {.kind = BrawlerLeap::Rise, .rise = 4.f, .up = 0.35f},
    .landing = {false, {{}, 6.25f, 1.3f, true, 1.f, true}},
};

const BrawlerRow LocustRow{
    .type = InsectType::Locust,
    .handlers = StrikeSweepJumpDeath,
    .clips = {{"Attack", 0.44f, "AttackEvent"},
              {"Attack", 0.52f, "AttackDamageEvent"},
              {"HitAttack", 1.02f, "HitAttackEvent"},
              {"Jump", 0.38f, "JumpEvent"},
              {"Die", 0.2f, "DieEvent"},
              {"Die", 1.03f, "DieEvent02"}},
    .deathHidesUI = false,
    .slash = {BrawlerSlashPos, BrawlerSlashEuler, SmallSlash, true},
    .blow = {2.f, 1.5f},
    .sweep = {0.6f,
              {0.f, 0.5f, 1.3f},
              {7.f, 7.f, 1.f},
              BrawlerCarrier::WaveAtEvent,
              false,
              0.5f,
              2.5f,
              true,
              0.f,
              false,
              false},
    .leap = {.kind = BrawlerLeap::Hop, .endsWithLife = true},
    .landing = {false, {{}, 6.25f, 2.5f, true}},
};

// Leap and landing stay at their defaults because the spider throws a ball instead. The wave is
// the attacker of record, and its life of 0.62 s just outlasts the 0.6 s move, so it is there for
// the whole sweep.
const BrawlerRow SpiderRow{
    .type = InsectType::Spider,
    .handlers = StrikeSweepJumpDeath,
    .clips = {{"Attack", 0.44f, "AttackEvent"},
              {"Attack", 0.52f, "AttackDamageEvent"},
              {"HitAttack", 1.1f, "HitAttackEvent"},
              {"Jump", 0.5f, "JumpEvent"},
              {"Die", 0.1f, "DieEvent"},
              {"Die", 1.03f, "DieEvent02"}},
    .slash = {BrawlerSlashPos, BrawlerSlashEuler, SmallSlash, true},
    .blow = {2.f, 0.5f},
    .sweep = {0.62f, WidePos, WideWave, BrawlerCarrier::Wave, true, 0.7f, 1.8f, false, 0.75f},
};

// Attack01 is the clip of the extra bite, whose "PickUp" event does the damage. The sweep is a
// body charge, so its end at 1 s is counted from the event and leaves 0.4 s after the charge.
const BrawlerRow WaterbugRow{
    .type = InsectType::Waterbug,
    .handlers = StrikeBiteSweepDeath,
    .clips = {{"Attack01", 0.5f, "PickUp"},
              {"Attack", 0.44f, "AttackEvent"},
              {"Attack", 0.5f, "AttackDamageEvent"},
              {"HitAttack", 0.07f, "HitAttackEvent"},
              {"Die", 0.1f, "DieEvent"},
              {"Die", 1.3f, "DieEvent02"}},
    .showEnablesTree = false,
    .slash = {BrawlerSlashPos, BrawlerSlashEuler, SmallSlash, true},
    .blow = {2.f, 1.5f},
    .sweep = {0.6f, WidePos, WideWave, BrawlerCarrier::Body, false, 0.5f, 1.8f, true, 1.f},
    .leap = {.kind = BrawlerLeap::Hop, .onTarget = true, .facing = true},
    .landing = {true, {{}, 6.25f, 1.3f, true, 1.5f}},
};

// The stick insect's sweep is the body charge of its normal attack.
const BrawlerRow StickRow{
    .type = InsectType::Stick,
    .handlers = StrikeSweepDeath,
    .clips = {{"Attack", 1.f, "AttackEvent"},
              {"Attack", 1.05f, "AttackDamageEvent"},
              {"HitAttack", 0.18f, "HitAttackEvent"},
              {"Die", 0.18f, "DieEvent"},
              {"Die", 0.8f, "DieEvent02"}},
    .blow = {2.f, 0.5f},
    .sweep = {0.6f,
              {0.f, 0.5f, 2.4f},
              WideWave,
              BrawlerCarrier::Body,
              false,
              1.f,
              1.8f,
              true,
              1.f,
              false,
              true,
              ">>>>>>普通攻击"},
    .landing = {false, {{}, 12.25f, 1.3f, true, 1.f, true}},
};

} // namespace

// ---- the moves every brawler shares ----

void BrawlerEntity::OnInit(const framework::UserData& userData) {
    MonsterBaseEntity::OnInit(userData);
    // The row was set by the constructor, so it is ready here. The handlers are built for each
    // entity because they are bound to that one object.
    InitSpecies(*this, true, m_Row->type, m_Row->handlers(*this), m_Row->clips);
}

void BrawlerEntity::OnShow(const framework::UserData& userData) {
    MonsterBaseEntity::OnShow(userData);
    ShowStep(*this, m_Row->showEnablesTree);
}

void BrawlerEntity::OnDead() {
    Die(*this, m_Row->deathHidesUI);
}

void BrawlerEntity::AttackEvent(const std::string& text) {
    MonsterBaseEntity::AttackEvent(text);
    if (text != "AttackEvent") return;
    const BrawlerRow::Slash& s = m_Row->slash;
    AttachEffect(*this, 45018, 2.f, s.pos, s.euler, s.scale);
    if (s.endsAttack) isAttacking = false;
}

void BrawlerEntity::AttackDamageEvent(const std::string& text) {
    if (text != "AttackDamageEvent") return;
    CloseBlow(*this, m_Row->blow.range, m_Row->blow.hop);
    // Cleared whether or not a target was near enough, so a missed blow cannot leave the brawler
    // stuck in its attack.
    isAttacking = false;
}

void BrawlerEntity::HitAttackEvent(const std::string& text) {
    MonsterBaseEntity::HitAttackEvent(text);
    if (text == "HitAttackEvent") SweepMove();
}

// Serves "HitAttackEvent" for most brawlers and "AttackEvent" for the stick insect. A Body sweep
// starts at once, while a wave sweep starts only when the effect has been shown and its callback
// runs.
void BrawlerEntity::SweepMove() {
    const BrawlerRow::Sweep& s = m_Row->sweep;
    if (!IsHealth()) {
        if (s.deadEndsAttack) isAttacking = false;
        return;
    }
    const bool clear = s.clearStopped;
    if (s.carrier == BrawlerCarrier::Body) {
        AttachEffect(*this, 45014, s.waveLife, s.wavePos, glm::vec3(0.f), s.waveScale);
        auto list = Ants(*this);
        engine::Transform* t = transform();
        SweepSpec spec{t, t, t, t->position() + 2.f * t->forward(), 0.6f, s.halfWidth, s.hop, s.skill};
        spec.logLine = s.logLine;
        Sweep(*this, list, spec);
        // A Body row needs its own endAfter, as this branch does not fall back on the completion
        // of the move. The list given to Sweep goes to EndStrike too, so both work on the same
        // units.
        TimerOpenOnce(s.endAfter, [this, list, clear] { EndStrike(*this, list, clear); });
        return;
    }
    const bool atEvent = s.carrier == BrawlerCarrier::WaveAtEvent;
    // Taken now because the brawler may have moved before the wave is shown. Facing +z, at the
    // origin for the event and at (1, 0, 0) for the showing, WaveAtEvent aims at (0, 0, 2) and
    // Wave at (1, 0, 2).
    const glm::vec3 eventPos = transform()->position(), eventFacing = transform()->forward();
    engine::Ref<BrawlerEntity> self(this);
    AttachEffect(*this, 45014, s.waveLife, s.wavePos, glm::vec3(0.f), s.waveScale,
                 [self, &s, clear, atEvent, eventPos, eventFacing](engine::Transform* wave) {
                     // The brawler can be gone by the time the effect appears, so it is reached
                     // through the handle. The captured s needs no such check, being part of a
                     // constant row.
                     BrawlerEntity* me = self.Get();
                     if (!me) return;
                     auto list = Ants(*me);
                     const glm::vec3 p = atEvent ? eventPos : me->transform()->position();
                     const glm::vec3 f = atEvent ? eventFacing : me->transform()->forward();
                     engine::Transform* from = s.waveStrikes ? wave : me->transform();
                     platform::Tween move =
                         Sweep(*me, list, {wave, wave, from, p + 2.f * f, 0.6f, s.halfWidth, s.hop, s.skill});
                     // Just one of the two ends is set up. With 0.75 the strike ends 0.15 s after
                     // the 0.6 s move; with 0 it ends with the move itself, where the handle is
                     // tested again.
                     if (s.endAfter > 0.f)
                         me->TimerOpenOnce(s.endAfter, [me, list, clear] { EndStrike(*me, list, clear); });
                     else
                         move.OnComplete([self, list, clear] {
                             if (BrawlerEntity* b = self.Get()) EndStrike(*b, list, clear);
                         });
                 });
}

// Starts the leap and returns; the blow, the agent and the end of the attack are left to the
// landing callback. The base call runs for Own as well.
void BrawlerEntity::JumpAttack(InsectBaseEntity* target) {
    MonsterBaseEntity::JumpAttack(target);
    const BrawlerRow::Leap& leap = m_Row->leap;
    if (leap.kind == BrawlerLeap::Own) return;
    Face(*this, target);
    ResetTrigger("IsTgHit");
    PlayAnimationTrigger("IsTgJump");
    isAttacking = true;
    SetAgent(*this, false);
    // The target may die or vanish before the landing, so the callbacks keep a handle and look it
    // up again.
    engine::Ref<InsectBaseEntity> victim(target);
    if (leap.kind == BrawlerLeap::Hop) {
        HopSpec hop;
        hop.target = victim;
        // The target's last known place, should its handle go during the hop.
        hop.targetPos = target ? target->transform()->position() : transform()->position();
        if (leap.facing) {
            hop.ground = HopSpec::Ground::Facing;
            // Sets the pace so that the distance is covered in 1.15 s: a target 4.6 away gives a
            // speed of 4.
            hop.groundSpeed = GroundDistance(transform(), hop.targetPos) / 1.15f;
        }
        hop.snapToTarget = leap.onTarget;
        hop.endWhenSelfDead = hop.endWhenTargetDead = leap.endsWithLife;
        hop.onLand = [this] {
            LandingEffect(*this);
            GroupAttack();
            SetAgent(*this, true, false);
            isAttacking = false;
        };
        engine::StartRoutine(this, Hop(this, std::move(hop)));
        return;
    }
    engine::Transform* t = transform();
    // The starting height is kept so that the way down ends where the way up began: from 1 with a
    // rise of 5 the brawler goes to 6 and back to 1.
    const float y = t->position().y;
    auto seq = platform::Tweens::Sequence();
    seq.Append(platform::Tweens::MoveY(t, y + leap.rise, leap.up).Ease(platform::Ease::OutSine));
    if (leap.hover > 0.f) seq.AppendWait(leap.hover);
    seq.Append(platform::Tweens::MoveY(t, y, leap.up).Ease(platform::Ease::InSine));
    seq.OnComplete([this, victim, &leap] {
           LandingEffect(*this, 45013, false);
           // Done before GroupAttack, which centres its circle on the brawler's position; the
           // other way round the blow would fall where the leap began.
           if (InsectBaseEntity* v = victim.Get(); v && leap.onTarget)
               transform()->SetPosition(v->transform()->position());
           ShakeCamera();
           GroupAttack();
           SetAgent(*this, true);
           isAttacking = false;
           if (!leap.followUpHop) return;
           TimerOpenOnce(0.3f, [this, victim, hop = *leap.followUpHop] {
               InsectBaseEntity* v = victim.Get();
               // Tested afresh after the 0.3 s, since the landing blow may have killed the victim
               // and the brawler may have died meanwhile.
               if (IsHealth() && Alive(v) && !Immune(*v)) Hit(*this, *v, transform(), hop, true);
           });
       })
        .Target(t);
}

void BrawlerEntity::GroupAttack() {
    // Works on a copy, as the row is constant and shared by the whole species. A brawler at (2, 0,
    // 0) facing +z strikes around (2, 0, 1) with ahead set, and around (2, 0, 0) without it.
    Circle c = m_Row->landing.circle;
    c.centre = transform()->position();
    if (m_Row->landing.ahead) c.centre += transform()->forward();
    CircleBlow(*this, c);
}

MantisEntity::MantisEntity() : ComponentT(MantisRow) {}
WaspEntity::WaspEntity() : ComponentT(WaspRow) {}
BeatleEntity::BeatleEntity() : ComponentT(BeatleRow) {}
LocustEntity::LocustEntity() : ComponentT(LocustRow) {}

// ---- spider ----

SpiderMEntity::SpiderMEntity() : ComponentT(SpiderRow) {}

void SpiderMEntity::FightFinish(SceneType sceneType) {
    MonsterBaseEntity::FightFinish(sceneType);
    HideEffect();
}

// Only starts the clip and stops the agent. The ball is thrown later by JumpEvent, which takes its
// target from beAttacker and not from this argument.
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
    // The callback sets the ball 2 above the spider and grows it from 0.1 to 3 during its one
    // second of flight. Its life of 3 s leaves room for the landing.
    const int serial = ShowEntity(60006, 3.f, [self](engine::Transform* ball) {
        SpiderMEntity* me = self.Get();
        if (!me) return;
        ball->SetLocalScale(glm::vec3(0.1f));
        ball->SetPosition(me->transform()->position() + glm::vec3(0.f, 2.f, 0.5f));
        platform::Tweens::Scale(ball, 3.f, 1.f);
        engine::Ref<engine::Transform> ballRef(ball);
        // Shared by the normal landing and the case without a target. The agent and isAttacking
        // are restored even if the ball has gone, so the spider can act again; only the blow needs
        // the ball.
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
        // Normalising a zero vector would give NaN positions, so a target on the very spot of the
        // spider gets a fixed direction.
        const glm::vec3 n = glm::dot(d, d) > 0.f ? glm::normalize(d) : glm::vec3(0.f, 0.f, 1.f);
        const float h = ball->position().y;
        // The flight stops one unit short of the target: from the origin to (0, 0, 5) it ends at z
        // 4. The height is driven by the two MoveY steps, from 2 up to 2.5 and then down to the
        // target's height.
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
    // One unit ahead of the ball makes up for the flight stopping short. In the same example the
    // ball faces slightly downwards and the centre comes to about (0, -0.4, 4.9), close to the
    // target.
    const glm::vec3 centre = ball->position() + ball->forward();
    Pass(Ants(*this), [&](InsectBaseEntity& u) {
        if (Immune(u)) return;
        const glm::vec3 d = u.transform()->position() - centre;
        // Compares squared distances, so the radius is 2.5 and a unit exactly that far away is not
        // hit.
        if (glm::dot(d, d) >= 6.25f) return;
        // The binding comes first, so a unit the hit kills was still bound.
        if (u.m_FightBuff) u.m_FightBuff->AddBuff(1200, 1);
        Hit(*this, u, ball, 0.f, true);
    });
}

void SpiderMEntity::HideEffect() {
    auto* entities = framework::Svc<framework::EntityService>();
    // Landing does not take a serial out of the list, so some may belong to balls that are already
    // gone; those give no entity and are skipped.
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

WaterbugEntity::WaterbugEntity() : ComponentT(WaterbugRow) {}

void WaterbugEntity::Attack(InsectBaseEntity* target) {
    isAttacking = true;
    // Kept because the bite lands later, from a clip event that carries only a text and looks the
    // target up here.
    beAttacker = target;
    Face(*this, target);
    bool skill = false;
    if (CanSkillAttack()) {
        skill = true;
        preAttackType = AttackType::Jump;
        m_Rage = 0.f;
        // Draws above 59 leap and the rest sweep, about 40 to 60. The rage is already 0 when its
        // event is fired below, so listeners that read it see the new value.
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

// Starts the bite's clip only; the overload taking a text does the damage. Stale triggers are
// reset first, the bite's own included, so that none left over sets off another clip.
void WaterbugEntity::PickUp(InsectBaseEntity* target) {
    (void)target;
    ResetTriggers(*this, {"IsTgHit", "IsTgAttack01", "IsTgHitAttack"});
    PlayAnimationTrigger("IsTgAttack01");
}

void WaterbugEntity::PickUp(const std::string& text) {
    if (text != "PickUp") return;
    InsectBaseEntity* target = beAttacker.Get();
    // Alive is tested before the target is used, as the handle may be empty by now. The reach is
    // measured between centres: radii of 0.5 and 0.4 allow anything under 1.9.
    if (IsHealth() && Alive(target) &&
        glm::distance(transform()->position(), target->transform()->position()) <
            bodyRadius + target->bodyRadius + 1.f &&
        !Immune(*target)) {
        const bool crit = m_FightBuff && m_FightBuff->IsCrit();
        Hit(*this, *target, transform(), 0.5f, false, 1.f, crit);
        EffectAt(60011, 3.f, target->transform()->position() - 0.5f * transform()->forward());
        if (GetCampType() == CampType::Player) Port<IBattleModes>::Get().Spatter(*this);
    }
    // Outside the test, so a bite that misses or meets an immune target still ends the attack.
    isAttacking = false;
}

// ---- stick insect ----

StickEntity::StickEntity() : ComponentT(StickRow) {}

// The stick insect does not leave the ground: its leap is the same clip move as its sweep attack,
// and the landing circle of its row is struck from HitAttackEvent.
void StickEntity::JumpAttack(InsectBaseEntity* target) {
    HitAttack(target);
}

void StickEntity::AttackEvent(const std::string& text) {
    // Calls the base directly and passes over BrawlerEntity's version, which would attach a slash
    // that this row does not fill in.
    MonsterBaseEntity::AttackEvent(text);
    if (text == "AttackEvent") SweepMove();
}

// Also passes over BrawlerEntity's version, which would start the charge again. Here the event
// strikes a circle around the insect and ends the attack at once.
void StickEntity::HitAttackEvent(const std::string& text) {
    MonsterBaseEntity::HitAttackEvent(text);
    if (text != "HitAttackEvent") return;
    EffectAt(47013, 0.2f, transform()->position());
    GroupAttack();
    SetAgent(*this, true);
    isAttacking = false;
}

} // namespace Moru
