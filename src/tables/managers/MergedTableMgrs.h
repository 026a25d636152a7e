#pragma once
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "tables/MergedRows.h"
#include "tables/TableEnums.h"
#include "tables/managers/TableManagers.h"
#include "tables/rows/HeroRows.h"
#include "tables/rows/RoomLevelRows.h"
#include "tables/rows/TaskRows.h"

namespace Moru {

// The five mine level tables as one merged row per mine and level, built on first request
// and shared afterwards.
class DTRoomMineMgr : public Singleton<DTRoomMineMgr> {
public:
    DTRoomMineMgr();

    // Null for a room type that is not a mine, and for a level the mine's table lacks
    // (logged: callers ask HasDataRow first; nothing is cached).
    const DRRoomMine* GetDataById(int id, RoomType roomType);
    // The merged rows of every row of that mine's table in table order (a new array; the
    // rows are the cached ones); none for a room type that is not a mine.
    std::optional<std::vector<const DRRoomMine*>> GetAllDataRows(RoomType roomType);
    bool HasDataRow(int id, RoomType roomType) const;

    std::map<RoomType, std::map<int, std::unique_ptr<DRRoomMine>>> mineCaches;

private:
    std::set<std::string> m_MissingRows;
};

// One reward of a task or a chest: a bag item and its amount text.
struct TaskAward {
    int itemId = 0;
    std::string amount;
    bool operator==(const TaskAward&) const = default;
};

// The rewards of a task or chest: every award cell that is not empty, in column order,
// split at '|' into the item id and the amount text. Every payment path pays this list.
std::vector<TaskAward> GetTaskAwards(const std::string& award01, const std::string& award02,
                                     const std::string& award03);

// The live task lists (main, growth, dig) as merged task records, cached per type and Id.
class DTTaskMgr : public Singleton<DTTaskMgr> {
public:
    DTTaskMgr();

    // Filled from TaskMain, TaskGrowth or TaskIntegral; a daily task stays an empty record.
    // Null for a task type of no list, and for an Id its table lacks (logged, not cached).
    const DRTask* GetDataById(int id, TaskType taskType);
    // Every record of the type's table ordered by Sequence (equal values keep table order).
    std::vector<const DRTask*> GetAllDataRows(TaskType taskType);
    std::vector<const DRTask*> GetDataByWorldID(int worldId, TaskType taskType);
    bool HasDataRow(int id, TaskType taskType) const;
    const Rows::DRTaskHandler* GetTaskHandler(const Rows::DRTaskMain& dRTaskMain) const;
    const Rows::DRTaskHandler* GetTaskHandlerByTaskId(int taskId, TaskType taskType);
    static std::vector<TaskAward> GetAwards(const DRTask& task);

    std::map<TaskType, std::map<int, std::unique_ptr<DRTask>>> taskCaches;

private:
    std::map<TaskType, std::vector<const DRTask*>> m_Sorted;
    std::set<std::string> m_MissingRows;
};

// The five element level tables as one record per element and level.
class DTCrystalPropertyMgr : public Singleton<DTCrystalPropertyMgr> {
public:
    DTCrystalPropertyMgr();

    // Null for an element outside Fire..Electric or a level the element's table lacks
    // (nothing is cached then).
    const DRCrystalProperty* GetDataById(int id, AttachedpropertyType attachedpropertyType);
    std::optional<std::vector<const DRCrystalProperty*>>
    GetAllDataRows(AttachedpropertyType attachedpropertyType);
    // Rows of the fire table, taken as the highest level of every element.
    int GetMaxLevel() const;

    std::map<AttachedpropertyType, std::map<int, std::unique_ptr<DRCrystalProperty>>> crystalPropertyCaches;
};

} // namespace Moru
