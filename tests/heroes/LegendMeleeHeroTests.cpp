// The legend melee heroes: 20301's quake, hop slam and rally; 20302's cycle, execute, war
// cry and cleave; 20303's leech, strike and death blast; 20304's draw, 20305's blast and
// 20306's flash before a normal swing.
#include <gtest/gtest.h>

#include <map>

#include "HeroBattleTestSupport.h"
#include "combat/fighters/SoldierBaseEntity.h"
#include "combat/fighters/SoldierData.h"
#include "engine/Animator.h"
#include "formulas/EquationUtility.h"
#include "heroes/battle/LegendMeleeHeroes.h"
#include "save/records/SaveFightData.h"

namespace herobattletest {
namespace {

using namespace Moru;

// Stages the legend melee heroes against a few units and checks which skill a cast picks, when its
// blow lands and who is struck or buffed. SetUp fills one shared set of skill rows, from which the
// expected percentages come. Cast starts a skill, Fired tells which trigger it set, and the clock
// is then stepped to both sides of the expected moment. Random picks are either tallied over many
// casts or forced with a scripted source, which has to be in place before the cast.
class LegendMelee : public HeroTest {
protected:
    // The base SetUp runs first, then the rows are written, so each test starts from the same
    // table.
    void SetUp() override {
        HeroTest::SetUp();
        // The first value of several rows is a percentage that the tests turn into a factor: 35's
        // 50 halves the quake, 87's 200 doubles the death blast, 42's 400 gives four times the
        // damage. For 36 it is 10 % of the struck unit's max HP.
        Skills({{35, "50", "TimeDEF", "-1|0", "0"},
                {36, "10", "TimeATK", "1|0", "10"},
                {85, "0", "TimeATK", "1|0", "10"},
                {37, "100", "None", "-1|0", "30"},
                {38, "0", "TimeATK", "1|1", "10", "10", "None", "0#2|2|2", "TimeDEF"},
                {86, "100", "TimeATK", "1|0", "10"},
                {39, "50", "TimeDEF", "-1|0", "10"},
                {40, "100", "TimeDEF", "-1|0", "10"},
                {87, "200"},
                {63, "200"},
                {64, "0", "TimeATK", "1|0", "10"},
                {65, "150"},
                {41, "50"},
                {42, "400"},
                {805, "0", "TimeImmunity", "1|0", "0", "0", "None", "1#9|9|9"}});
    }
    // Takes the expected damage from the game's own formula, so the tests check which attack,
    // defence and percentage go in, not the formula itself.
    static float Damage(float atk, float def) {
        return EquationUtility::GetDamage_Soldier(IdleNum(atk, 0), IdleNum(def, 0)).Value();
    }
    // Needs row 805 from SetUp. Call it after the unit is shown, since it works on the unit's own
    // buff list.
    static void Immune(InsectBaseEntity* unit) { unit->m_FightBuff->AddBuff(805, 1); }
    // Which skill trigger the cast fired (0 for none).
    static int Fired(SpecialAntBaseEntity* hero) {
        // Returns the lowest trigger that is set. The tests read it straight after Cast, before
        // any time runs.
        for (int k = 1; k <= 3; ++k)
            if (hero->m_Ani->GetTrigger(engine::Animator::ParamId("IsTgSkill0" + std::to_string(k))))
                return k;
        return 0;
    }
    // Casts n times and counts the triggers fired.
    std::map<int, int> Tally(SpecialAntBaseEntity* hero, InsectBaseEntity* target, int n, float gap = 1.6f) {
        // The trigger is read between the cast and the wait. The gap should outlast the skill, or
        // a cast would meet the one before it. A trigger that was not seen has no key, and reading
        // it from the map gives 0.
        std::map<int, int> out;
        for (int k = 0; k < n; ++k) {
            Cast(hero, target);
            ++out[Fired(hero)];
            Seconds(gap);
        }
        return out;
    }
};

// ---- 20301 ----

TEST_F(LegendMelee, Hero20301PicksItsSkillByPosition) {
    // The draw is over positions in the saved list, not over different skills. With four saved,
    // positions 2 and 3 both rally, so 40 casts split about 10, 10 and 20.
    struct Case {
        std::vector<std::pair<int, int>> skills;
        int quakes, slams, rallies; // out of 40, +-8
    } cases[] = {{{{35, 1}}, 40, 0, 0},
                 {{{35, 1}, {36, 1}}, 20, 20, 0},
                 {{{35, 1}, {36, 1}, {85, 1}, {85, 1}}, 10, 10, 20}};
    for (auto& c : cases) {
        auto* hero = ShowHero<SpecialAnt20301Entity>(Record(20301, c.skills, 1000.f, 100.f), glm::vec3(0.f));
        // The HP is set high because the same unit serves as target for forty casts.
        auto* foe = Foe(glm::vec3(0.f, 0.f, 9.f), 90000.f);
        auto tally = Tally(hero, foe, 40);
        EXPECT_NEAR(tally[1], c.quakes, 8) << c.skills.size();
        EXPECT_NEAR(tally[2], c.slams, 8) << c.skills.size();
        EXPECT_NEAR(tally[3], c.rallies, 8) << c.skills.size();
        EndCase({hero, foe});
    }
}

// The amount is worked out once from the hero's own values and given to each opponent in reach,
// whatever that unit's defence. Both camps are tried, since the sides have to be told apart
// relative to the hero.
TEST_F(LegendMelee, TheQuakeGivesEveryOpponentWithinFiveOneAmount) {
    for (CampType camp : {CampType::Player, CampType::Enemy}) {
        const CampType other = camp == CampType::Player ? CampType::Enemy : CampType::Player;
        auto* hero = ShowHero<SpecialAnt20301Entity>(Record(20301, {{35, 1}}, 1000.f, 100.f, 50.f),
                                                     glm::vec3(0.f), camp);
        auto* a = Foe(glm::vec3(0.f, 0.f, 2.f), 1000.f, 90.f, other);
        // At 4.9 this unit is in, and the one at 5.1 is out, which pins the radius of 5 from both
        // sides.
        auto* b = Foe(glm::vec3(0.f, 0.f, -4.9f), 1000.f, 0.f, other);
        auto* out = Foe(glm::vec3(5.1f, 0.f, 0.f), 1000.f, 0.f, other);
        auto* immune = Foe(glm::vec3(1.f, 0.f, 0.f), 1000.f, 0.f, other);
        auto* ally = Foe(glm::vec3(0.f, 0.f, 1.f), 1000.f, 0.f, camp); // its own side, by its camp
        Immune(immune);
        const size_t marks = Count(69002);
        Cast(hero, a);
        // The blow falls between 0.85 s and 0.95 s after the cast.
        Seconds(0.85f);
        EXPECT_NEAR(HP(a), 1000.f, 0.01f);
        Seconds(0.1f);
        // Uses the hero's defence of 50, not the 90 of a or the 0 of b; if the units' own defence
        // counted, the two would lose different amounts.
        const float amount = Damage(100.f, 50.f) * 0.5f;
        EXPECT_NEAR(HP(a), 1000.f - amount, 0.1f);
        EXPECT_NEAR(HP(b), 1000.f - amount, 0.1f);
        EXPECT_NEAR(HP(out), 1000.f, 0.01f);
        EXPECT_NEAR(HP(immune), 1000.f, 0.01f);
        EXPECT_NEAR(HP(ally), 1000.f, 0.01f);
        EXPECT_GT(Count(69002), marks);
        EndCase({hero, a, b, out, immune, ally});
        Seconds(3.f); // the marks go
    }
}

// Two passes at different moments: the slam strikes by 0.95 s, the buff follows by 1.45 s and
// measures from the hero's position at that time.
TEST_F(LegendMelee, TheHopSlamStrikesByMaxHpAndBuffsItsSideWhereItStandsLater) {
    for (CampType camp : {CampType::Player, CampType::Enemy}) {
        const CampType other = camp == CampType::Player ? CampType::Enemy : CampType::Player;
        auto* hero = ShowHero<SpecialAnt20301Entity>(Record(20301, {{35, 1}, {36, 1}}, 1000.f, 100.f),
                                                     glm::vec3(0.f), camp);
        auto* foe = Foe(glm::vec3(0.f, 0.f, 2.f), 2000.f, 0.f, other);
        auto* mate = Foe(glm::vec3(0.f, 0.f, -2.f), 1000.f, 0.f, camp);
        auto* farMate = Foe(glm::vec3(0.f, 0.f, 6.f), 1000.f, 0.f, camp);
        auto script = std::make_shared<engine::ScriptedRandom>();
        // A value of 0.6 over two positions gives 0.6 x 2 = 1.2, hence position 1.
        script->Push(0.6); // position 1 of 2: the hop slam
        engine::Rng::SetSource(script);
        Cast(hero, foe);
        EXPECT_EQ(Fired(hero), 2);
        // At 0.3 s the hero is off the ground; the blow is checked at 0.95 s.
        Seconds(0.3f);
        EXPECT_GT(hero->transform()->position().y, 0.3f);
        Seconds(0.65f);
        // 10 % of the struck unit's max HP; the own side is never struck.
        EXPECT_NEAR(HP(foe), 1800.f, 0.1f);
        EXPECT_NEAR(HP(mate), 1000.f, 0.01f);
        EXPECT_FALSE(Has(mate, FightBuffType::TimeATK));
        // The hero moves before the buff pass: allies within 5 of where it then stands.
        hero->transform()->SetPosition(glm::vec3(0.f, 0.f, 3.f));
        Seconds(0.5f);
        // From z = 3 the far mate at z = 6 is 3 away and gets the buff, although it was 6 away
        // from where the hero was cast.
        EXPECT_TRUE(Has(hero, FightBuffType::TimeATK));
        EXPECT_TRUE(Has(farMate, FightBuffType::TimeATK));
        EXPECT_FALSE(Has(mate, FightBuffType::TimeATK)); // 5 from (0, 0, 3): squared 25 is not in
        EXPECT_FALSE(Has(foe, FightBuffType::TimeATK));
        // Takes the script away, so that nothing after this draws from a used-up list.
        engine::Rng::SetSource(nullptr);
        EndCase({hero, foe, mate, farMate});
    }
}

// The rally picks by kind and not by distance: the melee hero 8 away gets the buff, while the
// ranged hero at the same distance and a plain unit right beside do not.
TEST_F(LegendMelee, TheRallyReachesTheMeleeHeroesOfItsSideItselfToo) {
    auto* hero = ShowHero<SpecialAnt20301Entity>(Record(20301, {{35, 1}, {36, 1}, {85, 1}}), glm::vec3(0.f));
    auto* melee = ShowHero(Record(20104, {}), glm::vec3(8.f, 0.f, 0.f));
    auto* ranged = ShowHero(Record(10101, {}), glm::vec3(-8.f, 0.f, 0.f));
    auto* plain = Foe(glm::vec3(1.f, 0.f, 0.f), 1000.f, 0.f, CampType::Player);
    auto* foe = Foe(glm::vec3(0.f, 0.f, 2.f));
    auto script = std::make_shared<engine::ScriptedRandom>();
    // 0.9 x 3 = 2.7, hence position 2, which is skill 85.
    script->Push(0.9); // position 2 of 3
    engine::Rng::SetSource(script);
    Cast(hero, foe);
    EXPECT_EQ(Fired(hero), 3);
    // The buff arrives between 0.55 s and 0.65 s, for the hero itself at the same time as for the
    // others.
    Seconds(0.55f);
    EXPECT_FALSE(Has(hero, FightBuffType::TimeATK));
    Seconds(0.1f);
    EXPECT_TRUE(Has(hero, FightBuffType::TimeATK));
    EXPECT_TRUE(Has(melee, FightBuffType::TimeATK));
    EXPECT_FALSE(Has(ranged, FightBuffType::TimeATK));
    EXPECT_FALSE(Has(plain, FightBuffType::TimeATK));
    EXPECT_FALSE(Has(foe, FightBuffType::TimeATK));
    engine::Rng::SetSource(nullptr);
}

// ---- 20302 ----

TEST_F(LegendMelee, Hero20302CyclesAndFallsBackToItsFirstSkill) {
    // The cycle has three places and two saved skills. The third place uses the first skill, which
    // puts two 1s side by side: 1, 2, 1, then 1, 2, 1.
    auto* hero = ShowHero<SpecialAnt20302Entity>(Record(20302, {{37, 1}, {38, 1}}), glm::vec3(0.f));
    auto* foe = Foe(glm::vec3(0.f, 0.f, 1.f), 90000.f);
    std::vector<int> fired;
    for (int k = 0; k < 6; ++k) {
        Cast(hero, foe);
        fired.push_back(Fired(hero));
        Seconds(1.2f);
    }
    EXPECT_EQ(fired, (std::vector<int>{1, 2, 1, 1, 2, 1}));
}

// Both targets have a max HP of 1000. The one at 300 loses 100 and one point more, leaving 199;
// the one at 600 loses the plain 100.
TEST_F(LegendMelee, TheExecuteAddsAOnePointHitBelowItsThreshold) {
    struct Case {
        float hp;
        float left;
    } cases[] = {{300.f, 199.f}, {600.f, 500.f}};
    for (auto c : cases) {
        auto* hero = ShowHero<SpecialAnt20302Entity>(Record(20302, {{37, 1}}, 1000.f, 100.f), glm::vec3(0.f));
        auto* target = Foe(glm::vec3(0.f, 0.f, 1.f));
        // Lowers the current HP after the unit is shown, so it is a wounded unit and not one with
        // a small maximum.
        target->m_InsectBaseData->SetHP(IdleNum(c.hp, 0));
        const size_t marks = Count(60009);
        Cast(hero, target);
        Seconds(0.45f);
        EXPECT_NEAR(HP(target), c.hp, 0.01f);
        Seconds(0.1f);
        EXPECT_NEAR(HP(target), c.left, 0.01f) << c.hp;
        // The mark appears once in both cases, so it does not tell whether the extra point was
        // dealt.
        EXPECT_EQ(Count(60009) - marks, 1u);
        EndCase({hero, target});
    }
}

// The buffs come in two steps: the hero gets TimeATK and TimeDEF about 0.5 s after the cast, then
// a single flight goes out and the melee soldier has TimeDEF half a second later.
TEST_F(LegendMelee, TheWarCryBuffsTheHeroThenOnlyItsMeleeSoldiers) {
    auto* hero = ShowHero<SpecialAnt20302Entity>(Record(20302, {{37, 1}, {38, 1}}), glm::vec3(0.f));
    auto* melee = Soldier(MeleeSoldierRow, glm::vec3(2.f, 0.f, 0.f));
    auto* ranged = Soldier(RangedSoldierRow, glm::vec3(-2.f, 0.f, 0.f));
    ASSERT_NE(melee, nullptr);
    ASSERT_NE(ranged, nullptr);
    // Confirms that the melee row really made the short soldier type; otherwise the checks on who
    // is buffed would prove nothing.
    ASSERT_NE(dynamic_cast<AntShortSoldierEntity*>(melee), nullptr);
    auto* otherHero = ShowHero(Record(20104, {}), glm::vec3(0.f, 0.f, -3.f));
    auto* enemySoldier = Soldier(MeleeSoldierRow, glm::vec3(0.f, 0.f, 4.f), 300.f, CampType::Enemy);
    auto* foe = Foe(glm::vec3(0.f, 0.f, 2.f));
    // Moves the cycle to its second place, so one cast is enough to reach skill 38.
    hero->index = 1;
    const size_t flights = Count(61001);
    Cast(hero, foe);
    EXPECT_EQ(Fired(hero), 2);
    EXPECT_FALSE(hero->isAttacking);
    Seconds(0.45f);
    EXPECT_FALSE(Has(hero, FightBuffType::TimeATK));
    Seconds(0.1f);
    EXPECT_TRUE(Has(hero, FightBuffType::TimeATK));
    EXPECT_TRUE(Has(hero, FightBuffType::TimeDEF));
    Frames(2);
    // One flight for one melee soldier; the ranged soldier and the other hero get none.
    EXPECT_EQ(Count(61001) - flights, 1u);
    EXPECT_FALSE(Has(melee, FightBuffType::TimeDEF));
    Seconds(0.5f);
    EXPECT_TRUE(Has(melee, FightBuffType::TimeDEF));
    EXPECT_FALSE(Has(melee, FightBuffType::TimeATK));
    // Their buff lists must be wholly empty, which also rules out a buff of another kind.
    for (InsectBaseEntity* u : std::vector<InsectBaseEntity*>{ranged, otherHero, enemySoldier, foe})
        EXPECT_TRUE(u->m_FightBuff->m_AllBuffLst.empty());
}

// Starts the cycle at its third place, where skill 86 is saved this time, so there is no fallback
// to the first skill.
TEST_F(LegendMelee, TheCleaveStrikesAroundThePointAheadAndBuffsTheHero) {
    auto* hero = ShowHero<SpecialAnt20302Entity>(Record(20302, {{37, 1}, {38, 1}, {86, 1}}, 1000.f, 100.f),
                                                 glm::vec3(0.f));
    auto* in = Foe(glm::vec3(0.f, 0.f, 2.9f));
    auto* out = Foe(glm::vec3(0.f, 0.f, 3.1f));
    hero->index = 2;
    Cast(hero, in);
    // Faces the hero along +z after the cast, so the point ahead is on the line where the two foes
    // stand. The foe at 2.9 is then in and the one at 3.1 out.
    hero->transform()->SetRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
    EXPECT_EQ(Fired(hero), 3);
    Seconds(0.55f);
    // The blow matches the plain attack of 100, so the TimeATK that the hero holds afterwards is
    // not part of it.
    EXPECT_NEAR(HP(in), 1000.f - Damage(100.f, 0.f), 0.1f);
    EXPECT_NEAR(HP(out), 1000.f, 0.01f);
    EXPECT_TRUE(Has(hero, FightBuffType::TimeATK));
    // The place after the third is the first again.
    EXPECT_EQ(hero->index, 0);
}

// ---- 20303 ----

TEST_F(LegendMelee, TheLeechDrainsAnImmuneTargetAndHealsTheHero) {
    auto* hero = ShowHero<SpecialAnt20303Entity>(Record(20303, {{39, 1}}, 1000.f, 100.f), glm::vec3(0.f));
    auto* target = Foe(glm::vec3(0.f, 0.f, 1.f), 2000.f);
    // Immunity stops the blow at the cast and the TimeDEF, but not the drain at about 0.5 s: 10 %
    // of 2000 is 200, which takes the target to 1800 and the hero from 500 to 700.
    Immune(target);
    // Leaves room for the heal; a hero at full HP would show nothing.
    hero->m_InsectBaseData->SetHP(IdleNum(500.f, 0));
    Cast(hero, target);
    EXPECT_EQ(Fired(hero), 1);
    EXPECT_NEAR(HP(target), 2000.f, 0.01f);
    Seconds(0.45f);
    EXPECT_NEAR(HP(target), 2000.f, 0.01f);
    Seconds(0.1f);
    // 10 % of the target's max HP, whatever its immunity.
    EXPECT_NEAR(HP(target), 1800.f, 0.01f);
    EXPECT_NEAR(HP(hero), 700.f, 0.01f);
    EXPECT_FALSE(Has(target, FightBuffType::TimeDEF));
}

TEST_F(LegendMelee, TheLeechDrainsNothingFromATargetGoneOrShownAgain) {
    auto* hero = ShowHero<SpecialAnt20303Entity>(Record(20303, {{39, 1}}, 1000.f, 100.f), glm::vec3(0.f));
    auto* target = Foe(glm::vec3(0.f, 0.f, 1.f), 2000.f);
    hero->m_InsectBaseData->SetHP(IdleNum(500.f, 0));
    Cast(hero, target);
    // Read after the cast, so that whatever the cast itself changed does not count as drain.
    const float hp = HP(hero);
    // Removes the target during the delay, both from the shown entities and from the mode's list.
    // The drain due at 0.5 s has to notice this, or it would take 200 from the new unit and heal
    // the hero.
    entities->HideEntity(target->Id());
    mode->EnemyLst->clear();
    Frames(1);
    auto* again = Foe(glm::vec3(0.f, 0.f, 1.f), 2000.f); // the pooled object may show a new unit
    Seconds(0.6f);
    EXPECT_NEAR(HP(again), 2000.f, 0.01f);
    EXPECT_NEAR(HP(hero), hp, 0.01f);
}

// The leech strikes twice: 50 at the cast, then a drain of 10 % of 1000 = 100. The strike does
// nothing at the cast and takes 100 at about 0.5 s. Both leave TimeDEF on the target.
TEST_F(LegendMelee, TheLeechAndStrikeHitTheirTarget) {
    struct Case {
        int position;
        float atCast, atHalf;
    } cases[] = {{0, 1000.f - 50.f, 1000.f - 50.f - 100.f}, {1, 1000.f, 1000.f - 100.f}};
    for (auto c : cases) {
        auto* hero =
            ShowHero<SpecialAnt20303Entity>(Record(20303, {{39, 1}, {40, 1}}, 1000.f, 100.f), glm::vec3(0.f));
        auto* target = Foe(glm::vec3(0.f, 0.f, 1.f));
        auto script = std::make_shared<engine::ScriptedRandom>();
        // Over two positions 0.2 gives 0.4, hence 0, and 0.7 gives 1.4, hence 1.
        script->Push(c.position == 0 ? 0.2 : 0.7);
        engine::Rng::SetSource(script);
        Cast(hero, target);
        EXPECT_EQ(hero->index, c.position);
        EXPECT_NEAR(HP(target), c.atCast, 0.1f) << c.position;
        Seconds(0.55f);
        EXPECT_NEAR(HP(target), c.atHalf, 0.1f) << c.position;
        EXPECT_TRUE(Has(target, FightBuffType::TimeDEF));
        engine::Rng::SetSource(nullptr);
        EndCase({hero, target});
    }
}

// Position 2 sets no trigger, so Tally files those casts under 0. About a third of 45 is 15, and
// the sum over 0, 1 and 2 shows that a third trigger was not set.
TEST_F(LegendMelee, WithThreeSkillsAThirdOfTheCastsOnlyFlash) {
    auto* hero = ShowHero<SpecialAnt20303Entity>(Record(20303, {{39, 1}, {40, 1}, {87, 1}}), glm::vec3(0.f));
    auto* foe = Foe(glm::vec3(0.f, 0.f, 1.f), 90000.f);
    auto tally = Tally(hero, foe, 45, 0.8f);
    EXPECT_NEAR(tally[0], 15, 7);
    EXPECT_EQ(tally[0] + tally[1] + tally[2], 45);
    EXPECT_EQ(hero->Rage() < hero->MaxPage(), true); // no refund
}

// Skill 87 acts at death and not in a cast, and has to be the third saved skill. The same death is
// played with and without it.
TEST_F(LegendMelee, TheDeathBlastNeedsAThirdSkillAndMeasuresOnTheGround) {
    for (size_t skills : {2u, 3u}) {
        std::vector<std::pair<int, int>> saved = {{39, 1}, {40, 1}, {87, 1}};
        // Cuts the list to its first two entries in the first pass and leaves it whole in the
        // second.
        saved.resize(skills);
        auto* hero = ShowHero<SpecialAnt20303Entity>(Record(20303, saved, 1000.f, 100.f), glm::vec3(0.f));
        // The limit is on the squared flat distance: 2 x 2 = 4 is in, while the edge unit has 2 x
        // 2 + 1 x 1 = 5 and is out. With height counted this unit would be the farther of the two.
        auto* above = Foe(glm::vec3(2.f, 3.f, 0.f)); // flat 4: in, whatever the height
        auto* edge = Foe(glm::vec3(2.f, 0.f, 1.f));  // flat 5: out
        auto* ally = Foe(glm::vec3(0.f, 0.f, 1.f), 1000.f, 0.f, CampType::Player);
        const size_t blasts = Count(60035);
        hero->ApplyDamage(edge->transform(), IdleNum(1e6f, 0), 0.f, false, false, FlyHpType::soldierAttackHp);
        ASSERT_FALSE(hero->IsHealth());
        // The blast comes between 0.65 s and 0.75 s after the death.
        Seconds(0.65f);
        EXPECT_NEAR(HP(above), 1000.f, 0.01f);
        Seconds(0.1f);
        EXPECT_NEAR(HP(above), skills == 3 ? 1000.f - 2.f * Damage(100.f, 0.f) : 1000.f, 0.1f) << skills;
        EXPECT_NEAR(HP(edge), 1000.f, 0.01f);
        EXPECT_NEAR(HP(ally), 1000.f, 0.01f);
        Frames(2);
        EXPECT_EQ(Count(60035) - blasts, skills == 3 ? 1u : 0u);
        EndCase({hero, above, edge, ally});
    }
}

// ---- 20304, 20305, 20306 ----

TEST_F(LegendMelee, Hero20304DrawsEvenlyAmongItsSkills) {
    Heroes({{20304, "63|64|65"}, {20305, "42|41"}});
    struct Case {
        std::vector<std::pair<int, int>> skills;
        int each; // out of 60, +-10
    } cases[] = {{{{63, 1}, {64, 1}}, 30}, {{{63, 1}, {64, 1}, {65, 1}}, 20}};
    for (auto& c : cases) {
        auto* hero = ShowHero<SpecialAnt20304Entity>(Record(20304, c.skills), glm::vec3(0.f));
        auto* foe = Foe(glm::vec3(0.f, 0.f, 1.f), 90000.f);
        auto tally = Tally(hero, foe, 60, 1.1f);
        for (int k = 1; k <= int(c.skills.size()); ++k)
            EXPECT_NEAR(tally[k], c.each, 10) << k << " of " << c.skills.size();
        // Skill 64 puts TimeATK on the hero, so its buffs are cleared before the next case.
        if (hero->m_FightBuff) hero->m_FightBuff->RemoveAllBuff();
        EndCase({hero, foe});
    }
}

TEST_F(LegendMelee, Hero20304sSkillsLandWhenTheyShould) {
    Heroes({{20304, "63|64|65"}, {20305, "42|41"}});
    // 64 only: buffs itself, strikes nothing.
    auto* hero = ShowHero<SpecialAnt20304Entity>(Record(20304, {{64, 1}}, 1000.f, 100.f), glm::vec3(0.f));
    auto* foe = Foe(glm::vec3(0.f, 0.f, 1.f));
    Cast(hero, foe);
    EXPECT_TRUE(Has(hero, FightBuffType::TimeATK));
    EXPECT_FALSE(hero->isAttacking);
    // Longer than either delay tested below, so a late blow would have shown by now.
    Seconds(1.2f);
    EXPECT_NEAR(HP(foe), 1000.f, 0.01f);
    EndCase({hero, foe});
    // 65: the blow at the cast, the aura 0.76 s later; 63: the blow after 1 s.
    struct Case {
        // The blow and the effect have separate times: 65 strikes within the cast and shows its
        // effect at 0.76 s, 63 does both at 1 s.
        int skill;
        float at;
        int effect;
        float effectAt;
    } cases[] = {{65, 0.f, 60032, 0.76f}, {63, 1.f, 60028, 1.f}};
    for (auto c : cases) {
        hero = ShowHero<SpecialAnt20304Entity>(Record(20304, {{c.skill, 1}}, 1000.f, 100.f), glm::vec3(0.f));
        foe = Foe(glm::vec3(0.f, 0.f, 1.f));
        // Row 65 says 150 and row 63 says 200, hence the factors 1.5 and 2.
        const float blow = Damage(100.f, 0.f) * (c.skill == 65 ? 1.5f : 2.f);
        const size_t effects = Count(c.effect);
        Cast(hero, foe);
        EXPECT_NEAR(HP(foe), c.at == 0.f ? 1000.f - blow : 1000.f, 0.1f) << c.skill;
        // Checks 0.05 s to either side of the effect; the attack flag holds until the effect and
        // drops with it.
        Seconds(c.effectAt - 0.05f);
        EXPECT_EQ(Count(c.effect), effects) << c.skill;
        EXPECT_TRUE(hero->isAttacking);
        Seconds(0.1f);
        Frames(1);
        EXPECT_EQ(Count(c.effect) - effects, 1u) << c.skill;
        EXPECT_NEAR(HP(foe), 1000.f - blow, 0.1f) << c.skill;
        EXPECT_FALSE(hero->isAttacking);
        EndCase({hero, foe});
    }
}

// The skill is chosen by the order in the hero's row, not the saved order, and it has no visible
// limit of range: the unit 40 away is struck like the one beside the hero.
TEST_F(LegendMelee, Hero20305BlastsEveryOpponentWithTheFirstEntryOfItsRow) {
    Heroes({{20304, "63|64|65"}, {20305, "42|41"}});
    for (CampType camp : {CampType::Player, CampType::Enemy}) {
        const CampType other = camp == CampType::Player ? CampType::Enemy : CampType::Player;
        // Saved 41 before 42, but the row lists 42 first: 400 %.
        auto* hero = ShowHero<SpecialAnt20305Entity>(Record(20305, {{41, 1}, {42, 1}}, 1000.f, 100.f, 100.f),
                                                     glm::vec3(0.f), camp);
        auto* near = Foe(glm::vec3(0.f, 0.f, 1.f), 1000.f, 0.f, other);
        auto* far = Foe(glm::vec3(0.f, 0.f, 40.f), 1000.f, 300.f, other);
        auto* immune = Foe(glm::vec3(1.f, 0.f, 0.f), 1000.f, 0.f, other);
        auto* mate = Foe(glm::vec3(-1.f, 0.f, 0.f), 1000.f, 0.f, camp);
        Immune(immune);
        Cast(hero, near);
        EXPECT_EQ(hero->availableSkillList.front()->Id, 42);
        Seconds(1.25f);
        EXPECT_NEAR(HP(near), 1000.f, 0.01f);
        Seconds(0.1f);
        // The hero's own defence of 100 goes into the formula, so the far unit with 300 loses as
        // much as the near one with 0. The factor 4 is row 42's 400 %; row 41 would give a half.
        const float amount = Damage(100.f, 100.f) * 4.f;
        EXPECT_NEAR(HP(near), 1000.f - amount, 0.1f);
        EXPECT_NEAR(HP(far), 1000.f - amount, 0.1f);
        EXPECT_NEAR(HP(immune), 1000.f, 0.01f);
        EXPECT_NEAR(HP(mate), 1000.f, 0.01f);
        EXPECT_FALSE(hero->isAttacking);
        EndCase({hero, near, far, immune, mate});
    }
}

// The cast shows its flash and hands over to the normal swing at once: the skill flag is already
// down while the attack flag is up. The swing then takes the hero's attack of 100 from the foe
// within about 0.6 s.
TEST_F(LegendMelee, Hero20306FlashesThenSwingsNormally) {
    auto* hero = ShowHero<SpecialAnt20306Entity>(Record(20306, {{44, 1}}, 1000.f, 100.f), glm::vec3(0.f));
    auto* foe = Foe(glm::vec3(0.f, 0.f, 1.f));
    Cast(hero, foe);
    EXPECT_FALSE(hero->isSkill);
    EXPECT_TRUE(hero->isAttacking);
    Frames(2);
    EXPECT_EQ(Count(45024), 1u);
    Seconds(0.6f);
    EXPECT_NEAR(HP(foe), 900.f, 0.1f);
    EXPECT_GE(hero->Rage(), 15.f); // the swing's rage gain
}

} // namespace
} // namespace herobattletest
