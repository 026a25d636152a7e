#pragma once
#include <map>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "tables/PathInfo.h"
#include "tables/managers/TableManagers.h"
#include "tables/rows/PathRows.h"

namespace Moru {

// Level-by-level search over the node graph of the nest. A search works in storage the
// manager keeps (colonies search many times a second).
class DTNodePathMgr : public DTBase<DTNodePathMgr, Rows::DRNodePath> {
public:
    // The node chain from one of the start nodes to the targets, or none. With two
    // targets (a path's two ends) the chain goes on to the far end.
    std::optional<std::vector<int>> getNodePath(const std::vector<int>& startNodes,
                                                const std::vector<int>& targetNodes);
    // The same chain in the manager's storage, good until the next search; null for none.
    const std::vector<int>* FindChain(std::span<const int> startNodes, std::span<const int> targetNodes);
    bool IsBridgeNode(int nodeId) const;
    void clear() { closeNodeDic.clear(); }

    std::vector<std::pair<int, int>> closeNodeDic; // reached node -> the node it was reached from
    std::vector<int> targetNodeIds;

private:
    using OpenMap = std::vector<std::pair<int, int>>; // node -> parent, in insertion order
    bool Reached(int node) const;
    void getPathParent(int node, std::vector<int>& chain) const;
    OpenMap m_Open, m_Next;
    std::vector<int> m_Found, m_Chain, m_Best;
};

// Turns node chains into route steps along the scene's paths.
class DTMovePathMgr : public DTBase<DTMovePathMgr, Rows::DRMovePath> {
public:
    // Maps every name of every row to its row; a name in two rows is an error.
    DTMovePathMgr();

    void InitSplinePaths(std::map<std::string, engine::Ref<platform::SplinePath>> paths);
    platform::SplinePath* GetSplinePathByName(const std::string& name) const;

    // From the walker's current step: its path when it follows one, else its node. The
    // route is in the manager's storage, good until the next one is asked for: a walker
    // copies it into its own.
    const std::vector<PathInfo>& GetPath(const PathInfo& curPathInfo, int targetNodeID,
                                         const glm::vec3& targetPos);
    const std::vector<PathInfo>& GetPath(const std::string& curPathName, int targetNodeID,
                                         const glm::vec3& targetPos);
    const std::vector<PathInfo>& GetPath(int curNodeID, int targetNodeID, const glm::vec3& targetPos);
    const std::vector<PathInfo>& GetPath(const std::string& curPathName, const std::string& targetPathName,
                                         const glm::vec3& targetPos);
    // The steps into the manager's storage; false (with warnings) when no chain joins the
    // nodes.
    bool getPathInfos(std::span<const int> startNodes, std::span<const int> endNodes,
                      const glm::vec3& targetPos);
    bool getPathInfos(const Rows::DRMovePath& curRow, const Rows::DRMovePath& targetRow,
                      const glm::vec3& targetPos);
    void CreatePathInfo(int firstNode, int secondNode, std::vector<PathInfo>& list) const;

    std::vector<std::pair<std::string, const Rows::DRMovePath*>> m_nameDRMovePathDic;
    std::map<std::string, engine::Ref<platform::SplinePath>> m_nameCreatorPathDic;

private:
    const Rows::DRMovePath* RowOf(const std::string& name) const;
    void StepsOf(const std::vector<int>& chain, const glm::vec3& targetPos);
    const std::vector<PathInfo>& NoRoute() {
        m_Steps.clear();
        return m_Steps;
    }
    std::vector<PathInfo> m_Steps;
    std::vector<int> m_PairChain;
};

} // namespace Moru
