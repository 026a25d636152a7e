#include "TableTestSupport.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "tables/managers/PathMgrs.h"
#include "tables/rows/PathRows.h"

using namespace Moru;
using namespace Moru::Rows;

namespace {

std::string Node(int id, const std::string& type, const std::string& children) {
    return Line({"", std::to_string(id), "", type, children});
}
std::string Edge(int id, const std::string& names, int enter, int exit) {
    return Line({"", std::to_string(id), "", names, std::to_string(enter), std::to_string(exit)});
}

// Route steps written as "name:dir@x" (spline steps, x of where they end) or
// "walk:node@x" (free walks).
std::vector<std::string> Describe(const std::vector<PathInfo>& steps) {
    std::vector<std::string> out;
    for (const auto& s : steps) {
        std::string x = std::to_string(int(s.targetPos.x));
        if (s.pathType == PathType::AI)
            out.push_back("walk:" + std::to_string(s.nodeID) + "@" + x);
        else
            out.push_back(s.name + ":" + std::to_string(s.dir) + "@" + x);
    }
    return out;
}

class Routes : public TableStoreTest {
protected:
    // A straight scene path from x0 to x1 on the x axis, handed to the route manager.
    void ScenePath(const std::string& name, float x0, float x1) {
        auto* go = engine::GameObject::Create(name);
        auto* path = go->AddComponent<platform::SplinePath>();
        path->SetPoints({{x0, 0, 0}, {x1, 0, 0}}, false, true);
        m_Paths[name] = path;
    }
    DTMovePathMgr& Mgr() {
        auto& mgr = DTMovePathMgr::Instance();
        mgr.InitSplinePaths(m_Paths);
        return mgr;
    }
    const glm::vec3 target{99, 0, 0};

private:
    std::map<std::string, engine::Ref<platform::SplinePath>> m_Paths;
};

TEST_F(Routes, ChainsBecomeSplineStepsWithFreeWalksAtBridges) {
    Fill<DRNodePath>(Text({Node(3, "Normal", "5"), Node(5, "Normal", "3,8"), Node(8, "BridgeAI", "5"),
                           Node(7, "Normal", "null")}));
    Fill<DRMovePath>(Text({Edge(1, "p35", 3, 5), Edge(2, "p58", 5, 8)}));
    ScenePath("p35", 0, 10);
    ScenePath("p58", 10, 20);
    auto& mgr = Mgr();

    EXPECT_EQ(Describe(mgr.GetPath(7, 7, target)), (std::vector<std::string>{"walk:7@99"}));
    EXPECT_EQ(Describe(mgr.GetPath(3, 8, target)),
              (std::vector<std::string>{"p35:1@10", "p58:1@20", "walk:8@99"}));
    // Walked backwards a step ends at its path's start.
    EXPECT_EQ(Describe(mgr.GetPath(8, 3, target)),
              (std::vector<std::string>{"walk:8@20", "p58:-1@10", "p35:-1@0"}));
    // From a path toward a node: the walker first follows its own path to the nearer
    // junction; the leading free walk at the bridge end is dropped.
    EXPECT_EQ(Describe(mgr.GetPath(std::string("p58"), 3, target)),
              (std::vector<std::string>{"p58:-1@10", "p35:-1@0"}));
    // From a path toward another path: the far end of the target is reached, and the
    // closing free walk at the bridge is dropped.
    EXPECT_EQ(Describe(mgr.GetPath(std::string("p35"), std::string("p58"), target)),
              (std::vector<std::string>{"p35:1@10", "p58:1@20"}));
    // A walker's current step picks the way in: its path, or its node for a free walk.
    PathInfo walking;
    walking.pathType = PathType::AI;
    walking.nodeID = 3;
    walking.name = "p58";
    EXPECT_EQ(Describe(mgr.GetPath(walking, 5, target)), (std::vector<std::string>{"p35:1@10"}));
    walking.pathType = PathType::SplinePath;
    EXPECT_EQ(Describe(mgr.GetPath(walking, 5, target)), (std::vector<std::string>{"p58:-1@10"}));
    EXPECT_EQ(mgr.GetSplinePathByName("p35")->EndPoint().x, 10.f);
    EXPECT_EQ(mgr.GetSplinePathByName("p99"), nullptr);
}

TEST_F(Routes, AnEdgeWithTwoPathsPicksEitherAtRandom) {
    Fill<DRNodePath>(Text({Node(3, "Normal", "5"), Node(5, "Normal", "3")}));
    Fill<DRMovePath>(Text({Edge(1, "a,b", 3, 5)}));
    ScenePath("a", 0, 10);
    ScenePath("b", 0, 12);
    auto& mgr = Mgr();
    // Each name of the row is one entry of the name map, so each step draws once per name;
    // the last draw stands.
    NextInt(1, 0, 2);
    NextInt(0, 0, 2);
    EXPECT_EQ(Describe(mgr.GetPath(3, 5, target)), (std::vector<std::string>{"a:1@10"}));
    NextInt(0, 0, 2);
    NextInt(1, 0, 2);
    EXPECT_EQ(Describe(mgr.GetPath(3, 5, target)), (std::vector<std::string>{"b:1@12"}));
}

TEST_F(Routes, ABridgeStartWalksToWhereTheFirstPathBegins) {
    Fill<DRNodePath>(Text({Node(3, "BridgeAI", "5"), Node(5, "Normal", "3")}));
    Fill<DRMovePath>(Text({Edge(1, "p53", 5, 3)}));
    ScenePath("p53", 0, 10); // from node 5 at x 0 to node 3 at x 10
    auto& mgr = Mgr();
    // Node 3 to node 5 walks the path backwards: the walk goes to its end, the step to its start.
    EXPECT_EQ(Describe(mgr.GetPath(3, 5, target)), (std::vector<std::string>{"walk:3@10", "p53:-1@0"}));
}

TEST_F(Routes, ShortestChainAndFirstFoundOnATie) {
    // 1 -> 2 -> 4 and 1 -> 3 -> 4 are equally long: the target is reached first through 2.
    Fill<DRNodePath>(Text({Node(1, "Normal", "2,3"), Node(2, "Normal", "4"), Node(3, "Normal", "4"),
                           Node(4, "Normal", "2,3")}));
    Fill<DRMovePath>(
        Text({Edge(1, "p12", 1, 2), Edge(2, "p13", 1, 3), Edge(3, "p24", 2, 4), Edge(4, "p34", 3, 4)}));
    for (auto name : {"p12", "p13", "p24", "p34"})
        ScenePath(name, 0, 1);
    EXPECT_EQ(DTNodePathMgr::Instance().getNodePath({1}, {4}), (std::vector<int>{1, 2, 4}));
    EXPECT_EQ(Describe(Mgr().GetPath(1, 4, target)), (std::vector<std::string>{"p12:1@1", "p24:1@1"}));
}

TEST_F(Routes, UnreachableTargetsAndBadTables) {
    Fill<DRNodePath>(Text({Node(3, "Normal", "5"), Node(5, "Normal", "3"), Node(9, "Normal", "")}));
    Fill<DRMovePath>(Text({Edge(1, "p35", 3, 5)}));
    ScenePath("p35", 0, 10);
    auto& mgr = Mgr();
    engine::LogCapture log;
    EXPECT_TRUE(mgr.GetPath(std::string("p35"), 9, target).empty());
    EXPECT_EQ(log.Count(engine::LogType::Warning), 3);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "can not find path startNode:3"));
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "can not find path startNode:5"));
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "can not find path endNode:9"));
    log.Clear();
    EXPECT_FALSE(DTNodePathMgr::Instance().getNodePath({4}, {3}).has_value());
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, ">>>>>>>>>>not hava start nodeID:4"));
    // No target at all: no search (it would never end on the cycle 3 - 5).
    EXPECT_FALSE(DTNodePathMgr::Instance().getNodePath({3}, {}).has_value());
}

TEST_F(Routes, APathNameInTwoRowsFailsTheManager) {
    Fill<DRMovePath>(Text({Edge(1, "p1,p2", 3, 5), Edge(2, "p2", 5, 8)}));
    EXPECT_THROW(DTMovePathMgr::Instance(), std::logic_error);
}

} // namespace
