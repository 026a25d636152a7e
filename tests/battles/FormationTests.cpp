// The formation: blocks by unit class, rows and single rows, the origin's turn, the
// battlefield rectangle.
#include <gtest/gtest.h>

#include <vector>

#include "battles/BattleTestSupport.h"
#include "battles/fight/AntEmbattle.h"
#include "combat/fighters/MonsterBaseEntity.h"
#include "combat/fighters/SoldierBaseEntity.h"

namespace battletest {
namespace {

using Moru::CampType;

// Lines units up at an enemy origin with AntEmbattle and compares where they end up on the ground
// plane. SetUp attaches an origin for either camp; Unit and Units append new objects to the shared
// units list, and Line hands that whole list to Embattle. Units, spacing and the origin's pose
// therefore have to be in place before Line is called.
class FormationTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        auto* root = engine::GameObject::Create("PointFight");
        embattle = root->AddComponent<Moru::AntEmbattle>();
        origin = engine::GameObject::Create("EnemyOrigin")->transform();
        embattle->enemyOriginTR01 = origin;
        embattle->playerOriginTR01 = engine::GameObject::Create("PlayerOrigin")->transform();
    }
    template <class T> engine::Transform* Unit() {
        auto* go = engine::GameObject::Create("Unit");
        go->AddComponent<T>();
        units.push_back(go->transform());
        return go->transform();
    }
    template <class T> std::vector<engine::Transform*> Units(int n) {
        std::vector<engine::Transform*> out;
        for (int i = 0; i < n; ++i)
            out.push_back(Unit<T>());
        return out;
    }
    void Line() { embattle->Embattle(units, CampType::Enemy); }
    static glm::vec2 XZ(engine::Transform* t) { return {t->position().x, t->position().z}; }

    Moru::AntEmbattle* embattle = nullptr;
    engine::Transform* origin = nullptr;
    platform::TransformList units;
};

void ExpectNear(glm::vec2 got, glm::vec2 want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-4f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-4f) << what;
}

TEST_F(FormationTest, MeleeSoldiersFillCentredRowsOfNine) {
    auto soldiers = Units<Moru::AntShortSoldierEntity>(10);
    Line();
    // Places are 2.3 apart with the fifth on the axis: k = 0 gives -9.2, k = 4 gives 0 and k = 8
    // gives 9.2.
    for (int k = 0; k < 9; ++k)
        ExpectNear(XZ(soldiers[k]), {-9.2f + 2.3f * float(k), 0.f}, "first row");
    ExpectNear(XZ(soldiers[9]), {0.f, 1.f}, "the tenth, centred behind");
}

TEST_F(FormationTest, SingleRowsAreCentredOnTheOriginsAxis) {
    struct Case {
        int n;
        std::vector<float> across;
    };
    // An even row has nobody on the axis: two heroes stand half of 2.3 to either side.
    const Case cases[] = {{1, {0.f}}, {2, {-1.15f, 1.15f}}, {3, {-2.3f, 0.f, 2.3f}}};
    for (const Case& c : cases) {
        // The list outlives a case, and heroes left in it would widen the next row.
        units.clear();
        auto heroes = Units<TestShortHero>(c.n);
        Line();
        for (int i = 0; i < c.n; ++i)
            // With no melee soldiers the heroes' row starts at the heroes' spacing.
            ExpectNear(XZ(heroes[i]), {c.across[i], 1.f}, "hero row");
    }
}

TEST_F(FormationTest, BlocksFollowOneAnotherAndRangedRowsUseTheHeroSpacingForBlockFour) {
    // Differs from the heroes' spacing of 1, so mixing up the two would change the depths below.
    embattle->rowSpacing = 2.f;
    auto melee = Units<Moru::AntShortSoldierEntity>(1);
    auto heroes = Units<TestShortHero>(1);
    auto ranged = Units<Moru::AntRemoteSoldierEntity>(10);
    auto back = Units<TestRemoteHero>(1);
    auto support = Units<TestGarrisonHero>(1);
    auto* other = Unit<combattest::TestFighter>();
    other->SetPosition({50.f, 0.f, 50.f});
    Line();
    // A block starts behind the rows before it, plus 1: z2 = 2 + 1 = 3 and z3 = 3 + 2 + 1 = 6.
    const float z2 = 2.f * 1 + 1.f;
    const float z3 = z2 + 2.f * 1 + 1.f;
    ExpectNear(XZ(melee[0]), {0.f, 0.f}, "block 1");
    ExpectNear(XZ(heroes[0]), {0.f, z2}, "block 2");
    ExpectNear(XZ(ranged[0]), {-9.2f, z3}, "block 3, first row");
    ExpectNear(XZ(ranged[9]), {0.f, z3 + 2.f}, "block 3, second row");
    // The two ranged rows count 1 each here, not rowSpacing: 6 + 2 + 1 = 9, where 2 each would
    // give 11. The remote and the garrison hero share this row.
    ExpectNear(XZ(back[0]), {-1.15f, z3 + 3.f}, "block 4 at z3 + 3");
    ExpectNear(XZ(support[0]), {1.15f, z3 + 3.f}, "block 4");
    ExpectNear(XZ(other), {50.f, 50.f}, "other kinds stay");
}

TEST_F(FormationTest, TheOriginsTurnTurnsTheBlocksAndUnitsFaceBack) {
    origin->SetPosition({10.f, 0.f, 20.f});
    origin->SetEuler({0.f, 90.f, 0.f});
    auto heroes = Units<TestShortHero>(2);
    Line();
    // Turned a quarter about y: the row's axis runs along world -z, depth along +x.
    ExpectNear(XZ(heroes[0]), {11.f, 21.15f}, "left");
    ExpectNear(XZ(heroes[1]), {11.f, 18.85f}, "right");
    // Depth runs along world +x here, so a forward of -x looks back towards the origin.
    const glm::vec3 facing = heroes[0]->forward();
    EXPECT_NEAR(facing.x, -1.f, 1e-4f);
    EXPECT_NEAR(facing.z, 0.f, 1e-4f);
}

TEST_F(FormationTest, TheRectangleLiesAroundTheCentre) {
    embattle->centerPos = engine::GameObject::Create("Centre")->transform();
    embattle->centerPos->SetPosition({3.f, 1.f, 7.f});
    // An empty list is enough for the rectangle: 10 by 20, with its corner at 3 - 5 = -2 and 7 -
    // 10 = -3. Its second axis is the world z.
    Line();
    EXPECT_EQ(embattle->rect, (platform::Rect{-2.f, -3.f, 10.f, 20.f}));
    EXPECT_EQ(embattle->GetCenterPos(), glm::vec3(3.f, 1.f, 7.f));
}

} // namespace
} // namespace battletest
