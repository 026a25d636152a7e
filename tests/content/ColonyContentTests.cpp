// The colony's entity templates and scene parts: every row of a colony entity class has a
// registered logic and a template holding what its code finds by name, and the world
// scenes' soil blocks, markers and anchors are what the digging and the point registry
// read.
#include "content/ContentSupport.h"

#include <set>

#include <nlohmann/json.hpp>

#include "colony/CarryChunk.h"
#include "colony/IFood.h"
#include "colony/dig/PathBlock.h"
#include "shell/scenes/PointMgr.h"
#include "combat/steering/SearchCube.h"
#include "formulas/EquationUtility.h"
#include "engine/GameObject.h"
#include "engine/MeshAnimator.h"
#include "engine/SceneDocument.h"
#include "framework/Entity.h"
#include "platform/FracturedObject.h"

namespace {

// Builds the prefab path from the row, so ChildrenPath "A" and AssetName "B" give
// Prefabs/Entities/A/B.prefab. An exception becomes a null result with its text in error, which
// lets the caller record the row and go on to the next. On success the caller owns the template
// and error is left unchanged.
std::unique_ptr<engine::GameObject> EntityTemplate(const Content::Row& row, std::string& error) {
    const std::string path =
        Content::Path("Prefabs/Entities/" + row["ChildrenPath"] + "/" + row["AssetName"] + ".prefab");
    try {
        return engine::SceneDocument::BuildTemplate(*engine::ParsedDocument::FromFile(path));
    } catch (const std::exception& e) {
        error = e.what();
        return nullptr;
    }
}

// The DecorateName names of a level table.
std::set<std::string> Decorations(const std::string& table) {
    // The union over all the table's levels, with empty parts dropped: "a|b" in one row and "b||c"
    // in another give a, b and c.
    std::set<std::string> out;
    for (const auto& row : Content::Get().Rows(table))
        for (const auto& name : Split(row["DecorateName"], '|'))
            if (!name.empty()) out.insert(name);
    return out;
}

TEST(ColonyContent, EveryColonyEntityRowHasItsLogicAndATemplateWithWhatItsCodeFinds) {
    auto& content = Content::Get();
    // Class -> the child paths its code looks up.
    const std::map<std::string, std::vector<std::string>> families = {
        {"AntWorkEntity", {"carryPoint", "entity_anim"}},
        {"HallFoodEntity",
         {"plantStartPos", "meatStartPos", "mineStartPos1", "mineStartPos2", "mineStartPos3", "mineStartPos4",
          "mineStartPos5"}},
        {"RoomHallEntity", {}},
        {"RoomWorkAntEntity", {}},
        {"RoomSpecialHatchEntity", {}},
        {"RoomAntSoulEntity", {}},
        {"VariationCenterEntity", {}},
        {"SundriesEntity", {}},
        // Its named children are the fighters' content test's; here only what the ants bite.
        {"MonsterDeadEntity", {}},
    };
    // Class -> the level table whose decorations its template must hold. Each row of the class is
    // checked against the names of all levels, not just those of one level.
    const std::map<std::string, std::string> decorated = {{"RoomHallEntity", "RoomHall"},
                                                          {"RoomWorkAntEntity", "RoomWorkAnt"},
                                                          {"RoomSpecialHatchEntity", "RoomSpecialAntHatch"}};
    Violations v;
    // Classes met in the table. Without it, a family that has no rows would run none of its checks
    // and still pass.
    std::set<std::string> seen;
    for (const auto& row : content.Rows("Entity")) {
        const std::string& cls = row["ClassType"];
        auto family = families.find(cls);
        // The colony's effects too: the sleep, dust, buff and decoration effects and the texts.
        const bool effect =
            cls == "Effect" &&
            std::set<int>{45002, 45003, 45016, 45017, 45019, 60000, 60004, 60005}.count(row.id);
        // The listed effects pass this filter without a family entry, so they get the logic and
        // template checks alone, and family has to be tested again before it is dereferenced
        // below.
        if (family == families.end() && !effect) continue;
        // Recorded before the template is built, so a row with a broken template is reported for
        // that and not also as a missing class.
        seen.insert(cls);
        const std::string where = "Entity " + std::to_string(row.id) + " (" + cls + ")";
        if (!framework::EntityLogicTypes::Has("Moru." + cls)) v.Add(where + ": no registered logic");
        std::string error;
        auto model = EntityTemplate(row, error);
        if (!model) {
            v.Add(where + ": template: " + error);
            continue;
        }
        if (family != families.end())
            for (const auto& path : family->second)
                if (!model->FindChild(path)) v.Add(where + ": no child " + path);
        if (auto it = decorated.find(cls); it != decorated.end())
            for (const auto& name : Decorations(it->second))
                if (!model->transform()->FindChild(name)) v.Add(where + ": no decoration " + name);
        if (cls == "AntWorkEntity") {
            // May be null when the template has no animator. The test for each clip then yields
            // false, and all four clips are reported missing.
            auto* clips = model->FindInChildren<engine::MeshAnimator>(true);
            for (const char* clip : {"Idle", "Walk", "Carry", "Bite"}) {
                const bool has = clips && std::any_of(clips->clips().begin(), clips->clips().end(),
                                                      [clip](const auto& c) { return c.name == clip; });
                if (!has) v.Add(where + ": no clip " + clip);
            }
        }
        if (cls == "MonsterDeadEntity") {
            // Filled from the CarryChunk pieces and tested only for being empty. A template
            // without any such piece skips the loop, and the check after it reports that.
            std::set<std::string> names;
            for (auto* piece : model->FindAllInChildren<Moru::CarryChunk>(true)) {
                if (piece->gameObject()->layer() != engine::Layers::ByName("Meat"))
                    v.Add(where + ": a piece off Meat");
                names.insert(piece->gameObject()->name());
            }
            if (names.empty()) v.Add(where + ": no meat pieces");
        }
        if (cls == "HallFoodEntity" && model->layer() != engine::Layers::ByName("HallFood"))
            v.Add(where + ": the pile is not on HallFood");
    }
    // Runs after the whole table has been read, since only then is it known that a class has no
    // row.
    for (const auto& [cls, paths] : families)
        if (!seen.count(cls)) v.Add("no entity row of " + cls);
    EXPECT_TRUE(v.Empty()) << v.Text();
}

TEST(ColonyContent, SoilBlocksAreFracturedWithMarkersOnTheirNodesAndTheAnchorsAreAllThere) {
    auto& content = Content::Get();
    // The explicit std::string makes world a string. With bare literals it would be a char
    // pointer, and world + " " would not compile.
    for (const auto& world : {std::string("Level01_World1"), std::string("Level01_World2")}) {
        engine::Scene* scene = content.LoadScene(world);
        // Fatal because the scene is dereferenced next. It ends the whole test, so a failure on
        // the first world leaves the second unchecked.
        ASSERT_NE(scene, nullptr) << world;
        Violations v;
        engine::GameObject* blocks = nullptr;
        for (auto* root : scene->Roots())
            if (root->name() == "MainMap") blocks = root->FindChild("DigSoilBlocks");
        // blocks stays null if there is no MainMap root or if that root has no DigSoilBlocks
        // child. Both cases stop here, before the row loop uses the pointer.
        ASSERT_TRUE(blocks) << world;
        // The same table is applied to both worlds, so each scene must contain every block it
        // lists.
        for (const auto& row : content.Rows("SoilBlock")) {
            const std::string name = row["SoilPrefabName"];
            const std::string where = world + " " + name;
            engine::GameObject* block = blocks->FindChild(name);
            if (!block) {
                v.Add(where + ": missing");
                continue;
            }
            auto* path = block->Get<Moru::PathBlock>();
            if (!path) {
                v.Add(where + ": no PathBlock");
                continue;
            }
            // Must come before the chunk, cube and search path lists are read, or the checks below
            // would judge lists that had not been collected.
            path->Collect();
            if (path->allSoilLst.empty()) v.Add(where + ": no chunks");
            if (!block->FindChild(row["SoilModelName"])) v.Add(where + ": no model " + row["SoilModelName"]);
            if (path->m_AllSearchCube.empty() || path->m_AllSearthPath.empty()) v.Add(where + ": no markers");
            // Every cube must carry the node id of its row. std::stoi throws on a NodeID that does
            // not start with a number, so a bad cell ends the test instead of adding a violation.
            for (auto& cube : path->m_AllSearchCube)
                if (cube->nodeId != std::stoi(row["NodeID"])) v.Add(where + ": a cube off the block's node");
            for (auto& marker : path->m_AllSearthPath)
                if (!marker->Path()) v.Add(where + ": a search path without its curve");
        }
        // Every anchor of the point registry resolves.
        engine::LogCapture log;
        // A temporary object in this world's scene to carry the PointMgr, destroyed again once its
        // results are read.
        engine::GameObject* holder = engine::GameObject::Create("points", nullptr, scene);
        auto* points = holder->AddComponent<Moru::PointMgr>();
        // Nothing is returned here, so failures are read from the errors logged. The capture
        // therefore has to be open before this call.
        points->EnsureResolved();
        for (const auto& e : log.Entries())
            if (e.type == engine::LogType::Error) v.Add(world + ": " + e.message);
        engine::Destroy(holder);
        // Non-fatal and inside the loop, with a fresh v for each world, so violations in the first
        // world do not keep the second from being checked.
        EXPECT_TRUE(v.Empty()) << v.Text();
    }
}

} // namespace

// The work-ant room's form reads its breakthroughs from the table, the upgrade timer from
// the formula: both must name the same levels, or the form promises a super reward the
// upgrade never pays.
TEST(ColonyContent, TheWorkAntTableMarksTheBreakthroughsTheFormulaPays) {
    // A level is a mismatch when the two sides are equal, because one says "no reward" and the
    // other "pays". An empty SuperRewardId with a paying formula is caught, and so is a filled one
    // with a formula that does not pay. Rows below id 2 are left out.
    std::vector<int> mismatched;
    for (const auto& row : Content::Get().Rows("RoomWorkAnt"))
        if (row.id >= 2 && row["SuperRewardId"].empty() == Moru::EquationUtility::IsHaveRoomWorkSuper(row.id))
            mismatched.push_back(row.id);
    // front() would be undefined on an empty vector, but the streamed message is evaluated only
    // when the expectation fails, and then there is at least one entry.
    EXPECT_TRUE(mismatched.empty()) << "first level that differs: " << mismatched.front();
}
