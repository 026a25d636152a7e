/*
 * Tests the drawing rules without any form: scripted rows, odds by progress, the step from a roll
 * to a group, the search by quality, and the guarantee that swaps one hero of a finished draw.
 * Saved progress selects the odds, and the scripted random source supplies the rolls, so a test
 * sets both before it calls the draw. Records made here take a serial id but stay out of the hero
 * list.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "HeroTestSupport.h"
#include "engine/Log.h"
#include "heroes/hatch/SpecialAntHatchDraw.h"

namespace {
using namespace Moru;
using Draw = SpecialAntHatchDraw;

class HatchDraw : public herotest::HeroSaveTest {
protected:
    // maxLevel picks the row of the odds table. nestIndex picks the column one further on, so
    // index 1 reads Boss2 and index 4 reads Boss5.
    void Progress(int maxLevel, int nestIndex) {
        Player().occupyData.maxLevel = maxLevel;
        Player().fightData.saveMonsterData.curHighestNestIndex = nestIndex;
    }
    // Separate objects that differ in quality alone, so a test can tell by pointer which position
    // was replaced.
    std::vector<Draw::HeroPtr> Drawn(std::vector<QualityType> qualities) {
        std::vector<Draw::HeroPtr> out;
        for (QualityType q : qualities) {
            auto h = std::make_shared<SaveSpecialAntInfo>();
            h->Id = 1;
            h->qualityType = q;
            out.push_back(h);
        }
        return out;
    }
};

// The counter goes up before the row is looked up: from 5, the draw at index i uses row 6 + i, so
// index 3 is row 9 and index 9 is row 15.
TEST_F(HatchDraw, ScriptedRowsCountSingleAndTenDrawsTogether) {
    Hatch().extractCount = 5;
    std::vector<int> ids;
    for (int i = 0; i < 10; ++i) {
        auto hero = Draw::ExtractionUp();
        ASSERT_NE(hero, nullptr);
        ids.push_back(hero->Id);
    }
    EXPECT_EQ(Hatch().extractCount, 15);
    // Rows 6, 7, 9 and 15 exist; the others were rolled.
    EXPECT_EQ(ids[0], 20201);
    EXPECT_EQ(ids[1], 20202);
    EXPECT_EQ(ids[3], 30302);
    EXPECT_EQ(ids[9], 10102);
    // Row 16 is the next draw's.
    EXPECT_EQ(Draw::ExtractionUp()->Id, 40401);
}

TEST_F(HatchDraw, OddsComeFromTheProgressRowAndColumn) {
    struct Case {
        int maxLevel, nestIndex;
        std::vector<int> odds;
        std::string logged;
    } cases[] = {
        {0, 0, {60, 90, 100}, ""},                          // both read as 1: row 1, Boss2
        {1, 2, {60, 100}, ""},                              // Boss3
        {13, 1, {60, 90, 100, 100, 100}, ""},               // row 13
        {40, 1, {60, 90, 100, 100, 100}, "表level超出"},    // no row 40
        {1, 40, {60, 90, 100, 100, 100}, "表boss超出"},     // past Boss40
        {1, 3, {60, 90, 100, 100, 100}, "no list of odds"}, // "60|x|100"
        {1, 5, {60, 90, 100, 100, 100}, "no list of odds"}, // an empty cell
    };
    // Unusable progress falls back to 60, 90, 100, 100, 100, the same numbers that row 13 holds.
    // The odds alone cannot tell the two apart, so the logged error does.
    for (const auto& c : cases) {
        engine::LogCapture log;
        Progress(c.maxLevel, c.nestIndex);
        EXPECT_EQ(Draw::Odds(), c.odds) << c.maxLevel << "/" << c.nestIndex;
        if (c.logged.empty())
            EXPECT_EQ(log.Count(engine::LogType::Error), 0);
        else
            EXPECT_TRUE(log.Contains(engine::LogType::Error, c.logged)) << c.logged;
    }
}

// A roll equal to a value still belongs to that value's group: 60 gives group 1, while 61 passes
// it and stops at 90, group 2.
TEST_F(HatchDraw, TheGroupIsTheFirstOddsValueAtOrAboveTheRoll) {
    const std::vector<int> odds{60, 90, 100, 100, 100};
    struct Case {
        int roll, group;
    } cases[] = {{0, 1}, {60, 1}, {61, 2}, {90, 2}, {91, 3}, {99, 3}};
    for (const auto& c : cases)
        EXPECT_EQ(Draw::GroupOfRoll(odds, c.roll), c.group) << c.roll;
    // No value reaches 50, so the search ends without a match and gives group 1.
    EXPECT_EQ(Draw::GroupOfRoll({10, 20}, 50), 1);
    // The roll itself: 0..99 from the random stream.
    Progress(0, 0);
    // Progress 0, 0 gives 60, 90, 100, so 61 lands on 90 (group 2) and the 99 below on 100 (group
    // 3).
    NextInt(61, 100);
    EXPECT_EQ(Draw::GetSpecialGroup(), 2);
    NextInt(99, 100);
    EXPECT_EQ(Draw::GetSpecialGroup(), 3);
}

TEST_F(HatchDraw, ARolledGroupWithoutHeroesGivesTheFallbackHero) {
    Progress(1, 4); // Boss5: 0|0|0|0|0|100, so any roll above 0 lands in group 6
    // A roll of 0 would stop at the first 0 and give group 1; 50 passes all five zeros.
    NextInt(50, 100);
    auto hero = Draw::GetSpecialAnt();
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->Id, Draw::FallbackHeroId);
}

TEST_F(HatchDraw, AQualityIsSoughtInTheReachableGroupsFirst) {
    Progress(1, 1); // 60|90|100: groups 1 to 3, where only 30301 is Legend
    // One candidate leaves nothing to chance, so no roll is queued and repeated calls must agree.
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(Draw::GetSpecialAnt(QualityType::Legend)->Id, 30301);
    Progress(1, 2); // 60|100: groups 1 and 2 hold no Legend: the whole table's
    // Position 1, counted from 0, among two Legend heroes.
    NextInt(1, 2);
    EXPECT_EQ(Draw::GetSpecialAnt(QualityType::Legend)->Id, 30302);
}

// Gold and orange eggs promise a Legend, normal eggs an Epic, and that only from level 13. A draw
// that already holds the promised quality is left as it is.
TEST_F(HatchDraw, GuaranteesReplaceOneHeroByEggKind) {
    struct Case {
        EggSpecialType kind;
        int maxLevel;
        std::vector<QualityType> drawn;
        QualityType replacedBy; // None: nothing replaced
        bool logsNoLegend;
    } cases[] = {
        {EggSpecialType::gold,
         1,
         {QualityType::Rare, QualityType::Epic, QualityType::Rare},
         QualityType::Legend,
         true},
        {EggSpecialType::orange,
         1,
         {QualityType::Rare, QualityType::Epic, QualityType::Rare},
         QualityType::Legend,
         false},
        {EggSpecialType::gold,
         1,
         {QualityType::Rare, QualityType::Legend, QualityType::Rare},
         QualityType::None,
         false},
        {EggSpecialType::normal,
         12,
         {QualityType::Rare, QualityType::Rare, QualityType::Rare},
         QualityType::None,
         false},
        {EggSpecialType::normal,
         13,
         {QualityType::Rare, QualityType::Rare, QualityType::Rare},
         QualityType::Epic,
         false},
        {EggSpecialType::normal,
         13,
         {QualityType::Rare, QualityType::Epic, QualityType::Rare},
         QualityType::None,
         false},
    };
    for (const auto& c : cases) {
        engine::LogCapture log;
        Progress(c.maxLevel, 1);
        auto drawn = Drawn(c.drawn);
        // Copies the pointers, not the heroes, so the comparisons below test identity.
        auto before = drawn;
        NextInt(2, 3); // the position replaced
        Draw::ApplyGuarantee(c.kind, drawn);
        // A case that replaces nothing can leave the queued 2 unused; a new source keeps it out of
        // the next case.
        random = std::make_shared<engine::ScriptedRandom>();
        engine::Rng::SetSource(random);
        ASSERT_EQ(drawn.size(), before.size());
        EXPECT_EQ(drawn[0], before[0]);
        EXPECT_EQ(drawn[1], before[1]);
        if (c.replacedBy == QualityType::None) {
            EXPECT_EQ(drawn[2], before[2]) << int(c.kind) << " " << c.maxLevel;
        } else {
            EXPECT_NE(drawn[2], before[2]);
            EXPECT_EQ(drawn[2]->qualityType, c.replacedBy);
        }
        EXPECT_EQ(log.Contains("没有传说"), c.logsNoLegend);
    }
}

TEST_F(HatchDraw, AGuaranteeMayReplaceAScriptedHero) {
    Progress(1, 1);
    Hatch().extractCount = 0;
    std::vector<Draw::HeroPtr> drawn{Draw::ExtractionUp()}; // row 1: 10101, Rare
    ASSERT_EQ(drawn[0]->Id, 10101);
    // The guarantee does not spare heroes from scripted rows. With one hero in the list, position
    // 0 is the one place it can go.
    Draw::ApplyGuarantee(EggSpecialType::orange, drawn);
    EXPECT_EQ(drawn[0]->qualityType, QualityType::Legend);
}

TEST_F(HatchDraw, DrawnRecordsStartAtTheInitialStarAndStayUnsaved) {
    struct Case {
        int heroId, maxLevel, star;
    } cases[] = {{10101, 1, 1}, {20201, 1, 2}, {30301, 15, 3}, {30301, 16, 4}, {40401, 1, 8}};
    // 30301 appears at levels 15 and 16 to pin the step from 3 to 4 stars.
    for (const auto& c : cases) {
        Progress(c.maxLevel, 1);
        // The counter holds the next free id: the new record takes this value and the counter
        // moves on by one, even though the record is not stored.
        const int serial = Heroes().SaveData()->AntSerialIdId;
        auto hero = Draw::GetSpecialAnt(c.heroId);
        ASSERT_NE(hero, nullptr);
        EXPECT_EQ(hero->starNum, c.star) << c.heroId << " at " << c.maxLevel;
        EXPECT_EQ(hero->lv, 1);
        EXPECT_EQ(hero->skillList.size(), 1u);
        EXPECT_EQ(hero->serialId, serial);
        EXPECT_EQ(Heroes().SaveData()->AntSerialIdId, serial + 1);
    }
    EXPECT_TRUE(Heroes().SaveData()->antInfoList.empty());
}

TEST_F(HatchDraw, AHeroWithoutARowIsNoRecord) {
    engine::LogCapture log;
    // An unknown id gives null and an error naming it, so callers have to check the result before
    // using it.
    EXPECT_EQ(Draw::GetSpecialAnt(99999), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "99999"));
}

} // namespace
