// The species' own skills: the antlion's burrow, the seizes and holds, the flyers'
// dives and deaths, the web ball, the volleys, the scorpion's travelling sweep and its
// leap, the leaps that follow their target, and the invaders' strike and withdrawal.
#include "MonsterTestSupport.h"

#include "battles/cards/HitCards.h"
#include "battles/cards/OccupyCardSystem.h"
#include "combat/monsters/AntlionEntity.h"
#include "combat/monsters/BrawlerSpecies.h"
#include "combat/monsters/ChargingLeapers.h"
#include "combat/monsters/FieldStrikeSpecies.h"
#include "combat/monsters/FlyingSpecies.h"
#include "combat/monsters/InvadingMonsters.h"
#include "combat/monsters/LeapingSpecies.h"
#include "combat/monsters/ScorpionEntity.h"
#include "combat/monsters/SeizingSpecies.h"
#include "events/FightEvents.h"
#include "framework/EventPool.h"
#include "platform/BehaviorTree.h"

using namespace Moru;
using monstertest::Ant;
using monstertest::MonsterTest;

namespace {

// Most skills here start through one helper, which puts the monster into the same state each time,
// so that the draw alone decides between sweep and leap. The tests then time the blows, and check
// that a seized ant gets its agent and its movement back however the skill ends.
class Skills : public MonsterTest {
protected:
    // Starts the skill of the draw at full rage.
    void Skill(MonsterBaseEntity* m, InsectBaseEntity* target, int draw) {
        m->m_Rage = 80.f;
        // With a skill recorded as the last attack, some species would only strike. Resetting the
        // kind lets a test start several skills one after another.
        m->preAttackType = AttackType::Attack;
        Draw(draw);
        m->Attack(target);
    }
    static bool Stopped(InsectBaseEntity* u) { return u->isStopMove; }
};

const glm::vec3 SkillOrigin{0.f};

// ---- the antlion ----

TEST_F(Skills, TheAntlionSeizesTheWeakestLivingAntThrowsItToItsRightAndHitsItTwice) {
    Ant* strong = AntAt({0.f, 0.f, 2.f}, 900.f);
    Ant* weak = AntAt({3.f, 0.f, 4.f}, 300.f);
    // As weak and as far away as the ant before it, so only their order in the list can decide
    // between them.
    Ant* equal = AntAt({-3.f, 0.f, 4.f}, 300.f);
    auto* m = Monster<AntlionEntity>(InsectType::Antlion, SkillOrigin);
    ASSERT_TRUE(m);
    const float start = engine::Time::time;
    // The attack is aimed at the strong ant on purpose: the burrow picks its own victim later, by
    // health.
    Skill(m, strong, 99);
    EXPECT_TRUE(m->isImmunity);
    // Immune, the full intake changes nothing, not even the rage; the plain loss lands.
    const float rage = m->m_Rage;
    m->ApplyDamage(strong->transform(), IdleNum(100.f, 0), 0.f, false, true, FlyHpType::BigInsertAttackHp);
    EXPECT_EQ(m->m_InsectBaseData->HP(), IdleNum(1000.f, 0));
    EXPECT_FLOAT_EQ(m->m_Rage, rage);
    // The short form of the damage call takes health off even while the antlion is immune.
    m->ApplyDamage(IdleNum(10.f, 0));
    EXPECT_EQ(m->m_InsectBaseData->HP(), IdleNum(990.f, 0));

    // The victim is chosen during the burrow and not at the attack, so the test waits until one is
    // set.
    Until([&] { return m->target.Get() != nullptr; }, 2.f);
    EXPECT_EQ(m->target.Get(), weak) << "the first of the two weakest";
    EXPECT_TRUE(Stopped(weak));
    Until([&] { return weak->hits.size() == 2; }, 5.f);
    ASSERT_EQ(weak->hits.size(), 2u);
    // d at 1.14 s of the rise clip, which starts 1 s in; 1.5 d when the 1 s throw ends.
    EXPECT_NEAR(weak->hits[0].time - start, 2.14f, 4 * Step);
    EXPECT_EQ(weak->hits[0].damage, IdleNum(80.f, 0));
    EXPECT_FLOAT_EQ(weak->hits[0].hop, 0.f);
    EXPECT_NEAR(weak->hits[1].time - weak->hits[0].time, 1.f, 2 * Step);
    EXPECT_EQ(weak->hits[1].damage, IdleNum(120.f, 0));
    EXPECT_FLOAT_EQ(weak->hits[1].hop, 0.5f);
    // The throw ends two to the right of the antlion, computed from its pose after the throw.
    const glm::vec3 thrown = m->transform()->position() + 2.f * m->transform()->right();
    EXPECT_NEAR(weak->transform()->position().x, thrown.x, 0.05f);
    EXPECT_NEAR(weak->transform()->position().z, thrown.z, 0.05f);
    EXPECT_FALSE(Stopped(weak));
    EXPECT_TRUE(equal->hits.empty());
    EXPECT_FALSE(m->isImmunity);
    EXPECT_FALSE(m->isAttacking);
    EXPECT_TRUE(m->m_Agent->enabled());
}

// With no victim the rise has nobody to throw, yet it still has to end the immunity and the attack
// and switch the agent on again.
TEST_F(Skills, AnAntlionWithNobodyToSeizeComesBackUpAndEndsItsLeap) {
    Ant* ant = AntAt({0.f, 0.f, 2.f});
    auto* m = Monster<AntlionEntity>(InsectType::Antlion, SkillOrigin);
    Skill(m, ant, 99);
    // Emptied after the attack has begun, so the ants are gone by the time the antlion looks for a
    // victim.
    mode->AntLst->clear();
    Seconds(2.5f);
    EXPECT_FALSE(m->isImmunity);
    EXPECT_FALSE(m->isAttacking);
    EXPECT_TRUE(m->m_Agent->enabled());
    EXPECT_GT(m->transform()->position().y, -0.1f);
}

TEST_F(Skills, AnAntlionKilledWhileImmuneLetsItsSeizedAntGo) {
    Ant* ant = AntAt({0.f, 0.f, 2.f});
    auto* m = Monster<AntlionEntity>(InsectType::Antlion, SkillOrigin);
    Skill(m, ant, 99);
    Until([&] { return m->target.Get() != nullptr; }, 2.f);
    ASSERT_TRUE(Stopped(ant));
    // The short form is needed here, since the full one does nothing to an immune antlion.
    m->ApplyDamage(IdleNum(5000.f, 0));
    EXPECT_FALSE(m->IsHealth());
    // Checked without running a frame: the release is part of the death itself.
    EXPECT_FALSE(Stopped(ant));
    EXPECT_EQ(ant->m_Agent->enabled(), m->agentEnable) << "the agent as it was when seized";
    // The two blows of the throw would fall about 2.1 and 3.1 seconds after the skill began, so
    // four more seconds cover both.
    Seconds(4.f);
    EXPECT_TRUE(ant->hits.empty()) << "the throw of a dead antlion hits nobody";
}

// ---- the seizes ----

TEST_F(Skills, TheOrchidMantisPullsItsTargetToItsClawsHoldsItAndBitesItOnce) {
    Ant* ant = AntAt({0.f, 0.f, 2.f});
    auto* m = Monster<Mantis02Entity>(InsectType::Mantis02, SkillOrigin);
    // The point at the claws is dereferenced below, so its absence has to stop the test here.
    ASSERT_TRUE(m && m->eatPoint.Get());
    const float start = engine::Time::time;
    Skill(m, ant, 10);
    Seconds(1.3f);
    // After 1.3 seconds the pull is finished and the ant hangs at the claws, with its agent off so
    // that it stays there.
    EXPECT_LT(glm::distance(ant->transform()->position(), m->eatPoint->position()), 0.05f);
    EXPECT_FALSE(ant->m_Agent->enabled());
    Until([&] { return !ant->hits.empty(); }, 5.f);
    ASSERT_EQ(ant->hits.size(), 1u);
    // The bite closes the hold four seconds after the attack began, and the attack ends with it.
    EXPECT_NEAR(ant->hits[0].time - start, 4.f, 2 * Step);
    EXPECT_FLOAT_EQ(ant->hits[0].hop, 0.5f);
    EXPECT_FALSE(m->isAttacking);
    Seconds(0.5f); // the hit's hop holds the agent off a moment
    EXPECT_TRUE(ant->m_Agent->enabled());
}

TEST_F(Skills, TheOrchidMantisBitesAnImmuneTargetAtOnceAndFreesItsHeldAntWhenItDies) {
    Ant* ant = AntAt({0.f, 0.f, 2.f});
    auto* m = Monster<Mantis02Entity>(InsectType::Mantis02, SkillOrigin);
    // Immunity has to be in place before the attack, which looks at the target when it chooses
    // between seizing and striking.
    MakeImmune(ant);
    Skill(m, ant, 10);
    EXPECT_TRUE(Trigger(m, "IsTgAttack"));
    ant->m_FightBuff->RemoveAllBuff();
    // No frame has run since the trigger was set. Taking it back now keeps the strike from
    // playing, as its blow would spoil the last check that the ant was never hit.
    m->m_Anim->ResetTrigger("IsTgAttack");
    Seconds(1.f);
    Skill(m, ant, 10);
    // Half a second in, the ant is held but the bite is still far off, so the death falls inside
    // the hold.
    Seconds(0.5f);
    ASSERT_FALSE(ant->m_Agent->enabled());
    m->ApplyDamage(ant->transform(), IdleNum(5000.f, 0), 0.f, false, false, FlyHpType::BigInsertAttackHp);
    EXPECT_TRUE(ant->m_Agent->enabled());
    EXPECT_FALSE(Stopped(ant));
    Seconds(4.f);
    EXPECT_TRUE(ant->hits.empty()) << "a dead mantis bites nobody";
}

TEST_F(Skills, TheDesertScorpionPinsOnlyAnAntCloseInFrontAndLetsItGoFourSecondsLater) {
    auto* m = Monster<Scorpion02Entity>(InsectType::Scorpion02, SkillOrigin);
    // At 2.5 ahead the ant is out of reach for the pin, so the skill falls back to a strike and
    // the ant keeps its agent.
    Ant* far = AntAt({0.f, 0.f, 2.5f});
    m->transform()->SetRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
    Skill(m, far, 10);
    EXPECT_TRUE(Trigger(m, "IsTgAttack")) << "too far: a strike";
    EXPECT_TRUE(far->m_Agent->enabled());
    // Lets that strike run out before the state is set up by hand for the second half.
    Seconds(2.f);

    // The seize itself, as the due skill calls it, on an ant the attack did not face.
    Ant* close = AntAt({1.9f, 0.f, -0.9f});
    m->m_Anim->ResetTrigger("IsTgAttack");
    // The strike carried it 2 forward.
    m->transform()->SetPose(SkillOrigin, glm::quat(1.f, 0.f, 0.f, 0.f));
    // The target and the attacking flag are set by hand because the attack that normally sets them
    // is bypassed.
    m->beAttacker = close;
    m->isAttacking = true;
    m->HitAttack(close);
    EXPECT_TRUE(Trigger(m, "IsTgJump")) << "behind and aside within the box: pinned";
    EXPECT_FALSE(close->m_Agent->enabled());
    const float start = engine::Time::time;
    Until([&] { return !close->hits.empty(); }, 7.f);
    ASSERT_EQ(close->hits.size(), 1u);
    // The hold begins 1.2 seconds after the pin and lasts four, so the blow that frees the ant
    // comes at 5.2 seconds.
    EXPECT_NEAR(close->hits[0].time - start, 1.2f + 4.f, 3 * Step);
    EXPECT_TRUE(close->m_Agent->enabled());
}

TEST_F(Skills, ADesertScorpionHiddenBeforeItsHoldBeginsFreesThePinnedAnt) {
    auto* m = Monster<Scorpion02Entity>(InsectType::Scorpion02, SkillOrigin);
    Ant* ant = AntAt({0.f, 0.f, 1.f});
    m->transform()->SetRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
    Skill(m, ant, 10);
    // The pin happens within the attack call. The scorpion is hidden right after it, before any
    // frame could start the hold.
    ASSERT_FALSE(ant->m_Agent->enabled());
    EntityExtension::HideEntity(*entities, m);
    Frames(2);
    EXPECT_TRUE(ant->m_Agent->enabled());
    EXPECT_FALSE(Stopped(ant));
}

// ---- flyers ----

TEST_F(Skills, TheDragonflysSeizingBlowIgnoresImmunityAndItEndsLevelOnItsHeading) {
    Ant* ant = AntAt({0.f, 0.f, 2.f});
    // Remembered before the skill, because the ant is attached to the dragonfly while it is
    // carried and has to return to this parent.
    engine::Transform* home = ant->transform()->parent();
    auto* m = Monster<DragonflyEntity>(InsectType::Dragonfly, SkillOrigin);
    MakeImmune(ant);
    Skill(m, ant, 99);
    // Read after the attack, which has already turned the dragonfly to its target. This is the
    // heading it must still have after landing.
    const glm::vec3 heading = m->transform()->euler();
    Seconds(0.4f);
    ASSERT_EQ(ant->hits.size(), 1u);
    // One and a half times the usual 80, and it lands although the ant is immune.
    EXPECT_EQ(ant->hits[0].damage, IdleNum(120.f, 0));
    EXPECT_EQ(ant->transform()->parent(), m->transform());
    Until([&] { return !m->isAttacking; }, 3.f);
    EXPECT_EQ(ant->transform()->parent(), home);
    EXPECT_EQ(ant->hits.size(), 1u) << "the blow round the landing spares the immune ant";
    const glm::vec3 e = m->transform()->euler();
    // A pitch of 360 is the same as 0, and adding 360 before taking the remainder folds both to 0.
    EXPECT_NEAR(std::fmod(e.x + 360.f, 360.f), 0.f, 0.5f);
    EXPECT_NEAR(e.y, heading.y, 0.5f);
}

struct SettleCase {
    InsectType type;
    // Height above the ground at which the dead flyer comes to rest.
    float rise;
};

class Settle : public MonsterTest, public ::testing::WithParamInterface<SettleCase> {};

TEST_P(Settle, AFlyerThatDiesInTheAirSettlesAboveItsShowHeightWithinHalfASecond) {
    auto* m = Monster(GetParam().type, SkillOrigin);
    // An agent left on would hold the flyer to the ground, and the height set below would not
    // last.
    if (auto* agent = m->m_Agent.Get()) agent->SetEnabled(false);
    // Without the death clip's knock-back, which moves the height of its own.
    m->m_Anim->SetEnabled(false);
    m->transform()->SetPosition({0.f, 3.f, 0.f});
    m->ApplyDamage(m->transform(), IdleNum(5000.f, 0), 0.f, false, false, FlyHpType::BigInsertAttackHp);
    // The settling takes at most half a second; the rest is a small margin.
    Seconds(0.55f);
    EXPECT_NEAR(m->transform()->position().y, GetParam().rise, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(Cases, Settle,
                         ::testing::Values(SettleCase{InsectType::Butterfly, 0.5f},
                                           SettleCase{InsectType::Dragonfly, 0.3f}));

// Each sweep lifts the butterfly. Two of them in a row must not stack their rises, so its height
// is checked only after the second.
TEST_F(Skills, TheButterflysRisesDoNotAddUpWhileItsAgentHoldsItToTheGround) {
    Ant* ant = AntAt({0.f, 0.f, 1.5f});
    auto* m = Monster<ButterflyEntity>(InsectType::Butterfly, SkillOrigin);
    for (int k = 0; k < 2; ++k) {
        Skill(m, ant, 10);
        Seconds(1.f);
    }
    EXPECT_LT(m->transform()->position().y, 1.6f);
    // One hit for each round shows that both sweeps really ran, and that the height above was not
    // measured after a skill that never happened.
    EXPECT_EQ(ant->hits.size(), 2u);
}

// ---- the web ball ----

TEST_F(Skills, AnAntBoundByTheWebBallIsBoundBeforeTheHitThatKillsIt) {
    // With a health of 10 the hit of the ball kills, which allows the order of binding and hit to
    // be read from what is left on the dead ant.
    Ant* ant = AntAt({0.f, 0.f, 3.f}, 10.f);
    auto* m = Monster<SpiderMEntity>(InsectType::Spider, SkillOrigin);
    Skill(m, ant, 99);
    Until([&] { return !ant->IsHealth(); }, 4.f);
    EXPECT_EQ(ant->deaths, 1);
    ASSERT_EQ(ant->hits.size(), 1u);
    EXPECT_TRUE(ant->hits[0].skill);
    // A dead unit takes no buff: the binding came first.
    EXPECT_FALSE(ant->m_FightBuff->GetBuffsByType(FightBuffType::TimeWebBinding).empty());
    // One effect is still listed after the hit, although the attack itself is already over.
    EXPECT_EQ(m->effectList.size(), 1u);
    EXPECT_FALSE(m->isAttacking);
}

TEST_F(Skills, TheEndOfAFightTakesAWebBallInFlightAway) {
    Ant* ant = AntAt({0.f, 0.f, 3.f});
    auto* m = Monster<SpiderMEntity>(InsectType::Spider, SkillOrigin);
    Skill(m, ant, 99);
    Until([&] { return !m->effectList.empty(); }, 2.f);
    // Two frames put the ball in flight. The fight ends before it arrives, so any hit later would
    // come from a ball that was not taken away.
    Frames(2);
    m->FightFinish(SceneType::None);
    Seconds(2.f);
    EXPECT_TRUE(ant->hits.empty());
    EXPECT_TRUE(m->effectList.empty());
}

// ---- volleys ----

TEST_F(Skills, TheVolleysFallWhereTheAntsStandAndADeathBetweenThemKeepsOnlyTheFirst) {
    Ant* ant = AntAt({4.f, 0.f, 4.f});
    auto* m = Monster<AlcimocorisEntity>(InsectType::Alcimocoris, SkillOrigin);
    const float start = engine::Time::time;
    m->m_Rage = 80.f;
    m->Attack(ant);
    // Both volleys, at 1.5 and 1.7 seconds, lie inside these two seconds, and the attack ends
    // within the second that follows.
    Seconds(2.f);
    ASSERT_EQ(ant->hits.size(), 2u);
    EXPECT_NEAR(ant->hits[0].time - start, 1.5f, 2 * Step);
    EXPECT_NEAR(ant->hits[1].time - start, 1.7f, 2 * Step);
    Seconds(1.f);
    EXPECT_FALSE(m->isAttacking);

    ant->hits.clear();
    m->preAttackType = AttackType::Attack;
    m->Attack(ant);
    // The death comes at 0.6 seconds, long before a volley lands, and still one hit arrives. So
    // the first is already on its way by then and falls without its owner, while the second has
    // not been released and never comes.
    Seconds(0.6f);
    m->ApplyDamage(ant->transform(), IdleNum(5000.f, 0), 0.f, false, false, FlyHpType::BigInsertAttackHp);
    Seconds(2.f);
    EXPECT_EQ(ant->hits.size(), 1u);
}

// ---- the scorpion ----

TEST_F(Skills, TheScorpionsSweepIsCarriedByItsEffectAndSparesTheAntsBehindIt) {
    Ant* ahead = AntAt({0.f, 0.f, 3.f});
    Ant* behind = AntAt({0.f, 0.f, -1.2f});
    auto* m = Monster<ScorpionEntity>(InsectType::Scorpion, SkillOrigin);
    Skill(m, ahead, 10);
    // Turned straight ahead after the attack, so that one ant is exactly in front of the scorpion
    // and the other exactly behind it.
    m->transform()->SetRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
    Until([&] { return !ahead->hits.empty(); }, 3.f);
    ASSERT_EQ(ahead->hits.size(), 1u);
    EXPECT_NE(ahead->hits[0].from, m->transform()) << "the effect is the attacker of record";
    EXPECT_FLOAT_EQ(ahead->hits[0].hop, 0.6f);
    Until([&] { return !m->isAttacking; }, 2.f);
    EXPECT_TRUE(behind->hits.empty());
    // The mark set by the hit has to be gone once the sweep is over, or later sweeps would pass
    // this ant by.
    EXPECT_FALSE(ahead->m_Damaging);
}

TEST_F(Skills, TheScorpionsLeapStrikesTwoAheadAfterEachBlowWithItsAgentOffUntilTheSecond) {
    Ant* ahead = AntAt({0.f, 0.f, 2.f});
    auto* m = Monster<ScorpionEntity>(InsectType::Scorpion, SkillOrigin);
    const float start = engine::Time::time;
    Skill(m, ahead, 99);
    m->transform()->SetRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
    // Off from the moment of the attack, and on again only once the second blow has struck.
    EXPECT_FALSE(m->m_Agent->enabled());
    // The leap clip's own start event closes in on the target.
    Seconds(0.5f);
    EXPECT_GT(m->transform()->position().z, 0.3f);
    Until([&] { return ahead->hits.size() == 2; }, 3.f);
    ASSERT_EQ(ahead->hits.size(), 2u);
    // Each blow lands 0.3 seconds after its mark in the clip: 0.55 + 0.3 = 0.85 for the first and
    // 1.15 + 0.3 = 1.45 for the second.
    EXPECT_NEAR(ahead->hits[0].time - start, 0.55f + 0.3f, 3 * Step);
    EXPECT_NEAR(ahead->hits[1].time - start, 1.15f + 0.3f, 3 * Step);
    EXPECT_TRUE(m->m_Agent->enabled());
}

// One skill whose reach is tested at its edge, with the draw and the rage that make the species
// choose it.
struct ReachCase {
    const char* name;
    InsectType type;
    int draw;
    float rage;
};

class Reach : public MonsterTest, public ::testing::WithParamInterface<ReachCase> {};

// The waterbug's bite reaches below the two body radii plus 1; the stick insect's ring
// below 3.5.
TEST_P(Reach, JustInsideIsHitAndTheEdgeIsSpared) {
    const ReachCase& c = GetParam();
    auto* m = Monster(c.type, SkillOrigin);
    // Stands far out of reach and only lends its body radius, which the edge of the bite depends
    // on and which must be known before the other ants are placed.
    Ant* probe = AntAt({0.f, 0.f, 30.f});
    const float edge = c.type == InsectType::Waterbug ? m->bodyRadius + probe->bodyRadius + 1.f : 3.5f;
    Ant* inside = AntAt({0.f, 0.f, edge - 0.01f});
    // Exactly on the edge and to the side, so it does not stand in line with the ant inside. For
    // the ring the two are 3.49 and 3.5 away.
    Ant* at = AntAt({edge, 0.f, 0.f});
    // One ring reaches both; the bite goes at each in turn.
    std::vector<Ant*> targets{inside};
    if (c.type == InsectType::Waterbug) targets.push_back(at);
    for (Ant* target : targets) {
        // Rage, last kind and pose are all changed by an attack, so each round puts them back; the
        // second bite would otherwise start from another place or not be a bite.
        m->m_Rage = c.rage;
        m->preAttackType = AttackType::Attack;
        m->transform()->SetPose(SkillOrigin, glm::quat(1.f, 0.f, 0.f, 0.f));
        Draw(c.draw);
        m->Attack(target);
        Seconds(1.5f);
    }
    EXPECT_EQ(inside->hits.size(), 1u) << c.name;
    EXPECT_TRUE(at->hits.empty()) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cases, Reach,
                         ::testing::Values(ReachCase{"bite", InsectType::Waterbug, 10, 40.f},
                                           ReachCase{"ring", InsectType::Stick, 10, 80.f}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- leaps onto the target ----

TEST_F(Skills, TheWaterbugLandsOnItsTargetAndOnItsLastPlaceWhenTheTargetIsGone) {
    // First a leap onto a living target, then one from the landing place onto an ant that vanishes
    // during the flight.
    Ant* ant = AntAt({0.f, 0.f, 4.f});
    auto* m = Monster<WaterbugEntity>(InsectType::Waterbug, SkillOrigin);
    Skill(m, ant, 99);
    Until([&] { return !m->isAttacking; }, 3.f);
    EXPECT_NEAR(m->transform()->position().z, 4.f, 0.05f);

    Ant* gone = AntAt({4.f, 0.f, 4.f});
    Skill(m, gone, 99);
    // The leap is under way by now, so the waterbug has to rely on the last place it knew.
    Seconds(0.3f);
    Destroy(gone);
    Until([&] { return !m->isAttacking; }, 3.f);
    EXPECT_NEAR(m->transform()->position().x, 4.f, 0.05f);
    EXPECT_NEAR(m->transform()->position().z, 4.f, 0.05f);
}

TEST_F(Skills, TheTrackingLeapEndsWhereItsWalkingTargetStandsOnTheLandingFrame) {
    Ant* ant = AntAt({0.f, 0.f, 4.f});
    Ant* spared = AntAt({-6.f, 0.f, 0.f});
    auto* m = Monster<GryllusEntity>(InsectType::Gryllus, SkillOrigin);
    Skill(m, ant, 99);
    glm::vec3 last{0.f};
    Until(
        [&] {
            // The ant takes a small step on every check, and its place is stored before the
            // landing is tested. The stored place is therefore the one from the landing frame;
            // testing first would leave it one step behind.
            ant->transform()->SetPosition(ant->transform()->position() + glm::vec3(0.02f, 0.f, 0.f));
            last = ant->transform()->position();
            return !m->isAttacking;
        },
        3.f);
    EXPECT_NEAR(m->transform()->position().x, last.x, 0.05f);
    EXPECT_NEAR(m->transform()->position().z, last.z, 0.05f);
    EXPECT_EQ(ant->hits.size(), 1u);
    EXPECT_TRUE(spared->hits.empty()) << "the cricket's landing spares 2.5 and more";

    // The same two ants serve again, so the hit on the spared one can only come from the longhorn.
    auto* longhorn = Monster<LongicornEntity>(InsectType::Longicorn, {10.f, 0.f, 0.f});
    Skill(longhorn, ant, 99);
    Until([&] { return !longhorn->isAttacking; }, 3.f);
    EXPECT_EQ(spared->hits.size(), 1u) << "the longhorn's landing reaches every ant";
}

TEST_F(Skills, AnActiasWhoseTargetIsGoneAtItsJumpRecovers) {
    Ant* ant = AntAt({0.f, 0.f, 2.f});
    auto* m = Monster<ActiasEntity>(InsectType::Actias, SkillOrigin);
    // No rage and no draw are needed: an actias leaps below the bar too.
    m->Attack(ant);
    Destroy(ant);
    // Called by hand in place of the clip's mark, with no frame run since the target was
    // destroyed. The recovery has to happen inside this call.
    m->JumpEvent("JumpEvent");
    EXPECT_FALSE(m->isAttacking);
    EXPECT_TRUE(m->m_Agent->enabled());
}

// ---- invaders ----

TEST_F(Skills, TheInvaderBasesNormalStrikeLandsAtItsMarkAndEndsTheAttack) {
    // At 1.9 the ant is close enough for a plain strike, and no rage is set, so no skill takes its
    // place.
    Ant* ant = AntAt({0.f, 0.f, 1.9f});
    auto* m = Monster(InsectType::Dragonfly, SkillOrigin, true);
    const float start = engine::Time::time;
    m->Attack(ant);
    Until([&] { return !m->isAttacking; }, 2.f);
    ASSERT_EQ(ant->hits.size(), 1u);
    EXPECT_NEAR(ant->hits[0].time - start, 1.03f, 3 * Step);
    EXPECT_FLOAT_EQ(ant->hits[0].hop, 1.5f);
    EXPECT_FALSE(ant->hits[0].skill);
}

TEST_F(Skills, TheWithdrawalReachesInvadersOnly) {
    // Gives the raid an ant to know of, but at 30 away it is out of reach of both monsters.
    AntAt({0.f, 0.f, 30.f});
    auto* boss = Monster(InsectType::Mantis, SkillOrigin);
    auto* raider = Monster(InsectType::Wasp, {5.f, 0.f, 0.f}, true);
    ASSERT_TRUE(boss && raider);
    // The test mode joins monsters with the fight tree; a raid keeps the invaders' own.
    raider->InsectBaseEntity::RefreshBehavior(std::string("Insect_Invade_Behavior"));
    // The tree of the raid finds its ants through this variable, so it is set before the tree is
    // enabled.
    raider->m_BehaviourTree->SetVariable("AllEnemy", mode->AntLst);
    raider->EnableBehavior();
    // Enabling may already have started the tree, so it is started only when it is not running.
    if (!raider->m_BehaviourTree->IsRunning()) raider->m_BehaviourTree->Start();
    // The tree has to have run before the withdrawal is fired, as the raider answers it through
    // its own behaviour.
    Frames(3);
    events->FireNow(nullptr, InvadeWithdrawEventArgs::Create());
    Frames(5);
    EXPECT_FALSE(raider->Available()) << "the raider left";
    EXPECT_TRUE(boss->Available());
    // The one monster left in the list is the boss, which received the same event and stayed.
    EXPECT_EQ(mode->EnemyLst->size(), 1u);
}

} // namespace
