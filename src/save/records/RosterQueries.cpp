/*
 * Answers each question by walking the player record afresh, with no cached totals; GetSweepTicket
 * is the one function that also changes the record.
 */
#include "save/records/RosterQueries.h"

#include "core/NumberParse.h"
#include "formulas/EquationUtility.h"

namespace Moru::RosterQueries {

IdleNum GetLineupCETotal(const SavePlayerData& root) {
    IdleNum total;
    for (const auto& hero : root.specialAntData.antInfoList)
        if (hero && hero->isFightLst) total = total + EquationUtility::GetCE(hero->ATK, hero->DEF, hero->HP);
    return total;
}

int GetTotalEggNumByType(const SavePlayerData& root, EggSpecialType type) {
    // The kind doubles as the index into the stock list; a kind beyond its end counts as no stock,
    // and its nests are still added.
    const auto index = static_cast<size_t>(type);
    int total = index < root.hatchInfo.nums.size() ? root.hatchInfo.nums[index] : 0;
    if (const auto* nests = root.hatchInfo.nestList.TryGet(type)) total += static_cast<int>(nests->size());
    return total;
}

bool GetSweepTicket(SavePlayerData& root, int itemId, int num) {
    if (itemId < 405 || itemId > 407) return false;
    // Ticket 406 gives 406 - 404 = 2, the second forest map.
    const int mapId = itemId - 404;
    for (auto& map : root.forestMapData.forestInfoList) {
        if (map && map->mapId == mapId) {
            map->ticket += num;
            return true;
        }
    }
    return false;
}

} // namespace Moru::RosterQueries
