#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "combat/fighters/InsectBaseEntity.h"
#include "core/IdleNum.h"
#include "engine/Ref.h"
#include "heroes/battle/HeldUnit.h"
#include "save/records/SaveInsectBaseData.h"
#include "core/GameEnums.h"
#include "platform/TreeValues.h"
#include "save/records/SaveSpecialAntData.h"
#include "shell/entities/EntityData.h"
#include "tables/rows/HeroRows.h"

namespace Moru {

class InsectBaseEntity;
class SpecialAntBaseEntity;

// What hero code reads of the skill tables, and the ways heroes choose their skills.
namespace HeroSkills {

using SkillPtr = std::shared_ptr<SaveSkillInfo>;
enum class Cell { Value, BuffValue01, BuffValue02, BuffDuration01 };

// The skill row of an id; null, with a log line, when the table has none.
const Rows::DRSpecialAntSkill* Row(int skillId);
// The entry of a per-level cell for a skill level: entry lv - 1. A level of 0 or past
// the list takes the last entry and logs row, cell and level; none for an empty cell
// or a missing row.
std::optional<std::string> LevelEntry(int skillId, Cell cell, int lv);
// The entry of a cell at an explicit level (a saved range index) as a decimal number.
std::optional<float> LevelFloat(int skillId, Cell cell, int level);
// The same as an integer; none when missing or not a whole number (logged).
std::optional<int> LevelInt(int skillId, Cell cell, int level);
// The entry as an integer; 0 when missing or not a number (logged).
int LevelInt(const SaveSkillInfo& skill, Cell cell);
// The entry as a decimal number; none when missing or not a number (logged).
std::optional<float> LevelFloat(const SaveSkillInfo& skill, Cell cell);
// The skill's value (its Value entry at its level).
inline int Value(const SaveSkillInfo& skill) {
    return LevelInt(skill, Cell::Value);
}
// A count read from a cell: below 0 gives 0, above 20 is capped and logged.
int Count(const SaveSkillInfo& skill, Cell cell);

// A saved skill whose row is missing (logged): its fixed cast becomes a normal attack.
bool MissingRow(const SkillPtr& skill);
// The saved skill at a position (0 the first), or none.
SkillPtr At(const SaveSpecialAntInfo* info, size_t position);
// The first saved skill with that id, or none.
SkillPtr ById(const SaveSpecialAntInfo* info, int skillId);
size_t CountOf(const SaveSpecialAntInfo* info);

// The pick by skill id: the hero row's ids in the row's order, guard skills and skills
// without a row dropped, each matched by every saved entry of that id; then a uniform
// draw over the list. None (the hero attacks normally) when nothing is castable.
SkillPtr PickBySkillId(int heroId, const SaveSpecialAntInfo* info, std::vector<SkillPtr>& availableSkillList,
                       int& skillIndex);
// Alternating pair: 0 for the first routine (index becomes 1), 1 for the second (index 0).
int Alternate(int& index);
// Cycle of three: 0, 1, 2 in turn.
int CycleOfThree(int& index);
// Pick by position: a uniform draw over the saved list; -1 for an empty list.
int PickByPosition(size_t count);
// Garrison random beyond the first: a draw in [1, n); -1 with fewer than two skills.
int PickBeyondFirst(size_t count);

// The saved skill at a position, or none also when its row is missing (logged): a fixed
// cast then becomes a normal attack.
SkillPtr Usable(const SpecialAntBaseEntity& hero, size_t position);
// The skill of a later routine of a hero's turn, at a saved position; none when it cannot
// cast: with fewer saved skills the first routine has run instead, and a skill whose row
// is missing has made a normal attack.
SkillPtr LaterSkill(SpecialAntBaseEntity& hero, size_t position, const std::function<void()>& first);
// The pick by position: a draw over the saved skills (kept in position); none for no
// saved skill or a missing row.
SkillPtr DrawnSkill(const SpecialAntBaseEntity& hero, int& position);
// Switches the hero's navigation agent.
void SetAgent(SpecialAntBaseEntity& hero, bool on);
// Each unit of a list as it stood when the pass began; units killed meanwhile leave the
// live list at once but are still visited.
template <class F> void EachUnit(const platform::TransformListPtr& list, F&& fn) {
    platform::TransformList scratch;
    platform::WalkList(list, scratch, [&](engine::Transform* unit) {
        if (InsectBaseEntity* u = InsectBaseEntity::Of(unit)) fn(u);
    });
}
// The same from the last unit to the first.
template <class F> void EachUnitFromLast(const platform::TransformList& list, F&& fn) {
    for (size_t k = list.size(); k-- > 0;)
        if (InsectBaseEntity* u = InsectBaseEntity::Of(list[k].Get())) fn(u);
}

// The skill's attack: the hero's ATK (with its buffs) times the skill's percent / 100,
// taken before the damage formula.
IdleNum ScaledAttack(const SpecialAntBaseEntity& hero, const SaveSkillInfo& skill);
// The damage step of attack against defence, x percent / 100 as big numbers.
IdleNum PercentOfBlow(const IdleNum& atk, const IdleNum& def, int percent);
// A skill hit: the hero as attacker, hop height h, never critical, the big-number kind.
void SkillHit(SpecialAntBaseEntity& hero, InsectBaseEntity* unit, const IdleNum& amount, float height);
// The one buff of a kind from the skill's row at its level (nothing for None, a missing
// row or a dead unit).
void AddTypedBuff(InsectBaseEntity* unit, FightBuffType kind, const SaveSkillInfo& skill);
// A draw in [0, 100) that falls below the chance.
bool ChanceHits(int percent);
// The units of the hero's opponents (or own side) closer than radius to a point, as the
// battle finds them; the side is taken by the hero's camp.
platform::TransformList InRange(const SpecialAntBaseEntity& hero, bool opponents, const glm::vec3& at,
                                float radius);
// Squared distance in three dimensions.
float DistanceSqr(const engine::Transform* a, const glm::vec3& b);

// The skill bolt: a homing projectile with its look, shown by one hero.
struct BoltLook {
    int entityId = 0;
    int startEffect = 0;
    int hitEffect = 0;
    int sound = 0;
    bool wide = true;      // local scale (2, 2, 1) once shown
    float dataScale = 1.f; // the entity data's scale
};
inline const BoltLook RareBolt{60008, 60010, 60014, 10108, true, 1.f};
inline const BoltLook LegendBolt{60048, 60047, 60049, 10101, false, 1.f};
// The percent of the blow of the hero's ATK against a defence.
IdleNum BoltDamage(const SpecialAntBaseEntity& hero, const IdleNum& def, int percent);
// The skill bolt of a saved skill at a target: only while the hero is alive and in the
// fight; the damage is taken against the defence of the hero's attack target.
void SkillBolt(SpecialAntBaseEntity& hero, const SkillPtr& skill, const BoltLook& look,
               InsectBaseEntity* target, bool carry, const glm::vec3& start);
// Shows the bolt at a target; with a skill record the bolt adds that skill's buffs.
void ShowBolt(SpecialAntBaseEntity& hero, const BoltLook& look, const IdleNum& damage,
              InsectBaseEntity* target, const SkillPtr& carried, const glm::vec3& start);

// Shows a hero's projectile; once shown it is widened to (2, 2, 1) when asked and the
// sound plays at the hero.
void ShowShot(SpecialAntBaseEntity& hero, std::shared_ptr<EntityData> data, bool wide, int sound);
// The skill's buffs at its level on a unit (a dead unit refuses them).
void AddBuffs(InsectBaseEntity* unit, const SaveSkillInfo& skill);
bool IsImmune(InsectBaseEntity* unit);
// A shake of the main camera, fading out unless asked otherwise.
void ShakeMainCamera(float duration, float strength, int vibrato, float randomness, bool fadeOut = true);

// ---- support skills ----
// Ranged units: ranged soldiers, ranged and garrison heroes; melee units: melee soldiers
// and melee heroes (subclasses count).
bool IsRangedUnit(const InsectBaseEntity* unit);
bool IsMeleeUnit(const InsectBaseEntity* unit);
// The seconds of a skill's BuffDuration01 cell ("kind#v|v|..."), the entry of its level
// after the '#'; 0 (logged) when the cell has no '#' or the entry is not a number.
float DurationSeconds(const SaveSkillInfo& skill);
// The flying buff cue (entity 61001) from the hero to a unit; only a look, the buff comes
// later.
void FlyBuff(const SpecialAntBaseEntity& hero, engine::Transform* unit);
// Heals p percent of the unit's max HP, with its heal number and effect; never above the
// maximum, nothing for a dead unit.
void PercentHeal(InsectBaseEntity* unit, int percent);
// Shows an effect at a unit and makes it the unit's child once shown, so it follows it.
void AttachEffect(InsectBaseEntity* unit, int effectId, float keepTime = 3.f);
// The hero stands and holds its attack for some seconds: its tree waits, a hit plays no
// hit clip. atEnd runs when the pause ends.
void AttackingPause(SpecialAntBaseEntity& hero, float seconds, std::function<void()> atEnd = nullptr);
// Plain soldier damage to each opponent within 2.5 of a point (each once, also when one
// dies and leaves the list), with the skill's buffs by its BuffValue01 chance; the hit
// effect shows on every unit reached, immune or not.
void AreaStrike(SpecialAntBaseEntity& hero, const glm::vec3& point, const SaveSkillInfo& skill,
                int hitEffect);

} // namespace HeroSkills
} // namespace Moru
