// The fighter's stats record: bonuses by source, the HP cap, regeneration.
#include <gtest/gtest.h>

#include "combat/fighters/InsectBaseData.h"

using namespace Moru;

namespace {

// Sets the maximum before the HP, so that the cap is already in place when the HP arrives.
InsectBaseData Record(float hp, float maxHp) {
    InsectBaseData d(-1, 500, FightType::None);
    d.SetMaxHP(IdleNum(maxHp, 0));
    d.SetHP(IdleNum(hp, 0));
    return d;
}

TEST(FighterStats, AFreshRecordRegeneratesInTwentySecondsAndIsHealthyAtZeroHp) {
    InsectBaseData d(-1, 500, FightType::LandHunting);
    EXPECT_EQ(d.m_ResumeHpTime, 20.f);
    EXPECT_EQ(d.HP(), IdleNum());
    // The health state is a field of its own and is not derived from the HP, so a record whose HP
    // has not been set yet does not count as dead.
    EXPECT_EQ(d.m_healthState, HealthState::Health);
    EXPECT_EQ(d.fightType, FightType::LandHunting);
    EXPECT_EQ(d.SerialId(), -1);
}

TEST(FighterStats, HpIsCappedAtANonZeroMaximum) {
    // 150 against a maximum of 100 is cut to 100. A maximum of 0 means no cap, so 70 stays 70 and
    // is not cut to 0.
    struct Case {
        float max, set, expected;
    } cases[] = {{100, 150, 100}, {100, 100, 100}, {100, 40, 40}, {0, 70, 70}};
    for (auto c : cases) {
        InsectBaseData d(-1, 500, FightType::None);
        d.SetMaxHP(IdleNum(c.max, 0));
        d.SetHP(IdleNum(c.set, 0));
        EXPECT_EQ(d.HP(), IdleNum(c.expected, 0)) << "max " << c.max << " set " << c.set;
    }
}

// Bonuses are percentages kept by source id. Two of 10 from source 7 become one entry of 20, and
// an attack of 100 reads as 120.
TEST(FighterStats, BonusesOfOneSourceMergeAndRemovingLeavesTheEntryAtZero) {
    InsectBaseData d = Record(100, 100);
    d.SetATK(IdleNum(100.f, 0));
    d.SetAdd(AttributeType::ATK, 7, 10.f);
    d.SetAdd(AttributeType::ATK, 7, 10.f);
    ASSERT_EQ(d.atkAdd.size(), 1u);
    EXPECT_EQ(d.atkAdd.at(7), 20.f);
    EXPECT_NEAR(d.ATK().Value(), 120.f, 1e-3f);
    // The entry stays in the map with 0, so code that walks the map must accept entries that give
    // nothing.
    d.RemoveAdd(AttributeType::ATK, 7, 20.f);
    ASSERT_EQ(d.atkAdd.size(), 1u);
    EXPECT_EQ(d.atkAdd.at(7), 0.f);
    EXPECT_EQ(d.ATK(), IdleNum(100.f, 0));
    // A removal from a source that gave nothing makes no entry.
    d.RemoveAdd(AttributeType::DEF, 3, 5.f);
    EXPECT_TRUE(d.defAdd.empty());
}

// The two sources add up to -110 percent. Applied as it stands, that would turn 50 into -5, so the
// reading stops at zero.
TEST(FighterStats, DefenceBonusesAtMinusOneHundredOrBelowReadAsZero) {
    InsectBaseData d = Record(100, 100);
    d.SetDEF(IdleNum(50.f, 0));
    d.SetAdd(AttributeType::DEF, 1, -60.f);
    d.SetAdd(AttributeType::DEF, 2, -50.f);
    EXPECT_EQ(d.DEF(), IdleNum());
}

// The 20 percent is taken from the current HP: 50 becomes 60, not 70. From 90 it would be 108,
// which the maximum cuts to 100.
TEST(FighterStats, AnHpBonusRaisesCurrentHpButNeverTheMaximum) {
    struct Case {
        float hp, expected;
    } cases[] = {{100, 100}, {50, 60}, {90, 100}};
    for (auto c : cases) {
        InsectBaseData d = Record(c.hp, 100);
        d.SetAdd(AttributeType::HP, 1, 20.f);
        EXPECT_NEAR(d.HP().Value(), c.expected, 1e-3f) << "from " << c.hp;
        EXPECT_EQ(d.MaxHP(), IdleNum(100.f, 0));
    }
}

// The limits apply to the sum: 80 + 50 = 130 reads as 100, and -30 alone reads as 0. With no
// entries the sum is 0.
TEST(FighterStats, DamageReductionIsHeldBetweenZeroAndOneHundred) {
    struct Case {
        std::vector<float> entries;
        float expected;
    } cases[] = {{{80, 50}, 100}, {{-30}, 0}, {{20, 15}, 35}, {{}, 0}};
    for (const auto& c : cases) {
        InsectBaseData d = Record(1, 1);
        int source = 0;
        // Each value gets a source id of its own, so the entries are added up across sources and
        // not merged in one.
        for (float e : c.entries)
            d.SetAdd(AttributeType::DamageReduce, ++source, e);
        EXPECT_EQ(d.GetAdd(AttributeType::DamageReduce), c.expected);
    }
}

// The rate is HP per second: 50 + 5 * 2 = 60, while 98 + 5 = 103 is cut to 100.
TEST(FighterStats, RegenerationStopsAtTheMaximum) {
    struct Case {
        float hp, rate, seconds, expected;
    } cases[] = {{98, 5, 1, 100}, {100, 5, 1, 100}, {50, 5, 2, 60}};
    for (auto c : cases) {
        InsectBaseData d = Record(c.hp, 100);
        d.m_ResumeHp = IdleNum(c.rate, 0);
        d.ResumeHP(c.seconds);
        EXPECT_EQ(d.HP(), IdleNum(c.expected, 0)) << "from " << c.hp;
    }
}

// The two calls share the work: Cure restores the state and the HP, and ResetFight sets the
// attacker count back to 0.
TEST(FighterStats, CureMakesHealthyAtFullHpAndResetClearsTheAttackerCount) {
    InsectBaseData d = Record(10, 100);
    d.m_healthState = HealthState::Injured;
    d.m_IsATKNum = 4;
    d.Cure();
    d.ResetFight();
    EXPECT_EQ(d.m_healthState, HealthState::Health);
    EXPECT_EQ(d.HP(), IdleNum(100.f, 0));
    EXPECT_EQ(d.m_IsATKNum, 0);
}

} // namespace
