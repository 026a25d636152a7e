/*
 * Runs the monsters that fight as invaders, in two families. The raiders share one set of methods
 * and draw their times, reaches and switches from a table row, while the others build on the
 * invader base and override what differs. In both, Attack turns the monster to its target and
 * picks the skill or the normal attack by rage; clip events or shared moves then deal the blows.
 * Skill charges finish in a timer that closes the strike. At death the monster is also taken out
 * of the fight that owns it.
 */
#include "combat/monsters/InvadingMonsters.h"

#include <glm/geometric.hpp>

#include "combat/IFight.h"
#include "combat/monsters/MonsterMoves.h"
#include "events/FightEvents.h"
#include "events/FireEvent.h"
#include "platform/TransformTweens.h"

namespace Moru {

using namespace MonsterMoves;

// One slash effect: its time on the Attack clip, then its place, turn and size relative to the
// monster it is attached to. A time of 0 means there is no such slash.
struct InvaderSlash {
    float at;
    glm::vec3 pos, euler, scale;
};

// One raider's numbers. The rows below are filled by position, so a field added, removed or moved
// here has to be matched in each of them; two floats swapped by mistake would still compile.
struct InvaderInfo {
    InsectType type;
    InvaderSlash slash, slash2; // slash2.at 0: one slash
    // Clip times: the strikes raise AttackDamageEvent on Attack, the sweep raises HitAttackEvent
    // on HitAttack, and the death raises DieEvent on Die. strike2At is read just for a row with a
    // second slash.
    float strikeAt, strike2At, sweepAt, deathAt;
    // These belong to the close strike. The sweep does not use them; its hop is fixed at 1 in
    // SweepEvent.
    float range, hop;
    // The charge covers 2 units whatever its time, so 0.2 s means 10 units per second and 0.6 s
    // about 3.3. Keep the time under the 1 s after which RaiderCharge closes the strike.
    float chargeTime, width;
    // Switches for the charge: the first goes to the sweep, the second to EndStrike at the close,
    // and the third empties the rage once more at the close.
    bool skillHits, clearStopped, emptyRage;
    float waveZ;
};

namespace {

// The slashes and rows below copy these values, so they have to stay above them: objects in one
// source file are initialised in the order they are defined.
const glm::vec3 InvaderSlashPos{0.f, 0.3f, 0.3f}, InvaderSlashEuler{0.f, -90.f, 70.f},
    SlashScale{0.2f, 0.2f, 0.2f};
const InvaderSlash PlainSlash{0.44f, InvaderSlashPos, InvaderSlashEuler, SlashScale};
// The zero time is what counts: Init binds no second event, SlashEvent ignores the slash, and
// StrikeEvent lets the first blow end the attack.
const InvaderSlash NoSlash{0.f, {}, {}, {}};

// clang-format off
const InvaderInfo Mantis{InsectType::Mantis, PlainSlash, NoSlash, 0.52f, 0.f, 1.1f, 0.1f, 2.5f, 0.5f, 0.6f, 0.6f, false, true, true, 0.7f};
// The one row with two slashes. Its attack runs: slash at 0.4, blow at 0.44, second slash at 1.2,
// which lowers isAttacking, and second blow at 1.3.
const InvaderInfo Scorpion{InsectType::Scorpion,
    {0.4f, {-0.3f, 0.f, 0.6f}, {90.f, -165.f, 0.f}, {0.1f, 0.2f, 0.1f}},
    {1.2f, {0.2f, 0.f, 0.6f}, {-65.f, -110.f, 110.f}, {0.1f, 0.2f, 0.1f}},
    0.44f, 1.3f, 1.1f, 0.1f, 2.f, 0.5f, 0.2f, 0.6f, false, true, false, 0.7f};
const InvaderInfo Locust{InsectType::Locust, PlainSlash, NoSlash, 0.52f, 0.f, 1.02f, 0.2f, 1.5f, 0.25f, 0.6f, 0.5f, true, false, true, 0.7f};
const InvaderInfo Wasp{InsectType::Wasp, PlainSlash, NoSlash, 0.5f, 0.f, 1.1f, 0.1f, 2.f, 0.5f, 0.2f, 0.5f, false, false, true, 0.7f};
const InvaderInfo Beatle{InsectType::Beatle, PlainSlash, NoSlash, 0.52f, 0.f, 1.1f, 0.1f, 2.5f, 0.5f, 0.6f, 1.f, true, false, true, 0.5f};
const InvaderInfo Spider{InsectType::Spider, PlainSlash, NoSlash, 0.52f, 0.f, 1.1f, 0.1f, 2.f, 0.5f, 0.2f, 0.7f, false, false, true, 0.7f};
// clang-format on

void Init(MonsterBaseEntity& m, const InvaderInfo& info) {
    std::vector<ClipHandler> handlers{Bind(m, &MonsterBaseEntity::AttackEvent),
                                      Bind(m, &MonsterBaseEntity::AttackDamageEvent)};
    // Bound under the same test that adds its clip event below; the two have to change together.
    if (info.slash2.at > 0.f) handlers.push_back(Bind(m, &MonsterBaseEntity::Attack02Event));
    handlers.push_back(Bind(m, &MonsterBaseEntity::HitAttackEvent));
    handlers.push_back(Bind(m, &MonsterBaseEntity::DieEvent));
    // Both blows raise the same AttackDamageEvent, so one handler serves them and the scorpion's
    // range and hop are the same each time.
    if (info.slash2.at > 0.f) {
        InitSpecies(m, false, info.type, std::move(handlers),
                    {{"Attack", info.slash.at, "AttackEvent"},
                     {"Attack", info.strikeAt, "AttackDamageEvent"},
                     {"Attack", info.slash2.at, "Attack02Event"},
                     {"Attack", info.strike2At, "AttackDamageEvent"},
                     {"HitAttack", info.sweepAt, "HitAttackEvent"},
                     {"Die", info.deathAt, "DieEvent"}});
        return;
    }
    InitSpecies(m, false, info.type, std::move(handlers),
                {{"Attack", info.slash.at, "AttackEvent"},
                 {"Attack", info.strikeAt, "AttackDamageEvent"},
                 {"HitAttack", info.sweepAt, "HitAttackEvent"},
                 {"Die", info.deathAt, "DieEvent"}});
}

// The sweep charge only, no leap: the rage emptied, the skill flag set.
void InvaderAttack(MonsterBaseEntity& m, InsectBaseEntity* target) {
    m.isAttacking = true;
    m.beAttacker = target;
    Face(m, target);
    if (m.CanSkillAttack()) {
        // The rage is spent before the sweep starts, so a sweep that is cut short still costs it.
        // A row with emptyRage clears it again at the close, which drops what was gained
        // meanwhile.
        m.m_Rage = 0.f;
        m.preAttackType = AttackType::Jump;
        m.HitAttack(target);
        return;
    }
    m.preAttackType = AttackType::Attack;
    m.NormalAttack(target);
}

// Both families call this after Die. A monster without an owner has no fight to leave.
void LeaveAtDeath(MonsterBaseEntity& m) {
    if (IFight* owner = m.m_OwnerCtr)
        owner->RemoveEntity(
            m.transform(), [] {}, false);
}

// The body charge 2 forward, ending 1 s after it began.
void RaiderCharge(MonsterBaseEntity& m, const glm::vec3& wavePos, float duration, float width, float hop,
                  bool skill, float factor, std::function<void(const platform::TransformListPtr&)> end) {
    AttachEffect(m, 45014, 0.6f, wavePos, glm::vec3(0.f), {4.f, 4.f, 0.7f});
    // Gathered once at the start; the closing handler gets this same list, so it deals with the
    // units the sweep was given.
    auto list = Ants(m);
    engine::Transform* t = m.transform();
    // The end point is fixed from the facing at this moment, so a later turn does not bend the
    // path.
    Sweep(m, list, {t, t, t, t->position() + 2.f * t->forward(), duration, width, hop, skill, factor});
    // The close is timed from the start of the charge: with a 0.6 s charge it comes 0.4 s after
    // the body has arrived, with a 0.2 s one 0.8 s after.
    m.TimerOpenOnce(1.f, [list, end] { end(list); });
}

void SweepEvent(MonsterBaseEntity& m, const InvaderInfo& info, const std::string& text) {
    // Named with its class so that the base version runs; a virtual call would return to the
    // species' handler and from there to this function.
    m.MonsterBaseEntity::HitAttackEvent(text);
    if (text != "HitAttackEvent" || !m.IsHealth()) return;
    MonsterBaseEntity* self = &m;
    // The two switches are copied into the closing handler, which then does not need the row when
    // the timer fires.
    RaiderCharge(
        m, {0.f, 0.3f, info.waveZ}, info.chargeTime, info.width, 1.f, info.skillHits, 1.f,
        [self, clear = info.clearStopped, empty = info.emptyRage](const platform::TransformListPtr& list) {
            EndStrike(*self, list, clear);
            if (empty) self->m_Rage = 0.f;
        });
}

void StrikeEvent(MonsterBaseEntity& m, const InvaderInfo& info, const std::string& text) {
    if (text != "AttackDamageEvent") return;
    CloseBlow(m, info.range, info.hop);
    // The scorpion's second slash ends its attack.
    if (info.slash2.at <= 0.f) m.isAttacking = false;
}

// One function serves both slash events, told apart by name. Only the second slash is passed true
// for ends, because a first slash is still followed by its blow.
void SlashEvent(MonsterBaseEntity& m, const InvaderSlash& slash, bool ends, const std::string& text,
                const char* name) {
    if (text != name || slash.at <= 0.f) return;
    AttachEffect(m, 45018, 2.f, slash.pos, slash.euler, slash.scale);
    if (ends) m.isAttacking = false;
}

} // namespace

// ---- the raiders ----

void RaiderEntity::OnInit(const framework::UserData& userData) {
    MonsterBaseEntity::OnInit(userData);
    Init(*this, *m_Info);
}

void RaiderEntity::OnShow(const framework::UserData& userData) {
    MonsterBaseEntity::OnShow(userData);
    EnableBehavior();
    InvaderShowStep(*this);
}

void RaiderEntity::OnDead() {
    Die(*this);
    LeaveAtDeath(*this);
}

void RaiderEntity::Attack(InsectBaseEntity* target) {
    InvaderAttack(*this, target);
}

void RaiderEntity::AttackEvent(const std::string& text) {
    MonsterBaseEntity::AttackEvent(text);
    SlashEvent(*this, m_Info->slash, false, text, "AttackEvent");
}

// Only the scorpion's row has this event bound. Here the slash and not the blow ends the attack,
// which is why StrikeEvent leaves the flag alone for that row.
void RaiderEntity::Attack02Event(const std::string& text) {
    MonsterBaseEntity::Attack02Event(text);
    SlashEvent(*this, m_Info->slash2, true, text, "Attack02Event");
}

void RaiderEntity::AttackDamageEvent(const std::string& text) {
    StrikeEvent(*this, *m_Info, text);
}

void RaiderEntity::HitAttackEvent(const std::string& text) {
    SweepEvent(*this, *m_Info, text);
}

MantisEntityInvade::MantisEntityInvade() : ComponentT(Mantis) {}
ScorpionEntityInvade::ScorpionEntityInvade() : ComponentT(Scorpion) {}
LocustEntityInvade::LocustEntityInvade() : ComponentT(Locust) {}
WaspEntityInvade::WaspEntityInvade() : ComponentT(Wasp) {}
BeatleEntityInvade::BeatleEntityInvade() : ComponentT(Beatle) {}
SpiderMEntityInvade::SpiderMEntityInvade() : ComponentT(Spider) {}

// ---- the invader base ----

void InvadeBaseEntity::OnShow(const framework::UserData& userData) {
    MonsterBaseEntity::OnShow(userData);
    // OnDead stops the monster, so a show after a death has to release it again.
    Stop(false);
    InvaderShowStep(*this);
}

void InvadeBaseEntity::Attack(InsectBaseEntity* target) {
    isAttacking = true;
    beAttacker = target;
    Face(*this, target);
    // Without a buff object the monster counts as not silenced.
    const bool silenced = m_FightBuff && m_FightBuff->IsSilence();
    // Under silence the rage is kept and the normal attack is used, so the skill comes with the
    // first attack after the silence ends.
    if (m_Rage >= m_MaxPage && !silenced) {
        m_Rage = 0.f;
        HitAttack(target);
        // Raised after the rage was set to 0, so a listener that reads it sees the emptied value.
        FireEvent<RageChangeEventArgs>(this, engine::Ref<InsectBaseEntity>(this));
        return;
    }
    NormalAttack(target);
}

void InvadeBaseEntity::OnDead() {
    Stop(true);
    Die(*this);
    LeaveAtDeath(*this);
}

void InvadeBaseEntity::AttackDamageEvent(const std::string& text) {
    if (text != "AttackDamageEvent") return;
    CloseBlow(*this, 2.f, 1.5f);
    isAttacking = false;
}

void AntlionEntityInvade::OnInit(const framework::UserData& userData) {
    MonsterBaseEntity::OnInit(userData);
    // No AttackEvent is bound here, so the plain attack has its blow at 0.52 but no slash event.
    InitSpecies(*this, false, std::nullopt,
                {Bind(*this, &MonsterBaseEntity::AttackDamageEvent),
                 Bind(*this, &MonsterBaseEntity::HitAttackEvent), Bind(*this, &MonsterBaseEntity::DieEvent)},
                {{"Attack", 0.52f, "AttackDamageEvent"},
                 {"HitAttack", 0.24f, "HitAttackEvent"},
                 {"Die", 0.2f, "DieEvent"}});
}

void AntlionEntityInvade::HitAttackEvent(const std::string& text) {
    MonsterBaseEntity::HitAttackEvent(text);
    if (text != "HitAttackEvent" || !IsHealth()) return;
    // The raiders' charge with fixed numbers: 0.6 s, width 0.5 and a factor of 1.5, where the
    // raiders pass 1.
    RaiderCharge(*this, {0.f, 0.3f, 0.7f}, 0.6f, 0.5f, 1.f, true, 1.5f,
                 [this](const platform::TransformListPtr& list) {
                     EndStrike(*this, list);
                     // Attack already emptied the rage, but some may have been gained during the
                     // charge. It is dropped here, and the event tells listeners of the change.
                     m_Rage = 0.f;
                     FireEvent<RageChangeEventArgs>(this, engine::Ref<InsectBaseEntity>(this));
                 });
}

namespace {
// Shared by both flying invaders. It binds no HitAttackEvent, because their skills are started
// straight from HitAttack and do not wait for a clip event.
void InitFlyer(MonsterBaseEntity& m) {
    InitSpecies(m, false, std::nullopt,
                {Bind(m, &MonsterBaseEntity::AttackDamageEvent), Bind(m, &MonsterBaseEntity::DieEvent)},
                {{"Attack", 1.03f, "AttackDamageEvent"}, {"Die", 0.2f, "DieEvent"}});
}
} // namespace

void ButterflyEntityInvade::OnInit(const framework::UserData& userData) {
    MonsterBaseEntity::OnInit(userData);
    InitFlyer(*this);
}

void ButterflyEntityInvade::HitAttack(InsectBaseEntity* target) {
    // The point to rise to, half an Away step off and 1 up, is worked out before the move begins,
    // from where both stand now.
    RiseAndBlow(*this, target,
                transform()->position() + 0.5f * Away(*this, target) + glm::vec3(0.f, 1.f, 0.f), 1.f);
}

void DragonflyEntityInvade::OnInit(const framework::UserData& userData) {
    MonsterBaseEntity::OnInit(userData);
    InitFlyer(*this);
}

void DragonflyEntityInvade::HitAttack(InsectBaseEntity* target) {
    BackOffAndDash(*this, target);
}

} // namespace Moru
