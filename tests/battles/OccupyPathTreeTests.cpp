// The game's trees of the run-through occupy battle at work on their own: the heroes walk
// to the current battle point, turn aside for a scene item in reach and fight only what
// comes within their reach; the enemies fight only whoever stands inside the level's
// fight area.
#include "combat/FightTaskSupport.h"

#include <glm/geometric.hpp>

#include "battles/fight/OccFightSystemCP.h"
#include "engine/Navigation.h"
#include "save/archive/SavePlayerMgr.h"

using namespace Moru;
using combattest::FightTaskTest;
using combattest::TestFight;

namespace {

float Ground(const glm::vec3& a, const glm::vec3& b) {
    return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z));
}

class OccupyPathTreeTest : public FightTaskTest {
protected:
    // The mode with its battle points along -x, 20 apart, fighting the level at `index`.
    OccFightSystemCP* Path(int index, int points = 3) {
        auto* point1 = engine::GameObject::Create("Point1");
        auto* centres = engine::GameObject::Create("CenterPos");
        centres->transform()->SetParent(point1->transform(), false);
        for (int i = 0; i < points; ++i) {
            auto* p = engine::GameObject::Create("Pos" + std::to_string(i + 1));
            p->transform()->SetParent(centres->transform(), false);
            p->transform()->SetPosition({-20.f * float(i), 0.f, 0.f});
        }
        // The mode starts its own run at the saved level: the same one.
        Moru::SavePlayerMgr::Instance().SaveData()->occupyData.lv = index + 1;
        auto* mode = engine::GameObject::Create("OccFight")->AddComponent<OccFightSystemCP>();
        Frames(1);
        mode->fightIndex = index;
        return mode;
    }
    // Runs until done or the frames are up; true when done.
    bool Until(const std::function<bool()>& done, int frames) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }
    static engine::Transform* ItemOf(platform::BehaviorTree* tree) {
        auto* t = tree->VariableAs<engine::Ref<engine::Transform>>("SceneItem");
        return t ? t->Get() : nullptr;
    }
    TestFight fight;
};

TEST_F(OccupyPathTreeTest, AHeroWalksToTheLevelPointAndPicksTheItemLyingOnTheWay) {
    OccFightSystemCP* mode = Path(1);
    const glm::vec3 point = mode->pointLst[1];
    for (auto [row, treeName] : {std::pair{MeleeHeroRow, "OccupyAnt_Short_Behavior"},
                                 std::pair{RangedHeroRow, "OccupyAnt_Remote_Behavior"}}) {
        SCOPED_TRACE(treeName);
        // Half way, raised by 1, as the mode lays its items; a little over 10 from the start.
        auto* item = engine::GameObject::Create("Item");
        item->transform()->SetPosition({-10.f, 1.f, 0.5f});
        mode->itemLst->push_back(item->transform());
        auto* hero = Show(row, {0.f, 0.f, 0.f});
        ASSERT_NE(hero, nullptr);
        fight.Join(hero, CampType::Player);
        auto* tree = Drive(hero, treeName, fight.enemys);

        Frames(1);
        EXPECT_EQ(ItemOf(tree), nullptr) << "out of reach at the start";
        const glm::vec3 aim = hero->gameObject()->Get<engine::NavAgent>()->destination();
        EXPECT_LE(Ground(aim, point), 3.f * std::sqrt(2.f) + 1e-3f) << "off towards the level's point";

        ASSERT_TRUE(
            Until([&] { return Ground(hero->transform()->position(), item->transform()->position()) < 1.f; },
                  60 * 20))
            << "it turns aside for the item once within reach";
        EXPECT_EQ(ItemOf(tree), item->transform());
        // The item is gone (picked up), and the walk goes on to the point.
        if (!mode->itemLst->empty() && mode->itemLst->back().Get() == item->transform()) {
            mode->itemLst->pop_back();
            engine::Destroy(item);
        }
        ASSERT_TRUE(Until([&] { return Ground(hero->transform()->position(), point) <= 4.5f; }, 60 * 20))
            << "on to the level's point";
        mode->itemLst->clear();
        fight.ants->clear();
        hero->m_BehaviourTree->Stop();
    }
}

// Each hero's reach: an enemy just beyond it is left alone while the hero keeps about the
// level's point; brought within it, the hero takes it on.
TEST_F(OccupyPathTreeTest, AHeroFightsOnlyAnEnemyWithinItsReach) {
    struct Case {
        int row;
        const char* tree;
        float reach;
    } cases[] = {{MeleeHeroRow, "OccupyAnt_Short_Behavior", 8.f},
                 {RangedHeroRow, "OccupyAnt_Remote_Behavior", 10.f}};
    Path(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tree);
        TestFight own;
        auto* hero = Show(c.row, {0.f, 0.f, 0.f});
        // Beyond the reach even from the far side of the walking targets round the point.
        auto* enemy = ShowMonster({c.reach + 4.5f, 0.f, 0.f}, 1e6f);
        ASSERT_TRUE(hero && enemy);
        enemy->m_BehaviourTree->Stop();
        own.Join(hero, CampType::Player);
        own.Join(enemy, CampType::Enemy);
        auto* tree = Drive(hero, c.tree, own.enemys);
        Frames(60 * 4);
        EXPECT_EQ(TargetOf(tree), nullptr) << "not taken on";
        EXPECT_LE(Ground(hero->transform()->position(), {0.f, 0.f, 0.f}), 4.5f) << "it keeps about the point";

        enemy->transform()->SetPosition(hero->transform()->position() + glm::vec3(c.reach - 2.f, 0.f, 0.f));
        ASSERT_TRUE(Until([&] { return TargetOf(tree) == enemy->transform(); }, 30));
        EXPECT_TRUE(Until([&] { return hero->isAttacking; }, 60 * 10)) << "and strikes";
        hero->m_BehaviourTree->Stop();
        enemy->transform()->SetPosition({500.f, 0.f, 500.f});
    }
}

// An enemy waits at its point until a player unit stands inside the level's fight area,
// which the battle gives its tree as "FightRect" (empty until the level is entered).
TEST_F(OccupyPathTreeTest, AnEnemyFightsOnlyWhoeverStandsInsideTheFightArea) {
    struct Case {
        const char* tree;
        int row;
    } cases[] = {{"OccupyEnemy_Short_Behavior", MonsterRow}, {"OccupyEnemy_Remote_Behavior", RangedHeroRow}};
    const platform::Rect area{-5.f, -5.f, 10.f, 10.f};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tree);
        TestFight own;
        auto* enemy = Show(c.row, {2.f, 0.f, 0.f});
        auto* player = Show(MeleeHeroRow, {4.f, 0.f, 0.f});
        ASSERT_TRUE(enemy && player);
        player->m_BehaviourTree->Stop();
        own.Join(enemy, CampType::Enemy);
        own.Join(player, CampType::Player);
        auto* tree = Drive(enemy, c.tree, own.ants);
        Frames(60);
        EXPECT_EQ(TargetOf(tree), nullptr) << "no area yet: the level is not entered";
        EXPECT_LT(Ground(enemy->transform()->position(), {2.f, 0.f, 0.f}), 1e-3f);

        tree->SetVariable("FightRect", area);
        player->transform()->SetPosition({6.f, 0.f, 0.f});
        Frames(60);
        EXPECT_EQ(TargetOf(tree), nullptr) << "outside the area";
        EXPECT_LT(Ground(enemy->transform()->position(), {2.f, 0.f, 0.f}), 1e-3f) << "it waits at its point";

        player->transform()->SetPosition({4.f, 0.f, 1.f});
        ASSERT_TRUE(Until([&] { return TargetOf(tree) == player->transform(); }, 30)) << "inside: taken on";
        EXPECT_TRUE(Until([&] { return enemy->isAttacking; }, 60 * 10)) << "and struck";
        enemy->m_BehaviourTree->Stop();
        enemy->transform()->SetPosition({-500.f, 0.f, 500.f});
        player->transform()->SetPosition({500.f, 0.f, -500.f});
    }
}

} // namespace
