/*
 * Puts a unit with a one-condition behaviour tree at the origin, gives it a target in five
 * different places, and reads the condition's answer from whether the tree still runs after one
 * step. Each case builds its own loop, objects and tree, so no variable or task state carries over
 * to the next case.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/SceneDocument.h"
#include "engine/Transform.h"
#include "platform/BehaviorTree.h"
#include "platform/PlatformSystems.h"
#include "platform/PlatformTypes.h"
#include "shell/SceneRange.h"
#include "shell/ShellTypes.h"
#include "support/Harness.h"

namespace {
using platform::BehaviorTree;

// A selector of the condition and a branch that never ends: the tree ends exactly when
// the condition succeeds.
TEST(SceneRange, AnswersByTheRangeAndTheLeash) {
    // The tree text below names its tasks and variables as strings, so the types are registered
    // before it is parsed.
    engine::RegisterEngineTypes();
    platform::RegisterPlatformTypes();
    Moru::RegisterShellTypes();
    struct Case {
        glm::vec3 target;
        bool hasTarget;
        bool success;
        const char* why;
    };
    // The unit stands at the origin, the centre at (0, 0, 3) with a leash of 2.
    const Case cases[] = {
        {{2.5f, 0, 0}, true, true, "exactly at the range"},
        {{0, 7, 2}, true, false, "in range and inside the leash: both are flat"},
        {{2, 0, 0}, true, true, "in range, outside the leash"},
        {{0, 0, 2}, true, false, "in range, inside the leash"},
        {{0, 0, 0}, false, false, "no target"},
    };
    // Worked through on x and z: (2.5, 0, 0) is 2.5 from the unit and 6.25 + 9 = 15.25 squared
    // from the centre, beyond the leash, so it succeeds. (0, 7, 2) is 1 from the centre once its
    // height is dropped, so it fails.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        harness::Loop rt(platform::InstallPlatformSystems);
        engine::GameObject* target = engine::GameObject::Create("target");
        target->transform()->SetPosition(c.target);
        auto* tree = engine::GameObject::Create("unit")->AddComponent<BehaviorTree>();
        tree->SetTreeAsset(platform::BehaviorTreeAsset::Parse("Range", nlohmann::json::parse(R"({
            "variables": [{"name": "Target", "type": "transform"},
                          {"name": "Centre", "type": "vector3", "default": [0, 0, 3]},
                          {"name": "Leash", "type": "float", "default": 2}],
            "root": {"type": "Selector", "children": [
                {"type": "SceneRange", "fields": {"target": {"var": "Target"}, "centerPosition": {"var": "Centre"},
                                                  "magnitude": {"var": "Leash"}}},
                {"type": "Repeater", "fields": {"forever": true},
                 "children": [{"type": "EventReceived", "fields": {"eventName": "Never"}}]}]}})")));
        // The asset declares Target, so it is set first; with no target the variable stays unset.
        if (c.hasTarget) tree->SetVariable("Target", engine::Ref<engine::Transform>(target->transform()));
        rt->Step(0.1f);
        EXPECT_EQ(tree->IsRunning(), !c.success);
        auto* range = tree->FindTasks<Moru::SceneRange>().at(0);
        // The leash squared, 2 * 2, expected even in the case without a target.
        EXPECT_EQ(range->sqrDistance, 4.f);
        if (c.hasTarget) {
            EXPECT_EQ(range->targetPos, c.target);
        }
    }
}

} // namespace
