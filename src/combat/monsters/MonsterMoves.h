#pragma once
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "combat/fighters/MonsterBaseEntity.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "platform/Tween.h"
#include "platform/TreeValues.h"

// What every monster species builds its attacks from: the clip-event table and its
// handlers, the show step, hits, passes over the battle's ant list, sweeps, area blows,
// effects, sounds, camera shakes, ballistic hops and held units.
namespace Moru::MonsterMoves {

// One run-time clip event: at `time` seconds into `clip` the clip raises `text`.
struct ClipRow {
    const char* clip;
    float time;
    const char* text;
};
using ClipHandler = std::function<void(const std::string&)>;

// A base handler bound to its virtual slot, so a species' override runs where it has one.
ClipHandler Bind(MonsterBaseEntity& m, void (MonsterBaseEntity::*handler)(const std::string&));
// The usual handler lists: the five of a brawler, the three of a field striker.
std::vector<ClipHandler> StrikeSweepDeath(MonsterBaseEntity& m);

// After the base init: the boss flag (bosses only), the species value, the handlers on
// the clip callback in this order (they replace the base's catch-all), then the rows
// registered in table order. Without an animation object nothing is bound or registered.
void InitSpecies(MonsterBaseEntity& m, bool boss, std::optional<InsectType> type,
                 std::vector<ClipHandler> handlers, const std::vector<ClipRow>& rows);

// The species show step after the base show: the tree on (unless the caller's base show
// already did), the UI reset and hidden, the name panel shown with the nest's tip data.
void ShowStep(MonsterBaseEntity& m, bool enableTree = true);
// The invaders' show: the UI reset and all of it hidden, no tip data.
void InvaderShowStep(MonsterBaseEntity& m);

// ---- hits ----
// The damage step of the monster's ATK against the target's DEF, times factor.
IdleNum Damage(const MonsterBaseEntity& m, const InsectBaseEntity& target, float factor = 1.f,
               bool crit = false);
// Asks the unit's buffs (which shows the immunity mark on an immune unit).
bool Immune(InsectBaseEntity& unit);
bool Alive(const InsectBaseEntity* unit);
void Hit(MonsterBaseEntity& m, InsectBaseEntity& target, engine::Transform* from, float hop, bool skill,
         float factor = 1.f, bool crit = false);
// The close blow on the current target: the monster and the target alive, the target
// closer than range and not immune. True when it landed.
bool CloseBlow(MonsterBaseEntity& m, float range, float hop, bool skill = false);
// The ground-plane facing change toward a unit.
void Face(MonsterBaseEntity& m, const InsectBaseEntity* target);
void SetAgent(MonsterBaseEntity& m, bool on, std::optional<bool> stopped = std::nullopt);
void SetUnitAgent(InsectBaseEntity& unit, bool on, std::optional<bool> stopped = std::nullopt);
void ResetTriggers(MonsterBaseEntity& m, std::initializer_list<const char*> names);

// Death without a timed removal: tree off, health Die, the hit and attack triggers reset,
// the death clip, and (unless keepUI) all UI hidden.
void Die(MonsterBaseEntity& m, bool hideUI = true);

// ---- the battle's ant list ----
// The owning battle's live list of the ant side, or none outside a battle.
platform::TransformListPtr Ants(const MonsterBaseEntity& m);
// One pass: the units of the list as it stands now, each visited once, also when a hit
// of the pass takes one out of the live list.
void Pass(const platform::TransformListPtr& list, const std::function<void(InsectBaseEntity&)>& visit,
          bool lastToFirst = false);
void ClearMarks(const platform::TransformListPtr& list);

// Whole-field strikes. Marking: living unmarked units are marked and hit; MarkAll:
// every living unit is marked and hit; Plain: every unit is hit, no mark, no life test.
enum class FieldMode { Marking, MarkAll, Plain };
void FieldStrike(MonsterBaseEntity& m, const platform::TransformListPtr& list, FieldMode mode, float hop,
                 bool skill, float factor = 1.f);
// The field strike with its end 1 s later: the marks of the list cleared, the agent on,
// the attack over.
void MarkingStrike(MonsterBaseEntity& m, float hop, float factor = 1.f);

// The attack entry of the species whose rage alternates skill and strike: the skill
// whenever it is due (the rage is not emptied, no draw), else the normal attack.
void AlternatingAttack(MonsterBaseEntity& m, InsectBaseEntity* target);
// The whole-field normal strike on "AttackEvent": the base sound; a dead monster only
// ends the attack; else the strike effect attached and MarkingStrike with its hop.
struct StrikeLook {
    int effectId = 45014;
    float life = 0.6f;
    glm::vec3 pos{0.f, 0.5f, 1.5f};
    glm::vec3 euler{0.f};
    glm::vec3 scale{8.f, 8.f, 1.1f};
};
void FieldNormalStrike(MonsterBaseEntity& m, const std::string& text, const StrikeLook& look, float hop);

// The area blow: units closer than sqrt(radiusSqr) to centre (squared distance below
// radiusSqr) and not immune. immunityFirst asks every unit's immunity before the range.
struct Circle {
    glm::vec3 centre{0.f};
    float radiusSqr = 6.25f;
    float hop = 0.f;
    bool skill = true;
    float factor = 1.f;
    bool immunityFirst = false;
    bool lastToFirst = false;
};
void CircleBlow(MonsterBaseEntity& m, const Circle& c, engine::Transform* from = nullptr);

// A sweep: mover is tweened to `to`; after each applied step one pass over the list hits
// every living unmarked unit inside the rectangle ahead of `box` (1 ahead, 1 behind,
// halfWidth aside), marking it. The tween is returned for the caller's end.
struct SweepSpec {
    engine::Transform* mover = nullptr;
    engine::Transform* box = nullptr;
    engine::Transform* from = nullptr; // attacker of record
    glm::vec3 to{0.f};
    float duration = 0.6f;
    float halfWidth = 0.6f;
    float hop = 1.8f;
    bool skill = false;
    float factor = 1.f;
    bool lastToFirst = false;
    const char* logLine = nullptr; // a debug line for each unit found inside
};
platform::Tween Sweep(MonsterBaseEntity& m, const platform::TransformListPtr& list, const SweepSpec& s);
// The end of a sweep or strike: marks of the list cleared, agent on (stopped cleared on
// request), the attack over.
void EndStrike(MonsterBaseEntity& m, const platform::TransformListPtr& list, bool clearStopped = false);

// ---- the flyers' moves ----
// Unit vector from the target to the monster; zero without a target.
glm::vec3 Away(const MonsterBaseEntity& m, const InsectBaseEntity* target);
// A rise to `to` over 0.3 s, then "IsSkill01" and a blow of factor x the damage (a
// critical roll of the monster's buffs doubles it) on a living, not immune target,
// effect 60011 before it; the attack ends either way.
void RiseAndBlow(MonsterBaseEntity& m, InsectBaseEntity* target, const glm::vec3& to, float factor);
// "IsTgHitAttack", a back-off of 1.5 from the target over 0.5 s, then a dash to 1.2
// ahead of the start over 0.3 s that strikes 1.5 x the damage (hop 2.5) in its rectangle.
void BackOffAndDash(MonsterBaseEntity& m, InsectBaseEntity* target);

// ---- effects and sounds ----
using Placed = std::function<void(engine::Transform*)>;
// An effect entity through the effect kind; onShown places it.
void ShowEffect(int effectId, float life, Placed onShown = {});
// An entity whose logic its row names (a ball, a volley mark); returns its serial id.
int ShowEntity(int entityId, float life, Placed onShown = {}, const glm::vec3& pos = glm::vec3(0.f));
// An effect made a child of the monster with its local pose.
void AttachEffect(MonsterBaseEntity& m, int effectId, float life, const glm::vec3& pos,
                  const glm::vec3& euler, const glm::vec3& scale, Placed then = {});
void EffectAt(int effectId, float life, const glm::vec3& pos);
// Placed, once shown, where `at` stands then plus offset.
void EffectOn(int effectId, float life, engine::Transform* at, const glm::vec3& offset = glm::vec3(0.f));
void PlaySound(int soundId, const glm::vec3& pos);
// Shakes the main camera's position, fading out.
void ShakeCamera(float duration = 0.5f, float strength = 0.3f, int vibrato = 10, float randomness = 90.f);
// The landing of a leap: effect 45013 at the monster, the camera shaken.
void LandingEffect(MonsterBaseEntity& m, int effectId = 45013, bool shake = true);

// ---- ballistic hops ----
// Launched at 11.5 against a gravity of 20: t grows by the frame time, the monster moves
// by (11.5 - 20 t) x dt along its up axis, and it lands once falling at or below the
// target's height.
struct HopSpec {
    engine::Ref<InsectBaseEntity> target;
    glm::vec3 targetPos{0.f}; // last known, for a target that is gone
    enum class Ground { None, Facing, Track } ground = Ground::None;
    float groundSpeed = 0.f;        // per second
    bool endWhenSelfDead = false;   // ends at once, nothing restored
    bool endWhenTargetDead = false; // ends at once, agent on and attack over
    bool pinTarget = false;         // the target's agent held off and stopped each frame
    bool resetHitEachFrame = false;
    bool snapToTarget = false;    // put onto the target's position on landing
    std::function<void()> onLand; // the species' landing (effect, blow, recovery)
};
engine::Routine Hop(MonsterBaseEntity* m, HopSpec spec);
// The ground distance to the target, as the launch measures it.
float GroundDistance(const engine::Transform* self, const glm::vec3& target);

// ---- a seized or stopped unit ----
// Remembers the unit and its agent state, so it can be given back once, whichever comes
// first: the species' release, the monster's death or its hiding.
class Held {
public:
    void Take(InsectBaseEntity& unit, bool agentWasOn);
    InsectBaseEntity* Unit() const { return m_Unit.Get(); }
    bool Holding() const { return m_Holding; }
    bool agentWasOn() const { return m_AgentWasOn; }
    // The agent as saved, movement and tree back (the tree only for a living unit).
    // False when nothing was held any more.
    bool Release();
    void Forget() { m_Holding = false; }

private:
    engine::Ref<InsectBaseEntity> m_Unit;
    bool m_AgentWasOn = true;
    bool m_Holding = false;
};

} // namespace Moru::MonsterMoves
