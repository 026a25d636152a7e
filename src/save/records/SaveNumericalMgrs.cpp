/*
 * Connects the two progress passes to their saved records and tables. Each constructor binds its
 * record, loads the table rows and adds missing steps; each RefreshRewardState measures the
 * player's progress and lets the shared Refresh turn reached steps claimable.
 */
#include "save/records/SaveNumericalMgrs.h"

#include "engine/Log.h"
#include "save/archive/ArchiveMgr.h"
#include "save/archive/CloudRecordSink.h"
#include "save/records/RosterQueries.h"
#include "tables/managers/PlainTableMgrs.h"

namespace Moru {
SaveNumericalMgr::SaveNumericalMgr() {
    const auto& root = ArchiveMgr::Instance()->SaveDataOrNew();
    numericalData = std::shared_ptr<SaveNumericalData>(root, &root->saveNumericalData);
    drs = DTNumericalMgr::Instance().GetDataAll();
    // Must come last: it walks drs and writes through Record(), which dereferences numericalData.
    AddMissingSteps();
}

void SaveNumericalMgr::RefreshRewardState() {
    const IdleNum progress = RosterQueries::GetLineupCETotal(*ArchiveMgr::Instance()->SaveData());
    Refresh([&](const Rows::DRNumerical& row) {
        // The threshold is text, and turning it into a number can throw. Such a row counts as not
        // reached, so the steps after it are still checked.
        try {
            return progress >= IdleNum(row.ConditionNum());
        } catch (const std::exception& e) {
            engine::Log::Error("Numerical step " + std::to_string(row.Id()) + " has no amount \"" +
                               row.ConditionNum() + "\": " + e.what());
            return false;
        }
    });
}

void SaveNumericalMgr::SendSaveToServer() {
    CloudRecordSink::Write("SaveNumericalData", "SaveNumericalData",
                           NetJsonHelper::ToJson(*numericalData, JsonSettingsCustom::Settings));
}

SaveAntCollectNumericalMgr::SaveAntCollectNumericalMgr() {
    const auto& root = ArchiveMgr::Instance()->SaveDataOrNew();
    antCollectNumericalData =
        std::shared_ptr<SaveAntCollectNumericalData>(root, &root->saveAntCollectNumericalData);
    drs = DTAntCollectMgr::Instance().GetDataAll();
    AddMissingSteps();
}

void SaveAntCollectNumericalMgr::RefreshRewardState() {
    const int progress = ArchiveMgr::Instance()->SaveData()->saveIllustratedData.collectNum();
    // With 12 collected, a step asking for 10 moves from Start to Complete; its premium reward
    // does so only while isUnlockSR is set.
    Refresh([&](const Rows::DRAntCollect& row) { return progress >= row.ConditionNum(); });
}

} // namespace Moru
