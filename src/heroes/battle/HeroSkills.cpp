/*
 * Turns a saved skill, an id with a level, into numbers from its table row and into actions in
 * battle. Readers find the row, cut out the entry for the level and parse it; pickers choose which
 * saved skill is cast; the rest deal damage, shoot bolts, add buffs, heal and pause the hero.
 * Rotation indexes and candidate lists belong to the callers and are passed in by reference, as
 * nothing here remembers a cast. Bad table data is logged and becomes null, an empty optional or
 * 0, so a cast degrades instead of failing.
 */
#include "heroes/battle/HeroSkills.h"

#include <algorithm>

#include "combat/IFight.h"
#include <glm/geometric.hpp>

#include "combat/effects/Effect.h"
#include "combat/fighters/DamageStep.h"
#include "combat/fighters/InsectBaseEntity.h"
#include "combat/fighters/SoldierBaseEntity.h"
#include "combat/effects/Projectiles.h"
#include "core/AsciiText.h"
#include "core/Format.h"
#include "core/NumberParse.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/KeptMemory.h"
#include "engine/Log.h"
#include "engine/Navigation.h"
#include "engine/Rng.h"
#include "framework/EntityService.h"
#include "framework/Framework.h"
#include "heroes/battle/SpecialAntBaseEntity.h"
#include "platform/TransformTweens.h"
#include "shell/entities/EntityExtension.h"
#include "tables/managers/HeroTableMgrs.h"

namespace Moru {

namespace HeroSkills {

namespace {
// Upper limit for counts read from the table, applied in Count.
constexpr int MaxCount = 20;

// The names serve the log messages; the cell itself is chosen in CellText, so a new Cell value
// needs a case in both.
const char* CellName(Cell cell) {
    switch (cell) {
    case Cell::Value:
        return "Value";
    case Cell::BuffValue01:
        return "BuffValue01";
    case Cell::BuffValue02:
        return "BuffValue02";
    case Cell::BuffDuration01:
        return "BuffDuration01";
    }
    return "";
}

// Returns a reference, so the fallback has to be a static string that outlives the call.
const std::string& CellText(const Rows::DRSpecialAntSkill& row, Cell cell) {
    static const std::string none;
    switch (cell) {
    case Cell::Value:
        return row.Value();
    case Cell::BuffValue01:
        return row.BuffValue01();
    case Cell::BuffValue02:
        return row.BuffValue02();
    case Cell::BuffDuration01:
        return row.BuffDuration01();
    }
    return none;
}

// A cell's entries are its pieces between '|' (empty ones skipped), each trimmed; read in
// place, as skills ask for them on every strike. Entry lv - 1; a level of 0 or past the
// list takes the last entry (logged).
std::optional<std::string_view> EntryOfLevel(std::string_view cell, int skillId, const char* cellName,
                                             int lv) {
    size_t count = 0, start = 0;
    std::string_view wanted, last;
    // Running to i == size closes the last piece, which has no '|' after it. For "10|20|30" and
    // level 2, the stop at i = 2 counts "10" and the stop at i = 5 counts "20", which is kept as
    // wanted.
    for (size_t i = 0; i <= cell.size(); ++i) {
        if (i < cell.size() && cell[i] != '|') continue;
        // An empty piece doesn't use up a level: in "10||30" level 2 reads "30". A piece of blanks
        // does count, and trims to empty text.
        if (i > start) {
            last = Ascii::Trim(cell.substr(start, i - start));
            // The count is at least 1 here, so level 0 never matches, and a negative level
            // converts to a huge number; both are caught by the range test below.
            if (++count == size_t(lv)) wanted = last;
        }
        start = i + 1;
    }
    if (count == 0) {
        engine::Log::Warn(Format("SpecialAntSkill row {0} cell {1} is empty", skillId, cellName));
        return std::nullopt;
    }
    if (lv < 1 || size_t(lv) > count) {
        engine::Log::Warn(
            Format("SpecialAntSkill row {0} cell {1} has no entry for level {2}; the last is taken", skillId,
                   cellName, lv));
        return last;
    }
    return wanted;
}

// The result is a view into the row's own text, valid only while that row is.
std::optional<std::string_view> LevelEntryView(int skillId, Cell cell, int lv) {
    const Rows::DRSpecialAntSkill* row = Row(skillId);
    if (!row) return std::nullopt;
    return EntryOfLevel(CellText(*row, cell), skillId, CellName(cell), lv);
}

} // namespace

const Rows::DRSpecialAntSkill* Row(int skillId) {
    const Rows::DRSpecialAntSkill* row = DTSpecialAntSkillMgr::Instance().GetDataById(skillId);
    if (!row) engine::Log::Warn(Format("SpecialAntSkill has no row {0}", skillId));
    return row;
}

// Copies the entry, so the caller may keep it without regard to the table row.
std::optional<std::string> LevelEntry(int skillId, Cell cell, int lv) {
    std::optional<std::string_view> entry = LevelEntryView(skillId, cell, lv);
    if (!entry) return std::nullopt;
    return std::string(*entry);
}

// Empty when the row is missing, the cell has no entry or the text doesn't parse. An out-of-range
// level still gives a number, that of the last entry.
std::optional<float> LevelFloat(int skillId, Cell cell, int level) {
    std::optional<std::string_view> entry = LevelEntryView(skillId, cell, level);
    if (!entry) return std::nullopt;
    float v = 0.f;
    if (!TryParseFloat(*entry, v)) {
        engine::Log::Warn(Format("SpecialAntSkill row {0} cell {1} level {2}: \"{3}\" is not a number",
                                 skillId, CellName(cell), level, *entry));
        return std::nullopt;
    }
    return v;
}

std::optional<int> LevelInt(int skillId, Cell cell, int level) {
    std::optional<std::string_view> entry = LevelEntryView(skillId, cell, level);
    if (!entry) return std::nullopt;
    int32_t v = 0;
    if (!TryParseInt(*entry, v)) {
        engine::Log::Warn(Format("SpecialAntSkill row {0} cell {1} level {2}: \"{3}\" is not a whole number",
                                 skillId, CellName(cell), level, *entry));
        return std::nullopt;
    }
    return v;
}

std::optional<float> LevelFloat(const SaveSkillInfo& skill, Cell cell) {
    return LevelFloat(skill.Id, cell, skill.lv);
}

// A failed read and a genuine 0 look the same here; use the optional overload where the difference
// matters.
int LevelInt(const SaveSkillInfo& skill, Cell cell) {
    return LevelInt(skill.Id, cell, skill.lv).value_or(0);
}

// Keeps the result within 0 to MaxCount so that it can drive a loop: -3 gives 0 and 35 gives 20.
int Count(const SaveSkillInfo& skill, Cell cell) {
    int n = LevelInt(skill, cell);
    if (n < 0) return 0;
    if (n > MaxCount) {
        engine::Log::Warn(Format("SpecialAntSkill row {0} cell {1}: count {2} capped at {3}", skill.Id,
                                 CellName(cell), n, MaxCount));
        return MaxCount;
    }
    return n;
}

// A null skill is not reported as a missing row, so callers have to test for null separately.
bool MissingRow(const SkillPtr& skill) {
    return skill && !Row(skill->Id);
}

// A position past the end gives null, and so may a valid one, since entries themselves can be
// null.
SkillPtr At(const SaveSpecialAntInfo* info, size_t position) {
    if (!info || position >= info->skillList.size()) return nullptr;
    return info->skillList[position];
}

SkillPtr ById(const SaveSpecialAntInfo* info, int skillId) {
    if (!info) return nullptr;
    for (const auto& s : info->skillList)
        if (s && s->Id == skillId) return s;
    return nullptr;
}

size_t CountOf(const SaveSpecialAntInfo* info) {
    return info ? info->skillList.size() : 0;
}

// The candidates are rebuilt for each cast, in the order of the hero row's skill cell rather than
// that of the saved list. When null is returned, skillIndex keeps its earlier value.
SkillPtr PickBySkillId(int heroId, const SaveSpecialAntInfo* info, std::vector<SkillPtr>& availableSkillList,
                       int& skillIndex) {
    availableSkillList.clear();
    const Rows::DRSpecialAnt* hero = DTSpecialAntMgr::Instance().GetDataById(heroId);
    if (!hero) {
        engine::Log::Warn(Format("SpecialAnt has no row {0}", heroId));
        return nullptr;
    }
    const auto& skillMgr = DTSpecialAntSkillMgr::Instance();
    Ascii::EachPiece(hero->Skill(), "|", false, [&](std::string_view piece) {
        int32_t id = 0;
        if (!TryParseInt(Ascii::Trim(piece), id)) return;
        // A skill without a row is left out of the pick rather than failing the cast.
        if (!skillMgr.GetDataById(id)) {
            engine::Log::Warn(Format("SpecialAnt {0}: skill {1} has no row and is not cast", heroId, id));
            return;
        }
        // Guard skills are never drawn here, even when the hero has them saved.
        if (skillMgr.IsGuardSkillType(id)) return;
        if (!info) return;
        // Each match is added, so an id that occurs twice in the cell or in the saved list takes
        // two places and is drawn twice as often.
        for (const auto& s : info->skillList)
            if (s && s->Id == id) availableSkillList.push_back(s);
    });
    if (availableSkillList.empty()) return nullptr;
    // The index is used directly, so the draw has to leave out its upper bound: three candidates
    // give 0, 1 or 2.
    skillIndex = engine::Rng::Int(0, int(availableSkillList.size()));
    return availableSkillList[size_t(skillIndex)];
}

// Returns 0, 1, 0, 1 and so on from a start of 0. The index is the caller's and already holds the
// next turn on return; any value other than 0 counts as 1.
int Alternate(int& index) {
    if (index == 0) {
        index = 1;
        return 0;
    }
    index = 0;
    return 1;
}

// Returns 0, 1, 2 and starts over. An index outside that range is treated as 2, which brings the
// cycle back to 0.
int CycleOfThree(int& index) {
    int j = index;
    if (j == 0 || j == 1) {
        index = j + 1;
        return j;
    }
    index = 0;
    return 2;
}

// -1 means there is nothing to choose from; test for it before converting to size_t.
int PickByPosition(size_t count) {
    return count == 0 ? -1 : engine::Rng::Int(0, int(count));
}

// Leaves out position 0: of three skills it draws 1 or 2, and with fewer than two it gives -1.
int PickBeyondFirst(size_t count) {
    return count < 2 ? -1 : engine::Rng::Int(1, int(count));
}

IdleNum BoltDamage(const SpecialAntBaseEntity& hero, const IdleNum& def, int percent) {
    return PercentOfBlow(hero.GetATK(), def, percent);
}

void SkillBolt(SpecialAntBaseEntity& hero, const SkillPtr& skill, const BoltLook& look,
               InsectBaseEntity* target, bool carry, const glm::vec3& start) {
    if (!skill || !target || !hero.CanAct()) return;
    // Defence is taken from the unit the hero is attacking, even when the bolt flies at another;
    // the bolt's own target is used only when there is none.
    InsectBaseEntity* aimed = hero.beAttacker.Get();
    IdleNum damage = BoltDamage(hero, (aimed ? aimed : target)->GetDEF(), Value(*skill));
    // With carry the skill travels in the projectile's data; without it the projectile gets the
    // damage alone.
    ShowBolt(hero, look, damage, target, carry ? skill : nullptr, start);
}

SkillPtr Usable(const SpecialAntBaseEntity& hero, size_t position) {
    SkillPtr skill = At(hero.Info().get(), position);
    return MissingRow(skill) ? nullptr : skill;
}

// Null tells the caller that the turn is already used, by first() when too few skills are saved or
// by a normal attack when the entry is unusable. For position 1, a hero with one saved skill runs
// first().
SkillPtr LaterSkill(SpecialAntBaseEntity& hero, size_t position, const std::function<void()>& first) {
    if (CountOf(hero.Info().get()) <= position) {
        first();
        return nullptr;
    }
    SkillPtr skill = Usable(hero, position);
    if (!skill) hero.NormalAttack(hero.beAttacker.Get());
    return skill;
}

SkillPtr DrawnSkill(const SpecialAntBaseEntity& hero, int& position) {
    // Written even when null is returned: -1 for no saved skills, otherwise the drawn position,
    // whose skill may lack a row.
    position = PickByPosition(CountOf(hero.Info().get()));
    return position < 0 ? nullptr : Usable(hero, size_t(position));
}

void SetAgent(SpecialAntBaseEntity& hero, bool on) {
    if (auto* agent = hero.m_Agent.Get()) agent->SetEnabled(on);
}

// A share of the attack value with no defence taken off, unlike PercentOfBlow: a value of 150
// gives 1.5 times the attack.
IdleNum ScaledAttack(const SpecialAntBaseEntity& hero, const SaveSkillInfo& skill) {
    return hero.GetATK() * (float(Value(skill)) / 100.f);
}

IdleNum PercentOfBlow(const IdleNum& atk, const IdleNum& def, int percent) {
    return DamageStep(atk, def, false, BlowScale::Percent(percent));
}

void SkillHit(SpecialAntBaseEntity& hero, InsectBaseEntity* unit, const IdleNum& amount, float height) {
    if (unit) unit->ApplyDamage(hero.transform(), amount, height, false, true, FlyHpType::BigInsertAttackHp);
}

// The caller names the kind of buff and the row supplies its numbers, whereas AddBuffs passes just
// the skill's id and level.
void AddTypedBuff(InsectBaseEntity* unit, FightBuffType kind, const SaveSkillInfo& skill) {
    if (!unit || !unit->m_FightBuff || kind == FightBuffType::None) return;
    if (const Rows::DRSpecialAntSkill* row = Row(skill.Id)) unit->m_FightBuff->AddBuff(kind, skill.lv, row);
}

// The draw runs from 0 to 99, so 0 never hits, 100 always does, and 30 hits on the thirty draws
// from 0 to 29.
bool ChanceHits(int percent) {
    return engine::Rng::Int(0, 100) < percent;
}

platform::TransformList InRange(const SpecialAntBaseEntity& hero, bool opponents, const glm::vec3& at,
                                float radius) {
    platform::TransformList found;
    IFight* fight = hero.m_OwnerCtr;
    if (!fight) return found;
    // The same rule as the hero's opponent list: only the enemy camp stands on the enemy list.
    const bool enemyList = (hero.GetCampType() != CampType::Enemy) == opponents;
    if (enemyList)
        fight->GetRangeEnemy(at, radius, found);
    else
        fight->GetRangeAnt(at, radius, found);
    return found;
}

// Compare the result with a squared radius, which saves the root. The transform must not be null.
float DistanceSqr(const engine::Transform* a, const glm::vec3& b) {
    const glm::vec3 d = a->position() - b;
    return d.x * d.x + d.y * d.y + d.z * d.z;
}

void AddBuffs(InsectBaseEntity* unit, const SaveSkillInfo& skill) {
    if (unit && unit->m_FightBuff) unit->m_FightBuff->AddBuff(skill.Id, skill.lv);
}

// A unit that is null or has no buff holder counts as not immune.
bool IsImmune(InsectBaseEntity* unit) {
    return unit && unit->m_FightBuff && unit->m_FightBuff->IsImmunity();
}

void ShakeMainCamera(float duration, float strength, int vibrato, float randomness, bool fadeOut) {
    if (engine::Camera* camera = engine::Cameras::Main())
        platform::Tweens::ShakePosition(camera->transform(), duration, strength, vibrato, randomness, false,
                                        fadeOut);
}

void ShowBolt(SpecialAntBaseEntity& hero, const BoltLook& look, const IdleNum& damage,
              InsectBaseEntity* target, const SkillPtr& carried, const glm::vec3& start) {
    auto* entities = framework::Svc<framework::EntityService>();
    if (!entities || !target) return;
    const int serialId = EntityExtension::GenerateSerialId();
    std::shared_ptr<SingleArrowData> data =
        carried ? engine::MakeKeptShared<SingleArrowData>(serialId, look.entityId, 10.f, damage,
                                                          target->transform(), carried, hero.transform(),
                                                          look.startEffect, look.hitEffect, 3.f)
                : engine::MakeKeptShared<SingleArrowData>(serialId, look.entityId, 10.f, damage,
                                                          target->transform(), hero.transform(), false,
                                                          look.startEffect, look.hitEffect, 3.f);
    // Owner, position and scale are filled in before the data is handed over to be shown.
    data->OwnerCtr = hero.m_OwnerCtr;
    data->SetPosition(start);
    if (look.dataScale != 1.f) data->SetScale(glm::vec3(look.dataScale));
    ShowShot(hero, data, look.wide, look.sound);
}

void ShowShot(SpecialAntBaseEntity& hero, std::shared_ptr<EntityData> data, bool wide, int sound) {
    auto* entities = framework::Svc<framework::EntityService>();
    if (!entities) return;
    // The callback may run after the hero is gone, so it holds a Ref and asks again instead of
    // keeping the raw pointer.
    engine::Ref<SpecialAntBaseEntity> self(&hero);
    EntityExtension::ShowEntityCallBack(
        *entities,
        [self, wide, sound](framework::Entity* shown) {
            // Doubles the width and height and leaves the depth at 1.
            if (shown && wide) shown->transform()->SetLocalScale(glm::vec3(2.f, 2.f, 1.f));
            if (SpecialAntBaseEntity* h = self.Get(); h && sound != 0) h->PlaySound(sound);
        },
        std::move(data));
}

// ---- support skills ----

bool IsRangedUnit(const InsectBaseEntity* unit) {
    // A dynamic_cast of null gives null, so a null unit is simply not ranged; the melee test
    // behaves the same way.
    return dynamic_cast<const AntRemoteSoldierEntity*>(unit) ||
           dynamic_cast<const SpecialAntRemoteEntity*>(unit) ||
           dynamic_cast<const SpecialAntGarrisonEntity*>(unit);
}

bool IsMeleeUnit(const InsectBaseEntity* unit) {
    return dynamic_cast<const AntShortSoldierEntity*>(unit) ||
           dynamic_cast<const SpecialAntShortEntity*>(unit);
}

float DurationSeconds(const SaveSkillInfo& skill) {
    const Rows::DRSpecialAntSkill* row = Row(skill.Id);
    if (!row) return 0.f;
    const std::string& cell = row->BuffDuration01();
    // Only the part after the first '#' is split by level: "1#3|5" at level 2 reads "5" and gives
    // 5 seconds.
    const size_t hash = cell.find('#');
    if (hash == std::string::npos) {
        engine::Log::Warn(Format("SpecialAntSkill row {0} cell BuffDuration01: \"{1}\" has no '#'; no pause",
                                 skill.Id, cell));
        return 0.f;
    }
    std::optional<std::string_view> entry =
        EntryOfLevel(std::string_view(cell).substr(hash + 1), skill.Id, "BuffDuration01", skill.lv);
    float seconds = 0.f;
    // Written as a negated comparison so that NaN is refused along with negative numbers; NaN
    // would pass a plain seconds < 0 test.
    if (!entry || !TryParseFloat(*entry, seconds) || !(seconds >= 0.f)) {
        engine::Log::Warn(Format("SpecialAntSkill row {0} cell BuffDuration01: \"{1}\" is not a number of "
                                 "seconds; no pause",
                                 skill.Id, std::string(entry.value_or(std::string_view()))));
        return 0.f;
    }
    return seconds;
}

void FlyBuff(const SpecialAntBaseEntity& hero, engine::Transform* unit) {
    auto* entities = framework::Svc<framework::EntityService>();
    if (!entities || !unit || !hero.transform()) return;
    // The effect starts at the hero and carries the unit in its data. It is for show, and the
    // caller adds the buff itself.
    auto data = engine::MakeKeptShared<FlyBuffEffectData>(EntityExtension::GenerateSerialId(), 61001, unit);
    data->SetPosition(hero.transform()->position());
    EntityExtension::ShowEntityCallBack(
        *entities, [](framework::Entity*) {}, data);
}

void PercentHeal(InsectBaseEntity* unit, int percent) {
    if (!unit || !unit->m_InsectBaseData) return;
    // A share of maximum HP, not of what is left: with 250 at most, 30 percent restores 75.
    // Multiplying first avoids rounding the percentage on its own.
    unit->HpChange(unit->m_InsectBaseData->MaxHP() * percent / 100, 1, true);
}

void AttachEffect(InsectBaseEntity* unit, int effectId, float keepTime) {
    auto* entities = framework::Svc<framework::EntityService>();
    if (!entities || !unit || !unit->transform()) return;
    auto data = engine::MakeKeptShared<EffectData>(EntityExtension::GenerateSerialId(), effectId, keepTime);
    data->SetPosition(unit->transform()->position());
    // The effect may appear later than it was asked for. HeldUnit then rejects a destroyed unit
    // and also a pooled entity that has come to show another one.
    HeldUnit held(unit);
    EntityExtension::ShowEffect(
        *entities,
        [held](framework::Entity* shown) {
            InsectBaseEntity* u = held.Get();
            auto* service = framework::Svc<framework::EntityService>();
            if (!shown || !u || !service) return;
            // Attach first, then zero the local position: the offset is meant relative to the
            // unit, and before attaching it would refer to another parent.
            service->Attach(shown->Id(), u->Id(), u->transform());
            shown->transform()->SetLocalPosition(glm::vec3(0.f));
        },
        data);
}

// The agent is off and the attacking flag set until the timer fires. The end callback runs last,
// so it finds the hero released and may change its state again.
void AttackingPause(SpecialAntBaseEntity& hero, float seconds, std::function<void()> atEnd) {
    hero.isAttacking = true;
    if (auto* agent = hero.m_Agent.Get()) agent->SetEnabled(false);
    // An entity timer: it goes with the hero when the hero is hidden.
    hero.TimerOpenOnce(seconds, [&hero, atEnd = std::move(atEnd)] {
        hero.isAttacking = false;
        if (auto* agent = hero.m_Agent.Get()) agent->SetEnabled(true);
        if (atEnd) atEnd();
    });
}

void AreaStrike(SpecialAntBaseEntity& hero, const glm::vec3& point, const SaveSkillInfo& skill,
                int hitEffect) {
    auto enemies = hero.Opponents();
    if (!enemies) return;
    // Read once before the loop, so each unit is struck with the same attack value whatever
    // happens to the hero meanwhile.
    const IdleNum atk = hero.GetATK();
    // Stays 0 for a skill without a first buff type, and the draw below can then never succeed.
    int chance = 0;
    if (const auto* row = Row(skill.Id); row && row->BuffType01() != FightBuffType::None)
        chance = LevelInt(skill, Cell::BuffValue01);
    // A copy: a unit killed by the strike leaves the live list, and the next one must
    // still be reached.
    platform::TransformList units = *enemies;
    for (auto& entry : units) {
        InsectBaseEntity* enemy = InsectBaseEntity::Of(entry.Get());
        if (!enemy) continue;
        const glm::vec3 d = enemy->transform()->position() - point;
        // 6.25 is the square of a 2.5 radius. At a distance of 2.4 the square is 5.76 and the unit
        // is hit; at exactly 2.5 it is not.
        if (glm::dot(d, d) >= 6.25f) continue;
        // An immune unit takes neither damage nor buff, but the hit effect below is still shown on
        // it.
        if (!IsImmune(enemy)) {
            enemy->ApplyDamage(hero.transform(), DamageStep(atk, enemy->GetDEF()), 0.2f, false, true,
                               FlyHpType::BigInsertAttackHp);
            if (chance > engine::Rng::Int(0, 100)) AddBuffs(enemy, skill);
            // Asked first so that the text isn't built for each unit hit while debug logging is
            // off.
            if (engine::Log::Wants(engine::LogType::Debug))
                engine::Log::Debug("蚂蚁大招后,BOSS血量:>>>>>>" + enemy->m_InsectBaseData->HP().ToString());
        }
        hero.ShowEffect(hitEffect, 3.f, enemy->transform()->position());
    }
}

} // namespace HeroSkills
} // namespace Moru
