/*
 * Walks agents over flat rectangular areas and checks their position, path state and remaining
 * distance frame by frame. A destination set on an agent stays pending until the navigation phase
 * resolves it, and the agent moves in that same phase. A helper component sets destinations from
 * inside the frame, because the order of phases decides what a caller sees: updates run before
 * navigation, late updates and tweens after it. The fixture supplies one area around the origin
 * and one agent on it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Navigation.h"
#include "engine/Runtime.h"
#include "engine/SceneDocument.h"
#include "engine/Time.h"
#include "engine/Transform.h"

using namespace engine;

namespace {

// Seconds per frame. At the fixture's speed of 2 an agent covers 0.2 a frame, the figure behind
// the frame counts and distances below.
constexpr float kNavStep = 0.1f;

// A flat walkable rectangle centred on the point: size is its full extent along x and z, and
// centre.y is the height agents stand at. {0, 0, 0} with {40, 40} spans -20 to 20 both ways.
GameObject* Area(glm::vec3 centre, glm::vec2 size) {
    GameObject* o = GameObject::Create("area");
    o->transform()->SetPosition(centre);
    o->AddComponent<NavArea>()->SetSize(size);
    return o;
}

// Sets a destination from OnUpdate (phase 5) and notes what the agent reports in
// OnLateUpdate (phase 9) of the same frame.
class Walker : public ComponentT<Walker> {
public:
    // Must be set before the first frame, since OnLateUpdate reads it every frame whether or not a
    // destination is sent.
    NavAgent* agent = nullptr;
    bool sendAt = false;
    glm::vec3 target{0.f};
    bool pendingBefore = false, pendingAfter = false;
    float remainingBefore = -1.f;
    void OnUpdate() override {
        if (!sendAt) return;
        // Cleared first so that one request sends one destination; later frames leave the agent's
        // path alone.
        sendAt = false;
        agent->SetDestination(target);
        pendingBefore = agent->pathPending();
        remainingBefore = agent->remainingDistance();
    }
    void OnLateUpdate() override { pendingAfter = agent->pathPending(); }
};

class Nav : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterEngineTypes();
        // The area comes before the agent, so the agent finds a surface under it as soon as it is
        // added.
        Area({0, 0, 0}, {40, 40});
        body = GameObject::Create("ant");
        agent = body->AddComponent<NavAgent>();
        agent->speed = 2.f;
        walker = body->AddComponent<Walker>();
        walker->agent = agent;
    }
    // Sends the target from inside a frame and runs that frame, so on return the path is resolved
    // and the agent has already walked one step. Frame counts after a Go are one short of the
    // whole walk.
    void Go(glm::vec3 target) {
        walker->target = target;
        walker->sendAt = true;
        rt.Step(kNavStep);
    }
    Runtime rt;
    GameObject* body = nullptr;
    NavAgent* agent = nullptr;
    Walker* walker = nullptr;
};

} // namespace

TEST_F(Nav, ReachesDestinationReportingRemainingDistance) {
    EXPECT_TRUE(agent->IsActive());
    EXPECT_FALSE(agent->hasPath());
    // Without a path the distance reads 0, the same as on arrival, so 0 alone does not prove that
    // the agent got there; ask hasPath and pathPending as well.
    EXPECT_EQ(agent->remainingDistance(), 0.f);

    Go({6, 0, 8}); // 10 away
    EXPECT_TRUE(walker->pendingBefore);
    EXPECT_FALSE(walker->pendingAfter) << "a destination set before navigation resolves in the same frame";
    EXPECT_TRUE(agent->hasPath());
    EXPECT_NEAR(agent->remainingDistance(), 10.f - 0.2f, 1e-4f) << "moved speed x dt in that frame";
    EXPECT_NEAR(glm::length(agent->velocity()), 2.f, 1e-4f);
    // The direction is (0.6, 0, 0.8), so a step of 0.2 gives (0.12, 0, 0.16).
    EXPECT_NEAR(glm::distance(body->transform()->position(), glm::vec3(0.12f, 0, 0.16f)), 0.f, 1e-4f);

    // The 9.8 left takes 49 frames. The spare ones show that the agent stops on the point and does
    // not overshoot it.
    rt.RunFrames(60, kNavStep);
    EXPECT_NEAR(glm::distance(body->transform()->position(), glm::vec3(6, 0, 8)), 0.f, 1e-4f);
    EXPECT_TRUE(agent->hasPath()) << "the path is kept after arrival";
    EXPECT_NEAR(agent->remainingDistance(), 0.f, 1e-4f);
    EXPECT_EQ(agent->velocity(), glm::vec3(0.f));
    EXPECT_EQ(agent->destination(), glm::vec3(6, 0, 8));
    // Facing the way it walked (forward +z, turned toward +x).
    EXPECT_NEAR(glm::dot(body->transform()->forward(), glm::vec3(0.6f, 0, 0.8f)), 1.f, 1e-3f);
}

TEST_F(Nav, NewDestinationKeepsOldRemainingUntilResolved) {
    Go({0, 0, 10});
    rt.RunFrames(100, kNavStep);
    ASSERT_NEAR(agent->remainingDistance(), 0.f, 1e-4f);

    // Set outside the frame: resolved in the next navigation phase.
    agent->SetDestination({0, 0, -10});
    EXPECT_TRUE(agent->pathPending());
    EXPECT_NEAR(agent->remainingDistance(), 0.f, 1e-4f) << "still the arrived path's value";
    rt.Step(kNavStep);
    EXPECT_FALSE(agent->pathPending());
    EXPECT_NEAR(agent->remainingDistance(), 20.f - 0.2f, 1e-4f);

    agent->SetDestination({0, 0, -10});
    EXPECT_FALSE(agent->pathPending()) << "the same destination again changes nothing";
}

TEST_F(Nav, StoppingDistanceStopFlagAndTimeScale) {
    agent->stoppingDistance = 1.f;
    Go({10, 0, 0});
    rt.RunFrames(80, kNavStep);
    // It stops 1 short of x 10, and the remaining distance still counts to the destination itself,
    // so it ends at 1 and not at 0.
    EXPECT_NEAR(body->transform()->position().x, 9.f, 1e-4f);
    EXPECT_NEAR(agent->remainingDistance(), 1.f, 1e-4f);

    Go({-10, 0, 0});
    // The flag holds the agent in place but keeps its path, so clearing it lets the walk go on
    // with no new destination.
    agent->isStopped = true;
    float x = body->transform()->position().x;
    rt.RunFrames(5, kNavStep);
    EXPECT_EQ(body->transform()->position().x, x);
    EXPECT_TRUE(agent->hasPath());
    agent->isStopped = false;
    Time::timeScale = 0.f;
    rt.RunFrames(5, kNavStep);
    EXPECT_EQ(body->transform()->position().x, x) << "agents stand still at time scale 0";
    Time::timeScale = 1.f;
    rt.Step(kNavStep);
    EXPECT_NEAR(body->transform()->position().x, x - 0.2f, 1e-4f);
}

TEST_F(Nav, ScriptedBackEnd) {
    struct Case {
        const char* name;
        // In order: find no path, find one but never move, and how many frames the path stays
        // pending.
        NavScript script;
        int framesPending;
        bool hasPath;
        bool moves;
    };
    const std::vector<Case> cases = {
        {"no path", {true, false, 0}, 0, false, false},
        {"stuck", {false, true, 0}, 0, true, false},
        {"path after 3 frames", {false, false, 3}, 3, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Back to the origin for each case, so that x above 0 can only come from this case's own
        // walk.
        agent->Warp({0, 0, 0});
        Navigation::SetScript(agent, c.script);
        agent->SetDestination({5, 0, 0});
        for (int i = 0; i < c.framesPending; ++i) {
            rt.Step(kNavStep);
            EXPECT_TRUE(agent->pathPending());
        }
        // The step after the pending ones resolves the path, and a free agent moves in that same
        // step. With 3 pending frames that is the fourth.
        rt.Step(kNavStep);
        EXPECT_FALSE(agent->pathPending());
        EXPECT_EQ(agent->hasPath(), c.hasPath);
        EXPECT_EQ(agent->remainingDistance() > 0.f, c.hasPath);
        EXPECT_EQ(body->transform()->position().x > 0.f, c.moves);
    }
    Navigation::ClearScripts();
}

TEST_F(Nav, HeightsComeFromTheAreaUnderTheAgent) {
    Area({30, 2, 0}, {20, 20}); // a raised area east of the first (x 20..40)
    Go({30, 0, 0});
    // The walk is 30 along x at 0.2 a frame, so 150 frames; with the one in Go there is one to
    // spare. The areas meet at x 20, where the height changes from 0 to 2.
    rt.RunFrames(150, kNavStep);
    EXPECT_NEAR(glm::distance(body->transform()->position(), glm::vec3(30, 2, 0)), 0.f, 1e-4f)
        << "the destination is taken to the nearest walkable point";
    glm::vec3 p;
    // The second argument limits how far the point may be. From x 50 the nearest edge is 10 along
    // x and 2 up, about 10.2 and within 11; from x 60 it is over 20 away and the query fails.
    ASSERT_TRUE(Navigation::NearestPoint({50, 0, 0}, 11.f, p));
    EXPECT_EQ(p, glm::vec3(40, 2, 0));
    EXPECT_FALSE(Navigation::NearestPoint({60, 0, 0}, 11.f, p));
}

// Areas keep their world extent between queries; moving, scaling or resizing one after
// it was asked about must show in the next answer.
TEST_F(Nav, AnAreaChangedAfterAQueryAnswersFromWhereItIsNow) {
    GameObject* holder = GameObject::Create("holder");
    GameObject* raised = Area({0, 0, 0}, {10, 10});
    // Parented while the holder is still at the origin, so the area's local and world positions
    // agree and later moves of the holder carry it along.
    raised->transform()->SetParent(holder->transform());
    NavArea* area = raised->Get<NavArea>();
    holder->transform()->SetPosition({100, 3, 0}); // x 95..105, height 3
    glm::vec3 p;
    ASSERT_TRUE(Navigation::NearestPoint({110, 3, 0}, 6.f, p));
    EXPECT_EQ(p, glm::vec3(105, 3, 0));
    // Each change brings the right edge from 105 to 107 by its own route: 102 + 5, 100 + 5 * 1.4
    // and 100 + 14 / 2. One check therefore serves all three.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"parent moved",
         [&] {
             holder->transform()->SetPosition({102, 3, 0});
         }}, // x 97..107
        {"parent scaled",
         [&] {
             holder->transform()->SetLocalScale({1.4f, 1.f, 1.f});
         }}, // x 93..107
        {"resized",
         [&] {
             area->SetSize({14, 10});
         }}, // x 93..107
    };
    holder->transform()->SetPosition({100, 3, 0});
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        // This query has to come before the change: it makes the area work out its extent, which
        // the change must then make stale.
        ASSERT_TRUE(Navigation::NearestPoint({110, 3, 0}, 6.f, p));
        EXPECT_EQ(p, glm::vec3(105, 3, 0));
        change();
        ASSERT_TRUE(Navigation::NearestPoint({110, 3, 0}, 6.f, p));
        EXPECT_NEAR(p.x, 107.f, 1e-4f);
        // Undoes all three kinds of change, whichever was made, so the next case starts with the
        // edge at 105 again.
        holder->transform()->SetPosition({100, 3, 0});
        holder->transform()->SetLocalScale({1, 1, 1});
        area->SetSize({10, 10});
    }
}

TEST_F(Nav, OutsideMovesDisableAndEnable) {
    // Enabled agent moved by someone else: takes the new x/z, stands on the surface.
    body->transform()->SetPosition({3, 5, 4});
    rt.Step(kNavStep);
    EXPECT_EQ(body->transform()->position(), glm::vec3(3, 0, 4));

    // Gives the agent a path first, so the later check that enabling starts without one means
    // something.
    Go({10, 0, 4});
    agent->SetEnabled(false);
    EXPECT_FALSE(agent->IsActive());
    body->transform()->SetPosition({-5, 7, -5}); // a tween carries the unit while its agent is off
    rt.RunFrames(5, kNavStep);
    EXPECT_EQ(body->transform()->position(), glm::vec3(-5, 7, -5))
        << "a disabled agent leaves the transform alone";
    LogCapture capture;
    EXPECT_FALSE(agent->SetDestination({0, 0, 0}));
    EXPECT_TRUE(capture.Contains(LogType::Error, "not active"));

    // Enabling places the body at once, with no frame run: the height drops from 7 to the surface
    // at 0 while x and z stay.
    agent->SetEnabled(true);
    EXPECT_EQ(body->transform()->position(), glm::vec3(-5, 0, -5))
        << "placed where it was put, on the surface";
    EXPECT_FALSE(agent->hasPath()) << "enabling starts without a path";

    EXPECT_TRUE(agent->Warp({2, 3, 2}));
    EXPECT_EQ(body->transform()->position(), glm::vec3(2, 0, 2));
    EXPECT_FALSE(agent->Warp({200, 0, 0})) << "too far from any area";
}

TEST_F(Nav, AgentFarFromAnyAreaStaysOffTheSurface) {
    GameObject* lost = GameObject::Create("lost");
    lost->transform()->SetPosition({500, 0, 0});
    // Opened before the agent is added, so a warning given on adding counts as well as any from
    // the three frames.
    LogCapture capture;
    auto* a = lost->AddComponent<NavAgent>();
    EXPECT_FALSE(a->onMesh());
    rt.RunFrames(3, kNavStep);
    EXPECT_EQ(capture.Count(LogType::Warning), 1) << "reported once";
    EXPECT_EQ(lost->transform()->position(), glm::vec3(500, 0, 0));
    Area({500, 1, 0}, {10, 10}); // its scene's area appears later
    // Setting a destination tries again to place an agent that is off the surface. The body is
    // already at height 1 in the next check, though no frame has run since the area appeared.
    EXPECT_TRUE(a->SetDestination({503, 0, 0}));
    EXPECT_EQ(lost->transform()->position(), glm::vec3(500, 1, 0));
}

// A flying monster rises by a tween that writes the body's height every frame while
// its agent walks on: the tween runs after navigation, so the frame ends at the tweened
// height, and the walk keeps its pace along x/z.
TEST_F(Nav, BodyRaisedByATweenWhileTheAgentWalks) {
    float rise = 0.f;
    float seenByNavigation = -1.f;
    // Late update comes after navigation and before tweens, so this hook sees the height
    // navigation left, not the one the tween wrote a frame earlier.
    rt.AddHook(Phase::LateUpdate, [&] { seenByNavigation = body->transform()->position().y; });
    rt.AddHook(Phase::Tweens, [&] {
        // Rises 1 a frame and holds at 3 from the third frame on.
        rise = std::min(rise + 1.f, 3.f);
        // Reads the position afresh and changes only the height; writing back an older x or z
        // would undo the agent's walk.
        glm::vec3 p = body->transform()->position();
        body->transform()->SetPosition({p.x, rise, p.z});
    });
    Go({10, 0, 0});
    rt.RunFrames(9, kNavStep);
    EXPECT_EQ(body->transform()->position().y, 3.f);
    EXPECT_EQ(seenByNavigation, 0.f) << "between navigation and tweens the body stands on the surface";
    EXPECT_NEAR(body->transform()->position().x, 2.f, 1e-4f) << "ten frames at 2 per second";
    EXPECT_NEAR(agent->remainingDistance(), 8.f, 1e-4f);
}
