// The fight trees' search, approach, condition and attack tasks, run in real trees on
// fixture fighters.
#include "combat/FightTaskSupport.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "combat/tasks/FightConditionTasks.h"
#include "combat/tasks/FightSearchTasks.h"
#include "combat/tasks/FightSeekTasks.h"
#include "shell/GameMgr.h"

using namespace combattest;
using Moru::InsectBaseEntity;

namespace {

// Distance over the ground, x and z; a difference in height does not count.
float Horizontal(const glm::vec3& a, const glm::vec3& b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// Degrees between two ground directions.
float AngleBetween(glm::vec3 a, glm::vec3 b) {
    // Height is dropped from both first, so a target above or below does not widen the angle. Each
    // must keep some length on the ground, because normalising a zero vector gives no usable
    // direction.
    a.y = b.y = 0.f;
    float c = glm::dot(glm::normalize(a), glm::normalize(b));
    // Rounding can leave the cosine of two parallel directions slightly above 1, where acos gives
    // NaN, so it is clamped first. The result lies between 0 and 180 and does not tell left from
    // right.
    return glm::degrees(std::acos(std::clamp(c, -1.f, 1.f)));
}

} // namespace

// Fixture for the search tasks. A test shows a searcher and some candidates, puts them in the
// tree's Enemies list, runs a frame and then reads Target and the candidates' m_IsATKNum counts.
// Done tells whether the task under test succeeded; it stays false both for a failure and for a
// task that is still running.
class FightSearchTest : public FightTaskTest {
protected:
    // Plain and Melee are separate because the melee-first search does not take a plain fighter
    // for melee, while it does take a nest monster.
    enum Kind { Plain, Melee, Ranged, Monster };

    InsectBaseEntity* ShowKind(Kind kind, const glm::vec3& pos) {
        switch (kind) {
        case Melee:
            return Show(MeleeHeroRow, pos);
        case Monster:
            return ShowMonster(pos);
        case Ranged:
            return Show(RangedHeroRow, pos);
        default:
            return Show(FighterRow, pos);
        }
    }
};

TEST_F(FightSearchTest, NearestEligibleCandidateIsPickedAndCounted) {
    struct Case {
        const char* name;
        // The three lists run in parallel, one entry per candidate, and expected is an index into
        // them. The counts are the values of m_IsATKNum before the search, and countsAfter the
        // values once it has picked.
        std::vector<Kind> kinds;
        std::vector<float> distances; // along x from the searcher
        std::vector<int> counts;
        bool firstShort;
        int limit;
        int expected;
        std::vector<int> countsAfter;
    };
    // The limit is inclusive: with a limit of 5, a candidate at 5 can still be picked and goes to
    // 6, which puts it out of reach for the next search. In the melee-first rows the kind outranks
    // the distance, so melee at 10 beats ranged at 2.
    const std::vector<Case> cases = {
        {"nearest of 4, 2, 3", {Plain, Plain, Plain}, {4, 2, 3}, {0, 0, 0}, false, 5, 1, {0, 1, 0}},
        {"a tie keeps the earlier", {Plain, Plain}, {2, 2}, {0, 0}, false, 5, 0, {1, 0}},
        {"a count equal to the limit is eligible", {Plain, Plain}, {1, 3}, {5, 0}, false, 5, 0, {6, 0}},
        {"a count over the limit is skipped", {Plain, Plain}, {1, 3}, {6, 0}, false, 5, 1, {6, 1}},
        {"melee first: far melee before near ranged", {Ranged, Melee}, {2, 10}, {0, 0}, true, 5, 1, {0, 1}},
        {"melee first without melee: nearest ranged", {Ranged, Ranged}, {6, 2}, {0, 0}, true, 5, 1, {0, 1}},
        {"no preference: the nearer ranged", {Ranged, Melee}, {2, 10}, {0, 0}, false, 5, 0, {1, 0}},
        {"a plain fighter is not melee", {Plain, Melee}, {2, 10}, {0, 0}, true, 5, 1, {0, 1}},
        {"a nest monster is melee", {Ranged, Monster}, {2, 10}, {0, 0}, true, 5, 1, {0, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        InsectBaseEntity* self = Show(FighterRow, {0, 0, 0});
        std::vector<InsectBaseEntity*> units;
        auto list = std::make_shared<platform::TransformList>();
        for (size_t i = 0; i < c.kinds.size(); ++i) {
            units.push_back(ShowKind(c.kinds[i], {c.distances[i], 0, float(i) * 0.f}));
            // Counts go in before the frame that runs the search, since they decide who is
            // eligible.
            units.back()->insectBaseData()->m_IsATKNum = c.counts[i];
            list->push_back(units.back()->transform());
        }
        auto* tree = RunTree(
            self, ThenMark(R"({"type": "SearchFightingObject", "fields": {"targets": {"var": "Enemies"},
            "target": {"var": "Target"}, "firstShort": )" +
                           std::string(c.firstShort ? "true" : "false") + R"(, "maxATKTargetNum": )" +
                           std::to_string(c.limit) + "}}"));
        tree->SetVariable("Enemies", list);
        Frames(1);
        EXPECT_TRUE(Done(tree));
        EXPECT_EQ(TargetOf(tree), units[c.expected]->transform());
        // All the counts are compared, not just the picked one, so a search that also counted a
        // candidate it passed over would fail here.
        for (size_t i = 0; i < units.size(); ++i)
            EXPECT_EQ(units[i]->insectBaseData()->m_IsATKNum, c.countsAfter[i]) << "unit " << i;
        tree->Stop();
        for (auto* u : units)
            u->insectBaseData()->m_IsATKNum = 100; // keeps later cases off these units
    }
}

TEST_F(FightSearchTest, EveryoneOverTheLimitStillGivesARandomCountedPick) {
    InsectBaseEntity* self = Show(FighterRow, {0, 0, 0});
    InsectBaseEntity* a = Show(FighterRow, {1, 0, 0});
    InsectBaseEntity* b = Show(FighterRow, {2, 0, 0});
    auto list = List({a, b});
    auto* tree = RunTree(self, R"({"type": "SearchFightingObject", "fields": {"targets": {"var": "Enemies"},
        "target": {"var": "Target"}, "maxATKTargetNum": 1}})");
    // With a limit of 1, a count of 2 rules both out from the first run, and counts go only up, so
    // no run finds an eligible unit.
    a->insectBaseData()->m_IsATKNum = 2;
    b->insectBaseData()->m_IsATKNum = 2;
    tree->SetVariable("Enemies", list);
    int picksOfB = 0;
    for (int run = 0; run < 40; ++run) {
        // The search ends once it has picked, so each new pick needs a restart and a frame.
        Restart(tree);
        Frames(1);
        picksOfB += TargetOf(tree) == b->transform();
    }
    // Both over the limit all along: each pick was random and counted.
    EXPECT_EQ(a->insectBaseData()->m_IsATKNum + b->insectBaseData()->m_IsATKNum, 4 + 40);
    // Both units must turn up among the picks. If the two are equally likely, 40 picks of the same
    // one have a chance of 2 in 2 to the power 40, so this does not fail by bad luck.
    EXPECT_GT(picksOfB, 0);
    EXPECT_LT(picksOfB, 40);
}

TEST_F(FightSearchTest, MissingEmptyAndGoneLists) {
    InsectBaseEntity* self = Show(FighterRow, {0, 0, 0});
    InsectBaseEntity* gone = Show(FighterRow, {1, 0, 0});
    InsectBaseEntity* kept = Show(FighterRow, {5, 0, 0});
    // The list is built while both units exist, and one is destroyed afterwards. Its entry stays
    // in the list but leads nowhere. That unit was the nearer one, at 1 against 5, so a search
    // that went by stale data would prefer it.
    auto withGone = List({gone, kept});
    engine::Destroy(gone->gameObject());
    Frames(1);

    for (const char* task : {"SearchFightingObject", "SearchRemotePriorityObject"}) {
        SCOPED_TRACE(task);
        // Set to running first, so the idle animation found after the failed search must come from
        // the task.
        self->PlayAnimationInteger(Moru::AnimConditionId::RunId);
        auto* tree = RunTree(
            self, ThenMark(std::string(R"({"type": ")") + task +
                           R"(", "fields": {"targets": {"var": "Enemies"}, "target": {"var": "Target"}}})"));
        Frames(1);
        EXPECT_FALSE(Done(tree)) << "no list";
        if (std::string(task) == "SearchFightingObject") {
            EXPECT_EQ(self->GetAnimationInteger(), int(Moru::AnimConditionId::IdleId));
        }

        // A list with no entries is a different case from a variable that holds no list, and both
        // must fail.
        tree->SetVariable("Enemies", std::make_shared<platform::TransformList>());
        Restart(tree);
        Frames(1);
        EXPECT_FALSE(Done(tree)) << "empty list";

        // Repeated because a pick may be random: a single run could miss the gone entry by luck.
        for (int run = 0; run < 10; ++run) {
            tree->SetVariable("Enemies", withGone);
            Restart(tree);
            Frames(1);
            EXPECT_TRUE(Done(tree));
            EXPECT_EQ(TargetOf(tree), kept->transform()) << "a gone entry is never picked";
        }
        tree->Stop();
    }
}

TEST_F(FightSearchTest, RemotePriorityCountsOnlyRangedPicks) {
    InsectBaseEntity* self = Show(FighterRow, {0, 0, 0});
    InsectBaseEntity* melee = Show(FighterRow, {1, 0, 0});
    InsectBaseEntity* ranged = Show(FighterRow, {9, 0, 0});
    // The row used here gives a plain fighter, so the ranged flag is set by hand. The ranged unit
    // is also the farther one, 9 against 1, so its pick cannot be explained by distance.
    ranged->insectBaseData()->m_IsRemote = true;
    auto list = List({melee, ranged});
    auto* tree =
        RunTree(self, R"({"type": "SearchRemotePriorityObject", "fields": {"targets": {"var": "Enemies"},
        "target": {"var": "Target"}, "maxATKTargetNum": 2}})");
    tree->SetVariable("Enemies", list);
    // With a limit of 2 the unit is picked at counts 0, 1 and 2 and ends at 3. A fourth search
    // finds it over the limit.
    for (int run = 0; run < 3; ++run) {
        Restart(tree);
        Frames(1);
        EXPECT_EQ(TargetOf(tree), ranged->transform()) << "the ranged one while under the limit";
    }
    EXPECT_EQ(ranged->insectBaseData()->m_IsATKNum, 3);
    // Now over the limit: any present unit, and no count moves.
    for (int run = 0; run < 20; ++run) {
        Restart(tree);
        Frames(1);
        EXPECT_NE(TargetOf(tree), nullptr);
    }
    // Twenty more picks went to one unit or the other, and both counts stand where they were: the
    // fallback of this task does not count, unlike the one in SearchFightingObject.
    EXPECT_EQ(ranged->insectBaseData()->m_IsATKNum, 3);
    EXPECT_EQ(melee->insectBaseData()->m_IsATKNum, 0);
}

TEST_F(FightSearchTest, InvadeRectangleTakesTheNearestStrictlyInside) {
    InsectBaseEntity* self = Show(FighterRow, {0, 0, 0});
    InsectBaseEntity* onEdge = Show(FighterRow, {2, 0, 5});   // on the left edge x = 2
    InsectBaseEntity* far = Show(FighterRow, {8, 0, 5});      // inside
    InsectBaseEntity* near = Show(FighterRow, {4, 3, 3});     // inside; height plays no part
    InsectBaseEntity* outside = Show(FighterRow, {3, 0, 12}); // beyond the far z edge
    InsectBaseEntity* before = Show(FighterRow, {50, 0, 50});
    const std::string node =
        ThenMark(R"({"type": "FindInvadeRectRange", "fields": {"targets": {"var": "Enemies"},
        "target": {"var": "Target"}, "rangeRect": [2, 2, 8, 8]}})");

    auto* tree = RunTree(self, node);
    // Target holds a unit from outside the list beforehand, so a success has to replace it and a
    // failure can be seen to keep it.
    tree->SetVariable("Target", engine::Ref<engine::Transform>(before->transform()));
    tree->SetVariable("Enemies", List({onEdge, far, near, outside}));
    Frames(1);
    EXPECT_TRUE(Done(tree));
    EXPECT_EQ(TargetOf(tree), near->transform());

    tree = RunTree(self, node);
    tree->SetVariable("Target", engine::Ref<engine::Transform>(before->transform()));
    // Only the unit on the edge and the one beyond it are left. The failure shows that a position
    // exactly on the edge is not inside.
    tree->SetVariable("Enemies", List({onEdge, outside}));
    Frames(1);
    EXPECT_FALSE(Done(tree));
    EXPECT_EQ(TargetOf(tree), before->transform()) << "a failed search leaves the target alone";
}

// ---- approach ----

class FightSeekTest : public FightTaskTest {
protected:
    engine::NavAgent* AgentOf(InsectBaseEntity* f) { return f->gameObject()->Get<engine::NavAgent>(); }
    // Runs the task on `self` against `enemy` for a frame and answers the agent's destination.
    glm::vec3 FirstDestination(InsectBaseEntity* self, InsectBaseEntity* enemy, const std::string& task,
                               const std::string& extra = "") {
        // The extra text is pasted in directly after the target field, so it has to start with its
        // own comma, as in the rangeRadiu case below.
        auto* tree = RunTree(self, ThenMark(R"({"type": ")" + task +
                                            R"(", "fields": {"target": {"var": "Target"})" + extra + "}}"));
        // A null enemy is passed on as an empty reference, which is how a test runs the task
        // without a target.
        tree->SetVariable("Target", engine::Ref<engine::Transform>(enemy ? enemy->transform() : nullptr));
        Frames(1);
        // The destination is read after a single frame, when the task has chosen it but the unit
        // has hardly moved, so it can be compared with the starting positions.
        return AgentOf(self)->destination();
    }
};

TEST_F(FightSeekTest, MeleeApproachPointsStopShortByTheRadii) {
    struct Case {
        const char* task;
        float enemyRadius;
        float shortBy;
    };
    const Case cases[] = {
        {"SeekShortSoldier", 0.32f, 1.472f}, // 2.3 x (0.32 + 0.32)
        {"SeekEnemy", 0.32f, 1.472f},
        {"SeekMonster", 0.5f, 0.82f}, // the plain sum
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.task);
        InsectBaseEntity* self = Show(FighterRow, {0, 0, 0});
        // A 6, 8, 10 triangle: the enemy stands exactly 10 from the unit, which keeps the sums
        // below simple.
        InsectBaseEntity* enemy = Show(FighterRow, {6, 0, 8});
        enemy->bodyRadius = c.enemyRadius;
        glm::vec3 dest = FirstDestination(self, enemy, c.task);
        EXPECT_NEAR(glm::distance(dest, enemy->transform()->position()), c.shortBy, 1e-3f);
        // The two distances add up to the full 10 only if the point lies on the straight line
        // between the units; a point off that line would give more.
        EXPECT_NEAR(glm::distance(dest, {0, 0, 0}) + c.shortBy, 10.f, 1e-3f) << "on the line from the unit";
        // Units of earlier cases stay in the scene, so their trees are stopped to keep them from
        // acting in the later ones.
        self->m_BehaviourTree->Stop();
    }
}

TEST_F(FightSeekTest, AFlyingMonsterHopsToItsEnemy) {
    Moru::MonsterBaseEntity* monster = ShowMonster({0, 0, 0});
    // The next line uses the pointer, so a monster that could not be made has to end the test
    // here.
    ASSERT_NE(monster, nullptr);
    monster->IsFly = true;
    InsectBaseEntity* enemy = Show(FighterRow, {6, 0, 0});
    auto* tree =
        RunTree(monster, ThenMark(R"({"type": "SeekMonster", "fields": {"target": {"var": "Target"}}})"));
    tree->SetVariable("Target", engine::Ref<engine::Transform>(enemy->transform()));
    // The target is set after the tree was made, so the restart makes the task begin with it in
    // place.
    Restart(tree);
    auto* task = tree->FindTasks<Moru::SeekMonster>().front();
    Frames(1);
    ASSERT_TRUE(task->IsFlying());
    EXPECT_NEAR(task->FlightTime(), 0.3f, 1e-5f);
    EXPECT_NEAR(task->FlightHeight(), 2.f, 1e-5f);
    // The numbers belong together: 2 x 2 / (0.3 x 0.3) gives a gravity of 44.44, and 44.44 x 0.3
    // gives a starting speed of 13.33. With these a body rises to a height of 2 in 0.3 s.
    EXPECT_NEAR(task->Gravity(), 44.44f, 0.01f);
    // 13.33 up at the start, less one frame of gravity.
    EXPECT_NEAR(task->UpSpeed(), 13.333f - 44.444f / 60.f, 0.01f);
    EXPECT_FALSE(monster->gameObject()->Get<engine::NavAgent>()->enabled()) << "a hop flies, the agent rests";
    float top = 0.f;
    int frames = 0;
    // The highest point is tracked on the way, as the monster may be down again when the task
    // ends. The cap of 120 frames, two seconds, stops the loop if the hop does not finish.
    while (!Done(tree) && frames < 120) {
        Frames(1);
        ++frames;
        top = std::max(top, monster->transform()->position().y);
    }
    EXPECT_TRUE(Done(tree));
    EXPECT_GT(top, 1.f) << "it rose on the way";
}

TEST_F(FightSeekTest, SeekEnemyStraightAboveGoesToTheEnemy) {
    InsectBaseEntity* self = Show(FighterRow, {3, 0, 3});
    InsectBaseEntity* enemy = Show(FighterRow, {3, 0, 3});
    // The agent is switched off before the enemy is lifted, so that it does not move the enemy
    // about on the ground again.
    enemy->gameObject()->Get<engine::NavAgent>()->SetEnabled(false);
    enemy->transform()->SetPosition({3, 4, 3});
    auto* tree = RunTree(self, R"({"type": "SeekEnemy", "fields": {"target": {"var": "Target"}}})");
    tree->SetVariable("Target", engine::Ref<engine::Transform>(enemy->transform()));
    auto* task = tree->FindTasks<Moru::SeekEnemy>().front();
    Frames(1);
    glm::vec3 p = task->ApproachPoint();
    // Over the ground the two stand on the same spot, so there is no direction in which to stop
    // short. The point is then the enemy's own position, including its height of 4.
    EXPECT_NEAR(p.x, 3.f, 1e-4f);
    EXPECT_NEAR(p.z, 3.f, 1e-4f);
    EXPECT_NEAR(p.y, 4.f, 1e-4f);
}

TEST_F(FightSeekTest, SeekEnemyWithoutAnEnemyGoesToItsPosition) {
    InsectBaseEntity* self = Show(FighterRow, {0, 0, 0});
    auto* tree = RunTree(self, R"({"type": "SeekEnemy", "fields": {"target": {"var": "Target"},
        "targetPosition": {"var": "Spot"}}})");
    // Target is left unset, so the task falls back on this position. It is used exactly, with no
    // radius taken off.
    tree->SetVariable("Spot", glm::vec3(7, 0, 2));
    Restart(tree);
    Frames(1);
    EXPECT_NEAR(glm::distance(AgentOf(self)->destination(), glm::vec3(7, 0, 2)), 0.f, 1e-4f);
}

TEST_F(FightSeekTest, RangedSoldierStandOffBands) {
    // No fight centre or area: inside the band it stays; outside it circles to the band.
    for (int run = 0; run < 10; ++run) {
        InsectBaseEntity* self = Show(FighterRow, {0, 0, 0});
        InsectBaseEntity* near = Show(FighterRow, {4, 0, 0});
        // The unit stands at the origin, so a destination of zero means its own place.
        EXPECT_NEAR(glm::length(FirstDestination(self, near, "SeekRemoteSoldier")), 0.f, 1e-4f)
            << "4 away: stays";
        self->m_BehaviourTree->Stop();

        InsectBaseEntity* far = Show(FighterRow, {8, 0, 0});
        glm::vec3 dest = FirstDestination(self, far, "SeekRemoteSoldier");
        float d = glm::distance(dest, far->transform()->position());
        // From 8 away the unit is sent to a spot between 3 and 5 from the enemy. The spot is
        // random, which is why the whole test runs ten times.
        EXPECT_GE(d, 3.f - 1e-4f);
        EXPECT_LE(d, 5.f + 1e-4f);
        // Measured at the enemy, between the line to the chosen spot and the line back to the
        // unit. At least 15 degrees means that the unit circles and does not simply walk straight
        // in.
        float around = AngleBetween(dest - far->transform()->position(),
                                    self->transform()->position() - far->transform()->position());
        EXPECT_GE(around, 15.f - 0.01f);
        EXPECT_LE(around, 180.f);
        self->m_BehaviourTree->Stop();
        for (auto* f : {self, near, far})
            engine::Destroy(f->gameObject());
        Frames(1);
    }
}

TEST_F(FightSeekTest, RangedSoldierWithACentreAndNoLeashAlwaysTakesAFreshSpot) {
    InsectBaseEntity* self = Show(FighterRow, {0, 0, 0});
    InsectBaseEntity* enemy = Show(FighterRow, {4, 0, 0});
    // The unit is 4 from its enemy, where the test above has it stay. The centre together with a
    // magenitude of 0 is what makes it move here.
    auto* tree = RunTree(self, R"({"type": "SeekRemoteSoldier", "fields": {"target": {"var": "Target"},
        "fightCenterPos": {"var": "Centre"}, "magenitude": 0}})");
    tree->SetVariable("Centre", glm::vec3(10, 0, 10));
    tree->SetVariable("Target", engine::Ref<engine::Transform>(enemy->transform()));
    Restart(tree);
    Frames(1);
    glm::vec3 dest = AgentOf(self)->destination();
    // By the 15 degree minimum of the test above, a fresh spot is at least 4 x sin 15, about 1.04,
    // from the unit, so 0.5 tells moving from staying without depending on the draw.
    EXPECT_GT(glm::length(dest), 0.5f) << "the unit stood inside the band and still moves";
    float d = glm::distance(dest, enemy->transform()->position());
    EXPECT_GE(d, 3.f - 1e-4f);
    EXPECT_LE(d, 5.f + 1e-4f);
}

TEST_F(FightSeekTest, AnApproachOutsideTheAreaHeadsBackToItsCentre) {
    struct Case {
        const char* task;
        float minFromCentre, maxFromCentre;
        bool backFlag; // the melee task walks a retreat found at its start as a plain approach
    };
    const Case cases[] = {{"SeekRemoteSoldier", 0.f, 2.f, true}, {"SeekShortSoldier", 1.f, 3.f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.task);
        // Area x 0..10, z 0..10; the enemy far outside it.
        InsectBaseEntity* self = Show(FighterRow, {8, 0, 5});
        InsectBaseEntity* enemy = Show(FighterRow, {30, 0, 5});
        auto* tree = RunTree(self, std::string(R"({"type": ")") + c.task +
                                       R"(", "fields": {"target": {"var": "Target"},
            "fightRect": {"var": "Area"}, "fightCenterPos": {"var": "Centre"}}})");
        // Centre is not set in this test. The (5, 0, 5) expected below is the middle of this area.
        tree->SetVariable("Area", platform::Rect{0, 0, 10, 10});
        tree->SetVariable("Target", engine::Ref<engine::Transform>(enemy->transform()));
        Restart(tree);
        Frames(1);
        glm::vec3 dest = AgentOf(self)->destination();
        float fromCentre = Horizontal(dest, {5, 0, 5});
        EXPECT_GE(fromCentre, c.minFromCentre - 1e-3f);
        EXPECT_LE(fromCentre, c.maxFromCentre + 1e-3f);
        if (std::string(c.task) == "SeekShortSoldier") {
            EXPECT_GT(dest.x, 5.f) << "short of the centre on the unit's side";
        } else {
            EXPECT_TRUE(tree->FindTasks<Moru::SeekRemoteSoldier>().front()->IsBack());
        }
        // Every later spot keeps to the area while the enemy stays outside it.
        float nearest = 1e9f;
        // Four seconds of walking. The first destination alone would not show whether a later one
        // leaves the area, so the position is checked on each frame, with 0.01 allowed for
        // rounding.
        for (int frame = 0; frame < 240; ++frame) {
            Frames(1);
            glm::vec3 p = self->transform()->position();
            EXPECT_TRUE(p.x >= -0.01f && p.x <= 10.01f && p.z >= -0.01f && p.z <= 10.01f)
                << p.x << ", " << p.z;
            nearest = std::min(nearest, Horizontal(p, {5, 0, 5}));
        }
        // The unit must really have come near the centre at some point and not just have been sent
        // there. The 0.25 allows for an agent that stops a little before its destination.
        EXPECT_LE(nearest, c.maxFromCentre + 0.25f);
        tree->Stop();
        for (auto* f : {self, enemy})
            engine::Destroy(f->gameObject());
        Frames(1);
    }
}

TEST_F(FightSeekTest, SeekRemoteEntityStepsInTowardTheEnemy) {
    InsectBaseEntity* self = Show(FighterRow, {0, 0, 0});
    InsectBaseEntity* enemy = Show(FighterRow, {20, 0, 0});
    auto* tree =
        RunTree(self, ThenMark(R"({"type": "SeekRemoteEntity", "fields": {"target": {"var": "Target"}}})"));
    tree->SetVariable("Target", engine::Ref<engine::Transform>(enemy->transform()));
    Restart(tree);
    auto* task = tree->FindTasks<Moru::SeekRemoteEntity>().front();
    // Holds the unit's position at the end of the previous frame. A step is measured from where
    // the unit stood when the step was chosen, so this is renewed at the bottom of the loop, after
    // the checks.
    glm::vec3 from = self->transform()->position();
    int steps = 0;
    for (int frame = 0; frame < 3000 && !Done(tree); ++frame) {
        Frames(1);
        // A changed count means that a new step was chosen in this frame; on other frames the
        // destination is an old one and is not checked again.
        if (task->StepCount() != steps) {
            glm::vec3 dest = AgentOf(self)->destination();
            float len = Horizontal(dest, from);
            // The first step is long, 3 to 5, and the later ones short, 0.6 to 1. Each may point
            // up to 18 degrees away from the enemy.
            if (steps == 0) {
                EXPECT_GE(len, 3.f - 1e-3f);
                EXPECT_LE(len, 5.f + 1e-3f);
            } else {
                EXPECT_GE(len, 0.6f - 1e-3f);
                EXPECT_LE(len, 1.f + 1e-3f);
            }
            EXPECT_LE(AngleBetween(dest - from, enemy->transform()->position() - from), 18.f + 0.01f);
            steps = task->StepCount();
        }
        from = self->transform()->position();
    }
    EXPECT_TRUE(Done(tree));
    // The unit has to close from 20 to about 5. The first step covers at most 5 and the later ones
    // at most 1 each, so the remaining 10 or so need about ten more steps.
    EXPECT_GT(steps, 10);
    EXPECT_LE(Horizontal(self->transform()->position(), enemy->transform()->position()), 5.f + 0.25f);
}

TEST_F(FightSeekTest, RangedTasksFaceTheEnemyBeforeSucceeding) {
    for (const char* task : {"SeekRemoteSoldier", "SeekDEFRemoteSoldier", "SeekRemoteEntity"}) {
        SCOPED_TRACE(task);
        InsectBaseEntity* self = Show(FighterRow, {0, 0, 0});
        InsectBaseEntity* enemy = Show(FighterRow, {0, 0, -4}); // behind the unit, inside the band
        auto* tree =
            RunTree(self, ThenMark(std::string(R"({"type": ")") + task +
                                   R"(", "fields": {"target": {"var": "Target"}, "angularSpeed": 90}})"));
        tree->SetVariable("Target", engine::Ref<engine::Transform>(enemy->transform()));
        Restart(tree);
        int frames = 0;
        // At 4 away the unit has no need to walk, so the time measured is that of the turn. The
        // lower bound of 100 frames catches a task that succeeds without waiting for it, and the
        // cap of 600 one that does not end.
        while (!Done(tree) && frames < 600) {
            Frames(1);
            ++frames;
        }
        ASSERT_TRUE(Done(tree));
        // Half a turn at 90 degrees a second: about two seconds.
        EXPECT_GE(frames, 100);
        glm::vec3 look = enemy->transform()->position() - self->transform()->position();
        // Compared with the positions at the end, not those at the start, so it would still hold
        // if the unit had moved.
        EXPECT_LT(AngleBetween(self->transform()->forward(), look), 0.5f);
        tree->Stop();
        for (auto* f : {self, enemy})
            engine::Destroy(f->gameObject());
        Frames(1);
    }
}

TEST_F(FightSeekTest, AnEnemyFallingRestartsTheRangedTree) {
    for (const char* task : {"SeekRemoteSoldier", "SeekRemoteEntity"}) {
        SCOPED_TRACE(task);
        InsectBaseEntity* self = Show(FighterRow, {0, 0, 0});
        InsectBaseEntity* enemy = Show(FighterRow, {30, 0, 0});
        auto* tree = RunTree(self, std::string(R"({"type": ")") + task +
                                       R"(", "fields": {"target": {"var": "Target"}}})");
        tree->SetVariable("Target", engine::Ref<engine::Transform>(enemy->transform()));
        Restart(tree);
        Frames(3);
        // The task is the tree's root, so the first node found is the task itself. It must be
        // under way at this point, or the restart below would prove nothing.
        auto* node = tree->FindTasks<platform::TreeNode>().front();
        EXPECT_TRUE(node->IsStarted());
        // As for a fighter that once switched its behaviour off: the restart still runs it.
        tree->startOnEnable = false;
        // Only the health state changes: the enemy object stays in the scene, so the restart comes
        // from the state and not from a lost target.
        enemy->insectBaseData()->m_healthState = Moru::HealthState::Die;
        const uint64_t before = tree->TickCount();
        Frames(1);
        // Restarted: the task runs again from the root, its earlier run ended.
        EXPECT_TRUE(tree->IsRunning());
        // Still running would also be true of a tree that had merely stopped ticking, so the count
        // has to have grown as well.
        EXPECT_GT(tree->TickCount(), before);
        tree->Stop();
        for (auto* f : {self, enemy})
            engine::Destroy(f->gameObject());
        Frames(1);
    }
}

TEST_F(FightSeekTest, RandomPositionWithoutATargetGoesToTheOriginAndFails) {
    // Away from the origin, so that a destination of zero cannot be mistaken for the unit staying
    // where it is.
    InsectBaseEntity* self = Show(FighterRow, {4, 0, 4});
    glm::vec3 dest = FirstDestination(self, nullptr, "SeekRandomPosition");
    EXPECT_NEAR(glm::length(dest), 0.f, 1e-4f);
    EXPECT_FALSE(Done(self->m_BehaviourTree.Get()));

    InsectBaseEntity* anchor = Show(FighterRow, {10, 0, 10});
    for (int run = 0; run < 10; ++run) {
        dest = FirstDestination(self, anchor, "SeekRandomPosition", R"(, "rangeRadiu": 2)");
        // The range is checked along each axis by itself, so a spot near a corner, up to 2.83 from
        // the anchor, is allowed. Ten runs sample the random choice.
        EXPECT_LE(std::abs(dest.x - 10.f), 2.f + 1e-4f);
        EXPECT_LE(std::abs(dest.z - 10.f), 2.f + 1e-4f);
    }
}

// ---- conditions, waits and the attack ----

class FightConditionTest : public FightTaskTest {};

TEST_F(FightConditionTest, HavaEnemyCountsEntriesGoneOrNot) {
    InsectBaseEntity* self = Show(FighterRow, {0, 0, 0});
    InsectBaseEntity* dead = Show(FighterRow, {1, 0, 0});
    // Built while the unit is alive, then the unit is destroyed, so the list keeps one entry that
    // no longer leads to anything.
    auto list = List({dead});
    engine::Destroy(dead->gameObject());
    Frames(1);
    const std::string node = ThenMark(R"({"type": "HavaEnemy", "fields": {"targets": {"var": "Enemies"}}})");
    struct Case {
        const char* name;
        platform::TransformListPtr list;
        bool done;
    };
    // The condition looks at whether the list has entries and not at whether they still exist, so
    // a list with one destroyed unit passes. Tasks that run after it have to cope with such
    // entries themselves.
    const Case cases[] = {{"unset", nullptr, false},
                          {"empty", std::make_shared<platform::TransformList>(), false},
                          {"one destroyed entry", list, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* tree = RunTree(self, node);
        tree->SetVariable("Enemies", c.list);
        Frames(1);
        EXPECT_EQ(Done(tree), c.done);
    }
}

TEST_F(FightConditionTest, AttackTypeAndGroupConditions) {
    InsectBaseEntity* self = Show(FighterRow, {0, 0, 0});
    self->SetInsectGroupType(Moru::InsectGroupType::DefAnt);
    struct Case {
        std::string node;
        bool done;
    };
    // Read once for all the cases, which holds because none of them makes the unit attack. The
    // value (next + 1) % 3 stays within 0 to 2 and differs from next, so it serves as the type
    // that must not match.
    const int next = int(self->GetNextAttackType());
    // One match in the list is enough, wherever it stands, and an empty list matches nothing. The
    // unit belongs to DefAnt, which the group condition knows as 2; with the field left out the
    // condition fails for this unit.
    const std::vector<Case> cases = {
        {R"({"type": "CheckAttackType", "fields": {"attackTypes": []}})", false},
        {R"({"type": "CheckAttackType", "fields": {"attackTypes": [)" + std::to_string(next) + "]}}", true},
        {R"({"type": "CheckAttackType", "fields": {"attackTypes": [)" + std::to_string((next + 1) % 3) +
             ", " + std::to_string(next) + "]}}",
         true},
        {R"({"type": "CheckAttackType", "fields": {"attackTypes": [)" + std::to_string((next + 1) % 3) +
             "]}}",
         false},
        {R"({"type": "CheckInsectGroupType", "fields": {"targetGroupType": 2}})", true},
        {R"({"type": "CheckInsectGroupType", "fields": {"targetGroupType": 1}})", false},
        {R"({"type": "CheckInsectGroupType"})", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.node);
        auto* tree = RunTree(self, ThenMark(c.node));
        Frames(1);
        EXPECT_EQ(Done(tree), c.done);
    }
}

TEST_F(FightConditionTest, EnterFightFollowsTheGameManager) {
    InsectBaseEntity* self = Show(FighterRow, {0, 0, 0});
    auto* game = engine::GameObject::Create("Game")->AddComponent<Moru::GameMgr>();
    for (bool can : {true, false}) {
        // The flag is changed on the same manager before each run, so the second pass shows that
        // the task reads it anew and keeps no earlier answer.
        game->isCanEnterFight = can;
        auto* tree = RunTree(self, ThenMark(R"({"type": "CheckEnterFight"})"));
        Frames(1);
        EXPECT_EQ(Done(tree), can);
    }
}

TEST_F(FightConditionTest, CheckNestIdParksUntilTheIdsMatch) {
    InsectBaseEntity* self = Show(FighterRow, {0, 0, 0});
    InsectBaseEntity* watched = Show(FighterRow, {1, 0, 0});
    watched->insectBaseData()->m_NestPosID = 2;
    auto* tree = RunTree(self, ThenMark(R"({"type": "CheckNestId", "fields": {"NestId": {"var": "Nest"},
        "targetUnit": {"var": "Target"}}})"));
    tree->SetVariable("Nest", 3);
    tree->SetVariable("Target", engine::Ref<engine::Transform>(watched->transform()));
    // Ten frames with 2 against 3. Done being false does not tell waiting from failing, so the
    // check that the task is still started settles it.
    Frames(10);
    EXPECT_FALSE(Done(tree));
    EXPECT_TRUE(tree->FindTasks<Moru::CheckNestId>().front()->IsStarted()) << "running, not failed";
    // Changed while the task waits, with no restart: it has to look at the unit's id again on its
    // own, and finishes within the next frame.
    watched->insectBaseData()->m_NestPosID = 3;
    Frames(1);
    EXPECT_TRUE(Done(tree));
}

// Counts the attacks it is asked for; the attack ends after a few frames.
class AttackCountingFighter : public FixtureFighterT<AttackCountingFighter, Moru::InsectBaseEntity> {
public:
    std::vector<InsectBaseEntity*> attacked;
    int framesLeft = 0;
    // Records the target and raises isAttacking, the state that WaitAttack waits on, without
    // dealing any damage. Attacking again before the end would set the count back to 5.
    void Attack(InsectBaseEntity* target) override {
        attacked.push_back(target);
        isAttacking = true;
        framesLeft = 5;
    }
    void OnUpdate(float e, float r) override {
        FixtureFighterT::OnUpdate(e, r);
        // The count goes down by one per update and the flag falls on the update that reaches 0.
        // After that the first test keeps the count from going negative.
        if (framesLeft > 0 && --framesLeft == 0) isAttacking = false;
    }
};

class FightAttackTest : public FightConditionTest {
protected:
    // Links the row added below to the Show calls in the tests, so it must differ from the other
    // row numbers in use.
    static constexpr int CountingRow = 503;
    void SetUp() override {
        FightConditionTest::SetUp();
        // The row names its logic class by text, so the class has to be registered under exactly
        // that name before a test shows the unit.
        Moru::EntityExtension::RegisterLogic<AttackCountingFighter>("AttackCountingFighter");
    }
    std::vector<std::string> ExtraEntityRows() const override {
        // Starts from the rows of the base fixture and appends to them, because these tests also
        // need the ordinary fighter as an enemy.
        auto rows = FightTaskTest::ExtraEntityRows();
        rows.push_back(
            Row(CountingRow, {"Fighter", "Monster", "Monster", "AttackCountingFighter", "230", "1"}));
        return rows;
    }
};

TEST_F(FightAttackTest, AttackThenWaitHoldsTheSequenceUntilTheBlowIsDealt) {
    auto* self = Show<AttackCountingFighter>(CountingRow, {0, 0, 0});
    InsectBaseEntity* enemy = Show(FighterRow, {1, 0, 0});
    auto* tree = RunTree(self, ThenMark(R"({"type": "Sequence", "children": [
        {"type": "Attack", "fields": {"targetUnit": {"var": "Target"}}}, {"type": "WaitAttack"}]})"));
    tree->SetVariable("Target", engine::Ref<engine::Transform>(enemy->transform()));
    // Two frames are enough for the attack to be asked for, but fewer than the five updates it
    // lasts, so the wait must still hold the sequence.
    Frames(2);
    // Ends the test if nothing was recorded, since the next line reads the first entry.
    ASSERT_EQ(self->attacked.size(), 1u);
    EXPECT_EQ(self->attacked[0], enemy);
    EXPECT_FALSE(Done(tree));
    // Eight frames in all, past the end of the attack. The count is checked again below because a
    // sequence that began again from its first child while waiting would have attacked twice.
    Frames(6);
    EXPECT_TRUE(Done(tree));
    EXPECT_EQ(self->attacked.size(), 1u);
}

TEST_F(FightAttackTest, AttackWithoutATargetAndWaitsWithoutAnAttackSucceed) {
    auto* self = Show<AttackCountingFighter>(CountingRow, {0, 0, 0});
    // Target is not set and no attack is going on, so each of the three tasks has nothing to do.
    // All must succeed within a frame, or a tree that uses them would hang or break off here.
    for (const char* node : {R"({"type": "Attack", "fields": {"targetUnit": {"var": "Target"}}})",
                             R"({"type": "WaitAttack"})", R"({"type": "WaitHitTime"})"}) {
        SCOPED_TRACE(node);
        auto* tree = RunTree(self, ThenMark(node));
        Frames(1);
        EXPECT_TRUE(Done(tree));
    }
    // The attack task succeeded without calling the fighter's Attack, so a missing target does not
    // reach it as a null pointer.
    EXPECT_TRUE(self->attacked.empty());
}
