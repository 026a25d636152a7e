// The enemy side of a level: the group grows every five levels, every fifth level it is
// nest monsters instead of heroes, and its strength follows the run's start values,
// which came from the player's own heroes.
#include <glm/geometric.hpp>

#include "battles/adventure/AdventureFightSystem.h"
#include "battles/occupy/OccupyCommon.h"
#include "combat/fighters/InsectBaseEntity.h"
#include "combat/fighters/MonsterBaseEntity.h"
#include "combat/fighters/SoldierBaseEntity.h"
#include "core/Format.h"
#include "engine/Log.h"
#include "engine/Navigation.h"
#include "engine/Rng.h"
#include "formulas/EquationUtility.h"
#include "heroes/SpecialAntBaseData.h"
#include "heroes/battle/SpecialAntBaseEntity.h"
#include "save/records/SaveSpecialAntMgr.h"
#include "shell/entities/EntityExtension.h"
#include "tables/managers/DTInsectNestMgr.h"
#include "tables/managers/HeroTableMgrs.h"
#include "tables/rows/ColonyRows.h"

namespace Moru {

namespace {
// Each unit's level differs from the level's by a draw in [-5, 4].
constexpr int SpreadLow = -5;
// Exclusive bound of the draw, which is why the highest result is 4.
constexpr int SpreadHigh = 5;
constexpr int LegendMonsterFactor = 3;
} // namespace

// The division is by whole numbers, so with a step of five the group grows on the level after a
// monster level: level 5 gives 4 / 5 + 3 = 3, level 6 gives 5 / 5 + 3 = 4, level 21 gives 7.
int AdventureFightSystem::EnemyCount(int level) {
    return level <= 3 ? 3 : (level - 1) / MonsterLevelEvery + 3;
}

// Star count, quality and the hero-or-monster choice are fixed once for the group, while the level
// is drawn anew for each unit. A unit reaches EnemyLst only through its StartShow callback, so
// SetEnemyPos can place just those whose callback has already run.
void AdventureFightSystem::CreateEnemy() {
    const int level = saveData->level;
    const int starNum = SaveSpecialAntMgr::CalculateAdventrueEnemyStarFighting(saveData->startStar, level);
    const bool monsters = level % MonsterLevelEvery == 0;
    const QualityType quality = saveData->startQuality;
    for (int k = 0; k < EnemyCount(level); ++k) {
        int lv = SaveSpecialAntMgr::CalculateAdventrueEnemyLevelFighting(saveData->startLevel, level,
                                                                         saveData->levelAdd) +
                 engine::Rng::Int(SpreadLow, SpreadHigh);
        // A low base with a bad draw can fall to zero or below, so the level is held at 1 or more:
        // a base of 3 with a draw of -5 gives -2 and becomes 1.
        if (lv < 2) lv = 1;

        if (!monsters) {
            const Rows::DRSpecialAnt* row =
                DTSpecialAntMgr::Instance().GetRandomSpecialAntByQuality(int(quality));
            if (!row) {
                engine::Log::Error(
                    Format("AdventureFightSystem: no hero of quality {0} for level {1}; the group is "
                           "one short",
                           int(quality), level));
                continue;
            }
            if (!HasEntityRow(row->EntityId(), Format("AdventureFightSystem: enemy hero {0}", row->Id())))
                continue;
            auto info = std::make_shared<SaveSpecialAntInfo>();
            info->Id = row->Id();
            info->lv = lv;
            // The strength grows from the row's own base values and factors, with this unit's
            // level and the group's star count. The result goes into a record made just for this
            // enemy, so nothing is written to the heroes the player owns.
            info->ATK = EquationUtility::GetATK_SpecialAnt(OccupyCommon::Big(row->ATK()), lv, starNum, 0,
                                                           row->QualityType(), row->ATKFactor(), -1.f);
            info->DEF = EquationUtility::GetDEF_SpecialAnt(OccupyCommon::Big(row->DEF()), lv, starNum, 0,
                                                           row->QualityType(), row->DEFFactor(), -1.f);
            info->HP = EquationUtility::GetHP_SpecialAnt(OccupyCommon::Big(row->HP()), lv, starNum, 0,
                                                         row->QualityType(), row->HPFactor(), -1.f);
            info->antType = row->SpecialAntType();
            SaveSpecialAntMgr::Instance().SetSkillAndDev(*info);
            auto data = std::make_shared<SpecialAntBaseData>(EntityExtension::GenerateSerialId(),
                                                             row->EntityId(), FightType::Adventure, info);
            StartShow(data, [this](InsectBaseEntity& unit) {
                unit.SetInsectGroupType(InsectGroupType::SpecialAnt);
                // Remote and garrison heroes share the ranged behaviour tree here, although
                // SetEnemyPos puts them in different rows.
                const bool shoots = dynamic_cast<SpecialAntRemoteEntity*>(&unit) ||
                                    dynamic_cast<SpecialAntGarrisonEntity*>(&unit);
                unit.RefreshBehavior(
                    std::string(shoots ? "SpecialAnt_Remote_Behavior" : "SpecialAnt_Short_Behavior"));
                unit.Stop(true);
                AddEnemyLst(unit.transform());
            });
            continue;
        }

        const Rows::DRInsectNest* row = DTInsectNestMgr::Instance().GetAdventureInsect(level);
        if (!row) {
            engine::Log::Error(
                Format("AdventureFightSystem: no nest row for level {0}; the group is one short", level));
            continue;
        }
        if (!HasEntityRow(row->EntityID(), Format("AdventureFightSystem: enemy insect {0}", row->Id())))
            continue;
        // Legend quality multiplies the row's factor for health, defence and attack alike: a
        // factor of 1.5 goes into the formulas as 4.5.
        const float f = quality == QualityType::Legend ? float(LegendMonsterFactor) : 1.f;
        // Monsters have no base stats of their own in the row: they start from shared constants,
        // and the row only scales them. Mind the order of the parameters: Parm1 is attack, Parm2
        // health and Parm3 defence.
        const IdleNum hp = EquationUtility::GetHP_SpecialAnt(IdleNum(MonsterBaseHP, 0, 0, 0), lv, starNum, 0,
                                                             quality, row->Parm2_Adv() * f, -1.f);
        const IdleNum def = EquationUtility::GetDEF_SpecialAnt(IdleNum(MonsterBaseDEF, 0, 0, 0), lv, starNum,
                                                               0, quality, row->Parm3_Adv() * f, -1.f);
        const IdleNum atk = EquationUtility::GetATK_SpecialAnt(IdleNum(MonsterBaseATK, 0, 0, 0), lv, starNum,
                                                               0, quality, row->Parm1_Adv() * f, -1.f);
        const bool fly = row->IsFly();
        auto data = std::make_shared<MonsterData>(EntityExtension::GenerateSerialId(), row->EntityID(),
                                                  row->Id(), FightType::Adventure);
        // The stats are captured by value because the loop's locals are gone once the iteration
        // ends, whenever the callback runs.
        StartShow(data, [this, hp, def, atk, fly](InsectBaseEntity& unit) {
            if (auto* monster = dynamic_cast<MonsterBaseEntity*>(&unit)) {
                monster->IsBoss = true;
                monster->IsFly = fly;
            }
            unit.SetInsectGroupType(InsectGroupType::Boss);
            // Unlike a hero, whose stats travel in its info record, a monster gets them here on
            // the unit's own data. Maximum and current health take the same value, so it enters
            // the fight unhurt.
            if (auto& d = unit.m_InsectBaseData) {
                d->SetMaxHP(hp);
                d->SetHP(hp);
                d->SetDEF(def);
                d->SetATK(atk);
            }
            unit.Stop(true);
            unit.RefreshBehavior(std::string("Insect_Fight_Behavior"));
            AddEnemyLst(unit.transform());
        });
    }
}

glm::vec3 AdventureFightSystem::GetOffset(int count, int index, float interval, const glm::vec3& dir) {
    const float s = count % 2 == 1 ? float(index / 2) : float((index + 1) / 2) - 0.5f;
    return dir * (s * interval);
}

// Lines the group up around the level's battle point, in rows across the direction of the run.
// That direction comes from the first two points and serves for every level, so the rows keep the
// same heading throughout.
void AdventureFightSystem::SetEnemyPos() {
    const glm::vec3 p = Point(saveData->level);
    glm::vec3 dir = Point(1) - Point(0);
    // Height is dropped so that a slope between the points neither tilts the rows nor shortens the
    // distances between them once the vector is normalized.
    dir.y = 0.f;
    // Normalizing a zero vector would give NaN positions, so nearly equal points fall back to the
    // x axis and placement goes on.
    if (glm::dot(dir, dir) < 1e-8f) {
        engine::Log::Error(
            "AdventureFightSystem: the first two battle points coincide; the run advances along x");
        dir = glm::vec3(1.f, 0.f, 0.f);
    }
    dir = glm::normalize(dir);
    // A quarter turn in the ground plane: a run along (1, 0, 0) gives the side (0, 0, -1).
    const glm::vec3 side(dir.z, 0.f, -dir.x);

    std::vector<InsectBaseEntity*> ranged, guards, rest;
    for (const auto& entry : *EnemyLst) {
        InsectBaseEntity* unit = InsectBaseEntity::Of(LiveUnit(entry));
        if (!unit) continue;
        // The casts decide the row, and whatever matches neither test, monsters included, lands in
        // the last group.
        if (dynamic_cast<SpecialAntRemoteEntity*>(unit) || dynamic_cast<AntRemoteSoldierEntity*>(unit))
            ranged.push_back(unit);
        else if (dynamic_cast<SpecialAntGarrisonEntity*>(unit))
            guards.push_back(unit);
        else
            rest.push_back(unit);
    }
    auto place = [&](const std::vector<InsectBaseEntity*>& group, const glm::vec3& at) {
        const int n = int(group.size());
        for (int k = 0; k < n; ++k) {
            Warp(*group[size_t(k)], at + GetOffset(n, k, 1.f, side));
            group[size_t(k)]->transform()->SetEuler({0.f, EnemyYaw, 0.f});
        }
    };
    // Seen along the run, the rest stand nearest to the arriving player side, guards behind them
    // and ranged units at the back. With the point at x = 10 and a run along x, the rows are at 9,
    // 10.5 and 12.
    place(ranged, p + 2.f * dir);
    place(guards, p + 0.5f * dir);
    place(rest, p - dir);
}

} // namespace Moru
