// The epic melee heroes: 20201's slash and leap, 20202's marked strike, 20203's early blow,
// phantom dash and cone, 20204's shockwave and field strike.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>

#include "HeroBattleTestSupport.h"
#include "combat/fighters/SoldierBaseEntity.h"
#include "engine/Animator.h"
#include "engine/Navigation.h"
#include "engine/Scene.h"
#include "formulas/EquationUtility.h"
#include "heroes/battle/EpicMeleeHeroes.h"
#include "platform/BehaviorTree.h"

namespace herobattletest {
namespace {

using namespace Moru;

// Skill rows of these cases: 30/31 slash and landing, 24 the marked strike (typed buffs),
// 33/34 the dash (buff chance 50) and cone, 26/66 the shockwave (chance 0) and field strike.
class EpicMelee : public HeroTest {
protected:
    // The table rows are replaced before a hero is shown, so damage, chances and buffs are known
    // numbers. The second column is the damage in percent of the attack, split by level: 150|300
    // means 150 % at level 1 and 300 % at level 2.
    void SetUp() override {
        HeroTest::SetUp();
        Skills({{30, "200"},
                {31, "100", "TimeATK", "1|0", "10"},
                {24, "150|300", "TimeATK", "1|-1", "10|10", "20|20", "None", "0#2|2|2", "TimeDEF"},
                {33, "100", "TimeDEF", "-1|0", "50", "0", "None", "0#60|60|60"},
                {34, "200"},
                {26, "50", "TimeDEF", "-1|0", "0"},
                {66, "100", "TimeDEF", "-1|0", "10"},
                {805, "0", "TimeImmunity", "1|0", "0", "0", "None", "1#9|9|9"}});
    }
    // Times (from now) at which the unit's HP changed, while step runs each frame.
    template <class F> std::vector<float> HitTimes(InsectBaseEntity* unit, float seconds, F&& step) {
        // Compares the HP after each frame with the frame before. Two strikes in one frame count
        // as one change, and a gain of HP would be counted too. The step runs before the frame, so
        // a test can move a unit to its place first.
        std::vector<float> out;
        const float start = engine::Time::time;
        float hp = HP(unit);
        while (engine::Time::time - start < seconds) {
            step();
            Frames(1);
            if (HP(unit) != hp) out.push_back(engine::Time::time - start);
            hp = HP(unit);
        }
        return out;
    }
    std::vector<float> HitTimes(InsectBaseEntity* unit, float seconds) {
        return HitTimes(unit, seconds, [] {});
    }
    // Counts entries and not kinds, so a buff added twice gives 2 and a test can tell one landing
    // buff from two.
    static size_t Buffs(InsectBaseEntity* unit, FightBuffType kind) {
        size_t n = 0;
        for (auto& b : unit->m_FightBuff->m_AllBuffLst)
            if (b->buffType == kind) ++n;
        return n;
    }
    // Asks the game's own formula for the expected blow, so a test states which attack and defence
    // went in and not a finished number.
    static float Damage(float atk, float def) {
        return EquationUtility::GetDamage_Soldier(IdleNum(atk, 0), IdleNum(def, 0)).Value();
    }
    static void Immune(InsectBaseEntity* unit) { unit->m_FightBuff->AddBuff(805, 1); }
    // A copy made by the engine carries the name of its source with this ending. The search gives
    // null when no such object exists, which the tests use to see that a copy is gone.
    engine::GameObject* CopyOf(InsectBaseEntity* hero) {
        return engine::Query::FindByName(hero->gameObject()->name() + "(Clone)");
    }
};

TEST_F(EpicMelee, SlashLeapSlashOnANewObjectAndOnlySlashesWithOneSkill) {
    // With both skills the hero alternates: slash, leap, slash. With one skill the turn must not
    // lead to a leap that the hero does not have.
    struct Case {
        std::vector<std::pair<int, int>> skills;
        std::vector<bool> leaps;
    } cases[] = {{{{30, 1}, {31, 1}}, {false, true, false}}, {{{30, 1}}, {false, false, false}}};
    for (auto& c : cases) {
        auto* hero = ShowHero<SpecialAnt20201Entity>(Record(20201, c.skills), glm::vec3(0.f));
        auto* foe = Foe(glm::vec3(0.f, 0.f, 6.f));
        hero->index = 0; // a pooled object keeps its turn
        for (bool leap : c.leaps) {
            // Taken before each cast, so the checks below look at the difference this cast makes.
            const size_t slashes = Count(60028), landings = Count(60029);
            Cast(hero, foe);
            // Checked at 0.5 s because the slash effect is gone soon after; the landing is checked
            // 1.2 s after the cast, when the leap has come down.
            Seconds(0.5f);
            EXPECT_EQ(Count(60028) - slashes, leap ? 0u : 1u); // the slash effect lives 0.6 s
            Seconds(0.7f);
            EXPECT_EQ(Count(60029) - landings, leap ? 1u : 0u);
            EXPECT_FALSE(hero->isAttacking);
            Seconds(1.f);
        }
        // Removes the units of this case, so they cannot become targets in the next one.
        EndCase({hero, foe});
    }
}

TEST_F(EpicMelee, TheSlashHitsEachOpponentOnceAndLeavesNoMark) {
    auto* hero = ShowHero<SpecialAnt20201Entity>(Record(20201, {{30, 1}}, 1000.f, 100.f), glm::vec3(0.f));
    // Two foes stand in the path of the slash, one immune foe stands between them, and one is 3
    // units to the side, out of reach.
    auto* near = Foe(glm::vec3(0.f, 0.f, 1.f));
    auto* far = Foe(glm::vec3(0.2f, 0.f, 2.5f));
    auto* immune = Foe(glm::vec3(-0.2f, 0.f, 2.f));
    auto* aside = Foe(glm::vec3(3.f, 0.f, 1.f));
    Immune(immune);
    Cast(hero, near);
    EXPECT_TRUE(hero->isAttacking);
    // The navigation agent is off while the slash moves the hero, so the two do not compete for
    // its position. It must be back on when the attack ends.
    EXPECT_FALSE(hero->m_Agent->enabled());
    // No blow may land in the first 0.35 s. The 0.8 s after that must show exactly one HP change
    // for the far foe.
    Seconds(0.35f);
    EXPECT_NEAR(HP(near), 1000.f, 0.01f);
    std::vector<float> hits = HitTimes(far, 0.8f);
    EXPECT_EQ(hits.size(), 1u);
    // Skill 30 deals 200 %, so an attack of 100 enters the formula as 200 against a defence of 0.
    const float blow = Damage(200.f, 0.f);
    EXPECT_NEAR(HP(near), 1000.f - blow, 0.1f);
    EXPECT_NEAR(HP(far), 1000.f - blow, 0.1f);
    EXPECT_NEAR(HP(immune), 1000.f, 0.01f);
    EXPECT_NEAR(HP(aside), 1000.f, 0.01f);
    // The mark keeps the slash from striking a unit twice. If it stayed set after the attack, the
    // unit would go on counting as already struck.
    for (auto* u : {near, far, immune, aside})
        EXPECT_FALSE(u->m_Damaging);
    EXPECT_FALSE(hero->isAttacking);
    EXPECT_TRUE(hero->m_Agent->enabled());
}

TEST_F(EpicMelee, TheSlashLeavesNoMarkWhenItsHeroIsHiddenMidWay) {
    auto* hero = ShowHero<SpecialAnt20201Entity>(Record(20201, {{30, 1}}, 1000.f, 100.f), glm::vec3(0.f));
    auto* near = Foe(glm::vec3(0.f, 0.f, 0.5f));
    Cast(hero, near);
    // At this moment the foe has been struck and still carries the mark; the two checks below make
    // sure the hero is hidden in exactly that state.
    Seconds(0.55f);
    ASSERT_LT(HP(near), 1000.f);
    ASSERT_TRUE(near->m_Damaging);
    entities->HideEntity(hero->Id());
    Seconds(1.f);
    EXPECT_FALSE(near->m_Damaging);
}

TEST_F(EpicMelee, TheLeapBuffsTheHeroTwiceAndNearAlliesOnceHalfASecondAfterLanding) {
    auto* hero =
        ShowHero<SpecialAnt20201Entity>(Record(20201, {{30, 1}, {31, 1}}, 1000.f, 100.f), glm::vec3(0.f));
    // A unit of the player's camp is an ally of the hero. Those at 2 units are within reach of the
    // landing and those at 4 and 3.5 are not, for the buff as well as for the blow.
    auto* ally = Foe(glm::vec3(2.f, 0.f, 0.f), 1000.f, 0.f, CampType::Player);
    auto* distant = Foe(glm::vec3(4.f, 0.f, 0.f), 1000.f, 0.f, CampType::Player);
    auto* foe = Foe(glm::vec3(0.f, 0.f, 2.f));
    auto* away = Foe(glm::vec3(0.f, 0.f, 3.5f));
    // Makes the leap the next skill without casting a slash first.
    hero->index = 1;
    const size_t flights = Count(61001);
    Cast(hero, foe);
    Seconds(0.5f);
    EXPECT_GT(hero->transform()->position().y, 1.5f);
    Seconds(0.52f);
    EXPECT_NEAR(hero->transform()->position().y, 0.f, 0.01f);
    // At 1.02 s the hero has just landed and has its first buff. The allies' buffs are still on
    // their way and arrive half a second later.
    EXPECT_EQ(Buffs(hero, FightBuffType::TimeATK), 1u);
    EXPECT_EQ(Buffs(ally, FightBuffType::TimeATK), 0u);
    // Skill 31 deals 100 %, so the attack of 100 enters the formula unchanged.
    EXPECT_NEAR(HP(foe), 1000.f - Damage(100.f, 0.f), 0.1f);
    EXPECT_NEAR(HP(away), 1000.f, 0.01f);
    Frames(2);
    EXPECT_EQ(Count(61001) - flights, 2u); // to both allies, none to itself
    Seconds(0.5f);
    EXPECT_EQ(Buffs(hero, FightBuffType::TimeATK), 2u); // it stands in its own side's list
    EXPECT_EQ(Buffs(ally, FightBuffType::TimeATK), 1u);
    EXPECT_EQ(Buffs(distant, FightBuffType::TimeATK), 0u);
}

TEST_F(EpicMelee, TheMarkedStrikeTakesSkill24AtAnyPositionAndClearsItsMark) {
    // Puts skill 24 second in the hero's row, so a cast that took the first skill would be
    // noticed.
    Heroes({{20202, "32|24"}});
    // The wrong skill would strike with 999 %, far from the 300 % expected below.
    Skills({{32, "999"}});
    auto* hero =
        ShowHero<SpecialAnt20202Entity>(Record(20202, {{32, 1}, {24, 2}}, 1000.f, 100.f), glm::vec3(0.f));
    auto* target = Foe(glm::vec3(1.f, 0.f, 1.f));
    Cast(hero, target);
    // At the cast the target is marked and the hero gets its own buff; the target's buff comes
    // with the strike.
    EXPECT_TRUE(target->m_Damaging);
    EXPECT_TRUE(Has(hero, FightBuffType::TimeATK));
    EXPECT_FALSE(Has(target, FightBuffType::TimeDEF));
    // The strike falls between 0.45 and 0.55 s. Before it the mark and the attack are still on,
    // after it both are off.
    Seconds(0.45f);
    EXPECT_TRUE(target->m_Damaging);
    EXPECT_TRUE(hero->isAttacking);
    Seconds(0.1f);
    EXPECT_FALSE(target->m_Damaging);
    EXPECT_FALSE(hero->isAttacking);
    EXPECT_TRUE(Has(target, FightBuffType::TimeDEF));
    // Level 2 of skill 24: 300 % of the (buffed) attack.
    // Level 2 of skill 24: 300 % of the attack as it stood at the cast, before its own buff.
    EXPECT_NEAR(HP(target), 1000.f - Damage(300.f, 0.f), 0.1f);
    EXPECT_EQ(Count(60032), 1u);
    // The turn moves on after the cast, although the skill taken was not the first in the list.
    EXPECT_EQ(hero->index, 1);
}

TEST_F(EpicMelee, TheMarkClearsAlsoWhenTheHeroDiedOrWasHidden) {
    for (bool hide : {false, true}) {
        auto* hero = ShowHero<SpecialAnt20202Entity>(Record(20202, {{24, 1}}, 1000.f, 100.f), glm::vec3(0.f));
        auto* target = Foe(glm::vec3(0.f, 0.f, 1.f));
        Cast(hero, target);
        EXPECT_TRUE(target->m_Damaging);
        // Two ways to lose the hero before its strike: hiding takes the entity away, while the
        // large damage kills it and leaves it in the scene. In both the target must lose its mark
        // without a blow or a buff.
        if (hide)
            entities->HideEntity(hero->Id());
        else
            hero->ApplyDamage(target->transform(), IdleNum(1e6f, 0), 0.f, false, false,
                              FlyHpType::soldierAttackHp);
        // Longer than the 0.55 s by which the strike would have fallen, so an unchanged HP means
        // that it did not come.
        Seconds(0.6f);
        EXPECT_FALSE(target->m_Damaging) << hide;
        EXPECT_NEAR(HP(target), 1000.f, 0.01f) << hide;
        EXPECT_FALSE(Has(target, FightBuffType::TimeDEF)) << hide;
        // A hidden hero is already gone, so the target alone is left to clear away.
        if (!hide)
            EndCase({hero, target});
        else
            EndCase({target});
    }
}

TEST_F(EpicMelee, Hero20203StrikesOnceAtPointTwelveOfItsSwing) {
    auto* hero = ShowHero<SpecialAnt20203Entity>(Record(20203, {{33, 1}}, 1000.f, 100.f), glm::vec3(0.f));
    auto* foe = Foe(glm::vec3(0.f, 0.f, 1.f));
    // Without rage the hero makes its normal attack and no skill takes its place.
    hero->m_Rage = 0.f;
    hero->Attack(foe);
    std::vector<float> early = HitTimes(foe, 0.9f);
    // Exactly one change in 0.9 s: the normal blow of 100 takes the foe from 1000 to 900.
    ASSERT_EQ(early.size(), 1u);
    EXPECT_NEAR(HP(foe), 900.f, 0.1f);
    // Another melee hero keeps its own mark at 0.47 s.
    auto* other = ShowHero(Record(20104, {}, 1000.f, 100.f), glm::vec3(3.f, 0.f, 0.f));
    auto* foe2 = Foe(glm::vec3(3.f, 0.f, 1.f));
    other->m_Rage = 0.f;
    other->Attack(foe2);
    std::vector<float> usual = HitTimes(foe2, 0.9f);
    ASSERT_EQ(usual.size(), 1u);
    // The same start-up delay in both swings: 0.35 s between the marks.
    EXPECT_NEAR(usual[0] - early[0], 0.47f - 0.12f, 0.02f);
    // Limits the early blow by itself, since the difference above would also hold if both marks
    // came late by the same time.
    EXPECT_LT(early[0], 0.2f);
}

TEST_F(EpicMelee, TheConeReachesFiveUnitsAndFortyFiveDegrees) {
    struct Case {
        float distance, degrees;
        bool hit;
    } cases[] = {{4.9f, 44.f, true}, {4.9f, 46.f, false}, {5.1f, 0.f, false}, {1.f, -30.f, true}};
    auto* hero =
        ShowHero<SpecialAnt20203Entity>(Record(20203, {{33, 1}, {34, 1}}, 1000.f, 100.f), glm::vec3(0.f));
    std::vector<InsectBaseEntity*> foes;
    for (auto& c : cases) {
        // The angle is measured from +z: the sine gives x and the cosine gives z. 4.9 units at 44
        // degrees stand at about (3.4, 0, 3.5), and a negative angle lies on the other side.
        const float a = glm::radians(c.degrees);
        foes.push_back(Foe(glm::vec3(std::sin(a) * c.distance, 0.f, std::cos(a) * c.distance)));
    }
    // The second skill of the record is the cone, so the turn is set to it directly.
    hero->index = 1;
    Cast(hero, foes[3]);
    // The angles of the table count from +z, so the facing is set after the cast, whose target
    // stands at -30 degrees. Otherwise the cone could open around another direction and the cases
    // near 45 degrees would tell nothing.
    hero->transform()->SetRotation(glm::quat(1.f, 0.f, 0.f, 0.f)); // facing +z
    // The cone strikes between 0.55 and 0.65 s, with nobody hurt before.
    Seconds(0.55f);
    for (auto* f : foes)
        EXPECT_NEAR(HP(f), 1000.f, 0.01f);
    Seconds(0.1f);
    for (size_t k = 0; k < foes.size(); ++k)
        EXPECT_EQ(HP(foes[k]) < 1000.f, cases[k].hit) << cases[k].distance << " at " << cases[k].degrees;
    EXPECT_EQ(Count(60031), 1u);
}

TEST_F(EpicMelee, ThePhantomCopyDashesAtARangedOpponentAndIsOnlySeen) {
    auto* hero = ShowHero<SpecialAnt20203Entity>(Record(20203, {{33, 1}}, 1000.f, 100.f), glm::vec3(0.f));
    auto* melee = Foe(glm::vec3(0.f, 0.f, 1.f));
    auto* archer = ShowHero(Record(10101, {}), glm::vec3(-6.f, 0.f, 0.f), CampType::Enemy);
    ASSERT_NE(archer, nullptr);
    // The copy is made from a unit that stands in these lists. It must not be entered itself, or
    // it would count as a fighter, so the sizes are compared after the cast.
    const size_t ants = mode->AntLst->size(), enemies = mode->EnemyLst->size();
    Cast(hero, melee);
    EXPECT_EQ(hero->m_Ani->GetInteger("AnimCondition"), int(AnimConditionId::HitAttackId));
    Frames(2);
    engine::GameObject* copy = CopyOf(hero);
    ASSERT_NE(copy, nullptr);
    // The copy keeps the components of its source but must not act with them: its entity logic,
    // navigation and behaviour tree are off and its own UI is hidden, so it can only be seen to
    // dash.
    EXPECT_FALSE(copy->Get<SpecialAnt20203Entity>()->enabled());
    EXPECT_FALSE(copy->Get<engine::NavAgent>()->enabled());
    EXPECT_FALSE(copy->Get<platform::BehaviorTree>()->enabled());
    EXPECT_FALSE(copy->transform()->FindChild("UI")->gameObject()->IsActiveSelf());
    auto* anim = copy->transform()->FindChild("entity_anim")->gameObject()->Get<engine::Animator>();
    EXPECT_EQ(anim->GetInteger("AnimCondition"), 6);
    EXPECT_FLOAT_EQ(anim->speed, 3.2f);
    EXPECT_EQ(mode->AntLst->size(), ants);
    EXPECT_EQ(mode->EnemyLst->size(), enemies);
    Seconds(0.9f);
    // The archer is 6 units away along -x and the melee foe 1 unit along +z, so a negative x with
    // z near 0 shows which of them the copy chose.
    const glm::vec3 d = copy->transform()->position() - hero->transform()->position();
    EXPECT_LT(d.x, -1.f); // towards the archer, not the nearer melee foe
    EXPECT_NEAR(d.z, 0.f, 0.05f);
    EXPECT_FALSE(hero->isAttacking); // the 0.8 s step
    EXPECT_EQ(hero->m_Ani->GetInteger("AnimCondition"), int(AnimConditionId::IdleId));
    // About 1.9 s after the cast the copy and its effect must both be gone.
    Seconds(1.f);
    EXPECT_EQ(CopyOf(hero), nullptr);
    EXPECT_TRUE(Shown("Effect", 60030).empty());
}

TEST_F(EpicMelee, AUnitKeptInTheCopysRectangleIsStruckEveryPointFifteenWithItsOwnDraw) {
    auto* hero = ShowHero<SpecialAnt20203Entity>(Record(20203, {{33, 1}}, 1000.f, 100.f), glm::vec3(0.f));
    // Enough HP to outlive the strikes of four dashes.
    auto* rider = Foe(glm::vec3(0.f, 0.f, 0.5f), 90000.f);
    size_t strikes = 0;
    for (int dash = 0; dash < 4; ++dash) {
        // Each dash starts from the same places and the same turn, because the last one moved the
        // rider and the cast moved the turn on.
        hero->transform()->SetPosition(glm::vec3(0.f));
        rider->transform()->SetPosition(glm::vec3(0.f, 0.f, 0.5f));
        hero->index = 0;
        Cast(hero, rider);
        float started = -1.f;
        const float t0 = engine::Time::time;
        std::vector<float> hits = HitTimes(rider, 0.85f, [&] {
            engine::GameObject* copy = CopyOf(hero);
            if (!copy) return;
            // The copy appears some time after the cast. The first frame in which it is found is
            // the zero point for the time of the first strike.
            if (started < 0.f) started = engine::Time::time;
            const engine::Transform* c = copy->transform();
            // Moves the rider along half a unit ahead of the copy, so it does not leave the
            // rectangle and takes every strike the dash has.
            rider->transform()->SetPosition(c->position() + c->forward() * 0.5f);
        });
        ASSERT_GE(started, 0.f);
        ASSERT_EQ(hits.size(), 5u);                       // 0.1, 0.25, 0.4, 0.55, 0.7
        EXPECT_NEAR(t0 + hits[0] - started, 0.1f, 0.04f); // from the copy's start
        for (size_t k = 1; k < hits.size(); ++k)
            EXPECT_NEAR(hits[k] - hits[k - 1], 0.15f, 0.02f);
        // Five strikes in each of four dashes make 20.
        strikes += hits.size();
        // Gives the old copy time to vanish. The search goes by name, so a copy left over from
        // this dash would be taken for the next one.
        Seconds(1.5f);
    }
    // A draw of its own for each strike (chance 50): some strikes buff, others do not.
    const size_t buffed = Buffs(rider, FightBuffType::TimeDEF);
    // Of 20 strikes, between 3 and 17 must buff. With even and separate draws a result outside
    // that range comes up about 4 times in 10000 runs.
    EXPECT_GT(buffed, 2u);
    EXPECT_LT(buffed, strikes - 2);
}

TEST_F(EpicMelee, ACopyOutlivesItsHiddenHeroButStrikesNoMore) {
    auto* hero = ShowHero<SpecialAnt20203Entity>(Record(20203, {{33, 1}}, 1000.f, 100.f), glm::vec3(0.f));
    auto* foe = Foe(glm::vec3(0.f, 0.f, 2.f));
    Cast(hero, foe);
    Frames(2);
    // Stored while the hero is shown, because the copy is searched again after the hero has been
    // hidden.
    const std::string name = hero->gameObject()->name() + "(Clone)";
    ASSERT_NE(engine::Query::FindByName(name), nullptr);
    entities->HideEntity(hero->Id());
    // Puts the foe close to where the dash began. The copy still lives and moves, but without its
    // hero it must not strike.
    foe->transform()->SetPosition(glm::vec3(0.f, 0.f, 0.3f));
    Seconds(1.f);
    EXPECT_NEAR(HP(foe), 1000.f, 0.01f);
    Seconds(1.f);
    EXPECT_EQ(engine::Query::FindByName(name), nullptr);
}

TEST_F(EpicMelee, WithoutOpponentsNoCopyAndTheStepAtPointEightAsUsual) {
    auto* hero = ShowHero<SpecialAnt20203Entity>(Record(20203, {{33, 1}}), glm::vec3(0.f));
    // With nobody to dash at there is no copy, but the cast still holds the hero in its attack and
    // lets go at the usual 0.8 s.
    Cast(hero, nullptr);
    Frames(2);
    EXPECT_EQ(CopyOf(hero), nullptr);
    EXPECT_TRUE(hero->isAttacking);
    Seconds(0.85f);
    EXPECT_FALSE(hero->isAttacking);
    EXPECT_EQ(hero->m_Ani->GetInteger("AnimCondition"), int(AnimConditionId::IdleId));
}

TEST_F(EpicMelee, TheShockwaveGivesEveryOpponentWithinFiveOneAmount) {
    Heroes({{20204, "26|66"}});
    auto* hero =
        ShowHero<SpecialAnt20204Entity>(Record(20204, {{26, 1}}, 1000.f, 100.f, 50.f), glm::vec3(0.f));
    // The defences differ, 80 against 0, yet both foes must lose the same amount.
    auto* a = Foe(glm::vec3(0.f, 0.f, 1.f), 1000.f, 80.f);
    auto* b = Foe(glm::vec3(3.f, 0.f, 4.f), 1000.f, 0.f); // squared 25: in
    // 9 + 16.81 = 25.81 is just over the squared reach of 25: out.
    auto* c = Foe(glm::vec3(3.f, 0.f, 4.1f));
    // One unit away and so well within reach, but immune.
    auto* d = Foe(glm::vec3(-1.f, 0.f, 0.f));
    Immune(d);
    const size_t marks = Count(69002);
    Cast(hero, a);
    // The shockwave lands between 0.9 and 1 s, and the hero's attack is over by then as well.
    Seconds(0.9f);
    EXPECT_NEAR(HP(a), 1000.f, 0.01f);
    Seconds(0.1f);
    // GetDamage_Soldier(ATK 100, own DEF 50) x 50 / 100, whatever the unit's DEF.
    const float amount = Damage(100.f, 50.f) * 50.f / 100.f;
    EXPECT_NEAR(HP(a), 1000.f - amount, 0.1f);
    EXPECT_NEAR(HP(b), 1000.f - amount, 0.1f);
    EXPECT_NEAR(HP(c), 1000.f, 0.01f);
    EXPECT_NEAR(HP(d), 1000.f, 0.01f);
    EXPECT_GT(Count(69002), marks);
    EXPECT_FALSE(hero->isAttacking);
}

TEST_F(EpicMelee, Hero20204DrawsBetweenItsTwoSkills) {
    Heroes({{20204, "26|66"}});
    struct Case {
        std::vector<std::pair<int, int>> skills;
        // Of 40 casts, the hero with one skill must use the field strike each time. With two
        // skills an even draw gives about 20, and 8 to either side are allowed.
        int minField, maxField;
    } cases[] = {{{{66, 1}}, 40, 40}, {{{26, 1}, {66, 1}}, 12, 28}};
    for (auto& c : cases) {
        auto* hero = ShowHero<SpecialAnt20204Entity>(Record(20204, c.skills, 1000.f, 100.f), glm::vec3(0.f));
        // Thirty units away is outside the shockwave's reach of 5, so a loss of HP tells the field
        // strike apart. The large HP lasts for all 40 casts.
        auto* far = Foe(glm::vec3(0.f, 0.f, 30.f), 90000.f);
        int field = 0;
        for (int k = 0; k < 40; ++k) {
            const float before = HP(far);
            Cast(hero, far);
            Seconds(1.f);
            if (HP(far) < before) ++field; // only the field strike reaches 30 away
            // A draw must not use the list up: it has its full size again after every cast, or
            // later draws would have fewer skills to choose from.
            EXPECT_EQ(hero->availableSkillList.size(), c.skills.size());
        }
        EXPECT_GE(field, c.minField);
        EXPECT_LE(field, c.maxField);
        EndCase({hero, far});
    }
}

TEST_F(EpicMelee, TheFieldStrikeReachesEveryOpponentWithItsBuffs) {
    Heroes({{20204, "26|66"}});
    auto* hero = ShowHero<SpecialAnt20204Entity>(Record(20204, {{66, 1}}, 1000.f, 100.f), glm::vec3(0.f));
    // Targets at 20 and 9 units show that distance does not matter. Unlike with the shockwave,
    // each unit's own defence enters: 0 for the first and 100 for the second.
    auto* a = Foe(glm::vec3(0.f, 0.f, 20.f));
    auto* b = Foe(glm::vec3(-9.f, 0.f, 0.f), 1000.f, 100.f);
    auto* ally = Foe(glm::vec3(1.f, 0.f, 0.f), 1000.f, 0.f, CampType::Player);
    Cast(hero, a);
    // The strike falls between 0.85 and 0.95 s. The ally stands closest to the hero and must stay
    // unhurt.
    Seconds(0.85f);
    EXPECT_NEAR(HP(a), 1000.f, 0.01f);
    Seconds(0.1f);
    EXPECT_NEAR(HP(a), 1000.f - Damage(100.f, 0.f), 0.1f);
    EXPECT_NEAR(HP(b), 1000.f - Damage(100.f, 100.f), 0.1f);
    EXPECT_TRUE(Has(a, FightBuffType::TimeDEF));
    EXPECT_NEAR(HP(ally), 1000.f, 0.01f);
    EXPECT_EQ(Count(60032), 1u);
}

TEST_F(EpicMelee, AnEnemyCampShockwaveReachesOnlyThePlayersSide) {
    Heroes({{20204, "26|66"}});
    auto* hero = ShowHero<SpecialAnt20204Entity>(Record(20204, {{26, 1}}, 1000.f, 100.f), glm::vec3(0.f),
                                                 CampType::Enemy);
    // Created with the default camp, the enemy's, so it is on the side of this hero and must be
    // spared although it stands within reach.
    auto* mate = Foe(glm::vec3(0.f, 0.f, 1.f));
    auto* ant = Foe(glm::vec3(1.f, 0.f, 0.f), 1000.f, 0.f, CampType::Player);
    Cast(hero, ant);
    Seconds(1.f);
    EXPECT_NEAR(HP(mate), 1000.f, 0.01f);
    EXPECT_LT(HP(ant), 1000.f);
}

TEST_F(EpicMelee, EveryMeleeHeroWithoutTheSkillItsCastNeedsOrItsRowStrikesNormally) {
    // Puts 999 into the skill lists of these heroes while no skill row of that number exists, so a
    // hero can own a skill that cannot be looked up.
    Heroes({{20204, "999|66"}, {20202, "999|24"}, {20304, "63|64|999"}, {20305, "999|41"}});
    struct Case {
        int hero;
        std::vector<std::pair<int, int>> skills;
    } cases[] = {{20201, {}},
                 {20202, {{30, 1}}},
                 {20203, {}},
                 {20204, {}},
                 {20301, {}},
                 {20302, {}},
                 {20303, {}},
                 {20304, {}},
                 {20305, {}},
                 // a saved skill whose row is missing (logged)
                 {20201, {{999, 1}}},
                 {20202, {{999, 1}}},
                 {20203, {{999, 1}}},
                 {20204, {{999, 1}}},
                 {20301, {{999, 1}}},
                 {20302, {{999, 1}}},
                 {20303, {{999, 1}}},
                 {20304, {{999, 1}}},
                 {20305, {{999, 1}}}};
    for (auto& c : cases) {
        const int id = c.hero;
        auto* hero = ShowHero(Record(id, c.skills, 1000.f, 100.f), glm::vec3(0.f));
        auto* foe = Foe(glm::vec3(0.f, 0.f, 1.f));
        // The target stands 1 unit away, near enough for the normal blow that must take the place
        // of the skill.
        Cast(hero, foe);
        // The rage is spent although no skill ran, and the skill flag is off, so the hero is not
        // held in a cast that has nothing to finish it.
        EXPECT_FLOAT_EQ(hero->Rage(), 0.f) << id;
        EXPECT_FALSE(hero->isSkill) << id;
        Seconds(0.6f);
        // One normal blow: 1000 - 100 = 900. The wait of 0.6 s covers both the usual mark at 0.47
        // s and the early one of 20203 at 0.12 s.
        EXPECT_NEAR(HP(foe), 900.f, 0.1f) << id;
        EndCase({hero, foe});
    }
}

} // namespace
} // namespace herobattletest
