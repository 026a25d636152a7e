/*
 * Decides whether a line-up skill is open by checking a TrainBuff row against the saved soldiers:
 * first their number, then, if the row asks, their stars.
 */
#include "colony/RoomTrainCampSystem.h"

#include <algorithm>

#include "core/AsciiText.h"
#include "core/NumberParse.h"
#include "engine/Log.h"
#include "save/archive/SavePlayerMgr.h"
#include "save/records/SaveWorldData.h"
#include "tables/managers/TableManagers.h"
#include "tables/rows/TrainBuffRows.h"

namespace Moru {

void RoomTrainCampSystem::BuildScene(std::function<void(int)> callback) {
    if (auto world = SavePlayerMgr::Instance().GetCurWorldData()) m_SaveData = &world->roomTrainCampData;
    StartWaitLoad(std::move(callback));
}

bool RoomTrainCampSystem::LineupUnlock(int trainBuffId) const {
    auto* table = TableManagers::TakeTable<Rows::DRTrainBuff>();
    const Rows::DRTrainBuff* row = table ? table->GetDataRow(trainBuffId) : nullptr;
    if (!row) return false;
    SaveSoldierAntData& soldiers = SavePlayerMgr::Instance().GetSholdierData();
    // Row 5 still counts melee soldiers, row 6 ranged ones.
    bool remote = trainBuffId > 5;
    // A null record adds 0 stars but still counts towards the number of soldiers.
    std::vector<int> stars;
    if (remote)
        for (auto& r : soldiers.remoteAntLst)
            stars.push_back(r ? r->starNum : 0);
    else
        for (auto& r : soldiers.shortAntLst)
            stars.push_back(r ? r->starNum : 0);
    int32_t need = 0;
    if (!TryParseInt(row->StarNum(), need)) {
        engine::Log::Error("TrainBuff row " + std::to_string(trainBuffId) + " StarNum is no whole number");
        return false;
    }
    if (int(stars.size()) < need) return false;
    std::string second(Ascii::Trim(row->StarNum02()));
    if (second.empty()) return true;
    // The text "2|3" asks for two soldiers with at least 3 stars.
    auto parts = Ascii::Split(second, "|", false);
    int32_t n = 0, s = 0;
    if (parts.size() != 2 || !TryParseInt(parts[0], n) || !TryParseInt(parts[1], s)) {
        engine::Log::Error("TrainBuff row " + std::to_string(trainBuffId) + " StarNum02 is not n|s");
        return false;
    }
    auto world = SavePlayerMgr::Instance().GetCurWorldData();
    int limit = world ? (remote ? world->roomTrainCampData.remoteSoldierLimit : world->roomTrainCampData.shortSoldierLimit)
                      : 0;
    // Just the first soldiers up to the limit are checked; a negative limit is raised to 0 before
    // the cast, which would otherwise make it huge. With stars 3, 1, 3, 3, limit 3 and "2|3", the
    // first three hold two matches, so the skill opens.
    size_t considered = std::min(stars.size(), size_t(std::max(limit, 0)));
    int starred = int(std::count_if(stars.begin(), stars.begin() + long(considered), [s](int v) { return v >= s; }));
    return starred >= n;
}

} // namespace Moru
