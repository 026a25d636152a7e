#pragma once
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/Rng.h"
#include "framework/DataTable.h"
#include "save/HeroRecordFixture.h"
#include "save/SaveGameFixture.h"
#include "save/archive/SavePlayerMgr.h"
#include "save/records/SaveSpecialAntHatchMgrs.h"
#include "save/records/SaveSpecialAntMgr.h"
#include "tables/DataTableExtension.h"
#include "tables/rows/HeroRows.h"

namespace herotest {

using savetest::Heard;

// A loaded new save with the small hero, skill, star, scripted-pull and odds tables of
// tests/fixtures, and a scripted random stream (draws pushed in order, then a seeded one).
class HeroSaveTest : public savetest::SaveGame {
protected:
    void SetUp() override {
        SaveGame::SetUp();
        Moru::DataRowClasses::RegisterAll();
        framework::Framework::Instance()->Add<framework::DataTableService>();
        Fill<Moru::Rows::DRSpecialAnt>("heroes/SpecialAnt.txt");
        Fill<Moru::Rows::DRSpecialAntHatch>("heroes/SpecialAntHatch.txt");
        Fill<Moru::Rows::DRSpecialAntHatchProbability>("heroes/SpecialAntHatchProbability.txt");
        Fill<Moru::Rows::DRSpecialAntSkill>("save/SpecialAntSkill.txt");
        Fill<Moru::Rows::DRStarUpGrade>("save/StarUpGrade.txt");
        ASSERT_TRUE(Load());
        random = std::make_shared<engine::ScriptedRandom>();
        engine::Rng::SetSource(random);
    }

    template <class Row> void Fill(const std::string& file) {
        harness::FillTableFile<Row>(*framework::Svc<framework::DataTableService>(),
                                    std::string(ANT_FIXTURE_DIR) + "/" + file);
    }

    // Scripts the next draw of Rng::Int(0, n) to give k.
    void NextInt(int k, int n) { random->Push((k + 0.5) / n); }

    Moru::SavePlayerData& Player() { return *Moru::SavePlayerMgr::Instance().SaveData(); }
    Moru::SaveSpecialAntHatchInfo& Hatch() {
        return *Moru::SaveSpecialAntHatchInfoMgr::Instance().SaveData();
    }
    Moru::SaveSpecialAntMgr& Heroes() { return Moru::SaveSpecialAntMgr::Instance(); }

    std::shared_ptr<engine::ScriptedRandom> random;
};

} // namespace herotest
