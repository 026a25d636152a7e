// The one damage step of every striker: the formula, its floor of 1, the scale and the
// critical doubling after it.
#include <gtest/gtest.h>

#include "combat/fighters/DamageStep.h"

using namespace Moru;

namespace {

// Builds a table number with the power and both fraction parts at zero, so the results can be
// compared exactly.
IdleNum Num(int n) {
    return IdleNum(n, 0, 0, 0);
}

// The rows fit atk * atk / (atk + def): 300 against 100 gives 90000 / 400 = 225, and 100 against
// 300 gives 10000 / 400 = 25. The floor is applied before the doubling, so an attack of 0 gives 1
// and, on a critical hit, 2. With 0 on both sides the sum in the divisor is 0 as well, and the
// result still has to be 1.
TEST(DamageStep, AttackAgainstDefenceScaledThenDoubledOnACriticalHit) {
    struct Case {
        const char* what;
        int atk, def;
        bool crit;
        BlowScale scale;
        IdleNum expected;
    } cases[] = {
        {"no defence: the whole attack", 100, 0, false, {}, Num(100)},
        {"equal: half", 100, 100, false, {}, Num(50)},
        {"equal, critical", 100, 100, true, {}, Num(100)},
        {"attack above defence", 300, 100, false, {}, Num(225)},
        {"defence above attack", 100, 300, false, {}, Num(25)},
        {"defence above attack, critical", 100, 300, true, {}, Num(50)},
        {"no attack: the floor of 1", 0, 100, false, {}, Num(1)},
        {"no attack, critical: the floor doubled", 0, 100, true, {}, Num(2)},
        {"nothing on either side", 0, 0, false, {}, Num(1)},
        {"a sliver rounds to zero and is raised to 1", 1, 1000, false, {}, Num(1)},
        {"a float factor", 100, 100, false, BlowScale::Times(0.5f), Num(25)},
        {"a factor, then doubled", 100, 0, true, BlowScale::Times(0.25f), Num(50)},
        {"a percent, then doubled", 100, 100, true, BlowScale::Percent(40), Num(40)},
        // The two scales round apart: a percent multiplies by p and then by the float 1 / 100.
        {"150 percent of 50", 100, 100, false, BlowScale::Percent(150), IdleNum(74, 0, 999, 992)},
        {"50 times 1.5", 100, 100, false, BlowScale::Times(1.5f), Num(75)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DamageStep(Num(c.atk), Num(c.def), c.crit, c.scale), c.expected) << c.what;
}

// A billion is written as 1 with the power 3. By the formula a defence of 1 would take off about
// 1, which is lost beside a billion, so the result equals the attack exactly. Equal sides still
// halve.
TEST(DamageStep, BigNumbersKeepTheirPowerAndAFarSmallerDefenceCountsForNothing) {
    const IdleNum billion(1, 3, 0, 0);
    EXPECT_EQ(DamageStep(billion, Num(1)), billion);
    EXPECT_EQ(DamageStep(billion, Num(1), true), billion * 2);
    EXPECT_EQ(DamageStep(billion, billion), billion * 0.5f);
}

} // namespace
