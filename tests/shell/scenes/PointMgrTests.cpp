// The scene point registry: areas, queues, nest points, point lists and the battle-line
// arithmetic.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include <glm/geometric.hpp>

#include "shell/scenes/PointMgr.h"
#include "engine/Collider.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Rng.h"
#include "engine/Runtime.h"
#include "engine/SceneDocument.h"
#include "support/Harness.h"

namespace {

using engine::GameObject;
using Moru::AreaType;
using Moru::PointMgr;

// Tests lay out their anchors under Map/Point first and call Mgr() last, because the registry
// looks the anchors up, and logs the missing ones, while its component is being added.
class Points : public ::testing::Test {
protected:
    void SetUp() override {
        // A fixed seed makes the random points the same on each run.
        engine::Rng::Seed(7);
        map = GameObject::Create("Map");
        point = GameObject::Create("Point", map);
    }
    // Walks the path one segment at a time, reusing a child that exists and creating one that does
    // not, so "InsectNestPoint/point01" and "InsectNestPoint/point10" end up under one
    // InsectNestPoint. The last segment is created without a look-up: asking for the same path
    // twice gives two siblings of one name.
    engine::Transform* Anchor(const std::string& path, glm::vec3 pos, glm::vec3 scale = glm::vec3(1.f)) {
        GameObject* parent = point;
        std::string rest = path;
        // The step expression uses the slash found by the condition: "a/b/c" handles "a", then
        // "b", and leaves "c" in rest for the anchor itself.
        for (size_t slash; (slash = rest.find('/')) != std::string::npos; rest = rest.substr(slash + 1)) {
            const std::string name = rest.substr(0, slash);
            engine::Transform* found = parent->transform()->FindChild(name);
            parent = found ? found->gameObject() : GameObject::Create(name, parent);
        }
        GameObject* o = GameObject::Create(rest, parent);
        o->transform()->SetPosition(pos);
        o->transform()->SetLocalScale(scale);
        return o->transform();
    }
    PointMgr* Mgr() { return GameObject::Create("PointMgr")->AddComponent<PointMgr>(); }

    harness::Loop runtime{harness::EngineOnly};
    GameObject* map = nullptr;
    GameObject* point = nullptr;
};

// An anchor's scale is the full width of its area, so the limits are halves: the circle has a
// radius of 2, and the square reaches 2 along its own x (4 / 2) and 1 along its own z (2 / 2).
TEST_F(Points, AreasGivePointsInsideTheirScale) {
    engine::Transform* circle = Anchor("StackPoint", {3, 1, -2}, {4, 1, 2});
    engine::Transform* square = Anchor("HallIdlePoint", {-5, 0, 0}, {4, 1, 2});
    // The quarter turn swaps the two sides in world space. A point picked without regard to the
    // rotation could lie up to 2 out on the local z, past the limit of 1.
    square->SetRotation(engine::Quat::Euler({0, 90, 0}));
    PointMgr* points = Mgr();
    EXPECT_FLOAT_EQ(PointMgr::GetMaximumScale(circle), 2.f);
    // The points are random, so the bounds are checked over many draws; the 1e-4 allows for float
    // rounding.
    for (int i = 0; i < 300; ++i) {
        const glm::vec3 c = points->GetSoilStackRandomPoint();
        EXPECT_LE(glm::length(c - circle->position()), 2.f + 1e-4f);
        EXPECT_FLOAT_EQ(c.y, 1.f);
        // The square is turned: its own x and z bound the point.
        const glm::vec3 local = glm::inverse(square->rotation()) *
                                (points->GetRandomPosition(square, AreaType::Square) - square->position());
        EXPECT_LE(std::abs(local.x), 2.f + 1e-4f);
        EXPECT_LE(std::abs(local.z), 1.f + 1e-4f);
        EXPECT_NEAR(local.y, 0.f, 1e-4f);
    }
}

// With no spread on x and z the position is fixed, and what the three checks compare is the height
// alone.
TEST_F(Points, TheHallPointDropsToTheRayHitGroundBelowIt) {
    Anchor("HallIdlePoint", {0, 10, 0}, {0, 1, 0}); // no spread: the point itself
    PointMgr* points = Mgr();
    EXPECT_EQ(points->GetHallRandomPos(), glm::vec3(0, 10, 0)); // nothing below
    GameObject* ground = GameObject::Create("Ground");
    ground->SetLayer(engine::Layers::ByName("RayHit"));
    ground->transform()->SetPosition({0, 9, 0});
    ground->AddComponent<engine::BoxCollider>()->SetSize({4, 0.2f, 4});
    // The box is centred on y 9 and 0.2 high, so its top face is at 9 + 0.1 = 9.1.
    EXPECT_NEAR(points->GetHallRandomPos().y, 9.1f, 1e-4f);
    // Ground on another layer is not hit.
    ground->SetLayer(engine::Layers::ByName("Land"));
    EXPECT_EQ(points->GetHallRandomPos(), glm::vec3(0, 10, 0));
}

// From place 0 at (8.32, 11.4), each place adds (-0.32, +0.6) and each full rank of ten adds
// (-0.3, -0.5); z stays the same. Index 21 is rank 2, place 1: x = 8.32 - 0.6 - 0.32 = 7.4 and y =
// 11.4 - 1.0 + 0.6 = 11.0.
TEST_F(Points, TheMedicalQueueStepsAlongTwoAxesAndStartsARankEveryTen) {
    Anchor("MedicalCarePoint", {8, 12, 4});
    PointMgr* points = Mgr();
    struct Case {
        int index;
        glm::vec3 expected;
    };
    for (const Case& c :
         {Case{0, {8.32f, 11.4f, 6.95f}}, Case{1, {8.f, 12.f, 6.95f}}, Case{3, {7.36f, 13.2f, 6.95f}},
          Case{10, {8.02f, 10.9f, 6.95f}}, Case{21, {7.4f, 11.f, 6.95f}}}) {
        const glm::vec3 p = points->GetSoldierWaitCureQueuePoint(c.index);
        EXPECT_NEAR(glm::length(p - c.expected), 0.f, 1e-4f) << c.index;
    }
}

// The index counts from 0 and the names from 1, so index 0 reads point01 and index 9 reads
// point10. The message for a missing one gives the number without padding: index 4 is reported as
// 5.
TEST_F(Points, NestPointsAreNamedWithTwoDigitsAndAMissingOneIsTheOrigin) {
    Anchor("InsectNestPoint/point01", {1, 0, 0});
    Anchor("InsectNestPoint/point10", {10, 0, 0});
    PointMgr* points = Mgr();
    EXPECT_EQ(points->GetInsectNestPoints(0), glm::vec3(1, 0, 0));
    EXPECT_EQ(points->GetInsectNestPoints(9), glm::vec3(10, 0, 0));
    engine::LogCapture log;
    EXPECT_EQ(points->GetInsectNestPoints(4), glm::vec3(0.f));
    EXPECT_TRUE(log.Contains(">>>>>>can not find nest point 5"));
    EXPECT_EQ(points->GetInsectNestRandomPoints(4), glm::vec3(0.f));
}

// The flag picks the branch: true lists the children of land, false goes by room type, where
// Mine4_Electric reads underground/antSoul. A room with no honeydew of its own gives an empty
// list, not a list holding the origin.
TEST_F(Points, ListsFollowChildOrderAndHoneydewRoomsMapToTheirChildren) {
    Anchor("HoneyPoint/land/a", {1, 0, 0});
    Anchor("HoneyPoint/land/b", {2, 0, 0});
    Anchor("HoneyPoint/underground/antSoul/0", {5, 5, 5});
    Anchor("HoneyPoint/CollectPath/0", {0, 0, 1});
    Anchor("HoneyPoint/CollectPath/1", {0, 0, 2});
    PointMgr* points = Mgr();
    EXPECT_EQ(points->GetHoneydewPos(true, Moru::RoomType::None),
              (std::vector<glm::vec3>{{1, 0, 0}, {2, 0, 0}}));
    EXPECT_EQ(points->GetHoneydewPos(false, Moru::RoomType::Mine4_Electric),
              (std::vector<glm::vec3>{{5, 5, 5}}));
    EXPECT_TRUE(points->GetHoneydewPos(false, Moru::RoomType::Hall).empty());
    EXPECT_EQ(points->CollectPath(), (std::vector<glm::vec3>{{0, 0, 1}, {0, 0, 2}}));
}

TEST_F(Points, EveryMissingAnchorIsReportedByNameWhenTheSceneIsBuilt) {
    Anchor("StackPoint", {0, 0, 0});
    // The capture has to open before Mgr(), since the reports are written while the registry is
    // added.
    engine::LogCapture log;
    PointMgr* points = Mgr();
    // Resolved means that the map was found and searched; it holds even though most anchors here
    // are missing.
    EXPECT_TRUE(points->IsResolved());
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Map/Point/DigBornPoint"));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Map/Point/InvadePoint/InvadeGatherPoint05"));
    EXPECT_FALSE(log.Contains("Map/Point/StackPoint"));
    // A query on a missing anchor answers the origin.
    EXPECT_EQ(points->GetDigAntBornRandomPoint(), glm::vec3(0.f));
}

// A registry that finds no map stays unresolved and silent, and the first query searches again.
// This lets the map be built after the registry.
TEST_F(Points, AMapLaidOutAfterTheRegistryIsFoundAtFirstUse) {
    engine::Destroy(map);
    // One frame passes so that the destroyed map is gone before the registry looks for it.
    runtime->RunFrames(1, 1.f / 60.f);
    PointMgr* points = Mgr(); // no map yet: nothing reported
    EXPECT_FALSE(points->IsResolved());
    map = GameObject::Create("Map");
    // Anchor() builds under this member, which still pointed into the destroyed map.
    point = GameObject::Create("Point", map);
    Anchor("MeatBornPoint", {4, 27, -1}, {0, 1, 0});
    EXPECT_EQ(points->GetMeatAntBornRandomPoint(), glm::vec3(4, 27, -1));
}

// Slots count from 1. An odd line has a slot in the middle and its neighbours one step to either
// side; an even line has no middle slot, so its first two stand half a step left and right.
TEST(LineSlots, SlotsAlternateAroundTheMiddleAndBendBackAtTheEnds) {
    auto x = [](int n, int k) { return PointMgr::SlotSign(k) * PointMgr::SlotOffset(n, k); };
    EXPECT_EQ((std::vector<float>{x(3, 1), x(3, 2), x(3, 3)}), (std::vector<float>{0.f, 1.f, -1.f}));
    EXPECT_EQ((std::vector<float>{x(2, 1), x(2, 2)}), (std::vector<float>{-0.5f, 0.5f}));
    EXPECT_FLOAT_EQ(PointMgr::GetSortPosZ(3, 1, 0.5f), 0.f);
    // Slot 9 of 9 is 4 steps out, so at a spacing of 0.5 and a bend of 0.6 it stands 4 x 0.5 x 0.6
    // = 1.2 back. Slot 30 of 31 is 15 steps out and goes back by the full 15.
    EXPECT_FLOAT_EQ(PointMgr::GetSortPosZ(9, 9, 0.5f), 4.f * 0.5f * 0.6f);
    EXPECT_FLOAT_EQ(PointMgr::GetSortPosZ(31, 30, 1.f), 15.f); // the bend is capped at 1
}

TEST(LineSlots, SeventeenRemoteSoldiersStandFifteenThenTwo) {
    const std::vector<glm::vec3> rows = PointMgr::SoldierRows(17, 2, 1);
    ASSERT_EQ(rows.size(), 17u);
    const float s = 0.5f; // 1 - 0.03 x 17 is below half: held at half the spacing
    // The vector counts from 0 while slots count from 1, hence k. The slot formulas take the whole
    // count of 17 and not the 15 of this row.
    for (int i = 0; i < 15; ++i) {
        const int k = i + 1;
        EXPECT_FLOAT_EQ(rows[size_t(i)].x, s * PointMgr::SlotSign(k) * PointMgr::SlotOffset(17, k)) << i;
        EXPECT_FLOAT_EQ(rows[size_t(i)].z, 2.f + PointMgr::GetSortPosZ(17, k, 0.5f)) << i;
    }
    // The second row starts again at slot 0, one row further back.
    EXPECT_FLOAT_EQ(rows[15].x, 0.f);
    EXPECT_FLOAT_EQ(rows[15].z, 3.f);
    EXPECT_FLOAT_EQ(rows[16].x, -s * PointMgr::SlotOffset(17, 1));
    EXPECT_FLOAT_EQ(rows[16].z, 3.f);
    // The spacing is 1 - 0.03 x 10 = 0.7, and the second soldier of an even line stands half a
    // step out, which gives 0.35.
    EXPECT_FLOAT_EQ(PointMgr::SoldierRows(10, 2, 1)[1].x, 0.7f * 0.5f); // ten soldiers keep 70 %
    // Melee rows run the other way.
    EXPECT_FLOAT_EQ(PointMgr::SoldierRows(17, 0, -1)[16].z, -1.f);
}

// All positions are relative to the start transform, whose x of 10 carries over. Each unit is
// alone in its line and so takes the middle, which leaves z to tell the lines apart.
TEST_F(Points, AntArrangePutsHeroesInFrontAndSoldiersInRowsFacingBack) {
    GameObject* start = GameObject::Create("start");
    start->transform()->SetPosition({10, 0, 0});
    auto unit = [](Moru::ArrangeUnit::Kind kind, Moru::SpecialAntType type = Moru::SpecialAntType::None) {
        Moru::ArrangeUnit u;
        u.transform = GameObject::Create("unit")->transform();
        u.kind = kind;
        u.heroType = type;
        return u;
    };
    using K = Moru::ArrangeUnit::Kind;
    std::vector<Moru::ArrangeUnit> units = {unit(K::Hero, Moru::SpecialAntType::ShortTank),
                                            unit(K::Hero, Moru::SpecialAntType::RemoteTank),
                                            unit(K::RemoteSoldier), unit(K::ShortSoldier)};
    Mgr()->AntArrange(units, start->transform());
    EXPECT_EQ(units[0].transform->position(), glm::vec3(10, 0, 2)); // a line of one: the middle
    EXPECT_EQ(units[1].transform->position(), glm::vec3(10, 0, 2));
    EXPECT_EQ(units[2].transform->position(), glm::vec3(10, 0, 4)); // behind a hero that is no tank
    EXPECT_EQ(units[3].transform->position(), glm::vec3(10, 0, 0));
    // The facing comes out of a rotation, so it is compared with a tolerance and not exactly.
    EXPECT_NEAR(glm::length(units[3].transform->forward() - glm::vec3(0, 0, -1)), 0.f, 1e-5f);
}

} // namespace
