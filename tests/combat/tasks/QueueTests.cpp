// The soldiers' group walk: a queue piling up at its target, and ants meeting an enemy
// on the way handed to the defence.
#include "combat/FightTaskSupport.h"

#include <glm/geometric.hpp>

#include "combat/tasks/QueueTask.h"

using namespace combattest;

namespace {

// Runs the queue tree over a list of ants, then checks where they stand, the flags in moveState
// and the soldiers' follow and defence lists. GroupTree fills the tree's inputs and starts it, and
// a test steps frames before it reads results. The enemies travel through a global that each
// GroupTree call overwrites.
class QueueTest : public SoldierFightTest {
protected:
    // The game's queue tree on an object of its own, with the list of ants and the target
    // object in its variables and the enemies as its global.
    platform::BehaviorTree* GroupTree(const platform::TransformListPtr& ants, engine::GameObject* target,
                                      const platform::TransformListPtr& enemies) {
        auto* tree = engine::GameObject::Create("Group")->AddComponent<platform::BehaviorTree>();
        platform::Globals::Set("FightingInserts", enemies ? enemies : platform::TransformListPtr());
        tree->SetTreeAsset(GameTree("QueueBehavior"));
        // A null argument leaves the variable untouched instead of storing null; the last test
        // relies on this to run without a list or a target.
        if (ants) tree->SetVariable("FollowAgents", ants);
        if (target) tree->SetVariable("TargetObject", engine::Ref<engine::GameObject>(target));
        tree->SetEnabled(true);
        // Enabling may already have started the tree, so Start is called just when it is not
        // running.
        if (!tree->IsRunning()) tree->Start();
        return tree;
    }
    static float Apart(const Moru::InsectBaseEntity* a, const Moru::InsectBaseEntity* b) {
        return glm::distance(a->transform()->position(), b->transform()->position());
    }
};

TEST_F(QueueTest, ThreeAntsPileUpBehindEachOtherAtTheTarget) {
    auto* first = Melee({-6, 0, 0});
    auto* second = Melee({-8, 0, 0});
    auto* third = Melee({-10, 0, 0});
    ASSERT_TRUE(first && second && third);
    auto* target = engine::GameObject::Create("Target");
    target->transform()->SetPosition({8, 0, 0});
    auto* tree = GroupTree(List({first, second, third}), target, std::make_shared<platform::TransformList>());
    Frames(600);
    auto* queue = tree->FindTasks<Moru::Queue>().front();
    EXPECT_EQ(queue->moveState, std::vector<bool>({false, false, false}));
    EXPECT_LT(glm::distance(first->transform()->position(), target->transform()->position()), 0.05f);
    EXPECT_LT(Apart(second, first), 2.f + 0.3f);
    EXPECT_LT(Apart(third, second), 2.f + 0.3f);
    // With the leader at x 8 and the others at 6 and 4, the gaps are 4 and 2. Two ants side by
    // side at equal distance would fail.
    EXPECT_GT(Apart(third, first), Apart(second, first)) << "in a line, not a heap";
    EXPECT_EQ(second->GetAnimationInteger(), int(Moru::AnimConditionId::IdleId));

    // A new target sets every ant walking again.
    queue->SetTarget({8, 0, 10});
    // No frame has passed since SetTarget, so the call itself must raise the flags, move the
    // target object and switch the animation.
    EXPECT_EQ(queue->moveState, std::vector<bool>({true, true, true}));
    EXPECT_EQ(target->transform()->position(), glm::vec3(8, 0, 10));
    EXPECT_EQ(third->GetAnimationInteger(), int(Moru::AnimConditionId::RunId));
    Frames(600);
    EXPECT_LT(glm::distance(first->transform()->position(), glm::vec3(8, 0, 10)), 0.05f);
}

TEST_F(QueueTest, AnAntWithinAUnitOfAnEnemyJoinsTheDefenceInThatTick) {
    auto* ant = Melee({-6, 0, 0});
    // From here a straight line to the target passes about 1.7 from the enemy, while the first
    // ant's line passes 0.5 from it.
    auto* other = Melee({-6, 0, 4});
    ASSERT_TRUE(ant && other);
    Moru::InsectBaseEntity* enemy = Show(FighterRow, {0, 0, 0});
    // With its agent off, navigation does not move the enemy from the spot set next.
    enemy->gameObject()->Get<engine::NavAgent>()->SetEnabled(false);
    enemy->transform()->SetPosition({0, 0, 0.5f});
    auto* target = engine::GameObject::Create("Target");
    target->transform()->SetPosition({8, 0, 0});
    auto ants = soldiers->FollowLst();
    ASSERT_TRUE(Contains(ants, ant));
    GroupTree(ants, target, List({enemy}));
    bool joined = false;
    for (int frame = 0; frame < 600 && !joined; ++frame) {
        // Measured before the frame, while membership is read after it. An ant that starts outside
        // and steps within a unit may join early, which is accepted.
        const bool near = glm::distance(ant->transform()->position(), enemy->transform()->position()) < 1.f;
        Frames(1);
        joined = Contains(soldiers->DefLst(), ant);
        if (near) {
            EXPECT_TRUE(joined) << "a frame that began within a unit ends in the defence";
        }
    }
    EXPECT_TRUE(joined);
    EXPECT_FALSE(Contains(soldiers->FollowLst(), ant));
    EXPECT_FALSE(Contains(soldiers->DefLst(), other)) << "the one that kept its distance stays";
}

TEST_F(QueueTest, WithoutItsListTheQueueTracesItAndDoesNothing) {
    auto* ant = Melee({-6, 0, 0});
    auto* target = engine::GameObject::Create("Target");
    target->transform()->SetPosition({8, 0, 0});
    // The capture must exist before GroupTree starts the tree, or a message traced at the start
    // would be missed.
    engine::LogCapture log;
    auto* tree = GroupTree(nullptr, target, nullptr);
    Frames(30);
    EXPECT_TRUE(log.Contains(engine::LogType::Debug, ">>>>>>>>>queue agent null"));
    auto* queue = tree->FindTasks<Moru::Queue>().front();
    EXPECT_FALSE(queue->isStart);
    queue->SetTarget({0, 0, 9});
    EXPECT_EQ(target->transform()->position(), glm::vec3(8, 0, 0)) << "no list: the target stays";
    EXPECT_NEAR(ant->transform()->position().x, -6.f, 0.05f);

    // A list but no target object: nothing moves either.
    auto* noTarget = GroupTree(List({ant}), nullptr, nullptr);
    auto* q2 = noTarget->FindTasks<Moru::Queue>().front();
    // One frame lets the new tree tick before SetTarget; the 60 that follow give a wrong move time
    // to show.
    Frames(1);
    q2->SetTarget({0, 0, 9});
    Frames(60);
    EXPECT_NEAR(glm::distance(ant->transform()->position(), glm::vec3(-6, 0, 0)), 0.f, 0.05f);
}

} // namespace
