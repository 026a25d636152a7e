/*
 * Finds routes through a graph of nodes and turns them into steps to follow. A GetPath call
 * resolves its start and target to node ids, DTNodePathMgr::FindChain searches level by level for
 * a chain of ids, and StepsOf turns each neighbouring pair into a step along a path, with AI walks
 * at bridge nodes. Chain and steps live in members that the next request overwrites.
 * InitSplinePaths has to supply the scene's paths first, or the steps carry no path object.
 */
#include "tables/managers/PathMgrs.h"

#include <algorithm>
#include <stdexcept>

#include "engine/Log.h"
#include "engine/Rng.h"

namespace Moru {

// ---- node chains ----------------------------------------------------------------------

bool DTNodePathMgr::IsBridgeNode(int nodeId) const {
    const Rows::DRNodePath* row = GetDataById(nodeId);
    return row && row->NodeType() == PathNodeType::BridgeAI;
}

std::optional<std::vector<int>> DTNodePathMgr::getNodePath(const std::vector<int>& startNodes,
                                                           const std::vector<int>& targetNodes) {
    const std::vector<int>* chain = FindChain(startNodes, targetNodes);
    return chain ? std::optional<std::vector<int>>(*chain) : std::nullopt;
}

bool DTNodePathMgr::Reached(int node) const {
    return std::any_of(closeNodeDic.begin(), closeNodeDic.end(),
                       [node](const auto& e) { return e.first == node; });
}

// Opens the children of the start nodes, not the starts themselves. For start 1, target 3 and
// links 1->2->3, the first level closes (2, 1), the second closes (3, 2) and finds 3; the way back
// 3, 2, 1 is then reversed.
const std::vector<int>* DTNodePathMgr::FindChain(std::span<const int> startNodes,
                                                 std::span<const int> targetNodes) {
    closeNodeDic.clear();
    targetNodeIds.assign(targetNodes.begin(), targetNodes.end());
    // Nothing to reach: no level would ever end the search.
    if (targetNodeIds.empty()) return nullptr;
    auto listed = [](const OpenMap& list, int node) {
        return std::any_of(list.begin(), list.end(), [node](const auto& e) { return e.first == node; });
    };
    m_Open.clear();
    for (int start : startNodes) {
        const Rows::DRNodePath* row = GetDataById(start);
        // One start without a row ends the whole search, even when the other starts are valid.
        if (!row) {
            engine::Log::Warn(">>>>>>>>>>not hava start nodeID:" + std::to_string(start));
            return nullptr;
        }
        // A child shared by two starts keeps the first as its parent, so the order of startNodes
        // matters.
        for (int child : row->ChildNodesID())
            if (!listed(m_Open, child)) m_Open.emplace_back(child, start);
    }
    // Level by level: the targets among this level's nodes (each reached from its first
    // parent), else the next level of nodes not reached yet.
    m_Found.clear();
    while (true) {
        for (const auto& [node, parent] : m_Open) {
            for (int target : targetNodeIds)
                if (node == target) m_Found.push_back(node);
            if (!Reached(node)) closeNodeDic.emplace_back(node, parent);
        }
        if (!m_Found.empty()) break;
        m_Next.clear();
        // Expansion waits until the whole level is closed; otherwise a node could be queued again
        // as the child of a sibling.
        for (const auto& entry : m_Open) {
            const int node = entry.first;
            const Rows::DRNodePath* row = GetDataById(node);
            // A node without a row can still be found as a target, since that test came earlier;
            // it just leads nowhere.
            if (!row) {
                engine::Log::Error("DTNodePathMgr: NodePath has no node " + std::to_string(node));
                continue;
            }
            for (int child : row->ChildNodesID())
                if (!Reached(child) && !listed(m_Next, child)) m_Next.emplace_back(child, node);
        }
        if (m_Next.empty()) return nullptr;
        std::swap(m_Open, m_Next);
    }

    // The shortest chain back to a start, the first found on a tie.
    m_Best.clear();
    // The flag is needed because m_Best starts empty and no chain is shorter than 0 nodes.
    bool first = true;
    for (int node : m_Found) {
        m_Chain.clear();
        getPathParent(node, m_Chain);
        if (first || m_Chain.size() < m_Best.size()) std::swap(m_Best, m_Chain);
        first = false;
    }
    std::vector<int>& best = m_Best;
    std::reverse(best.begin(), best.end());
    // With targets {3, 4}, the chain 1, 2, 3 becomes 1, 2, 3, 4, and one ending in 4 gets 3
    // appended, so the last leg joins the first two targets.
    if (targetNodeIds.size() >= 2) {
        bool endsWithFirst = !best.empty() && best.back() == targetNodeIds[0];
        best.push_back(endsWithFirst ? targetNodeIds[1] : targetNodeIds[0]);
    }
    if (startNodes.size() == 1 && std::find(best.begin(), best.end(), startNodes[0]) == best.end())
        best.insert(best.begin(), startNodes[0]);
    auto isStart = [&](int node) {
        return std::find(startNodes.begin(), startNodes.end(), node) != startNodes.end();
    };
    // A start that was itself reached has a parent too, so the way back can run past it. With
    // links 1->2, 1->4, 2->1 and 4->5, start 1 and target 5 give 2, 1, 4, 5; the leading 2 is
    // dropped here.
    while (!best.empty() && !isStart(best.front()))
        best.erase(best.begin());
    return &best;
}

void DTNodePathMgr::getPathParent(int node, std::vector<int>& chain) const {
    chain.push_back(node);
    int current = node;
    while (true) {
        auto it = std::find_if(closeNodeDic.begin(), closeNodeDic.end(),
                               [current](const auto& e) { return e.first == current; });
        if (it == closeNodeDic.end()) break;
        int parent = it->second;
        // Links back to a start can close a loop: with (2, 1) and (1, 2) stored, the way back from
        // 2 would alternate forever without this test.
        if (std::find(chain.begin(), chain.end(), parent) != chain.end()) break;
        chain.push_back(parent);
        current = parent;
    }
}

// ---- route steps ----------------------------------------------------------------------

DTMovePathMgr::DTMovePathMgr() {
    for (const Rows::DRMovePath* row : GetDataAll()) {
        for (const std::string& name : row->Names()) {
            // RowOf returns the first match, so a repeated name would hide a row; construction
            // fails instead.
            if (RowOf(name))
                throw std::logic_error("DTMovePathMgr: the path name " + name +
                                       " stands in two MovePath rows");
            m_nameDRMovePathDic.emplace_back(name, row);
        }
    }
}

const Rows::DRMovePath* DTMovePathMgr::RowOf(const std::string& name) const {
    for (const auto& [n, row] : m_nameDRMovePathDic)
        if (n == name) return row;
    return nullptr;
}

void DTMovePathMgr::InitSplinePaths(std::map<std::string, engine::Ref<platform::SplinePath>> paths) {
    m_nameCreatorPathDic = std::move(paths);
}

platform::SplinePath* DTMovePathMgr::GetSplinePathByName(const std::string& name) const {
    auto it = m_nameCreatorPathDic.find(name);
    return it == m_nameCreatorPathDic.end() ? nullptr : it->second.Get();
}

const std::vector<PathInfo>& DTMovePathMgr::GetPath(const PathInfo& curPathInfo, int targetNodeID,
                                                    const glm::vec3& targetPos) {
    if (curPathInfo.pathType == PathType::SplinePath)
        return GetPath(curPathInfo.name, targetNodeID, targetPos);
    return GetPath(curPathInfo.nodeID, targetNodeID, targetPos);
}

const std::vector<PathInfo>& DTMovePathMgr::GetPath(const std::string& curPathName, int targetNodeID,
                                                    const glm::vec3& targetPos) {
    const Rows::DRMovePath* row = RowOf(curPathName);
    if (!row) {
        engine::Log::Error("DTMovePathMgr: no MovePath row names the path " + curPathName);
        return NoRoute();
    }
    const int starts[] = {row->EnterNodeID(), row->ExitNodeID()};
    if (!getPathInfos(starts, std::span<const int>(&targetNodeID, 1), targetPos)) return NoRoute();
    // CreatePathInfo puts a walk first when the chain begins at a bridge node; a walker coming off
    // a path begins with the path step instead.
    if (!m_Steps.empty() && m_Steps.front().pathType == PathType::AI) m_Steps.erase(m_Steps.begin());
    return m_Steps;
}

const std::vector<PathInfo>& DTMovePathMgr::GetPath(int curNodeID, int targetNodeID,
                                                    const glm::vec3& targetPos) {
    // FindChain does not open the start itself, so it would find this node only through a link
    // back to it; a single walk to targetPos answers directly.
    if (curNodeID == targetNodeID) {
        m_Steps.clear();
        PathInfo& walk = m_Steps.emplace_back();
        walk.pathType = PathType::AI;
        walk.nodeID = curNodeID;
        walk.targetPos = targetPos;
        return m_Steps;
    }
    if (!getPathInfos(std::span<const int>(&curNodeID, 1), std::span<const int>(&targetNodeID, 1), targetPos))
        return NoRoute();
    return m_Steps;
}

const std::vector<PathInfo>& DTMovePathMgr::GetPath(const std::string& curPathName,
                                                    const std::string& targetPathName,
                                                    const glm::vec3& targetPos) {
    const Rows::DRMovePath* cur = RowOf(curPathName);
    const Rows::DRMovePath* target = RowOf(targetPathName);
    if (!cur || !target) {
        engine::Log::Error("DTMovePathMgr: no MovePath row names the path " +
                           (cur ? targetPathName : curPathName));
        return NoRoute();
    }
    const int starts[] = {cur->EnterNodeID(), cur->ExitNodeID()};
    const int ends[] = {target->EnterNodeID(), target->ExitNodeID()};
    if (!getPathInfos(starts, ends, targetPos)) return NoRoute();
    if (!m_Steps.empty() && m_Steps.front().pathType == PathType::AI) m_Steps.erase(m_Steps.begin());
    // The closing walk is the one step that carries targetPos; without it the route ends on a
    // path. Emptiness is tested again because the erase above may have taken the sole step.
    if (!m_Steps.empty() && m_Steps.back().pathType == PathType::AI) m_Steps.pop_back();
    return m_Steps;
}

bool DTMovePathMgr::getPathInfos(std::span<const int> startNodes, std::span<const int> endNodes,
                                 const glm::vec3& targetPos) {
    const std::vector<int>* chain = DTNodePathMgr::Instance().FindChain(startNodes, endNodes);
    // On failure m_Steps still holds the previous route, which is why the GetPath overloads answer
    // through NoRoute().
    if (!chain) {
        for (int node : startNodes)
            engine::Log::Warn("can not find path startNode:" + std::to_string(node));
        for (int node : endNodes)
            engine::Log::Warn("can not find path endNode:" + std::to_string(node));
        return false;
    }
    StepsOf(*chain, targetPos);
    return true;
}

bool DTMovePathMgr::getPathInfos(const Rows::DRMovePath& curRow, const Rows::DRMovePath& targetRow,
                                 const glm::vec3& targetPos) {
    // A route within one row needs no search: enter node 4 and exit node 7 give the chain 4, 7.
    if (&curRow == &targetRow) {
        m_PairChain.assign({curRow.EnterNodeID(), curRow.ExitNodeID()});
        StepsOf(m_PairChain, targetPos);
        return true;
    }
    const int starts[] = {curRow.EnterNodeID(), curRow.ExitNodeID()};
    const int ends[] = {targetRow.EnterNodeID(), targetRow.ExitNodeID()};
    const std::vector<int>* chain = DTNodePathMgr::Instance().FindChain(starts, ends);
    if (!chain) return false;
    StepsOf(*chain, targetPos);
    return true;
}

// For the chain 1, 2, 3 with 2 a bridge node, the steps are path 1-2, a walk at 2, path 2-3; were
// 3 a bridge node too, a walk to targetPos would follow. A chain of one node gives no path step.
// targetPos must not refer into m_Steps, which is cleared before it is read.
void DTMovePathMgr::StepsOf(const std::vector<int>& chain, const glm::vec3& targetPos) {
    m_Steps.clear();
    for (size_t i = 1; i < chain.size(); ++i)
        CreatePathInfo(chain[i - 1], chain[i], m_Steps);
    if (!chain.empty() && DTNodePathMgr::Instance().IsBridgeNode(chain.back())) {
        PathInfo& walk = m_Steps.emplace_back();
        walk.pathType = PathType::AI;
        walk.nodeID = chain.back();
        walk.targetPos = targetPos;
    }
}

void DTMovePathMgr::CreatePathInfo(int firstNode, int secondNode, std::vector<PathInfo>& list) const {
    PathInfo step;
    auto choose = [&](const Rows::DRMovePath& row) {
        const auto& names = row.Names();
        // The list has at least one name here, because the constructor enters a row only through
        // its names.
        step.name = names[size_t(engine::Rng::Int(0, int(names.size())))];
        auto it = m_nameCreatorPathDic.find(step.name);
        step.pathEnt = it == m_nameCreatorPathDic.end() ? engine::Ref<platform::SplinePath>() : it->second;
        if (!step.pathEnt) engine::Log::Error("DTMovePathMgr: the scene has no path named " + step.name);
    };
    // The scan does not stop at a match, so the last one stands: a row with three names is drawn
    // from three times, and of two rows joining the same nodes the later wins.
    for (const auto& [name, row] : m_nameDRMovePathDic) {
        if (row->EnterNodeID() == firstNode && row->ExitNodeID() == secondNode) {
            step.dir = 1;
            choose(*row);
            if (step.pathEnt) step.targetPos = step.pathEnt->EndPoint();
        } else if (row->EnterNodeID() == secondNode && row->ExitNodeID() == firstNode) {
            step.dir = -1;
            choose(*row);
            if (step.pathEnt) step.targetPos = step.pathEnt->StartPoint();
        }
    }
    // The walk is built after the path is chosen because it heads for the end where that step
    // begins: StartPoint when dir is 1, EndPoint when it is -1.
    if (DTNodePathMgr::Instance().IsBridgeNode(firstNode)) {
        PathInfo walk;
        walk.pathType = PathType::AI;
        walk.nodeID = firstNode;
        if (step.pathEnt)
            walk.targetPos = step.dir == 1 ? step.pathEnt->StartPoint() : step.pathEnt->EndPoint();
        list.push_back(walk);
    }
    list.push_back(step);
}

} // namespace Moru
