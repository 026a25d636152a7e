#pragma once
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "core/Singleton.h"
#include "engine/Log.h"
#include "framework/DataTable.h"
#include "framework/Framework.h"

namespace Moru {

namespace TableManagers {
// Drops every table manager made so far (ResetSingletonsForTests drops them too).
void Track(void (*reset)());
void ResetAll();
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
} // namespace TableManagers

// One manager per class, made on first use with its parameterless constructor and kept
// for the run (main thread only, no lock). ResetSingletonsForTests drops them with the
// other managers, so a test's new tables are taken afresh.
template <class TSelf> class TableSingleton {
public:
    static TSelf& Instance() {
        auto& slot = Slot();
        if (!slot) {
            slot.reset(new TSelf());
            TableManagers::Track(&Drop);
            detail::TrackSingleton(&Drop);
        }
        return *slot;
    }
    TableSingleton(const TableSingleton&) = delete;
    TableSingleton& operator=(const TableSingleton&) = delete;

protected:
    TableSingleton() = default;
    ~TableSingleton() = default;

private:
    static std::unique_ptr<TSelf>& Slot() {
        static std::unique_ptr<TSelf> instance;
        return instance;
    }
    static void Drop() { Slot().reset(); }
};

// The generic table manager: the framework's table of one row class, taken once when the
// manager is made, with lookups by Id and all rows in table order.
template <class TSelf, class TRow> class DTBase : public TableSingleton<TSelf> {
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

    framework::DataTable<TRow>* dtTable;
};

} // namespace Moru
