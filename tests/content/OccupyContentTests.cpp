// The occupy war's own content: every stage and level asset reads whole and names rows
// that exist, the battle scene holds what the war looks up, and its two forms hold every
// path they declare.
#include "content/ContentSupport.h"

#include <filesystem>
#include <set>

#include "battles/fight/AntEmbattle.h"
#include "battles/fight/BattleCameras.h"
#include "battles/fight/OccFightSystemCP.h"
#include "battles/fight/OccFightSystemNew.h"
#include "battles/fight/StageData.h"
#include "battles/fight/UIOccupyFight.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneDocument.h"
#include "shell/forms/FormWidgets.h"
#include "tables/TableEnums.h"

namespace {

// Follows the occupy war's data from stage assets to level assets to table rows, then builds the
// two battle scenes and the two form prefabs and looks for what the war code needs in them. Check
// records a failed rule and lets the test go on, so code after it must still guard its own
// pointers. ASSERT is kept for results the following lines cannot do without, such as a scene's
// asset name. The tests share no state beyond the loaded Content.
void Check(Violations& v, bool ok, const std::string& message) {
    if (!ok) v.Add(message);
}

// Stages and levels share one folder: "Stage3" gives the third stage's asset, and a bare node id
// such as "301" gives that node's level.
std::string LevelFile(const std::string& name) {
    return Content::Path("LevelData/" + name + ".asset");
}

bool Exists(const std::string& path) {
    return std::filesystem::exists(path);
}

// Coverage flags such as treasure and boss gather over the whole run of stages, because a single
// stage need not hold every kind. They are judged once, after the loop.
TEST(OccupyContent, EveryStageAndLevelReadsWholeAndNamesRowsThatExist) {
    auto& content = Content::Get();
    Violations v;
    int stages = 0;
    bool treasure = false, counted = false, boss = false, hero = false, prize = false;
    // Stages are found by counting up until a file is missing, so a gap hides what follows it:
    // without Stage4 the loop ends with stages at 3, and the expectation of 10 below fails.
    for (int n = 1; Exists(LevelFile("Stage" + std::to_string(n))); ++n) {
        // Counted before parsing, so an unreadable stage is reported as unreadable and not also as
        // missing.
        ++stages;
        std::string error;
        auto stage = Moru::LevelDataLoader::ParseStage(
            Content::ReadFile(LevelFile("Stage" + std::to_string(n))), &error);
        if (!stage) {
            v.Add("Stage" + std::to_string(n) + ": " + error);
            continue;
        }
        Check(v, stage->stageId == n,
              "Stage" + std::to_string(n) + ": stageId " + std::to_string(stage->stageId));
        // The stage's kind may match a Scene row by id or by its SceneEType cell. The lambda is
        // called on the spot, and only when the id lookup fails, since || stops at the first true
        // side.
        Check(
            v,
            content.Has("Scene", int(stage->sceneType)) ||
                [&] {
                    for (const auto& row : content.Rows("Scene"))
                        if (row["SceneEType"] == std::to_string(int(stage->sceneType))) return true;
                    return false;
                }(),
            "Stage" + std::to_string(n) + ": no scene row of its kind");
        treasure = treasure || stage->isTreasure;
        // Seeded with the stage's own number, so one insert catches both clashes: in stage 3 a
        // node with id 3 fails at once, and so does the second of two nodes sharing an id.
        std::set<int> ids = {n};
        int levels = 0;
        for (const auto& node : stage->nodeDataLst) {
            const std::string where = "Stage" + std::to_string(n) + " node " + std::to_string(node.nodeId);
            Check(v, ids.insert(node.nodeId).second, where + ": id used twice or equal to the stage");
            // Nodes of other kinds have no level asset read for them; they only take part in the
            // id check above.
            if (node.levelNodeType != Moru::LevelNodeType::level) continue;
            ++levels;
            auto level = Moru::LevelDataLoader::ParseLevel(
                Content::ReadFile(LevelFile(std::to_string(node.nodeId))), &error);
            if (!level) {
                v.Add(where + ": " + error);
                continue;
            }
            Check(v, level->nodeId == node.nodeId, where + ": the asset names another node");
            // One non-empty list of the three is enough, so a level may hold just a boss or just a
            // hero.
            Check(v,
                  !level->soldierDataLst.empty() || !level->bossInsectDataLst.empty() ||
                      !level->specialAntDataLst.empty(),
                  where + ": no enemies");
            for (const auto& s : level->soldierDataLst)
                counted = counted || s.count > 1;
            for (const auto& b : level->bossInsectDataLst) {
                boss = true;
                const auto* row = content.Find("InsectNest", b.Id);
                Check(v, row != nullptr, where + ": insect " + std::to_string(b.Id));
                // Check does not stop the loop, so the model lookup needs its own guard against a
                // null row.
                if (row)
                    Check(v, content.Has("Entity", std::stoi((*row)["EntityID"])), where + ": insect model");
            }
            for (const auto& h : level->specialAntDataLst) {
                hero = true;
                Check(v, content.Has("SpecialAnt", h.Id), where + ": hero " + std::to_string(h.Id));
            }
            for (const auto& r : level->passRewardsLst) {
                const auto* item = content.Find("Item", r.itemId);
                Check(v, item != nullptr, where + ": item " + std::to_string(r.itemId));
                // Tests item again because an unknown item has already been reported but is still
                // null here.
                prize = prize ||
                        (item && (*item)["ItemType"] == std::to_string(int(Moru::ItemType::DirectReward)));
            }
        }
        // Counts level nodes, not readable level assets: a stage with five level nodes and one
        // broken asset gets the parse message only.
        Check(v, levels == 5, "Stage" + std::to_string(n) + ": " + std::to_string(levels) + " levels");
    }
    EXPECT_EQ(stages, 10) << "world 1's war map is one block of ten stages";
    EXPECT_TRUE(treasure) << "no stage pays a big box";
    EXPECT_TRUE(counted) << "no soldier entry stands for several";
    EXPECT_TRUE(boss) << "no boss insect";
    EXPECT_TRUE(hero) << "no enemy hero";
    EXPECT_TRUE(prize) << "no DirectReward prize";
    EXPECT_TRUE(v.Empty()) << v.Text();
}

TEST(OccupyContent, TheBattleSceneHoldsWhatTheWarLooksUp) {
    (void)Content::Get();
    std::string asset;
    for (const auto& row : Content::Get().Rows("Scene"))
        if (row.id == 11) asset = row["AssetName"];
    // An empty name would make the path below point at "Scenes/.scene", so the test stops here
    // with the real cause.
    ASSERT_FALSE(asset.empty());
    auto doc = engine::ParsedDocument::FromFile(Content::Path("Scenes/" + asset + ".scene"));
    engine::Scene scene(asset, "Assets/GameMain/Scenes/" + asset + ".scene");
    // Stands before the build so that error lines written while the scene is put together are
    // counted, even when nothing is thrown.
    engine::LogCapture log;
    ASSERT_NO_THROW(engine::SceneDocument::BuildScene(*doc, &scene));
    EXPECT_EQ(log.Count(engine::LogType::Error), 0)
        << (log.Entries().empty() ? "" : log.Entries()[0].message);
    // Looks at root objects only and gives the first with that name, or null, which the caller has
    // to handle.
    auto root = [&](const std::string& name) -> engine::GameObject* {
        for (auto* r : scene.Roots())
            if (r->name() == name) return r;
        return nullptr;
    };
    Violations v;
    int wars = 0;
    // The war must sit on exactly one root object, and the formation on that same object; a
    // formation on another root does not count.
    for (auto* r : scene.Roots())
        if (r->Get<Moru::OccFightSystemNew>()) {
            ++wars;
            Check(v, r->Get<Moru::AntEmbattle>() != nullptr, "the war's object has no formation");
        }
    Check(v, wars == 1, std::to_string(wars) + " wars");
    for (const char* r : {"PointFight", "Point"}) {
        auto* point = root(r);
        Check(v, point != nullptr, std::string("no root ") + r);
        // The point test in the loop condition skips the slots when the root is missing, leaving
        // one message instead of a null access. The paths run from "AntPos/solt01" to
        // "AntPos/solt05", and the spelling must match the scene's object names.
        for (int i = 1; point && i <= 5; ++i)
            Check(v, point->FindChild("AntPos/solt0" + std::to_string(i)) != nullptr,
                  std::string(r) + ": slot " + std::to_string(i));
    }
    EXPECT_TRUE(v.Empty()) << v.Text();
}

// The run-through battle's scene (row 12): its mode, the battle points of five levels and
// one more after the last (an item of the fifth level lies half way to it), a start point
// per line-up place, its camera; and a model for every scene item.
TEST(OccupyContent, TheRunThroughSceneHoldsWhatItsModeReads) {
    auto& content = Content::Get();
    std::string asset;
    // Both the id and the kind must fit; a row 12 of another kind leaves asset empty and the
    // assertion below stops the test.
    for (const auto& row : content.Rows("Scene"))
        if (row.id == 12 && row["SceneEType"] == std::to_string(int(Moru::SceneType::Occupy02)))
            asset = row["AssetName"];
    ASSERT_FALSE(asset.empty()) << "no scene row 12 of its kind";
    auto doc = engine::ParsedDocument::FromFile(Content::Path("Scenes/" + asset + ".scene"));
    engine::Scene scene(asset, "Assets/GameMain/Scenes/" + asset + ".scene");
    engine::LogCapture log;
    ASSERT_NO_THROW(engine::SceneDocument::BuildScene(*doc, &scene));
    EXPECT_EQ(log.Count(engine::LogType::Error), 0)
        << (log.Entries().empty() ? "" : log.Entries()[0].message);
    Violations v;
    int modes = 0, cameras = 0;
    engine::GameObject* point1 = nullptr;
    for (auto* r : scene.Roots()) {
        if (r->Get<Moru::OccFightSystemCP>()) ++modes;
        // The three conditions are asked of one object: a main camera on one root and
        // CameraLevel04 on another would count as none.
        if (r->Get<Moru::CameraLevel04>() && r->Get<engine::Camera>() && r->Get<engine::Camera>()->isMain)
            ++cameras;
        if (r->name() == "Point1") point1 = r;
    }
    Check(v, modes == 1, std::to_string(modes) + " modes");
    Check(v, cameras == 1, std::to_string(cameras) + " main cameras with the run's camera");
    // Must be fatal, since point1 is dereferenced on the next lines.
    ASSERT_NE(point1, nullptr) << "no root Point1";
    engine::Transform* centres = point1->transform()->FindChild("CenterPos");
    engine::Transform* starts = point1->transform()->FindChild("AntPos");
    Check(v, centres && centres->ChildCount() >= 6, "Point1/CenterPos: fewer than six points");
    Check(v, starts && starts->ChildCount() >= 5, "Point1/AntPos: fewer than five start points");
    // Compares neighbours only, so six points make five comparisons. Were points 4 and 5 to
    // coincide, the spot half way between them would fall on the battle point itself.
    for (size_t i = 1; centres && i < centres->ChildCount(); ++i)
        Check(v, centres->Child(i)->position() != centres->Child(i - 1)->position(),
              "battle points " + std::to_string(i - 1) + " and " + std::to_string(i) + " coincide");

    int sceneItems = 0;
    for (const auto& item : content.Rows("Item")) {
        // Table cells are text, so the enum value is turned into its decimal string for the
        // comparison.
        if (item["Group"] != std::to_string(int(Moru::ItemGroupType::SceneItem))) continue;
        ++sceneItems;
        const std::string where = "item " + std::to_string(item.id);
        const auto* model = content.Find("Entity", std::stoi(item["EntityId"]));
        Check(v, model && (*model)["ClassType"] == "ChickenEntity", where + ": no scene-item model row");
        if (model)
            Check(v,
                  Exists(Content::Path("Prefabs/Entities/" + (*model)["ChildrenPath"] + "/" +
                                       (*model)["AssetName"] + ".prefab")),
                  where + ": no model template");
        // The revive item is the one kind excused from an Award cell; a new scene item of another
        // type has to fill it in.
        const bool revive = item["ItemType"] == std::to_string(int(Moru::ItemType::Shengmingyuanquan));
        if (!revive) Check(v, !item["Award"].empty(), where + ": a healing item without its percentage");
    }
    // Without a lower bound the loop above would pass just as well on a table holding no scene
    // items.
    EXPECT_GE(sceneItems, 2);
    EXPECT_TRUE(v.Empty()) << v.Text();
}

TEST(OccupyContent, TheBattleFormsHoldTheirPaths) {
    (void)Content::Get();
    struct Case {
        const char* asset;
        const std::vector<Moru::WidgetPath>& paths;
    };
    // The paths come from the forms themselves, so a widget path added to either list is checked
    // here without a change to this test.
    const Case cases[] = {{"UIOccupyFight", Moru::UIOccupyFight::WidgetPaths()},
                          {"UIPause", Moru::UIPause::WidgetPaths()}};
    for (const Case& c : cases) {
        auto doc =
            engine::ParsedDocument::FromFile(Content::Path(std::string("Prefabs/UI/") + c.asset + ".prefab"));
        auto tmpl = engine::SceneDocument::BuildTemplate(*doc);
        ASSERT_TRUE(tmpl) << c.asset;
        // Comparing with an empty list, not testing a size, makes a failure print the very paths
        // that are absent.
        EXPECT_EQ(Moru::FormWidgets::Missing(*tmpl, c.paths), std::vector<std::string>{}) << c.asset;
    }
}

} // namespace
