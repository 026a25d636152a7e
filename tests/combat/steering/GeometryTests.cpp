// Range shapes, facing turns and the turning task.
#include "combat/CombatTestSupport.h"

#include <glm/gtc/quaternion.hpp>

#include "combat/steering/CheckRangeUtils.h"
#include "combat/steering/LookAtUtils.h"
#include "combat/steering/LookAtXZ.h"
#include "engine/Camera.h"
#include "platform/BehaviorTree.h"
#include "platform/BehaviorTreeAsset.h"

using namespace Moru;
using combattest::CombatTest;

namespace {

// Fixture for the range checks, the facing turns and the turning task. An object made here keeps
// its default rotation and looks along +z, so in the cases below z reads as the distance ahead of
// the attacker and x as the distance to its side.
class Geometry : public CombatTest {
protected:
    engine::Transform* At(const glm::vec3& p, const char* name = "unit") {
        auto* go = engine::GameObject::Create(name);
        go->transform()->SetPosition(p);
        return go->transform();
    }
    // Degrees about the vertical axis: 0 looks along +z, 90 along +x and 180 along -z. A turn
    // toward -x reads as 270, not -90.
    float Yaw(const engine::Transform* t) const { return engine::Quat::ToEuler(t->rotation()).y; }
};

TEST_F(Geometry, TheRectangleAheadReachesOneUnitBehindWithAHalfWidthSide) {
    engine::Transform* attacker = At({0, 0, 0}); // facing +z
    // Edges for a length of 1 and a side of 0.5. The side edge is open, so x 0.4 is in and 0.5 is
    // out. The far edge is closed, so z 1 is in and 1.01 is out. The pair -0.8 and -1.2 brackets
    // the rear end.
    struct Case {
        glm::vec3 target;
        bool in;
    } cases[] = {{{0.4f, 0, 0.9f}, true}, {{0.5f, 0, 0.4f}, false}, {{0.1f, 0, -0.8f}, true},
                 {{0, 0, -1.2f}, false},  {{0, 0, 1.f}, true},      {{0, 0, 1.01f}, false}};
    for (auto c : cases)
        EXPECT_EQ(CheckRangeUtils::CheckRectangleRange(attacker, At(c.target), 1.f, 0.5f), c.in)
            << c.target.x << "," << c.target.z;
}

TEST_F(Geometry, CentredRectangleCircleAndSectorEdges) {
    engine::Transform* attacker = At({0, 0, 0});
    // A target level with the attacker is out though its side offset of 0.2 fits. The same offset
    // one unit behind is in.
    EXPECT_FALSE(CheckRangeUtils::CheckRectangleMiddleRange(attacker, At({0.2f, 0, 0}), 2.f, 1.f)) << "abeam";
    EXPECT_TRUE(CheckRangeUtils::CheckRectangleMiddleRange(attacker, At({0.2f, 0, -1.f}), 2.f, 1.f));
    // The same point, 2 straight ahead, is inside a circle of radius 2 but outside a sector of
    // radius 2: the circle includes its rim and the sector does not.
    EXPECT_TRUE(CheckRangeUtils::CheckCircleRange(attacker, At({0, 0, 2.f}), 2.f));
    EXPECT_FALSE(CheckRangeUtils::CheckSectorRange(attacker, At({0, 0, 2.f}), 2.f, 90.f));
    // The 90 is the full opening, 45 to each side. This target is 1.58 away and 18 degrees off the
    // heading, so it is in. The next is 1.80 away, still within the radius, but 56 degrees off, so
    // it is out.
    EXPECT_TRUE(CheckRangeUtils::CheckSectorRange(attacker, At({0.5f, 0, 1.5f}), 2.f, 90.f));
    EXPECT_FALSE(CheckRangeUtils::CheckSectorRange(attacker, At({1.5f, 0, 1.f}), 2.f, 90.f));
    // Here the width of 1 is halved: 0.4 to the side is in and 0.5 is out.
    EXPECT_TRUE(CheckRangeUtils::CheckRectangleRange2({0, 3, 0}, {0.4f, 1, 0}, 2.f, 1.f));
    EXPECT_FALSE(CheckRangeUtils::CheckRectangleRange2({0, 3, 0}, {0.5f, 1, 0}, 2.f, 1.f));
}

TEST_F(Geometry, ViewTestExcludesTheEdgesAndWhatIsBehindTheCamera) {
    auto* cam = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
    // The view test is handed no camera, so the one made here is flagged as the main one.
    cam->isMain = true;
    EXPECT_TRUE(CheckRangeUtils::CheckEnemyIsView(At({0, 0, 10})));
    EXPECT_FALSE(CheckRangeUtils::CheckEnemyIsView(At({0, 0, -10})));
    // Same depth as the visible target, so it is the sideways offset alone that rules it out.
    EXPECT_FALSE(CheckRangeUtils::CheckEnemyIsView(At({500, 0, 10})));
    EXPECT_FALSE(CheckRangeUtils::CheckEnemyIsView(nullptr));
}

TEST_F(Geometry, FacingAHighTargetTurnsOnlyAboutTheVerticalAxis) {
    engine::Transform* owner = At({0, 0, 0});
    LookAtUtils::LookAtTarget2D(owner, At({5, 40, 0}));
    EXPECT_NEAR(Yaw(owner), 90.f, 1e-3f);
    EXPECT_NEAR(owner->forward().y, 0.f, 1e-5f);
}

TEST_F(Geometry, ATweenedTurnCallsBackOnceAtItsEnd) {
    engine::Transform* owner = At({0, 0, 0});
    int calls = 0;
    // The turn needs 0.15 s, which is 9 frames at 60 a second. The checks stand on both sides of
    // that, after 8 frames and after 10.
    LookAtUtils::LookAtTarget2DLerp(owner, At({-3, 0, 0}), 0.15f, [&] { ++calls; });
    Frames(8); // 0.133 s
    EXPECT_EQ(calls, 0);
    Frames(2);
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(Yaw(owner), 270.f, 1e-2f);
    Frames(10);
    EXPECT_EQ(calls, 1);
    LookAtUtils::LookAtTarget2DLerp(owner, nullptr, 0.15f, [&] { ++calls; });
    Frames(20);
    EXPECT_EQ(calls, 1) << "no target: no turn and no callback";
}

TEST_F(Geometry, TheTurningTaskTurnsAtOnceWithNoDurationAndFailsWithoutATarget) {
    auto asset = platform::BehaviorTreeAsset::Parse(
        "turn", nlohmann::json::parse(R"({"variables": [{"name": "Target", "type": "transform"}],
            "root": {"type": "LookAtXZ", "fields": {"target": {"var": "Target"}, "duration": 0}}})"));
    auto* unit = engine::GameObject::Create("unit");
    auto* tree = unit->AddComponent<platform::BehaviorTree>();
    tree->SetTreeAsset(asset);
    // Capturing has to begin before the first start, since the warning is logged during that run.
    engine::LogCapture log;
    tree->Start();
    Frames(1);
    EXPECT_FALSE(tree->IsRunning()) << "the task failed and the tree ended";
    EXPECT_EQ(log.Count(engine::LogType::Warning), 1);
    EXPECT_EQ(log.Entries().back().message, "Transform is null");
    // With the variable filled, a second start of the same tree finds its target. The duration is
    // 0, so one frame is enough for the whole half turn.
    tree->SetVariable("Target", engine::Ref<engine::Transform>(At({0, 0, -4})));
    tree->Start();
    Frames(1);
    EXPECT_NEAR(Yaw(unit->transform()), 180.f, 1e-3f);
}

} // namespace
