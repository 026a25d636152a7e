// The fight base: pending loads, the range and rectangle queries, the finish step,
// elemental attacks, tombstones and the test mode on top of it.
#include <gtest/gtest.h>

#include "battles/BattleTestSupport.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "platform/BehaviorTree.h"

namespace battletest {
namespace {

using Moru::CampType;
using Moru::FightState;

class FightBaseTest : public BattleTest {};

// Calls the mode's WaitLoad from inside a frame's update, as a mode's own steps do.
class WaitStarter : public engine::ComponentT<WaitStarter> {
public:
    TestFightMode* mode = nullptr;
    bool armed = false;
    std::vector<std::pair<int64_t, int>> calls; // frame, value
    int64_t startFrame = -1;
    // Starts one wait per arming. The flag is cleared first, and the frame is noted before
    // WaitLoad so that a callback in that same frame can be recognised.
    void OnUpdate() override {
        if (!armed) return;
        armed = false;
        startFrame = engine::Time::frame;
        mode->WaitLoad([this](int v) { calls.emplace_back(engine::Time::frame, v); });
    }
};

TEST_F(FightBaseTest, WaitLoadCallsBackAtTheEndOfTheFrameInWhichTheLastKeyCameIn) {
    auto* starter = engine::GameObject::Create("Starter")->AddComponent<WaitStarter>();
    starter->mode = mode;

    // An empty table: the frame the wait starts in.
    starter->armed = true;
    Frames(1);
    ASSERT_EQ(starter->calls.size(), 1u);
    EXPECT_EQ(starter->calls[0], std::make_pair(starter->startFrame, 1));
    EXPECT_TRUE(mode->m_WaitLoadAssets.empty());

    // The stage and one of its levels, in one wait.
    starter->calls.clear();
    // Key 4 alone is not enough: after it turns true, two frames pass without a call. Once 401 is
    // true as well, the next frame calls back with 1 and empties the table.
    mode->m_WaitLoadAssets = {{4, false}, {401, false}};
    starter->armed = true;
    Frames(1);
    mode->m_WaitLoadAssets[4] = true;
    Frames(2);
    EXPECT_TRUE(starter->calls.empty());
    mode->m_WaitLoadAssets[401] = true;
    // Read before the frame runs, hence the + 1 for the frame about to start.
    const int64_t lastKeyFrame = engine::Time::frame + 1;
    Frames(1);
    ASSERT_EQ(starter->calls.size(), 1u);
    EXPECT_EQ(starter->calls[0], std::make_pair(lastKeyFrame, 1));
    EXPECT_TRUE(mode->m_WaitLoadAssets.empty());
    Frames(3);
    // Three more frames bring no second call.
    EXPECT_EQ(starter->calls.size(), 1u);
}

TEST_F(FightBaseTest, RangeQueryTakesUnitsStrictlyInsideTheRadiusAndAppends) {
    auto* near = Join({4.99f, 0.f, 0.f}, CampType::Enemy);
    auto* edge = Join({0.f, 0.f, 5.f}, CampType::Enemy);
    auto* ant = Join({1.f, 0.f, 0.f}, CampType::Player);
    ASSERT_TRUE(near && edge && ant);

    struct Case {
        float value;
        std::vector<engine::Transform*> enemies;
    };
    // The near enemy stands at 4.99 and the edge one at exactly 5. A radius of 5 finds just the
    // near one, 5.01 finds both, and 0 finds none.
    const Case cases[] = {
        {5.f, {near->transform()}},
        {5.01f, {near->transform(), edge->transform()}},
        {0.f, {}},
    };
    for (const Case& c : cases) {
        // Starts with an ant in the list, so a query that cleared it would be noticed; the enemies
        // are compared from index 1 on.
        platform::TransformList lst = {ant->transform()};
        mode->GetRangeEnemy(glm::vec3(0.f), c.value, lst);
        std::vector<engine::Transform*> got;
        for (size_t i = 1; i < lst.size(); ++i)
            got.push_back(lst[i].Get());
        EXPECT_EQ(lst.front().Get(), ant->transform()) << c.value;
        EXPECT_EQ(got, c.enemies) << c.value;
    }
    platform::TransformList ants;
    mode->GetRangeAnt(glm::vec3(0.f), 5.f, ants);
    ASSERT_EQ(ants.size(), 1u);
    EXPECT_EQ(ants[0].Get(), ant->transform());

    // A unit hidden into its pool is skipped and stays in the list.
    entities->HideEntity(near->Owner());
    Frames(1);
    platform::TransformList lst;
    mode->GetRangeEnemy(glm::vec3(0.f), 10.f, lst);
    ASSERT_EQ(lst.size(), 1u);
    EXPECT_EQ(lst[0].Get(), edge->transform());
    // The query returned one enemy, yet the side still holds two, so the size of the list is not
    // the number of visible units.
    EXPECT_EQ(mode->GetEnemys()->size(), 2u);
}

TEST_F(FightBaseTest, RectangleQueryUsesHalfWidthAndTheOneUnitBandAroundTheAttacker) {
    auto* attacker = Join({0.f, 0.f, 0.f}, CampType::Player);
    auto* behind = Join({0.3f, 0.f, -0.5f}, CampType::Enemy);
    auto* ahead = Join({0.f, 0.f, 4.f}, CampType::Enemy);
    auto* abeam = Join({0.5f, 0.f, 2.f}, CampType::Enemy);
    ASSERT_TRUE(attacker && behind && ahead && abeam);
    // Faces the attacker along +z again, in case joining turned it; the expected results depend on
    // that.
    attacker->transform()->SetEuler({0.f, 0.f, 0.f});

    struct Case {
        float distance, width;
        std::vector<engine::Transform*> want;
    };
    // Width is compared with the sideways offset: 0.5 takes in the enemy at x 0.3 but not the one
    // at exactly 0.5, which needs 0.51. Distance includes its limit, so 4 reaches the enemy at z 4
    // and 3.99 does not. The enemy at z -0.5 is found even at distance 0.1, because it lies in the
    // band around the attacker.
    const Case cases[] = {
        {0.1f, 0.5f, {behind->transform()}},
        {100.f, 0.5f, {behind->transform(), ahead->transform()}},
        {4.f, 0.5f, {behind->transform(), ahead->transform()}},
        {3.99f, 0.51f, {behind->transform(), abeam->transform()}},
    };
    for (const Case& c : cases) {
        platform::TransformList lst;
        mode->GetRectangleEnemy(attacker->transform(), c.distance, c.width, lst);
        std::vector<engine::Transform*> got;
        for (auto& r : lst)
            got.push_back(r.Get());
        EXPECT_EQ(got, c.want) << c.distance << " " << c.width;
    }
}

TEST_F(FightBaseTest, PreFinishFightTwiceLeavesWillFinishAndTheSides) {
    auto* a = Join({0.f, 0.f, 0.f}, CampType::Player);
    auto* e = Join({3.f, 0.f, 0.f}, CampType::Enemy);
    ASSERT_TRUE(a && e);
    mode->PreFinishFight();
    mode->PreFinishFight();
    EXPECT_EQ(mode->fightState(), FightState::willFinish);
    // Both units stop fighting but stay on their sides, so the lists can still be read after this
    // step.
    EXPECT_EQ(mode->GetAnts()->size(), 1u);
    EXPECT_EQ(mode->GetEnemys()->size(), 1u);
    EXPECT_FALSE(a->isFighting);
    EXPECT_FALSE(e->isFighting);
}

TEST_F(FightBaseTest, ElementalAttacksOpenAfterTheFightingDelay) {
    auto* a = Join({0.f, 0.f, 0.f}, CampType::Player);
    auto* e = Join({3.f, 0.f, 0.f}, CampType::Enemy);
    ASSERT_TRUE(a && e);
    mode->OpenPropertypeAtk();
    // Still closed after 2.9 s and open by 3.1 s, which puts the delay at about three seconds.
    runtime->RunGameSeconds(2.9f, 1.f / 60.f);
    EXPECT_FALSE(a->canPropertypeAtk);
    EXPECT_FALSE(e->canPropertypeAtk);
    runtime->RunGameSeconds(0.2f, 1.f / 60.f);
    EXPECT_TRUE(a->canPropertypeAtk);
    EXPECT_TRUE(e->canPropertypeAtk);
}

TEST_F(FightBaseTest, TombstonesStandAboveTheSpotUntilTheModeHasFinished) {
    mode->CreateTombStone({1.f, 2.f, 3.f});
    Frames(2);
    auto stones = Shown("Prop", TombstoneRow);
    ASSERT_EQ(stones.size(), 1u);
    const glm::vec3 p = stones[0]->transform()->position();
    // The stone is raised by 0.42 above the given height, from 2 to 2.42, while x and z stay
    // exact.
    EXPECT_NEAR(p.y, 2.42f, 1e-5f);
    EXPECT_EQ(glm::vec2(p.x, p.z), glm::vec2(1.f, 3.f));
    ASSERT_EQ(mode->m_TombstoneLst.size(), 1u);

    // From here on a request for a stone is ignored, so the count below remains 1.
    mode->isFinishFight = true;
    mode->CreateTombStone({5.f, 0.f, 0.f});
    Frames(2);
    EXPECT_EQ(Shown("Prop", TombstoneRow).size(), 1u);

    mode->ClearTombStone();
    Frames(1);
    EXPECT_TRUE(Shown("Prop", TombstoneRow).empty());
    // Clearing hides the stones but leaves their entries, so the list size does not tell how many
    // are standing.
    EXPECT_EQ(mode->m_TombstoneLst.size(), 1u);
}

TEST_F(FightBaseTest, TestModeJoinsUnitsWithTreesByKindAndFinishesWhenASideEmpties) {
    auto* hero = Join({0.f, 0.f, 0.f}, CampType::Player, ShortHeroRow);
    auto* archer = Join({1.f, 0.f, 0.f}, CampType::Player, RemoteHeroRow);
    auto* bug = Join({5.f, 0.f, 0.f}, CampType::Enemy);
    ASSERT_TRUE(hero && archer && bug);
    mode->Start();
    Frames(1);
    EXPECT_EQ(mode->enterCount, 1);
    EXPECT_EQ(mode->fightState(), FightState::fighting);

    // The tree follows the kind of hero: the short and the remote hero get different assets,
    // though both joined the same side in the same way.
    EXPECT_EQ(hero->m_BehaviourTree->TreeAssetName(), "SpecialAnt_Short_Behavior");
    EXPECT_EQ(archer->m_BehaviourTree->TreeAssetName(), "SpecialAnt_Remote_Behavior");
    const auto* foes = hero->m_BehaviourTree->VariableAs<platform::TransformListPtr>("AllEnemy");
    ASSERT_TRUE(foes);
    EXPECT_EQ(*foes, mode->GetEnemys()); // the live list, not a copy
    const auto* rect = hero->m_BehaviourTree->VariableAs<platform::Rect>("FightRect");
    ASSERT_TRUE(rect);
    EXPECT_EQ(*rect, mode->fightRect);
    EXPECT_EQ(hero->OwnerCtr(), mode);
    EXPECT_EQ(bug->GetCampType(), CampType::Enemy);

    // The last enemy and the last hero in one frame: the first removal decides.
    mode->RemoveEntity(bug->transform(), nullptr, false);
    mode->RemoveEntity(hero->transform(), nullptr, false);
    mode->RemoveEntity(archer->transform(), nullptr, false);
    EXPECT_EQ(mode->finishes, std::vector<bool>{true});
    EXPECT_EQ(mode->fightState(), FightState::success);
    EXPECT_EQ(mode->GetAnts()->size(), 2u);
    EXPECT_EQ(mode->deathLst->size(), 1u);
}

} // namespace
} // namespace battletest
