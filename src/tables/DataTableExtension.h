#pragma once
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "framework/DataTable.h"
#include "tables/DataRow.h"

namespace Moru {

// What a row class offers the table store: its name ("DR" + table name) and its schema.
struct DataRowClass {
    std::string_view name;
    std::type_index type;
    const RowSchema& (*schema)();
    void (*registerType)();
};

namespace DataRowClasses {
// Every row class of the game.
const std::vector<DataRowClass>& All();
const DataRowClass* Find(std::string_view rowClassName);
// Registers every row class with the framework's row types, so tables can be created by
// name; called at start-up and by test set-up.
void RegisterAll();
} // namespace DataRowClasses

namespace DataTableExtension {
// The tables that start-up loads, in loading order: the 61 of the loader's own list, then
// the seven that live readers fetch without a load of their own (the medical, train-camp,
// soldier and store room levels, the line-up skills and the insect parts).
const std::vector<std::string>& DataTableNames();

// Creates the table of "DR" + the first '_' piece of the name (the second piece, if any,
// names a variant) and starts reading the asset with load priority 100. An empty name,
// more than one '_' or a first piece without a row class loads nothing and says nothing.
void LoadDataTable(framework::DataTableService& dataTableComponent, std::string_view dataTableName,
                   const std::string& dataTableAssetName, const framework::UserData& userData);
} // namespace DataTableExtension

} // namespace Moru
