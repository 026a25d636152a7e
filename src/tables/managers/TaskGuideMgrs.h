#pragma once
#include <string>
#include <vector>

#include "tables/managers/MergedTableMgrs.h"
#include "tables/managers/TableManagers.h"
#include "tables/rows/GuideRows.h"
#include "tables/rows/TaskRows.h"

namespace Moru {

class DTTaskNodeMgr : public DTBase<DTTaskNodeMgr, Rows::DRTaskNode> {
public:
    // The first chest of that world, number and task type in table order, or null.
    const Rows::DRTaskNode* GetDataByWorld(int worldId, int nodeId, TaskType taskType) const;
    // The number of chests of that world and task type.
    int GetTotalNodeCountByWorldId(int worldId, TaskType taskType) const;
    static std::vector<TaskAward> GetAwards(const Rows::DRTaskNode& node);
};

// The task kinds: the handler class of each kind and whether its tasks can jump.
class DTTaskHandlerMgr : public DTBase<DTTaskHandlerMgr, Rows::DRTaskHandler> {};

class DTGuideConfigMgr : public DTBase<DTGuideConfigMgr, Rows::DRGuideConfig> {
public:
    // The steps of a group in table order (case-sensitive match), into a new list.
    void GetGroupGuide(const std::string& groupId, std::vector<const Rows::DRGuideConfig*>& list) const;
};

class DTGuideTriggerMgr : public DTBase<DTGuideTriggerMgr, Rows::DRGuideTrigger> {
public:
    void GetGroupTriggers(const std::string& groupId, std::vector<const Rows::DRGuideTrigger*>& list) const;
};

} // namespace Moru
