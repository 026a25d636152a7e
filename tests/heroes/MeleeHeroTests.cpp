// The rare melee heroes: 20101's three bites, 20102's self buff, 20103's strike and
// debuff, and the skill percent that scales the attack before the formula.
#include <gtest/gtest.h>

#include <cmath>

#include "HeroBattleTestSupport.h"
#include "combat/effects/Projectiles.h"
#include "formulas/EquationUtility.h"
#include "heroes/battle/MeleeHeroes.h"

namespace herobattletest {
namespace {

using namespace Moru;

// Fixture for the three heroes. The rows are keyed by skill id: 20 carries 200 percent with no
// buff, 22 a TimeATK buff, 25 both 200 percent and a TimeDEF buff, and 805 the TimeImmunity that
// the immune cases put on a victim.
class MeleeHeroes : public HeroTest {
protected:
    void SetUp() override {
        HeroTest::SetUp();
        Skills({{20, "200"},
                {22, "0", "TimeATK", "1|0", "10"},
                {25, "200", "TimeDEF", "-1|0", "10"},
                {805, "0", "TimeImmunity", "1|0", "0", "0", "None", "1#9|9|9"}});
    }
    // Times (from now) at which the unit's HP changed, over the seconds given.
    std::vector<float> HitTimes(InsectBaseEntity* unit, float seconds) {
        std::vector<float> out;
        const float start = engine::Time::time;
        float hp = HP(unit);
        while (engine::Time::time - start < seconds) {
            Frames(1);
            // HP is compared once per frame, so a time is accurate to one frame and two hits
            // within one frame count as one. Times run from the call to this helper, not from the
            // cast.
            if (HP(unit) != hp) out.push_back(engine::Time::time - start);
            hp = HP(unit);
        }
        return out;
    }
};

TEST_F(MeleeHeroes, ThreeBitesOnTheUnitTargetedAtTheFirst) {
    auto* hero = ShowHero(Record(20101, {{20, 1}}, 1000.f, 100.f), glm::vec3(0.f));
    auto* victim = Foe(glm::vec3(0.f, 0.f, 1.f), 1000.f, 100.f);
    auto* other = Foe(glm::vec3(1.f, 0.f, 1.f), 1000.f, 100.f);
    Cast(hero, victim);
    EXPECT_TRUE(hero->isAttacking);
    // 0.45 s lies between the first and second bites. The times found below count from here: 0.45
    // + 0.25 = 0.70 s and 0.45 + 0.55 = 1.00 s after the cast.
    Seconds(0.45f);
    hero->beAttacker = other; // a new target after the first bite changes nothing
    std::vector<float> bites = HitTimes(victim, 1.f);
    ASSERT_EQ(bites.size(), 2u);
    EXPECT_NEAR(bites[0], 0.25f, 0.03f);
    EXPECT_NEAR(bites[1], 0.55f, 0.03f);
    EXPECT_NEAR(HP(other), 1000.f, 0.01f);
    // ATK 100 x 200 / 100 against DEF 100: 200 x (1 - 100 / 300) each.
    EXPECT_NEAR(HP(victim), 1000.f - 3.f * 200.f * (1.f - 100.f / 300.f), 0.1f);
    EXPECT_FALSE(hero->isAttacking);
    EXPECT_EQ(Count(60009), 3u);
}

TEST_F(MeleeHeroes, BitesClearTheAttackAtOnePointThreeOrAfterAKill) {
    auto* hero = ShowHero(Record(20101, {{20, 1}}, 1000.f, 100.f), glm::vec3(0.f));
    auto* victim = Foe(glm::vec3(0.f, 0.f, 1.f));
    Cast(hero, victim);
    // The last bite lands at 1.0 s, yet the flag holds until 1.3 s. Checks at 1.27 s and 1.32 s
    // enclose that moment.
    Seconds(1.27f);
    EXPECT_TRUE(hero->isAttacking);
    Seconds(0.05f);
    EXPECT_FALSE(hero->isAttacking);

    auto* frail = Foe(glm::vec3(1.f, 0.f, 1.f), 50.f);
    Cast(hero, frail);
    // The first bite kills, and the flag outlives the victim: it is still up at 0.42 + 0.23 = 0.65
    // s and down at 0.73 s, so it drops around 0.7 s, when the second bite would have come.
    Seconds(0.42f);
    EXPECT_FALSE(frail->IsHealth());
    EXPECT_TRUE(hero->isAttacking);
    Seconds(0.23f);
    EXPECT_TRUE(hero->isAttacking);
    Seconds(0.08f);
    EXPECT_FALSE(hero->isAttacking);
    Frames(2);
    EXPECT_EQ(Count(60009), 4u); // three bites, then the one that killed
}

TEST_F(MeleeHeroes, AnImmuneVictimTakesNoBiteButShowsThreeEffects) {
    auto* hero = ShowHero(Record(20101, {{20, 1}}), glm::vec3(0.f));
    auto* victim = Foe(glm::vec3(0.f, 0.f, 1.f));
    victim->m_FightBuff->AddBuff(805, 1);
    Cast(hero, victim);
    Seconds(1.4f);
    EXPECT_NEAR(HP(victim), 1000.f, 0.01f);
    EXPECT_EQ(Count(60009), 3u);
}

TEST_F(MeleeHeroes, BitesStopWithTheHerosObject) {
    auto* hero = ShowHero(Record(20101, {{20, 1}}), glm::vec3(0.f));
    auto* victim = Foe(glm::vec3(0.f, 0.f, 1.f));
    Cast(hero, victim);
    Seconds(0.5f);
    const float afterOne = HP(victim);
    // Hidden at 0.5 s, with one bite done. The second that follows covers both remaining bite
    // times, so a bite still pending would show in the HP.
    entities->HideEntity(hero->Id());
    Seconds(1.f);
    EXPECT_EQ(HP(victim), afterOne);
}

TEST_F(MeleeHeroes, StrikeAndDebuffAndSelfBuffAtPointSix) {
    struct Case {
        int hero;
        bool immune;
        float hpLeft;
        bool targetBuffed;
        bool selfBuffed;
    } cases[] = {{20103, false, 1000.f - 200.f * (1.f - 100.f / 300.f), true, false},
                 {20103, true, 1000.f, false, false},
                 {20102, false, 1000.f, false, true}};
    for (auto c : cases) {
        auto* hero =
            ShowHero(Record(c.hero, {{c.hero == 20103 ? 25 : 22, 1}}, 1000.f, 100.f), glm::vec3(0.f));
        auto* target = Foe(glm::vec3(0.f, 0.f, 1.f), 1000.f, 100.f);
        if (c.immune) target->m_FightBuff->AddBuff(805, 1);
        // The effect count carries over from earlier cases, so each case compares against its own
        // starting value.
        const size_t effects = Count(60009);
        Cast(hero, target);
        EXPECT_EQ(hero->isAttacking, c.hero == 20103);
        // Checks at 0.55 s and 0.65 s enclose the 0.6 s moment: nothing may have happened at the
        // first, and everything must have happened by the second.
        Seconds(0.55f);
        EXPECT_NEAR(HP(target), 1000.f, 0.01f);
        EXPECT_FALSE(Has(hero, FightBuffType::TimeATK));
        Seconds(0.1f);
        Frames(1);
        EXPECT_NEAR(HP(target), c.hpLeft, 0.1f) << c.hero;
        EXPECT_EQ(Has(target, FightBuffType::TimeDEF), c.targetBuffed) << c.hero;
        EXPECT_EQ(Has(hero, FightBuffType::TimeATK), c.selfBuffed) << c.hero;
        EXPECT_FALSE(hero->isAttacking);
        EXPECT_EQ(Count(60009) - effects, c.hero == 20103 ? 1u : 0u);
        EndCase({hero, target});
    }
}

// With an empty skill list isSkill stays false, and an attack of 100 takes 100 HP without any
// percent.
TEST_F(MeleeHeroes, WithoutASavedSkillTheCastIsANormalStrike) {
    for (int id : {20101, 20102, 20103}) {
        auto* hero = ShowHero(Record(id, {}, 1000.f, 100.f), glm::vec3(0.f));
        auto* target = Foe(glm::vec3(0.f, 0.f, 1.f));
        Cast(hero, target);
        EXPECT_FALSE(hero->isSkill) << id;
        Seconds(0.6f);
        EXPECT_NEAR(HP(target), 900.f, 0.1f) << id;
        EndCase({hero, target});
    }
}

TEST_F(MeleeHeroes, ThePercentScalesTheAttackHereAndTheDamageInABolt) {
    const IdleNum atk(100.f, 0), def(100.f, 0);
    // The order matters because defence weighs less against a larger attack: 200 x (1 - 100 / 300)
    // = 133.33, while scaling afterwards gives 100 x (1 - 100 / 200) x 2 = 100.
    EXPECT_NEAR(EquationUtility::GetDamage_Soldier(atk * 2.f, def).Value(), 133.33f, 0.1f);
    EXPECT_NEAR((EquationUtility::GetDamage_Soldier(atk, def) * 200 / 100).Value(), 100.f, 0.1f);
    // Zero attack and zero defence would make the ratio 0 / 0. The result must be 1, not NaN.
    const IdleNum none = EquationUtility::GetDamage_Soldier(IdleNum(), IdleNum());
    EXPECT_FALSE(std::isnan(none.Value()));
    EXPECT_FLOAT_EQ(none.Value(), 1.f);
}

} // namespace
} // namespace herobattletest
