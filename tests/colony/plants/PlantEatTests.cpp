// A monster's plant-eating tasks on the real colony: the plant being harvested hands out
// its pieces, the monster walks to one (or takes a free one it meets), and eats it.
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "combat/FightTaskSupport.h"
#include "colony/plants/PlantsCollectSystem.h"
#include "colony/ui/ColonyUiTest.h"
#include "combat/fighters/MonsterBaseEntity.h"
#include "colony/plants/PlantEatTasks.h"
#include "engine/Navigation.h"
#include "platform/BehaviorTree.h"
#include "platform/BehaviorTreeAsset.h"

namespace uitest {
namespace {

using Moru::CarryState;
using Moru::IFragment;

class PlantEatTest : public ColonyUiTest {
protected:
    void SetUp() override {
        ColonyUiTest::SetUp();
        platform::TreeNodeTypes::Register<combattest::MarkTask>("Test.Mark");
        Prepare(false);
        StartColony();
        plants = Moru::PlantsCollectSystem::Existing();
        ASSERT_NE(plants, nullptr);
        ASSERT_NE(plants->PlantModel(), nullptr) << "a new colony shows its placeholder plant";
        // Only the test's monster runs a tree; the work ants rest.
        for (auto* tree : engine::Query::FindAllComponents<platform::BehaviorTree>())
            tree->Stop(true);
        for (auto& ant : std::vector(plants->m_AntLst))
            if (ant) plants->BackRest(ant.Get());
        auto monsters = engine::Query::FindAllComponents<Moru::MonsterBaseEntity>();
        ASSERT_FALSE(monsters.empty());
        monster = monsters.front();
    }
    // Gives the monster a tree of one root node and starts it.
    platform::BehaviorTree* Run(const std::string& root) {
        auto doc = nlohmann::json::parse(R"({"variables": [{"name": "Target", "type": "transform"},
            {"name": "Done", "type": "bool", "default": false}], "root": )" +
                                         root + "}");
        platform::BehaviorTree* tree = monster->m_BehaviourTree.Get();
        tree->SetTreeAsset(platform::BehaviorTreeAsset::Parse("PlantTest" + std::to_string(++trees), doc));
        tree->SetEnabled(true);
        tree->Start();
        return tree;
    }
    // The tasks in a sequence, with "Done" set once they have all succeeded.
    static std::string Sequence(const std::string& tasks) {
        return R"({"type": "Sequence", "children": [)" + tasks +
               R"(, {"type": "Test.Mark", "fields": {"flag": {"var": "Done"}}}]})";
    }
    static bool Done(platform::BehaviorTree* tree) { return *tree->VariableAs<bool>("Done"); }
    static engine::Transform* Target(platform::BehaviorTree* tree) {
        auto* t = tree->VariableAs<engine::Ref<engine::Transform>>("Target");
        return t ? t->Get() : nullptr;
    }
    static IFragment* Piece(engine::Transform* t) { return t ? Moru::FragmentOn(t->gameObject()) : nullptr; }
    // Puts the monster at a point on the ground, facing along `facing`.
    void Place(const glm::vec3& at, const glm::vec3& facing) {
        if (auto* agent = monster->gameObject()->Get<engine::NavAgent>()) agent->Warp(at);
        monster->transform()->SetPosition(at);
        monster->transform()->SetRotation(engine::Quat::LookRotation(facing));
    }
    void EatAll() {
        while (IFragment* fc = plants->GetCarryFragment(nullptr, 0))
            plants->SetAreadyCollect(fc);
    }

    Moru::PlantsCollectSystem* plants = nullptr;
    Moru::MonsterBaseEntity* monster = nullptr;
    int trees = 0;
};

constexpr const char* kHava = R"({"type": "HavaPlantFragment", "fields": {"target": {"var": "Target"}}})";
constexpr const char* kEat = R"({"type": "EatPlant", "fields": {"target": {"var": "Target"}}})";

TEST_F(PlantEatTest, TheNextPieceIsFoundWhileThePlantHasOne) {
    auto* tree = Run(Sequence(kHava));
    Frames(2);
    EXPECT_TRUE(Done(tree));
    IFragment* next = plants->GetCarryFragment(nullptr, 0);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(Target(tree), next->GetTransform());
    EatAll();
    tree = Run(Sequence(kHava));
    Frames(2);
    EXPECT_FALSE(Done(tree));
}

// Eating takes 3 s of frame time and then hides the piece, which the plant counts as
// taken; cut short at 1 s the piece is free again, while it still shrinks to half size.
TEST_F(PlantEatTest, EatingTakesThreeSecondsAndACutLeavesThePieceFree) {
    auto* tree = Run(Sequence(std::string(kHava) + "," + kEat));
    Frames(1);
    engine::Transform* piece = Target(tree);
    ASSERT_NE(piece, nullptr);
    GameSeconds(2.9f);
    EXPECT_FALSE(Done(tree));
    EXPECT_TRUE(piece->gameObject()->IsActiveSelf());
    GameSeconds(0.2f);
    EXPECT_TRUE(Done(tree));
    EXPECT_FALSE(piece->gameObject()->IsActiveSelf());
    ASSERT_NE(plants->GetCarryFragment(nullptr, 0), nullptr);
    EXPECT_NE(plants->GetCarryFragment(nullptr, 0)->GetTransform(), piece) << "the eaten piece is taken";

    tree = Run(Sequence(std::string(kHava) + "," + kEat));
    Frames(1);
    engine::Transform* second = Target(tree);
    ASSERT_NE(second, nullptr);
    Piece(second)->SetCarryState(CarryState::Carrying);
    GameSeconds(1.f);
    tree->Stop();
    EXPECT_EQ(Piece(second)->carryState(), CarryState::None);
    EXPECT_TRUE(second->gameObject()->IsActiveSelf());
    EXPECT_EQ(plants->GetCarryFragment(nullptr, 0)->GetTransform(), second) << "not taken";
    GameSeconds(2.2f);
    EXPECT_NEAR(second->localScale().x, 0.5f, 1e-4f);
}

// The walk ends facing the piece at the arrive distance; a free piece right in front of
// the monster is taken at once instead; without a target the walk fails.
TEST_F(PlantEatTest, TheWalkReachesItsPieceOrTakesOneOnTheWay) {
    const std::string move =
        R"({"type": "MoveToPlantFragment", "fields": {"target": {"var": "Target"}, "arriveDistance": 1.0}})";
    auto* tree = Run(Sequence(std::string(kHava) + "," + move));
    Frames(1);
    engine::Transform* piece = Target(tree);
    ASSERT_NE(piece, nullptr);
    const glm::vec3 at = piece->position();
    Place(glm::vec3(at.x + 4.f, at.y, at.z), glm::vec3(1, 0, 0)); // facing away
    tree = Run(Sequence(std::string(kHava) + "," + move));
    ASSERT_TRUE(RunUntil([&] { return Done(tree); }, 600));
    EXPECT_EQ(Target(tree), piece);
    glm::vec3 flat = monster->transform()->position() - at;
    flat.y = 0.f;
    EXPECT_NEAR(glm::length(flat), 1.f, 0.35f);
    glm::vec3 look = at - monster->transform()->position();
    look.y = 0.f;
    EXPECT_LT(engine::Quat::Angle(monster->transform()->rotation(), engine::Quat::LookRotation(look)), 0.5f);

    // Another free piece just in front: taken on the first tick.
    IFragment* other = nullptr;
    std::function<void(engine::GameObject*)> find = [&](engine::GameObject* o) {
        IFragment* fc = Moru::FragmentOn(o);
        if (!other && fc && fc->GetTransform() != piece && fc->carryState() == CarryState::None) other = fc;
        for (size_t i = 0; i < o->ChildCount(); ++i)
            find(o->Child(i));
    };
    find(plants->PlantModel()->gameObject());
    ASSERT_NE(other, nullptr);
    ASSERT_NE(other->GetTransform(), piece);
    const glm::vec3 near = other->GetTransform()->position();
    Place(near - glm::vec3(0.3f, 0.f, 0.f), glm::vec3(1, 0, 0));
    const std::string far =
        R"({"type": "MoveToPlantFragment", "fields": {"target": {"var": "Target"}, "arriveDistance": 0.2}})";
    tree = Run(Sequence(far));
    Frames(2);
    EXPECT_TRUE(Done(tree));
    EXPECT_EQ(Target(tree), other->GetTransform());
    EXPECT_EQ(other->carryState(), CarryState::Carrying);

    // No target and nothing met: the mover stands where it is and fails.
    Place(at + glm::vec3(10.f, 0.f, 10.f), glm::vec3(1, 0, 0));
    tree = Run(Sequence(far));
    Frames(5);
    EXPECT_FALSE(Done(tree));
}

} // namespace
} // namespace uitest
