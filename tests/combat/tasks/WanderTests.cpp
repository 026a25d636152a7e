// Units with nothing to fight: the nest stroll, the stroll round a start point, and a
// flock member steering toward the pointer.
#include "combat/FightTaskSupport.h"

#include <cmath>

#include "shell/scenes/PointMgr.h"
#include "combat/tasks/WanderTasks.h"
#include "engine/Camera.h"
#include "engine/Input.h"

using namespace combattest;
using Moru::InsectBaseEntity;

namespace {

// The tests read the spot a task has chosen from the destination of the unit's navigation agent.
class WanderTest : public FightTaskTest {
protected:
    // The nest anchors live under Map/Point/InsectNestPoint, one per nest ("point02" is nest 1).
    engine::GameObject* NestAnchor(const std::string& name, const glm::vec3& pos) {
        auto* map = engine::GameObject::Create("Map");
        auto* point = engine::GameObject::Create("Point", map);
        auto* nests = engine::GameObject::Create("InsectNestPoint", point);
        engine::GameObject::Create(name, nests)->transform()->SetPosition(pos);
        engine::GameObject::Create("PointMgr")->AddComponent<Moru::PointMgr>();
        return map;
    }
    engine::NavAgent* AgentOf(InsectBaseEntity* f) { return f->gameObject()->Get<engine::NavAgent>(); }
    static std::string WanderNode() { return R"({"type": "Wander"})"; }
};

TEST_F(WanderTest, AMonsterStrollsToSpotsRoundItsNestAnchorWithPausesBetween) {
    struct Case {
        const char* name;
        bool anchor;
        glm::vec3 centre;
    };
    // The order matters: the first case builds the map that the second one destroys.
    const Case cases[] = {{"nest 1's anchor", true, {20, 0, 20}},
                          {"no anchor: the origin", false, {0, 0, 0}}};
    engine::GameObject* map = nullptr;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.anchor) {
            map = NestAnchor("point02", c.centre);
        } else {
            engine::Destroy(map);
            Frames(1);
        }
        // Starting a unit off the centre on x and z tells the nest centre apart from the monster's
        // own position.
        InsectBaseEntity* monster = Show(FighterRow, c.centre + glm::vec3(1, 0, 1));
        monster->insectBaseData()->m_NestPosID = 1;
        auto* tree = RunTree(monster, WanderNode());
        auto* task = tree->FindTasks<Moru::Wander>().front();
        Frames(1);
        EXPECT_EQ(task->NestCentre(), c.centre);
        EXPECT_EQ(monster->GetAnimationInteger(), int(Moru::AnimConditionId::IdleId));
        // One frame has already run off the pause, so a drawn pause of 3 s may read 2.983 here.
        EXPECT_GE(task->Countdown(), 3.f - 1.f / 60.f - 1e-4f);
        EXPECT_LE(task->Countdown(), 6.f);

        int walks = 0;
        bool walking = false;
        float pauseStart = 0.f, t = 0.f;
        for (int frame = 0; frame < 60 * 60; ++frame) {
            Frames(1);
            t += 1.f / 60.f;
            const bool nowWalking = task->Countdown() < 0.f;
            // Countdown is negative while walking. Only the frame on which the state flips counts,
            // so a long walk adds one to walks and its spot is read once.
            if (nowWalking && !walking) {
                ++walks;
                const glm::vec3 spot = AgentOf(monster)->destination();
                EXPECT_LE(std::abs(spot.x - c.centre.x), 6.f + 1e-3f);
                EXPECT_LE(std::abs(spot.z - c.centre.z), 6.f + 1e-3f);
                EXPECT_EQ(monster->GetAnimationInteger(), int(Moru::AnimConditionId::RunId));
                // The first pause began before t started, so only pauses timed from the end of a
                // walk are checked.
                if (walks > 1) {
                    EXPECT_GE(t - pauseStart, 3.f - 0.05f);
                    EXPECT_LE(t - pauseStart, 6.f + 0.05f);
                }
            }
            if (!nowWalking && walking) {
                pauseStart = t;
                EXPECT_EQ(monster->GetAnimationInteger(), int(Moru::AnimConditionId::IdleId));
            }
            walking = nowWalking;
        }
        // Six starts fit in the 60 s even with the longest pauses: six of 6 s take 36 s and leave
        // 24 s for the five walks between them.
        EXPECT_GE(walks, 6);
        tree->Stop();
        EXPECT_FALSE(AgentOf(monster)->enabled()) << "leaving the task switches the agent off";
        engine::Destroy(monster->gameObject());
        Frames(1);
    }
}

// The game's wander tree on a boss of the nest: every spot lies within 6 units of the
// nest anchor on each axis, and after "BreakAwayEvent" it strolls on the same way.
TEST_F(WanderTest, TheGameWanderTreeStrollsRoundTheNestAndAgainAfterBreakingAway) {
    const glm::vec3 centre{20, 0, 20};
    NestAnchor("point02", centre);
    Moru::MonsterBaseEntity* monster = ShowMonster(centre + glm::vec3(1, 0, 1));
    ASSERT_NE(monster, nullptr);
    monster->m_IsBoss = true;
    monster->insectBaseData()->m_NestPosID = 1;
    auto* tree = Drive(monster, "Insect_Wander_Behavior", nullptr);
    engine::NavAgent* agent = AgentOf(monster);
    // Samples the destination frame by frame and keeps it when it differs from the last one kept.
    // The first sample goes in as it stands, so n entries show n - 1 changes of spot.
    auto spots = [&](int seconds) {
        std::vector<glm::vec3> seen;
        for (int frame = 0; frame < seconds * 60; ++frame) {
            Frames(1);
            const glm::vec3 d = agent->destination();
            if (seen.empty() || seen.back() != d) seen.push_back(d);
        }
        return seen;
    };
    auto within = [&](const std::vector<glm::vec3>& seen) {
        for (const glm::vec3& d : seen) {
            EXPECT_LE(std::abs(d.x - centre.x), 6.f + 1e-3f) << d.x;
            EXPECT_LE(std::abs(d.z - centre.z), 6.f + 1e-3f) << d.z;
        }
    };
    const auto before = spots(20);
    EXPECT_GE(before.size(), 3u) << "a stroll of several spots";
    within(before);
    // Sent while it walks: negative while walking, a fresh pause once the stroll begins anew.
    auto* wander = tree->FindTasks<Moru::Wander>().front();
    // 600 frames are 10 s, more than the longest pause of 6 s. The assertion after the loop
    // matters: during a pause the countdown could already be high enough to pass the check that
    // follows the event.
    for (int frame = 0; frame < 600 && wander->Countdown() >= 0.f; ++frame)
        Frames(1);
    ASSERT_LT(wander->Countdown(), 0.f);
    tree->Send("BreakAwayEvent", {1});
    Frames(2);
    EXPECT_GE(wander->Countdown(), 3.f - 2.f / 60.f - 1e-4f);
    const auto after = spots(20);
    EXPECT_GE(after.size(), 2u) << "it strolls on after breaking away";
    within(after);
}

TEST_F(WanderTest, WithNoSpotFarEnoughTheTenthIsTaken) {
    InsectBaseEntity* monster = Show(FighterRow, {0, 0, 0});
    auto* tree = RunTree(monster, WanderNode());
    // This frame runs before the script is installed, so the tree's own draws cannot use up the
    // scripted ones.
    Frames(1);
    auto* task = tree->FindTasks<Moru::Wander>().front();
    auto source = std::make_shared<engine::ScriptedRandom>();
    // A try takes two draws, x then z, and a draw r gives 12r - 6 round the origin, there being no
    // anchor: 0.5 gives 0, 0.6 gives 1.2 and 0.99 gives 5.88.
    for (int i = 0; i < 9; ++i) {
        source->Push(0.5); // the centre: 0 away, retried
        source->Push(0.5);
    }
    source->Push(0.6); // the tenth: 1.2 away, still too near, but taken
    source->Push(0.5);
    source->Push(0.99); // an eleventh try would land here
    source->Push(0.99);
    engine::Rng::SetSource(source);
    glm::vec3 spot = task->NewSpot();
    EXPECT_NEAR(spot.x, 1.2f, 1e-4f);
    EXPECT_NEAR(spot.z, 0.f, 1e-4f);
}

TEST_F(WanderTest, Wander02GetsANewSpotOnTimeEvenWhenBlocked) {
    InsectBaseEntity* unit = Show(FighterRow, {5, 0, 5});
    // A stuck agent does not arrive, so only the time limit can bring the next spot.
    engine::Navigation::SetScript(AgentOf(unit), {.stuck = true});
    auto* tree = RunTree(unit, R"({"type": "Wander02"})");
    Frames(1);
    auto* task = tree->FindTasks<Moru::Wander02>().front();
    glm::vec3 last = AgentOf(unit)->destination();
    int spots = 0;
    float since = 0.f;
    for (int frame = 0; frame < 60 * 60; ++frame) {
        Frames(1);
        since += 1.f / 60.f;
        glm::vec3 d = AgentOf(unit)->destination();
        if (d != last) {
            ++spots;
            EXPECT_LE(std::hypot(d.x - 5.f, d.z - 5.f), 3.f + 1e-3f) << "within range of the start";
            EXPECT_LE(since, 8.f + 0.05f);
            since = 0.f;
            last = d;
        }
    }
    EXPECT_EQ(task->StartPoint(), glm::vec3(5, 0, 5));
    // With at most 8 s between spots, 60 s hold seven full waits, 56 s in all.
    EXPECT_GE(spots, 7);
}

TEST_F(WanderTest, Wander02FacingStraightUpKeepsToItsStartPoint) {
    InsectBaseEntity* unit = Show(FighterRow, {5, 0, 5});
    // Pitched by -90 degrees, the forward axis has no x or z part, so it gives no heading on the
    // ground. With updateRotation off, the agent does not turn the unit out of this pose.
    unit->transform()->SetRotation(engine::Quat::Euler({-90, 0, 0}));
    auto* tree = RunTree(unit, R"({"type": "Wander02", "fields": {"updateRotation": false}})");
    // Nine seconds outlast the 8 s limit on a spot, so a later choice is covered as well as the
    // first.
    Frames(60 * 9);
    (void)tree;
    glm::vec3 d = AgentOf(unit)->destination();
    EXPECT_NEAR(d.x, 5.f, 1e-3f);
    EXPECT_NEAR(d.z, 5.f, 1e-3f);
}

class FlockTest : public FightTaskTest {};

TEST_F(FlockTest, AMemberClosesOnThePointerByItsForceAndWrapsAtTheBorder) {
    auto* camObj = engine::GameObject::Create("Main Camera");
    camObj->transform()->SetPosition({0, 0, -10});
    auto* cam = camObj->AddComponent<engine::Camera>();
    cam->isMain = true;
    // Projecting a world point puts the pointer over x = 20 whatever the screen size.
    engine::Input::Script().MouseMove(0, cam->WorldToScreen({20, 0, 0}));
    Frames(1);

    auto* member = engine::GameObject::Create("Bird")->AddComponent<Moru::FlockBehavior>();
    member->MoveSpeed = 0.1f;
    member->MaxForce = 0.05f;
    member->BorderVallue = 5.f;
    Frames(1);
    const glm::vec3 before = member->transform()->position();
    // Called by hand so that the two positions enclose a single step. It measures 0.05, the
    // MaxForce, not the 0.1 of MoveSpeed.
    member->run();
    const glm::vec3 after = member->transform()->position();
    EXPECT_NEAR(glm::distance(before, after), 0.05f, 1e-4f);
    EXPECT_GT(after.x, before.x) << "toward the pointer";
    EXPECT_NEAR(glm::dot(member->transform()->right(), glm::vec3(1, 0, 0)), 1.f, 1e-4f);

    // From 4.98 a step longer than 0.02 crosses the border at 5. The member lands on -5 itself:
    // the overshoot is dropped, where carrying over a step of 0.05 would give -4.97.
    member->transform()->SetPosition({5.f - 0.02f, 0, 0});
    member->run();
    EXPECT_NEAR(member->transform()->position().x, -5.f, 1e-4f) << "past the right edge: to the left one";
}

} // namespace
