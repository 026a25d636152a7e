// The fighter base: rage and the skill rule, the shared damage intake, healing and buff
// ticks, the hop of a hit, timers that die with the fighter, the pre-fight pose.
#include "combat/CombatTestSupport.h"

#include "engine/Animator.h"
#include "engine/Navigation.h"
#include "events/FightEvents.h"
#include "tables/rows/HeroRows.h"

using namespace Moru;
using combattest::CombatTest;
using combattest::Row;
using combattest::TestFighter;

namespace {

// Adds three buff rows and event recording to the shared combat set-up. The tests act on a fighter
// directly, let frames run, then read its fields, its animator triggers or the recorded events.
class FighterBase : public CombatTest {
protected:
    void SetUp() override {
        CombatTest::SetUp();
        // A silence and an immunity of three uses, a lowering HP tick.
        Fill<Rows::DRSpecialAntSkill>({
            Row(2001, {"1", "0", "0", "0#30", "",  "",  "", "TimeSilence", "None", "1", "None", "",
                       "",  "",  "",  "s",    "s", "i", "", "None",        "None", "",  "0"}),
            Row(2002, {"1", "0", "0", "1#3", "",  "",  "", "TimeImmunity", "None", "1", "None", "",
                       "",  "",  "",  "s",   "s", "i", "", "None",         "None", "",  "0"}),
            Row(2003, {"1", "0", "50", "0#30", "",  "",  "", "TimeHP", "None", "-1", "None", "",
                       "",  "",  "",   "s",    "s", "i", "", "None",   "None", "",   "0"}),
        });
        // Recording has to be on before a test acts, because Fired counts from these records.
        events->SetRecording(true);
    }
    // Counts from the start of the test, since the records are not emptied in between. A test that
    // fires the same event in several steps must expect the sum.
    int Fired(int eventId) const {
        int n = 0;
        for (const auto& r : events->Records())
            if (r.id == eventId) ++n;
        return n;
    }
    bool Trigger(TestFighter* f, const char* name) {
        return f->m_Anim->GetTrigger(engine::Animator::ParamId(name));
    }
};

TEST_F(FighterBase, SetRageGivesFortyAndALimitOfAHundredLessTenPerSkill) {
    TestFighter* f = ShowFighter({0, 0, 0});
    ASSERT_NE(f, nullptr);
    // Two skills lower the limit to 100 - 2 * 10 = 80, while the starting rage stays 40.
    f->SetRage(2);
    EXPECT_EQ(f->Rage(), 40.f);
    EXPECT_EQ(f->MaxPage(), 80.f);
    f->SetRage(0);
    EXPECT_EQ(f->MaxPage(), 100.f);
}

// All three cases start just short of the limit, so the skill is refused at first. Half a second
// later the rage is full in each, and the previous attack or the silence alone decides.
TEST_F(FighterBase, ASkillWaitsForFullRageANormalPreviousAttackAndNoSilence) {
    struct Case {
        AttackType previous;
        bool silenced;
        bool skillAfterHalfSecond;
    } cases[] = {{AttackType::Attack, false, true},
                 {AttackType::Jump, false, false},
                 {AttackType::Attack, true, false}};
    for (auto c : cases) {
        TestFighter* f = ShowFighter({0, 0, 0});
        ASSERT_NE(f, nullptr);
        f->SetRage(2);
        // The limit is 80 with two skills, so the one point gained after half a second is enough
        // to reach it.
        f->m_Rage = 79.9f;
        // With the gap at zero, the half second is counted from here and not from the frames spent
        // showing the fighter.
        f->curRageGap = 0.f;
        f->preAttackType = c.previous;
        // Row 2001 is the silence filled in by SetUp.
        if (c.silenced) f->m_FightBuff->AddBuff(2001, 1);
        EXPECT_FALSE(f->CanSkillAttack());
        Frames(31); // 0.52 s
        EXPECT_EQ(f->CanSkillAttack(), c.skillAfterHalfSecond)
            << "previous " << int(c.previous) << " silenced " << c.silenced;
    }
}

// Points come half a second apart. With steps of 0.3 s the first frame is too early, the second
// stands at 0.6 s and gives a point, and the third and fourth repeat this: 0, 1, 1, 2.
TEST_F(FighterBase, RageGainsAPointEveryOtherFrameAtThreeTenthsOfASecond) {
    TestFighter* f = ShowFighter({0, 0, 0});
    ASSERT_NE(f, nullptr);
    f->m_Rage = 0.f;
    f->curRageGap = 0.f;
    std::vector<float> seen;
    for (int i = 0; i < 4; ++i) {
        Frames(1, 0.3f);
        seen.push_back(f->Rage());
    }
    EXPECT_EQ(seen, (std::vector<float>{0, 1, 1, 2}));
}

// The fighter has 100 HP, so a blow of 10 leaves it alive and a blow of 100 kills it. The gain
// depends on the skill flag alone, not on the damage or on the death.
TEST_F(FighterBase, AHitRaisesRageByFifteenASkillHitByFortyAlsoWhenItKills) {
    struct Case {
        float damage;
        bool skill;
        float rageGain;
        int deaths;
    } cases[] = {{10, false, 15, 0}, {10, true, 40, 0}, {100, false, 15, 1}, {100, true, 40, 1}};
    for (auto c : cases) {
        TestFighter* attacker = ShowFighter({2, 0, 0});
        TestFighter* f = ShowFighter({0, 0, 0});
        ASSERT_TRUE(attacker && f);
        // Clears the rage a new fighter starts with. No frame runs before the check, so
        // regeneration adds nothing to the gain.
        f->m_Rage = 0.f;
        f->ApplyDamage(attacker->transform(), IdleNum(c.damage, 0), 0.f, false, c.skill,
                       FlyHpType::soldierAttackHp);
        EXPECT_EQ(f->Rage(), c.rageGain) << c.damage << (c.skill ? " skill" : "");
        EXPECT_EQ(f->deaths, c.deaths);
    }
}

// Separates death from a hit at the exact border: 100 damage on 100 HP leaves 0 and kills, while
// 99 leaves 1 and plays the hit.
TEST_F(FighterBase, ExactlyZeroHpGivesDeathAndNoHitTriggerAnyHpLeftGivesTheHit) {
    TestFighter* attacker = ShowFighter({2, 0, 0});
    TestFighter* dies = ShowFighter({0, 0, 0});
    TestFighter* lives = ShowFighter({0, 0, 1});
    ASSERT_TRUE(attacker && dies && lives);
    dies->ApplyDamage(attacker->transform(), IdleNum(100.f, 0), 0.f, false, false,
                      FlyHpType::soldierAttackHp);
    lives->ApplyDamage(attacker->transform(), IdleNum(99.f, 0), 0.f, false, false,
                       FlyHpType::soldierAttackHp);
    EXPECT_EQ(dies->deaths, 1);
    // The killing blow must not set the hit trigger as well, or the hit would compete with the
    // death in the animator.
    EXPECT_FALSE(Trigger(dies, "IsTgHit"));
    EXPECT_EQ(lives->deaths, 0);
    EXPECT_TRUE(Trigger(lives, "IsTgHit"));
    EXPECT_EQ(lives->m_InsectBaseData->HP(), IdleNum(1.f, 0));
    // A fighter that is no longer healthy takes nothing more.
    dies->ApplyDamage(attacker->transform(), IdleNum(5.f, 0), 0.f, false, false, FlyHpType::soldierAttackHp);
    EXPECT_EQ(dies->deaths, 1);
    Frames(1);
    // Three blows were dealt but two count: the one on the dead fighter returns without firing
    // either event.
    EXPECT_EQ(Fired(HPChangeEventArgs::EventId()), 2);
    EXPECT_EQ(Fired(PersonalBossBattleEventArgs::EventId()), 2);
}

TEST_F(FighterBase, TheBaseAttackHitsForTheFullAttackAfterAFifthOfASecondUnlessTheTargetIsImmune) {
    TestFighter* attacker = ShowFighter({2, 0, 0}, IdleNum(100.f, 0), IdleNum(30.f, 0));
    // The defence of 1000 is there to show that this path skips the damage formula. With the
    // formula an attack of 30 would come down to the floor of 1, but the target loses the full 30.
    TestFighter* target = ShowFighter({0, 0, 0}, IdleNum(100.f, 0), IdleNum(10.f, 0), IdleNum(1000.f, 0));
    ASSERT_TRUE(attacker && target);
    attacker->Attack(target);
    EXPECT_TRUE(attacker->isAttacking);
    // Half of the 0.2 s delay has passed, so the blow is still pending and the HP is untouched.
    Frames(6); // 0.1 s
    EXPECT_EQ(target->m_InsectBaseData->HP(), IdleNum(100.f, 0));
    Frames(6);
    // The same delay ends the attack and lands the blow, so both show after twelve frames in all.
    EXPECT_FALSE(attacker->isAttacking);
    EXPECT_EQ(target->m_InsectBaseData->HP(), IdleNum(70.f, 0)) << "defence is not applied";

    // Row 2002 is an immunity with three uses. The blocked blow spends one of them, which leaves a
    // use count of 2 and the HP at 70.
    target->m_FightBuff->AddBuff(2002, 1);
    attacker->Attack(target);
    Frames(12);
    EXPECT_EQ(target->m_InsectBaseData->HP(), IdleNum(70.f, 0)) << "the immunity blocks the hit";
    EXPECT_EQ(target->m_FightBuff->GetBuffsByType(FightBuffType::TimeImmunity)[0]->useCount, 2.f);
}

// Two timers are pending when the attacker hides after 0.05 s: the blow of its attack at 0.2 s and
// the one opened here at 0.1 s. Neither may run later, because their callbacks would act for a
// fighter that is gone.
TEST_F(FighterBase, AFighterHiddenDuringItsAttackTimerDealsNothing) {
    TestFighter* attacker = ShowFighter({2, 0, 0}, IdleNum(100.f, 0), IdleNum(30.f, 0));
    TestFighter* target = ShowFighter({0, 0, 0});
    ASSERT_TRUE(attacker && target);
    attacker->Attack(target);
    bool fired = false;
    attacker->TimerOpenOnce(0.1f, [&] { fired = true; });
    Frames(3);
    entities->HideEntity(attacker->Id());
    // Half a second is well past both delays, so a timer that had survived the hide would have
    // fired by now.
    Frames(30);
    EXPECT_EQ(target->m_InsectBaseData->HP(), IdleNum(100.f, 0));
    EXPECT_FALSE(fired);
    // The hide also has to empty the list, so that no closed timer is left in it.
    EXPECT_TRUE(attacker->timerLst.empty());
}

// A fighter's ended timers leave its list as it fills, so a long fight keeps it short;
// one still running when the fighter hides is closed all the same.
TEST_F(FighterBase, EndedTimersLeaveTheListAndARunningOneStillClosesAtTheHide) {
    TestFighter* fighter = ShowFighter({0, 0, 0});
    ASSERT_TRUE(fighter);
    int ended = 0;
    // Each timer has no delay and ends within the one frame that follows, so at most a few entries
    // are alive at a time.
    for (int i = 0; i < 200; ++i) {
        fighter->TimerOpenOnce(0.f, [&] { ++ended; });
        Frames(1);
    }
    // Dropping ended timers must not cost a callback: all 200 have run.
    EXPECT_EQ(ended, 200);
    // Without the clean-up the list would hold 200 entries here. The bound is 2 and not 0 because
    // ended timers leave when a new one is added, so the latest can still be listed.
    EXPECT_LE(fighter->timerLst.size(), 2u);
    bool fired = false;
    engine::Ref<Moru::TimerTool> running = fighter->TimerOpenOnce(0.5f, [&] { fired = true; });
    entities->HideEntity(fighter->Id());
    Frames(60);
    EXPECT_FALSE(fired);
    // The reference reads as empty once the timer is gone, which shows that the hide closed it and
    // did not just keep its callback from running.
    EXPECT_FALSE(running);
}

// The sign of increaseType picks the direction and the report. From 50 HP, 1 heals 30 to 80, 0
// takes 30 to 20 without calling it damage, and -1 takes the same 30 but reports damage. The last
// case reaches 0 HP and still counts no death.
TEST_F(FighterBase, HpChangeHealsOrLosesWithoutDeathAndReportsDamageOnlyBelowZero) {
    struct Case {
        float amount;
        int increaseType;
        float hp;
        bool isDamage;
    } cases[] = {{30, 1, 80, false}, {30, 0, 20, false}, {30, -1, 20, true}, {50, -1, 0, true}};
    for (auto c : cases) {
        TestFighter* f = ShowFighter({0, 0, 0});
        ASSERT_NE(f, nullptr);
        f->m_InsectBaseData->SetHP(IdleNum(50.f, 0));
        bool reported = false, isDamage = false;
        // The handler writes to locals of this round, so it has to be unsubscribed before the
        // round ends.
        auto handler = events->Subscribe<HPChangeEventArgs>([&](HPChangeEventArgs& hp) {
            // Fighters of earlier rounds are still on the field, so events about them are passed
            // over.
            if (hp.target.Get() != f) return;
            reported = true;
            isDamage = hp.isDamage;
        });
        f->HpChange(IdleNum(c.amount, 0), c.increaseType, false);
        // The event reaches the handler during this frame, so the flags are read after it.
        Frames(1);
        events->Unsubscribe<HPChangeEventArgs>(handler);
        EXPECT_EQ(f->m_InsectBaseData->HP(), IdleNum(c.hp, 0)) << c.amount << " " << c.increaseType;
        EXPECT_TRUE(reported);
        EXPECT_EQ(isDamage, c.isDamage) << c.increaseType;
        EXPECT_EQ(f->deaths, 0) << "HpChange never kills";
    }
}

// Unlike HpChange, the buff path can kill. It has to do so once, although the buff goes on ticking
// at 0 HP.
TEST_F(FighterBase, ABuffTickKillsOnceAndADeadFighterWithALoweringBuffDoesNotDieAgain) {
    TestFighter* f = ShowFighter({0, 0, 0});
    ASSERT_NE(f, nullptr);
    f->m_FightBuff->AddBuff(2003, 1); // 50 % of the maximum every second
    // The ticks fall at 60 and 120 frames and take 50 HP each from 100. The five frames to spare
    // keep the check off the border.
    Frames(125);                      // two ticks
    EXPECT_EQ(f->deaths, 1);
    EXPECT_EQ(f->m_InsectBaseData->HP(), IdleNum());
    Frames(240); // the buff keeps ticking on the dead fighter
    EXPECT_EQ(f->deaths, 1);
    // A direct call on the dead fighter goes past the buff's own timing and must not count a
    // second death either.
    f->HpBuffChange(IdleNum(10.f, 0), -1);
    EXPECT_EQ(f->deaths, 1);
}

// The second argument of HitBack decides whether there is a hop: with 0 the agent is never
// switched off, with 0.5 it goes off at once.
TEST_F(FighterBase, AHopSwitchesTheAgentOffUntilItLandsAndNoHopLeavesItRunning) {
    TestFighter* attacker = ShowFighter({2, 0, 0});
    TestFighter* f = ShowFighter({0, 0, 0});
    ASSERT_TRUE(attacker && f);
    ASSERT_TRUE(f->m_Agent->enabled());
    f->HitBack(attacker->transform(), 0.f, 0.15f);
    EXPECT_TRUE(f->m_Agent->enabled());
    f->HitBack(attacker->transform(), 0.5f, 0.15f);
    EXPECT_FALSE(f->m_Agent->enabled());
    // 0.1 s into the hop the fighter is clearly above the ground.
    Frames(6);
    EXPECT_GT(f->transform()->position().y, 0.1f);
    // After 0.3 s in all, twice the 0.15 passed to HitBack, the fighter has landed and the agent
    // must be back on, or it could no longer walk.
    Frames(12);
    EXPECT_TRUE(f->m_Agent->enabled());
}

TEST_F(FighterBase, ASoldierGoesBackNearTheGroundsOnlyWhenHealthy) {
    // The spot may be x 1 or 2 and z -10 or -9, so several fighters are tried and either value is
    // accepted.
    for (int i = 0; i < 8; ++i) {
        TestFighter* f = ShowFighter({5, 0, 5});
        ASSERT_NE(f, nullptr);
        // A stored position far from the expected spots shows that a soldier does not return to
        // it.
        f->m_PreFightPos = glm::vec3(7.f, 0.f, 3.f);
        f->BackPreFightPos(true);
        glm::vec3 p = f->transform()->position();
        EXPECT_TRUE(p.x == 1.f || p.x == 2.f) << p.x;
        EXPECT_TRUE(p.z == -10.f || p.z == -9.f) << p.z;
    }
    TestFighter* dead = ShowFighter({5, 0, 5});
    // Just the state is changed and the HP stays full, so it is the state that holds the fighter
    // where it stands.
    dead->m_InsectBaseData->m_healthState = HealthState::Die;
    dead->m_PreFightPos = glm::vec3(7.f, 0.f, 3.f);
    dead->BackPreFightPos(false);
    EXPECT_EQ(dead->transform()->position(), glm::vec3(5.f, 0.f, 5.f));
}

} // namespace
