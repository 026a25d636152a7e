/*
 * Checks curves measured by travelled distance, and the components that place such a curve in the
 * world and move an object along it. The first tests use bare paths with shapes whose lengths and
 * points can be worked out by hand. The later ones need a running engine loop, because they depend
 * on object transforms, on frames passing and on objects being destroyed. Positions are mostly
 * compared within a tolerance, but the hinted lookup must match the plain one exactly.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/SceneDocument.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "platform/PlatformTypes.h"
#include "platform/SplinePath.h"
#include "support/Harness.h"

namespace {
using namespace platform;
using glm::vec3;

// Passes when the points are strictly closer than eps, so an eps of zero would fail even for equal
// points.
void ExpectNear(vec3 a, vec3 b, float eps, const char* what = "") {
    EXPECT_LT(glm::distance(a, b), eps) << what << ": (" << a.x << ", " << a.y << ", " << a.z << ") vs ("
                                        << b.x << ", " << b.y << ", " << b.z << ")";
}

// A quarter circle of radius 10 around the origin, from +x to +z, as one cubic.
BezierPath QuarterCircle() {
    // Handle length for a quarter circle: this share of the radius, laid along the tangent at each
    // end, keeps the cubic within about 0.03 percent of the true circle, well inside the 0.01
    // tolerance used below.
    const float k = 0.5522847f * 10.f;
    return BezierPath::Cubic({{10, 0, 0}, {10, 0, k}, {k, 0, 10}, {0, 0, 10}});
}

// For the first curve, the middle of the curve parameter lies at x = 0.0375 + 0.075 + 0.375 =
// 0.4875, while half the distance is x = 1.5. Using the parameter as a distance would therefore
// fail clearly.
TEST(BezierPath, MeasuresByArcLength) {
    // Straight, but with handles bunched at the start: the curve parameter runs unevenly,
    // the distance must not.
    BezierPath uneven = BezierPath::Cubic({{0, 0, 0}, {0.1f, 0, 0}, {0.2f, 0, 0}, {3, 0, 0}});
    EXPECT_NEAR(uneven.Length(), 3.f, 1e-4f);
    for (float d : {0.f, 0.5f, 1.5f, 2.9f, 3.f})
        ExpectNear(uneven.PointAtDistance(d), {d, 0, 0}, 2e-3f, "uneven");
    ExpectNear(uneven.PointAtNormalized(0.5f), {1.5f, 0, 0}, 2e-3f, "normalised");

    BezierPath arc = QuarterCircle();
    EXPECT_NEAR(arc.Length(), 5.f * 3.14159265f, 0.01f);
    // The arc is symmetric, so half its length is the 45 degree point, 10 * 0.7071 on both axes.
    float half = arc.Length() / 2.f;
    ExpectNear(arc.PointAtDistance(half), {7.0710678f, 0, 7.0710678f}, 0.01f, "half way");
    ExpectNear(arc.StartPoint(), {10, 0, 0}, 1e-6f);
    ExpectNear(arc.EndPoint(), {0, 0, 10}, 1e-6f);
    ExpectNear(arc.DirectionAtDistance(0.f), {0, 0, 1}, 1e-4f, "start tangent");
    ExpectNear(arc.DirectionAtDistance(arc.Length()), {-1, 0, 0}, 1e-4f, "end tangent");
}

// On a length of 10, Loop takes 12 to 2 and -2 to 8. Reverse walks back from the end, so 12
// becomes 20 - 12 = 8, while 23 has gone there and back once and becomes 3.
TEST(BezierPath, EndBehaviours) {
    BezierPath line = BezierPath::Polyline({{0, 0, 0}, {4, 0, 0}, {4, 0, 6}}); // length 10
    ASSERT_FLOAT_EQ(line.Length(), 10.f);
    struct Case {
        float d;
        EndOfPath end;
        float wrapped;
    } cases[] = {
        {-2, EndOfPath::Stop, 0},    {12, EndOfPath::Stop, 10},   {12, EndOfPath::Loop, 2},
        {-2, EndOfPath::Loop, 8},    {12, EndOfPath::Reverse, 8}, {23, EndOfPath::Reverse, 3},
        {-3, EndOfPath::Reverse, 3}, {7, EndOfPath::Loop, 7},
    };
    for (auto& c : cases)
        EXPECT_FLOAT_EQ(line.Wrap(c.d, c.end), c.wrapped) << c.d << " " << int(c.end);
    // The first leg is 4 long, so distance 7 lies 3 along the second leg.
    ExpectNear(line.PointAtDistance(7.f), {4, 0, 3}, 1e-5f);
    ExpectNear(line.PointAtDistance(12.f, EndOfPath::Loop), {2, 0, 0}, 1e-5f);

    // Closing the path adds the side back to the start: four sides of 2 give 8, where an open path
    // would give 6.
    BezierPath ring = BezierPath::Polyline({{0, 0, 0}, {2, 0, 0}, {2, 0, 2}, {0, 0, 2}}, true);
    EXPECT_FLOAT_EQ(ring.Length(), 8.f);
    ExpectNear(ring.EndPoint(), ring.StartPoint(), 1e-6f);
}

TEST(BezierPath, ClosestPoint) {
    BezierPath arc = QuarterCircle();
    // Straight out from the arc's middle, inside and outside it.
    for (float r : {3.f, 25.f}) {
        // Lies on the 45 degree line at distance r from the origin, so its closest point is the
        // arc's middle for both radii.
        vec3 p(r * 0.70710678f, 0, r * 0.70710678f);
        EXPECT_NEAR(arc.ClosestDistanceTo(p), arc.Length() / 2.f, 0.01f) << r;
        ExpectNear(arc.ClosestPointTo(p), {7.0710678f, 0, 7.0710678f}, 0.01f, "closest");
    }
    // Beyond the ends: the end points.
    EXPECT_NEAR(arc.ClosestDistanceTo({12, 0, -5}), 0.f, 1e-3f);
    ExpectNear(arc.ClosestPointTo({-4, 0, 11}), {0, 0, 10}, 1e-3f, "past the end");
    // Points above the curve project straight down onto it.
    BezierPath line = BezierPath::Polyline({{0, 0, 0}, {4, 0, 0}, {4, 0, 6}});
    // The point is nearest to (4, 0, 2) on the second leg: 4 for the first leg plus 2 more makes
    // 6.
    EXPECT_NEAR(line.ClosestDistanceTo({4.5f, 2, 2}), 6.f, 1e-3f);
}

// Joined cubics share their anchors, so they need 4, 7, 10 and so on points. Three points are
// logged and joined by straight lines instead, 1 + 1 = 2 long. A single point makes an empty path,
// and an empty path answers with the origin.
TEST(BezierPath, PointCountsThatDoNotMakeCubicsFallBackToLines) {
    engine::LogCapture log;
    BezierPath p = BezierPath::Cubic({{0, 0, 0}, {1, 0, 0}, {1, 0, 1}});
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "3 points"));
    EXPECT_FLOAT_EQ(p.Length(), 2.f);
    EXPECT_TRUE(BezierPath::Cubic({{1, 2, 3}}).Empty());
    EXPECT_EQ(BezierPath().PointAtDistance(3.f), vec3(0.f));
}

TEST(BezierPath, PlaceWithAHintIsThePointAndDirectionExactly) {
    // Uneven sampling, a handle on its anchor (the direction's fallback), a straight
    // path and a ring; walkers go forwards, backwards, jump and start with any hint.
    const BezierPath paths[] = {
        QuarterCircle(),
        BezierPath::Cubic({{0, 0, 0}, {0, 0, 0}, {2, 0, 1}, {3, 0, 0}, {4, 0, -1}, {6, 1, 0}, {6, 1, 0}}),
        BezierPath::Polyline({{0, 0, 0}, {4, 0, 0}, {4, 0, 0}, {4, 0, 6}}),
        BezierPath::Polyline({{0, 0, 0}, {2, 0, 0}, {2, 0, 2}, {0, 0, 2}}, true),
    };
    for (const BezierPath& path : paths)
        for (EndOfPath end : {EndOfPath::Stop, EndOfPath::Loop, EndOfPath::Reverse}) {
            const float len = path.Length();
            // Distances run past both ends by 1, so the end rules come into play as well. The fine
            // forward steps mostly stay near the last place, the coarser backward ones and the
            // jumps do not.
            std::vector<float> walk;
            for (float d = -1.f; d <= len + 1.f; d += 0.013f)
                walk.push_back(d);
            for (float d = len + 1.f; d >= -1.f; d -= 0.37f)
                walk.push_back(d);
            for (float d : {0.f, len, len * 0.5f, 0.f, len * 3.3f, len, len, -len * 0.2f})
                walk.push_back(d);
            // The hint may be far out of range, as with the largest size_t, and must still not
            // change the result. It is then kept for the whole walk, so each lookup starts from
            // what the one before left.
            for (size_t start : {size_t(0), size_t(7), ~size_t(0)}) {
                size_t hint = start;
                for (float d : walk) {
                    const BezierPath::Place place = path.PlaceAtDistance(d, end, hint);
                    ASSERT_EQ(place.point, path.PointAtDistance(d, end)) << d;
                    ASSERT_EQ(place.direction, path.DirectionAtDistance(d, end)) << d;
                }
            }
        }
    // An empty path has no place for a hint to refer to, so a hint of 3 must be harmless.
    size_t hint = 3;
    EXPECT_EQ(BezierPath().PlaceAtDistance(2.f, EndOfPath::Stop, hint).point, vec3(0.f));
}

class Paths : public ::testing::Test {
protected:
    harness::Loop rt{harness::EngineOnly};
};

TEST_F(Paths, ComponentWorksInWorldSpaceAndFollowsItsObject) {
    // Both registrations come before the template is built, since the document gives the component
    // by its type name.
    engine::RegisterEngineTypes();
    RegisterPlatformTypes();
    nlohmann::json doc = {
        {"name", "Paths"},
        {"children",
         {{{"name", "p1"},
           {"components",
            {{{"type", "SplinePath"}, {"points", {{0, 0, 0}, {5, 0, 0}, {"bad"}}}, {"straight", true}}}}}}}};
    engine::LogCapture log;
    auto tmpl = engine::SceneDocument::BuildTemplate(doc);
    // The third point is not a set of three numbers. It is logged and dropped, and the other two
    // still make a path.
    EXPECT_TRUE(log.Contains("SplinePath"));
    auto* go = engine::Clone(*tmpl);
    auto* child = go->FindChild("p1");
    ASSERT_NE(child, nullptr);
    auto* path = child->Get<SplinePath>();
    ASSERT_NE(path, nullptr);
    ASSERT_EQ(path->LocalPoints().size(), 2u);
    // The parent is moved and the child turned, so the path has to use the combined transform: it
    // starts at z = 10 and its 5 units along -z end at z = 5.
    go->transform()->SetPosition({0, 0, 10});
    child->transform()->SetLocalEuler({0, 90, 0}); // local +x becomes world -z
    ExpectNear(path->StartPoint(), {0, 0, 10}, 1e-5f);
    ExpectNear(path->EndPoint(), {0, 0, 5}, 1e-5f);
    EXPECT_NEAR(engine::Vec::Angle(path->RotationAtDistance(1.f) * vec3(0, 0, 1), {0, 0, -1}), 0.f, 0.01f);
    // Moving the parent after the path was queried shows that no stale world position is used: 2
    // units along -z from (1, 0, 0) give (1, 0, -2).
    go->transform()->SetPosition({1, 0, 0});
    ExpectNear(path->PointAtDistance(2.f), {1, 0, -2}, 1e-5f);
    // The pose in one call, after the move too.
    size_t hint = 0;
    const SplinePath::Pose pose = path->PoseAtDistance(2.f, EndOfPath::Stop, hint);
    EXPECT_EQ(pose.point, path->PointAtDistance(2.f));
    EXPECT_EQ(pose.rotation, path->RotationAtDistance(2.f));
}

TEST_F(Paths, FollowerStartsAtTheClosestPointAndArrives) {
    auto* pathObj = engine::GameObject::Create("path");
    auto* path = pathObj->AddComponent<SplinePath>();
    path->SetPoints({{0, 0, 0}, {10, 0, 0}}, false, true);
    for (bool forward : {true, false}) {
        auto* walker = engine::GameObject::Create("ant");
        // Off the path on purpose of the check below: the closest point is (4, 0, 0), and Follow
        // must put the walker there before a frame runs.
        walker->transform()->SetPosition({4, 3, 1});
        auto* f = walker->AddComponent<SplineFollower>();
        f->m_Speed = 2.f;
        int arrivals = 0;
        f->m_OnArrived = [&] { ++arrivals; };
        f->Follow(path, forward);
        EXPECT_FLOAT_EQ(f->Distance(), 4.f);
        ExpectNear(walker->transform()->position(), {4, 0, 0}, 1e-5f, "on the path");
        engine::Time::timeScale = 0.f; // it walks by real time
        // 10 frames of 0.25 at speed 2 make 5 units. Forward that is 4 + 5 = 9, short of the end;
        // backward only 4 units are left, so the walker stops at 0 and has arrived.
        rt->RunFrames(10, 0.25f);      // 5 units
        ExpectNear(walker->transform()->position(), forward ? vec3(9, 0, 0) : vec3(0, 0, 0), 1e-4f, "walked");
        EXPECT_NEAR(
            engine::Vec::Angle(walker->transform()->forward(), forward ? vec3(1, 0, 0) : vec3(-1, 0, 0)), 0.f,
            0.01f);
        EXPECT_EQ(arrivals, forward ? 0 : 1);
        // The forward walker now reaches the end. The backward one is already there, and its count
        // staying at 1 shows that arrival is reported once and not in each frame.
        rt->RunFrames(10, 0.25f);
        EXPECT_TRUE(f->Arrived());
        EXPECT_EQ(arrivals, 1);
        ExpectNear(walker->transform()->position(), forward ? path->EndPoint() : path->StartPoint(), 1e-5f,
                   "rests");
        // The time scale is shared, so it is put back before the next walker and the last part of
        // the test.
        engine::Time::timeScale = 1.f;
    }
    // A path destroyed under a follower just stops it.
    auto* walker = engine::GameObject::Create("late");
    auto* f = walker->AddComponent<SplineFollower>();
    f->Follow(path);
    // The follower is still on its way when the path's object goes, so it has to notice the loss
    // in a later frame and stop following.
    engine::Destroy(pathObj);
    rt->RunFrames(3);
    EXPECT_FALSE(f->IsFollowing());
}

} // namespace
