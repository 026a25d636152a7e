// The garrison heroes: plain and flash shots, the stance, the heals, the weakest ally,
// the self buff and heal, the legend draw, group buffs, the cleanse, the area strike and
// the damage over time.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "HeroBattleTestSupport.h"
#include "combat/fighters/SoldierBaseEntity.h"
#include "formulas/EquationUtility.h"
#include "heroes/battle/GarrisonHeroes.h"
#include "heroes/battle/LegendGarrisonHeroes.h"

namespace herobattletest {
namespace {

using namespace Moru;

// Adds scripted draws, direct HP changes and counts of effects and log lines to the shared hero
// scene. Loops run their cases in one scene, so each case ends with EndCase, and many then wait or
// compare with an earlier count to keep leftovers of the last case out of the next.
class GarrisonHeroes : public HeroTest {
protected:
    // Replaces the shared random source, so the draws are used in order by whatever asks first.
    // Call it right before the cast, after the units are shown.
    std::shared_ptr<engine::ScriptedRandom> Script(std::initializer_list<double> draws) {
        auto script = std::make_shared<engine::ScriptedRandom>();
        for (double d : draws)
            script->Push(d);
        engine::Rng::SetSource(script);
        return script;
    }
    static float MaxHP(const InsectBaseEntity* u) { return u->m_InsectBaseData->MaxHP().Value(); }
    // Writes the HP value directly, without a hit. The health state is a separate field, which the
    // weakest-ally test therefore sets itself.
    static void SetHP(InsectBaseEntity* u, float hp) { u->m_InsectBaseData->SetHP(IdleNum(hp, 0)); }
    static int Condition(SpecialAntBaseEntity* hero) { return hero->m_Ani->GetInteger("AnimCondition"); }
    // Effects of a row shown as children of a unit.
    size_t MarksOn(const InsectBaseEntity* unit, int entityId) {
        size_t n = 0;
        for (auto* e : Shown("Effect", entityId))
            if (e->transform()->parent() == unit->transform()) ++n;
        return n;
    }
    // Counts entries that contain the text, not occurrences within one entry. The log keeps
    // growing over a test, so callers compare with a count taken before the cast.
    size_t LogLines(const std::string& text) const {
        size_t n = 0;
        for (const auto& entry : log->Entries())
            if (entry.message.find(text) != std::string::npos) ++n;
        return n;
    }
    // A hero record in the hero group (big units for the weakest-ally pick).
    static std::shared_ptr<SaveSpecialAntInfo> Big(int id, std::vector<std::pair<int, int>> skills) {
        auto info = Record(id, std::move(skills));
        info->groupType = InsectGroupType::SpecialAnt;
        return info;
    }
};

TEST_F(GarrisonHeroes, ShootersWithoutSkillsSpendFullRageOnAnArrowSomeAfterTheFlash) {
    struct Case {
        int hero;
        bool flash;
    } cases[] = {{30101, false}, {30102, false}, {30103, false}, {30205, true}, {30306, true}};
    for (auto c : cases) {
        SCOPED_TRACE(c.hero);
        auto* hero = ShowHero(Record(c.hero, {{1, 1}, {2, 1}}, 1000.f, 100.f), glm::vec3(0.f));
        auto* foe = Foe(glm::vec3(0.f, 0.f, 5.f));
        // Taken before the cast, so that flashes left from an earlier hero in the loop do not
        // count.
        const size_t flashes = Count(45024);
        Cast(hero, foe);
        EXPECT_FLOAT_EQ(hero->Rage(), 0.f);
        // The rage is spent although no skill is cast: with the saved skills 1 and 2 the hero
        // falls back to a shot.
        EXPECT_FALSE(hero->isSkill);
        Frames(2);
        EXPECT_EQ(Count(45024) - flashes, c.flash ? 1u : 0u);
        Seconds(0.5f);
        EXPECT_EQ(Count(60002), 1u); // the garrison arrow at 0.47 s
        Seconds(2.f);
        EXPECT_LT(HP(foe), 1000.f);
        EndCase({hero, foe});
    }
}

TEST_F(GarrisonHeroes, TheStanceHoldsForItsLevelsDurationBuffsRangedUnitsAndEndsWithRageZero) {
    // The part behind the hash holds the seconds for each level: level 2 of 3|4|5 is 4 seconds.
    Skills({{49, "0", "TimeATK", "1|0", "20|20|20", "0", "None", "0#3|4|5"}});
    auto* hero = ShowHero<SpecialAnt30201Entity>(Record(30201, {{1, 1}, {49, 2}}), glm::vec3(0.f));
    auto* archer = ShowHero(Record(10102, {}), glm::vec3(1.f, 0.f, 0.f));
    auto* guard = ShowHero(Record(30101, {}), glm::vec3(-1.f, 0.f, 0.f));
    auto* fighter = ShowHero(Record(20101, {}), glm::vec3(2.f, 0.f, 0.f));
    auto* melee = Soldier(MeleeSoldierRow, glm::vec3(-2.f, 0.f, 0.f));
    auto* ranged = Soldier(RangedSoldierRow, glm::vec3(3.f, 0.f, 0.f));
    // Both soldiers are used through their pointers below, so the test must stop here if one could
    // not be shown.
    ASSERT_TRUE(melee && ranged);
    auto* foe = Foe(glm::vec3(0.f, 0.f, 5.f));
    Cast(hero, foe);
    EXPECT_EQ(Condition(hero), int(AnimConditionId::GuardId));
    EXPECT_TRUE(hero->isAttacking);
    // The agent is switched off for the stance and must come back on when it ends, or the hero
    // could no longer walk.
    EXPECT_FALSE(hero->m_Agent->enabled());
    Frames(2);
    EXPECT_EQ(Count(61001), 3u); // the archer, the guard, the ranged soldier; not itself
    EXPECT_EQ(MarksOn(hero, 60036), 1u);
    // The buff lands between about 0.4 and 0.6 seconds after the cast, so it is checked on both
    // sides of that gap.
    Seconds(0.4f);
    EXPECT_FALSE(Has(hero, FightBuffType::TimeATK));
    Seconds(0.2f);
    for (InsectBaseEntity* u : std::vector<InsectBaseEntity*>{hero, archer, guard, ranged})
        EXPECT_TRUE(Has(u, FightBuffType::TimeATK));
    EXPECT_FALSE(Has(fighter, FightBuffType::TimeATK));
    EXPECT_FALSE(Has(melee, FightBuffType::TimeATK));
    EXPECT_FALSE(Has(foe, FightBuffType::TimeATK));
    // The hit gives the hero some rage during the stance. Without it, the zero at the end would
    // not show that the stance resets rage.
    hero->ApplyDamage(foe->transform(), IdleNum(10.f, 0), 0.f, false, true, FlyHpType::soldierAttackHp);
    EXPECT_GT(hero->Rage(), 0.f);
    Seconds(3.3f); // 3.9 s: level 2 stands 4 s
    EXPECT_TRUE(hero->isAttacking);
    EXPECT_EQ(Condition(hero), int(AnimConditionId::GuardId));
    // About 4.1 seconds in all, just past the end of the stance. Pause, agent, rage and animation
    // must all be back by now.
    Seconds(0.2f);
    EXPECT_FALSE(hero->isAttacking);
    EXPECT_TRUE(hero->m_Agent->enabled());
    EXPECT_FLOAT_EQ(hero->Rage(), 0.f);
    EXPECT_EQ(Condition(hero), int(AnimConditionId::IdleId));
}

TEST_F(GarrisonHeroes, AStanceDurationWithoutHashOrNumberGivesNoPauseAndALogLine) {
    // Row 490 has no hash at all. Row 491 has one, but its value for level 2, the level saved
    // below, is x and not a number.
    Skills({{490, "0", "TimeATK", "1|0", "20", "0", "None", "3|4|5"},
            {491, "0", "TimeATK", "1|0", "20", "0", "None", "0#3|x|5"}});
    for (int skill : {490, 491}) {
        SCOPED_TRACE(skill);
        auto* hero = ShowHero<SpecialAnt30201Entity>(Record(30201, {{1, 1}, {skill, 2}}), glm::vec3(0.f));
        auto* foe = Foe(glm::vec3(0.f, 0.f, 5.f));
        const size_t lines = LogLines("no pause");
        Cast(hero, foe);
        // The line is written during the cast itself, before a frame has run, and exactly once.
        EXPECT_EQ(LogLines("no pause"), lines + 1);
        Frames(3);
        EXPECT_FALSE(hero->isAttacking);
        EXPECT_EQ(Condition(hero), int(AnimConditionId::IdleId));
        EndCase({hero, foe});
    }
}

TEST_F(GarrisonHeroes, EpicSupportCastsOnlyTheSecondSkillAndAMissingRowShoots) {
    Skills({{50, "20"}});
    struct Case {
        // Only the second saved position is cast. Skill 50 alone sits in the first and is passed
        // over, {1, 50, 2} has it second and heals, and 999 is second but has no row, so the hero
        // shoots.
        std::vector<std::pair<int, int>> skills;
        bool healed;
    } cases[] = {{{{50, 1}}, false}, {{{1, 1}, {50, 1}, {2, 1}}, true}, {{{1, 1}, {999, 1}}, false}};
    for (auto& c : cases) {
        auto* hero = ShowHero<SpecialAnt30202Entity>(Record(30202, c.skills), glm::vec3(0.f));
        auto* foe = Foe(glm::vec3(0.f, 0.f, 5.f));
        // Leaves room below the maximum, so that a heal shows as a rise in HP.
        SetHP(hero, 100.f);
        const size_t flashes = Count(45024);
        Cast(hero, foe);
        Frames(2);
        EXPECT_EQ(HP(hero) > 100.f, c.healed) << c.skills.size();
        // For this hero effect 45024 comes with the heal and not with the shot.
        EXPECT_EQ(Count(45024) - flashes, c.healed ? 1u : 0u);
        EndCase({hero, foe});
        Seconds(1.5f);
    }
}

TEST_F(GarrisonHeroes, TheMeleeHealReachesItselfAtOnceAndMeleeUnitsHalfASecondLater) {
    Skills({{50, "20"}});
    // Run for both camps, because the units reached must follow the caster's camp and not be fixed
    // to the player's.
    for (CampType camp : {CampType::Player, CampType::Enemy}) {
        SCOPED_TRACE(int(camp));
        const CampType other = camp == CampType::Player ? CampType::Enemy : CampType::Player;
        auto* hero = ShowHero<SpecialAnt30202Entity>(Record(30202, {{1, 1}, {50, 1}}), glm::vec3(0.f), camp);
        auto* fighter = ShowHero(Record(20101, {}), glm::vec3(2.f, 0.f, 0.f), camp);
        auto* archer = ShowHero(Record(10102, {}), glm::vec3(1.f, 0.f, 0.f), camp);
        // With a maximum of 300 the 20 % heal is 60, which gives the 160 expected below.
        auto* melee = Soldier(MeleeSoldierRow, glm::vec3(-2.f, 0.f, 0.f), 300.f, camp);
        auto* rival = ShowHero(Record(20102, {}), glm::vec3(0.f, 0.f, 5.f), other);
        for (InsectBaseEntity* u : std::vector<InsectBaseEntity*>{hero, fighter, archer, melee, rival})
            SetHP(u, 100.f);
        Cast(hero, rival);
        // No frame has run since the cast, so the caster's own heal happens inside it, while the
        // fighter still stands at 100.
        EXPECT_NEAR(HP(hero), 100.f + MaxHP(hero) * 0.2f, 0.5f);
        EXPECT_FLOAT_EQ(HP(fighter), 100.f);
        EXPECT_TRUE(hero->isAttacking);
        Frames(2);
        EXPECT_EQ(Count(61001), 2u); // the melee hero and the melee soldier
        EXPECT_EQ(MarksOn(hero, 47002), 1u);
        Seconds(0.55f);
        EXPECT_NEAR(HP(fighter), 100.f + MaxHP(fighter) * 0.2f, 0.5f);
        EXPECT_NEAR(HP(melee), 160.f, 0.5f);
        // The archer is on the right side but not melee, and the rival is on the wrong side, so
        // both stay at 100.
        EXPECT_FLOAT_EQ(HP(archer), 100.f);
        EXPECT_FLOAT_EQ(HP(rival), 100.f);
        EXPECT_NEAR(HP(hero), 100.f + MaxHP(hero) * 0.2f, 0.5f); // not melee: healed once
        EXPECT_EQ(MarksOn(fighter, 47002), 1u);
        // This reaches a little over 0.95 seconds, and the next step passes 1.0, where the pause
        // ends.
        Seconds(0.4f);
        EXPECT_TRUE(hero->isAttacking);
        Seconds(0.1f);
        EXPECT_FALSE(hero->isAttacking);
        EndCase({hero, fighter, archer, melee, rival});
        Seconds(3.f);
    }
}

// Big units below their maximum are compared first. In the first case 900, 600 and 400 are big and
// hurt, so 400 wins although a small unit has 100. Only when there is no such unit does the lowest
// living one of any size win. Ties depend on list order, so sorting the side differently can
// change the choice.
TEST_F(GarrisonHeroes, TheWeakestAllyIsTheLowestBigHurtUnitElseTheLowestLivingOne) {
    // HP of four units (0 dead), big or not, max 1000 each; which one is chosen.
    struct Case {
        const char* what;
        float hp[4];
        bool big[4];
        int chosen;
    } cases[] = {
        {"big and hurt first", {900.f, 600.f, 100.f, 400.f}, {true, true, false, true}, 3},
        {"every big at full: lowest living", {1000.f, 1000.f, 1000.f, 300.f}, {true, true, false, false}, 3},
        {"a dead unit is no candidate", {1000.f, 0.f, 500.f, 700.f}, {false, true, true, true}, 2},
        {"tie held by the first", {300.f, 500.f, 300.f, 800.f}, {true, true, true, true}, 0},
        {"tie after the first: nearest the end", {500.f, 300.f, 800.f, 300.f}, {true, true, true, true}, 3},
    };
    std::vector<combattest::TestFighter*> units;
    for (int k = 0; k < 4; ++k)
        units.push_back(Foe(glm::vec3(float(k), 0.f, 0.f), 1000.f, 0.f, CampType::Player));
    platform::TransformList side;
    for (auto* u : units)
        side.push_back(u->transform());
    for (auto& c : cases) {
        for (int k = 0; k < 4; ++k) {
            // Boss counts as big here, as the hero group does in the healing test, and AttackAnt
            // does not.
            units[size_t(k)]->SetInsectGroupType(c.big[k] ? InsectGroupType::Boss
                                                          : InsectGroupType::AttackAnt);
            SetHP(units[size_t(k)], c.hp[k]);
            // Set in every case for every unit, since the same four units are reused and the dead
            // one must be alive again in the next case.
            units[size_t(k)]->m_InsectBaseData->m_healthState =
                c.hp[k] > 0.f ? HealthState::Health : HealthState::Die;
        }
        EXPECT_EQ(Garrison::Weakest(side), units[size_t(c.chosen)]) << c.what;
    }
    // With an empty side there is nobody to choose, and callers get null.
    EXPECT_EQ(Garrison::Weakest({}), nullptr);
}

TEST_F(GarrisonHeroes, TheWeakestHealIsCappedMarkedAndPausesForBothHeroes) {
    Skills({{51, "30"}});
    for (int id : {30203, 30303}) {
        SCOPED_TRACE(id);
        // The caster is big too but at full HP, which leaves the ally as the one big hurt unit and
        // so the one chosen.
        auto* hero = ShowHero(Big(id, {{1, 1}, {51, 1}}), glm::vec3(0.f));
        auto* ally = ShowHero(Big(20101, {}), glm::vec3(1.f, 0.f, 0.f));
        auto* foe = Foe(glm::vec3(0.f, 0.f, 5.f));
        // Only 10 HP are missing, far less than 30 % of the maximum, so the result shows the cap
        // and not the amount of the heal.
        SetHP(ally, MaxHP(ally) - 10.f);
        Cast(hero, foe);
        EXPECT_FLOAT_EQ(HP(ally), MaxHP(ally)); // 30 % would pass the maximum
        EXPECT_TRUE(hero->isAttacking);
        Frames(2);
        EXPECT_EQ(MarksOn(ally, 47012), 2u); // the mark and the heal's own effect
        // The two checks lie just before and just after one second, the length of the pause.
        Seconds(0.95f);
        EXPECT_TRUE(hero->isAttacking);
        Seconds(0.1f);
        EXPECT_FALSE(hero->isAttacking);
        EndCase({hero, ally, foe});
        Seconds(3.f);
    }
}

TEST_F(GarrisonHeroes, SelfBuffAndHealLandAfterOneAndAHalfSecondsOnlyForALivingFightingHero) {
    Skills({{68, "0", "TimeShield", "1|0", "30"},
            {69, "25"},
            {71, "25"},
            {205, "0", "None", "0|0", "0", "0", "Meat"}});
    // The hero row lists the skills the hero may have. 205 is listed and saved as well, but it is
    // not among those drawn for a cast, so each case below has a single skill to cast.
    Heroes({{30204, "68|69|205"}, {30304, "70|71|205"}});
    struct Case {
        int hero;
        int skill;
        int end; // 0 stays, 1 dies, 2 leaves the fight
    } cases[] = {{30204, 68, 0}, {30204, 68, 1}, {30204, 69, 0},
                 {30204, 69, 2}, {30304, 71, 0}, {30304, 71, 1}};
    for (auto c : cases) {
        SCOPED_TRACE(testing::Message() << c.hero << " " << c.skill << " " << c.end);
        auto* hero = ShowHero(Record(c.hero, {{c.skill, 1}, {205, 1}}), glm::vec3(0.f));
        auto* foe = Foe(glm::vec3(0.f, 0.f, 5.f));
        // Set by hand, as the effect is dropped for a hero that is not fighting when it is due.
        hero->isFighting = true;
        SetHP(hero, 100.f);
        Cast(hero, foe);
        EXPECT_FALSE(hero->isAttacking); // no pause
        // Stops 0.1 seconds short of the landing, so that death or leaving the fight falls between
        // the cast and its effect.
        Seconds(1.4f);
        if (c.end == 1)
            hero->ApplyDamage(foe->transform(), IdleNum(1e6f, 0), 0.f, false, false,
                              FlyHpType::soldierAttackHp);
        if (c.end == 2) hero->isFighting = false;
        // Read after the fatal hit, so a heal that wrongly reached a dead hero would still show as
        // a rise.
        const float before = HP(hero);
        EXPECT_FALSE(Has(hero, FightBuffType::TimeShield));
        Seconds(0.2f);
        const bool lands = c.end == 0;
        if (c.skill == 68) {
            EXPECT_EQ(Has(hero, FightBuffType::TimeShield), lands);
        } else {
            EXPECT_EQ(HP(hero) > before, lands);
            if (lands) {
                EXPECT_NEAR(HP(hero), 100.f + MaxHP(hero) * 0.25f, 0.5f);
            }
            Frames(2);
            // A landed heal leaves the mark and the heal's own effect on the hero. A dropped one
            // leaves neither.
            EXPECT_EQ(MarksOn(hero, 47012), lands ? 2u : 0u);
        }
        EndCase({hero, foe});
        Seconds(1.5f);
    }
    // The draw covers the whole list, the last entry too.
    auto* hero = ShowHero<SpecialAnt30204Entity>(Record(30204, {{68, 1}, {69, 1}, {205, 1}}), glm::vec3(0.f));
    auto* foe = Foe(glm::vec3(0.f, 0.f, 5.f));
    // Two skills can be drawn, so 0.999 times 2 rounds down to index 1, the last one. 205 is saved
    // but not in the list.
    Script({0.999});
    Cast(hero, foe);
    EXPECT_EQ(hero->skillIndex, 1);
    EXPECT_EQ(hero->availableSkillList.size(), 2u);
}

TEST_F(GarrisonHeroes, LegendSupportDrawsBeyondTheFirstSavedSkill) {
    Skills({{53, "0", "TimeDEF", "1|0"}, {80, "0", "TimeCriticalHit", "1|0"}});
    auto* hero = ShowHero<SpecialAnt30301Entity>(Record(30301, {{1, 1}, {53, 1}}), glm::vec3(0.f));
    auto* foe = Foe(glm::vec3(0.f, 0.f, 5.f));
    // With two saved skills position 1 is the only one left to draw, since the first is left out.
    // Ten casts without a script must therefore all give it.
    for (int k = 0; k < 10; ++k) {
        Cast(hero, foe);
        EXPECT_EQ(hero->index, 1);
        // Longer than the two-second pause of this skill, so the next cast starts from a free
        // hero.
        Seconds(2.1f);
    }
    EndCase({hero, foe});
    hero = ShowHero<SpecialAnt30301Entity>(Record(30301, {{1, 1}, {53, 1}, {80, 1}}), glm::vec3(0.f));
    foe = Foe(glm::vec3(0.f, 0.f, 5.f));
    // A fixed seed makes the share below the same on each run.
    engine::Rng::Seed(11);
    int second = 0;
    const int casts = 200;
    for (int k = 0; k < casts; ++k) {
        // Calls the skill directly and lets no time pass, as just the drawn index matters here and
        // not the effects of 200 casts.
        hero->SkillAttcak(foe);
        ASSERT_TRUE(hero->index == 1 || hero->index == 2);
        second += hero->index == 1;
    }
    // The tolerance accepts 80 to 120 of the 200 casts. Leaving out one position or weighting them
    // unevenly would fall outside it.
    EXPECT_NEAR(double(second) / casts, 0.5, 0.1);
}

TEST_F(GarrisonHeroes, GroupBuffsReachTheSideOrItsHeroesAndTheirPausesEndWithRageZero) {
    Skills({{53, "0", "TimeDEF", "1|0"}, {80, "0", "TimeCriticalHit", "1|0"}});
    struct Case {
        int draw; // saved position cast
        FightBuffType kind;
        float pause;
    } cases[] = {{1, FightBuffType::TimeDEF, 2.f}, {2, FightBuffType::TimeCriticalHit, 1.f}};
    for (auto c : cases) {
        SCOPED_TRACE(c.draw);
        auto* hero =
            ShowHero<SpecialAnt30301Entity>(Record(30301, {{1, 1}, {53, 1}, {80, 1}}), glm::vec3(0.f));
        auto* fighter = ShowHero(Record(20101, {}), glm::vec3(1.f, 0.f, 0.f));
        auto* melee = Soldier(MeleeSoldierRow, glm::vec3(-1.f, 0.f, 0.f));
        auto* foe = Foe(glm::vec3(0.f, 0.f, 5.f));
        const bool heroesOnly = c.draw == 2;
        // Positions 1 and 2 share the range evenly, so 0.0 gives position 1 with skill 53 and 0.99
        // gives position 2 with skill 80.
        Script({c.draw == 1 ? 0.0 : 0.99});
        Cast(hero, foe);
        Frames(2);
        // One flying effect for each receiver other than the caster: the fighter and the soldier
        // for skill 53, the fighter alone for skill 80. The caster still gets the buff.
        EXPECT_EQ(Count(61001), heroesOnly ? 1u : 2u); // never to itself
        Seconds(0.6f);
        EXPECT_TRUE(Has(hero, c.kind));
        EXPECT_TRUE(Has(fighter, c.kind));
        EXPECT_EQ(Has(melee, c.kind), !heroesOnly);
        EXPECT_FALSE(Has(foe, c.kind));
        // Gives the hero rage during the pause, so that the zero after it proves a reset.
        hero->ApplyDamage(foe->transform(), IdleNum(10.f, 0), 0.f, false, true, FlyHpType::soldierAttackHp);
        // With the 0.6 seconds before, this stops 0.15 short of the end of the pause: 1.85 of 2
        // seconds, or 0.85 of 1. The 0.2 that follow carry it past the end.
        Seconds(c.pause - 0.75f);
        EXPECT_TRUE(hero->isAttacking);
        EXPECT_GT(hero->Rage(), 0.f);
        Seconds(0.2f);
        EXPECT_FALSE(hero->isAttacking);
        EXPECT_FLOAT_EQ(hero->Rage(), 0.f);
        EndCase({hero, fighter, melee, foe});
        Seconds(3.5f);
    }
}

TEST_F(GarrisonHeroes, TheGroupHealMarksTheCasterTwiceAndHealsItOnceTheHeroBuffSkipsTheDead) {
    Skills({{54, "10"}, {82, "0", "TimeATK", "1|0"}});
    auto* hero = ShowHero<SpecialAnt30302Entity>(Record(30302, {{1, 1}, {54, 1}, {82, 1}}), glm::vec3(0.f));
    auto* fighter = ShowHero(Record(20101, {}), glm::vec3(1.f, 0.f, 0.f));
    auto* melee = Soldier(MeleeSoldierRow, glm::vec3(-1.f, 0.f, 0.f));
    auto* foe = Foe(glm::vec3(0.f, 0.f, 5.f));
    for (InsectBaseEntity* u : std::vector<InsectBaseEntity*>{hero, fighter, melee})
        SetHP(u, 50.f);
    // Draws the first of the two positions, skill 54, which heals by 10 %. For the soldier with
    // its maximum of 300 that is 30, hence 80.
    Script({0.0});
    Cast(hero, foe);
    EXPECT_NEAR(HP(hero), 50.f + MaxHP(hero) * 0.1f, 0.5f);
    EXPECT_NEAR(HP(fighter), 50.f + MaxHP(fighter) * 0.1f, 0.5f);
    EXPECT_NEAR(HP(melee), 80.f, 0.5f);
    EXPECT_FLOAT_EQ(HP(foe), 1000.f);
    Seconds(1.2f); // the heal's own effect is gone
    // The caster carries one lasting mark more than the others, yet its HP above rose by a single
    // heal.
    EXPECT_EQ(MarksOn(hero, 47012), 2u);
    EXPECT_EQ(MarksOn(fighter, 47012), 1u);
    EXPECT_FALSE(hero->isAttacking);
    Seconds(2.f);

    // Skill03: the living heroes only, with the two auras on the caster.
    auto* fallen = ShowHero(Record(20102, {}), glm::vec3(2.f, 0.f, 0.f));
    Script({0.99});
    Cast(hero, foe);
    // Dies after the cast has sent its effect out but before the buff lands. The effect still
    // counts below, while the buff must not arrive, so life is checked at the landing too.
    fallen->ApplyDamage(foe->transform(), IdleNum(1e6f, 0), 0.f, false, false, FlyHpType::soldierAttackHp);
    Frames(2);
    EXPECT_EQ(Count(61001), 2u); // the two other heroes
    EXPECT_EQ(MarksOn(hero, 60039), 1u);
    EXPECT_EQ(MarksOn(hero, 60040), 1u);
    Seconds(0.6f);
    EXPECT_TRUE(Has(hero, FightBuffType::TimeATK));
    EXPECT_TRUE(Has(fighter, FightBuffType::TimeATK));
    EXPECT_FALSE(Has(melee, FightBuffType::TimeATK));
    EXPECT_FALSE(Has(fallen, FightBuffType::TimeATK));
}

TEST_F(GarrisonHeroes, TheCleanseReachesKindsByItsLevelAndNeverRangedSoldiers) {
    Skills({{84, "0", "TimeHP", "1|0"}, {53, "0", "TimeATK", "1|0"}});
    // Which of: caster, melee hero, ranged hero, melee soldier, ranged soldier.
    struct Case {
        int level;
        bool cleansed[5];
    } cases[] = {{1, {false, true, false, false, false}},
                 {2, {true, true, true, false, false}},
                 {3, {true, true, true, true, false}},
                 {4, {true, true, true, false, false}}};
    for (auto c : cases) {
        SCOPED_TRACE(c.level);
        auto* hero =
            ShowHero<SpecialAnt30303Entity>(Record(30303, {{1, 1}, {51, 1}, {84, c.level}}), glm::vec3(0.f));
        std::vector<InsectBaseEntity*> units = {hero, ShowHero(Record(20101, {}), glm::vec3(1.f, 0.f, 0.f)),
                                                ShowHero(Record(10102, {}), glm::vec3(2.f, 0.f, 0.f)),
                                                Soldier(MeleeSoldierRow, glm::vec3(-1.f, 0.f, 0.f)),
                                                Soldier(RangedSoldierRow, glm::vec3(-2.f, 0.f, 0.f))};
        auto* foe = Foe(glm::vec3(0.f, 0.f, 5.f));
        for (auto* u : units) {
            u->m_FightBuff->AddBuff(3, 1);  // lowering
            u->m_FightBuff->AddBuff(53, 1); // raising: it stays
        }
        const size_t lines = LogLines(">>>>>>>>>30303技能攻击03");
        // Picks position 2, the cleanse. Position 1 holds skill 51, which has no part in this
        // test.
        Script({0.99});
        Cast(hero, foe);
        Frames(2);
        size_t n = 0;
        for (size_t k = 0; k < units.size(); ++k) {
            bool negative = false;
            // One remaining buff with increaseType -1 is enough to call the unit not cleansed. The
            // raising buff is checked on its own, so removing everything would fail as well.
            for (auto& b : units[k]->m_FightBuff->m_AllBuffLst)
                negative = negative || b->increaseType == -1;
            EXPECT_EQ(!negative, c.cleansed[k]) << k;
            EXPECT_TRUE(Has(units[k], FightBuffType::TimeATK)) << k;
            EXPECT_EQ(MarksOn(units[k], 45023), c.cleansed[k] ? 1u : 0u) << k;
            n += c.cleansed[k];
        }
        // The cast logs one line for each unit it cleanses, so the growth must match the table
        // too.
        EXPECT_EQ(LogLines(">>>>>>>>>30303技能攻击03"), lines + n);
        EXPECT_TRUE(hero->isAttacking);
        // The foe joins the list only after the checks, which would otherwise run over it and read
        // past the five table values.
        units.push_back(foe);
        EndCase({units[0], units[1], units[2], units[3], units[4], units[5]});
        Seconds(3.5f);
    }
}

TEST_F(GarrisonHeroes, TheAreaStrikeFallsWhereTheTargetStoodAndReachesEachUnitInRangeOnce) {
    Skills({{70, "0", "TimeVertigo", "-1|0", "50"},
            {205, "0", "None", "0|0", "0", "0", "Meat"},
            {1205, "0", "TimeImmunity", "1|0", "1", "0", "None", "1#5"}});
    Heroes({{30304, "70|71|205"}});
    // The expected loss comes from the game's own formula for attack 100, the hero's value below,
    // against defence 0, so the test survives a change of that formula.
    const float blow = EquationUtility::GetDamage_Soldier(IdleNum(100.f, 0), IdleNum(0.f, 0)).Value();
    // The target steps away before or after its place is taken, 1.1 s into the cast.
    for (float moves : {1.05f, 1.15f}) {
        SCOPED_TRACE(moves);
        auto* hero = ShowHero<SpecialAnt30304Entity>(Record(30304, {{70, 1}, {205, 1}}, 1000.f, 100.f),
                                                     glm::vec3(0.f, 0.f, -4.f));
        hero->isFighting = true;
        auto* target = Foe(glm::vec3(0.f, 0.f, 4.f));
        // Dies of the strike and leaves the live list at once.
        auto* weak = ShowHero(Record(20101, {}), glm::vec3(1.f, 0.f, 4.f), CampType::Enemy);
        // Low enough for one blow to kill. As weak leaves the live list in the middle of the
        // strike, a loop over that same list could skip next, the unit behind it.
        SetHP(weak, 50.f);
        // 1.5 from where the target first stands and 3.5 from where it goes, so it is in range in
        // just one of the two runs.
        auto* next = Foe(glm::vec3(0.f, 0.f, 5.5f));  // follows it in the list
        auto* edge = Foe(glm::vec3(-2.5f, 0.f, 4.f)); // exactly 2.5 away
        // Raised by 1 and 0.5 further on, it is about 1.12 away and clearly in range. If it loses
        // no HP, the cause is the immunity and not the distance.
        auto* immune = Foe(glm::vec3(0.f, 1.f, 4.5f));
        immune->m_FightBuff->AddBuff(1205, 1);
        // Draws: the pick, then one buff draw per struck unit that is not immune.
        Script({0.0, 0.49, 0.5, 0.5});
        Cast(hero, target);
        EXPECT_TRUE(hero->isAttacking);
        EXPECT_FALSE(hero->m_Agent->enabled());
        Seconds(0.65f);
        EXPECT_EQ(Count(60021), 1u);
        Seconds(moves - 0.65f);
        target->transform()->SetPosition(glm::vec3(0.f, 0.f, 9.f));
        // Brings both runs to 1.55 seconds after the cast, whenever the target moved, so the
        // checks below hold for both.
        Seconds(1.55f - moves);
        ASSERT_EQ(Shown("Effect", 60022).size(), 1u);
        // At 1.05 the target has moved before its place is taken at 1.1, so the strike goes to the
        // new place. At 1.15 it falls on the old one, which the target has left.
        const bool followed = moves < 1.1f;
        const glm::vec3 p = Shown("Effect", 60022)[0]->transform()->position();
        EXPECT_LT(glm::distance(p, followed ? glm::vec3(0.f, 0.f, 9.f) : glm::vec3(0.f, 0.f, 4.f)), 1e-3f);
        EXPECT_TRUE(hero->isAttacking);
        Seconds(0.1f);
        EXPECT_FALSE(hero->isAttacking);
        EXPECT_TRUE(hero->m_Agent->enabled());
        EXPECT_NEAR(HP(target), followed ? 1000.f - blow : 1000.f, 0.01f);
        EXPECT_EQ(weak->IsHealth(), followed);
        EXPECT_NEAR(HP(next), followed ? 1000.f : 1000.f - blow, 0.01f);
        // In the second run this unit is exactly 2.5 from the centre and unhurt, so the range
        // leaves out its own limit.
        EXPECT_FLOAT_EQ(HP(edge), 1000.f);
        EXPECT_FLOAT_EQ(HP(immune), 1000.f);
        Frames(2);
        if (followed) {
            EXPECT_EQ(Count(60023), 1u);
            EXPECT_TRUE(Has(target, FightBuffType::TimeVertigo)); // 49 < 50
        } else {
            // The hit effect appears on the immune unit too, although it loses no HP and gets no
            // buff.
            EXPECT_EQ(Count(60023), 3u);                         // weak, next and the immune one
            EXPECT_FALSE(Has(next, FightBuffType::TimeVertigo)); // 50 is not below 50
            EXPECT_FALSE(Has(immune, FightBuffType::TimeVertigo));
        }
        EndCase({hero, target, weak, next, edge, immune});
        Seconds(3.5f);
    }
}

TEST_F(GarrisonHeroes, TheAreaStrikeStopsWhenTheHeroFallsBeforeItLands) {
    Skills({{70, "0", "TimeVertigo", "-1|0", "50"}, {205, "0", "None", "0|0", "0", "0", "Meat"}});
    Heroes({{30304, "70|205"}});
    auto* hero =
        ShowHero<SpecialAnt30304Entity>(Record(30304, {{70, 1}, {205, 1}}), glm::vec3(0.f, 0.f, -4.f));
    hero->isFighting = true;
    auto* target = Foe(glm::vec3(0.f, 0.f, 4.f));
    Cast(hero, target);
    // At 1.2 seconds the place is already taken but the blow has not landed, so this is the gap in
    // which the hero's death must still stop it.
    Seconds(1.2f);
    hero->ApplyDamage(target->transform(), IdleNum(1e6f, 0), 0.f, false, false, FlyHpType::soldierAttackHp);
    // Ends at 2.2 seconds, well past the 1.65 by which a living hero's strike has landed.
    Seconds(1.f);
    EXPECT_FLOAT_EQ(HP(target), 1000.f);
    EXPECT_EQ(Count(60023), 0u);
    EXPECT_TRUE(hero->isAttacking); // left as it was
}

TEST_F(GarrisonHeroes, TheDamageOverTimeTicksThreeTimesDoublingTheThirdCountedHit) {
    Skills({{73, "50"},
            {72, "0", "TimeATK", "1|1", "10", "10", "None", "0#3", "TimeDEF"},
            {206, "0", "None", "0|0", "0", "0", "Meat"},
            {1205, "0", "TimeImmunity", "1|0", "1", "0", "None", "1#1"}});
    Heroes({{30305, "72|73|206"}});
    // Half of a normal blow, since the row of skill 73 says 50.
    const float d = EquationUtility::GetDamage_Soldier(IdleNum(100.f, 0), IdleNum(0.f, 0)).Value() * 0.5f;
    struct Case {
        bool immuneFirst;
        // Total loss after each tick. Plain hits cost d, d and 2d, so the sums are d, 2d and 4d.
        // With immunity the first tick costs nothing and is not counted, which makes the third
        // tick the second counted hit, without doubling, and the sums 0, d and 2d.
        float after[3];
    } cases[] = {{false, {d, 2.f * d, 4.f * d}}, {true, {0.f, d, 2.f * d}}};
    for (auto c : cases) {
        SCOPED_TRACE(c.immuneFirst);
        auto* hero = ShowHero<SpecialAnt30305Entity>(Record(30305, {{73, 1}, {206, 1}}, 1000.f, 100.f),
                                                     glm::vec3(0.f, 0.f, -4.f));
        hero->isFighting = true;
        // Enough HP to outlive all ticks, so that death does not cut the sum short.
        auto* target = Foe(glm::vec3(0.f, 0.f, 4.f), 10000.f);
        if (c.immuneFirst) target->m_FightBuff->AddBuff(1205, 1); // one use
        Cast(hero, target);
        EXPECT_TRUE(hero->isAttacking);
        EXPECT_FALSE(hero->m_Agent->enabled());
        // Ticks fall 1.5 seconds apart. The checks stand at 1.45, 1.55, 3.05 and 4.55 seconds,
        // each close to a tick.
        Seconds(1.45f);
        EXPECT_FLOAT_EQ(HP(target), 10000.f);
        Seconds(0.1f);
        EXPECT_NEAR(10000.f - HP(target), c.after[0], 0.01f);
        EXPECT_TRUE(hero->isAttacking);
        Seconds(0.1f); // 1.65 s: the pause is over, the ticks go on
        EXPECT_FALSE(hero->isAttacking);
        EXPECT_TRUE(hero->m_Agent->enabled());
        Seconds(1.4f);
        EXPECT_NEAR(10000.f - HP(target), c.after[1], 0.01f);
        Seconds(1.5f);
        EXPECT_NEAR(10000.f - HP(target), c.after[2], 0.01f);
        // Two more intervals pass without a loss, so there is no fourth tick.
        Seconds(3.f);
        EXPECT_NEAR(10000.f - HP(target), c.after[2], 0.01f);
        EndCase({hero, target});
    }
    // A hidden hero's ticks go with it.
    auto* hero =
        ShowHero<SpecialAnt30305Entity>(Record(30305, {{73, 1}, {206, 1}}), glm::vec3(0.f, 0.f, -4.f));
    hero->isFighting = true;
    auto* target = Foe(glm::vec3(0.f, 0.f, 4.f), 10000.f);
    Cast(hero, target);
    // Just after the first tick, so two are still to come when the hero is hidden.
    Seconds(1.6f);
    const float hit = HP(target);
    EXPECT_LT(hit, 10000.f);
    entities->HideEntity(hero->Id());
    // Runs to 5.6 seconds, past both remaining ticks at 3.0 and 4.5.
    Seconds(4.f);
    EXPECT_FLOAT_EQ(HP(target), hit);
    EndCase({target});

    // A target hidden and its entity shown again as another unit is not struck.
    hero = ShowHero<SpecialAnt30305Entity>(Record(30305, {{73, 1}, {206, 1}}), glm::vec3(0.f, 0.f, -4.f));
    hero->isFighting = true;
    target = Foe(glm::vec3(0.f, 0.f, 4.f), 10000.f);
    Cast(hero, target);
    // Hidden before the first tick, while the hero's pending ticks still refer to this target.
    entities->HideEntity(target->Id());
    Frames(1);
    auto* other = Foe(glm::vec3(0.f, 0.f, 4.f), 10000.f);
    // Covers all three ticks. The new unit stands in the same place, so a tick that kept only the
    // place or the reused entity would hurt it.
    Seconds(5.f);
    EXPECT_FLOAT_EQ(HP(other), 10000.f);
}

TEST_F(GarrisonHeroes, TheGroupBuffGivesBothBuffsOfItsRowToEveryUnitOfTheSide) {
    Skills({{72, "0", "TimeATK", "1|1", "10", "10", "None", "0#3", "TimeDEF"},
            {206, "0", "None", "0|0", "0", "0", "Meat"}});
    Heroes({{30305, "72|73|206"}});
    // Skill 72 is the one castable skill saved, so the cast needs no scripted draw.
    auto* hero = ShowHero<SpecialAnt30305Entity>(Record(30305, {{72, 1}, {206, 1}}), glm::vec3(0.f));
    hero->isFighting = true;
    auto* melee = Soldier(MeleeSoldierRow, glm::vec3(-1.f, 0.f, 0.f));
    auto* fallen = ShowHero(Record(20101, {}), glm::vec3(1.f, 0.f, 0.f));
    auto* foe = Foe(glm::vec3(0.f, 0.f, 5.f));
    Cast(hero, foe);
    EXPECT_FALSE(hero->isAttacking);
    // Falls between the cast and the landing of the buffs, so it must be left out although it was
    // alive when the hero cast.
    fallen->ApplyDamage(foe->transform(), IdleNum(1e6f, 0), 0.f, false, false, FlyHpType::soldierAttackHp);
    // At 0.45 seconds the effect is already visible, once for the whole group, while the buffs are
    // still missing. They land within the next 0.2 seconds.
    Seconds(0.45f);
    EXPECT_EQ(Count(45015), 1u);
    EXPECT_FALSE(Has(hero, FightBuffType::TimeATK));
    Seconds(0.2f);
    for (InsectBaseEntity* u : std::vector<InsectBaseEntity*>{hero, melee}) {
        EXPECT_TRUE(Has(u, FightBuffType::TimeATK));
        EXPECT_TRUE(Has(u, FightBuffType::TimeDEF));
    }
    // The list must be empty, which rules out both buffs of the row and not just the first.
    EXPECT_TRUE(fallen->m_FightBuff->m_AllBuffLst.empty());
    EXPECT_FALSE(Has(foe, FightBuffType::TimeATK));
}

} // namespace
} // namespace herobattletest
