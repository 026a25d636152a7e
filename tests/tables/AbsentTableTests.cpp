// Readers of tables that start-up loads late or not at all must not fail on a missing
// table: they log an error naming it and answer no row.
#include "TableTestSupport.h"

#include "engine/Log.h"
#include "tables/managers/PlainTableMgrs.h"
#include "tables/managers/TableManagers.h"
#include "tables/rows/AllRows.h"

namespace {

class AbsentTable : public TableStoreTest {};

TEST_F(AbsentTable, ManagersOfAMissingTableLogAndAnswerNone) {
    engine::LogCapture log;
    EXPECT_EQ(Moru::DTRoomSoldierAntMgr::Instance().GetDataById(1), nullptr);
    EXPECT_TRUE(Moru::DTRoomSoldierAntMgr::Instance().GetDataAll().empty());
    EXPECT_EQ(Moru::DTInsectDebrisMgr::Instance().GetDataById(7), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "DRRoomSoldierAnt is not loaded"));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "DRInsectDebris is not loaded"));
}

TEST_F(AbsentTable, EveryLateTableIsTakenWithTheCheck) {
    engine::LogCapture log;
    EXPECT_EQ(Moru::TableManagers::TakeTable<Moru::Rows::DRRoomMedical>(), nullptr);
    EXPECT_EQ(Moru::TableManagers::TakeTable<Moru::Rows::DRRoomTrainCamp>(), nullptr);
    EXPECT_EQ(Moru::TableManagers::TakeTable<Moru::Rows::DRPlantWarehouse>(), nullptr);
    EXPECT_EQ(Moru::TableManagers::TakeTable<Moru::Rows::DRMeatWarehouse>(), nullptr);
    EXPECT_EQ(Moru::TableManagers::TakeTable<Moru::Rows::DRTrainBuff>(), nullptr);
    EXPECT_EQ(log.Count(engine::LogType::Error), 5);
    // Once created and read, the same call hands the table over without a word.
    Fill<Moru::Rows::DRTrainBuff>(
        "\t1\tslot\tname\tmsg\t0\t10\t5\tShortAnt\tm1\t1\t\t\tConjuredHealth\tTrue\ticon\t1010\n");
    log.Clear();
    auto* table = Moru::TableManagers::TakeTable<Moru::Rows::DRTrainBuff>();
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(table->HasDataRow(1));
    EXPECT_EQ(log.Count(engine::LogType::Error), 0);
}

} // namespace
