// The rare and epic ranged heroes: skill bolts, side buffs, the debuff, stun and blast,
// the volley and the alternating blasts.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "HeroBattleTestSupport.h"
#include "combat/effects/Projectiles.h"
#include "heroes/battle/RangedHeroes.h"

namespace herobattletest {
namespace {

using namespace Moru;

// Adds a scripted random source to the battle fixture. Tests that depend on a draw take it from
// Script; the others leave the source as the base set it up.
class RangedHeroes : public HeroTest {
protected:
    // Puts a scripted source behind engine::Rng and returns the same object, so a test can go on
    // pushing draws into it. The draws come out in the order they were pushed, so they have to be
    // queued before the cast that consumes them.
    std::shared_ptr<engine::ScriptedRandom> Script() {
        auto script = std::make_shared<engine::ScriptedRandom>();
        engine::Rng::SetSource(script);
        return script;
    }
};

// Runs the same cast for two heroes that differ in delay, start point and whether the bolt carries
// its skill. The target stands 4 ahead, one foe 0.3 beside it and one 2 away, which shows how wide
// the hit reaches.
TEST_F(RangedHeroes, SkillBoltsOfTheRareHeroes) {
    struct Case {
        int hero;
        float delay;
        bool carries;
        glm::vec2 start; // forward, up
    } cases[] = {{10102, 0.4f, true, {-0.5f, 1.f}}, {10101, 0.36f, false, {0.f, 0.f}}};
    for (auto c : cases) {
        auto* hero = ShowHero(Record(c.hero, {{3, 1}}, 1000.f, 100.f), glm::vec3(0.f));
        auto* target = Foe(glm::vec3(0.f, 0.f, 4.f));
        auto* beside = Foe(glm::vec3(0.3f, 0.f, 4.f));
        auto* far = Foe(glm::vec3(2.f, 0.f, 4.f));
        hero->m_Rage = 100.f;
        hero->preAttackType = AttackType::Attack;
        hero->Attack(target);
        // Brackets the delay from both sides. For 0.4 s the first look comes at 0.34 s plus two
        // frames, about 0.37 s, with no bolt yet; the second comes at about 0.46 s, when exactly
        // one must be out.
        Seconds(c.delay - 0.06f);
        Frames(2);
        EXPECT_TRUE(Bolts(60008).empty()) << c.hero;
        Seconds(0.05f);
        Frames(2);
        auto bolts = Bolts(60008);
        ASSERT_EQ(bolts.size(), 1u) << c.hero;
        auto& data = *bolts[0]->m_ArrowData;
        EXPECT_NEAR(data.Damage.Value(), 150.f, 0.01f); // 100 against no defence, x 150 / 100
        EXPECT_FALSE(data.IsCrit);
        // The skill travels with the bolt only for the hero whose hit leaves TimeDEF, so the same
        // flag decides the buff checks after the landing.
        EXPECT_EQ(data.SkillInfo != nullptr, c.carries);
        // The start point is measured along the hero's own axes: 10102 fires from half a unit
        // behind itself and one unit up, 10101 from its own position.
        const engine::Transform* t = hero->transform();
        EXPECT_LT(
            glm::distance(data.Position(), t->position() + t->forward() * c.start.x + t->up() * c.start.y),
            1e-3f);
        // Long enough for the bolt to land. The foe at 0.3 takes the full 150 as the target does,
        // 1000 - 150 = 850, while the one at 2 keeps its 1000.
        Seconds(2.f);
        EXPECT_NEAR(HP(target), 850.f, 0.01f) << c.hero;
        EXPECT_NEAR(HP(beside), 850.f, 0.01f) << c.hero;
        EXPECT_NEAR(HP(far), 1000.f, 0.01f);
        EXPECT_EQ(Has(target, FightBuffType::TimeDEF), c.carries);
        EXPECT_EQ(Has(beside, FightBuffType::TimeDEF), c.carries);
        // Clears this row's units away so that the next hero doesn't meet them or their bolts.
        EndCase({hero, target, beside, far});
    }
}

// Two ways for a cast to come to nothing: the hero has no skill record, or it dies between the
// cast and the moment of the shot.
TEST_F(RangedHeroes, ABoltOfADeadHeroOrWithoutASkillIsNotFired) {
    auto* hero = ShowHero(Record(10102, {}), glm::vec3(0.f));
    auto* target = Foe(glm::vec3(0.f, 0.f, 4.f));
    hero->m_Rage = 100.f;
    hero->Attack(target);
    // The rage is spent at once even though the empty skill list leaves nothing to fire.
    EXPECT_FLOAT_EQ(hero->Rage(), 0.f);
    Seconds(1.f);
    EXPECT_TRUE(Bolts(60008).empty());

    auto* other = ShowHero(Record(10102, {{3, 1}}), glm::vec3(2.f, 0.f, 0.f));
    other->m_Rage = 100.f;
    other->Attack(target);
    // The blow comes straight after the cast, well inside the 0.4 s delay of 10102, so the shot is
    // still pending when the hero dies.
    other->ApplyDamage(target->transform(), IdleNum(5000.f, 0), 0.f, false, false,
                       FlyHpType::soldierAttackHp);
    Seconds(1.f);
    EXPECT_TRUE(Bolts(60008).empty());
}

// The caster and the archer beside it gain the attack buff; the melee hero standing just as near
// and the foe don't.
TEST_F(RangedHeroes, StrengtheningReachesRangedHeroesOnlyTheCasterIncluded) {
    Skills({{5, "0", "TimeATK", "1|0", "20"}});
    auto* caster = ShowHero(Record(10103, {{5, 1}}), glm::vec3(0.f));
    auto* archer = ShowHero(Record(10102, {}), glm::vec3(1.f, 0.f, 0.f));
    auto* fighter = ShowHero(Record(20104, {}), glm::vec3(-1.f, 0.f, 0.f));
    auto* foe = Foe(glm::vec3(0.f, 0.f, 4.f));
    caster->m_Rage = 100.f;
    caster->Attack(foe);
    Frames(2);
    EXPECT_EQ(Count(61001), 2u); // a buff flight to each of the others
    // The flights are already out two frames into the cast, but the buff itself comes later: it is
    // absent at about 0.48 s and present at about 0.58 s.
    Seconds(0.45f);
    EXPECT_FALSE(Has(caster, FightBuffType::TimeATK));
    Seconds(0.1f);
    EXPECT_TRUE(Has(caster, FightBuffType::TimeATK));
    EXPECT_TRUE(Has(archer, FightBuffType::TimeATK));
    EXPECT_FALSE(Has(fighter, FightBuffType::TimeATK));
    EXPECT_FALSE(Has(foe, FightBuffType::TimeATK));
    EXPECT_NEAR(caster->GetATK().Value(), 120.f, 0.01f);
}

// One hero plays all three skills in turn: the test rewrites the Id of its single skill record
// between casts, so the record's level stays 2 throughout.
TEST_F(RangedHeroes, DebuffStunAndBlastByTheirIds) {
    Skills({{60, "0", "TimeATK", "-1|0", "50|50"}, {61, "1|3"}, {62, "200"}});
    Heroes({{10104, "60|61|62"}});
    // The stun: Value at level 2 is 3 s, the target's tree and agent held meanwhile.
    auto* hero = ShowHero<SpecialAnt10104Entity>(Record(10104, {{61, 2}}, 1000.f, 100.f), glm::vec3(0.f));
    auto* target = Foe(glm::vec3(0.f, 0.f, 2.f));
    // Switched on first, so that finding it off after the cast proves that the stun did it.
    target->m_BehaviourTree->SetEnabled(true);
    hero->m_Rage = 100.f;
    hero->Attack(target);
    EXPECT_FALSE(target->m_BehaviourTree->enabled());
    EXPECT_FALSE(target->m_Agent->enabled());
    EXPECT_TRUE(hero->isAttacking);
    Seconds(2.9f);
    EXPECT_FALSE(target->m_Agent->enabled());
    Seconds(0.2f);
    EXPECT_TRUE(target->m_BehaviourTree->enabled());
    EXPECT_TRUE(target->m_Agent->enabled());
    EXPECT_FALSE(hero->isAttacking);

    // The shot: an arrow at 1.33 s, the blast around the hero, the slow to 2 s.
    hero->Info()->skillList[0]->Id = 62;
    // Together with the target, also at squared distance 4, these two bracket the blast: 4 is
    // struck and 5.29 is not.
    auto* near = Foe(glm::vec3(2.f, 0.f, 0.f));  // flat squared distance 4
    auto* off = Foe(glm::vec3(0.f, 0.f, -2.3f)); // 5.29
    // A known speed makes the slow readable: 3 halves to 1.5 and must come back to exactly 3.
    target->m_Agent->speed = 3.f;
    hero->m_Rage = 100.f;
    hero->preAttackType = AttackType::Attack;
    hero->Attack(target);
    Seconds(1.3f);
    EXPECT_FLOAT_EQ(target->m_Agent->speed, 3.f);
    EXPECT_EQ(Count(60002), 0u);
    Seconds(0.06f);
    Frames(2);
    EXPECT_EQ(Count(60002), 1u);
    EXPECT_NEAR(HP(near), 800.f, 0.01f); // 100 x 200 / 100
    EXPECT_NEAR(HP(target), 800.f, 0.01f);
    EXPECT_NEAR(HP(off), 1000.f, 0.01f);
    EXPECT_FLOAT_EQ(target->m_Agent->speed, 1.5f);
    EXPECT_FALSE(hero->isAttacking);
    // This look falls about 2.1 s after the cast began, just past the end of the slow.
    Seconds(0.7f);
    EXPECT_FLOAT_EQ(target->m_Agent->speed, 3.f);

    // The debuff lands 0.8 s into the cast on a living target that is not immune.
    hero->Info()->skillList[0]->Id = 60;
    hero->m_Rage = 100.f;
    hero->preAttackType = AttackType::Attack;
    // Aimed at the other foe, whose tree, agent and speed the first two casts left alone.
    hero->Attack(near);
    Seconds(0.75f);
    EXPECT_FALSE(Has(near, FightBuffType::TimeATK));
    Seconds(0.1f);
    EXPECT_TRUE(Has(near, FightBuffType::TimeATK));
    EXPECT_NEAR(near->GetATK().Value(), 5.f, 0.01f); // 10 lowered by half
}

// The release at the end of the stun depends on the hero being alive. Killed right after the cast,
// it no longer switches the target's tree back on, even at 3.5 s when the 3 s are over.
TEST_F(RangedHeroes, AStunnedUnitStaysHaltedWhenTheHeroDiesFirst) {
    Skills({{61, "3"}});
    Heroes({{10104, "61"}});
    auto* hero = ShowHero(Record(10104, {{61, 1}}), glm::vec3(0.f));
    auto* target = Foe(glm::vec3(0.f, 0.f, 2.f));
    target->m_BehaviourTree->SetEnabled(true);
    hero->m_Rage = 100.f;
    hero->Attack(target);
    hero->ApplyDamage(target->transform(), IdleNum(5000.f, 0), 0.f, false, false, FlyHpType::soldierAttackHp);
    Seconds(3.5f);
    EXPECT_FALSE(target->m_BehaviourTree->enabled());
}

// The release must tell a unit from the pooled object that holds it. The stunned fighter is
// recycled while the 2 s stun still runs, and its successor must not be touched when the time is
// up.
TEST_F(RangedHeroes, AStunnedUnitShownAgainAsAnotherIsLeftAlone) {
    Skills({{61, "2"}});
    Heroes({{10104, "61"}});
    auto* hero = ShowHero(Record(10104, {{61, 1}}), glm::vec3(0.f));
    auto* target = Foe(glm::vec3(0.f, 0.f, 2.f));
    hero->m_Rage = 100.f;
    hero->Attack(target);
    EndCase({target});
    // The pooled fighter comes back as a new unit with its tree off.
    auto* next = Foe(glm::vec3(0.f, 0.f, 2.f));
    // The same pointer has to come back, or the test would prove nothing: comparing pointers can't
    // tell the new unit from the stunned one.
    ASSERT_EQ(next, target);
    // Tree and agent are switched off by the test itself, so a release that wrongly reached this
    // unit would show up as either of them turned on.
    next->DisableBehavior();
    next->m_Agent->SetEnabled(false);
    Seconds(2.5f);
    EXPECT_FALSE(next->m_BehaviourTree->enabled());
    EXPECT_FALSE(next->m_Agent->enabled());
    // The hero still finishes its own cast although its target is gone.
    EXPECT_FALSE(hero->isAttacking);
}

// Four foes stand 3 apart and the second has 300 defence. Three bolts leave, each after its own
// random delay, and their damage shows whose defence was counted.
TEST_F(RangedHeroes, TheVolleyReachesTheFirstThreeAgainstTheTargetsDefence) {
    Skills({{7, "100"}, {8, "100", "TimeDEF"}});
    auto* hero =
        ShowHero<SpecialAnt10201Entity>(Record(10201, {{7, 1}, {8, 1}}, 1000.f, 100.f), glm::vec3(0.f));
    std::vector<InsectBaseEntity*> foes;
    for (int k = 0; k < 4; ++k)
        foes.push_back(Foe(glm::vec3(3.f * float(k), 0.f, 5.f), 1000.f, k == 1 ? 300.f : 0.f));
    hero->index = 1; // the volley's turn
    hero->m_Rage = 100.f;
    auto script = Script();
    for (double d : {1.0, 0.0, 0.5}) // r = 0.3, 0.1, 0.2
        script->Push(d);
    hero->Attack(foes[0]);
    // The turn passes to the other skill as soon as the cast starts, not when the volley ends.
    EXPECT_EQ(hero->index, 0);
    // Records after each frame how many bolts exist at that moment, over 90 frames or 1.5 s. The
    // count isn't a running total, so firstAt(3) needs three bolts in being together.
    std::vector<std::pair<float, size_t>> seen;
    for (int f = 0; f < 90; ++f) {
        Frames(1);
        seen.push_back({float(f + 1) / 60.f, Bolts(60016).size()});
    }
    auto firstAt = [&](size_t n) {
        for (auto& [t, count] : seen)
            if (count >= n) return t;
        return -1.f;
    };
    // Bolt 0 after 0.3, bolt 1 after 0.1 x 2, bolt 2 after 0.2 x 3, each from 0.5 s.
    EXPECT_NEAR(firstAt(1), 0.7f, 0.05f);
    EXPECT_NEAR(firstAt(2), 0.8f, 0.05f);
    EXPECT_NEAR(firstAt(3), 1.1f, 0.05f);
    // The fourth foe gets no bolt, so the count never reaches four and firstAt falls through to
    // -1.
    EXPECT_EQ(firstAt(4), -1.f);
    EXPECT_TRUE(hero->isAttacking);
    for (auto* bolt : Bolts(60016)) {
        EXPECT_NEAR(bolt->m_ArrowData->Damage.Value(), 100.f, 0.01f); // the target's defence, not the bolt's
        EXPECT_NE(bolt->m_ArrowData->SkillInfo, nullptr);             // its row has a buff
        EXPECT_FLOAT_EQ(bolt->m_ArrowData->Scale().x, 0.75f);
    }
    Seconds(0.1f);
    EXPECT_FALSE(hero->isAttacking); // 1 s after the volley began
}

TEST_F(RangedHeroes, AVolleyWithNoEnemiesSendsNothingAndOneSkillAlwaysCastsTheFirst) {
    auto* hero = ShowHero<SpecialAnt10201Entity>(Record(10201, {{1, 1}, {2, 1}}), glm::vec3(0.f));
    auto* foe = Foe(glm::vec3(0.f, 0.f, 5.f));
    // Emptied after the foe was made, so the hero still has a target to attack while the volley
    // finds nobody to aim at.
    mode->EnemyLst->clear();
    hero->index = 1;
    hero->m_Rage = 100.f;
    hero->Attack(foe);
    // Even with nothing sent, the cast keeps its full length: 0.5 s to the volley and 1 s after
    // it, so it is still on at 1.45 s and over at 1.55 s.
    Seconds(1.45f);
    EXPECT_TRUE(hero->isAttacking);
    Seconds(0.1f);
    EXPECT_FALSE(hero->isAttacking);
    EXPECT_TRUE(Bolts(60016).empty());

    auto* single = ShowHero<SpecialAnt10201Entity>(Record(10201, {{1, 1}}), glm::vec3(2.f, 0.f, 0.f));
    // An index pointing past the only skill must fall back to the first one, with that skill's
    // trigger and its single bolt.
    single->index = 1;
    single->m_Rage = 100.f;
    single->Attack(foe);
    EXPECT_EQ(single->index, 0);
    EXPECT_TRUE(single->m_Ani->GetTrigger(engine::Animator::ParamId("IsTgSkill01")));
    Seconds(0.6f);
    EXPECT_EQ(Bolts(60016).size(), 1u);
}

TEST_F(RangedHeroes, BlastsFallWhereTheTargetStoodAndBuffOnLowDraws) {
    Skills({{9, "0", "TimeDEF", "-1|0", "30"}, {10, "0"}});
    auto* hero =
        ShowHero<SpecialAnt10202Entity>(Record(10202, {{9, 1}, {10, 1}}, 1000.f, 100.f), glm::vec3(0.f));
    // Around the point (0, 4), inside lies at squared distance 4 and second at 1, both struck;
    // edge at 6.25 is just out.
    auto* target = Foe(glm::vec3(0.f, 0.f, 4.f));
    auto* edge = Foe(glm::vec3(2.5f, 0.f, 4.f)); // squared distance 6.25: not struck
    auto* inside = Foe(glm::vec3(0.f, 0.f, 6.f));
    auto* second = Foe(glm::vec3(1.f, 0.f, 4.f));
    hero->m_Rage = 100.f;
    auto script = Script();
    // Only struck foes use up a draw, in the order they were made, so the first goes to inside and
    // the second to second. Swapping their creation would swap who is buffed.
    script->Push(0.29); // 29 < 30: buffed
    script->Push(0.30); // 30: not
    hero->Attack(target);
    Seconds(1.05f);
    // The point was taken at 1 s; the target walks off before the strike at 1.5 s.
    target->transform()->SetPosition(glm::vec3(0.f, 0.f, 20.f));
    // 1.45 s into the cast, just before the strike: nobody is hurt yet.
    Seconds(0.4f);
    EXPECT_NEAR(HP(inside), 1000.f, 0.01f);
    EXPECT_TRUE(hero->isAttacking);
    Seconds(0.1f);
    EXPECT_FALSE(hero->isAttacking);
    EXPECT_NEAR(HP(target), 1000.f, 0.01f);
    EXPECT_NEAR(HP(edge), 1000.f, 0.01f);
    EXPECT_NEAR(HP(inside), 900.f, 0.01f);
    EXPECT_NEAR(HP(second), 900.f, 0.01f);
    EXPECT_TRUE(Has(inside, FightBuffType::TimeDEF));
    EXPECT_FALSE(Has(second, FightBuffType::TimeDEF));
    EXPECT_GT(inside->transform()->position().y, 0.f); // the hop
}

TEST_F(RangedHeroes, OwnClipMarksOnlyAndTheFirstSkillsBoltWithoutASecond) {
    // 10202 wipes its own controller's marks and shoots at 0.2 s.
    auto* hero = ShowHero(Record(10202, {}), glm::vec3(0.f));
    auto* foe = Foe(glm::vec3(0.f, 0.f, 5.f));
    // The mark at 0.93 is gone from this controller and one at 0.2 stands in its place, so the
    // arrow of the plain attack is out by 0.25 s.
    EXPECT_FALSE(hero->m_Ani->controller()->HasEvent("Attack", "CustomEvent", 0.93f));
    EXPECT_TRUE(hero->m_Ani->controller()->HasEvent("Attack", "CustomEvent", 0.2f));
    hero->Attack(foe);
    Seconds(0.25f);
    Frames(2);
    EXPECT_EQ(Count(60002), 1u);
    // Another hero's controller keeps the base's mark.
    auto* other = ShowHero(Record(10102, {}), glm::vec3(3.f, 0.f, 0.f));
    EXPECT_TRUE(other->m_Ani->controller()->HasEvent("Attack", "CustomEvent", 0.93f));

    // 10203 with one skill plays its cast and fires nothing.
    auto* drain = ShowHero(Record(10203, {{1, 1}}), glm::vec3(-3.f, 0.f, 0.f));
    drain->m_Rage = 100.f;
    drain->Attack(foe);
    // The cast of the lone skill still plays and ends by itself within the second.
    EXPECT_TRUE(drain->m_Ani->GetTrigger(engine::Animator::ParamId("IsTgSkill02")));
    Seconds(1.f);
    EXPECT_TRUE(Bolts(60045).empty());
    EXPECT_FALSE(drain->isAttacking);
    // The same record is entered twice: the second entry alone is what lets the bolt go, even
    // though it is no different skill.
    drain->Info()->skillList.push_back(drain->Info()->skillList[0]);
    drain->m_Rage = 100.f;
    drain->preAttackType = AttackType::Attack;
    drain->Attack(foe);
    Seconds(0.6f);
    EXPECT_EQ(Bolts(60045).size(), 1u);
}

} // namespace
} // namespace herobattletest
