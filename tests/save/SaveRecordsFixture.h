#pragma once
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SaveGameFixture.h"
#include "framework/DataTable.h"
#include "framework/Localization.h"
#include "tables/DataTableExtension.h"
#include "core/Singleton.h"
#include "tables/managers/TableManagers.h"

namespace savetest {

// One table text line: the cells joined by tabs, after the leading empty cell.
inline std::string Row(std::initializer_list<std::string> cells) {
    std::string out;
    for (const auto& c : cells)
        out += "\t" + c;
    return out + "\n";
}

// A game with the save, the data tables and the dictionary. Tables given with Fill
// come back after RestartGame, which is a new run on the same data folder.
class SaveRecords : public SaveGame {
protected:
    void SetUp() override {
        SaveGame::SetUp();
        AddServices();
        ASSERT_TRUE(Load());
    }
    template <class TRow> void Fill(const std::string& text) {
        m_Tables.push_back(
            [text](framework::DataTableService& store) { harness::FillTable<TRow>(store, text); });
        m_Tables.back()(*tables);
        Moru::ResetSingletonsForTests();
    }

    void RestartGame() {
        Stop();
        Start();
        AddServices();
        ASSERT_TRUE(Load());
    }

    // Writes the save file as the game does when it is paused.
    void SaveNow() { ASSERT_TRUE(Archive().Save()); }

    // Drains the event queue.
    void NextFrame() { runtime.Frames(1); }

    framework::DataTableService* tables = nullptr;
    framework::Localization* localization = nullptr;

private:
    void AddServices() {
        auto* fw = framework::Framework::Instance();
        tables = &fw->Add<framework::DataTableService>();
        localization = &fw->Add<framework::Localization>();
        Moru::DataRowClasses::RegisterAll();
        for (auto& fill : m_Tables)
            fill(*tables);
    }
    std::vector<std::function<void(framework::DataTableService&)>> m_Tables;
};

// Records every event of one kind delivered through the event service.
template <class E> class EventLog {
public:
    explicit EventLog(framework::EventPool& pool) : m_Pool(pool) {
        m_Handler = pool.Subscribe<E>([this](E& e) { seen.push_back(e); });
    }
    ~EventLog() {
        if (m_Pool.Check<E>(m_Handler)) m_Pool.Unsubscribe<E>(m_Handler);
    }
    std::vector<E> seen;

private:
    framework::EventPool& m_Pool;
    framework::EventHandler m_Handler;
};

} // namespace savetest
