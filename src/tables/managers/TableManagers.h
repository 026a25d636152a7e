#pragma once
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "core/Singleton.h"
#include "engine/Log.h"
#include "engine/Rng.h"
#include "framework/DataTable.h"
#include "framework/Framework.h"

namespace Moru {

namespace TableManagers {
// The loaded table of a row class, or null with an error line: a manager made before its
// table exists keeps none for the rest of the run.
template <class TRow> framework::DataTable<TRow>* TakeTable() {
    auto* service = framework::Svc<framework::DataTableService>();
    auto* table = service ? service->GetDataTable<TRow>() : nullptr;
    if (!table)
        engine::Log::Error("Table manager: the table " + framework::DataRowTypes::NameOf(typeid(TRow)) +
                           " is not loaded");
    return table;
}

// One of the rows, drawn uniformly; none from none.
template <class TRow> const TRow* PickOne(const std::vector<const TRow*>& rows) {
    if (rows.empty()) return nullptr;
    return rows[size_t(engine::Rng::Int(0, int(rows.size())))];
}

// A row the code asks for and the content lacks, with what the caller answers instead;
// logged once for each table and Id in the given set, so a lookup made every frame does
// not fill the log.
inline void LogMissingRow(std::set<std::string>& logged, std::type_index rowType, int id,
                          std::string_view instead) {
    const std::string row = framework::DataRowTypes::NameOf(rowType) + " has no row " + std::to_string(id);
    if (!logged.insert(row).second) return;
    engine::Log::Error("Table " + row + "; " + std::string(instead));
}

// A row of a loaded table by Id, quietly null when the table or the row is missing.
template <class TRow> const TRow* RowOf(int id) {
    auto* service = framework::Svc<framework::DataTableService>();
    const auto* table = service ? service->GetDataTable<TRow>() : nullptr;
    return table ? table->GetDataRow(id) : nullptr;
}
} // namespace TableManagers

// The generic table manager: the framework's table of one row class, taken once when the
// manager is made (a test's reset of the singletons makes it take its table afresh),
// with lookups by Id and all rows in table order.
template <class TSelf, class TRow> class DTBase : public Singleton<TSelf> {
public:
    // The row with that Id, or null.
    const TRow* GetDataById(int id) const { return dtTable ? dtTable->GetDataRow(id) : nullptr; }
    // A new list of every row in table order; the caller may change it.
    std::vector<const TRow*> GetDataAll() const {
        return dtTable ? dtTable->AllRows() : std::vector<const TRow*>{};
    }
    void clear() {}

protected:
    DTBase() : dtTable(TableManagers::TakeTable<TRow>()) {}

    // The row with that Id for a lookup that has an answer without it: null, and the
    // missing row logged with that answer.
    const TRow* NeededRow(int id, std::string_view instead) const {
        const TRow* row = GetDataById(id);
        if (!row) TableManagers::LogMissingRow(m_MissingRows, typeid(TRow), id, instead);
        return row;
    }

    framework::DataTable<TRow>* dtTable;

private:
    mutable std::set<std::string> m_MissingRows;
};

} // namespace Moru
