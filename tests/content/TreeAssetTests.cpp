// The behaviour trees the code loads by name exist under those names and load with the
// runner's own loader, declaring the variables the code sets.
#include "content/ContentSupport.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "engine/App.h"
#include "framework/Asset.h"
#include "framework/ResourceService.h"
#include "platform/BehaviorTreeAsset.h"

namespace {

const std::vector<std::string> kTrees = {"Insect_Wander_Behavior",
                                         "Insect_Fight_Behavior",
                                         "Ant_Short_SholdierBehavior",
                                         "Ant_Remote_SholdierBehavior",
                                         "Ant_DEF_Short_SholdierBehavior",
                                         "Ant_DEF_Remote_SholdierBehavior",
                                         "SpecialAnt_Short_Behavior",
                                         "SpecialAnt_Remote_Behavior",
                                         "OccupyAnt_Short_Behavior",
                                         "OccupyAnt_Remote_Behavior",
                                         "OccupyEnemy_Short_Behavior",
                                         "OccupyEnemy_Remote_Behavior",
                                         "QueueBehavior",
                                         "Insect_Invade_Behavior",
                                         "SpecialAnt_Display_Behavior"};

// What code puts into each tree's own variables.
const std::vector<std::pair<std::string, platform::VarType>> kFighterVariables = {
    {"AllEnemy", platform::VarType::TransformList},
    {"FightRect", platform::VarType::Rect},
    {"FightCenterPos", platform::VarType::Vector3},
    {"OriPos", platform::VarType::Vector3}};
const std::vector<std::pair<std::string, platform::VarType>> kQueueVariables = {
    {"TargetObject", platform::VarType::Object},
    {"Leader", platform::VarType::Transform},
    {"FollowAgents", platform::VarType::TransformList}};

bool Listens(const platform::TreeNodeDef& node, const std::string& event) {
    if (node.type == "EventReceived")
        for (auto& f : node.fields)
            if (f.name == "eventName" && f.literal == event) return true;
    for (auto& c : node.children)
        if (Listens(c, event)) return true;
    return false;
}

TEST(TreeAssets, EveryTreeLoadsUnderItsName) {
    (void)Content::Get(); // the game's registrations and the resource service
    auto* resources = framework::Svc<framework::ResourceService>();
    ASSERT_NE(resources, nullptr);
    Violations v;
    for (const std::string& name : kTrees) {
        auto doc =
            resources->LoadBuiltin<framework::JsonAsset>("BehaviorTree/" + name, framework::AssetType::Json);
        if (!doc) {
            v.Add(name + ": no such asset");
            continue;
        }
        std::shared_ptr<const platform::BehaviorTreeAsset> asset;
        try {
            // Every node must be a registered task, with its fields checked in full.
            asset = platform::BehaviorTreeAsset::Parse(name, doc->Doc());
        } catch (const platform::TreeLoadError& e) {
            v.Add(e.what());
            continue;
        }
        if (name == "Insect_Invade_Behavior" && !Listens(asset->Root(), "Withdraw"))
            v.Add(name + ": does not listen for \"Withdraw\"");
        if (name == "Insect_Wander_Behavior") {
            // A fight broken off sends this; the stroll then begins anew.
            if (!Listens(asset->Root(), "BreakAwayEvent"))
                v.Add(name + ": does not listen for \"BreakAwayEvent\"");
            continue;
        }
        // A display model's stroll reads no fight variables.
        if (name == "SpecialAnt_Display_Behavior") continue;
        for (auto& [var, type] : name == "QueueBehavior" ? kQueueVariables : kFighterVariables) {
            auto& vars = asset->Variables();
            const auto& wanted = var; // a lambda cannot capture a structured binding in clang 14
            auto it = std::find_if(vars.begin(), vars.end(), [&](auto& d) { return d.name == wanted; });
            if (it == vars.end() || it->type != type)
                v.Add(name + ": no " + platform::VarTypeName(type) + " variable \"" + var + "\"");
        }
    }
    std::set<std::string> files;
    for (auto& entry : std::filesystem::directory_iterator(resources->BuiltinDir() + "/BehaviorTree"))
        files.insert(entry.path().stem().string());
    EXPECT_EQ(files, std::set<std::string>(kTrees.begin(), kTrees.end()))
        << "one file per tree the code names";
    EXPECT_TRUE(v.Empty()) << v.Text();
}

} // namespace
