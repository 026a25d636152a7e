// The enemy group of a level: its size, its kind, its stars and levels, its strength, and
// where its units stand around the level's battle point.
#include <gtest/gtest.h>

#include "battles/adventure/AdventureTestSupport.h"
#include "combat/fighters/MonsterBaseEntity.h"
#include "engine/Rng.h"
#include "formulas/EquationUtility.h"
#include "tables/managers/DTInsectNestMgr.h"

namespace adventuretest {
namespace {

// Checks the enemy group of a level in two ways: size and offsets through static functions of
// AdventureFightSystem, kinds, strength and places on the units of a started run. StartAt writes
// the saved record first and starts the run last; the finished group is then read from
// run->EnemyLst. The strength test also swaps the global random source around the start, so that
// the drawn levels are known.
class AdventureEnemies : public AdventureTest {
protected:
    // The record has to be complete before StartRun, because the group already stands in
    // run->EnemyLst when it returns. The player's side is one hero, entered both in the roster and
    // in the run's record.
    void StartAt(int level, Moru::QualityType quality = Moru::QualityType::Epic, int startLevel = 10,
                 int startStar = 3) {
        adventure->level = level;
        adventure->startLevel = startLevel;
        adventure->startStar = startStar;
        adventure->levelAdd = 1;
        adventure->startQuality = quality;
        Roster(RareShort, 1);
        adventure->playerSpecialInfoLst.push_back(RunRecord(RareShort, 1, InsectGroupType::None));
        StartRun();
    }
};

TEST_F(AdventureEnemies, TheGroupGrowsEveryFiveLevels) {
    const std::vector<std::pair<int, int>> cases = {{1, 3},  {3, 3},  {4, 3},  {5, 3},  {6, 4},
                                                    {10, 4}, {11, 5}, {15, 5}, {16, 6}, {20, 6}};
    // The pairs fit 3 + (level - 1) / 5 in whole numbers: level 5 gives 3 + 0, level 6 gives 3 +
    // 1, level 20 gives 3 + 3. Both sides of each step are listed to catch a shift by one.
    for (auto [level, count] : cases) {
        SCOPED_TRACE("level " + std::to_string(level));
        EXPECT_EQ(AdventureFightSystem::EnemyCount(level), count);
    }
}

TEST_F(AdventureEnemies, EveryFifthLevelBringsNestMonstersTheOthersHeroesOfTheStartQuality) {
    for (int level : {4, 5, 9, 10}) {
        SCOPED_TRACE("level " + std::to_string(level));
        // GoogleTest calls SetUp and TearDown once per test, so each further level needs its own
        // pair; the framework's own TearDown then closes the last run.
        TearDown();
        SetUp();
        StartAt(level);
        ASSERT_EQ(run->EnemyLst->size(), size_t(AdventureFightSystem::EnemyCount(level)));
        for (auto* enemy : Side(run->EnemyLst)) {
            auto* monster = dynamic_cast<Moru::MonsterBaseEntity*>(enemy);
            if (level % 5 == 0) {
                ASSERT_NE(monster, nullptr);
                EXPECT_TRUE(monster->IsBoss);
                EXPECT_EQ(enemy->GetInsectGroupType(), InsectGroupType::Boss);
            } else {
                auto* hero = dynamic_cast<Moru::SpecialAntBaseEntity*>(enemy);
                ASSERT_NE(hero, nullptr);
                EXPECT_EQ(Moru::DTSpecialAntMgr::Instance().GetDataById(hero->Info()->Id)->QualityType(),
                          Moru::QualityType::Epic);
                EXPECT_EQ(enemy->GetInsectGroupType(), InsectGroupType::SpecialAnt);
            }
            EXPECT_EQ(enemy->GetCampType(), CampType::Enemy) << "released by the battle's start";
        }
    }
}

struct StrengthCase {
    const char* what;
    int level, startStar, startLevel;
    int draw; // the level spread's draw index in [-5, 4]
    Moru::QualityType quality;
    // Expected results. The rows fit stars = startStar + level / 10 and lv = startLevel + level +
    // level / 5 + draw, in whole numbers and at least 1: level 10 with draw 4 gives 10 + 10 + 2 +
    // 4 = 26, level 1 with draw -5 gives -3 and so 1.
    int stars, lv;
};

TEST_F(AdventureEnemies, StarsLevelsAndTheLegendFactorMakeTheGroupsStrength) {
    const std::vector<StrengthCase> cases = {
        {"level 12, start star 3: 4 stars", 12, 3, 10, 0, Moru::QualityType::Epic, 4, 10 + 12 + 2},
        {"level 9: 3 stars", 9, 3, 10, 0, Moru::QualityType::Epic, 3, 10 + 9 + 1},
        {"a level below 2 becomes 1", 1, 3, 1, -5, Moru::QualityType::Epic, 3, 1},
        {"monsters of an Epic run", 10, 3, 10, 4, Moru::QualityType::Epic, 4, 10 + 12 + 4},
        {"monsters of a Legend run: factors x 3", 10, 3, 10, 4, Moru::QualityType::Legend, 4, 10 + 12 + 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        // Every spread draw lands on the case's; the hero and nest draws come from it too.
        auto source = std::make_shared<engine::ScriptedRandom>();
        // Each value is the middle of its tenth of the range, so rounding cannot tip it into the
        // neighbouring index: draw -5 gives 0.05, 0 gives 0.55, 4 gives 0.95.
        for (int k = 0; k < 400; ++k)
            source->Push((double(c.draw + 5) + 0.5) / 10.0);
        engine::Rng::SetSource(source);
        StartAt(c.level, c.quality, c.startLevel, c.startStar);
        // The source is global, so it is taken out as soon as the group is built; the next case's
        // SetUp must not draw from what is left.
        engine::Rng::SetSource(nullptr);
        ASSERT_FALSE(run->EnemyLst->empty());
        auto* enemy = Side(run->EnemyLst).front();
        if (auto* monster = dynamic_cast<Moru::MonsterBaseEntity*>(enemy)) {
            const auto* row = Moru::DTInsectNestMgr::Instance().GetDataById(monster->m_InsectBaseData->Id);
            ASSERT_NE(row, nullptr);
            // The factor follows the quality of the run, not of the monster, and scales the row's
            // parameters before the formula is applied.
            const float f = c.quality == Moru::QualityType::Legend ? 3.f : 1.f;
            // Monsters start from fixed base values (150 HP, 40 DEF, 15 ATK); the row adds only
            // the factors, and their numbers are not in stat order: Parm2 is HP, Parm3 DEF, Parm1
            // ATK.
            EXPECT_EQ(enemy->m_InsectBaseData->MaxHP(),
                      Moru::EquationUtility::GetHP_SpecialAnt(IdleNum(150, 0, 0, 0), c.lv, c.stars, 0,
                                                              c.quality, row->Parm2_Adv() * f, -1.f));
            EXPECT_EQ(enemy->m_InsectBaseData->m_DEF,
                      Moru::EquationUtility::GetDEF_SpecialAnt(IdleNum(40, 0, 0, 0), c.lv, c.stars, 0,
                                                               c.quality, row->Parm3_Adv() * f, -1.f));
            EXPECT_EQ(enemy->m_InsectBaseData->m_ATK,
                      Moru::EquationUtility::GetATK_SpecialAnt(IdleNum(15, 0, 0, 0), c.lv, c.stars, 0,
                                                               c.quality, row->Parm1_Adv() * f, -1.f));
        } else {
            auto* hero = dynamic_cast<Moru::SpecialAntBaseEntity*>(enemy);
            ASSERT_NE(hero, nullptr);
            EXPECT_EQ(hero->Info()->lv, c.lv);
            const auto* row = Moru::DTSpecialAntMgr::Instance().GetDataById(hero->Info()->Id);
            // A hero, unlike a monster, takes base attack, quality and factor from its own row.
            EXPECT_EQ(hero->Info()->ATK,
                      Moru::EquationUtility::GetATK_SpecialAnt(IdleNum(row->ATK()), c.lv, c.stars, 0,
                                                               row->QualityType(), row->ATKFactor(), -1.f));
            EXPECT_EQ(hero->Info()->antType, row->SpecialAntType());
        }
    }
}

TEST_F(AdventureEnemies, OffsetsSpreadAGroupAcrossThePathWithoutAlternating) {
    const glm::vec3 side(0.f, 0.f, 1.f);
    const std::vector<std::pair<int, std::vector<float>>> cases = {
        {1, {0.f}}, {2, {-0.5f, 0.5f}}, {3, {0.f, 0.f, 1.f}}, {4, {-0.5f, 0.5f, 0.5f, 1.5f}}};
    // The expected numbers are multiples of the interval along side, in unit order. In these cases
    // an odd group starts on the centre line and an even one half an interval before it.
    for (const auto& [count, expected] : cases)
        for (int k = 0; k < count; ++k)
            EXPECT_EQ(AdventureFightSystem::GetOffset(count, k, 1.f, side), side * expected[size_t(k)])
                << count << " units, unit " << k;
    EXPECT_EQ(AdventureFightSystem::GetOffset(4, 3, 2.f, side), side * 3.f) << "the interval";
}

TEST_F(AdventureEnemies, RangedStandBeyondThePointGuardsJustPastItTheRestBeforeIt) {
    StartAt(4);
    // Placed again: the battle's start has turned them toward the player's side.
    run->SetEnemyPos();
    // The group of level 4 stands at point 4 (-40, 0, 0); the run advances along -x, so
    // across the path is +z turned: side = (dir.z, 0, -dir.x) = (0, 0, 1).
    const glm::vec3 p(-40.f, 0.f, 0.f), dir(-1.f, 0.f, 0.f), side(0.f, 0.f, 1.f);
    std::vector<InsectBaseEntity*> ranged, guards, rest;
    for (auto* enemy : Side(run->EnemyLst)) {
        if (dynamic_cast<Moru::SpecialAntRemoteEntity*>(enemy))
            ranged.push_back(enemy);
        else if (dynamic_cast<Moru::SpecialAntGarrisonEntity*>(enemy))
            guards.push_back(enemy);
        else
            rest.push_back(enemy);
    }
    // The offset depends on the size of the unit's own group and its index there, so the vectors
    // must keep the order of EnemyLst. Height is set to 0 because only the place on the ground is
    // compared.
    auto check = [&](const std::vector<InsectBaseEntity*>& group, const glm::vec3& at) {
        for (size_t k = 0; k < group.size(); ++k) {
            glm::vec3 pos = group[k]->transform()->position();
            pos.y = 0.f;
            EXPECT_EQ(pos, at + AdventureFightSystem::GetOffset(int(group.size()), int(k), 1.f, side));
            EXPECT_NEAR(group[k]->transform()->euler().y, 90.f, 1e-3f);
        }
    };
    // With dir along -x the three rows stand at x = -42, -40.5 and -39.
    check(ranged, p + 2.f * dir);
    check(guards, p + 0.5f * dir);
    check(rest, p - dir);
    // An empty group passes check without comparing anything; the total makes sure that all three
    // units of level 4 were placed.
    EXPECT_EQ(ranged.size() + guards.size() + rest.size(), 3u);
}

} // namespace
} // namespace adventuretest
