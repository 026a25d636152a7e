/*
 * Answers task and guide lookups by scanning GetDataAll on each call, so matches follow table
 * order and a manager without a table yields null, 0 or an empty list.
 */
#include "tables/managers/TaskGuideMgrs.h"

namespace Moru {

const Rows::DRTaskNode* DTTaskNodeMgr::GetDataByWorld(int worldId, int nodeId, TaskType taskType) const {
    for (auto* r : GetDataAll())
        if (r->WorldId() == worldId && r->NodeId() == nodeId && r->NodeTaskType() == taskType) return r;
    return nullptr;
}

int DTTaskNodeMgr::GetTotalNodeCountByWorldId(int worldId, TaskType taskType) const {
    int count = 0;
    // Rows are counted, so two rows sharing a NodeId count twice.
    for (auto* r : GetDataAll())
        if (r->WorldId() == worldId && r->NodeTaskType() == taskType) ++count;
    return count;
}

std::vector<TaskAward> DTTaskNodeMgr::GetAwards(const Rows::DRTaskNode& node) {
    return GetTaskAwards(node.Award01(), node.Award02(), node.Award03());
}

void DTGuideConfigMgr::GetGroupGuide(const std::string& groupId,
                                     std::vector<const Rows::DRGuideConfig*>& list) const {
    // Emptied first, so a reused list keeps no rows of an earlier group; an unknown groupId leaves
    // it empty.
    list = {};
    for (auto* r : GetDataAll())
        if (r->GuideGroupId() == groupId) list.push_back(r);
}

void DTGuideTriggerMgr::GetGroupTriggers(const std::string& groupId,
                                         std::vector<const Rows::DRGuideTrigger*>& list) const {
    list = {};
    for (auto* r : GetDataAll())
        if (r->GuideGrundID() == groupId) list.push_back(r);
}

} // namespace Moru
