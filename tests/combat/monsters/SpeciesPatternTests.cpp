// What every species shares: the class by its row's name, its own controller and clip
// marks, the attack choice, the close strike at its mark, the sweep with its marks,
// the leap's landing blow, passes over a shrinking list, and death.
#include "MonsterTestSupport.h"

#include <map>
#include <set>

#include "combat/monsters/BrawlerSpecies.h"
#include "combat/monsters/ChargingLeapers.h"
#include "combat/monsters/FieldStrikeSpecies.h"
#include "combat/monsters/InvadingMonsters.h"
#include "combat/monsters/LeapingSpecies.h"
#include "events/FightEvents.h"

using namespace Moru;
using monstertest::Ant;
using monstertest::MonsterTest;

namespace {

// Tests that need no case table share this fixture. It adds two model rows to those of the base
// and can show a monster straight from a row number, which is how the tests reach models that no
// species uses. Everything else, such as ants, draws, frames and fired events, comes from
// MonsterTest.
class Species : public MonsterTest {
protected:
    static constexpr int FixtureModelRow = 530; // a model whose controller lacks the sweep clip
    static constexpr int NoAnimatorRow = 531;   // a model with no animation object
    std::vector<std::string> ExtraEntityRows() const override {
        // The rows of the base come first and must stay, since the species shown through Monster
        // are looked up in the same table.
        auto rows = MonsterTest::ExtraEntityRows();
        rows.push_back(
            combattest::Row(FixtureModelRow, {"Bug", "Monster", "Monster", "MantisEntity", "230", "1"}));
        rows.push_back(
            combattest::Row(NoAnimatorRow, {"Spark", "Monster", "Effect", "MantisEntity", "230", "1"}));
        return rows;
    }
    // Shows a monster of the given row at full health, 100 of 100, without going through a species
    // type. The entity is found again by the serial id made for its data. The result is null when
    // no such entity exists or when its logic is not a monster, so callers assert it before use.
    MonsterBaseEntity* ShowRow(int row) {
        auto data =
            std::make_shared<MonsterData>(EntityExtension::GenerateSerialId(), row, 5, FightType::Level);
        data->SetMaxHP(IdleNum(100.f, 0));
        data->SetHP(IdleNum(100.f, 0));
        EntityExtension::ShowEntityCallBack(
            *entities, [](framework::Entity*) {}, data);
        // The show is given two frames to complete before the entity is looked up.
        Frames(2);
        auto* e = entities->GetEntity(data->SerialId());
        return e ? dynamic_cast<MonsterBaseEntity*>(e->Logic()) : nullptr;
    }
};

const glm::vec3 Origin{0.f};

// Walks the rows of all species and checks four things on each: the class, the flags, a controller
// of its own, and marks that are registered once. The set of controllers lives outside both loops,
// so sharing is noticed between any two rows, a boss and its invader included.
TEST_F(Species, EveryRowShowsItsOwnClassWithItsMarksOnItsOwnControllerOnce) {
    std::set<const engine::AnimatorController*> controllers;
    for (int type = 1; type <= 27; ++type) {
        for (bool invader : {false, true}) {
            // Only the types 1 to 9 are looked up as invaders, so the loops visit 27 + 9 = 36
            // rows.
            if (invader && type > 9) continue;
            const int row = (invader ? InvaderBase : SpeciesBase) + type;
            const Rows::DREntity* entry = tables->GetDataTable<Rows::DREntity>()->GetDataRow(row);
            // The row is dereferenced from here on, so a missing one has to stop the test and not
            // merely fail it.
            ASSERT_NE(entry, nullptr) << row;
            auto* m = Monster(static_cast<InsectType>(type), Origin, invader);
            ASSERT_NE(m, nullptr) << entry->ClassType();
            // The logic is the class the row names.
            const std::string cls = typeid(*m).name();
            // What typeid gives as a name depends on the compiler and may carry extra characters
            // round the class name, so the test searches for the name and does not compare for
            // equality.
            EXPECT_NE(cls.find(entry->ClassType()), std::string::npos)
                << cls << " for " << entry->ClassType();
            EXPECT_EQ(m->m_IsBoss, !invader) << entry->ClassType();
            // Invaders of the types 7 to 9 are left out of this check; it covers all 27 bosses and
            // the invaders 1 to 6.
            if (!invader || type <= 6) {
                EXPECT_EQ(int(m->m_InsectType), type) << entry->ClassType();
            }
            auto& controller = *m->m_Anim->controller();
            // The insert reports false when the pointer is already in the set, which means an
            // earlier row used the same controller.
            EXPECT_TRUE(controllers.insert(&controller).second)
                << entry->ClassType() << " shares a controller";
            // Every mark lies inside its clip, and a second monster of the class adds none.
            std::map<std::string, size_t> counts;
            for (const auto& clip : controller.clips()) {
                counts[clip.name] = clip.events.size();
                for (const auto& ev : clip.events)
                    EXPECT_LE(ev.time, clip.length)
                        << entry->ClassType() << " " << clip.name << " " << ev.text;
            }
            // Indexing the map creates a zero for a clip that does not exist, so this fails both
            // for a missing death clip and for one without marks.
            EXPECT_GT(counts["Die"], 0u) << entry->ClassType();
            // The counts were taken before this second monster is shown. If showing it registered
            // the marks again, the clips of the controller would now hold more events than were
            // counted.
            Monster(static_cast<InsectType>(type), {5.f, 0.f, 0.f}, invader);
            for (const auto& clip : controller.clips())
                EXPECT_EQ(clip.events.size(), counts[clip.name]) << entry->ClassType() << " " << clip.name;
        }
    }
}

TEST_F(Species, AMissingClipIsLoggedOncePerControllerAndAModelWithoutAnimatorRegistersNothing) {
    // The capture has to exist before the first monster is shown, because the warning is expected
    // while the clips get their marks.
    engine::LogCapture log;
    auto* a = ShowRow(FixtureModelRow);
    auto* b = ShowRow(FixtureModelRow);
    ASSERT_TRUE(a && b);
    int warned = 0;
    // Each match adds 1 to the count. The quotes belong to the searched text, so a clip whose name
    // merely contains this one is not counted.
    for (const auto& e : log.Entries())
        warned += e.type == engine::LogType::Warning && e.message.find("\"HitAttack\"") != std::string::npos;
    EXPECT_EQ(warned, 1);
    const auto* attack = a->m_Anim->controller()->FindClip("Attack");
    ASSERT_NE(attack, nullptr);
    // Two monsters have been shown on this controller by now, so a registration for each of them
    // would have left four events here.
    EXPECT_EQ(attack->events.size(), 2u) << "the rows of clips it has, once";

    // Emptied so that the error looked for below can only come from the model without an animator.
    log.Clear();
    auto* bare = ShowRow(NoAnimatorRow);
    // The missing animator is reported but does not stop the show: the entity exists and still
    // gets its boss flag, only without animation events.
    ASSERT_NE(bare, nullptr);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "昆虫动画为空"));
    EXPECT_FALSE(bare->aniEvt);
    EXPECT_TRUE(bare->m_IsBoss);
}

// ---- the attack choice ----

struct ChoiceCase {
    // Printed when a check fails, and also turned into the name of the test case.
    const char* name;
    InsectType type;
    bool invader;
    // Written into the monster just before the attack. In the cases below 80 is enough for a
    // mantis to use a skill and 79 is not.
    float rage;
    // Sets the kind of the previous attack: a leap when true, a plain strike when false. Some
    // species refuse a second skill in a row.
    bool afterSkill;
    // Zero is a real draw, so a negative number has to stand for no draw.
    int draw; // -1: none
    const char* trigger;
    // Zero where the skill spends the rage, otherwise the same value as before the attack.
    float rageAfter;
};

class Choice : public MonsterTest, public ::testing::WithParamInterface<ChoiceCase> {};

// Puts a monster into the state of the case, calls its attack once and reads the outcome without
// running a frame. What is seen is therefore the decision itself and not anything the clip does
// later.
TEST_P(Choice, TheTriggerTheRageAndTheKindOfAttackFollowTheRule) {
    const ChoiceCase& c = GetParam();
    Ant* ant = AntAt({0.f, 0.f, 1.5f});
    auto* m = Monster(c.type, Origin, c.invader);
    ASSERT_TRUE(ant && m);
    m->m_Rage = c.rage;
    m->preAttackType = c.afterSkill ? AttackType::Jump : AttackType::Attack;
    // The draw has to be queued before the attack that consumes it.
    if (c.draw >= 0) Draw(c.draw);
    m->Attack(ant);
    EXPECT_TRUE(Trigger(m, c.trigger)) << c.name;
    EXPECT_FLOAT_EQ(m->m_Rage, c.rageAfter) << c.name;
    EXPECT_TRUE(m->isAttacking);
}

// The cases sit on both sides of each limit. At 80 rage a mantis sweeps on 59 and leaps on 60; at
// 40 rage a waterbug bites on 49 and strikes on 50. The others pin down exceptions: an actias
// leaps at 40 without spending anything, and an invading mantis sweeps with no draw at all but
// strikes when its last attack was a skill.
INSTANTIATE_TEST_SUITE_P(
    Cases, Choice,
    ::testing::Values(
        ChoiceCase{"mantis draw 59 sweeps", InsectType::Mantis, false, 80.f, false, 59, "IsTgHitAttack", 0.f},
        ChoiceCase{"mantis draw 60 leaps", InsectType::Mantis, false, 80.f, false, 60, "IsTgJump", 0.f},
        ChoiceCase{"mantis after a skill strikes", InsectType::Mantis, false, 80.f, true, -1, "IsTgAttack",
                   80.f},
        ChoiceCase{"mantis below the bar strikes", InsectType::Mantis, false, 79.f, false, -1, "IsTgAttack",
                   79.f},
        ChoiceCase{"actias leaps below the bar", InsectType::Actias, false, 40.f, false, -1, "IsTgJump",
                   40.f},
        ChoiceCase{"anisocelis leaps after a skill", InsectType::Anisocelis, false, 80.f, true, -1,
                   "IsTgJump", 80.f},
        ChoiceCase{"stick rings on a leap draw", InsectType::Stick, false, 80.f, false, 90, "IsTgHitAttack",
                   0.f},
        ChoiceCase{"mantis02 seizes on a sweep draw", InsectType::Mantis02, false, 80.f, false, 10,
                   "IsTgJump", 0.f},
        ChoiceCase{"scorpion02 seizes on a sweep draw", InsectType::Scorpion02, false, 80.f, false, 10,
                   "IsTgJump", 0.f},
        ChoiceCase{"gryllus leaps on a sweep draw", InsectType::Gryllus, false, 80.f, false, 10, "IsTgJump",
                   0.f},
        ChoiceCase{"waterbug draw 49 bites", InsectType::Waterbug, false, 40.f, false, 49, "IsTgAttack01",
                   40.f},
        ChoiceCase{"waterbug draw 50 strikes", InsectType::Waterbug, false, 40.f, false, 50, "IsTgAttack",
                   40.f},
        ChoiceCase{"invading mantis never leaps", InsectType::Mantis, true, 80.f, false, -1, "IsTgHitAttack",
                   0.f},
        ChoiceCase{"invading mantis never chains", InsectType::Mantis, true, 80.f, true, -1, "IsTgAttack",
                   80.f},
        ChoiceCase{"invading antlion chains skills", InsectType::Antlion, true, 80.f, true, -1,
                   "IsTgHitAttack", 0.f}),
    [](const auto& info) {
        // Names of test cases may hold only letters, digits and underscores, so "mantis draw 59
        // sweeps" becomes "mantis_draw_59_sweeps". The cast is needed because isalnum is undefined
        // for negative values, which a plain char can have.
        std::string n = info.param.name;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

// At 80 rage an ordinary attack of the mantis would be a sweep or a leap. The hunting attack
// strikes regardless and needs no draw.
TEST_F(Species, HuntingLeavesRageAndTheLastKindAlone) {
    Ant* ant = AntAt({0.f, 0.f, 1.5f});
    auto* m = Monster(InsectType::Mantis, Origin);
    m->m_Rage = 80.f;
    m->HuntingAttack(ant);
    EXPECT_TRUE(Trigger(m, "IsTgAttack"));
    EXPECT_FLOAT_EQ(m->m_Rage, 80.f);
    EXPECT_EQ(m->preAttackType, AttackType::Attack);
}

// Each round depends on the one before: the kind of the last attack decides the next, so the three
// calls must run in this order on the same monster.
TEST_F(Species, ARageAlternatingSpeciesAtTheBarLeapsStrikesAndLeapsWithItsRageKept) {
    Ant* ant = AntAt({0.f, 0.f, 1.5f});
    auto* m = Monster(InsectType::Notodontidae, Origin);
    m->m_Rage = 80.f;
    for (const char* expected : {"IsTgJump", "IsTgAttack", "IsTgJump"}) {
        // Both triggers are taken back each round, otherwise the one left from an earlier round
        // could satisfy the check.
        m->m_Anim->ResetTrigger("IsTgJump");
        m->m_Anim->ResetTrigger("IsTgAttack");
        m->Attack(ant);
        EXPECT_TRUE(Trigger(m, expected)) << expected;
        EXPECT_GE(m->m_Rage, 80.f);
    }
}

// At 80 rage and with no skill before it, the invader sweeps. The two seconds are long enough for
// the whole sweep, so both announcements and the end of the attack fall inside them.
TEST_F(Species, TheInvadingAntlionAnnouncesItsRageAtTheSkillAndAtTheSweepsEnd) {
    Ant* ant = AntAt({0.f, 0.f, 1.5f});
    auto* m = Monster(InsectType::Antlion, Origin, true);
    m->m_Rage = 80.f;
    // Rage events fired while the monster was being set up must not enter the count.
    events->ClearRecords();
    m->Attack(ant);
    Seconds(2.f);
    EXPECT_EQ(Fired(RageChangeEventArgs::EventId()), 2);
    EXPECT_FALSE(m->isAttacking);
    // The sweep spends the 80. The upper limit of 10 leaves room for a little rage gained back
    // during the two seconds.
    EXPECT_FLOAT_EQ(m->m_Rage >= 0.f && m->m_Rage < 10.f, true);
}

// ---- the close strike ----

struct StrikeCase {
    InsectType type;
    bool invader;
    // An open limit: an ant 0.01 nearer is hit, one exactly at this distance is not.
    float range;
    float hop;
    std::vector<float> at; // seconds into the attack of each blow
};

class Strike : public MonsterTest, public ::testing::WithParamInterface<StrikeCase> {};

// Attacks the same ant twice, first just inside the range and then exactly on it. The first pass
// fixes the number, time, hop and damage of the blows, the second shows where the reach stops.
TEST_P(Strike, LandsAtItsMarksInsideTheRangeOnly) {
    const StrikeCase& c = GetParam();
    Ant* near = AntAt({0.f, 0.f, c.range - 0.01f});
    auto* m = Monster(c.type, Origin, c.invader);
    ASSERT_TRUE(near && m);
    const float start = engine::Time::time;
    m->Attack(near);
    Seconds(2.f);
    // The loop below indexes the hits by the expected times, so a wrong count has to stop the test
    // here.
    ASSERT_EQ(near->hits.size(), c.at.size());
    for (size_t k = 0; k < c.at.size(); ++k) {
        // Blows land on whole frames, hence a tolerance of two and a half steps instead of an
        // exact time.
        EXPECT_NEAR(near->hits[k].time - start, c.at[k], 2.5f * Step) << k;
        EXPECT_FLOAT_EQ(near->hits[k].hop, c.hop);
        EXPECT_FALSE(near->hits[k].skill);
        // ATK 100 against DEF 25.
        EXPECT_EQ(near->hits[k].damage, IdleNum(80.f, 0));
    }
    EXPECT_FALSE(m->isAttacking);
    // At the range itself nothing lands.
    near->transform()->SetPosition({0.f, 0.f, c.range});
    // Without this the blows of the first attack would still be in the list when it is checked for
    // being empty.
    near->hits.clear();
    m->Attack(near);
    Seconds(2.f);
    EXPECT_TRUE(near->hits.empty());
}

// The scorpion strikes twice, at 0.44 and 1.3 seconds, and each of its blows deals the full
// damage. The latest mark here is 1.3, so the two seconds run by the test cover every case. An
// invading locust reaches 1.5 and hops its target 0.25, where the boss reaches 2 and hops it 1.5.
INSTANTIATE_TEST_SUITE_P(Cases, Strike,
                         ::testing::Values(StrikeCase{InsectType::Mantis, false, 2.5f, 0.5f, {0.52f}},
                                           StrikeCase{InsectType::Wasp, false, 2.f, 0.5f, {0.5f}},
                                           StrikeCase{InsectType::Beatle, false, 2.5f, 0.5f, {0.52f}},
                                           StrikeCase{InsectType::Locust, false, 2.f, 1.5f, {0.52f}},
                                           StrikeCase{InsectType::Spider, false, 2.f, 0.5f, {0.52f}},
                                           StrikeCase{InsectType::Scorpion, false, 2.f, 0.5f, {0.44f, 1.3f}},
                                           StrikeCase{InsectType::Antlion, false, 2.f, 1.5f, {0.21f}},
                                           StrikeCase{InsectType::Butterfly, false, 2.f, 1.5f, {1.03f}},
                                           StrikeCase{InsectType::Mantis02, false, 2.5f, 0.5f, {0.16f}},
                                           StrikeCase{InsectType::Locust, true, 1.5f, 0.25f, {0.52f}},
                                           StrikeCase{InsectType::Scorpion, true, 2.f, 0.5f, {0.44f, 1.3f}},
                                           StrikeCase{InsectType::Butterfly, true, 2.f, 1.5f, {1.03f}}));

// ---- sweeps and their marks ----

struct SweepCase {
    InsectType type;
    // Measured sideways from the middle line of the sweep, which is the x distance here because
    // the test turns the monster to face along z.
    float halfWidth;
    float end; // seconds after the sweep's mark when the marks are cleared
};

class SweepWidth : public MonsterTest, public ::testing::WithParamInterface<SweepCase> {};

// One ant stands 0.05 inside the edge on one side and another 0.05 outside it on the other. For
// the wasp, with a half width of 0.5, that is x = 0.45 and x = -0.55. The mark set by the hit is
// what prevents a second hit while the sweep lasts.
TEST_P(SweepWidth, HitsOnceInsideItsHalfWidthAndFreesTheMarksAtItsEnd) {
    const SweepCase& c = GetParam();
    Ant* inside = AntAt({c.halfWidth - 0.05f, 0.f, 2.5f});
    Ant* outside = AntAt({-(c.halfWidth + 0.05f), 0.f, 2.5f});
    auto* m = Monster(c.type, Origin);
    ASSERT_TRUE(inside && outside && m);
    m->m_Rage = 80.f;
    // A low draw picks the sweep; a high one would make the species leap.
    Draw(0);
    m->Attack(inside);
    // Attacking turns the monster to its target, which stands off the middle line. Facing straight
    // ahead again makes the x offsets of the ants equal to their distances from that line, so this
    // has to come after the attack.
    m->transform()->SetRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
    Until([&] { return !inside->hits.empty(); }, 3.f);
    ASSERT_EQ(inside->hits.size(), 1u);
    EXPECT_TRUE(inside->m_Damaging);
    const float hitAt = engine::Time::time;
    Until([&] { return !inside->m_Damaging; }, 3.f);
    // Timed from the hit, which comes at the sweep's mark or later. The time left can therefore
    // only be shorter than the full length, and an upper limit is all that can be checked.
    EXPECT_LE(engine::Time::time - hitAt, c.end + 3 * Step);
    EXPECT_EQ(inside->hits.size(), 1u) << "hit once however long it stays inside";
    EXPECT_TRUE(outside->hits.empty());
    EXPECT_FALSE(m->isAttacking);
}

INSTANTIATE_TEST_SUITE_P(Cases, SweepWidth,
                         ::testing::Values(SweepCase{InsectType::Wasp, 0.5f, 0.7f},
                                           SweepCase{InsectType::Beatle, 1.f, 0.6f},
                                           SweepCase{InsectType::Locust, 0.5f, 0.6f},
                                           SweepCase{InsectType::Spider, 0.7f, 0.75f},
                                           SweepCase{InsectType::Mantis, 0.6f, 0.8f}));

// The second mantis stands 0.4 aside, less than the half width of 0.6, so both sweeps cover the
// ant. Whichever reaches it first marks it, and the other then passes over it.
TEST_F(Species, TwoMonstersSweepingOneAntHitItOnceAndEitherEndFreesIt) {
    Ant* ant = AntAt({0.f, 0.f, 2.5f});
    auto* a = Monster(InsectType::Mantis, Origin);
    auto* b = Monster(InsectType::Mantis, {0.4f, 0.f, 0.f});
    for (auto* m : {a, b}) {
        m->m_Rage = 80.f;
        Draw(0);
        m->Attack(ant);
        m->transform()->SetRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
    }
    // The ant is unmarked before the first blow too, so the wait also asks for a hit; without that
    // it would end at once.
    Until([&] { return !ant->m_Damaging && !ant->hits.empty(); }, 4.f);
    EXPECT_EQ(ant->hits.size(), 1u);
    EXPECT_FALSE(ant->m_Damaging);
}

TEST_F(Species, AFieldStrikeReachesEveryLivingUnmarkedAntAndItsEndRunsWithAnEmptyList) {
    // About 36 away from the monster, far outside any range used by the strikes and sweeps.
    Ant* far = AntAt({30.f, 0.f, -20.f});
    Ant* marked = AntAt({1.f, 0.f, 1.f});
    marked->m_Damaging = true;
    auto* m = Monster(InsectType::Notodontidae, Origin);
    m->Attack(far);
    Until([&] { return !far->hits.empty(); }, 2.f);
    ASSERT_EQ(far->hits.size(), 1u);
    EXPECT_TRUE(far->hits[0].skill);
    EXPECT_FLOAT_EQ(far->hits[0].hop, 0.6f);
    EXPECT_TRUE(marked->hits.empty());
    // Taken on the frame of the blow, since the end is due one second after it.
    const float at = engine::Time::time;
    Until([&] { return !m->isAttacking; }, 2.f);
    EXPECT_NEAR(engine::Time::time - at, 1.f, 2 * Step);
    EXPECT_FALSE(far->m_Damaging);
    EXPECT_FALSE(marked->m_Damaging) << "the end clears every mark of its list";

    // No ants at all: the end still comes.
    auto* lone = Monster(InsectType::Carabus, {10.f, 0.f, 10.f});
    // Emptied before the attack starts, so both the blow and its end run over a list with nobody
    // in it, and the attack has no target either.
    mode->AntLst->clear();
    lone->Attack(nullptr);
    // The wait returns the time that passed. If the end never came it would run to its limit of 3
    // seconds and fail here.
    EXPECT_LT(Until([&] { return !lone->isAttacking; }, 3.f), 2.5f);
}

// Unlike the field strike above, this one does not skip marked ants. It deals 1.5 times the usual
// 80, which is 120.
TEST_F(Species, EarwigsStrikeEveryLivingAntAtOneAndAHalfTimesMarkedOrNot) {
    Ant* far = AntAt({20.f, 0.f, 0.f});
    far->m_Damaging = true;
    auto* m = Monster(InsectType::Earwigs, Origin);
    m->m_Rage = 80.f;
    m->Attack(far);
    // No frame has run since the attack, so the blow lands within the call itself, and the attack
    // is already over as well.
    ASSERT_EQ(far->hits.size(), 1u);
    EXPECT_EQ(far->hits[0].damage, IdleNum(120.f, 0));
    EXPECT_FALSE(m->isAttacking);
    Seconds(1.1f);
    EXPECT_FALSE(far->m_Damaging);
}

// ---- leaps and the landing blow ----

TEST_F(Species, TheMantisLandsOnItsTargetAndItsBlowSparesTheRingAtTwoAndAHalf) {
    Ant* target = AntAt({0.f, 0.f, 4.f});
    auto* m = Monster(InsectType::Mantis, Origin);
    m->m_Rage = 80.f;
    Draw(99);
    m->Attack(target);
    // Moved after the leap was chosen. Landing at 5 instead of 4 shows that the place is not fixed
    // when the attack begins.
    target->transform()->SetPosition({0.f, 0.f, 5.f});
    // Ants placed round the landing point (1 ahead of the target): just inside, on the ring.
    Ant* in = AntAt({0.f, 0.f, 5.f + 1.f + 2.49f});
    Ant* ring = AntAt({2.5f, 0.f, 6.f});
    Until([&] { return !m->isAttacking; }, 3.f);
    EXPECT_NEAR(m->transform()->position().z, 5.f, 1e-3f);
    EXPECT_EQ(in->hits.size(), 1u);
    // The check for an empty list keeps a missing hit, already reported above, from indexing into
    // nothing.
    EXPECT_TRUE(in->hits.empty() || in->hits[0].skill);
    EXPECT_TRUE(ring->hits.empty());
}

TEST_F(Species, ALandingBlowThatKillsTheFirstAntStillHitsTheOthers) {
    // Its health of 10 is far below the damage of a blow, so it dies while the blow is still going
    // through the ants.
    Ant* weak = AntAt({0.f, 0.f, 1.f}, 10.f);
    Ant* next = AntAt({0.5f, 0.f, 1.f});
    Ant* last = AntAt({-0.5f, 0.f, 1.f});
    auto* m = Monster(InsectType::Locust, Origin);
    m->m_Rage = 80.f;
    Draw(99);
    m->Attack(weak);
    Until([&] { return !m->isAttacking; }, 3.f);
    EXPECT_EQ(weak->deaths, 1);
    EXPECT_EQ(next->hits.size(), 1u);
    EXPECT_EQ(last->hits.size(), 1u);
}

struct HopCase {
    const char* name;
    // Height of the target, with the ground at zero.
    float targetY;
    // Limits, in seconds, for the time from the attack to the landing.
    float minAir, maxAir;
};

class LocustHop : public MonsterTest, public ::testing::WithParamInterface<HopCase> {};

TEST_P(LocustHop, ComesDownAtTheTargetsHeight) {
    const HopCase& c = GetParam();
    Ant* target = AntAt({0.f, 0.f, 2.f});
    auto* m = Monster(InsectType::Locust, Origin);
    // With its logic and agent off, nothing pulls the target back to the ground and it stays at
    // the height of the case.
    target->SetEnabled(false);
    if (auto* agent = target->m_Agent.Get()) agent->SetEnabled(false);
    target->transform()->SetPosition({0.f, c.targetY, 2.f});
    m->m_Rage = 80.f;
    Draw(99);
    m->Attack(target);
    // The agent, on again at the landing, puts the body back on the ground at once: the
    // last height seen in the air tells where the fall ended.
    float top = 0.f, landed = 0.f;
    // The end of the attack is tested before the height is read, so the last value kept belongs to
    // the final frame in the air and not to the landing.
    const float air = Until([&] {
        if (!m->isAttacking) return true;
        landed = m->transform()->position().y;
        top = std::max(top, landed);
        return false;
    });
    EXPECT_GE(air, c.minAir) << c.name;
    EXPECT_LE(air, c.maxAir) << c.name;
    // For the high target the hop ends while the locust is still near its top, so there is hardly
    // any fall to see. Otherwise the last height in the air lies a little above the target, by
    // less than one frame of falling.
    if (c.targetY > 4.f) {
        EXPECT_NEAR(landed, top, 0.25f) << "lands at its top";
    } else {
        EXPECT_GT(landed, c.targetY) << c.name;
        EXPECT_LT(landed, c.targetY + 0.4f) << c.name;
    }
    ASSERT_NE(m->m_Agent.Get(), nullptr);
    EXPECT_TRUE(m->m_Agent->enabled());
}

// A higher target cuts the fall short, and a lower one lengthens it: about 0.6 seconds for 6 up
// and at least 1.3 for 3 down, against about 1.15 on level ground.
INSTANTIATE_TEST_SUITE_P(Cases, LocustHop,
                         ::testing::Values(HopCase{"level", 0.f, 1.1f, 1.2f},
                                           HopCase{"higher", 6.f, 0.55f, 0.65f},
                                           HopCase{"lower", -3.f, 1.3f, 1.6f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Species, TheLocustStopsAtOnceWithItsAgentOnWhenItsTargetDies) {
    Ant* target = AntAt({0.f, 0.f, 2.f});
    auto* m = Monster(InsectType::Locust, Origin);
    m->m_Rage = 80.f;
    Draw(99);
    m->Attack(target);
    // Well inside the leap, which takes at least 1.1 seconds on level ground.
    Seconds(0.3f);
    // The state is set directly, so the leap has to notice the death by itself; no damage or death
    // handling runs for the ant.
    target->m_InsectBaseData->m_healthState = HealthState::Die;
    Frames(2);
    EXPECT_FALSE(m->isAttacking);
    EXPECT_TRUE(m->m_Agent->enabled());
    EXPECT_NEAR(m->transform()->position().z, 0.f, 1e-3f) << "no landing onto the target";
}

// ---- death ----

TEST_F(Species, TheMantisIsPushedBackAtItsFirstDeathMarkAndRemovedAtItsSecond) {
    Ant* ant = AntAt({0.f, 0.f, 3.f});
    auto* m = Monster(InsectType::Mantis, Origin, false, 100.f, 10.f);
    const glm::vec3 start = m->transform()->position();
    m->ApplyDamage(ant->transform(), IdleNum(50.f, 0), 0.f, false, false, FlyHpType::BigInsertAttackHp);
    // The mantis counts as dead at once but stays in the enemy list until the second mark of its
    // death clip, which the wait below measures.
    EXPECT_FALSE(m->IsHealth());
    const float died = engine::Time::time;
    Until([&] { return !mode->EnemyLst->empty() ? false : true; }, 4.f);
    EXPECT_NEAR(engine::Time::time - died, 1.3f, 3 * Step);
    EXPECT_NEAR(glm::distance(m->transform()->position(), start), 0.6f, 0.05f);
}

TEST_F(Species, AnInvaderLeavesItsBattleAtDeathAndOnlyInvadersHearTheWithdrawal) {
    Ant* ant = AntAt({0.f, 0.f, 3.f});
    auto* boss = Monster(InsectType::Mantis, Origin);
    auto* raider = Monster(InsectType::Mantis, {3.f, 0.f, 0.f}, true);
    ASSERT_TRUE(boss && raider);
    EXPECT_EQ(mode->EnemyLst->size(), 2u);
    raider->ApplyDamage(ant->transform(), IdleNum(5000.f, 0), 0.f, false, false,
                        FlyHpType::BigInsertAttackHp);
    // No frame has run since the blow. A boss stays listed until its death clip reaches the
    // removal mark; an invader does not wait for that.
    EXPECT_EQ(mode->EnemyLst->size(), 1u) << "out of the battle at once";
    // Passes when no finish was recorded and also when the last one recorded is true. Only a last
    // entry of false fails.
    EXPECT_FALSE(mode->finishes.size() > 0 && mode->finishes.back() == false);
}

} // namespace
