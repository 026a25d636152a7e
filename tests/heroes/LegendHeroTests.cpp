// The legend ranged heroes: 10301's alternating bolts and death summons, 10302's bolt,
// 10303's rotation, 10304's web bomb and spinning heal, 10305's side buffs.
#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>

#include "HeroBattleTestSupport.h"
#include "combat/effects/Projectiles.h"
#include "combat/fighters/SoldierBaseEntity.h"
#include "formulas/EquationUtility.h"
#include "heroes/battle/LegendRangedHeroes.h"

namespace herobattletest {
namespace {

using namespace Moru;

// Puts legend ranged heroes into small staged battles and checks when their skills act, whom they
// reach and by how much. A test writes the skill rows it needs, places a hero and opponents,
// starts a skill or kills the hero, then steps the clock to just before and just after the
// expected moment. Results are read from shown effects, bolts in flight, HP, buffs and the mode's
// unit lists. Those lists and effects outlive a loop pass, so repeated cases compare against
// counts taken beforehand and end with EndCase.
class LegendHeroes : public HeroTest {
protected:
    // Keeps the order in which Shown lists the entities; the ring check relies on it to pick the
    // new effects by index.
    std::vector<glm::vec3> Positions(const std::string& group, int entityId) {
        std::vector<glm::vec3> out;
        for (auto* e : Shown(group, entityId))
            out.push_back(e->transform()->position());
        return out;
    }
    // Walks the Soldier group and keeps the entities whose logic casts to SoldierBaseEntity. A
    // group that does not exist gives an empty list, so this can be asked before anything was
    // summoned.
    std::vector<SoldierBaseEntity*> Soldiers() {
        std::vector<SoldierBaseEntity*> out;
        if (auto* g = entities->GetEntityGroup("Soldier"))
            for (auto* e : g->Entities())
                if (auto* s = dynamic_cast<SoldierBaseEntity*>(e->Logic())) out.push_back(s);
        return out;
    }
};

// With a single saved skill the animation still switches 01, 02, 01 over three casts, while the
// bolt carries skillList[0] whichever animation played.
TEST_F(LegendHeroes, OneSavedSkillAlternatesTheAnimationsAndAlwaysFiresTheFirstBolt) {
    auto* hero = ShowHero<SpecialAnt10301Entity>(Record(10301, {{3, 1}}), glm::vec3(0.f));
    auto* foe = Foe(glm::vec3(0.f, 0.f, 5.f));
    for (const char* trigger : {"IsTgSkill01", "IsTgSkill02", "IsTgSkill01"}) {
        Cast(hero, foe);
        EXPECT_TRUE(hero->isAttacking);
        Seconds(0.52f);
        EXPECT_FALSE(hero->isAttacking);
        // Dropping the four characters of "IsTg" turns the trigger into its state name:
        // "IsTgSkill01" becomes "Skill01".
        EXPECT_EQ(hero->m_Ani->CurrentStateName(), std::string(trigger).substr(4)) << trigger;
        // The attack flag drops by 0.52 s, but the bolt is looked for at 0.85 s, so a cast counts
        // as finished before its bolt is checked.
        Seconds(0.33f);
        Frames(1);
        auto bolts = Bolts(60008);
        ASSERT_EQ(bolts.size(), 1u) << trigger;
        EXPECT_EQ(bolts[0]->m_ArrowData->SkillInfo, hero->Info()->skillList[0]);
        const engine::Transform* t = hero->transform();
        EXPECT_LT(glm::distance(bolts[0]->m_ArrowData->Position(), t->position() - t->forward() * 0.3f),
                  1e-3f);
        // Lets this bolt leave the scene; one still in flight would break the next pass, which
        // expects exactly one.
        Seconds(2.f);
    }
    EXPECT_EQ(hero->index, 1);
}

// Follows the death timeline at two levels of skill 12: about 2 s after the blow the buffs go and
// the ring appears, about 1 s later the soldiers stand there, and at 7 s the hero is hidden and
// unlisted. Level 2 summons nothing but keeps the same delays.
TEST_F(LegendHeroes, DeathSummonsARingThenLeavesAfterSevenSeconds) {
    // One entry per level: level 1 summons 4, level 2 summons 0.
    Skills({{12, "4|0"}});
    for (int lv : {1, 2}) {
        SCOPED_TRACE(lv);
        auto info = Record(10301, {{3, 1}, {12, lv}});
        info->groupType = InsectGroupType::SpecialAnt;
        auto* hero = ShowHero<SpecialAnt10301Entity>(info, glm::vec3(1.f, 0.f, 2.f));
        auto* foe = Foe(glm::vec3(0.f, 0.f, 8.f));
        // Gives the hero something to lose, so that the buff list can be seen full at 1.9 s and
        // empty at 2.1 s.
        hero->m_FightBuff->AddBuff(3, 1);
        const size_t rings = Count(60027);
        hero->ApplyDamage(foe->transform(), IdleNum(5000.f, 0), 0.f, false, false,
                          FlyHpType::soldierAttackHp);
        // The 7 s are measured from here, because the two levels spend different amounts of time
        // in their checks.
        const float died = engine::Time::time;
        EXPECT_FALSE(hero->IsHealth());
        EXPECT_EQ(mode->AntLst->size(), 1u); // still listed
        EXPECT_TRUE(hero->m_Ani->GetTrigger(engine::Animator::ParamId("IsTgSkill03")));
        Seconds(1.9f);
        EXPECT_EQ(Count(60027), rings);
        EXPECT_FALSE(hero->m_FightBuff->m_AllBuffLst.empty());
        Seconds(0.2f);
        Frames(1);
        EXPECT_TRUE(hero->m_FightBuff->m_AllBuffLst.empty());
        if (lv == 1) {
            auto ring = Positions("Effect", 60027);
            ASSERT_EQ(ring.size() - rings, 4u);
            for (int k = 0; k < 4; ++k) {
                // The angle uses 3.14 and not a finer pi because the positions must agree within
                // 1e-4. For k = 1 this gives 1.57 rad, and the finer value would already shift the
                // point by about 0.0008.
                const float a = float(90 * k) * 3.14f / 180.f;
                const glm::vec3 p = glm::vec3(1.f, 0.f, 2.f) + glm::vec3(std::cos(a), 0.f, std::sin(a));
                EXPECT_LT(glm::distance(ring[rings + size_t(k)], p), 1e-4f) << k;
            }
            // Soldiers come about a second after the ring: none at 3.0 s after the death, four at
            // 3.2 s.
            Seconds(0.9f);
            EXPECT_TRUE(Soldiers().empty());
            Seconds(0.2f);
            Frames(2);
            auto soldiers = Soldiers();
            ASSERT_EQ(soldiers.size(), 4u);
            for (auto* s : soldiers) {
                EXPECT_EQ(s->GetCampType(), CampType::Player);
                EXPECT_EQ(s->GetInsectGroupType(), InsectGroupType::SpecialAnt);
                EXPECT_EQ(s->m_InsectBaseData->fightType, FightType::Level);
                EXPECT_NEAR(s->m_InsectBaseData->MaxHP().Value(), EquationUtility::GetHP_Short(5).Value(),
                            0.01f);
                EXPECT_NEAR(s->m_InsectBaseData->ATK().Value(), EquationUtility::GetATK_Short(5).Value(),
                            0.01f);
                EXPECT_EQ(s->m_OwnerCtr, mode);
            }
            // The dying hero is still listed beside its four soldiers, which makes five; the
            // temporary list holds the soldiers alone.
            EXPECT_EQ(mode->AntLst->size(), 5u);
            EXPECT_EQ(mode->tempLst->size(), 4u);
        } else {
            EXPECT_EQ(Count(60027), rings);
        }
        // Waits out the rest up to 6.9 s after death. Level 1 has used about 3.2 s by now and
        // waits 3.7 s more, level 2 about 2.1 s and waits 4.8 s.
        Seconds(6.9f - (engine::Time::time - died));
        EXPECT_TRUE(hero->gameObject()->IsActiveSelf());
        Seconds(0.2f);
        EXPECT_FALSE(hero->gameObject()->IsActiveSelf());
        EXPECT_EQ(mode->AntLst->size(), lv == 1 ? 4u : 0u);
        // EndCase is handed just the hero and the foe, so the summoned soldiers are hidden here
        // and their list is cleared by hand before the next level starts.
        for (auto* s : Soldiers())
            entities->HideEntity(s->Id());
        EndCase({hero, foe});
        mode->tempLst->clear();
    }
}

// The counterpart of the delayed death: without skill 12 the hero leaves the list within the
// ApplyDamage call itself, and no effect 60026 follows.
TEST_F(LegendHeroes, WithoutSkillTwelveTheHeroDiesAtOnce) {
    auto* hero = ShowHero<SpecialAnt10301Entity>(Record(10301, {{3, 1}}), glm::vec3(0.f));
    auto* foe = Foe(glm::vec3(0.f, 0.f, 8.f));
    hero->ApplyDamage(foe->transform(), IdleNum(5000.f, 0), 0.f, false, false, FlyHpType::soldierAttackHp);
    EXPECT_TRUE(mode->AntLst->empty());
    Seconds(0.5f);
    EXPECT_EQ(Count(60026), 0u);
}

TEST_F(LegendHeroes, SummonCountsBeyondTwentyAreCapped) {
    Skills({{12, "50"}});
    auto* hero = ShowHero<SpecialAnt10301Entity>(Record(10301, {{12, 1}}), glm::vec3(0.f));
    auto* foe = Foe(glm::vec3(0.f, 0.f, 8.f));
    hero->ApplyDamage(foe->transform(), IdleNum(5000.f, 0), 0.f, false, false, FlyHpType::soldierAttackHp);
    // Just past the 2 s at which the ring appears; the row asks for 50 and 20 are made, with a log
    // entry.
    Seconds(2.1f);
    Frames(2);
    EXPECT_EQ(Count(60027), 20u);
    EXPECT_TRUE(log->Contains("capped"));
}

// The rotation has three places but two skills are saved, so the third place falls back to the
// cluster shot. Five casts therefore read cluster, weakest, cluster, then cluster, weakest from
// the start again.
TEST_F(LegendHeroes, TheRotationRunsClusterWeakestClusterWithTwoSkills) {
    Skills({{16, "100"}, {17, "100"}, {18, "3", "None", "-1|0", "0", "50"}});
    auto* hero = ShowHero<SpecialAnt10303Entity>(Record(10303, {{16, 1}, {17, 1}}), glm::vec3(0.f));
    auto* foe = Foe(glm::vec3(0.f, 0.f, 5.f));
    std::vector<std::string> casts;
    for (int k = 0; k < 5; ++k) {
        // Counts taken just before the cast tell its shot from those of earlier casts: more 60053
        // means cluster, more 60008 means weakest.
        const size_t lobs = Count(60053), bolts = Bolts(60008).size();
        Cast(hero, foe);
        Seconds(0.4f);
        Frames(1);
        casts.push_back(Count(60053) > lobs ? "cluster" : Bolts(60008).size() > bolts ? "weakest" : "none");
        Seconds(2.f);
    }
    EXPECT_EQ(casts, (std::vector<std::string>{"cluster", "weakest", "cluster", "cluster", "weakest"}));
}

// Calls the two static picks directly on hand-made lists, with no hero or cast involved.
TEST_F(LegendHeroes, ClusterAndWeakestPicks) {
    // Shows one foe per position and returns their transforms in the same order, which matters
    // because ties go to the earlier entry. Without an hp list the units get 1000; a given list
    // must be as long as the positions.
    auto units = [&](std::vector<glm::vec3> at, std::vector<float> hp = {}) {
        platform::TransformList list;
        for (size_t k = 0; k < at.size(); ++k)
            list.push_back(Foe(at[k], hp.empty() ? 1000.f : hp[k])->transform());
        return list;
    };
    // Lies away from every midpoint below, so getting it back can only mean the fallback.
    const glm::vec3 target(9.f, 0.f, 9.f);
    // A lone unit, and units all more than 5 apart: the target's own position.
    EXPECT_EQ(SpecialAnt10303Entity::ClusterPoint(units({{0, 0, 0}}), target), target);
    EXPECT_EQ(SpecialAnt10303Entity::ClusterPoint(units({{0, 0, 0}, {5.1f, 0, 0}}), target), target);
    // Two pairs of two: the first pair in list order; a pair of three wins over both.
    EXPECT_EQ(
        SpecialAnt10303Entity::ClusterPoint(units({{0, 0, 0}, {2, 0, 0}, {20, 0, 0}, {22, 0, 0}}), target),
        glm::vec3(1, 0, 0));
    // The group of three around x = 21 beats the pair at 0 and 4. The result is the midpoint of
    // its first pair, (20 + 22) / 2 = 21 at z = 0, not the average of the three, which would have
    // z = 1/3.
    EXPECT_EQ(SpecialAnt10303Entity::ClusterPoint(
                  units({{0, 0, 0}, {4, 0, 0}, {20, 0, 0}, {22, 0, 0}, {21, 0, 1}}), target),
              glm::vec3(21, 0, 0));
    auto weak = units({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, {500.f, 300.f, 300.f});
    // Two units share the lowest HP of 300, and the earlier one in the list is taken.
    EXPECT_EQ(SpecialAnt10303Entity::Weakest(weak), InsectBaseEntity::Of(weak[1].Get()));
}

// Ten draws that meet a dead unit are thrown away and the eleventh is taken as it comes, so a
// volley cannot search forever when nobody is alive.
TEST_F(LegendHeroes, AVolleyBoltDrawsElevenTimesThenTakesTheLastDrawn) {
    Skills({{16, "100"}, {17, "100"}, {18, "2", "None", "-1|0", "0", "50"}});
    auto* hero = ShowHero<SpecialAnt10303Entity>(Record(10303, {{16, 1}, {17, 1}, {18, 1}}, 1000.f, 100.f),
                                                 glm::vec3(0.f));
    auto* a = Foe(glm::vec3(0.f, 0.f, 5.f));
    auto* b = Foe(glm::vec3(3.f, 0.f, 5.f));
    // The state is written directly, so both units stay in the opponents' list and every draw
    // lands on a dead one.
    a->m_InsectBaseData->m_healthState = HealthState::Die;
    b->m_InsectBaseData->m_healthState = HealthState::Die;
    // Puts the rotation on its third place, which is skill 18 in the saved list.
    hero->index = 2;
    auto script = std::make_shared<engine::ScriptedRandom>();
    engine::Rng::SetSource(script);
    // The order of pushes must match the order of draws: two values go before the target draws.
    // One draw more or less ahead of them would move the 0.9 off the eleventh target draw. Among
    // two units 0.0 picks a and 0.9 picks b.
    script->Push(0.0); // r1 = 0.1
    script->Push(0.0); // r2 = 0.1
    for (int k = 0; k < 10; ++k)
        script->Push(0.0); // draws of bolt 1: a
    script->Push(0.9);     // its eleventh: b, dead but struck
    Cast(hero, a);
    Seconds(0.62f);
    Frames(1);
    auto bolts = Bolts(60048);
    ASSERT_EQ(bolts.size(), 1u);
    EXPECT_EQ(bolts[0]->m_ArrowData->Target.Get(), b->transform());
    EXPECT_NEAR(bolts[0]->m_ArrowData->Damage.Value(), 50.f, 0.01f); // 100 x 50 / 100
    EXPECT_EQ(hero->beAttacker.Get(), b);
    EXPECT_TRUE(hero->isAttacking);
    Seconds(0.8f);
    EXPECT_FALSE(hero->isAttacking);
}

// Runs the bomb through launch, landing and burst: it shows by about 1.25 s, lands and halts the
// target between 2.1 and 2.25 s, and has burst a second later, when the target moves again.
TEST_F(LegendHeroes, TheWebBombHaltsItsTargetAndBurstsAhead) {
    Skills({{56}, {57}});
    Heroes({{10304, "56"}});
    auto* hero = ShowHero<SpecialAnt10304Entity>(Record(10304, {{56, 1}}, 1000.f, 100.f), glm::vec3(0.f));
    auto* target = Foe(glm::vec3(0.f, 0.f, 6.f));
    // Switched on explicitly, so that the later halt is a visible change.
    target->m_BehaviourTree->SetEnabled(true);
    Cast(hero, target);
    EXPECT_TRUE(hero->m_Ani->GetTrigger(engine::Animator::ParamId("IsTgSkill01")));
    Seconds(1.25f);
    Frames(2);
    ASSERT_EQ(Count(60006), 1u);
    EXPECT_FALSE(hero->isAttacking); // the launch is over once the bomb shows
    engine::Transform* bomb = Shown("Effect", 60006)[0]->transform();
    Seconds(0.85f);
    EXPECT_TRUE(target->m_BehaviourTree->enabled());
    Seconds(0.15f);
    // Landed short of the target on the hero's side.
    EXPECT_NEAR(bomb->position().z, 5.f, 0.05f);
    EXPECT_NEAR(bomb->position().y, 0.f, 0.05f);
    EXPECT_FALSE(target->m_BehaviourTree->enabled());
    // Units one ahead of the bomb: at distance 2.5 from that point nothing, closer the burst.
    auto* edge = Foe(bomb->position() + bomb->forward() + glm::vec3(2.5f, 0.f, 0.f));
    auto* close = Foe(bomb->position() + bomb->forward() + glm::vec3(0.f, 0.f, 1.f));
    auto* immune = Foe(bomb->position() + bomb->forward());
    auto* farImmune = Foe(bomb->position() + glm::vec3(8.f, 0.f, 0.f));
    Skills({{805, "0", "TimeImmunity", "1|0", "0", "0", "None", "1#3|3|3"},
            {806, "0", "TimeImmunity", "1|0", "0", "0", "None", "1#1|1|1"}});
    immune->m_FightBuff->AddBuff(805, 1);
    farImmune->m_FightBuff->AddBuff(806, 1); // one use, not spent by a burst out of reach
    // The hero aims elsewhere meanwhile: the unit halted at the landing still moves again.
    auto* elsewhere = Foe(glm::vec3(9.f, 0.f, 9.f));
    elsewhere->DisableBehavior();
    hero->beAttacker = elsewhere;
    Seconds(1.f);
    // The halted unit is released although beAttacker now names another one, and that other one
    // stays halted.
    EXPECT_TRUE(target->m_BehaviourTree->enabled());
    EXPECT_FALSE(elsewhere->m_BehaviourTree->enabled());
    EXPECT_NEAR(HP(edge), 1000.f, 0.01f);
    // One hit of the hero's attack of 100 takes 1000 to 900; the immune unit keeps its HP and gets
    // no TimeDEF either.
    EXPECT_NEAR(HP(close), 900.f, 0.01f);
    EXPECT_NEAR(HP(target), 900.f, 0.01f);
    EXPECT_NEAR(HP(immune), 1000.f, 0.01f);
    EXPECT_TRUE(Has(close, FightBuffType::TimeDEF));
    EXPECT_FALSE(Has(immune, FightBuffType::TimeDEF));
    EXPECT_TRUE(Has(farImmune, FightBuffType::TimeImmunity));
}

// Casts the spin and follows it from wind-up to heal, then repeats it with a row entry that cannot
// be parsed.
TEST_F(LegendHeroes, TheSpinTurnsTwoSecondsThenHealsByTheRangeIndexsDecimal) {
    Skills({{56}, {57, "0", "None", "-1|0", "0.1|2.5"}, {58, "0", "None", "-1|0", "abc"}});
    Heroes({{10304, "57"}});
    auto* hero = ShowHero<SpecialAnt10304Entity>(Record(10304, {{56, 1}, {57, 1}}), glm::vec3(0.f));
    auto* foe = Foe(glm::vec3(0.f, 0.f, 6.f));
    ASSERT_NE(hero->effectPoint.Get(), nullptr);
    hero->Info()->skillList[1]->lvRangeIndex = 2; // the entry read is the range index's: 2.5
    hero->m_InsectBaseData->SetHP(IdleNum(500.f, 0));
    // A normal attack's mark never spins.
    hero->Attack(foe);
    Seconds(1.f);
    EXPECT_FALSE(hero->isRotate);
    const float yaw = hero->transform()->euler().y;
    Cast(hero, foe);
    // The spin is running 3.6 s after the cast and over by 5.65 s; AnimCondition holds 66
    // meanwhile and returns to 0.
    Seconds(1.2f + 2.4f);
    EXPECT_TRUE(hero->isRotate);
    EXPECT_EQ(hero->m_Ani->GetInteger("AnimCondition"), 66);
    EXPECT_TRUE(hero->isAttacking);
    Seconds(1.f);
    // Adding 360 before the remainder keeps the turn positive: from 350 to 170 degrees gives 170 -
    // 350 + 360 = 180.
    EXPECT_NEAR(std::fmod(hero->transform()->euler().y - yaw + 360.f, 360.f), 180.f, 20.f);
    Seconds(1.05f);
    EXPECT_FALSE(hero->isRotate);
    EXPECT_FALSE(hero->isAttacking);
    EXPECT_EQ(hero->m_Ani->GetInteger("AnimCondition"), 0);
    // The heal is 1500 x 2.5 / 100 = 37.5, giving 537.5. The first entry, 0.1, would give 1.5, so
    // the check tells which one was read.
    EXPECT_NEAR(HP(hero), 500.f + 1500.f * 2.5f / 100.f, 0.1f);
    Frames(2);
    EXPECT_EQ(Count(45004), 1u);

    // An entry that is not a number is logged and heals nothing.
    hero->Info()->skillList[1]->Id = 58;
    hero->m_InsectBaseData->SetHP(IdleNum(500.f, 0));
    // Enters the spin directly and skips the cast's wind-up, so 2.1 s covers it to the end.
    hero->Skill02("Skill02");
    Seconds(2.1f);
    EXPECT_NEAR(HP(hero), 500.f, 0.01f);
    EXPECT_TRUE(log->Contains("\"abc\" is not a number"));
}

// The two skills differ in timing: 58 buffs about 0.6 s after the cast and holds the attack flag
// until then, 59 buffs within the cast.
TEST_F(LegendHeroes, SideBuffsReachTheLivingOfTheOwnSide) {
    Skills({{58, "0", "TimeATK", "1|0", "10"}, {59, "0", "TimeDEF", "1|0", "10"}});
    Heroes({{10305, "58|59"}});
    struct Case {
        int skill;
        float delay;
        FightBuffType kind;
    } cases[] = {{58, 0.6f, FightBuffType::TimeATK}, {59, 0.f, FightBuffType::TimeDEF}};
    for (auto c : cases) {
        auto* hero = ShowHero(Record(10305, {{c.skill, 1}}), glm::vec3(0.f));
        auto* ally = ShowHero(Record(20104, {}), glm::vec3(1.f, 0.f, 0.f));
        auto* fallen = ShowHero(Record(20104, {}), glm::vec3(-1.f, 0.f, 0.f));
        // Stays on its side's list but counts as dead, so the buff has to pass it over by its
        // health state.
        fallen->m_InsectBaseData->m_healthState = HealthState::Die;
        auto* foe = Foe(glm::vec3(0.f, 0.f, 6.f));
        Cast(hero, foe);
        if (c.delay > 0.f) {
            EXPECT_TRUE(hero->isAttacking);
            Seconds(c.delay - 0.05f);
            EXPECT_FALSE(Has(ally, c.kind));
            Seconds(0.1f);
        }
        EXPECT_FALSE(hero->isAttacking);
        EXPECT_TRUE(Has(hero, c.kind));
        EXPECT_TRUE(Has(ally, c.kind));
        EXPECT_FALSE(Has(fallen, c.kind));
        EXPECT_FALSE(Has(foe, c.kind));
        Frames(2);
        // Puts the hand-written state back before the unit is taken down with the others.
        fallen->m_InsectBaseData->m_healthState = HealthState::Health;
        EndCase({hero, ally, fallen, foe});
    }
}

} // namespace
} // namespace herobattletest
