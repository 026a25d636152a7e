// The launcher and world scene documents: they build with registered components only,
// hold the objects the code finds by name, and their paths match the path tables.
#include "content/ContentSupport.h"

#include <nlohmann/json.hpp>

#include "core/Constant.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/SceneDocument.h"
#include "platform/SplinePath.h"
#include "tables/managers/PathMgrs.h"

namespace {

// Both callers assert that the result is not null before they use it, since they go on to read the
// scene's roots and objects.
engine::Scene* LoadWorld(const std::string& name) {
    return Content::Get().LoadScene(name);
}

// Scans the roots in scene order and returns the first whose name matches exactly, so a later root
// of the same name is not reached. Returns null when none matches, and At passes that null on to
// the tests, which report the path.
engine::GameObject* Root(engine::Scene* scene, const std::string& name) {
    for (auto* r : scene->Roots())
        if (r->name() == name) return r;
    return nullptr;
}

// The object at "root/child/..." of a scene, or null.
engine::GameObject* At(engine::Scene* scene, const std::string& path) {
    // Only the first slash matters here: "UI/Canvas" splits into the root "UI" and the rest
    // "Canvas". For a path without a slash, find gives npos and substr(0, npos) is the whole path,
    // so a bare root name needs no special case.
    const size_t slash = path.find('/');
    auto* root = Root(scene, path.substr(0, slash));
    // Two cases end here: an unknown root gives null, and a path without a slash gives the root
    // itself. The npos test has to come before the next line, where slash + 1 would wrap round to
    // 0 and the root's own name would be looked up among its children.
    if (!root || slash == std::string::npos) return root;
    // The rest goes to FindChild in one piece, inner slashes included:
    // "MainMap/ant_cave_crystal/ant_cave_dust" asks the root MainMap for
    // "ant_cave_crystal/ant_cave_dust".
    return root->FindChild(path.substr(slash + 1));
}

// Worlds are picked from the scene table by a substring of the asset name, so a new row whose name
// contains Level01_World joins the world tests below with no edit here. The list keeps the order
// of the table's rows.
std::vector<std::string> WorldScenes() {
    std::vector<std::string> out;
    for (const auto& row : Content::Get().Rows("Scene"))
        if (row["AssetName"].find("Level01_World") != std::string::npos) out.push_back(row["AssetName"]);
    return out;
}

// Builds the launcher from its file into a fresh scene, then looks up each path the code relies
// on. Missing paths are gathered first and reported together, so one run shows the whole list and
// not just the first gap.
TEST(Scenes, TheLauncherBuildsWithTheServicesTheCodeFinds) {
    (void)Content::Get(); // component types registered
    auto doc = engine::ParsedDocument::FromFile(Content::Path("Scenes/Launcher.scene"));
    engine::Scene launcher("Launcher", "Assets/GameMain/Scenes/Launcher.scene");
    // Set up before the build so that the error lines written while the scene is built are
    // counted.
    engine::LogCapture log;
    // An ASSERT and not an EXPECT, because the lookups below mean nothing on a scene whose build
    // broke off half-way.
    ASSERT_NO_THROW(engine::SceneDocument::BuildScene(*doc, &launcher));
    EXPECT_EQ(log.Count(engine::LogType::Error), 0)
        << (log.Entries().empty() ? "" : log.Entries()[0].message);
    Violations v;
    // Names are compared exactly, so the spaces and dashes in "UI/UI Form Instances/UI Group -
    // Default" are part of the path. The two table loops further down build their paths from the
    // same prefixes plus the group name of the row.
    for (const char* path : {"GameEntry/BuiltinData",
                             "GameEntry/HPBar",
                             "GameEntry/SpriteCollection",
                             "GameEntry/IconFly/IconInstances",
                             "GameEntry/Guide",
                             "GameEntry/Input",
                             "GameEntry/LoadUI/Loading Instances",
                             "GameEntry/Procedure",
                             "UI/UI Form Instances/UI Group - Default",
                             "UI/UI Form Instances/UI Group - Middle",
                             "UI/UI Form Instances/UI Group - Popup",
                             "UI/UI Form Instances/UI Group - PopupHigh",
                             "UI/Canvas",
                             "UI/UI Camera",
                             "Sound/Music",
                             "Sound/Sound",
                             "Sound/UISound",
                             "SideChannel",
                             "GameServerClient",
                             "AdManager",
                             "PlatformHelper",
                             "ArchiveMgr"})
        if (!At(&launcher, path)) v.Add(std::string("no ") + path);
    EXPECT_TRUE(v.Empty()) << v.Text();
    // The tag is a property apart from the name: an object can sit at the right path and still
    // carry another tag, so these two are checked for both.
    EXPECT_EQ(At(&launcher, "UI/UI Form Instances")->tag(), "RootUI");
    EXPECT_EQ(At(&launcher, "UI/Canvas")->tag(), "UICanvas");
    // Every form group of the form table has its place under the instance root.
    for (const auto& row : Content::Get().Rows("UIForm"))
        EXPECT_TRUE(At(&launcher, "UI/UI Form Instances/UI Group - " + row["UIGroupName"]))
            << "form " << row.id << " group " << row["UIGroupName"];
    // ... and so does every entity group of the entity table.
    for (const auto& row : Content::Get().Rows("Entity"))
        EXPECT_TRUE(At(&launcher, "Entity/" + row["Group"]))
            << "entity " << row.id << " group " << row["Group"];
}

// Runs the same checks on every world row. Apart from the null check on the scene they do not stop
// the test, so a world with gaps is reported and the next one is still checked.
TEST(Scenes, WorldScenesHoldWhatTheColonyFindsByName) {
    for (const auto& world : WorldScenes()) {
        engine::Scene* scene = LoadWorld(world);
        ASSERT_NE(scene, nullptr) << world;
        // ADD_FAILURE records each error of the scene as a failure of its own and lets the test go
        // on to the path checks.
        for (const auto& e : Content::Get().SceneErrors(world))
            ADD_FAILURE() << world << ": " << e;
        EXPECT_EQ(scene->name(), world) << "a scene's name is its row's asset name";
        // One collection per world, so the report printed at the end of each pass holds that
        // world's gaps alone.
        Violations v;
        // An entry without a slash must be a root of the scene. For a longer one every step has to
        // exist, so "Map/Point/FightPoint/MonsterDefaultPos" also covers "Map/Point/FightPoint".
        for (const char* path : {"Lighting",
                                 "System",
                                 "GameMgr",
                                 "GameUIMgr",
                                 "SystemMgr",
                                 "GameStartPopupMgr",
                                 "RedPointSystem",
                                 "WelfareSystem",
                                 "BuffSystem",
                                 "VictoryControl",
                                 "PointMgr",
                                 "SaveOccupyMgr",
                                 "SaveForestMapMgr",
                                 "SaveBossBattleMgr",
                                 "MainMap/Paths",
                                 "MainMap/DigSoilBlocks",
                                 "MainMap/CDText",
                                 "MainMap/ant_cave_crystal/ant_cave_dust",
                                 "AntCameraRangeControl/Main Camera",
                                 "UICameraControl/SpecialAnt",
                                 "UICameraControl/SpecialAntRaise/SpecialAnt_Camera",
                                 "UICameraControl/SpecialAntRaise/Pos8",
                                 "RootWorldUI/RoomCanva/Shovel",
                                 "RootWorldUI/RoomCanva/PlantCollect/Tips",
                                 "Map/Point/HallIdlePoint/RayHit",
                                 "Map/Point/PlantStorePoint/PlantBlockCarryTargetPoint",
                                 "Map/Point/EggsPoint/9",
                                 "Map/Point/EggShakePoint01/0",
                                 "Map/Point/EggShakePoint02/0",
                                 "Map/Point/InsectNestPoint/point03",
                                 "Map/Point/InvadePoint/InvadeGatherPoint05",
                                 "Map/Point/DeadCarryPoint/pos1",
                                 "Map/Point/SoldierDefPoint/PatrolPoint/1",
                                 "Map/Point/SoldierDefPoint/ShortSoldierDefPoint",
                                 "Map/Point/RoomPoint/AntSoulPoint",
                                 "Map/Point/GuardPoint/pos2",
                                 "Map/Point/HoneyPoint/underground/variation",
                                 "Map/Point/HoneyPoint/CollectPath",
                                 "Map/Point/FightPoint/MonsterDefaultPos",
                                 "Map/Point/HolePoint",
                                 "Map/Point/MeatStorePoint/TargetPoint0"})
            if (!At(scene, path)) v.Add(world + ": no " + path);
        // Each room is combined with each tip, seven by three, giving 21 paths per world, such as
        // "RootWorldUI/RoomCanva/RoomHall/Tips/canTips".
        for (const char* room : {"RoomHall", "RoomQueen", "RoomHatch", "RoomSpecialAntHatch", "RoomWorkAnt",
                                 "RoomMine01", "RoomMine05"})
            for (const char* tip : {"canTips", "fullTips", "upTips"})
                if (!At(scene, std::string("RootWorldUI/RoomCanva/") + room + "/Tips/" + tip))
                    v.Add(world + ": no tip " + tip + " on " + room);
        EXPECT_TRUE(v.Empty()) << v.Text();
        // Only roots are searched, so an object deeper in the scene that carries the tag does not
        // satisfy the check. More than one root with the same tag is accepted.
        for (const char* tag : {"MainMap", "RootWorldUI", "HuntCamp"}) {
            bool found = false;
            for (auto* r : scene->Roots())
                found |= r->tag() == tag;
            EXPECT_TRUE(found) << world << ": no root tagged " << tag;
        }
    }
}

// Path objects under "MainMap/Paths" and the path table's names match both ways; every
// soil block has its object and its search sibling.
TEST(Scenes, PathsAndSoilBlocksMatchTheTables) {
    auto& content = Content::Get();
    // Counts how often each path name occurs over all MovePath rows, where one row may list
    // several names parted by commas. A name that occurs twice ends up as 2 and is reported
    // further down.
    std::map<std::string, int> named;
    for (const auto& row : content.Rows("MovePath"))
        for (const auto& name : Split(row["Names"], ','))
            ++named[name];
    // Has to follow the counting loop. Indexing the map adds a name that is not there with a count
    // of 0, so a missing queen path fails here and again below as named by 0 rows.
    for (auto queen : {Moru::Constant::Game::queenDownPathName, Moru::Constant::Game::queenBackPathName})
        EXPECT_EQ(named[std::string(queen)], 1) << queen;
    for (const auto& world : WorldScenes()) {
        engine::Scene* scene = LoadWorld(world);
        ASSERT_NE(scene, nullptr);
        auto* paths = At(scene, "MainMap/Paths");
        ASSERT_NE(paths, nullptr);
        Violations v;
        // Takes the name of every child, including those without a usable spline, so that a faulty
        // path object is not also reported as missing.
        std::set<std::string> objects;
        for (size_t i = 0; i < paths->ChildCount(); ++i) {
            auto* p = paths->Child(i);
            objects.insert(p->name());
            // The component is tested before its length is read. A spline that exists but has no
            // length is a separate finding from an object with no spline at all.
            if (!p->Get<platform::SplinePath>())
                v.Add(world + ": " + p->name() + " carries no spline path");
            else if (p->Get<platform::SplinePath>()->Length() <= 0.f)
                v.Add(world + ": " + p->name() + " is empty");
            // Uses count and not the index operator, which would add the unknown name to the map
            // and so alter the reverse check below and the result for the next world.
            if (!named.count(p->name()))
                v.Add(world + ": path object " + p->name() + " is in no MovePath row");
        }
        // The reverse direction: each name of the table must occur once in the rows and have an
        // object in this world.
        for (const auto& [name, count] : named) {
            if (count != 1) v.Add(name + " is named by " + std::to_string(count) + " MovePath rows");
            if (!objects.count(name)) v.Add(world + ": no path object " + name);
        }
        for (const auto& row : content.Rows("SoilBlock")) {
            const std::string block = "MainMap/DigSoilBlocks/" + row["SoilPrefabName"];
            if (!At(scene, block)) v.Add(world + ": no soil block " + row["SoilPrefabName"]);
            // The cube hangs under a sibling of the block, not under the block itself: block X
            // needs "X_SeachCube/SearchCube" beside it. The spelling "_SeachCube" is the one
            // looked up in the scene, so it must not be corrected on one side alone.
            auto* search = At(scene, block + "_SeachCube/SearchCube");
            if (!search)
                v.Add(world + ": no search cube beside " + row["SoilPrefabName"]);
            else if (search->layer() != 10)
                v.Add(world + ": the search cube of " + row["SoilPrefabName"] + " is not on layer 10");
        }
        EXPECT_TRUE(v.Empty()) << v.Text();
    }
}

// The routes the code asks for exist: land (99) to the named rooms, the mines and every
// soil block's node, and back, through the real route search.
TEST(Scenes, RoutesTheCodeRequestsAreFound) {
    auto& content = Content::Get();
    using G = Moru::Constant::Game;
    // A set, so a soil block whose node is already among the named ones is searched only once.
    std::set<int> targets = {G::hallNodeID,      G::plantStoreNodeID, G::queenRoomNodeID,
                             G::queenSeatNodeID, G::hatchNodeID,      12};
    for (const auto& row : content.Rows("SoilBlock"))
        targets.insert(std::stoi(row["NodeID"]));
    auto& nodes = Moru::DTNodePathMgr::Instance();
    Violations v;
    for (int t : targets) {
        // The start and the end are passed as lists, here of one node each. Both directions are
        // asked for because neighbours are listed per node, so a way out does not prove a way
        // back. Only the existence of a route is tested, not its course.
        if (!nodes.getNodePath({G::landNodeID}, {t}))
            v.Add("no route from land to node " + std::to_string(t));
        if (!nodes.getNodePath({t}, {G::landNodeID}))
            v.Add("no route from node " + std::to_string(t) + " to land");
    }
    // Soldiers leave the hatchery and the medical room for the land.
    EXPECT_TRUE(nodes.getNodePath({4}, {99}));
    EXPECT_TRUE(nodes.getNodePath({12}, {99}));
    // Every node the search expands has neighbours, and a walkable edge is listed both ways.
    for (const auto& row : content.Rows("MovePath")) {
        const int a = std::stoi(row["EnterNodeID"]), b = std::stoi(row["ExitNodeID"]);
        // A row from node 3 to node 7 demands that node 3 lists 7 and that node 7 lists 3.
        for (auto [from, to] : {std::pair{a, b}, std::pair{b, a}}) {
            const auto* node = content.Find("NodePath", from);
            if (!node) continue; // reported by the reference rules
            auto children = Split((*node)["ChildNodesID"], ',');
            // The neighbours are compared as text with the plain decimal form, so a cell written
            // "07" would not count as node 7.
            if (std::find(children.begin(), children.end(), std::to_string(to)) == children.end())
                v.Add("node " + std::to_string(from) + " does not list " + std::to_string(to));
        }
    }
    EXPECT_TRUE(v.Empty()) << v.Text();
}

} // namespace
