/*
 * Presents groups of tables with different row types (mines, tasks, element properties) as one
 * merged record type per group. A With...Table helper turns the enum value into a row type and
 * calls a lambda with it; the lambda finds the source row and PropertyCopier copies it into a new
 * record. The managers own these records in maps by type and id, and the pointers they return
 * point into those maps. They are therefore valid only while the entry stays there, and later
 * changes to a source row do not show in a record already built.
 */
#include "tables/managers/MergedTableMgrs.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "core/NumberParse.h"
#include "tables/PropertyCopier.h"

namespace Moru {
namespace {

// Null when the service is not there, so each user below tests the result before reading rows.
template <class TRow> framework::DataTable<TRow>* Table() {
    auto* service = framework::Svc<framework::DataTableService>();
    return service ? service->GetDataTable<TRow>() : nullptr;
}

template <class TRow> const TRow* MergedRow(int id) {
    auto* t = Table<TRow>();
    return t ? t->GetDataRow(id) : nullptr;
}

// The source row of a merged row; a missing one is logged, gives no merged row and
// caches nothing.
template <class TRow> const TRow* SourceRow(int id, std::set<std::string>& logged) {
    // The logged set belongs to the calling manager and goes to LogMissingRow together with the
    // row type and id.
    const TRow* row = MergedRow<TRow>(id);
    if (!row) TableManagers::LogMissingRow(logged, typeid(TRow), id, "no merged row");
    return row;
}

template <class TRow> std::vector<int> Ids() {
    std::vector<int> ids;
    if (auto* t = Table<TRow>())
        for (auto* r : t->AllRows())
            ids.push_back(r->Id());
    return ids;
}

// Calls f with the row type of a mine's table; false for a room that is not a mine.
template <class F> bool WithMineTable(RoomType roomType, F&& f) {
    // The null pointer carries only a type: the lambda deduces TRow from it and must not
    // dereference it. A new mine type has to be added both here and in the DTRoomMineMgr
    // constructor, because GetDataById refuses a type without a cache.
    switch (roomType) {
    case RoomType::Mine1_Fire:
        f(static_cast<Rows::DRRoomMine01Fire*>(nullptr));
        return true;
    case RoomType::Mine2_Ice:
        f(static_cast<Rows::DRRoomMine02Ice*>(nullptr));
        return true;
    case RoomType::Mine3_Poison:
        f(static_cast<Rows::DRRoomMine03Poison*>(nullptr));
        return true;
    case RoomType::Mine4_Electric:
        f(static_cast<Rows::DRRoomMine04Electric*>(nullptr));
        return true;
    case RoomType::Mine5_Physical:
        f(static_cast<Rows::DRRoomMine05Physical*>(nullptr));
        return true;
    default:
        return false;
    }
}

// Same scheme as WithMineTable. DailyTask has no case here and so returns false, which
// DTTaskMgr::GetDataById handles on its own.
template <class F> bool WithTaskTable(TaskType taskType, F&& f) {
    switch (taskType) {
    case TaskType::MainTask:
        f(static_cast<Rows::DRTaskMain*>(nullptr));
        return true;
    case TaskType::GrowthTask:
        f(static_cast<Rows::DRTaskGrowth*>(nullptr));
        return true;
    case TaskType::DigTask:
        f(static_cast<Rows::DRTaskIntegral*>(nullptr));
        return true;
    default:
        return false;
    }
}

template <class F> bool WithElementTable(AttachedpropertyType type, F&& f) {
    switch (type) {
    case AttachedpropertyType::Fire:
        f(static_cast<Rows::DRSpAntPropertyFire*>(nullptr));
        return true;
    case AttachedpropertyType::Ice:
        f(static_cast<Rows::DRSpAntPropertyIce*>(nullptr));
        return true;
    case AttachedpropertyType::Poison:
        f(static_cast<Rows::DRSpAntPropertyPoison*>(nullptr));
        return true;
    case AttachedpropertyType::Physical:
        f(static_cast<Rows::DRSpAntPropertyPhysical*>(nullptr));
        return true;
    case AttachedpropertyType::Electric:
        f(static_cast<Rows::DRSpAntPropertyElectric*>(nullptr));
        return true;
    default:
        return false;
    }
}

} // namespace

// ---- mines ----------------------------------------------------------------------------

DTRoomMineMgr::DTRoomMineMgr() {
    // Creates an empty cache per mine. The keys double as the list of accepted room types, since
    // GetDataById looks a type up with find and does not add it.
    for (RoomType t : {RoomType::Mine1_Fire, RoomType::Mine2_Ice, RoomType::Mine3_Poison,
                       RoomType::Mine4_Electric, RoomType::Mine5_Physical})
        mineCaches[t];
}

const DRRoomMine* DTRoomMineMgr::GetDataById(int id, RoomType roomType) {
    auto cache = mineCaches.find(roomType);
    if (cache == mineCaches.end()) return nullptr;
    if (auto it = cache->second.find(id); it != cache->second.end()) return it->second.get();
    auto merged = std::make_unique<DRRoomMine>();
    // Set inside the lambda, because the merged record exists before the source row is known to be
    // there.
    bool found = false;
    WithMineTable(roomType, [&]<class TRow>(TRow*) {
        const TRow* row = SourceRow<TRow>(id, m_MissingRows);
        if (row) PropertyCopier::CopyProperties(row, *merged);
        found = row != nullptr;
    });
    if (!found) return nullptr;
    // The map holds unique_ptrs, so a returned record keeps its address when further levels are
    // added.
    return cache->second.emplace(id, std::move(merged)).first->second.get();
}

std::optional<std::vector<const DRRoomMine*>> DTRoomMineMgr::GetAllDataRows(RoomType roomType) {
    std::vector<int> ids;
    // No value means the room is not a mine; an empty list means that the mine's table is absent
    // or has no rows.
    if (!WithMineTable(roomType, [&]<class TRow>(TRow*) { ids = Ids<TRow>(); })) return std::nullopt;
    std::vector<const DRRoomMine*> rows;
    // The ids come from the same table that GetDataById reads, so this builds whatever records are
    // not cached yet.
    for (int id : ids)
        rows.push_back(GetDataById(id, roomType));
    return rows;
}

bool DTRoomMineMgr::HasDataRow(int id, RoomType roomType) const {
    bool has = false;
    // Looks at the source table directly, so asking neither logs a missing level nor fills the
    // cache.
    WithMineTable(roomType, [&]<class TRow>(TRow*) { has = MergedRow<TRow>(id) != nullptr; });
    return has;
}

// ---- tasks ----------------------------------------------------------------------------

DTTaskMgr::DTTaskMgr() {
    for (TaskType t : {TaskType::MainTask, TaskType::GrowthTask, TaskType::DigTask})
        taskCaches[t];
}

const DRTask* DTTaskMgr::GetDataById(int id, TaskType taskType) {
    // The subscript adds a cache for a type not seen before, which is why the branch for unlisted
    // types below has to erase it again.
    auto& cache = taskCaches[taskType];
    if (auto it = cache.find(id); it != cache.end()) return it->second.get();
    auto merged = std::make_unique<DRTask>();
    bool found = false;
    // Two separate answers are needed: listed says that the type has a table, found says that the
    // table has the row.
    bool listed = WithTaskTable(taskType, [&]<class TRow>(TRow*) {
        const TRow* row = SourceRow<TRow>(id, m_MissingRows);
        if (row) PropertyCopier::CopyProperties(row, *merged);
        found = row != nullptr;
    });
    // The daily list has no table: its record stays empty, and is kept as such.
    if (!listed && taskType != TaskType::DailyTask) {
        // This destroys the map that cache refers to, so the method has to return without touching
        // cache again.
        taskCaches.erase(taskType);
        return nullptr;
    }
    if (listed && !found) return nullptr;
    return cache.emplace(id, std::move(merged)).first->second.get();
}

std::vector<const DRTask*> DTTaskMgr::GetAllDataRows(TaskType taskType) {
    // The sorted list is built on the first request for a type and copied out afterwards. An empty
    // list is kept too, so the tables should be loaded before the first call.
    if (auto it = m_Sorted.find(taskType); it != m_Sorted.end()) return it->second;
    std::vector<int> ids;
    WithTaskTable(taskType, [&]<class TRow>(TRow*) { ids = Ids<TRow>(); });
    std::vector<const DRTask*> rows;
    for (int id : ids)
        rows.push_back(GetDataById(id, taskType));
    // The comparison reads both records without a null test; it relies on the ids having been
    // taken from the table that GetDataById searches. The stable sort keeps table order among
    // equal Sequence values.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const DRTask* a, const DRTask* b) { return a->Sequence() < b->Sequence(); });
    return m_Sorted[taskType] = rows;
}

std::vector<const DRTask*> DTTaskMgr::GetDataByWorldID(int worldId, TaskType taskType) {
    std::vector<const DRTask*> out;
    // Filtering the sorted list means that the result is in Sequence order as well.
    for (const DRTask* t : GetAllDataRows(taskType))
        if (t->WorldId() == worldId) out.push_back(t);
    return out;
}

bool DTTaskMgr::HasDataRow(int id, TaskType taskType) const {
    bool has = false;
    WithTaskTable(taskType, [&]<class TRow>(TRow*) { has = MergedRow<TRow>(id) != nullptr; });
    return has;
}

const Rows::DRTaskHandler* DTTaskMgr::GetTaskHandler(const Rows::DRTaskMain& dRTaskMain) const {
    return MergedRow<Rows::DRTaskHandler>(dRTaskMain.HandlerType());
}

const Rows::DRTaskHandler* DTTaskMgr::GetTaskHandlerByTaskId(int taskId, TaskType taskType) {
    const DRTask* task = GetDataById(taskId, taskType);
    // A missing task is logged by GetDataById, while a missing handler row gives null without a
    // log line.
    return task ? MergedRow<Rows::DRTaskHandler>(task->HandlerType()) : nullptr;
}

std::vector<TaskAward> GetTaskAwards(const std::string& award01, const std::string& award02,
                                     const std::string& award03) {
    std::vector<TaskAward> awards;
    for (const std::string* cell : {&award01, &award02, &award03}) {
        if (cell->empty()) continue;
        // Only the first bar splits the cell: "7|100" gives item 7 with amount "100", and "7|1|2"
        // gives item 7 with amount "1|2". The amount stays text and is not checked here.
        size_t bar = cell->find('|');
        int itemId = 0;
        // A cell without a bar or with an unreadable id throws, and the awards gathered from
        // earlier cells are lost with it, so a caller gets the full list or none.
        if (bar == std::string::npos || !TryParseInt(std::string_view(*cell).substr(0, bar), itemId))
            throw std::invalid_argument("award '" + *cell + "' is no item id and amount joined by '|'");
        awards.push_back({itemId, cell->substr(bar + 1)});
    }
    return awards;
}

std::vector<TaskAward> DTTaskMgr::GetAwards(const DRTask& task) {
    return GetTaskAwards(task.Award01(), task.Award02(), task.Award03());
}

// ---- crystal properties ---------------------------------------------------------------

DTCrystalPropertyMgr::DTCrystalPropertyMgr() {
    // As with the mines, these keys decide which elements GetDataById accepts, and they must match
    // the cases of WithElementTable.
    for (auto t : {AttachedpropertyType::Fire, AttachedpropertyType::Ice, AttachedpropertyType::Poison,
                   AttachedpropertyType::Physical, AttachedpropertyType::Electric})
        crystalPropertyCaches[t];
}

const DRCrystalProperty* DTCrystalPropertyMgr::GetDataById(int id,
                                                           AttachedpropertyType attachedpropertyType) {
    auto cache = crystalPropertyCaches.find(attachedpropertyType);
    if (cache == crystalPropertyCaches.end()) return nullptr;
    if (auto it = cache->second.find(id); it != cache->second.end()) return it->second.get();
    // Created only once the source row is found, so a null pointer here also serves as the "not
    // found" answer. MergedRow is used directly, so unlike mines and tasks a missing level is not
    // logged.
    std::unique_ptr<DRCrystalProperty> merged;
    WithElementTable(attachedpropertyType, [&]<class TRow>(TRow*) {
        if (const TRow* row = MergedRow<TRow>(id)) {
            merged = std::make_unique<DRCrystalProperty>();
            PropertyCopier::CopyProperties(row, *merged);
        }
    });
    if (!merged) return nullptr;
    return cache->second.emplace(id, std::move(merged)).first->second.get();
}

std::optional<std::vector<const DRCrystalProperty*>>
DTCrystalPropertyMgr::GetAllDataRows(AttachedpropertyType attachedpropertyType) {
    std::vector<int> ids;
    // As for the mines, no value marks an unsupported element, and an empty list marks a table
    // without rows or one that is absent.
    if (!WithElementTable(attachedpropertyType, [&]<class TRow>(TRow*) { ids = Ids<TRow>(); }))
        return std::nullopt;
    std::vector<const DRCrystalProperty*> rows;
    for (int id : ids)
        rows.push_back(GetDataById(id, attachedpropertyType));
    return rows;
}

int DTCrystalPropertyMgr::GetMaxLevel() const {
    auto* t = Table<Rows::DRSpAntPropertyFire>();
    // A row count equals the highest level only while the levels run from 1 without gaps and the
    // other elements have as many rows as fire. It is 0 when the table is not available.
    return t ? t->Count() : 0;
}

} // namespace Moru
