/*
 * Gives each test a new runtime, framework and table store, then resets the managers before
 * dropping the runtime, clears the row types and restores the content folder saved at the start.
 */
#include "TableTestSupport.h"

#include "engine/App.h"
#include "tables/managers/TableManagers.h"

void TableStoreTest::SetUp() {
    m_OldContent = engine::App::ContentDir();
    runtime = std::make_unique<engine::Runtime>();
    auto& fw = framework::Framework::Install(*runtime);
    store = &fw.Add<framework::DataTableService>();
    Moru::DataRowClasses::RegisterAll();
    Moru::TableManagers::ResetAll();
}

void TableStoreTest::TearDown() {
    Moru::TableManagers::ResetAll();
    runtime.reset();
    framework::DataRowTypes::Clear();
    engine::App::SetContentDir(m_OldContent);
}
