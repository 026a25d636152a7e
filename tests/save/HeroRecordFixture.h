#pragma once
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "SaveGameFixture.h"
#include "framework/DataTable.h"
#include "save/archive/SavePlayerMgr.h"
#include "save/records/RecordServices.h"
#include "tables/DataTableExtension.h"
#include "tables/managers/TableManagers.h"
#include "tables/rows/ColonyRows.h"
#include "tables/rows/HeroRows.h"

namespace savetest {

// A started game (loaded save, event service, settings store) with the small hero,
// skill, star and collection tables of tests/fixtures/save. Restart() is a new run on the same data
// folder: fresh managers, the save read back from the file.
class HeroRecordGame : public SaveGame {
protected:
    void SetUp() override {
        SaveGame::SetUp();
        AddTables();
        ASSERT_TRUE(Load());
    }
    void RestartGame() {
        Restart();
        AddTables();
    }
    // Writes the save file as the game does before it stops.
    void SaveNow() { ASSERT_TRUE(Archive().Save()); }

    Moru::SavePlayerData& Player() { return *Moru::SavePlayerMgr::Instance().SaveData(); }

    template <class Row> void Fill(const std::string& file) {
        harness::FillTableFile<Row>(*framework::Svc<framework::DataTableService>(),
                                    harness::Folders::FixtureDir("save") + "/" + file);
    }

private:
    void AddTables() {
        framework::Framework::Instance()->Add<framework::DataTableService>();
        Moru::DataRowClasses::RegisterAll();
        Fill<Moru::Rows::DRSpecialAnt>("SpecialAnt.txt");
        Fill<Moru::Rows::DRSpecialAntSkill>("SpecialAntSkill.txt");
        Fill<Moru::Rows::DRStarUpGrade>("StarUpGrade.txt");
        Fill<Moru::Rows::DRAntCollect>("AntCollect.txt");
    }
};

// Collects the game events of one kind that the event service delivers.
template <class E> class Heard {
public:
    Heard(framework::EventPool& pool) : m_Pool(pool) {
        m_Handler = pool.Subscribe<E>([this](E& e) { m_Events.push_back(e); });
    }
    ~Heard() { m_Pool.Unsubscribe<E>(m_Handler); }
    const std::vector<E>& Events() const { return m_Events; }

private:
    framework::EventPool& m_Pool;
    framework::EventHandler m_Handler;
    std::vector<E> m_Events;
};

} // namespace savetest
