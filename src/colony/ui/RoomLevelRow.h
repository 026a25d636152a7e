#pragma once
#include <optional>
#include <string>

#include "core/GameEnums.h"
#include "framework/DataTable.h"
#include "framework/Framework.h"
#include "tables/managers/TableManagers.h"

namespace Moru {

// A room's level row in the shape all room level tables share: the row of level L
// describes the upgrade from L to L + 1.
struct LevelRow {
    int UpTime = 0;
    int ConditionId01 = 0, ConditionId02 = 0;
    std::string ConditionNum01, ConditionNum02;
    int AwardId01 = 0, AwardId02 = 0;
    std::string AwardNum01, AwardNum02, SuperRewardId, SuperReward, DoubleReward, UnlockDecorate, UnlockCount,
        DecorateName;
};

template <class TRow> std::optional<LevelRow> ReadLevelRow(int level) {
    const TRow* r = TableManagers::RowOf<TRow>(level);
    if (!r) return std::nullopt;
    LevelRow out;
    out.UpTime = r->UpTime();
    out.ConditionId01 = r->ConditionId01();
    out.ConditionNum01 = r->ConditionNum01();
    out.ConditionId02 = r->ConditionId02();
    out.ConditionNum02 = r->ConditionNum02();
    out.AwardId01 = r->AwardId01();
    out.AwardNum01 = r->AwardNum01();
    out.AwardId02 = r->AwardId02();
    out.AwardNum02 = r->AwardNum02();
    out.SuperRewardId = r->SuperRewardId();
    out.SuperReward = r->SuperReward();
    out.DoubleReward = r->DoubleReward();
    out.UnlockDecorate = r->UnlockDecorate();
    out.UnlockCount = r->UnlockCount();
    out.DecorateName = r->DecorateName();
    return out;
}

// The level row of a room, or none for a room without levels or a level past the table.
// A mine's row comes from its own table: its award ids name items, and its super reward
// id is the super reward's item (empty without one).
std::optional<LevelRow> RoomLevelRow(RoomType room, int level);

} // namespace Moru
