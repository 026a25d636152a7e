/*
 * Checks the game's formulas against values worked out by hand for fights, heroes, loads, offline
 * income and prices. The fixture fills the data tables, a test sets fields of the shared game
 * state, and the static functions of EquationUtility read both. Results that can be written out
 * are compared exactly, and those with powers or fractions go through a relative tolerance in
 * double. State builds up within a test, so an expectation may depend on assignments many lines
 * above it, and some tests reset the state halfway. Captured logs show which inputs count as
 * errors.
 */
#include "tables/TableTestSupport.h"

#include <cmath>

#include "engine/Log.h"
#include "formulas/EquationUtility.h"
#include "tables/rows/AllRows.h"

using namespace Moru;
using namespace Moru::Rows;

namespace {

// V1 holds the whole part, V2 the thousandths and V3 the millionths, all scaled by 1000 to the
// power T1. IdleNum(357, 0, 999, 969) becomes 357.999969, and IdleNum(1, 3, 0, 0) becomes 10^9.
double AsDouble(const IdleNum& n) {
    return (double(n.V1) + double(n.V2) / 1e3 + double(n.V3) / 1e6) * std::pow(1000.0, n.T1);
}

IdleNum Num(int n) {
    return IdleNum(n, 0, 0, 0);
}

// The value worked out by hand (in double), against the formula's big number: the
// single-precision steps keep about six significant digits, a little less over long
// chains of powers.
#define EXPECT_AMOUNT(actual, expected)                                                                      \
    EXPECT_NEAR(AsDouble(actual), (expected), std::fabs(expected) * 5e-5 + 1e-9)

// Soldier and insect stat curves in double: lv/3 + 1 + lv div 10.
double Curve(int lv) {
    // lv / 3.0 is a real division but lv / 10 drops the remainder, so the curve jumps by one at
    // each tenth level. Level 20 gives 6.667 + 1 + 2 = 9.667.
    return lv / 3.0 + 1 + lv / 10;
}
// The growth part is zero at level 0, which leaves the base. The number of breakthroughs comes
// from EquationUtility itself, and a test below checks that function against fixed numbers.
double Soldier(double base, double a, double b, int lv) {
    return base + a * b * lv * Curve(lv) * std::pow(1.1, EquationUtility::GetBreakThroughSoldierByLevel(lv));
}

// Each test starts with these tables filled. Formulas that read a table not listed here need it
// added in SetUp.
class Formulas : public TableStoreTest {
protected:
    void SetUp() override {
        // The base class goes first, because the fixture rows are filled into the store it
        // provides.
        TableStoreTest::SetUp();
        FillFixture<DRRoomWorkAnt>("RoomWorkAnt");
        FillFixture<DRPlantCollection>("PlantCollection");
        FillFixture<DRInsectNest>("InsectNest");
        FillFixture<DRRebornAddition>("RebornAddition");
        FillFixture<DREggPrice>("EggPrice");
        FillFixture<DRItem>("Item");
        FillFixture<DRStarUpGrade>("StarUpGrade");
    }
    // The row pointer is dereferenced at once, so the id must exist in the InsectNest fixture. The
    // reference points into the table and is valid only as long as the store keeps it.
    const DRInsectNest& Nest(int id) { return *store->GetDataTable<DRInsectNest>()->GetDataRow(id); }
};

TEST_F(Formulas, DamageAndCombatPower) {
    // Damage is attack x attack / (attack + defence), here 100 x 100 / 200 = 50.
    EXPECT_EQ(EquationUtility::GetDamage_Monster(Num(100), Num(100)), Num(50));
    EXPECT_EQ(EquationUtility::GetDamage_Soldier(Num(1), Num(1000)), Num(1)); // zero becomes 1
    IdleNum billion(1, 3, 0, 0);
    // A defence of 1 is lost beside an attack of 10^9, so the whole attack comes through.
    EXPECT_EQ(EquationUtility::GetDamage_Monster(billion, Num(1)), billion);
    EXPECT_EQ(EquationUtility::GetDamage_Monster(Num(300), Num(100)), Num(225)); // 300 x 300 / 400
    // 5 x 10 + 3 x 10 + 100 = 180: the third argument is the HP, which counts once.
    EXPECT_EQ(EquationUtility::GetCE(Num(10), Num(10), Num(100)), Num(180));
}

TEST_F(Formulas, SoldierStatsAtARoomLevel) {
    // Level 0: only the base, times the bonus.
    EXPECT_EQ(EquationUtility::GetATK_Remote(0), Num(50));
    EXPECT_EQ(EquationUtility::GetHP_Short(0), Num(250));
    // Level 10: 50 + 3.5 x 1.5 x 10 x (10/3 + 1 + 1) x 1.1 is 358 in decimal. In single
    // precision 10/3 + 1 + 1 is 5.33333302, so 52.5 x L is 279.999969 and the groups,
    // cut and never rounded, give 357.999969.
    EXPECT_EQ(EquationUtility::GetATK_Remote(10), IdleNum(357, 0, 999, 969));
    // One row for each stat function, with the three numbers that Soldier needs to work out the
    // same stat in double.
    struct Case {
        IdleNum (*stat)(int);
        double base, a, b;
    };
    for (const Case& c : std::vector<Case>{{&EquationUtility::GetATK_Remote, 50, 3.5, 1.5},
                                           {&EquationUtility::GetHP_Remote, 250, 17.5, 1},
                                           {&EquationUtility::GetDEF_Remote, 50, 2.1, 0.8},
                                           {&EquationUtility::GetATK_Short, 50, 3.5, 0.9},
                                           {&EquationUtility::GetHP_Short, 250, 17.5, 1.3},
                                           {&EquationUtility::GetDEF_Short, 50, 2.1, 1.1}}) {
        // Level 9 lies below the first breakthrough and level 20 has two. The higher levels test
        // long chains of powers.
        for (int lv : {9, 20, 150, 1234})
            EXPECT_AMOUNT(c.stat(lv), Soldier(c.base, c.a, c.b, lv)) << lv;
    }
    // The hall's percentage and the soldier buff raise every stat.
    state.ceAddition = 50;
    // The two bonuses are added before they multiply: 1 + 0.5 + 0.25 = 1.75, so 50 becomes 87.5,
    // where multiplying them in turn would give 93.75. The buff is named after the short soldiers
    // but raises the remote ones as well.
    state.SetBuff(BuffType::ShortSoldierCE, 0.25f);
    EXPECT_EQ(EquationUtility::GetATK_Remote(0), IdleNum(87, 0, 500, 0));
    EXPECT_AMOUNT(EquationUtility::GetHP_Short(20), Soldier(250, 17.5, 1.3, 20) * 1.75);
    // Editor stats take no bonus, and a defence base of 100.
    EXPECT_EQ(EquationUtility::GetEditorATK_Remote(10), IdleNum(357, 0, 999, 969));
    EXPECT_EQ(EquationUtility::GetEditorDEF_Short(0), Num(100));

    // Army combat power: 5 x ATK + HP + 3 x DEF per kind, times the soldier counts.
    state.ceAddition = 0;
    // Both bonuses go back to zero, because the sums below are worked out without them.
    state.SetBuff(BuffType::ShortSoldierCE, 0.f);
    // The calls without arguments take the soldier level from this saved room level.
    state.SetRoomLevel(RoomType::SoldierAnt, 20);
    const double remote =
        5 * Soldier(50, 3.5, 1.5, 20) + Soldier(250, 17.5, 1, 20) + 3 * Soldier(50, 2.1, 0.8, 20);
    const double melee =
        5 * Soldier(50, 3.5, 0.9, 20) + Soldier(250, 17.5, 1.3, 20) + 3 * Soldier(50, 2.1, 1.1, 20);
    // Without counts, this is the power of one soldier of each kind.
    EXPECT_AMOUNT(EquationUtility::GetSoldier_CE(), remote + melee);
    state.remoteSoldierNum = 2;
    state.shortSoldierNum = 3;
    EXPECT_AMOUNT(EquationUtility::GetCETotal(), 2 * remote + 3 * melee);
    // One such ant has 5 x 10 + 3 x 10 + 100 = 180, and four make 720.
    EXPECT_EQ(EquationUtility::GetSoldier_CE(4, AntType::Remote, "10", "10", "100"), Num(720));
}

TEST_F(Formulas, LineupPowerBreakthroughsAndFightBonus) {
    state.lineupCETotal = Num(1000);
    EXPECT_EQ(EquationUtility::GetAntEF(200.f), Num(1000)); // no soldiers: the ratio is no number
    state.remoteSoldierNum = 1;
    state.shortSoldierNum = 3;
    EXPECT_EQ(EquationUtility::GetAntEF(200.f), Num(1500)); // 1000 + 1000 x 200 / 400

    struct Level {
        int lv, breakthroughs;
        bool super;
    };
    // A level counts as super when it is itself a breakthrough level. Level 30 is not one: the
    // count stays at 2 there and reaches 3 at level 40. At level 100000 the count is 30.
    for (const Level& l : std::vector<Level>{{9, 0, false},
                                             {10, 1, true},
                                             {20, 2, true},
                                             {30, 2, false},
                                             {40, 3, true},
                                             {100000, 30, true}}) {
        EXPECT_EQ(EquationUtility::GetBreakThroughSoldierByLevel(l.lv), l.breakthroughs) << l.lv;
        EXPECT_EQ(EquationUtility::IsHaveSoldierSuper(l.lv), l.super) << l.lv;
    }
    // Special ants have their first breakthrough at level 30, not at 10 as soldiers do.
    EXPECT_EQ(EquationUtility::GetBreakThroughSpecialAntByLv(29), 0);
    EXPECT_EQ(EquationUtility::GetBreakThroughSpecialAntByLv(30), 1);
    EXPECT_EQ(EquationUtility::GetBreakThroughSpecialAntByLv(100000), 30);

    // These two kinds of fight raise HP by half, and the kinds in the loop below leave it
    // unchanged.
    EXPECT_EQ(EquationUtility::GetHpAddition(Num(200), FightType::Level), Num(300));
    EXPECT_EQ(EquationUtility::GetHpAddition(Num(200), FightType::LandBoss), Num(300));
    for (FightType t : {FightType::None, FightType::LandHunting, FightType::Forest, FightType::Adventure})
        EXPECT_EQ(EquationUtility::GetHpAddition(Num(200), t), Num(200)) << int(t);
}

TEST_F(Formulas, InsectStatsFromTheirNest) {
    // K x lv x P x L(lv) x 1.1^(lv div 200) [x (1/bossNum + 0.2)] x 2.4883206 + base.
    const auto& nest = Nest(1); // ATK 0, HP 100, DEF 10; Parm 1, 2, 0.5; adventure 3, 4, 1.5
    // lv / 200 is a whole-number division, so the power of 1.1 is 1 below level 200. For k 5, parm
    // 1 and level 10 this gives 50 x 5.3333 x 2.4883206, about 663.55.
    auto grown = [](int k, double parm, int lv) {
        return k * lv * parm * Curve(lv) * std::pow(1.1, lv / 200) * 2.4883206;
    };
    EXPECT_AMOUNT(EquationUtility::GetATK_Monster(10, nest, 1, 0), grown(5, 1, 10));
    // The last argument selects the variant. With 0 the bossNum factor is left out; with 1 it
    // applies, giving 1/1 + 0.2 = 1.2 for one boss and 1/5 + 0.2 = 0.4 for five.
    EXPECT_AMOUNT(EquationUtility::GetATK_Monster(10, nest, 1, 1), grown(5, 1, 10) * 1.2);
    EXPECT_AMOUNT(EquationUtility::GetATK_Monster(10, nest, 5, 1), grown(5, 1, 10) * 0.4);
    // Variant 2 takes the adventure numbers of the nest, so the attack parm is 3 instead of 1.
    EXPECT_AMOUNT(EquationUtility::GetATK_Monster(10, nest, 7, 2), grown(5, 3, 10)); // no bossNum term
    // Level 250 is past 200 and brings in one factor of 1.1. The base HP of 100 is added after all
    // factors.
    EXPECT_AMOUNT(EquationUtility::GetHP_Monster(250, nest, 1, 0), grown(35, 2, 250) + 100);
    EXPECT_AMOUNT(EquationUtility::GetDEF_Monster(40, nest, 3, 1), grown(3, 0.5, 40) * (1.0 / 3 + 0.2) + 10);
    EXPECT_AMOUNT(EquationUtility::GetHP_Monster(40, nest, 1, 2), grown(35, 4, 40) + 100);
}

TEST_F(Formulas, HeroStatsByQualityLevelStarsAndBreakthroughs) {
    struct Case {
        QualityType quality;
        int lv, developNum;
        float starAdd;
        int atk, hp, def; // base 100 each, factor 1
    };
    // Rare: 1 x 5 x 10 x (10/5 + 1 + 1) = 200; HP 25 and DEF 3 instead of 5; Epic: k 3,
    // g = lv x 0.25, attack base x 1.5; Legend: k 8, g = lv/3, attack base x 2.
    for (const Case& c : std::vector<Case>{{QualityType::Rare, 10, 0, 1.f, 300, 1100, 220},
                                           {QualityType::Epic, 10, 0, 1.f, 825, 3475, 505},
                                           {QualityType::Legend, 30, 0, 1.f, 17000, 84100, 10180},
                                           {QualityType::None, 10, 0, 1.f, 200, 600, 160}}) {
        // Names the quality in a failure message, since the three checks below run once for each
        // row.
        SCOPED_TRACE(int(c.quality));
        // Epic at level 10: 3 x 5 x 10 x (2.5 + 1 + 1) = 675, plus the raised base of 150, gives
        // 825. With quality None the slope g is 0, so 5 x 10 x 2 + 100 = 200.
        EXPECT_AMOUNT(
            EquationUtility::GetATK_SpecialAnt(Num(100), c.lv, 1, c.developNum, c.quality, 1.f, c.starAdd),
            c.atk);
        // Only attack raises its base with quality. The HP base stays 100, so Epic gives 3 x 25 x
        // 10 x 4.5 + 100 = 3475.
        EXPECT_AMOUNT(
            EquationUtility::GetHP_SpecialAnt(Num(100), c.lv, 1, c.developNum, c.quality, 1.f, c.starAdd),
            c.hp);
        EXPECT_AMOUNT(
            EquationUtility::GetDEF_SpecialAnt(Num(100), c.lv, 1, c.developNum, c.quality, 1.f, c.starAdd),
            c.def);
    }
    // Breakthroughs: 1.1 each; the star factor from the star table (10, 20, 50 percent).
    EXPECT_AMOUNT(EquationUtility::GetATK_SpecialAnt(Num(100), 10, 1, 2, QualityType::Rare, 1.5f, 1.f),
                  100 + 5 * 1.5 * 10 * 4 * 1.21);
    // A star factor of -1 makes the function take it from the star table. The percentages multiply
    // up to the given star: 1.1 x 1.2 x 1.5 = 1.98, so the result is 100 + 396 = 496.
    EXPECT_AMOUNT(EquationUtility::GetATK_SpecialAnt(Num(100), 10, 3, 0, QualityType::Rare, 1.f, -1.f),
                  100 + 200 * 1.1 * 1.2 * 1.5);
    // Zero stars still take the first row of the star table, a factor of 1.1.
    EXPECT_AMOUNT(EquationUtility::GetATK_SpecialAnt(Num(100), 10, 0, 0, QualityType::Rare, 1.f, -1.f),
                  100 + 200 * 1.1);

    // A myth hero: one error per call, no level term.
    engine::LogCapture log;
    // The growth is the same as for quality None: 5 x 10 x 2 + 100 = 200 for attack, and 25 x 10 x
    // 2 + 100 = 600 for HP.
    EXPECT_EQ(EquationUtility::GetATK_SpecialAnt(Num(100), 10, 1, 0, QualityType::Myth, 1.f, 1.f), Num(200));
    EXPECT_EQ(EquationUtility::GetHP_SpecialAnt(Num(100), 10, 1, 0, QualityType::Myth, 1.f, 1.f), Num(600));
    EXPECT_EQ(log.Count(engine::LogType::Error), 2);
    // The Chinese text says that there is no myth grade. Rewording the logged message breaks this
    // check.
    EXPECT_TRUE(log.Contains("没有神话级"));
}

TEST_F(Formulas, SmallHeroAndNestRules) {
    struct Mat {
        QualityType quality;
        int stars;
        StarUpMatType type;
    };
    // The quality matters as well as the stars: ten stars ask for different material from a Legend
    // than from an Epic.
    for (const Mat& m : std::vector<Mat>{{QualityType::Legend, 10, StarUpMatType::Low1Quantity},
                                         {QualityType::Legend, 7, StarUpMatType::SameCardType},
                                         {QualityType::Legend, 8, StarUpMatType::SameQuantityCardType},
                                         {QualityType::Epic, 10, StarUpMatType::Same}})
        EXPECT_EQ(EquationUtility::GetStarUpMatType(m.quality, m.stars), m.type) << m.stars;

    engine::LogCapture log;
    EXPECT_EQ(EquationUtility::SynthetiseNum(1), 30);
    EXPECT_EQ(EquationUtility::SynthetiseNum(3), 40);
    EXPECT_EQ(EquationUtility::SynthetiseNum(5), 50);
    // Checked before the call with 2, so that the error found afterwards can only come from that
    // call.
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
    // A star without its own number gets 50, the same as star 5, and logs an error.
    EXPECT_EQ(EquationUtility::SynthetiseNum(2), 50);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "star:2"));

    EXPECT_EQ(EquationUtility::GetNestCD(4, 7), 35);
    // The pairs stand on both sides of the steps: 2 and 4 give the same number, 5 begins the next
    // step, 9 is still on it and 10 goes one further.
    const std::vector<std::pair<int, int>> monsters = {{0, 1}, {1, 2}, {2, 3}, {4, 3},
                                                       {5, 4}, {9, 4}, {10, 5}};
    for (auto [reborn, n] : monsters)
        EXPECT_EQ(EquationUtility::GetNestMonsterNum(reborn), n) << reborn;
    EXPECT_EQ(EquationUtility::GetMaxNestNum(1, 1), 3);
    EXPECT_EQ(EquationUtility::GetMaxNestNum(0, 0), 1);
    EXPECT_EQ(EquationUtility::GetMaxNestNum(2, 0), 2);
    EXPECT_EQ(EquationUtility::GetMaxNestNum(5, 0), 3);
    EXPECT_EQ(EquationUtility::GetLvByReBorn(2, 15), 415);
}

TEST_F(Formulas, WorkerRoomCapacitiesAndLadders) {
    // Other callers map the level to level div 20, clamped to 1..500.
    struct Capacity {
        int lv;
        bool isRoom;
        float capacity;
    };
    // Without isRoom the level is divided first: 39 gives row 1, 45 row 2 and 10019 row 500. Level
    // 0 is lifted to row 1, and 20000, which would be row 1000, is held at 500. With isRoom the 7
    // is the row itself.
    for (const Capacity& c : std::vector<Capacity>{{39, false, 0.5f},
                                                   {20, false, 0.5f},
                                                   {0, false, 0.5f},
                                                   {45, false, 0.6f},
                                                   {10019, false, 9.9f},
                                                   {20000, false, 9.9f},
                                                   {7, true, 1.2f}})
        EXPECT_EQ(EquationUtility::GetCapacityByLevel(c.lv, c.isRoom), c.capacity) << c.lv;
    EXPECT_EQ(EquationUtility::GetCalculateCapacityByLevel(45), 0.6f);

    const std::vector<std::pair<int, float>> rates = {{0, 1},    {10, 2},    {50, 6},    {75, 7},   {100, 8},
                                                      {500, 16}, {2000, 31}, {9999, 50}, {10000, 0}};
    // The rate is one more than the number of ladder levels reached, using the ladder checked
    // below: 75 is the sixth level, so the rate is 7. Level 10000 breaks this pattern and gives 0.
    for (auto [lv, rate] : rates)
        EXPECT_EQ(EquationUtility::GetCapacityRate(lv), rate) << lv;
    EXPECT_EQ(EquationUtility::GetBreakThroughWorkAntByLevel(11), 1.f);
    EXPECT_EQ(EquationUtility::GetBreakThroughWorkAntByLevel(76), 7.f);

    // Super levels cannot be read off the ladder: 91 is one although 90 is not on it, and 76 is
    // not one although 75 is.
    for (int lv : {1, 91, 101, 151, 501, 2001, 10001})
        EXPECT_TRUE(EquationUtility::IsHaveRoomWorkSuper(lv)) << lv;
    for (int lv : {76, 102, 500, 10401})
        EXPECT_FALSE(EquationUtility::IsHaveRoomWorkSuper(lv)) << lv;

    auto ladder = EquationUtility::GetWorkBTLv();
    // An assertion, because the next check reads index 49 and must not run on a shorter list.
    ASSERT_EQ(ladder.size(), 50u);
    // The indexes are the ends of each stretch: steps of 10 up to 50, then 75 and 100, steps of 50
    // up to 500, of 100 up to 2000 and of 400 up to 10000.
    EXPECT_EQ((std::vector<int>{ladder[0], ladder[4], ladder[5], ladder[6], ladder[7], ladder[14], ladder[15],
                                ladder[29], ladder[30], ladder[49]}),
              (std::vector<int>{10, 50, 75, 100, 150, 500, 600, 2000, 2400, 10000}));

    // The count starts at -1, and a new one begins one level after the round number: 10 still has
    // -1 and 11 has 0. The load formula uses this count as the power of 1.4.
    for (auto [lv, count] : std::vector<std::pair<int, int>>{{10, -1}, {11, 0}, {100, 1}, {101, 2}})
        EXPECT_EQ(EquationUtility::GetBreachThroughPlantByLevel(lv), count) << lv;
}

TEST_F(Formulas, PlantAndMeatLoads) {
    // Plant 1: base 100, growth 2 per level. Level 1 has no growth part.
    EXPECT_EQ(EquationUtility::CalculateLoadCapacity(1, 1, -1, false, false), Num(100));
    // Level 11: 100 + 2 x 10 x 0.5 (capacity of row 1) x 1.4^0 x (6 x 11 + 1) = 770.
    EXPECT_EQ(EquationUtility::CalculateLoadCapacity(1, 11, 0, false, false), Num(770));
    // Level 10 has nine levels of growth, 2 x 9 = 18, and 6 x 10 + 1 = 61. The count of -1 divides
    // by 1.4, so the load is about 492.14.
    EXPECT_AMOUNT(EquationUtility::CalculateLoadCapacity(1, 10, -1, false, false), 100 + 18 * 0.5 / 1.4 * 61);
    // The saved worker-room level picks the capacity row (140 div 20 = row 7: 1.2).
    state.SetRoomLevel(RoomType::WorkAnt, 140);
    // The fourth argument makes the formula use the saved room level. The calls above pass false
    // and get the 0.5 of row 1.
    EXPECT_AMOUNT(EquationUtility::CalculateLoadCapacity(1, 11, 0, true, false), 100 + 20 * 1.2 * 67);
    // Hall bonus, buffs and the world factor.
    state.plantPowerUp = Num(50);
    // This percentage replaces the factor, so 200 means twice the load and not three times. The
    // flat 50 joins the base of 100 before it multiplies.
    state.foodPowerUp = 200.f; // x2
    state.SetBuff(BuffType::Plant, 0.5f);
    state.plantGuardBuffs.emplace_back(GuardPosType::plant, 1, 0.1f);
    state.SetBuff(BuffType::WorkAntCarryCapacity, 0.2f);
    state.curWorldId = 2; // plant factor 2
    EXPECT_AMOUNT(EquationUtility::CalculateLoadCapacity(1, 1, -1, false, true),
                  150 * 2 * 1.5 * 1.1 * 1.2 * 2);
    // With the last argument false, the buffs, the guard and the world factor are left out. Only
    // the flat bonus and the percentage remain, which gives 300 instead of 1188.
    EXPECT_AMOUNT(EquationUtility::CalculateLoadCapacity(1, 1, -1, false, false), 150 * 2);

    // Nest 1: base meat 20, growth 1: 20 + 1.117^0 x 0.5 x (1 x 10) x (10/5 + 1) = 35.
    state = FixedGameState();
    // The state was reset just before, because the world and buffs set above could otherwise
    // change the load.
    EXPECT_EQ(EquationUtility::CalculateLoadMeatCapacity(1, 10, false, false, GuardPosType::none), Num(35));
    EXPECT_EQ(EquationUtility::CalculateLoadMeatCapacity(1, 10, true, false, GuardPosType::none),
              IdleNum(87, 0, 500, 0)); // first kill x 2.5
    state.SetBuff(BuffType::Meat, 0.5f);
    // A guard helps only the post it stands on: the call for nest0 gets the extra 1.2, giving 63,
    // and the call for none stays at 52.5.
    state.guardBuffs.emplace_back(GuardPosType::nest0, 0.2f);
    EXPECT_AMOUNT(EquationUtility::CalculateLoadMeatCapacity(1, 10, false, false, GuardPosType::nest0),
                  35 * 1.5 * 1.2);
    EXPECT_AMOUNT(EquationUtility::CalculateLoadMeatCapacity(1, 10, false, false, GuardPosType::none),
                  35 * 1.5);

    engine::LogCapture log;
    // An unknown plant is reported in the log and carries nothing. The formula does not throw.
    EXPECT_EQ(EquationUtility::CalculateLoadCapacity(9, 1, -1, false, false), IdleNum::zero());
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "PlantCollection has no plant 9"));

    // A world the rebirth table lacks loads at factor 1, as a monster's tip asks it.
    state = FixedGameState();
    state.curWorldId = 3;
    EXPECT_EQ(EquationUtility::CalculateLoadMeatCapacity(1, 10, false, false, GuardPosType::none), Num(35));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "DRRebornAddition has no row 3"));
}

TEST_F(Formulas, ReferenceLoadsAndStores) {
    EXPECT_EQ(EquationUtility::GetAverageCarryFoodNum(), IdleNum::zero());
    // The largest load stands in the middle, so taking the first or the last plant would fail.
    // Despite its name the function returns the largest load, 1000, and not the mean of 370.
    state.plants = {{1, 1, -1}, {3, 1, -1}, {2, 1, -1}}; // loads 100, 1000, 10
    EXPECT_EQ(EquationUtility::GetAverageCarryFoodNum(), Num(1000));
    EXPECT_EQ(EquationUtility::CalculateRewardUsePlantResourceProp(), Num(1000));

    // Kills at levels 5, 3, 6: the second pair is 3 and 6, halved.
    EXPECT_EQ(EquationUtility::GetAverageMeatCarry(), IdleNum::zero());
    // The load of nest 1 at low levels. Level 3 gives 22.4, level 5 gives 25 and level 6 gives
    // 26.6.
    auto meat = [](int lv) { return 20 + 0.5 * lv * (lv / 5.0 + 1); };
    state.kills = {{1, 5}, {1, 3}, {1, 6}};
    // (22.4 + 26.6) / 2 = 24.5.
    EXPECT_AMOUNT(EquationUtility::GetAverageMeatCarry(), (meat(3) + meat(6)) / 2);
    // A single kill is halved too, so 25 becomes 12.5.
    state.kills = {{1, 5}};
    EXPECT_AMOUNT(EquationUtility::CalculateRewardUseMeatResourceProp(), meat(5) / 2);

    EXPECT_EQ(EquationUtility::GetPlantStoreCapacity(0), Num(1000));
    // Levels below zero count as level 0. From there each level multiplies the capacity by 1.2.
    EXPECT_EQ(EquationUtility::GetMeatStoreCapacity(-2), Num(1000));
    EXPECT_EQ(EquationUtility::GetPlantStoreCapacity(1), Num(1200));
    EXPECT_AMOUNT(EquationUtility::GetMeatStoreCapacity(10), 1000 * std::pow(1.2, 10));
}

TEST_F(Formulas, MinesAndOfflineRates) {
    // World 1: fire 1.5, physical 2, electric 3 (columns by name).
    EXPECT_EQ(EquationUtility::GetMineNumAddtion(RoomType::Mine1_Fire, Num(10)), Num(15));
    EXPECT_EQ(EquationUtility::GetMineNumAddtion(RoomType::Mine5_Physical, Num(10)), Num(20));
    EXPECT_EQ(EquationUtility::GetMineNumAddtion(RoomType::Mine4_Electric, Num(10)), Num(30));
    // The buff of 1.0 adds a full 100 percent, so 10 x 3 x 2 = 60. The guard post mine3_Electric
    // belongs to the room Mine4_Electric: the numbers in the two names do not match.
    state.guardBuffs.emplace_back(GuardPosType::mine3_Electric, 1.0f);
    EXPECT_EQ(EquationUtility::GetMineNumAddtion(RoomType::Mine4_Electric, Num(10)), Num(60));
    // A room that is not a mine is refused with an exception instead of getting a factor of 1.
    EXPECT_THROW(EquationUtility::GetMineNumAddtion(RoomType::Hall, Num(10)), std::out_of_range);
    EXPECT_EQ(EquationUtility::GetMaxOffLineTime(), 15000.f);

    // Plants: the largest load x ceil(ants / 2) x 0.08 / 24 per second.
    EXPECT_EQ(EquationUtility::GetOfflineFoodNum(), IdleNum::zero());
    state.plants = {{3, 1, -1}};
    // Three ants count as two pairs because the half is rounded up, which gives 160 / 24, about
    // 6.67 a second.
    state.SetRoomAnts(RoomType::PlantCollect, 3);
    EXPECT_AMOUNT(EquationUtility::GetOfflineFoodNum(), 1000 * 2 * 0.08 / 24);

    // Meat: nothing before a won boss fight; 10 when the reference load gives zero.
    EXPECT_EQ(EquationUtility::GetOfflineMeatNum(), IdleNum::zero());
    // There are no kills yet, so the reference load is zero and the fallback of 10 applies.
    state.bossFightSuccessCount = 1;
    EXPECT_EQ(EquationUtility::GetOfflineMeatNum(), Num(10));
    state.kills = {{1, 5}}; // reference load 12.5
    state.meatCollectAntNum = 60;
    state.guardedPosts = {GuardPosType::nest0, GuardPosType::nest1, GuardPosType::nest2};
    EXPECT_AMOUNT(EquationUtility::GetOfflineMeatNum(), 12.5 * 60 / 30);
    // The full rate is 25 with all three nests guarded. One guarded nest leaves half of it, 12.5,
    // and none leaves a quarter, 6.25.
    state.guardedPosts = {GuardPosType::nest1};
    EXPECT_AMOUNT(EquationUtility::GetOfflineMeatNum(), 12.5 * 60 / 30 * 0.5);
    state.guardedPosts = {};
    EXPECT_AMOUNT(EquationUtility::GetOfflineMeatNum(), 12.5 * 60 / 30 * 0.25);

    // Mines: the boosted carry x ants / 20, at least 1, nothing while the mine is not dug.
    state.guardBuffs.clear();
    // Each entry holds the ants, the room state and the carry. The electric guard buff had to be
    // cleared first, or that mine would give 6 instead of 3.
    state.mines = {{RoomType::Mine4_Electric, {2, RoomState::DigFinish, Num(10)}},
                   {RoomType::Mine5_Physical, {1, RoomState::UpgradeFinish, Num(1)}},
                   {RoomType::Mine1_Fire, {5, RoomState::Digging, Num(100)}}};
    EXPECT_EQ(EquationUtility::GetOfflineMineNum(RoomType::Mine4_Electric), Num(3));
    // 1 x 2 x 1 / 20 is only 0.1 and is raised to 1. A mine whose upgrade has finished counts as
    // dug.
    EXPECT_EQ(EquationUtility::GetOfflineMineNum(RoomType::Mine5_Physical), Num(1));
    // The mine still being dug gives nothing in spite of its five ants, and neither does the mine
    // below that has no entry in the state.
    EXPECT_EQ(EquationUtility::GetOfflineMineNum(RoomType::Mine1_Fire), IdleNum::zero());
    EXPECT_EQ(EquationUtility::GetOfflineMineNum(RoomType::Mine2_Ice), IdleNum::zero());

    // Zero is a case of its own: the formula used for 100 would give 1050 here.
    EXPECT_EQ(EquationUtility::GetOccupyHoneyOffline(0), 50);
    EXPECT_EQ(EquationUtility::GetOccupyHoneyOffline(100), int(std::pow(1.002, 100) * 1000 + 50));
}

TEST_F(Formulas, PlantRoomAndEggPrices) {
    // Plant 2 carries a flat 10: the price curve alone, continuous at 690.
    IdleNum at690 = EquationUtility::GetPriceUpgradeCollect(2, 690);
    IdleNum at691 = EquationUtility::GetPriceUpgradeCollect(2, 691);
    EXPECT_AMOUNT(at690, 10 * std::pow(1.01, 690));
    // Past 690 a level adds 0.55 percent instead of 1 percent. A jump between the two parts of the
    // curve would show up in this ratio.
    EXPECT_NEAR(AsDouble(at691) / AsDouble(at690), 1.0055, 1e-4);

    EXPECT_EQ(EquationUtility::GetPriceUpgradePlantRoom(0), "100_0");
    // The stored text is the number, an underscore and the power of 1000. The exact value is about
    // 2892.55, and the fraction is cut off.
    EXPECT_EQ(EquationUtility::GetPriceUpgradeMeatRoom(10), "2892_0"); // 100 x 1.4^10
    // The stored form keeps four or five digits.
    const double room60 = 100 * std::pow(1.4, 10) * std::pow(1.22, 40) * std::pow(1.18, 10);
    // The text is read back into a number. The digits lost in storing it need this wider tolerance
    // of one in a thousand.
    EXPECT_NEAR(AsDouble(IdleNum(EquationUtility::GetPriceUpgradePlantRoom(60))), room60, room60 * 1e-3);

    // Worker and soldier rooms price plant 1's load: 100 x 1.1 at level 1.
    EXPECT_EQ(EquationUtility::GetPriceUpgradeWorkAntRoom(1), Num(110));
    // The soldier room costs the same 110 plus a fixed 3000.
    EXPECT_EQ(EquationUtility::GetPriceUpgradeSoldierAntRoom(1), Num(3110));
    // The bracket is plant 1's load at level 33: 2 x 32 = 64 of growth, capacity 0.5, one factor
    // of 1.4 and 6 x 33 + 1 = 199.
    EXPECT_AMOUNT(EquationUtility::GetPriceUpgradeWorkAntRoom(33),
                  (100 + 64 * 0.5 * 1.4 * 199) * 1.00045 * 21.11379);

    // Eggs: the next ordinal when 0 is passed; the first soldier eggs are free; past 300 the
    // last row; worker eggs take the world's plant cost factor.
    EXPECT_EQ(EquationUtility::GetPriceWorkLayEggs(0), Num(100));
    // One ant or egg already exists, so passing 0 now asks for the second egg and the price rises
    // from 100 to 200.
    state.totalWorkAntAndEgg = 1;
    EXPECT_EQ(EquationUtility::GetPriceWorkLayEggs(0), Num(200));
    state.curWorldId = 2;
    // The first egg's 100 times this world's plant cost factor of 1.5.
    EXPECT_EQ(EquationUtility::GetPriceWorkLayEggs(1), Num(150));
    EXPECT_EQ(EquationUtility::GetPriceRemoteLayEggs(0), IdleNum::zero());
    EXPECT_EQ(EquationUtility::GetPriceShortLayEggs(1), IdleNum::zero());
    EXPECT_EQ(EquationUtility::GetPriceRemoteLayEggs(2), Num(80));
    // Ordinals 301 and 350 have no row of their own and take the price of row 300.
    EXPECT_EQ(EquationUtility::GetPriceRemoteLayEggs(301), Num(8000));
    EXPECT_EQ(EquationUtility::GetPriceShortLayEggs(350), Num(7000));
}

// A separate fixture, so that a test can fill its own plant row and leave the item table empty.
class PricesWithoutLoads : public TableStoreTest {};

TEST_F(PricesWithoutLoads, ASoldierRoomLevelCostsAtLeast3000AndHoneyWithoutItsRowCosts5) {
    FillFixture<DRRoomWorkAnt>("RoomWorkAnt");
    FillFixture<DRRebornAddition>("RebornAddition");
    Fill<DRPlantCollection>(Line({"", "1", "", "100", "1", "1", "60", "0", "", "", "0", "0", "", "1"}) +
                            "\n");
    // Nothing but the fixed 3000 is left when the plant load adds no price.
    EXPECT_EQ(EquationUtility::GetPriceUpgradeSoldierAntRoom(25), Num(3000));
    engine::LogCapture log;
    // At the item's price of 3 this would be 30. Without the row the minimum of 5 is returned.
    EXPECT_EQ(EquationUtility::UseDiamondByHoneyCount(10), 5);
}

TEST_F(Formulas, StrengtheningHeroLevelsHoneyAndDiamonds) {
    EXPECT_EQ(EquationUtility::GetPriceStrength(0, 0), Num(200));
    // Besides the growth of 1.5 per level, every tenth level brings another factor of 1.1: once at
    // level 10, six times at 60 and twelve times at 120.
    EXPECT_AMOUNT(EquationUtility::GetPriceStrength(10, 0), 200 * std::pow(1.5, 10) * 1.1);
    // The second argument adds a tenth of the price for each unit, so 5 gives 1.5. Dividing the
    // two prices leaves only this factor.
    EXPECT_NEAR(AsDouble(EquationUtility::GetPriceStrength(10, 5)) /
                    AsDouble(EquationUtility::GetPriceStrength(10, 0)),
                1.5, 1e-5);
    EXPECT_AMOUNT(EquationUtility::GetPriceStrength(60, 0),
                  200 * std::pow(1.5, 10) * std::pow(1.3, 40) * std::pow(1.2, 10) * std::pow(1.1, 6));
    // The growth per level falls in stretches: 1.5 up to level 10, 1.3 up to 50, 1.2 up to 100 and
    // 1.18 for the last 20 levels.
    EXPECT_AMOUNT(EquationUtility::GetPriceStrength(120, 3), 200 * std::pow(1.5, 10) * std::pow(1.3, 40) *
                                                                 std::pow(1.2, 50) * std::pow(1.18, 20) *
                                                                 std::pow(1.1, 12) * 1.3);

    // Meat load of nest 1 at the level, x (g(lv) - 0.99) x the world's meat cost (2).
    EXPECT_AMOUNT(EquationUtility::UpSpecialAntPrice(10), 35 * (std::pow(1.043, 10) - 0.99) * 2);
    // The 0.5 used in the meat load at level 10 is 1.2 here, the capacity of row 150 div 20 = 7,
    // and 31 is 150 / 5 + 1.
    EXPECT_AMOUNT(EquationUtility::UpSpecialAntPrice(150),
                  (20 + 1.2 * 150 * 31) * (std::pow(1.011, 50) * 67.36435 - 0.99) * 2);

    EXPECT_EQ(EquationUtility::UpGradeRoomHoney(5), 120); // 2 x int(1.002 x 10 + 50)
    EXPECT_EQ(EquationUtility::UpGradeRoomHoney(25), 140);
    // A negative level costs the same as level 5.
    EXPECT_EQ(EquationUtility::UpGradeRoomHoney(-5), 120);
    EXPECT_EQ(EquationUtility::GetOccupyBoxHoney(1.f, 0, false), 150);
    EXPECT_EQ(EquationUtility::GetOccupyBoxHoney(3.f, 10, true), 456);

    // Diamonds for a missing amount: 3 per plant load, 5 to 600.
    EXPECT_EQ(EquationUtility::UseDiamondByPlantCount(Num(500)), 5); // no plants
    state.plants = {{3, 1, -1}};                                     // load 1000
    // One missing load would cost 3 diamonds, which is raised to the minimum of 5. Fifty loads
    // cost 150.
    EXPECT_EQ(EquationUtility::UseDiamondByPlantCount(Num(1000)), 5);
    EXPECT_EQ(EquationUtility::UseDiamondByPlantCount(Num(50000)), 150);
    // A million is 1000 loads, or 3000 diamonds, and is held at 600.
    EXPECT_EQ(EquationUtility::UseDiamondByPlantCount(IdleNum(1, 2, 0, 0)), 600);
    // There are no kills, so there is no meat load to divide by, and the minimum is charged.
    EXPECT_EQ(EquationUtility::UseDiamondByMeatCount(Num(900)), 5);
    EXPECT_EQ(EquationUtility::GetMedicalSpeedUpPrice(), Num(5000));

    // Honey at item 401's price 3: at least 5, at most 1200.
    for (auto [honey, diamonds] :
         std::vector<std::pair<int, int>>{{0, 5}, {1, 5}, {10, 30}, {400, 1200}, {1000, 1200}})
        EXPECT_EQ(EquationUtility::UseDiamondByHoneyCount(honey), diamonds) << honey;
}

} // namespace
