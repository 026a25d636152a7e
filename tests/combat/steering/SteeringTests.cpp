// Bodies steered in the x-y plane: the aim turn and push, the obstacle detour, the
// keep-moving push, the roamer and the keyboard mover.
#include "combat/CombatTestSupport.h"

#include <glm/geometric.hpp>

#include "combat/steering/Steering2D.h"
#include "engine/Input.h"
#include "engine/Physics2D.h"
#include "platform/BehaviorTree.h"
#include "platform/BehaviorTreeAsset.h"

using namespace combattest;
using namespace Moru;

namespace {

// Fixture for the steering tasks. Body makes a steered object with known settings, Tree hangs a
// behaviour tree on it, and Point makes something to aim at. A test fills in the tree's variables
// and then either ticks the tree by hand, to see one decision, or runs frames, to let physics act
// as well.
class SteeringTest : public CombatTest {
protected:
    // A body heading along world x at the origin, with its settings.
    engine::GameObject* Body(const glm::vec2& pos = {0, 0}) {
        auto* go = engine::GameObject::Create("Body");
        go->transform()->SetPosition({pos.x, pos.y, 0});
        go->AddComponent<engine::Body2D>();
        // Each call points attr at the newest body's settings, so a test that makes several bodies
        // has to change the settings after the Body call they belong to.
        attr = go->AddComponent<AIAttributeComponent>();
        attr->ForceValue = 2.f;
        attr->PowerForceValue = 5.f;
        attr->LimitDistance = 3.f;
        attr->LimitSpeed = 1.f;
        attr->rotatingSpeed = 90.f;
        return go;
    }
    platform::BehaviorTree* Tree(engine::GameObject* go, const std::string& root) {
        auto* tree = go->AddComponent<platform::BehaviorTree>();
        // The root is pasted into the text as it stands, so it must be one complete JSON node.
        // AimOn starts true and Dest at the origin; Aim and Marker have no default and are set by
        // the tests that use them.
        auto doc = nlohmann::json::parse(R"({"variables": [{"name": "Aim", "type": "object"},
            {"name": "AimOn", "type": "bool", "default": true}, {"name": "Dest", "type": "vector3", "default": [0, 0, 0]},
            {"name": "Marker", "type": "transform"}], "root": )" +
                                         root + "}");
        // The counter gives each parsed asset its own name, Steer1, Steer2 and so on.
        tree->SetTreeAsset(platform::BehaviorTreeAsset::Parse("Steer" + std::to_string(++m_Trees), doc));
        tree->SetEnabled(true);
        // Enabling may have started the tree already, so it is started here only if it is not yet
        // running.
        if (!tree->IsRunning()) tree->Start();
        return tree;
    }
    engine::GameObject* Point(const glm::vec3& p) {
        auto* go = engine::GameObject::Create("Aim");
        go->transform()->SetPosition(p);
        return go;
    }
    AIAttributeComponent* attr = nullptr;
    int m_Trees = 0;
};

TEST_F(SteeringTest, BAForceRotatePushesUnlessAtTheLimitAndHeadingRight) {
    struct Case {
        const char* name;
        glm::vec2 velocity;
        glm::vec3 aim;
        bool pushed;
        float force;
    };
    // The speed limit is 1 and the distance limit is 3. A velocity of (0.2, 0) is below the speed
    // limit and (1.5, 0.5), about 1.58, is above it. The aim (2, 1) is 2.24 away, inside the
    // distance limit, and (8, 1) is 8.06 away. The last two rows differ only in the sign of the
    // sideways velocity, toward the aim or away from it.
    const Case cases[] = {
        {"slow: pushed with the near force", {0.2f, 0}, {2, 1, 0}, true, 2.f},
        {"slow and far: the power force", {0.2f, 0}, {8, 1, 0}, true, 5.f},
        {"at the limit heading the right way: only turns", {1.5f, 0.5f}, {8, 1, 0}, false, 0.f},
        {"at the limit moving against it: pushed", {1.5f, -0.5f}, {8, 1, 0}, true, 5.f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* go = Body();
        auto* body = go->Get<engine::Body2D>();
        auto* tree = Tree(go, R"({"type": "BAForceRotate", "fields": {"VirtualObject": {"var": "Aim"},
            "SharedBoolAimVO": {"var": "AimOn"}}})");
        tree->SetVariable("Aim", engine::Ref<engine::GameObject>(Point(c.aim)));
        body->velocity = c.velocity;
        body->angularVelocity = 0.f;
        // One tick by hand runs the task without a frame, so the turn it asks for can be read
        // before physics moves the body.
        tree->Tick();
        // The aim lies above the heading: a left (positive) turn.
        EXPECT_GT(body->angularVelocity, 0.f);
        // A push shows in the velocity only after a physics step, so the baseline is taken after
        // the tick and the gain after the frames. The body heads along x, so x is where a push
        // must show.
        const glm::vec2 before = body->velocity;
        Frames(2); // at least one fixed step
        const float gained = body->velocity.x - before.x;
        if (c.pushed) {
            EXPECT_GT(gained, 0.f);
        } else {
            EXPECT_NEAR(gained, 0.f, 1e-5f);
        }
        tree->Stop();
        engine::Destroy(go);
        Frames(1);
    }
}

TEST_F(SteeringTest, ArriveToFailsNearItsDestinationAndClearsTheFlag) {
    auto* go = Body();
    attr->DistanceWithTempTarget = 0.5f;
    auto* marker = engine::GameObject::Create("Marker");
    auto* tree = Tree(go, R"({"type": "AIArriveTo", "fields": {"ShareDestPos": {"var": "Dest"},
        "SharedBoolVO": {"var": "AimOn"}, "TransVisualizeTarget": {"var": "Marker"}}})");
    tree->SetVariable("Marker", engine::Ref<engine::Transform>(marker->transform()));
    // This point is 0.36 from the body, inside the 0.5 that counts as arrived.
    tree->SetVariable("Dest", glm::vec3(0.3f, 0.2f, 0));
    tree->Tick();
    EXPECT_FALSE(*tree->VariableAs<bool>("AimOn"));
    // The marker is put on the destination even when the body is already there.
    EXPECT_EQ(marker->transform()->position(), glm::vec3(0.3f, 0.2f, 0));
}

TEST_F(SteeringTest, AvoidObstacleDetoursByTheHalfItHits) {
    struct Case {
        const char* name;
        glm::vec2 from;
        float heading; // degrees about z from world x
        glm::vec3 detour;
    };
    // The obstacle: a square x -1..1, y 4..6 (centre (0, 5)); the body is 0.5 by 0.5.
    const Case cases[] = {
        {"the middle of its width is the right half; from below: the right side",
         {0, 3.9f},
         90,
         {1.5f, 5, 0}},
        {"left and bottom half from below: the left side", {-0.5f, 3.9f}, 90, {-1.5f, 5, 0}},
        {"left and bottom half, level with the hit: below", {-3, 4.5f}, 0, {0, 3.5f, 0}},
        {"left and top half, level with the hit: above", {-3, 5.5f}, 0, {0, 6.5f, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto* wall = engine::GameObject::Create("Wall");
        wall->SetTag("Obstacle");
        wall->transform()->SetPosition({0, 5, 0});
        wall->AddComponent<engine::PolygonCollider2D>()->SetPoints({{-1, -1}, {1, -1}, {1, 1}, {-1, 1}});
        auto* go = Body(c.from);
        go->transform()->SetRotation(engine::Quat::AngleAxis(c.heading, {0, 0, 1}));
        go->AddComponent<engine::BoxCollider2D>()->SetSize({0.5f, 0.5f});
        attr->DisOfCheckObstacle = 10.f;
        // All bits are set, so the layer the wall is on does not affect the result.
        attr->CheckLayerMask = ~0u;
        // A value other than zero, so that a reset of the clock would be seen below.
        attr->currentTime = 3.f;
        auto* marker = Point({0, 0, 0});
        auto* tree = Tree(go, R"({"type": "AIAvoidObstacle", "fields": {"VirtualObject": {"var": "Aim"},
            "ShareDestPos": {"var": "Dest"}, "SharedBoolAimVO": {"var": "AimOn"}}})");
        tree->SetVariable("Aim", engine::Ref<engine::GameObject>(marker));
        // Turned off against its default of true, so finding it on afterwards shows that the task
        // raised it.
        tree->SetVariable("AimOn", false);
        tree->Tick();
        EXPECT_TRUE(*tree->VariableAs<bool>("AimOn"));
        glm::vec3 dest = *tree->VariableAs<glm::vec3>("Dest");
        EXPECT_NEAR(glm::distance(dest, c.detour), 0.f, 1e-4f) << dest.x << ", " << dest.y;
        EXPECT_EQ(marker->transform()->position(), dest);
        EXPECT_EQ(attr->currentTime, 3.f) << "an obstacle keeps the keep-moving clock";
        // The old wall and body must be gone before the next case puts new ones in the same area,
        // or its check could meet them.
        engine::Destroy(wall);
        engine::Destroy(go);
        Frames(1);
    }
}

TEST_F(SteeringTest, NothingAheadResetsTheKeepMovingClock) {
    auto* go = Body();
    attr->DisOfCheckObstacle = 5.f;
    attr->CheckLayerMask = ~0u;
    attr->KeepMovingTime = 0.5f;
    attr->currentTime = 0.4f;
    // A sequence stops at the first child that fails. The avoiding task fails when the way is
    // clear, and the inverter turns that into a success so that the keep-moving task gets its
    // turn.
    auto* tree = Tree(go, R"({"type": "Sequence", "children": [{"type": "Inverter", "children": [
        {"type": "AIAvoidObstacle", "fields": {"VirtualObject": {"var": "Aim"}, "ShareDestPos": {"var": "Dest"},
        "SharedBoolAimVO": {"var": "AimOn"}}}]}, {"type": "AIKeepMoving"}]})");
    int running = 0;
    tree->Tick();
    EXPECT_FALSE(*tree->VariableAs<bool>("AimOn"));
    // From the 0.4 set above, the clock would reach 0.5 in about 6 frames; after a reset it needs
    // about 30. The bound of 28 leaves two frames of slack, and the cap of 60 ends the loop if the
    // clock stands still.
    for (int i = 0; i < 60 && attr->currentTime < 0.5f; ++i) {
        Frames(1);
        ++running;
    }
    // The full half second again, not the tenth that was left.
    EXPECT_GE(running, 28);
}

TEST_F(SteeringTest, ARoamerThatAlwaysFindsSomethingTurnsTwentyDegreesAFrame) {
    auto* go = engine::GameObject::Create("Roamer");
    auto* roamer = go->AddComponent<MovingObject>();
    roamer->DistanceCheck = 2.f;
    roamer->DistanceArea = 100.f;
    roamer->TimeToCheck = 1.f;
    // Something ahead whichever way it starts (within 30 degrees of world x).
    auto* box = engine::GameObject::Create("Box");
    // The box covers x 1 to 2 and y -2 to 2. A start at 30 degrees stands at 50 after one turn and
    // still meets the near side at y 1.19, 1.56 away and within the check distance of 2, so the
    // measured frame has something ahead too.
    box->AddComponent<engine::BoxCollider2D>()->SetSize({1, 4});
    box->transform()->SetPosition({1.5f, 0, 0});
    Frames(1);
    const float before = engine::Quat::ToEuler(go->transform()->rotation()).z;
    Frames(1);
    const float after = engine::Quat::ToEuler(go->transform()->rotation()).z;
    // Adding 360 before the remainder handles a reading that wraps: from 350 to 10 the difference
    // is -340, which becomes 20.
    EXPECT_NEAR(std::fmod(after - before + 360.f, 360.f), 20.f, 1e-3f);
}

TEST_F(SteeringTest, PlayerMoveStaysWithBothAxesAtZeroAndWalksWithAKey) {
    auto* go = engine::GameObject::Create("Player");
    go->AddComponent<PlayerMove>();
    const glm::quat start = go->transform()->rotation();
    Frames(30);
    // Exact comparison on purpose: with no key held, neither the position nor the rotation may
    // drift at all.
    EXPECT_EQ(go->transform()->position(), glm::vec3(0.f));
    EXPECT_EQ(go->transform()->rotation(), start);
    // The key goes down on the coming frame and is not released, so it is held for the whole walk.
    engine::Input::Script().KeyDown(engine::Time::frame + 1, "d");
    Frames(60);
    EXPECT_GT(go->transform()->position().x, 1.f) << "turned toward +x and walked";
}

} // namespace
