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
    closeNodeDic.clear();
    targetNodeIds = targetNodes;
    OpenMap open;
    auto inOpen = [&](int node) {
        return std::any_of(open.begin(), open.end(), [node](const auto& e) { return e.first == node; });
    };
    for (int start : startNodes) {
        const Rows::DRNodePath* row = GetDataById(start);
        if (!row) {
            engine::Log::Warn(">>>>>>>>>>not hava start nodeID:" + std::to_string(start));
            return std::nullopt;
        }
        for (int child : row->ChildNodesID())
            if (!inOpen(child)) open.emplace_back(child, start);
    }
    auto found = SearchNodes(open);
    if (!found) return std::nullopt;

    std::vector<int> best;
    bool first = true;
    for (int node : *found) {
        std::vector<int> chain;
        getPathParent(node, chain);
        if (first || chain.size() < best.size()) best = std::move(chain);
        first = false;
    }
    std::reverse(best.begin(), best.end());
    if (targetNodes.size() >= 2) {
        bool endsWithFirst = !best.empty() && best.back() == targetNodes[0];
        best.push_back(endsWithFirst ? targetNodes[1] : targetNodes[0]);
    }
    if (startNodes.size() == 1 && std::find(best.begin(), best.end(), startNodes[0]) == best.end())
        best.insert(best.begin(), startNodes[0]);
    auto isStart = [&](int node) {
        return std::find(startNodes.begin(), startNodes.end(), node) != startNodes.end();
    };
    while (!best.empty() && !isStart(best.front()))
        best.erase(best.begin());
    return best;
}

std::optional<std::vector<int>> DTNodePathMgr::SearchNodes(const OpenMap& open) {
    std::vector<int> found;
    for (const auto& [node, parent] : open) {
        for (int target : targetNodeIds) {
            if (node == target) found.push_back(node);
            if (!closeNodeDic.count(node)) closeNodeDic[node] = parent;
        }
    }
    if (!found.empty()) return found;

    OpenMap next;
    auto inNext = [&](int node) {
        return std::any_of(next.begin(), next.end(), [node](const auto& e) { return e.first == node; });
    };
    for (const auto& entry : open) {
        int node = entry.first;
        const Rows::DRNodePath* row = GetDataById(node);
        if (!row) {
            engine::Log::Error("DTNodePathMgr: NodePath has no node " + std::to_string(node));
            continue;
        }
        for (int child : row->ChildNodesID())
            if (!closeNodeDic.count(child) && !inNext(child)) next.emplace_back(child, node);
    }
    if (next.empty()) return std::nullopt;
    return SearchNodes(next);
}

void DTNodePathMgr::getPathParent(int node, std::vector<int>& chain) const {
    chain.push_back(node);
    int current = node;
    while (true) {
        auto it = closeNodeDic.find(current);
        if (it == closeNodeDic.end()) break;
        int parent = it->second;
        if (std::find(chain.begin(), chain.end(), parent) != chain.end()) break;
        chain.push_back(parent);
        current = parent;
    }
}

// ---- route steps ----------------------------------------------------------------------

DTMovePathMgr::DTMovePathMgr() {
    for (const Rows::DRMovePath* row : GetDataAll()) {
        for (const std::string& name : row->Names()) {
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

std::vector<PathInfo> DTMovePathMgr::GetPath(const PathInfo& curPathInfo, int targetNodeID,
                                             const glm::vec3& targetPos) {
    if (curPathInfo.pathType == PathType::SplinePath)
        return GetPath(curPathInfo.name, targetNodeID, targetPos);
    return GetPath(curPathInfo.nodeID, targetNodeID, targetPos);
}

std::vector<PathInfo> DTMovePathMgr::GetPath(const std::string& curPathName, int targetNodeID,
                                             const glm::vec3& targetPos) {
    const Rows::DRMovePath* row = RowOf(curPathName);
    if (!row) {
        engine::Log::Error("DTMovePathMgr: no MovePath row names the path " + curPathName);
        return {};
    }
    auto steps = getPathInfos({row->EnterNodeID(), row->ExitNodeID()}, {targetNodeID}, targetPos);
    if (!steps) return {};
    if (!steps->empty() && steps->front().pathType == PathType::AI) steps->erase(steps->begin());
    return *steps;
}

std::vector<PathInfo> DTMovePathMgr::GetPath(int curNodeID, int targetNodeID, const glm::vec3& targetPos) {
    if (curNodeID == targetNodeID) {
        PathInfo walk;
        walk.pathType = PathType::AI;
        walk.nodeID = curNodeID;
        walk.targetPos = targetPos;
        return {walk};
    }
    return getPathInfos({curNodeID}, {targetNodeID}, targetPos).value_or(std::vector<PathInfo>{});
}

std::vector<PathInfo> DTMovePathMgr::GetPath(const std::string& curPathName,
                                             const std::string& targetPathName, const glm::vec3& targetPos) {
    const Rows::DRMovePath* cur = RowOf(curPathName);
    const Rows::DRMovePath* target = RowOf(targetPathName);
    if (!cur || !target) {
        engine::Log::Error("DTMovePathMgr: no MovePath row names the path " +
                           (cur ? targetPathName : curPathName));
        return {};
    }
    auto steps = getPathInfos({cur->EnterNodeID(), cur->ExitNodeID()},
                              {target->EnterNodeID(), target->ExitNodeID()}, targetPos);
    if (!steps) return {};
    if (!steps->empty() && steps->front().pathType == PathType::AI) steps->erase(steps->begin());
    if (!steps->empty() && steps->back().pathType == PathType::AI) steps->pop_back();
    return *steps;
}

std::optional<std::vector<PathInfo>> DTMovePathMgr::getPathInfos(const std::vector<int>& startNodes,
                                                                 const std::vector<int>& endNodes,
                                                                 const glm::vec3& targetPos) {
    auto chain = DTNodePathMgr::Instance().getNodePath(startNodes, endNodes);
    if (!chain) {
        for (int node : startNodes)
            engine::Log::Warn("can not find path startNode:" + std::to_string(node));
        for (int node : endNodes)
            engine::Log::Warn("can not find path endNode:" + std::to_string(node));
        return std::nullopt;
    }
    return StepsOf(*chain, targetPos);
}

std::optional<std::vector<PathInfo>> DTMovePathMgr::getPathInfos(const Rows::DRMovePath& curRow,
                                                                 const Rows::DRMovePath& targetRow,
                                                                 const glm::vec3& targetPos) {
    std::vector<int> chain;
    if (&curRow == &targetRow) {
        chain = {curRow.EnterNodeID(), curRow.ExitNodeID()};
    } else {
        auto found = DTNodePathMgr::Instance().getNodePath({curRow.EnterNodeID(), curRow.ExitNodeID()},
                                                           {targetRow.EnterNodeID(), targetRow.ExitNodeID()});
        if (!found) return std::nullopt;
        chain = std::move(*found);
    }
    return StepsOf(chain, targetPos);
}

std::vector<PathInfo> DTMovePathMgr::StepsOf(const std::vector<int>& chain,
                                             const glm::vec3& targetPos) const {
    std::vector<PathInfo> list;
    for (size_t i = 1; i < chain.size(); ++i)
        CreatePathInfo(chain[i - 1], chain[i], list);
    if (!chain.empty() && DTNodePathMgr::Instance().IsBridgeNode(chain.back())) {
        PathInfo walk;
        walk.pathType = PathType::AI;
        walk.nodeID = chain.back();
        walk.targetPos = targetPos;
        list.push_back(walk);
    }
    return list;
}

void DTMovePathMgr::CreatePathInfo(int firstNode, int secondNode, std::vector<PathInfo>& list) const {
    PathInfo step;
    auto choose = [&](const Rows::DRMovePath& row) {
        const auto& names = row.Names();
        step.name = names[size_t(engine::Rng::Int(0, int(names.size())))];
        auto it = m_nameCreatorPathDic.find(step.name);
        step.pathEnt = it == m_nameCreatorPathDic.end() ? engine::Ref<platform::SplinePath>() : it->second;
        if (!step.pathEnt) engine::Log::Error("DTMovePathMgr: the scene has no path named " + step.name);
    };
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
