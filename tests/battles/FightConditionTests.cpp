// The range conditions of the battle trees: which unit each one picks, and where it
// refuses.
#include "combat/FightTaskSupport.h"

#include "battles/fight/OccFightSystemCP.h"
#include "engine/Collider.h"
#include "engine/Log.h"
#include "engine/Navigation.h"

using namespace Moru;
using combattest::FightTaskTest;

namespace {

// A test shows fighters, gives one of them a tree holding a single condition, fills the tree's
// variables and runs a frame. The mark behind the condition is reached when the condition
// succeeds, so Done stands for its answer, and the variable it writes tells which unit it picked.
class FightConditionTest : public FightTaskTest {
protected:
    // A tree of one condition followed by a mark, with three group lists, a target and an
    // item variable.
    platform::BehaviorTree* RunCondition(InsectBaseEntity* self, const std::string& task) {
        // The task text is spliced in behind "root", so it has to be one complete JSON object.
        // Done defaults to false, which is how a refused condition reads.
        auto doc = nlohmann::json::parse(
            R"({"variables": [{"name": "G1", "type": "transformList"}, {"name": "G2", "type": "transformList"},
                {"name": "G3", "type": "transformList"}, {"name": "Target", "type": "transform"},
                {"name": "Item", "type": "transform"}, {"name": "Done", "type": "bool", "default": false}],
               "root": )" +
            ThenMark(task) + "}");
        platform::BehaviorTree* tree = self->m_BehaviourTree.Get();
        // The counter gives every call within a test its own asset name, Cond1, Cond2 and so on,
        // as some tests put one tree after another on the same unit.
        tree->SetTreeAsset(platform::BehaviorTreeAsset::Parse("Cond" + std::to_string(++m_Count), doc));
        tree->SetEnabled(true);
        // Enabling may have started the tree already. Callers fill the variables after this
        // returns and run a frame before they read the result.
        if (!tree->IsRunning()) tree->Start();
        return tree;
    }
    // Null comes back both for an empty reference and for a name the tree does not hold with this
    // type.
    static engine::Transform* VarOf(platform::BehaviorTree* tree, const char* name) {
        auto* t = tree->VariableAs<engine::Ref<engine::Transform>>(name);
        return t ? t->Get() : nullptr;
    }
    static std::string Groups(bool lineOfSight) {
        return std::string(
                   R"({"type": "WithinDistanceMoreTargets", "fields": {"magnitude": 5, "lineOfSight": )") +
               (lineOfSight ? "true" : "false") +
               R"(, "target": {"var": "Target"}, "targetGroup01": {"var": "G1"}, "targetGroup02": {"var": "G2"},
                  "targetGroup03": {"var": "G3"}}})";
    }
    int m_Count = 0;
};

// With the magnitude at 5, the unit at 4.9 is in reach and those at 5 and 6 are not. A group that
// is empty, missing or wholly out of reach passes the search on: with 5 and 6 in G1 and 4.9 in G2,
// the unit at 4.9 is the target.
TEST_F(FightConditionTest, DistanceTakesTheFirstGroupWithAUnitStrictlyInside) {
    auto* self = Show(FighterRow, {0.f, 0.f, 0.f});
    auto* at49 = Show(FighterRow, {4.9f, 0.f, 0.f});
    auto* at5 = Show(FighterRow, {0.f, 0.f, 5.f});
    auto* at6 = Show(FighterRow, {6.f, 0.f, 0.f});
    ASSERT_TRUE(self && at49 && at5 && at6);

    // A null expected means two things: the condition fails and Target stays empty.
    struct Case {
        const char* name;
        platform::TransformListPtr g1, g2;
        engine::Transform* expected;
    } cases[] = {
        {"group 1 empty", List({}), List({at49}), at49->transform()},
        {"group 1 missing", nullptr, List({at49}), at49->transform()},
        {"group 1 only at 5 or more", List({at5, at6}), List({at49}), at49->transform()},
        {"exactly 5 never", List({at5}), List({at5}), nullptr},
        {"group 1 first", List({at6, at49}), List({}), at49->transform()},
    };
    for (const Case& c : cases) {
        auto* tree = RunCondition(self, Groups(false));
        tree->SetVariable("G1", c.g1);
        tree->SetVariable("G2", c.g2);
        Frames(1);
        EXPECT_EQ(Done(tree), c.expected != nullptr) << c.name;
        EXPECT_EQ(VarOf(tree, "Target"), c.expected) << c.name;
    }
}

// Both units stand 4 away, inside the magnitude of 5, so distance refuses neither. The wall is
// centred halfway along the line to hidden on x, while the line to open runs along z and misses
// it.
TEST_F(FightConditionTest, DistanceWithLineOfSightSkipsAUnitBehindAWall) {
    auto* self = Show(FighterRow, {0.f, 0.f, 0.f});
    auto* hidden = Show(FighterRow, {4.f, 0.f, 0.f});
    auto* open = Show(FighterRow, {0.f, 0.f, 4.f});
    ASSERT_TRUE(self && hidden && open);
    for (auto* u : {hidden, open})
        u->gameObject()->AddComponent<engine::BoxCollider>()->SetSize(glm::vec3(1.f));
    auto* wall = engine::GameObject::Create("Wall");
    wall->transform()->SetPosition({2.f, 0.f, 0.f});
    wall->AddComponent<engine::BoxCollider>()->SetSize({0.5f, 3.f, 3.f});
    Frames(1);

    auto* tree = RunCondition(self, Groups(true));
    // The hidden unit leads the list, so picking open shows that a blocked unit is skipped and
    // does not end the search.
    tree->SetVariable("G1", List({hidden, open}));
    Frames(1);
    EXPECT_TRUE(Done(tree));
    EXPECT_EQ(VarOf(tree, "Target"), open->transform());

    tree = RunCondition(self, Groups(true));
    tree->SetVariable("G1", List({hidden}));
    Frames(1);
    EXPECT_FALSE(Done(tree));
}

TEST_F(FightConditionTest, RectLeavesTheEdgeOutAndPicksTheNearestOnTheGround) {
    // Self floats 50 above the others, and the condition must still succeed. Measured on the
    // ground, nearInside is about 4.24 away and farInside about 12.73.
    auto* self = Show(FighterRow, {0.f, 50.f, 0.f});
    auto* onEdge = Show(FighterRow, {2.f, 0.f, 5.f});
    auto* farInside = Show(FighterRow, {9.f, 0.f, 9.f});
    // Nearer on the ground, though farther in three axes.
    auto* nearInside = Show(FighterRow, {3.f, 0.f, 3.f});
    ASSERT_TRUE(self && onEdge && farInside && nearInside);
    const std::string task = R"({"type": "WithinRectRange", "fields": {"targets": {"var": "G1"},
        "target": {"var": "Target"}, "rangeRect": [2, 2, 8, 8]}})";

    auto* tree = RunCondition(self, task);
    // The expected unit comes last, so taking the first entry of the list would fail here.
    tree->SetVariable("G1", List({onEdge, farInside, nearInside}));
    Frames(1);
    EXPECT_TRUE(Done(tree));
    EXPECT_EQ(VarOf(tree, "Target"), nearInside->transform());

    // Three refusals: a unit whose x of 2 equals the rectangle's lower bound, an empty list and no
    // list at all.
    for (auto list : {List({onEdge}), List({}), platform::TransformListPtr()}) {
        tree = RunCondition(self, task);
        tree->SetVariable("G1", list);
        Frames(1);
        EXPECT_FALSE(Done(tree));
    }
}

TEST_F(FightConditionTest, SceneItemOnlyWhileThePathRunIsRunning) {
    auto* self = Show(FighterRow, {0.f, 0.f, 0.f});
    ASSERT_TRUE(self);
    auto* item = engine::GameObject::Create("Chicken");
    // On the ground plane this is the square root of 36 + 64, exactly 10, the last distance still
    // in reach.
    item->transform()->SetPosition({6.f, 0.f, 8.f});
    auto* farItem = engine::GameObject::Create("Chicken");
    // Straight above self: its ground distance is 0, but its full distance is 10.5. As it goes
    // into the list first, it would be picked if height did not count.
    farItem->transform()->SetPosition({0.f, 10.5f, 0.f});
    const std::string task = R"({"type": "WithinSceneItem", "fields": {"sceneItem": {"var": "Item"}}})";

    auto* tree = RunCondition(self, task);
    Frames(1);
    EXPECT_FALSE(Done(tree)) << "no path run: no items";

    auto* mode = engine::GameObject::Create("Mode")->AddComponent<OccFightSystemCP>();
    mode->itemLst->push_back(engine::Ref<engine::Transform>(farItem->transform()));
    mode->itemLst->push_back(engine::Ref<engine::Transform>(item->transform()));
    Frames(1);
    ASSERT_EQ(OccFightSystemCP::Instance(), mode);
    tree = RunCondition(self, task);
    Frames(1);
    EXPECT_TRUE(Done(tree));
    EXPECT_EQ(VarOf(tree, "Item"), item->transform()) << "an item at exactly 10 is in reach";
}

TEST_F(FightConditionTest, OccupyFightingIsSwitchedOff) {
    auto* self = Show(FighterRow, {0.f, 0.f, 0.f});
    auto* near = Show(FighterRow, {1.f, 0.f, 0.f});
    ASSERT_TRUE(self && near);
    // The capture begins before the tree is built, so an error logged at any step from there on is
    // heard.
    engine::LogCapture log;
    auto* tree =
        RunCondition(self, R"({"type": "WithinOccupyFighting", "fields": {"targets": {"var": "G1"}}})");
    tree->SetVariable("G1", List({near}));
    Frames(1);
    EXPECT_FALSE(Done(tree));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "功能暂时屏蔽"));
}

// The points lie at x 0, 20 and 40. Being 20 apart, with an allowance of 3, they cannot be
// mistaken for one another: a wrong index would miss by at least 17.
TEST_F(FightConditionTest, LevelCentreIsTheCurrentPointWithinThreeAndTheWalkHeadsThere) {
    auto* point1 = engine::GameObject::Create("Point1");
    auto* centres = engine::GameObject::Create("CenterPos");
    centres->transform()->SetParent(point1->transform(), false);
    for (int i = 0; i < 3; ++i) {
        auto* p = engine::GameObject::Create("P" + std::to_string(i));
        p->transform()->SetParent(centres->transform(), false);
        p->transform()->SetPosition({20.f * float(i), 1.f, 10.f});
    }
    auto* mode = engine::GameObject::Create("Mode")->AddComponent<OccFightSystemCP>();
    Frames(1);
    // The test never hands the points to the mode; the mode has to have collected the three
    // children of CenterPos by itself.
    ASSERT_EQ(mode->pointLst.size(), 3u);
    mode->fightIndex = 1;
    // The centre may differ from call to call, hence many draws. The allowance is for x and z,
    // while y must stay at the point's own height.
    for (int i = 0; i < 50; ++i) {
        glm::vec3 c = mode->GetCenterPos();
        EXPECT_LE(std::abs(c.x - 20.f), 3.f);
        EXPECT_LE(std::abs(c.z - 10.f), 3.f);
        EXPECT_FLOAT_EQ(c.y, 1.f);
    }

    auto* self = Show(FighterRow, {0.f, 0.f, 0.f});
    ASSERT_TRUE(self);
    RunCondition(self, R"({"type": "GOToLevelCenter"})");
    Frames(1);
    // The walk may aim at another spot than the calls above returned, so it is held to the same
    // range and not to one of their values.
    glm::vec3 aim = self->gameObject()->Get<engine::NavAgent>()->destination();
    EXPECT_LE(std::abs(aim.x - 20.f), 3.f);
    EXPECT_LE(std::abs(aim.z - 10.f), 3.f);
}

} // namespace
